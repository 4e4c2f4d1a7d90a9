#!/usr/bin/env bash
# Runs a command on $DISPLAY with a window manager managing its windows, as every desktop has one: a top-level
# window is then shown only once the manager has framed it, which the program must cope with.
# Usage: with-wm.sh command [arguments...]; the command's exit status is kept.
set -u

if [ -z "${DISPLAY:-}" ]; then
  echo "with-wm: DISPLAY is not set" >&2
  exit 2
fi

# A manager is running when the root window names its check window.
wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id #"
}

# Starts openbox and waits until it manages the display; false when it ended first or never took it. An X server
# started without -noreset resets when its last client leaves (the probe above), and a client that connects
# during the reset is refused: openbox then ends at once, and another try finds the server ready.
start_wm() {
  XDG_CONFIG_HOME="$wm_home" openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # Openbox starts in well under a second; a minute covers a loaded machine.
  for _ in $(seq 1 600); do
    wm_running && return 0
    kill -0 "$wm_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  wm_running
}

wm_pid=""
if ! wm_running; then
  # A private configuration folder: the user's own openbox settings (or none) never change what the tests see.
  wm_home=$(mktemp -d)
  started=false
  for _ in 1 2 3 4 5; do
    if start_wm; then
      started=true
      break
    fi
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  done
  if ! $started; then
    echo "with-wm: openbox did not take the display" >&2
    rm -rf "$wm_home"
    exit 2
  fi
fi

"$@"
status=$?

if [ -n "$wm_pid" ]; then
  kill "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
  rm -rf "$wm_home"
fi
exit $status
