#!/usr/bin/env bash
# Shared by the end-to-end scenarios: a private Xvfb, the program copied into a folder of its
# own with its parameters beside it, and helpers that wait for a condition instead of sleeping.
# Sourced with the path of the built program as $1.
#
# Rules that keep a scenario certain on a busy machine:
# - Text that is not plain ASCII goes in through the clipboard (`enter`, `set_text`): xdotool
#   types it by remapping a spare key code for each letter, and letters get lost while the
#   machine is busy. Keys and ASCII text are still sent as keys.
# - Menus are opened from the keyboard (`menu`), never by pixel places.
# - Every wait is a condition with a deadline (`poll`, `check`, `await`); nothing sleeps.
set -euo pipefail
passed=0
failures=0
export LC_ALL=C.UTF-8
program=${1:?usage: $0 PATH_TO_ORNIVO}
work=$(mktemp -d)
pid=""
# How long a condition may take to come true. Generous: it is only used up when a check fails.
deadline=${ORNIVO_E2E_DEADLINE:-20}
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

# Runs a command every 0.1 s until it succeeds; fails once the deadline has passed.
poll() {
  local end=$((SECONDS + deadline))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# A display of our own: Xvfb picks a free one and names it, so scenarios run side by side.
# -noreset: with no client left between two runs of the program the server would reset, and a
# program started during the reset could not connect.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$work/display" \
  >/dev/null 2>&1 &
xvfb_pid=$!
display_named() { grep -q '[0-9]' "$work/display"; }
poll display_named || { echo "FAIL - Xvfb did not start"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
# The user's configuration folder, to see that the program writes nothing there.
export XDG_CONFIG_HOME="$work/config"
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

check() { # description, then a command that must succeed before the deadline
  local what=$1
  shift
  if poll "$@"; then
    echo "ok   - $what"
    passed=$((passed + 1))
    unset last_clipboard
    return 0
  fi
  echo "FAIL - $what"
  [ -n "${last_clipboard+x}" ] && echo "       the clipboard held: $(printf '%q' "$last_clipboard")"
  unset last_clipboard
  failures=$((failures + 1))
  return 0
}
# A condition that the following steps need; reported like a check when it never comes.
await() { check "$@"; }

window_id() { xdotool search --onlyvisible --name '^Ornivo$' 2>/dev/null | head -1; }
wait_window() {
  local end=$((SECONDS + deadline)) id
  while [ "$SECONDS" -lt "$end" ]; do
    id=$(window_id)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
geometry_has() { xdotool getwindowgeometry "$win" | grep -q "$1"; }
clipboard_is() {
  local got
  got=$(xclip -o -selection clipboard 2>/dev/null) || got=""
  [ "$got" = "$1" ] && return 0
  last_clipboard=$got
  return 1
}
stored() { grep -qa "$1" "$ini" 2>/dev/null; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
windows_open() { test "$(xdotool search --onlyvisible --name '^Ornivo$' | wc -l)" -eq "$1"; }
# The value of a key of parameters.ini (code page 1251), by its name.
ini_value() { iconv -f cp1251 -t utf-8 "$ini" 2>/dev/null | tr -d '\r' | sed -n "s/^$1=//p"; }

# Starts the program in the background (with the arguments given, if any) and waits for its
# window: sets $pid and $win.
start_program() {
  "${no_locale[@]}" "$work/ornivo" "$@" >"$work/log.txt" 2>&1 &
  pid=$!
  win=$(wait_window) || { echo "FAIL - the main window did not show"; exit 1; }
  # The start ends with the fade-in, which reads the settings once more: a setting changed
  # before then would be read over. Its end shows as the window's full opacity.
  poll faded_in || { echo "FAIL - the main window did not fade in"; exit 1; }
  # Without a window manager the keyboard follows the pointer: it rests over the editor.
  xdotool mousemove --window "$win" 300 300
  xdotool windowfocus --sync "$win"
}
faded_in() { xprop -id "$win" _NET_WM_WINDOW_OPACITY 2>/dev/null | grep -q 4294967295; }
# Kills the program outright, as a crash or a power cut would, and waits until it and its window
# are gone: a start right after must find its own window, not the dying one.
kill_program() {
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  poll no_window_left || { echo "FAIL - the killed program's window stayed"; exit 1; }
}
no_window_left() { [ -z "$(window_id)" ]; }
# Ends the program by its process id and waits until it is gone.
stop_program() {
  kill "$pid" 2>/dev/null || true
  poll ended || true
}

# Text in: a little ASCII is typed key by key; anything else is pasted from the clipboard, into
# whatever has the keyboard (the editor or a field).
is_ascii() { # printable ASCII on one line
  local LC_ALL=C
  [[ $1 != *[!\ -~]* ]]
}
put_on_clipboard() {
  printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
  poll clipboard_is "$(printf '%s' "$1")"
}
enter() {
  if is_ascii "$1" && [ ${#1} -le 40 ]; then
    xdotool type --delay 20 "$1"
  else
    put_on_clipboard "$1"
    xdotool key ctrl+v
  fi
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
# The part of the screen a window (by id) covers, written where import's last arguments say: a
# file, or `-depth 8 txt:-` for its pixels as text.
window_picture() {
  local id=$1 geometry x y w h
  shift
  geometry=$(xdotool getwindowgeometry --shell "$id") || return 1
  x=$(sed -n 's/^X=//p' <<<"$geometry"); y=$(sed -n 's/^Y=//p' <<<"$geometry")
  w=$(sed -n 's/^WIDTH=//p' <<<"$geometry"); h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  import -window root -crop "${w}x${h}+${x}+${y}" "$@" 2>/dev/null
}

# What a screen reader hears: a session bus of our own with the accessibility bus on it, and
# the program's accessibility on whatever the desktop says. Called before the program starts;
# `atspi` (tests/e2e/atspi.py) then reads the program as Orca would.
with_accessibility() {
  eval "$(dbus-launch --sh-syntax)"
  trap 'kill "$DBUS_SESSION_BUS_PID" 2>/dev/null; cleanup' EXIT
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
atspi() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi.py" "$@" 2>/dev/null; }
# Whether the header's status line, as heard, says something.
status_has() { [[ "$(atspi status)" == *"$1"* ]]; }
# The colour of a pixel of a window, in its own coordinates, as #RRGGBB.
pixel() { # window, x, y
  local g x y
  g=$(xdotool getwindowgeometry --shell "$1") || return 1
  x=$(sed -n 's/^X=//p' <<<"$g")
  y=$(sed -n 's/^Y=//p' <<<"$g")
  import -window root -crop "1x1+$((x + $2))+$((y + $3))" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}
pixel_is() { [ "$(pixel "$win" "$1" "$2")" = "$3" ]; }
# Where the tool panels open: Panel2 at 4,4, the panels 176 below its top.
panel_top=$((4 + 176))
panel_colour="#FEFEBC" # the windows' pale yellow
# A panel has unrolled fully once its own colour shows just above its bottom frame, where the
# editor's white was; it has rolled up once the editor shows there again.
panel_open() { pixel_is $((4 + $1 + 20)) $((panel_top + 208)) "$panel_colour"; }
panel_closed() { ! panel_open "$1"; }
# A click into the editor, left of where the panels lie, gives it the keyboard back.
focus_editor() { click 100 400; }
text_is() { focus_editor; editor_text_is "$1"; }
set_text() { # replaces the editor's text; lines separated by "|"
  focus_editor
  xdotool key ctrl+a
  if [ -z "$1" ]; then
    xdotool key Delete
  else
    enter "$(tr '|' '\n' <<<"$1")"
  fi
}
# Opens a menu of the menu bar from the keyboard and takes an entry: the menu's place (0 is
# "Файл"), then the entry's place among the enabled ones (1 is the first); a further number
# opens that entry's submenu and takes its entry.
menu() {
  local i
  xdotool key alt
  for ((i = 0; i < $1; i++)); do xdotool key Right; done
  xdotool key Down
  for ((i = 1; i < $2; i++)); do xdotool key Down; done
  if [ $# -ge 3 ]; then
    xdotool key Right
    for ((i = 1; i < $3; i++)); do xdotool key Down; done
  fi
  xdotool key Return
}
# The visible windows of the program other than the main one, one id a line.
other_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$id" = "$win" ] || echo "$id"
  done
}
# A visible window of the program other than the main one, with this size (WxH), once it
# stands where it belongs: centred on the main window, as the secondary windows place
# themselves (a click sent while it still moves there would land elsewhere).
window_sized() {
  local id g m x y w h mx my mw mh
  m=$(xdotool getwindowgeometry --shell "$win") || return 1
  mx=$(sed -n 's/^X=//p' <<<"$m"); my=$(sed -n 's/^Y=//p' <<<"$m")
  mw=$(sed -n 's/^WIDTH=//p' <<<"$m"); mh=$(sed -n 's/^HEIGHT=//p' <<<"$m")
  for id in $(other_windows); do
    g=$(xdotool getwindowgeometry --shell "$id") || continue
    x=$(sed -n 's/^X=//p' <<<"$g"); y=$(sed -n 's/^Y=//p' <<<"$g")
    w=$(sed -n 's/^WIDTH=//p' <<<"$g"); h=$(sed -n 's/^HEIGHT=//p' <<<"$g")
    [ "${w}x${h}" = "$1" ] || continue
    [ "$x" -eq $((mx + mw / 2 - w / 2)) ] && [ "$y" -eq $((my + mh / 2 - h / 2)) ] &&
      { echo "$id"; return 0; }
  done
  return 1
}
shown() { window_sized "$1" >/dev/null; }
# No visible window of the program's of this size, wherever it stands.
gone() {
  local id
  for id in $(other_windows); do
    xdotool getwindowgeometry "$id" | grep -q "Geometry: $1\$" && return 1
  done
  return 0
}
# A visible window of the program by its exact title (xdotool's own search does not match
# Cyrillic titles).
titled() {
  local id
  for id in $(other_windows); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
  done
  return 1
}
titled_open() { titled "$1" >/dev/null; }
titled_closed() { ! titled "$1" >/dev/null; }
# The question "Закрыть программу сейчас?" after the close picture: answered with Return, the
# keyboard given to it first.
question() { # a message box: a window of the program's with a blank title, larger than a hint
  local id
  for id in $(other_windows); do
    [ -z "$(xdotool getwindowname "$id" 2>/dev/null | tr -d " ")" ] || continue
    [ "$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^HEIGHT=//p')" -gt 60 ] &&
      { echo "$id"; return 0; }
  done
  return 0
}
# Any window of the program's other than the main one and taller than a hint: a pop-up list,
# a menu, a dialog.
popup_shown() {
  local id
  for id in $(other_windows); do
    [ "$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^HEIGHT=//p')" -gt 30 ] && return 0
  done
  return 1
}
popup_gone() { ! popup_shown; }
question_shown() { [ -n "$(question)" ]; }
close_by_picture() {
  xdotool mousemove --window "$win" 729 106 click 1
}
answer_yes() {
  await "the question shows" question_shown
  xdotool windowfocus --sync "$(question)"
  xdotool key Return
}
finish() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
