#!/usr/bin/env bash
# The quick-insert lists in the real program: a nickname added from the context menu and
# completed with Shift+Space, a template added in the templates window and completed with
# Alt+Space, both still there after a restart.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

file_has() { iconv -f cp1251 -t utf-8 "$work/parameters/$1" 2>/dev/null | tr -d "\r" | grep -Fqx -- "$2"; }
visible_windows() { xdotool search --onlyvisible --class ornivo 2>/dev/null | wc -l; }
more_windows_than() { test "$(visible_windows)" -gt "$1"; }
windows_back_to() { test "$(visible_windows)" -eq "$1"; }

start_program
base=$(visible_windows)
# An empty nickname file makes the main window keep the list there.
: >"$work/parameters/nicknames.txt"

xdotool type --delay 30 "Вася"
xdotool key shift+Home
# Right click in the editor, then the second entry: "добавить в список ников".
xdotool mousemove --window "$win" 200 300 click 3
sleep 0.3
shot e2e-context-menu
xdotool key Down Down Return
check "the nickname is stored" file_has nicknames.txt "Вася"

xdotool key End Return
xdotool type --delay 30 "Привет, Ва"
xdotool key shift+space
sleep 0.3
shot e2e-completion
xdotool key Return
check "Shift+Space completes the nickname as a profile link" \
  editor_text_is "$(printf 'Вася\nПривет, %%Вася%%')"

# The templates window from the "Шаблоны" menu: add a template, close.
click 210 133 # "Шаблоны"
sleep 0.3
click 240 157 # its one entry, "шаблоны быстрой вставки"
templates_open() { xdotool search --onlyvisible --class ornivo 2>/dev/null | grep -vx "$win" |
  while read -r id; do xdotool getwindowgeometry "$id" | grep -q "Geometry: 455x427" && echo y; done |
  grep -q y; }
check "the templates window opens" templates_open
sleep 0.5
shot e2e-templates-window
xdotool type --delay 30 "[b]Всем привет![/b]"
# "добавить" is the first button of the window's bottom row.
pattern=$(xdotool search --onlyvisible --class ornivo | grep -vx "$win" | head -1)
xdotool mousemove --window "$pattern" 40 405 click 1
check "the template is written to its file" file_has patterns.txt "[b]Всем привет![/b]"
xdotool mousemove --window "$pattern" 405 405 click 1
check "the templates window closes" windows_back_to "$base"

stop_program
start_program
xdotool key ctrl+a Delete alt+space
sleep 0.3
xdotool key ctrl+End Return
check "after a restart Alt+Space offers the template" editor_text_is "[b]Всем привет![/b]"
xdotool key ctrl+a Delete
xdotool type --delay 30 "В"
xdotool key shift+space Return
check "and Shift+Space the nickname" editor_text_is "%Вася%"
stop_program
finish
