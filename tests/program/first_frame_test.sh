#!/usr/bin/env bash
# The program's first frame, on a display with a window manager that maximises its main window, shows the field:
# the frame of the first buffer swap, read back by a preloaded library, is partly grass green, not black.
# With "new-display" the program runs on an X server of its own that no GTK program used before, where GTK would
# set GL up on its own at start and store the visuals it picked on the root window: the program has it skip that
# (its canvas picks its own visual), so the first frame shows the field and no such visuals are stored.
# Usage: first_frame_test.sh <program> <scripts folder> <probe library> [new-display]; needs DISPLAY (the suite
# runs under xvfb-run), or Xvfb for a new display.
set -u
program=$1
scripts=$2
probe=$3
mode=${4:-}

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
    elif [ "$mode" = new-display ] && xprop -root GDK_VISUALS | grep -q =; then
      echo "first_frame_test: the toolkit set GL up on its own: $(xprop -root GDK_VISUALS)"
    else
      status=0
    fi
  fi
  rm -rf "$home"
  return $status
}

export -f check
export program probe mode
if [ "$mode" != new-display ]; then
  bash "$scripts/with-wm.sh" bash -c check
  exit
fi

# Xvfb picks a display number no other server holds and writes it to the pipe once it listens; the read ends
# with nothing if it fails first.
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/number"
Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 3>"$fifo_dir/number" >/dev/null 2>&1 &
server=$!
number=""
read -r -t 120 number <"$fifo_dir/number"
rm -rf "$fifo_dir"
if [ -z "$number" ]; then
  echo "first_frame_test: Xvfb did not start"
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=":$number" bash "$scripts/with-wm.sh" bash -c check
status=$?
kill "$server"
wait "$server" 2>/dev/null
exit $status
