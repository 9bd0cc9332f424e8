#!/usr/bin/env bash
# The slide-in tool panels in the real program: each opened by its key or toolbar button and
# used with the mouse, as a player would; the text read back through the clipboard.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

toolbar_y=159
double_click() { xdotool mousemove --window "$win" "$1" "$2" click --repeat 2 --delay 60 1; }
# The panels' left edges in Panel2.
smile=482 replace=458 everyword=412 numberlist=436
# The palette (the classic desktop colour) has slid in fully once it shows at the panel's left
# edge, and out fully once the panel's own frame shows again at its right edge.
palette_in() { pixel_is $((4 + everyword + 4)) $((panel_top + 150)) "#3A6EA5"; }
palette_out() { pixel_is $((4 + everyword + 252)) $((panel_top + 150)) "#D4D0C8"; }

start_program

# Smileys: F4, then the first picture (row 1, column 1) after "hello".
xdotool type --delay 20 "hello"
xdotool key F4
await "F4 unrolls the smiley panel" panel_open $smile
shot e2e-panel-smile
click $((4 + smile + 16 + 7 + 9)) $((panel_top + 40 + 7 + 9))
check "a smiley click puts its code after the caret" editor_text_is "hello(добро)"
xdotool key End
click $((4 + smile + 16 + 55 + 8)) $((panel_top + 40 + 79 + 8))
check "the :О smiley has the Cyrillic letter" editor_text_is "hello(добро):О"
xdotool key ctrl+z
check "undo takes one smiley back" editor_text_is "hello(добро)"
xdotool key F4
check "F4 again rolls it up" panel_closed $smile

# Replace: Ctrl+R, text into both fields, replace in the whole text.
set_text "Кот и КОТ, котёнок"
xdotool key ctrl+r
await "Ctrl+R unrolls the replace panel" panel_open $replace
shot e2e-panel-replace
click $((4 + replace + 40)) $((panel_top + 62 + 10))
enter "кот"
click $((4 + replace + 40)) $((panel_top + 125 + 10))
enter "пёс"
click $((4 + replace + 217)) $((panel_top + 183 + 12))
check "replace ignores case and keeps the replacement's" text_is "пёс и пёс, пёсёнок"
shot e2e-replaced-notice
xdotool key ctrl+z
check "one undo takes a whole-text replace back" editor_text_is "Кот и КОТ, котёнок"
# A character the text's code page cannot hold is refused, not turned into "?".
click $((4 + replace + 40)) $((panel_top + 62 + 10))
xdotool key ctrl+a
enter "ü"
click $((4 + replace + 217)) $((panel_top + 183 + 12))
await "a character outside the code page is refused with a message" question_shown
shot e2e-refused-character
xdotool windowfocus --sync "$(question)"
xdotool key Return
await "the message closes" popup_gone
check "and the text is as it was" text_is "Кот и КОТ, котёнок"
xdotool key ctrl+r
await "Ctrl+R again rolls it up" panel_closed $replace

# Colour alternation from its toolbar button: two colours from the sliding palette.
click 599 $toolbar_y
await "its button unrolls the colour alternation panel" panel_open $everyword
click $((4 + everyword + 21)) $((panel_top + 195)) # "+"
await "the palette slides in" palette_in
shot e2e-panel-palette
double_click $((4 + everyword + 40)) $((panel_top + 1 + 5 * 13 + 6)) # yellow
await "a double click slides the palette out" palette_out
click $((4 + everyword + 21)) $((panel_top + 195))
await "the palette slides in again" palette_in
double_click $((4 + everyword + 40)) $((panel_top + 1 + 3 * 13 + 6)) # aqua
await "and out again" palette_out
shot e2e-panel-everyword
set_text "ab c"
xdotool key ctrl+a
click $((4 + everyword + 217)) $((panel_top + 195))
check "letters take the colours in turn, the blank none" \
  text_is "[yellow]a[/yellow][aqua]b[/aqua] [yellow]c[/yellow]"
xdotool key ctrl+z
check "undo takes the colouring back" editor_text_is "ab c"

# Numbering from its toolbar button: "1. 2. 3." on two lines.
click 621 $toolbar_y
await "its button unrolls the numbering panel" panel_open $numberlist
check "and the other panel rolls up" panel_closed $everyword
shot e2e-panel-numberlist
click $((4 + numberlist + 20)) $((panel_top + 66 + 8))
set_text "one|two"
xdotool key ctrl+a
click $((4 + numberlist + 217)) $((panel_top + 198))
check "the lines are numbered, each followed by a break" text_is "$(printf '1. one\n2. two\n')"
# Three lines selected by keys in a longer text: no empty line comes after them.
set_text "one|two|three|four"
xdotool key ctrl+Home shift+Down shift+Down shift+Down
click $((4 + numberlist + 217)) $((panel_top + 198))
check "three selected lines numbered add no empty line" \
  text_is "$(printf '1. one\n2. two\n3. three\nfour')"
stop_program
finish
