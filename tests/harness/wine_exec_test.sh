#!/usr/bin/env bash
# Checks CTest's emulator, wine-exec, with a small probe program: a test runs
# without address-space randomisation, a test program ended from outside
# (exit code 0 under Wine, no result line) fails, and a look switch that
# fails fails its test instead of running it in the other look.
#   wine_exec_test.sh PATH-OF-harness_probe_tests.exe
set -u
here=$(cd "$(dirname "$0")" && pwd)
probe=$1
wine_exec="$here/wine-exec"
work=$(mktemp -d)
waiter=""
failures=0

cleanup() {
  if [ -n "$waiter" ]; then
    kill "$waiter" 2>/dev/null
    wait "$waiter" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $1"
  [ -f "${2:-}" ] && { echo "--- output was:"; cat "$2"; }
  failures=$((failures + 1))
}

# 1. A plain test passes, and runs with randomisation off.
if ! bash "$wine_exec" "$probe" --gtest_filter=HarnessProbeTest.RunsWithoutAddressSpaceRandomisation \
       >"$work/plain.txt" 2>&1; then
  fail "the probe's own test did not pass through wine-exec" "$work/plain.txt"
fi

# 2. Ended from outside: wine-exec must report a failure.
bash "$wine_exec" "$probe" --gtest_also_run_disabled_tests \
     --gtest_filter=HarnessProbeTest.DISABLED_WaitsToBeEnded >"$work/ended.txt" 2>&1 &
waiter=$!
for _ in $(seq 1 200); do
  grep -q "probe: waiting" "$work/ended.txt" 2>/dev/null && break
  sleep 0.1
done
wine taskkill /f /im "$(basename "$probe")" </dev/null >/dev/null 2>&1
wait "$waiter"
rc=$?
waiter=""
if [ "$rc" -eq 0 ]; then
  fail "a test program ended from outside passed" "$work/ended.txt"
elif ! grep -q "without its test framework's result line" "$work/ended.txt"; then
  fail "a test program ended from outside failed without saying why" "$work/ended.txt"
fi

# 3. A look switch that fails: a wine that refuses "reg" stands first in PATH.
mkdir -p "$work/bin"
real_wine=$(command -v wine)
cat >"$work/bin/wine" <<STUB
#!/usr/bin/env bash
[ "\$1" = reg ] && exit 1
exec "$real_wine" "\$@"
STUB
chmod +x "$work/bin/wine"
if PATH="$work/bin:$PATH" ZUB_NEEDS_DISPLAY=themed ZUB_TEST_DISPLAY=:0 \
     bash "$wine_exec" "$probe" --gtest_filter=HarnessProbeTest.RunsWithoutAddressSpaceRandomisation \
     >"$work/theme.txt" 2>&1; then
  fail "a test whose look could not be switched passed" "$work/theme.txt"
elif ! grep -q "the look could not be switched" "$work/theme.txt"; then
  fail "a failed look switch failed without saying why" "$work/theme.txt"
fi

if [ "$failures" -eq 0 ]; then
  echo "3 passed, 0 failed"
  exit 0
fi
echo "$((3 - failures)) passed, $failures failed"
exit 1
