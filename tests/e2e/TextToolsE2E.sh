#!/usr/bin/env bash
# The text tools in the real program, each from its menu entry or key as a player would use
# it: clear formatting, the four case entries, trim, the delete-lines window, Ctrl+Delete and
# replace within the selection. The text is read back through the clipboard.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The menu titles' places on the menu bar.
edit_menu=75
text_menu=157
# Opens a menu by its title and takes its n-th entry by the keyboard (separators are skipped).
choose() {
  click "$1" 133
  sleep 0.3
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  sleep 0.2
}
# "Правка" → "&регистр" → its n-th entry.
case_entry() {
  click $edit_menu 133
  sleep 0.3
  for _ in $(seq 7); do xdotool key Down; done
  xdotool key Right
  sleep 0.2
  for _ in $(seq $(($1 - 1))); do xdotool key Down; done
  xdotool key Return
  sleep 0.2
}
# A visible window of the program with the given size.
window_sized() {
  local id g
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    g=$(xdotool getwindowgeometry --shell "$id")
    if [ "$(sed -n 's/^WIDTH=//p' <<<"$g")" = "$1" ] && [ "$(sed -n 's/^HEIGHT=//p' <<<"$g")" = "$2" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
delete_window_open() { window_sized 453 425 >/dev/null; }
delete_window_closed() { ! delete_window_open; }

start_program

set_text "[b]Привет[/b], [red]мир[/red]"
xdotool key ctrl+a
choose $text_menu 3
check "clear formatting takes the tags off" text_is "Привет, мир"

xdotool key ctrl+a
case_entry 1
check "upper case, Cyrillic included" text_is "ПРИВЕТ, МИР"
xdotool key ctrl+a
case_entry 2
check "lower case" text_is "привет, мир"
xdotool key ctrl+a
case_entry 4
check "each word capitalised" text_is "Привет, Мир"
xdotool key ctrl+a
case_entry 3
check "the case swapped" text_is "пРИВЕТ, мИР"

set_text "  one  |	two  "
xdotool key ctrl+a
choose $text_menu 1
check "trim takes the blanks off both ends of every line" text_is "$(printf 'one\ntwo')"

set_text "a|b|c"
xdotool key Up ctrl+Delete
check "Ctrl+Delete removes the caret's line" text_is "$(printf 'a\nc')"
xdotool key ctrl+z
check "and undo brings it back" text_is "$(printf 'a\nb\nc')"

set_text "cat|dog|catfish|rest"
xdotool key ctrl+a
choose $text_menu 2
check "the delete-lines window opens" delete_window_open
dialog=$(window_sized 453 425)
shot e2e-delete-lines
xdotool mousemove --window "$dialog" 200 190 click 1 # into the field
xdotool type --delay 20 "cat"
xdotool mousemove --window "$dialog" $((10 + 340 + 40)) $((140 + 72 + 12)) click 1 # "удалить"
sleep 0.5
shot e2e-delete-lines-report
xdotool key Return # the report "Удалено: 2 строк(-и)"
sleep 0.3
xdotool mousemove --window "$dialog" $((362 + 42)) $((395 + 12)) click 1 # "закрыть окно"
check "the window fades out and closes" delete_window_closed
check "the lines holding the word are gone" text_is "$(printf 'dog\nrest')"

# Replace within the selection: only the first line changes.
set_text "aaa|aaa"
xdotool key ctrl+Home shift+End
xdotool key ctrl+r
sleep 0.4
click $((4 + 458 + 40)) $((panel_top + 62 + 10))
xdotool type --delay 20 "a"
click $((4 + 458 + 40)) $((panel_top + 125 + 10))
xdotool type --delay 20 "b"
click $((4 + 458 + 12 + 8)) $((panel_top + 148 + 8)) # "в выделенном диапазоне"
click $((4 + 458 + 217)) $((panel_top + 183 + 12))   # "Выполнить "
check "replace in the selection leaves the rest" text_is "$(printf 'bbb\naaa')"
stop_program
finish
