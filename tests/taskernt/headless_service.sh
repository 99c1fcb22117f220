#!/usr/bin/env bash
# The service on a computer with no display at all, as a Windows service has
# no interactive desktop: a prefix of its own with no X server, the service
# registered with "/r" and started with "sc start", the System Schedule made
# by zubsample (its "Minute stamp" task appends a line to minutes.txt every
# minute), "LOG" and "LogF" 1 in the machine key. Between its checks the
# script reads the files from the Unix side, so no Windows program of ours is
# left in the prefix but the service.
#   headless_service.sh PATH-OF-taskernt.exe PATH-OF-zubsample.exe
set -u
taskernt=$1
sample=$2
work=$(mktemp -d /tmp/zub-headless.XXXXXX)
server=""

export HOME="$work/home" WINEPREFIX="$work/pfx" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_CACHE_HOME="$work/home/.cache" XDG_CONFIG_HOME="$work/home/.config"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"

cleanup() {
  wineserver -k >/dev/null 2>&1
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $1"
  echo "--- log:"; cat "$data/zub.log" 2>/dev/null
  echo "--- minutes.txt:"; cat "$data/minutes.txt" 2>/dev/null
  echo "0 passed, 1 failed"
  exit 1
}

wineboot -i </dev/null >/dev/null 2>&1
wineserver -w
# One wineserver for the whole check, as the harness keeps one.
setsid wineserver -p -f </dev/null >/dev/null 2>&1 &
server=$!

program="$WINEPREFIX/drive_c/Program Files/Zub Scheduler"
data="$WINEPREFIX/drive_c/sys"
mkdir -p "$program" "$data"
cp "$taskernt" "$program/taskernt.exe"
wine "$sample" 'C:\sys\sys.zsf' 'C:\sys' </dev/null >/dev/null 2>&1 || fail "zubsample could not write the schedule"
before=$(wc -l <"$data/minutes.txt" 2>/dev/null || echo 0)

key='HKLM\Software\Dovrin\Zub Scheduler 4\Scheduler'
set_value() {
  wine reg add "$key" /v "$1" /t "$2" /d "$3" /f </dev/null >/dev/null 2>&1 || fail "could not set $1"
}
set_value DAT REG_SZ 'C:\sys\sys.zsf'
set_value LOG REG_SZ 'C:\sys\zub.log'
set_value LogF REG_DWORD 1
set_value Active REG_DWORD 1

wine "C:\\Program Files\\Zub Scheduler\\taskernt.exe" /r </dev/null >/dev/null 2>&1
wine sc start "Zub Scheduler" </dev/null >/dev/null 2>&1 || fail "sc start failed"

# The first tick comes within a minute; the log line follows within the
# sender's cycle of about 20 seconds.
for _ in $(seq 1 150); do
  if grep -q 'Executed scheduled task "Minute stamp"' "$data/zub.log" 2>/dev/null &&
     [ "$(wc -l <"$data/minutes.txt")" -gt "$before" ]; then
    echo "the service ran its schedule and wrote its log with no display"
    echo "1 passed, 0 failed"
    exit 0
  fi
  sleep 1
done
fail "within 150 s the service ran no task or wrote no log line"
