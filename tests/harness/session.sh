# Sourced by the scripts: a Wine prefix with one persistent wineserver, and on
# request a private Xvfb. Everything started here is ended by its PID when the
# shell exits, is interrupted or fails.
#
#   zub_session_start DIR [--display]   prefix under DIR (created when missing)
#
# Afterwards WINEPREFIX, HOME, WINEDEBUG and WINEDLLOVERRIDES are exported, and
# ZUB_TEST_DISPLAY names the X display when one was asked for. With a display,
# ZUB_DESKTOP_KEEPER may name tests/harness's desktop_keeper program, which
# then holds the prefix's desktop on that display until the session ends.

zub_session_pids=()
zub_session_temp=""

zub_session_stop() {
  local pid
  if [ -n "${zub_wineserver_pid:-}" ]; then
    # Ends the processes of this prefix only: the server is ours.
    wineserver -k >/dev/null 2>&1 || true
  fi
  for pid in "${zub_session_pids[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
  done
  for pid in "${zub_session_pids[@]}"; do
    wait "$pid" >/dev/null 2>&1 || true
  done
  zub_session_pids=()
  zub_wineserver_pid=""
  if [ -n "$zub_session_temp" ]; then
    rm -rf "$zub_session_temp"
    zub_session_temp=""
  fi
}

zub_session_on_exit() {
  local rc=$?
  zub_session_stop
  exit "$rc"
}

# zub_session_start DIR [--display] [--temporary]
# --temporary: DIR is removed when the session ends.
zub_session_start() {
  local dir=$1; shift
  local want_display=0 arg
  for arg in "$@"; do
    case "$arg" in
      --display) want_display=1 ;;
      --temporary) zub_session_temp=$dir ;;
    esac
  done
  trap zub_session_on_exit EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  mkdir -p "$dir/home"
  export HOME="$dir/home"
  export WINEPREFIX="$dir/pfx"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export XDG_CACHE_HOME="$dir/home/.cache" XDG_CONFIG_HOME="$dir/home/.config"
  unset DISPLAY WAYLAND_DISPLAY
  # Sound: ALSA's null device as the default, so a program opens a wave
  # device and plays (into nothing) as on a machine with a sound card.
  printf 'pcm.!default {\n  type null\n}\n' >"$HOME/.asoundrc"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 </dev/null
    wineserver -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi

  setsid wineserver -p -f </dev/null >/dev/null 2>&1 &
  zub_wineserver_pid=$!
  zub_session_pids+=("$zub_wineserver_pid")
  # Wine's background services start here, with their output away from the
  # caller's pipes: a test runner would otherwise wait for them for ever.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Windows not managed by a window manager: with none on the Xvfb, Wine
  # would wait 2 s for one whenever a top-level window is shown or hidden.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
       </dev/null >/dev/null 2>&1 || true

  if [ "$want_display" = 1 ]; then
    local fdfile="$dir/display.$$"
    rm -f "$fdfile"
    Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$fdfile" </dev/null >/dev/null 2>&1 &
    zub_session_pids+=("$!")
    local i
    for i in $(seq 1 100); do
      [ -s "$fdfile" ] && break
      sleep 0.1
    done
    if [ ! -s "$fdfile" ]; then
      echo "session: Xvfb did not start" >&2
      return 1
    fi
    export ZUB_TEST_DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
    # The prefix's desktop is made by the first program that needs a window
    # and keeps that program's display. Made here, with the X server, so a
    # test without a display cannot leave a desktop on which no window can
    # be created for the tests that have one. Wine closes a desktop about a
    # second after the last program on it ended, so the keeper stays on it
    # for the whole session.
    if [ -n "${ZUB_DESKTOP_KEEPER:-}" ] && [ -f "$ZUB_DESKTOP_KEEPER" ]; then
      DISPLAY="$ZUB_TEST_DISPLAY" setsid wine "$ZUB_DESKTOP_KEEPER" </dev/null >/dev/null 2>&1 &
      zub_session_pids+=("$!")
    fi
    DISPLAY="$ZUB_TEST_DISPLAY" wine rundll32.exe user32.dll,GetDesktopWindow \
      </dev/null >/dev/null 2>&1 || true
  fi
}

# zub_session_start_smtp_peer DIR
# Starts the harness's SMTP peer (tests/harness/smtp_peer.py) on 127.0.0.1 and
# exports what the tests need: ZUB_SMTP_CONTROL (its control port) and
# ZUB_SMTP_DIR (the Unix folder that holds the transcripts; Wine programs
# reach it as Z: followed by the same path). The peer is ended by its PID with
# the session, and ends by itself when this shell is gone.
zub_session_start_smtp_peer() {
  local dir=$1
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  mkdir -p "$dir/smtp"
  local portfile="$dir/smtp-peer.port"
  rm -f "$portfile"
  /usr/bin/python3 "$here/smtp_peer.py" --dir "$dir/smtp" --port-file "$portfile" \
      --parent "$$" </dev/null >"$dir/smtp-peer.log" 2>&1 &
  local pid=$!
  zub_session_pids+=("$pid")
  local i
  for i in $(seq 1 100); do
    [ -s "$portfile" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$portfile" ]; then
    echo "session: the SMTP peer did not start:" >&2
    cat "$dir/smtp-peer.log" >&2
    return 1
  fi
  export ZUB_SMTP_CONTROL="$(tr -d '[:space:]' <"$portfile")"
  export ZUB_SMTP_DIR="$dir/smtp"
}
