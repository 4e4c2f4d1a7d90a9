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

wm_pid=""
if ! wm_running; then
  # A private configuration folder: the user's own openbox settings (or none) never change what the tests see.
  wm_home=$(mktemp -d)
  XDG_CONFIG_HOME="$wm_home" openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # Openbox starts in well under a second; a minute covers a loaded machine.
  for _ in $(seq 1 600); do
    wm_running && break
    if ! kill -0 "$wm_pid" 2>/dev/null; then
      echo "with-wm: openbox ended before it managed the display" >&2
      rm -rf "$wm_home"
      exit 2
    fi
    sleep 0.1
  done
  if ! wm_running; then
    echo "with-wm: openbox did not take the display" >&2
    kill "$wm_pid" 2>/dev/null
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
