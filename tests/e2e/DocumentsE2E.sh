#!/usr/bin/env bash
# Documents in the real program through the real file dialog: a file with LF endings opened,
# edited and saved back byte for byte, a new name gaining ".txt", and the keyboard back in the
# editor after a path typed with the dialog's completion list showing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

docs="$work/docs"
mkdir -p "$docs"
printf 'line one\nline two' >"$docs/letter.txt"
# Without a window manager the keyboard follows the pointer: dialogs open centred on the
# window, so the pointer waits in its middle.
point_at_middle() { xdotool mousemove --window "$win" 376 300; }
dialog_open() { # by its exact title (xdotool's own search does not match Cyrillic titles)
  local id
  for id in $(xdotool search --onlyvisible --class ornivo 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
dialog_closed() { ! dialog_open "$1"; }
bytes_are() { test "$(od -An -c "$1" 2>/dev/null | tr -s ' ')" = "$(printf '%s' "$2" | od -An -c | tr -s ' ')"; }

start_program
click 30 159 # the open button
point_at_middle
check "the open dialog shows its title" dialog_open "Укажите файл, который будет открыт"
# The path typed slowly enough for the name field's completion list to show, then Return.
xdotool type --delay 60 "$docs/letter.tx"
sleep 0.4
xdotool type "t"
xdotool key Return
check "the dialog closes" dialog_closed "Укажите файл, который будет открыт"
xdotool key ctrl+End
xdotool type --delay 30 " and more"
check "the file is in the editor and the keyboard came back" \
  editor_text_is "$(printf 'line one\nline two and more')"

# Save: the question, then the dialog proposes the path opened last.
xdotool key ctrl+End
click 60 159 # the save button
point_at_middle
sleep 0.5
xdotool key Return # "Да"
check "the save dialog shows its title" dialog_open "Укажите имя, под которым будет сохранен файл"
sleep 0.3
xdotool key Return
check "the file keeps LF and gains no break" bytes_are "$docs/letter.txt" "$(printf 'line one\nline two and more')"

# A new name with the text filter gains ".txt".
click 60 159
point_at_middle
sleep 0.5
xdotool key Return
check "the save dialog opens again" dialog_open "Укажите имя, под которым будет сохранен файл"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$docs/other"
sleep 0.3
xdotool key Return
check "a new name gains .txt" test -f "$docs/other.txt"
check "and nothing without it" test ! -e "$docs/other"
stop_program
finish
