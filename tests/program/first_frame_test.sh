#!/usr/bin/env bash
# The program's first frame, on a display with a window manager that maximises its main window, shows the field:
# the frame of the first buffer swap, read back by a preloaded library, is partly grass green, not black.
# Usage: first_frame_test.sh <program> <scripts folder> <probe library>; needs DISPLAY (the suite runs under xvfb-run).
set -u
program=$1
scripts=$2
probe=$3

check() {
  local home status=1
  home=$(mktemp -d)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" LC_ALL=C.UTF-8 \
    GST_PLUGIN_FEATURE_RANK="pulsesink:NONE,jackaudiosink:NONE" CRV_FIRST_FRAME_FILE="$home/first-frame.txt" \
    LD_PRELOAD="$probe" timeout 240 "$program" >"$home/out.log" 2>&1
  if [ ! -s "$home/first-frame.txt" ]; then
    echo "first_frame_test: the program ended without swapping a frame"
    tail -n 20 "$home/out.log"
  else
    local width height green
    read -r width height green <"$home/first-frame.txt"
    echo "first_frame_test: first frame ${width}x${height}, $green grass-green pixels"
    # The field fills a fifth or more of a maximised view; a twentieth is asked for.
    if [ "$width" -lt 200 ] || [ "$height" -lt 200 ]; then
      echo "first_frame_test: the first frame went to a window of the toolkit's placeholder size"
    elif [ "$green" -lt $((width * height / 20)) ]; then
      echo "first_frame_test: the first frame does not show the field"
    else
      status=0
    fi
  fi
  rm -rf "$home"
  return $status
}

export -f check
export program probe
bash "$scripts/with-wm.sh" bash -c check
