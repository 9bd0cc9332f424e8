#!/usr/bin/env bash
# The spelling check in the real program: only the unknown word of a decorated line is marked;
# its context menu fixes it (one undo brings it back) or adds it to the player's dictionary,
# which the next start still knows; switched off, nothing is marked.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The red of the marks, in the editor's first line: the left and right ends of what is red.
red_span() {
  local g x y
  g=$(xdotool getwindowgeometry --shell "$win") || return 1
  x=$(sed -n 's/^X=//p' <<<"$g"); y=$(sed -n 's/^Y=//p' <<<"$g")
  import -window root -crop "600x18+$((x + 30))+$((y + 176))" +repage "$work/line.png" 2>/dev/null
  # "width x-offset" of the red, from the bounding box that trimming leaves.
  convert "$work/line.png" -fill black +opaque 'rgb(230,0,0)' -fill white -opaque 'rgb(230,0,0)' \
    -format '%@' info: 2>/dev/null | sed -n 's/^\([0-9]*\)x[0-9]*+\([0-9]*\)+.*/\1 \2/p' 
}
# Marked: red from the line's start to about the end of its first word (6 letters), no further.
first_word_marked() {
  local span
  span=$(red_span) || return 1
  read -r width offset <<<"$span"
  [ "${width:-0}" -ge 30 ] && [ "${width:-0}" -le 60 ] && [ "${offset:-99}" -le 10 ]
}
nothing_marked() {
  local span
  span=$(red_span) || return 1
  # A blank picture trims to a single pixel.
  [ "${span%% *}" -le 1 ]
}
# A right click on the first word of the first line.
right_click_first_word() { xdotool mousemove --window "$win" 50 190 click 3; }

start_program
set_text "превет [b]мир[/b] %Вася%"
check "only the unknown word is marked" first_word_marked
shot e2e-spelling-marks
right_click_first_word
await "the spelling menu shows" popup_shown
shot e2e-spelling-menu
# The first suggestion: a word as long as the one marked, «привет».
xdotool key Down Return
check "the first suggestion, «привет», fixes the word" editor_text_is "привет [b]мир[/b] %Вася%"
focus_editor
xdotool key ctrl+z
check "one undo brings it back" editor_text_is "превет [b]мир[/b] %Вася%"
check "marked again" first_word_marked

# «добавить в словарь»: after the suggestions (five for this word) and a separator.
right_click_first_word
await "the spelling menu shows again" popup_shown
xdotool key Down Down Down Down Down Down Return
check "a word added to the dictionary is not marked" nothing_marked
check "the dictionary file holds it" sh -c "iconv -f cp1251 -t utf-8 '$work/parameters/словарь.txt' | tr -d '\r' | grep -qx превет"
stop_program
start_program
set_text "превет малако"
# Marked: only the second word, which starts 7 letters in.
second_word_marked() {
  local span w o
  span=$(red_span) || return 1
  read -r w o <<<"$span"
  [ "${o:-0}" -ge 40 ]
}
check "after a restart the added word is known, the other one still marked" second_word_marked
shot e2e-spelling-restart

# Switched off in "Вид": nothing is marked.
menu 2 4 # "Вид" → "проверка орфографии"
check "switched off, nothing is marked" nothing_marked
stop_program
finish
