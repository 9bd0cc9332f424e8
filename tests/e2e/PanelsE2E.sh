#!/usr/bin/env bash
# The slide-in tool panels in the real program: each opened by its key or toolbar button and
# used with the mouse, as a player would; the text read back through the clipboard.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

toolbar_y=159
double_click() { xdotool mousemove --window "$win" "$1" "$2" click --repeat 2 --delay 60 1; }
flag_ready() { sleep 0.4; } # the slide takes 22 ticks of a millisecond; a short settle

start_program

# Smileys: F4, then the first picture (row 1, column 1) after "hello".
xdotool type --delay 20 "hello"
xdotool key F4
flag_ready
shot e2e-panel-smile
click $((4 + 482 + 16 + 7 + 9)) $((panel_top + 40 + 7 + 9))
check "a smiley click puts its code after the caret" editor_text_is "hello(добро)"
xdotool key End
click $((4 + 482 + 16 + 55 + 8)) $((panel_top + 40 + 79 + 8))
check "the :О smiley has the Cyrillic letter" editor_text_is "hello(добро):О"
xdotool key ctrl+z
check "undo takes one smiley back" editor_text_is "hello(добро)"
xdotool key F4

# Replace: Ctrl+R, type into both fields, replace in the whole text.
set_text "Кот и КОТ, котёнок"
xdotool key ctrl+r
flag_ready
shot e2e-panel-replace
click $((4 + 458 + 40)) $((panel_top + 62 + 10))
xdotool type --delay 20 "кот"
click $((4 + 458 + 40)) $((panel_top + 125 + 10))
xdotool type --delay 20 "пёс"
click $((4 + 458 + 217)) $((panel_top + 183 + 12))
check "replace ignores case and keeps the replacement's" text_is "пёс и пёс, пёсёнок"
xdotool key ctrl+r

# Colour alternation from its toolbar button: two colours from the sliding palette.
click 599 $toolbar_y
flag_ready
click $((4 + 412 + 21)) $((panel_top + 195)) # "+"
flag_ready
shot e2e-panel-palette
double_click $((4 + 412 + 40)) $((panel_top + 1 + 5 * 13 + 6)) # yellow
flag_ready
click $((4 + 412 + 21)) $((panel_top + 195))
flag_ready
double_click $((4 + 412 + 40)) $((panel_top + 1 + 3 * 13 + 6)) # aqua
flag_ready
shot e2e-panel-everyword
set_text "ab c"
xdotool key ctrl+a
click $((4 + 412 + 217)) $((panel_top + 195))
check "letters take the colours in turn, the blank none" \
  text_is "[yellow]a[/yellow][aqua]b[/aqua] [yellow]c[/yellow]"
xdotool key ctrl+z
check "undo takes the colouring back" editor_text_is "ab c"

# Numbering from its toolbar button: "1. 2. 3." on two lines.
click 621 $toolbar_y
flag_ready
shot e2e-panel-numberlist
click $((4 + 436 + 20)) $((panel_top + 66 + 8))
set_text "one|two"
xdotool key ctrl+a
click $((4 + 436 + 217)) $((panel_top + 198))
check "the lines are numbered, each followed by a break" text_is "$(printf '1. one\n2. two\n')"
stop_program
finish
