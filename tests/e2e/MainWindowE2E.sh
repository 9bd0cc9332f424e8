#!/usr/bin/env bash
# The built program in a real X server, driven by keys and the mouse as a person would, read
# back through the clipboard, the settings file and the window system.
set -euo pipefail
# xdotool types Cyrillic only under a UTF-8 locale; C.UTF-8 exists on every Debian.
export LC_ALL=C.UTF-8
program=${1:?usage: MainWindowE2E.sh PATH_TO_ORNIVO}
work=$(mktemp -d)
display=""
pid=""
cleanup() {
  # Only the programs this script started, by their process ids.
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  [ -n "${first_pid:-}" ] && kill "$first_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The program runs from a folder of its own, with its parameters beside it.
cp "$program" "$work/ornivo"
mkdir -p "$work/parameters"
cp "$(dirname "$program")/parameters/preview colors.txt" "$work/parameters/"
ini="$work/parameters/parameters.ini"
# The program itself runs with no locale at all, as under a bare container or a cron job: its
# Cyrillic must not depend on one.
# env runs the program in its own place, so $! is the program's own process id.
no_locale=(env -u LC_ALL -u LANG -u LC_CTYPE -u LANGUAGE)

passed=0
failures=0
check() { # description, then a command that must succeed within five seconds
  local what=$1
  shift
  for _ in $(seq 50); do
    if "$@"; then
      echo "ok   - $what"
      passed=$((passed + 1))
      return
    fi
    sleep 0.1
  done
  echo "FAIL - $what"
  failures=$((failures + 1))
}
window_id() { xdotool search --onlyvisible --name '^Ornivo$' 2>/dev/null | head -1; }
wait_window() {
  for _ in $(seq 100); do
    id=$(window_id)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
geometry_has() { xdotool getwindowgeometry "$win" | grep -q "$1"; }
clipboard_is() { test "$(xclip -o -selection clipboard 2>/dev/null)" = "$1"; }
stored() { grep -qa "$1" "$ini" 2>/dev/null; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
windows_open() { test "$(xdotool search --onlyvisible --name '^Ornivo$' | wc -l)" -eq "$1"; }

"${no_locale[@]}" "$work/ornivo" >"$work/log.txt" 2>&1 &
pid=$!
win=$(wait_window)
first_pid=$pid
xdotool windowfocus --sync "$win"
check "starts at the default place" geometry_has "Position: 376,268"
check "has the designed size, 753 x 536" geometry_has "Geometry: 753x536"

# The editor has the keyboard from the start: type at once, without a click.
xdotool mousemove --window "$win" 300 300
xdotool type --delay 40 "Hello Мир"
xdotool key ctrl+a ctrl+c
check "typed text reaches the clipboard" clipboard_is "Hello Мир"

# In from another program.
printf 'из буфера' | xclip -i -selection clipboard
xdotool key ctrl+End Return ctrl+v ctrl+a ctrl+c
check "text pasted from another program" clipboard_is "$(printf 'Hello Мир\nиз буфера')"

# Undo from the keyboard.
xdotool key ctrl+z ctrl+a ctrl+c
check "undo takes the paste back" clipboard_is "$(printf 'Hello Мир\n')"

import -window root "$work/shot.png" 2>/dev/null && cp "$work/shot.png" "$(dirname "$program")/e2e-main-window.png" || true

# A second start ends at once and opens nothing.
"${no_locale[@]}" "$work/ornivo" >/dev/null 2>&1 && second=0 || second=$?
check "a second instance ends by itself" test "$second" -eq 0
check "only one window is open" windows_open 1

# Move by the header (no window manager here: the program's own drag).
xdotool mousemove --window "$win" 300 40 mousedown 1
xdotool mousemove_relative --sync 60 40
xdotool mousemove_relative --sync 40 30
xdotool mouseup 1
check "the header drag moved the window" geometry_has "Position: 476,338"
check "the move's end stored the position" stored "=476"

# Resize by the frame: the bottom-right corner follows the mouse, wherever the press was.
xdotool mousemove --window "$win" 1 200 mousedown 1
xdotool mousemove_relative --sync 30 20
xdotool mouseup 1
check "the frame drag resized from the bottom-right corner" geometry_has "Geometry: 783x556"

# The close picture asks first (confirmation is on by default); Enter answers Yes.
width=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
xdotool mousemove --window "$win" $((width - 753 + 729)) 106 click 1
question_shown() { xdotool search --onlyvisible --class ornivo 2>/dev/null | grep -vqx "$win"; }
check "the close picture asks first" question_shown
# Without a window manager the keyboard follows the pointer: point at the question, centred
# on the window, and answer.
xdotool mousemove --window "$win" $((width / 2)) 278
xdotool key Return
check "the program ended after the split animation" ended

# The position survives a restart; the size does not.
"${no_locale[@]}" "$work/ornivo" >/dev/null 2>&1 &
pid=$!
win=$(wait_window)
check "restarted where it was left" geometry_has "Position: 476,338"
check "restarted at the designed size" geometry_has "Geometry: 753x536"

# Under a window manager the system's own move loop carries the window; its end is stored too.
openbox >/dev/null 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
check "the window manager runs" wm_running
xdotool mousemove --window "$win" 300 40 mousedown 1
sleep 0.5 # a press held still before moving must not end the move
xdotool mousemove_relative --sync 40 20
xdotool mousemove_relative --sync 60 30
sleep 0.2
xdotool mouseup 1
check "the system move carried the window" geometry_has "Position: 576,388"
check "the end of the system move stored the position" stored "=576"
kill "$pid" 2>/dev/null || true

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
