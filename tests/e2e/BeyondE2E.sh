#!/usr/bin/env bash
# What the program adds beyond its design: the character count against the game's limits, and
# the last text brought back after a crash or a close.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Pale red pixels in the editor's part of the window (where the text beyond a limit is marked).
marked() {
  local geometry x y
  geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  read -r x y <<<"$geometry"
  import -window root -crop "700x300+$((x + 40))+$((y + 180))" "$work/editor.png" 2>/dev/null
  test "$(convert "$work/editor.png" -fill black +opaque 'rgb(255,205,205)' \
    -fill white -opaque 'rgb(255,205,205)' -format '%[fx:mean>0]' info:)" = 1
}
not_marked() { ! marked; }
recover() { # "Файл" → "восстановить текст прошлого запуска", then back into the text
  click 27 133
  sleep 0.3
  click 130 219
  sleep 0.2
  xdotool key Escape Escape
  click 300 300
}

start_program
# "Вид" → "количество символов" → "для подарка - 201".
click 118 133
sleep 0.3
xdotool mousemove --window "$win" 185 173
sleep 0.5
click 360 195
xdotool type --delay 5 "$(printf 'x%.0s' $(seq 230))"
check "the characters beyond 201 are marked" marked
shot e2e-character-count
xdotool key ctrl+Home
xdotool key --repeat 40 --delay 5 Delete
check "under the limit nothing is marked" not_marked

# Recovery after a crash: the text comes back byte for byte.
xdotool key ctrl+a Delete
xdotool type --delay 20 "Привет, мир!"
xdotool key Return
xdotool type --delay 20 "[b]до встречи[/b]"
sleep 2 # a second after the typing stops the text is kept
kill -9 "$pid"
start_program
recover
check "after a crash the last text comes back" editor_text_is "$(printf 'Привет, мир!\n[b]до встречи[/b]')"

# After a close with the close picture (it asks first; Enter answers Yes).
xdotool key End
xdotool type --delay 20 " ещё"
xdotool mousemove --window "$win" 729 106 click 1
sleep 0.5
xdotool mousemove --window "$win" 376 278
xdotool key Return
check "the program ended" ended
start_program
recover
check "after a close it comes back too" editor_text_is "$(printf 'Привет, мир!\n[b]до встречи[/b] ещё')"

# An empty editor at the close: nothing to recover at the next start.
xdotool key ctrl+a Delete
xdotool mousemove --window "$win" 729 106 click 1
sleep 0.5
xdotool mousemove --window "$win" 376 278
xdotool key Return
check "the program ended again" ended
start_program
xdotool type --delay 20 "new"
recover
check "with nothing kept the entry does nothing" editor_text_is "new"
stop_program
finish
