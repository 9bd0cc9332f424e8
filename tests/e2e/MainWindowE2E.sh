#!/usr/bin/env bash
# The built program in a real X server, driven by keys and the mouse as a person would, read
# back through the clipboard, the settings file and the window system.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"${no_locale[@]}" "$work/ornivo" >"$work/log.txt" 2>&1 &
pid=$!
win=$(wait_window)
first_pid=$pid
xdotool windowfocus --sync "$win"
check "starts at the default place" geometry_has "Position: 376,268"
check "has the designed size, 753 x 536" geometry_has "Geometry: 753x536"

# The editor has the keyboard from the start: type at once, without a click.
xdotool mousemove --window "$win" 300 300
xdotool type --delay 40 "Hello "
enter "Мир"
xdotool key ctrl+a ctrl+c
check "typed text reaches the clipboard" clipboard_is "Hello Мир"

# In from another program.
put_on_clipboard 'из буфера'
xdotool key ctrl+End Return ctrl+v ctrl+a ctrl+c
check "text pasted from another program" clipboard_is "$(printf 'Hello Мир\nиз буфера')"

# Undo from the keyboard.
xdotool key ctrl+z ctrl+a ctrl+c
check "undo takes the paste back" clipboard_is "$(printf 'Hello Мир\n')"

shot e2e-main-window

# The editor's own keys: overwrite, delete a line and take it back, a bookmark.
xdotool key ctrl+a Delete
xdotool type --delay 20 "abcd"
xdotool key Home Insert
xdotool type --delay 20 "XY"
xdotool key Insert
check "Insert switches to overwriting" editor_text_is "XYcd"
xdotool key End Return
xdotool type --delay 20 "second"
xdotool key Return
xdotool type --delay 20 "third"
xdotool key Up ctrl+y
check "Ctrl+Y deletes the caret's line" editor_text_is "$(printf 'XYcd\nthird')"
xdotool key ctrl+z
check "Ctrl+Z brings it back" editor_text_is "$(printf 'XYcd\nsecond\nthird')"
xdotool key ctrl+Home Down ctrl+shift+1 ctrl+End ctrl+1
xdotool type "#"
check "Ctrl+Shift+1 then Ctrl+1 goes back to the bookmark" \
  editor_text_is "$(printf 'XYcd\n#second\nthird')"
# Typing into the font box chooses no made-up font.
click 240 159
await "the font list drops down" popup_shown
xdotool key Escape
await "and closes again" popup_gone
xdotool type --delay 20 "qqqq"
check "typing into the font box stores no made-up name" \
  sh -c "! iconv -f cp1251 -t utf-8 '$ini' 2>/dev/null | grep -q 'qqqq'"
click 300 300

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
answer_yes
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
# It has taken the window in once it has told the window its frame: a move asked for before
# then goes to nobody.
managed() { xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "="; }
check "the window manager manages the window" managed
# The press point, on the screen: the window follows the pointer's way from there.
xdotool mousemove --window "$win" 300 40 mousedown 1
eval "$(xdotool getmouselocation --shell)"
# The move loop has begun once the window follows a nudge of the pointer.
nudged() { xdotool mousemove_relative --sync 1 1; ! geometry_has "Position: 476,338"; }
check "the system move follows the pointer" nudged
# The loop began at one of the nudges, k pixels down and right of the press: from then on the
# window keeps the pointer's offset, so with the pointer 140 right and 80 down of the press the
# window stands k short of 476+140, 338+80 on both axes alike, whenever the loop began.
position() { xdotool getwindowgeometry "$win" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p'; }
carried() {
  local p x y
  p=$(position)
  [ -n "$p" ] || return 1
  x=$((${p%,*} - 616)) y=$((${p#*,} - 418))
  [ "$x" -eq "$y" ] && [ "$x" -le 0 ] && [ "$x" -ge -60 ]
}
xdotool mousemove --sync $((X + 140)) $((Y + 80))
check "the system move carried the window" carried
xdotool mouseup 1
# Stored where the window came to rest once the button went up.
stored_where_it_is() { local p; p=$(position); [ -n "$p" ] && stored "=${p%,*}"; }
check "the end of the system move stored the position" stored_where_it_is
kill "$pid" 2>/dev/null || true

finish
