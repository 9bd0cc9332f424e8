#!/usr/bin/env bash
# The spelling check in the real program: only the unknown word of a decorated line is marked,
# words are read through the game's tags (a word coloured letter by letter is one word), and
# apostrophes, capitals and addresses are read as a player writes them; the context menu fixes a
# word (its first suggestion the right one, one undo brings the slip back) or adds it to the
# player's dictionary, which the next start still knows; switched off, nothing is marked.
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
# Marked: red from the line's start to about the end of its first word (11 letters), no further.
first_word_marked() {
  local span
  span=$(red_span) || return 1
  read -r width offset <<<"$span"
  [ "${width:-0}" -ge 70 ] && [ "${width:-0}" -le 100 ] && [ "${offset:-99}" -le 10 ]
}
# Red under the first line between two places (from the text's left), or none there.
red_between() {
  red_span >/dev/null || return 1
  test "$(convert "$work/line.png" -crop "$(($2 - $1))x18+$1+0" +repage \
    -fx '(r>0.85&&g<0.1&&b<0.1)?1:0' -format '%[fx:mean>0]' info: 2>/dev/null)" = 1
}
no_red_between() { ! red_between "$@"; }
nothing_marked() {
  local span
  span=$(red_span) || return 1
  # A blank picture trims to a single pixel.
  [ "${span%% *}" -le 1 ]
}
# A right click on the first word of the first line.
right_click_first_word() { xdotool mousemove --window "$win" 50 190 click 3; }

start_program
set_text "разберуться [b]мир[/b] %Вася%"
check "only the unknown word is marked" first_word_marked
shot e2e-spelling-marks
right_click_first_word
await "the spelling menu shows" popup_shown
shot e2e-spelling-menu
xdotool key Down Return
check "the first suggestion is the right word, «разберутся»" \
  editor_text_is "разберутся [b]мир[/b] %Вася%"
focus_editor
xdotool key ctrl+z
check "one undo brings the slip back" editor_text_is "разберуться [b]мир[/b] %Вася%"
check "marked again" first_word_marked

# «добавить в словарь»: after the suggestions (five for this word) and a separator.
right_click_first_word
await "the spelling menu shows again" popup_shown
xdotool key Down Down Down Down Down Down Return
check "a word added to the dictionary is not marked" nothing_marked
check "the dictionary file holds it" sh -c "iconv -f cp1251 -t utf-8 '$work/parameters/словарь.txt' | tr -d '\r' | grep -qx разберуться"
set_text "Разберуться РАЗБЕРУТЬСЯ"
check "written with a capital or in capitals, it is known too" nothing_marked

# Words read through the game's tags, as the preview shows them.
set_text "[red]П[/red][blue]р[/blue][lime]и[/lime][red]в[/red][blue]е[/blue][lime]т[/lime] и [b]прив[/b]ет"
check "a word coloured letter by letter, or bold in part, is one right word" nothing_marked
set_text "[b]прев[/b]ет"
check "a wrong one is marked under its first piece" red_between 30 55
check "and under its second" red_between 92 104
check "but not under the tag between them" no_red_between 64 86
shot e2e-spelling-through-tags
set_text "[red]П[/red][blue]р[/blue][lime]е[/lime][red]в[/red][blue]е[/blue][lime]т[/lime]"
check "a wrong word coloured letter by letter is marked" red_between 30 45
shot e2e-spelling-letter-colours
set_text "isn't didn’t vk.com/gildiya admin@gildiya.ru"
check "contractions and addresses are not marked" nothing_marked
# Both marks side by side: a typo and a broken tag.
set_text "превет [b]жирный"
shot e2e-spelling-both-marks
stop_program
start_program
set_text "разберуться малако"
# Marked: only the second word, which starts 12 letters in.
second_word_marked() {
  local span w o
  span=$(red_span) || return 1
  read -r w o <<<"$span"
  [ "${o:-0}" -ge 80 ]
}
check "after a restart the added word is known, the other one still marked" second_word_marked
shot e2e-spelling-restart

# Switched off in "Вид": nothing is marked.
menu 2 4 # "Вид" → "проверка орфографии"
check "switched off, nothing is marked" nothing_marked
stop_program
finish
