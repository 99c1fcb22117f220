#!/usr/bin/env bash
# The texts the service program hands to the NT event log, seen where Wine
# shows them (its event log stores nothing): on standard error with the
# eventlog channel on. Runs the program on the console with the System
# Schedule's settings in HKEY_LOCAL_MACHINE.
#   eventlog_text.sh PATH-OF-taskernt.exe
set -u
exe=$1
key='HKLM\Software\Dovrin\Zub Scheduler 4\Scheduler'
work=$(mktemp -d)
first=""
failures=0

cleanup() {
  if [ -n "$first" ]; then
    kill "$first" 2>/dev/null
    wait "$first" 2>/dev/null
  fi
  wine reg delete "$key" /f >/dev/null 2>&1 </dev/null
  rm -rf "$work"
}
trap cleanup EXIT

expect() {  # expect WHAT TEXT
  if ! grep -qF -- "$1" <<<"$2"; then
    echo "FAILED: expected the event text: $1"
    echo "--- output was:"
    echo "$2"
    failures=$((failures + 1))
  fi
}

# Without a registered System Schedule the start fails (exit code 1066, which
# the shell sees as 42) with both texts.
wine reg delete "$key" /f >/dev/null 2>&1 </dev/null
out=$(WINEDEBUG=err+eventlog wine "$exe" /d 2>&1 </dev/null)
rc=$?
[ "$rc" = 42 ] || { echo "FAILED: exit code $rc, expected 1066 (42 in the shell)"; failures=$((failures + 1)); }
expect 'ReportEventW L"There is no registered System Schedule."' "$out"
expect 'ReportEventW L"Service startup failure: 0x80004005"' "$out"

# A second instance beside a running one ends with its own text.
: >"$work/System.zsf"
dat=$(winepath -w "$work/System.zsf" 2>/dev/null)
wine reg add "$key" /v DAT /t REG_SZ /d "$dat" /f >/dev/null 2>&1 </dev/null
wine "$exe" /d </dev/null >/dev/null 2>&1 &
first=$!
sleep 3
out=$(WINEDEBUG=err+eventlog wine "$exe" /d 2>&1 </dev/null)
rc=$?
[ "$rc" = 42 ] || { echo "FAILED: second instance exit code $rc"; failures=$((failures + 1)); }
expect 'ReportEventW L"Zub Scheduler already started. Terminating (183)"' "$out"
expect 'ReportEventW L"Service startup failure: 0x80004005"' "$out"

[ "$failures" = 0 ] && echo "event-log texts as expected"
exit "$failures"
