#!/usr/bin/env bash
# The program started as a user starts it, on a display with a window manager and a new home folder: once the
# first-start dialogs are closed, the field view shows the field (grass green), not a black or empty window.
# Usage: first_start_test.sh <program> <scripts folder>; needs DISPLAY (the suite runs under xvfb-run).
set -u
program=$1
scripts=$2

check() {
  local home shot pid status=1
  home=$(mktemp -d)
  shot="$home/shot.png"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" LC_ALL=C.UTF-8 \
    GST_PLUGIN_FEATURE_RANK="pulsesink:NONE,jackaudiosink:NONE" "$program" >"$home/out.log" 2>&1 &
  pid=$!
  # Each dialog of the first start is answered with Escape once it is shown; the main window stays.
  local main="" deadline=$((SECONDS + 120)) quiet=0
  while [ $SECONDS -lt $deadline ] && kill -0 $pid 2>/dev/null; do
    local windows
    windows=$(xdotool search --onlyvisible --pid $pid 2>/dev/null)
    local dialog=""
    for w in $windows; do
      if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; then dialog=$w; fi
      if xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED; then main=$w; fi
    done
    if [ -n "$dialog" ]; then
      quiet=0
      xdotool windowactivate --sync "$dialog" 2>/dev/null
      # Closed as a user closes a window: the window manager asks it to close.
      xdotool key alt+F4 2>/dev/null
    elif [ -n "$main" ]; then
      # No dialog for a while: the start-up is over.
      quiet=$((quiet + 1))
      [ $quiet -ge 20 ] && break
    fi
    sleep 0.1
  done
  if [ -z "$main" ]; then
    echo "first_start_test: the main window never showed"
  else
    import -display "$DISPLAY" -window root "$shot"
    # The middle of the field view (right of the tool pane, between the tool bars and the timeline).
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$main" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    x=$X y=$Y w=$WIDTH h=$HEIGHT
    local cx=$((x + w / 2 + 60)) cy=$((y + h * 2 / 5))
    local rgb
    rgb=$(convert "$shot" -crop 200x100+$((cx - 100))+$((cy - 50)) -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
    read -r r g b <<<"$rgb"
    echo "first_start_test: mean colour at the field view's middle: $r $g $b"
    if [ "$g" -gt $((r + 20)) ] && [ "$g" -gt $((b + 20)) ]; then
      status=0
    else
      echo "first_start_test: the field is not drawn"
    fi
    # The toolkit's assertions, as the program logs them.
    if grep -q 'assert "' "$home/out.log" "$home"/Corvanta/*.log 2>/dev/null; then
      echo "first_start_test: an assertion failed:"
      grep -h 'assert "' "$home/out.log" "$home"/Corvanta/*.log
      status=1
    fi
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  rm -rf "$home"
  return $status
}

export -f check
export program
bash "$scripts/with-wm.sh" bash -c check
