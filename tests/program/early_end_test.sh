#!/usr/bin/env bash
# The program ending by itself before it makes its main window (asked for its usage) prints the usage and exits
# with a status of its own, not aborted by a signal: the work it started for the window it never made is wound
# down.
# Usage: early_end_test.sh <program> <scripts folder>; needs DISPLAY (the suite runs under xvfb-run).
set -u
program=$1
scripts=$2

check() {
  local home status=0 code option
  for option in --help -h; do
    home=$(mktemp -d)
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" LC_ALL=C.UTF-8 \
      timeout 120 "$program" "$option" >"$home/out.log" 2>&1
    code=$?
    # 124: still running when the time was up; above 128: ended by a signal.
    if [ $code -eq 124 ] || { [ $code -gt 128 ] && [ $code -lt 160 ]; }; then
      echo "early_end_test: $option ended with status $code"
      tail -n 5 "$home/out.log"
      status=1
    elif ! grep -q "Usage:" "$home/out.log"; then
      echo "early_end_test: $option printed no usage"
      status=1
    fi
    rm -rf "$home"
  done
  return $status
}

export -f check
export program
bash "$scripts/with-wm.sh" bash -c check
