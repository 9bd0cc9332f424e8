#!/usr/bin/env bash
# Documents in the real program through the real file dialog: a file with LF endings opened,
# edited and saved back byte for byte, a new name gaining ".txt", and the keyboard back in the
# editor after a path typed with the dialog's completion list showing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

docs="$work/docs"
mkdir -p "$docs"
printf 'line one\nline two' >"$docs/letter.txt"
open_title="Укажите файл, который будет открыт"
save_title="Укажите имя, под которым будет сохранен файл"
# The keyboard goes to the dialog or question that has just opened.
point_at() { xdotool windowfocus --sync "$1"; }
bytes_are() { test "$(od -An -c "$1" 2>/dev/null | tr -s ' ')" = "$(printf '%s' "$2" | od -An -c | tr -s ' ')"; }
# The name field's completion list: a window beside the main one and the dialog.
completion_shown() {
  local dialog id
  dialog=$(titled "$open_title") || return 1
  for id in $(other_windows); do
    [ "$id" = "$dialog" ] || return 0
  done
  return 1
}
# Types a path, then its last letter until the name field's completion list shows: on a cold
# machine the list comes only once the dialog has read the folder, and a person would type the
# letter again.
type_until_completion() {
  local end=$((SECONDS + deadline)) tries
  xdotool type --delay 20 "$1"
  while [ "$SECONDS" -lt "$end" ]; do
    xdotool type "$2"
    for tries in $(seq 20); do
      completion_shown && return 0
      sleep 0.1
    done
    xdotool key BackSpace
  done
  return 1
}
# "Сохранить в файл?": answered Yes with Return.
save_question() {
  await "the save question shows" question_shown
  point_at "$(question)"
  xdotool key Return
}

start_program
click 30 159 # the open button
await "the open dialog shows its title" titled_open "$open_title"
point_at "$(titled "$open_title")"
shot e2e-open-dialog
# /proc typed into the name field lists files whose reading would wait for ever: the program
# reads none of them and answers at once.
await "the name field offers what /proc holds" type_until_completion "/proc" "/"
xdotool type --delay 20 "km"
check "the dialog still answers" \
  sh -c "xdotool key ctrl+a ctrl+c && [ \"\$(xclip -o -selection clipboard)\" = /proc/km ]"
# Emptied, not escaped: Escape with no list showing would close the dialog.
xdotool key ctrl+a BackSpace
# A path typed until the name field's completion list shows, then Return.
await "the name field offers completions" type_until_completion "$docs/letter.t" "x"
xdotool type "t"
xdotool key Return
check "the dialog closes" titled_closed "$open_title"
check "the dialog kept nothing in the user's configuration folder" \
  test ! -e "$XDG_CONFIG_HOME/QtProject.conf"
xdotool mousemove --window "$win" 300 300
xdotool key ctrl+End
xdotool type --delay 30 " and more"
check "the file is in the editor and the keyboard came back" \
  editor_text_is "$(printf 'line one\nline two and more')"

# Save: the question, then the dialog proposes the path opened last.
xdotool key ctrl+End
click 60 159 # the save button
save_question
await "the save dialog shows its title" titled_open "$save_title"
point_at "$(titled "$save_title")"
xdotool key Return
check "the file keeps LF and gains no break" bytes_are "$docs/letter.txt" "$(printf 'line one\nline two and more')"
await "the save dialog closes" titled_closed "$save_title"

# A new name with the text filter gains ".txt".
click 60 159
save_question
await "the save dialog opens again" titled_open "$save_title"
point_at "$(titled "$save_title")"
shot e2e-save-dialog
xdotool key ctrl+a
xdotool type --delay 20 "$docs/other" # no name there begins so: no completion list
xdotool key Return
check "a new name gains .txt" test -f "$docs/other.txt"
check "and nothing without it" test ! -e "$docs/other"
await "the save dialog closes again" titled_closed "$save_title"

# The next dialog proposes the name the file was given, ".txt" and all.
click 60 159
save_question
await "the save dialog opens a third time" titled_open "$save_title"
point_at "$(titled "$save_title")"
check "it proposes the name written" \
  sh -c "xdotool key ctrl+a ctrl+c && [ \"\$(xclip -o -selection clipboard)\" = other.txt ]"
xdotool key Escape
await "and closes" titled_closed "$save_title"

# A file with another name on the same bytes (a hard link) keeps sharing them after a save.
ln "$docs/other.txt" "$docs/same.txt"
xdotool mousemove --window "$win" 300 300
xdotool key ctrl+End
xdotool type "!"
click 60 159
save_question
await "the save dialog opens a fourth time" titled_open "$save_title"
point_at "$(titled "$save_title")"
xdotool key Return
check "the other name sees the new bytes" \
  bytes_are "$docs/same.txt" "$(printf 'line one\nline two and more!')"

# A name copied from Windows in code page 1251 is no UTF-8: the dialog offers it in a row of its
# own, as the player reads it, and the name typed as shown opens the file.
printf 'из Windows' | iconv -f utf-8 -t cp1251 >"$docs/$(printf '\xEF\xE8\xF1\xFC\xEC\xEE').txt"
await "the save dialog closed" titled_closed "$save_title"
xdotool mousemove --window "$win" 300 300
click 30 159 # the open button
await "the open dialog shows again" titled_open "$open_title"
point_at "$(titled "$open_title")"
shot e2e-open-dialog-1251
put_on_clipboard "письмо.txt"
xdotool key ctrl+a ctrl+v Return
check "the dialog closes on the 1251 name" titled_closed "$open_title"
xdotool mousemove --window "$win" 300 300
check "the file with a 1251 name is in the editor" editor_text_is "из Windows"
stop_program
finish
