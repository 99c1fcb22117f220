# Sourced by the harness's scripts and by wine-exec. Debian's Wine has no
# preloader: with address-space randomisation on, the kernel now and then
# puts the loader's first heap over the page Wine must map at 0x7ffe0000, and
# that Wine process ends with exit code 1 before it reaches the wineserver
# (about one start in ten thousand). Every Wine process of a test session is
# therefore started with randomisation off; the setting is inherited by every
# process the script starts, Wine's own included.

# zub_aslr_is_off: true when this process already runs without randomisation.
zub_aslr_is_off() {
  local persona
  read -r persona </proc/self/personality 2>/dev/null || return 1
  # ADDR_NO_RANDOMIZE
  (( 0x$persona & 0x0040000 ))
}

# zub_exec_without_aslr PROGRAM ARGS...: replaces the calling script with
# PROGRAM ARGS run without randomisation, unless it already runs so. Where
# the system refuses (a container that forbids personality changes) it says
# so once and returns, and the caller goes on as it is.
zub_exec_without_aslr() {
  zub_aslr_is_off && return 0
  [ -z "${ZUB_ASLR_REFUSED:-}" ] || return 0
  local arch
  arch=$(uname -m)
  if setarch "$arch" -R true >/dev/null 2>&1; then
    exec setarch "$arch" -R "$@"
  fi
  export ZUB_ASLR_REFUSED=1
  echo "harness: address-space randomisation cannot be turned off here (setarch -R was refused); Wine starts with it on" >&2
}
