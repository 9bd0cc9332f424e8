#!/usr/bin/env bash
# The quick-insert lists in the real program: a nickname added from the context menu and
# completed with Shift+Space, a template added in the templates window and completed with
# Alt+Space, both still there after a restart.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

file_has() { iconv -f cp1251 -t utf-8 "$work/parameters/$1" 2>/dev/null | tr -d "\r" | grep -Fqx -- "$2"; }

start_program
# An empty nickname file makes the main window keep the list there.
: >"$work/parameters/nicknames.txt"

enter "Вася"
xdotool key shift+Home
# Right click in the editor, then the second entry: "добавить в список ников".
xdotool mousemove --window "$win" 200 300 click 3
await "the context menu opens" popup_shown
shot e2e-context-menu
xdotool key Down Down Return
check "the nickname is stored" file_has nicknames.txt "Вася"
await "the context menu closes" popup_gone

xdotool key End Return
enter "Привет, Ва"
xdotool key shift+space
await "Shift+Space opens the nicknames at the caret" popup_shown
shot e2e-completion
xdotool key Return
check "Shift+Space completes the nickname as a profile link" \
  editor_text_is "$(printf 'Вася\nПривет, %%Вася%%')"

# The templates window from the "Шаблоны" menu: add a template, close.
menu 4 1
check "the templates window opens" shown 455x427
shot e2e-templates-window
pattern=$(window_sized 455x427)
# Its field has the keyboard when it opens.
xdotool windowfocus --sync "$pattern"
enter "[b]Всем привет![/b]"
# "добавить" is the first button of the window's bottom row.
xdotool mousemove --window "$pattern" 40 405 click 1
check "the template is written to its file" file_has patterns.txt "[b]Всем привет![/b]"
# Its edit dialog: one line wide enough for a template, a paste keeps its first line.
xdotool mousemove --window "$pattern" 100 188 click --repeat 2 --delay 80 1 # the first row
await "the edit dialog opens" titled_open "Редактирование шаблона"
editor_dialog=$(titled "Редактирование шаблона")
shot e2e-edit-dialog
check "the edit dialog is wide enough for a long template" \
  sh -c "[ \$(xdotool getwindowgeometry --shell $editor_dialog | sed -n 's/^WIDTH=//p') -ge 440 ]"
xdotool windowfocus --sync "$editor_dialog"
xdotool key ctrl+a
put_on_clipboard "$(printf '[i]Первая строка[/i]\nвторая')"
xdotool key ctrl+v Return
check "the edit keeps the first line of a paste" file_has patterns.txt "[i]Первая строка[/i]"
check "and the file holds one template" test "$(wc -l <"$work/parameters/patterns.txt")" -eq 1
xdotool mousemove --window "$pattern" 405 405 click 1
check "the templates window closes" gone 455x427

stop_program
start_program
xdotool key ctrl+a Delete alt+space
await "Alt+Space opens the templates at the caret" popup_shown
xdotool key ctrl+End Return
check "after a restart Alt+Space offers the template" editor_text_is "[i]Первая строка[/i]"
# The second key for the templates, which no desktop takes.
xdotool key ctrl+a Delete ctrl+shift+space
await "Ctrl+Shift+Space opens them too" popup_shown
xdotool key Return
check "and a template goes in" editor_text_is "[i]Первая строка[/i]"
# Shift+Space types its space when no nickname matches.
xdotool key ctrl+a Delete
xdotool type --delay 30 "HELLO"
xdotool key shift+space
xdotool type --delay 30 "WORLD"
check "Shift+Space with nothing to offer types a space" editor_text_is "HELLO WORLD"
xdotool key ctrl+a Delete
enter "В"
xdotool key shift+space
await "Shift+Space opens the nicknames" popup_shown
xdotool key Return
check "and Shift+Space the nickname" editor_text_is "%Вася%"
stop_program
finish
