#!/usr/bin/env bash
# Shared by the end-to-end scenarios: a private Xvfb, the program copied into a folder of its
# own with its parameters beside it, and helpers that wait for a condition instead of sleeping.
# Sourced with the path of the built program as $1.
set -euo pipefail
passed=0
failures=0
# xdotool types Cyrillic only under a UTF-8 locale; C.UTF-8 exists on every Debian.
export LC_ALL=C.UTF-8
program=${1:?usage: $0 PATH_TO_ORNIVO}
work=$(mktemp -d)
display=""
pid=""
cleanup() {
  # Only the programs this script started, by their process ids.
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  [ -n "${first_pid:-}" ] && kill "$first_pid" 2>/dev/null || true
  cp "$work"/e2e-*.png "$(dirname "$program")/" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
# -noreset: with no client left between two runs of the program the server would reset, and a
# program started during the reset could not connect.
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp -noreset >/dev/null 2>&1 &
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
  [ -n "${last_clipboard+x}" ] && echo "       the clipboard held: $(printf '%q' "$last_clipboard")"
  unset last_clipboard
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
clipboard_is() { local got; got=$(xclip -o -selection clipboard 2>/dev/null); [ "$got" = "$1" ] && return 0; last_clipboard=$got; return 1; }
stored() { grep -qa "$1" "$ini" 2>/dev/null; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
windows_open() { test "$(xdotool search --onlyvisible --name '^Ornivo$' | wc -l)" -eq "$1"; }

# Starts the program in the background and waits for its window: sets $pid and $win.
start_program() {
  "${no_locale[@]}" "$work/ornivo" >"$work/log.txt" 2>&1 &
  pid=$!
  win=$(wait_window)
  # Without a window manager the keyboard follows the pointer: it rests over the editor.
  xdotool mousemove --window "$win" 300 300
  xdotool windowfocus --sync "$win"
  # xdotool lends Cyrillic letters a spare key code on first use, and the key typed while the
  # keyboard map changes can be lost: one typed and taken back settles the map.
  xdotool type "ы"
  sleep 0.2
  xdotool key BackSpace
}
# Ends the program by its process id and waits until it is gone.
stop_program() {
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
}
# What the editor holds, read through the clipboard (select all, copy).
editor_text_is() {
  xdotool key --clearmodifiers ctrl+a ctrl+c
  clipboard_is "$1"
}
# A click at a place of the main window, in its own coordinates.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# The screen as a picture, kept beside the program after the run.
shot() { import -window root "$work/$1.png" 2>/dev/null || true; }
# Where the tool panels open: Panel2 at 4,4, the panels 176 below its top.
panel_top=$((4 + 176))
# A click into the editor, left of where the panels lie, gives it the keyboard back.
focus_editor() { click 100 400; }
text_is() { focus_editor; editor_text_is "$1"; }
set_text() { # replaces the editor's text by typing it; lines separated by "|"
  focus_editor
  xdotool key ctrl+a Delete
  local first=1
  IFS='|' read -ra lines <<<"$1"
  for line in "${lines[@]}"; do
    [ $first -eq 1 ] || xdotool key Return
    first=0
    xdotool type --delay 20 "$line"
  done
}
finish() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
