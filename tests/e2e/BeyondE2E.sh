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
# "Файл" → "восстановить текст прошлого запуска", its third enabled entry.
recover() { menu 0 3; }
# The text kept for the next run, as the player sees it.
kept_is() {
  test "$(iconv -f cp1251 -t utf-8 "$work/parameters/recovery.txt" 2>/dev/null | tr -d '\r')" = "$1"
}
nothing_kept() { test ! -e "$work/parameters/recovery.txt" -a ! -e "$work/parameters/recovery-previous.txt"; }

start_program
menu 2 2 2 # "Вид" → "количество символов" → "для подарка - 201"
enter "$(printf 'x%.0s' $(seq 230))"
check "the characters beyond 201 are marked" marked
shot e2e-character-count
xdotool key ctrl+Home
xdotool key --repeat 40 --delay 5 Delete
check "under the limit nothing is marked" not_marked

# Recovery after a crash: the text comes back byte for byte, even after a run that only looked
# and closed with an empty editor.
set_text "Привет, мир!|[b]до встречи[/b]"
await "a second after the typing stops the text is kept" kept_is "$(printf 'Привет, мир!\n[b]до встречи[/b]')"
kill -9 "$pid"
start_program
shot e2e-previous-run-notice
# The limit checked before the restart marks the excess at once.
enter "$(printf 'x%.0s' $(seq 230))"
check "the limit checked before the restart marks the excess after it" marked
xdotool key ctrl+a Delete
close_by_picture
answer_yes
check "the run that closed empty ended" ended
start_program
recover
check "after a crash and an empty close the crash text comes back" editor_text_is "$(printf 'Привет, мир!\n[b]до встречи[/b]')"

# After a close with the close picture (it asks first; Enter answers Yes).
xdotool key ctrl+End
enter " ещё"
close_by_picture
answer_yes
check "the program ended" ended
start_program
recover
check "after a close it comes back too" editor_text_is "$(printf 'Привет, мир!\n[b]до встречи[/b] ещё')"

# Taken back, then emptied at the close: nothing is left to recover at the next start.
xdotool key ctrl+a Delete
close_by_picture
answer_yes
check "the program ended again" ended
check "a restored text emptied at the close is not kept" nothing_kept
stop_program
finish
