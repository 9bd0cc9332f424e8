#!/usr/bin/env bash
# The tag check in the real program: a tag left open is underlined and counted as the player
# types, and closing it clears both; a crossing is marked; F9 goes to the problem; the tag at
# the caret and its partner are boxed and Ctrl+Shift+B jumps between them; the tooltip says
# what is wrong; switched off, the editor draws exactly as a build without the check.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A part of the main window as a picture: width, height, x, y in the window's coordinates.
crop() {
  local g x y
  g=$(xdotool getwindowgeometry --shell "$win") || return 1
  x=$(sed -n 's/^X=//p' <<<"$g"); y=$(sed -n 's/^Y=//p' <<<"$g")
  import -window root -crop "$1x$2+$((x + $3))+$((y + $4))" +repage "$5" 2>/dev/null
}
# The span of the broken tags' violet double line in an editor line (1 is the first): "width
# offset", from the left edge of the text.
wave_span() {
  crop 600 15 30 $((178 + 16 * ($1 - 1))) "$work/line.png" || return 1
  convert "$work/line.png" -fill black +opaque 'rgb(122,31,208)' -fill white -opaque 'rgb(122,31,208)' \
    -format '%@' info: 2>/dev/null | sed -n 's/^\([0-9]*\)x[0-9]*+\([0-9]*\)+.*/\1 \2/p'
}
# A mark on the line from about this x to about this x.
wave_between() { # line, least x, greatest x
  local span w o
  span=$(wave_span "$1") || return 1
  read -r w o <<<"$span"
  [ "${w:-0}" -ge 10 ] && [ "${o:-0}" -ge "$2" ] && [ $((o + w)) -le "$3" ]
}
no_wave() {
  local span
  span=$(wave_span "$1") || return 1
  [ "${span%% *}" -le 1 ] # a blank picture trims to a single pixel
}
# The header's count: its red pixels (problems are counted in red).
count_red() {
  crop 400 16 20 102 "$work/count.png" || return 1
  convert "$work/count.png" -fx '(r>0.85&&g<0.45&&b<0.45)?1:0' -format '%[fx:round(mean*w*h)]' info:
}
count_is_red() { [ "$(count_red)" -ge 20 ]; }
count_not_red() { [ "$(count_red)" -eq 0 ]; }
# The pair's frames: pixels of their grey in an editor line.
boxed() { # line
  crop 600 15 30 $((178 + 16 * ($1 - 1))) "$work/box.png" || return 1
  [ "$(convert "$work/box.png" -fill black +opaque 'rgb(96,96,96)' -fill white -opaque 'rgb(96,96,96)' \
    -format '%[fx:round(mean*w*h)]' info:)" -ge 40 ]
}

# A tooltip: a small window of the program's, a line high.
tooltip_shown() {
  local id h
  for id in $(other_windows); do
    h=$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^HEIGHT=//p')
    [ "$h" -ge 12 ] && [ "$h" -le 40 ] && return 0
  done
  return 1
}

start_program
set_text ""
enter "[b]"
enter "Привет"
check "a tag left open is underlined" wave_between 1 0 30
check "and counted in red" count_is_red
shot e2e-tags-open
enter "[/b]"
check "closing it clears the mark" no_wave 1
check "and the count's red" count_not_red

set_text "[yellow]жёлтый[/yellow] [navy]синий[/navy] [wheat]пшеница[/wheat]|[b][i]да[/b][/i]|[zz] не тег"
check "a crossing is marked on the closing that crosses" wave_between 2 60 125

check "the colour tags are not marked" no_wave 1
check "nor the unknown word in brackets" no_wave 3
# The caret stands at the text's end: F9 goes round to the problem above.
xdotool key F9
xdotool key shift+End ctrl+c
check "F9 puts the caret on the problem" clipboard_is "[/b][/i]"

# Over the marked tag, the reason.
xdotool mousemove --window "$win" 108 200
await "the tooltip shows" tooltip_shown
shot e2e-tags-tooltip
xdotool mousemove --window "$win" 400 400

# The caret right after [navy]: it and [/navy] are boxed.
xdotool key ctrl+Home Home
for ((i = 0; i < 30; i++)); do xdotool key Right; done
check "the tag at the caret and its partner are boxed" boxed 1
shot e2e-tags-colours
# The README's picture: the count, the colours, the boxed pair and a tooltip at once.
xdotool mousemove --window "$win" 108 200
await "the tooltip shows beside the boxed pair" tooltip_shown
crop 753 290 0 0 "$work/e2e-tags-readme.png"
xdotool mousemove --window "$win" 400 400
# Inside the name, Ctrl+Shift+B jumps to the same letter of the partner's name.
xdotool key Left Left ctrl+shift+b shift+End ctrl+c
check "Ctrl+Shift+B jumps to the partner" clipboard_is "y] [wheat]пшеница[/wheat]"

# Switched off in "Вид": the editor draws exactly as a build without the check.
menu 2 5
check "the switch is kept in its own section" sh -c "[ \"\$(iconv -f cp1251 -t utf-8 '$ini' | tr -d '\r' | sed -n '/^\[Теги\]/,/^\[/s/^подсветка=//p')\" = 0 ]"
focus_editor
xdotool key ctrl+End
xdotool mousemove --window "$win" 400 400
same_as_without() {
  crop 620 31 30 176 "$work/off.png" || return 1
  [ "$(compare -metric AE "$work/off.png" "$(dirname "${BASH_SOURCE[0]}")/tags-off.png" null: 2>&1)" = 0 ]
}
check "off, the lines' pixels are those of a build without the check" same_as_without
shot e2e-tags-off
stop_program
finish
