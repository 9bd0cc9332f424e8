#!/usr/bin/env bash
# The text tools in the real program, each from its menu entry or key as a player would use
# it: clear formatting, the four case entries, trim, the delete-lines window, Ctrl+Delete and
# replace within the selection. The text is read back through the clipboard.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The menus by their places: "Правка" 1 (its case submenu is the 7th enabled entry), "Текст" 3.
case_entry() { menu 1 7 "$1"; }
delete_window_open() { shown 453x425; }
delete_window_closed() { gone 453x425; }

start_program

set_text "[b]Привет[/b], [red]мир[/red]"
xdotool key ctrl+a
menu 3 3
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
menu 3 1
check "trim takes the blanks off both ends of every line" text_is "$(printf 'one\ntwo')"

set_text "a|b|c"
xdotool key Up ctrl+Delete
check "Ctrl+Delete removes the caret's line" text_is "$(printf 'a\nc')"
xdotool key ctrl+z
check "and undo brings it back" text_is "$(printf 'a\nb\nc')"

set_text "cat|dog|catfish|rest"
xdotool key ctrl+a
menu 3 2
check "the delete-lines window opens" delete_window_open
dialog=$(window_sized 453x425)
shot e2e-delete-lines
xdotool mousemove --window "$dialog" 200 190 click 1 # into the field
xdotool type --delay 20 "cat"
xdotool mousemove --window "$dialog" $((10 + 340 + 40)) $((140 + 72 + 12)) click 1 # "удалить"
report() { # the report "Удалено: 2 строк(-и)", over the window
  local id
  for id in $(other_windows); do
    [ "$id" = "$dialog" ] || { echo "$id"; return 0; }
  done
  return 1
}
report_shown() { report >/dev/null; }
report_gone() { ! report_shown; }
await "the window reports what it deleted" report_shown
shot e2e-delete-lines-report
xdotool windowfocus --sync "$(report)"
xdotool key Return
await "the report closes" report_gone
xdotool mousemove --window "$dialog" $((362 + 42)) $((395 + 12)) click 1 # "закрыть окно"
check "the window fades out and closes" delete_window_closed
check "the lines holding the word are gone" text_is "$(printf 'dog\nrest')"

# Replace within the selection: only the first line changes.
set_text "aaa|aaa"
xdotool key ctrl+Home shift+End
xdotool key ctrl+r
await "Ctrl+R unrolls the replace panel" panel_open 458
click $((4 + 458 + 40)) $((panel_top + 62 + 10))
xdotool type --delay 20 "a"
click $((4 + 458 + 40)) $((panel_top + 125 + 10))
xdotool type --delay 20 "b"
click $((4 + 458 + 12 + 8)) $((panel_top + 148 + 8)) # "в выделенном диапазоне"
click $((4 + 458 + 217)) $((panel_top + 183 + 12))   # "Выполнить "
check "replace in the selection leaves the rest" text_is "$(printf 'bbb\naaa')"
stop_program
finish
