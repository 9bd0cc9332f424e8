#!/usr/bin/env bash
# The tag commands in the real program: the style keys, the toolbar, the colour box with the
# mouse, Ctrl+Space, undo, and the colour kept across a restart.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

color_stored() { test "$(ini_value 'текущий выбранный цвет')" = "$1"; }

start_program
xdotool type --delay 30 "one"
xdotool key Return Return
xdotool type --delay 30 "two"
xdotool key Return
xdotool type --delay 30 "next"

# Whole lines selected with Shift+Down: the empty line stays untagged, "next" stays out.
xdotool key ctrl+Home shift+Down shift+Down shift+Down F5 F6
check "F5 then F6 nests the tags on every non-empty line" \
  editor_text_is "$(printf '[i][b]one[/b][/i]\n\n[i][b]two[/b][/i]\nnext')"
xdotool key ctrl+z
check "one undo takes the last tag command back" \
  editor_text_is "$(printf '[b]one[/b]\n\n[b]two[/b]\nnext')"

# A line picked with the mouse (three clicks select it with its break), then F7.
xdotool key ctrl+Home
xdotool mousemove --window "$win" 60 184 click --repeat 3 --delay 80 1
xdotool key F7
check "a line selected with the mouse gets underlined" \
  editor_text_is "$(printf '[u][b]one[/b][/u]\n\n[b]two[/b]\nnext')"

# The colour box: drop it down with the mouse and pick red (row 16 of the list).
xdotool key ctrl+End shift+Home
click 524 159
await "the colour list drops down" popup_shown
shot e2e-colour-box
xdotool mousemove --window "$win" 494 390 click 1
check "the colour picked with the mouse wraps the selection" \
  editor_text_is "$(printf '[u][b]one[/b][/u]\n\n[b]two[/b]\n[red]next[/red]')"
check "the chosen colour is stored" color_stored 16
# The keyboard is back in the editor: Ctrl+Space applies the shown colour again.
xdotool key ctrl+Home shift+End ctrl+space
check "Ctrl+Space applies the colour shown in the box" \
  editor_text_is "$(printf '[red][u][b]one[/b][/u][/red]\n\n[b]two[/b]\n[red]next[/red]')"

# A column block (Ctrl+Shift+C, then Shift and the arrows): F5 wraps each row's part in place.
set_text "abcd|efgh|ijkl"
xdotool key ctrl+Home Right ctrl+shift+c shift+Right shift+Right shift+Down shift+Down F5
check "F5 on a column block wraps each row's part in place" \
  text_is "$(printf 'a[b]bc[/b]d\ne[b]fg[/b]h\ni[b]jk[/b]l')"
# Undone and done again, the block is selected over the result.
xdotool key ctrl+z ctrl+shift+z
check "the block comes back selected over the result" \
  sh -c "xdotool key ctrl+c && [ \"\$(xclip -o -selection clipboard)\" = \"\$(printf '[b]bc[/b]\n[b]fg[/b]\n[b]jk[/b]')\" ]"
shot e2e-column-block
xdotool key ctrl+shift+n
# Every toolbar button says what it does and its key, in Russian, at once.
xdotool mousemove --window "$win" 332 159
hint_shown() { [ -n "$(other_windows)" ]; }
check "the bold button's hint shows" hint_shown
shot e2e-hint-bold
xdotool mousemove --window "$win" 300 300

stop_program
start_program
check "the colour survives a restart" color_stored 16
xdotool type --delay 30 "again"
xdotool key shift+Home ctrl+space
check "after a restart Ctrl+Space uses the stored colour" editor_text_is "[red]again[/red]"
stop_program
finish
