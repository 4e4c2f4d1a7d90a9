#!/usr/bin/env bash
# The program asked to end (a logout's SIGTERM) as soon as its start-up is under way, before its main window
# has shown a frame, ends: nothing it opened meanwhile (its splash) keeps it running without a window.
# Usage: early_close_test.sh <program> <scripts folder>; needs DISPLAY (the suite runs under xvfb-run).
set -u
program=$1
scripts=$2

check() {
  local home pid status=1
  home=$(mktemp -d)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" LC_ALL=C.UTF-8 \
    GST_PLUGIN_FEATURE_RANK="pulsesink:NONE,jackaudiosink:NONE" "$program" >"$home/out.log" 2>&1 &
  pid=$!
  # Once the main window is made the program handles the signal itself, from its event loop.
  local deadline=$((SECONDS + 120))
  while [ $SECONDS -lt $deadline ] && kill -0 $pid 2>/dev/null \
    && ! grep -qs "Corvanta::OnInit Done" "$home"/Corvanta/CorvantaLog_*.log; do
    sleep 0.05
  done
  kill -TERM $pid 2>/dev/null
  deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ] && kill -0 $pid 2>/dev/null; do
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then
    echo "early_close_test: the program still runs a minute after it was asked to end"
    kill -KILL $pid 2>/dev/null
  else
    status=0
  fi
  wait $pid 2>/dev/null
  rm -rf "$home"
  return $status
}

export -f check
export program
bash "$scripts/with-wm.sh" bash -c check
