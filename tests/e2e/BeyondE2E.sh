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
# "Файл" → "восстановить текст прошлого запуска" (its third enabled entry), the Nth kept text.
recover() { menu 0 3 "$1"; }
history="$work/parameters/history"
# The running text kept for the next start, as the player sees it.
running_is() {
  local file
  file=$(ls "$history"/running-* 2>/dev/null | head -1)
  [ -n "$file" ] && test "$(iconv -f cp1251 -t utf-8 "$file" | tr -d '\r')" = "$1"
}
kept_count() { ls "$history"/kept-* 2>/dev/null | wc -l; }

start_program
menu 2 2 2 # "Вид" → "количество символов" → "для подарка - 201"
enter "$(printf 'x%.0s' $(seq 230))"
check "the characters beyond 201 are marked" marked
shot e2e-character-count
xdotool key ctrl+Home
xdotool key --repeat 40 --delay 5 Delete
check "under the limit nothing is marked" not_marked

# The history after crashes: crash with A, start, type B, crash, start: both A and B are
# offered, newest first, and each comes back byte for byte.
text_a="$(printf 'Привет, мир!\n[b]до встречи[/b]')"
set_text "Привет, мир!|[b]до встречи[/b]"
await "a second after the typing stops the text is kept" running_is "$text_a"
kill_program
start_program
shot e2e-previous-run-notice
# The limit checked before the restart marks the excess at once.
enter "$(printf 'x%.0s' $(seq 230))"
check "the limit checked before the restart marks the excess after it" marked
set_text "текст Б"
await "the second text is kept too" running_is "текст Б"
kill_program
start_program
recover 1
check "after two crashes the newest text comes back" editor_text_is "текст Б"
recover 2
check "and the older one as well" editor_text_is "$text_a"
shot e2e-history-menu

# After a close with the close picture (it asks first; Enter answers Yes).
xdotool key ctrl+End
enter " ещё"
close_by_picture
answer_yes
check "the program ended" ended
start_program
recover 1
check "after a close it comes back too" editor_text_is "$text_a ещё"

# Emptied at the close: nothing more is kept, and nothing kept before is lost.
before=$(kept_count)
xdotool key ctrl+a Delete
close_by_picture
answer_yes
check "the program ended again" ended
check "an empty close keeps nothing more and loses nothing" test "$(kept_count)" -eq "$before"
stop_program
finish
