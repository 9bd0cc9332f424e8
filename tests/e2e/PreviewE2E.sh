#!/usr/bin/env bash
# The live preview: the decorated message as the game shows it, on a dark and a light
# background, following the selection, and found as it was left at the next start.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# xdotool's name search takes no Cyrillic pattern: the visible windows' names are compared.
preview_id() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "Предпросмотр" ] && { echo "$id"; return 0; }
  done
  return 0
}
preview_open() { [ -n "$(preview_id)" ]; }
preview_closed() { [ -z "$(preview_id)" ]; }
# The preview's window as a picture.
preview_shot() {
  local id
  id=$(preview_id)
  [ -n "$id" ] || return 1
  window_picture "$id" "$work/$1.png"
}
# Whether the preview shows pixels of a colour.
shows() {
  preview_shot preview-now || return 1
  test "$(convert "$work/preview-now.png" -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:mean>0]' info:)" = 1
}
shows_red() { shows 'rgb(255,0,0)'; }
no_red() { ! shows_red; }
dark() { shows 'rgb(28,30,40)'; }
light() { shows 'rgb(255,255,255)' && ! dark; }
# The smiley's yellow face.
shows_smiley() {
  preview_shot preview-now || return 1
  test "$(convert "$work/preview-now.png" -fuzz 12% -fill black +opaque 'rgb(255,210,40)' \
    -fill white -opaque 'rgb(255,210,40)' -format '%[fx:mean>0]' info:)" = 1
}
beside() { # level with the main window, just left or right of its frame, not over it
  local id m p
  id=$(preview_id)
  [ -n "$id" ] || return 1
  m=$(xdotool getwindowgeometry --shell "$win")
  p=$(xdotool getwindowgeometry --shell "$id")
  local mx my mw px py pw
  mx=$(sed -n 's/^X=//p' <<<"$m"); my=$(sed -n 's/^Y=//p' <<<"$m"); mw=$(sed -n 's/^WIDTH=//p' <<<"$m")
  px=$(sed -n 's/^X=//p' <<<"$p"); py=$(sed -n 's/^Y=//p' <<<"$p"); pw=$(sed -n 's/^WIDTH=//p' <<<"$p")
  [ "$py" -eq "$my" ] && { [ $((px + pw)) -le "$mx" ] || [ "$px" -ge $((mx + mw)) ]; }
}

start_program
enter "[b]Привет[/b], [red]мир[/red] :)"
xdotool key F8
check "F8 opens the preview" preview_open
check "beside the main window" beside
check "the colour tag shows red" shows_red
check "the smiley shows as its picture" shows_smiley
check "on the dark background" dark
preview_shot e2e-preview-dark

# The light background's button, second at the preview's top; the keyboard stays in the editor.
xdotool mousemove --window "$(preview_id)" 140 10 click 1
check "the light background" light
preview_shot e2e-preview-light
xdotool mousemove --window "$win" 300 300

# A second line, selected alone: only it is previewed.
xdotool key End Return
enter "вторая строка"
xdotool key shift+Home
check "only the selection is previewed" no_red
xdotool key End
check "without a selection the text around the caret again" shows_red

# Closed with the close picture, the next start finds it open and light again.
close_by_picture
answer_yes
check "the program ended" ended
check "the preview went with it" preview_closed
start_program
check "at the next start the preview is open as it was left" preview_open
check "and light" light

# F8 closes it, and so it stays.
xdotool key F8
check "F8 closes it" preview_closed
stop_program
start_program
# Once the editor has taken a keystroke the start is over, the preview's restoring included.
xdotool type "x"
await "the program has started" editor_text_is "x"
check "closed at the next start too" preview_closed

# The README's picture: a decorated message in the editor and the preview beside it.
set_text "[b][orange]Турнир в таверне![/orange][/b]|[i]Сбор в [aqua]полдень[/aqua][/i], награды от %Вася% :)|[u][gold]Приходите[/gold][/u] все!"
xdotool key F8
check "the preview opens for the picture" preview_open
xdotool mousemove --window "$(preview_id)" 40 10 click 1
xdotool mousemove --window "$win" 300 300
check "on the dark background for the picture" dark
check "showing the smiley" shows_smiley
readme_shot() { # the main window and the preview together
  local m p
  m=$(xdotool getwindowgeometry --shell "$win")
  p=$(xdotool getwindowgeometry --shell "$(preview_id)")
  local mx my mw mh px pw ph left right bottom
  mx=$(sed -n 's/^X=//p' <<<"$m"); my=$(sed -n 's/^Y=//p' <<<"$m")
  mw=$(sed -n 's/^WIDTH=//p' <<<"$m"); mh=$(sed -n 's/^HEIGHT=//p' <<<"$m")
  px=$(sed -n 's/^X=//p' <<<"$p"); pw=$(sed -n 's/^WIDTH=//p' <<<"$p"); ph=$(sed -n 's/^HEIGHT=//p' <<<"$p")
  left=$((mx < px ? mx : px))
  right=$((mx + mw > px + pw ? mx + mw : px + pw))
  bottom=$((my + mh > my + ph ? my + mh : my + ph))
  import -window root -crop "$((right - left))x$((bottom - my))+${left}+${my}" "$work/e2e-readme.png"
}
readme_shot

# A colour opened 200 lines above the caret still colours the caret's line.
far="[red]начало"
for i in $(seq 2 199); do far+="|строка $i"; done
set_text "$far|конец[/red]"
check "a colour opened 200 lines above shows on the caret's line" shows_red
preview_shot e2e-preview-far
# A chat line of 451 characters wraps within the preview's width and shows whole: red from its
# first row to its last.
red_height() {
  preview_shot preview-now || return 1
  convert "$work/preview-now.png" -fuzz 25% -fill black +opaque 'rgb(230,0,0)' -fill white \
    -opaque 'rgb(230,0,0)' -trim -format '%h' info: 2>/dev/null
}
chat="[red]$(printf 'слово %.0s' $(seq 75))конец[/red]"
set_text "$chat"
tall() { [ "$(red_height)" -gt 120 ]; }
check "a 451-character line wraps and shows whole" tall
preview_shot e2e-preview-wrapped
stop_program
finish
