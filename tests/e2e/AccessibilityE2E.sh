#!/usr/bin/env bash
# What a screen reader hears of the program, read through the desktop's accessibility bus
# (AT-SPI) as Orca reads it: the editor's role and text after typing, its caret after a move,
# a text-inserted event as a letter is typed, the name and key of every toolbar button, and the
# header's status bar.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

with_accessibility
editor_reads() { [ "$(atspi editor)" = "$1" ]; }
caret_at() { [ "$(atspi caret)" = "$1" ]; }

start_program
set_text "Привет|мир"
check "the editor is an editable text and reads what was typed" \
  editor_reads "$(printf 'text\tПривет\\nмир')"
xdotool key ctrl+Home Right Right
check "the caret's offset follows a move" caret_at 2
xdotool key Down
check "a line down, past the line feed" caret_at 9

# A letter typed is heard as it is put in.
atspi inserted 15 >"$work/heard.txt" &
listener=$!
listening() { grep -q listening "$work/heard.txt"; }
await "the reader listens" listening
xdotool key End
xdotool type --delay 50 "x"
wait "$listener"
check "a text-inserted event tells the letter typed" grep -qx x "$work/heard.txt"

atspi toolbar >"$work/toolbar.txt"
named() { grep -q "^$1	$2\$" "$work/toolbar.txt"; }
check "the bold button is named, with its key" named "Жирный" "Жирный — F5"
check "the paste button is named, with its key" named "Вставить" "Вставить — Ctrl+V"
check "the replace button is named, with its key" named "Замена" "Замена — Ctrl+R"
check "every toolbar button has a name" sh -c "! grep -q '^	' '$work/toolbar.txt'"
status_says() { [[ "$(atspi status)" == "status bar	$1"* ]]; }
check "the header's line is a status bar that says the count" status_says "символов: 12"

# The tool panels are made when one is first opened: a reader is told of each as it is added.
atspi added 6 >"$work/added.txt" &
listener=$!
await "the reader listens for new controls" grep -q listening "$work/added.txt"
xdotool key F4
panels_told() { grep -qx "Смайлы" "$work/added.txt" && grep -qx "Замена" "$work/added.txt"; }
await "each panel made is told as added" panels_told
check "the smileys panel is showing" atspi named "Смайлы"
wait "$listener"
stop_program
finish
