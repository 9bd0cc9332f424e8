#!/usr/bin/env bash
# A colour gradient as a player makes one: «С днём рождения!» selected, red and yellow picked
# from the swatches (found by their names through AT-SPI, as a screen reader finds them), the
# price read in the window, "Применить" gives a text whose preview runs from red to yellow with
# no tag problem, and one Ctrl+Z gives the greeting back. Then a longer text against the gift's
# 201: the price in red.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

with_accessibility
title="Плавный переход цвета"
# A control of the gradient's window, by its name.
named() { atspi named "$1" "$title"; }
# A click in the middle of the control of that name.
press() {
  local x y w h
  read -r x y w h < <(atspi where "$1" "$title") || return 1
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
greeting="С днём рождения!"
wish="Поздравляем с праздником, желаем счастья, здоровья и удачи во всём!"

start_program
set_text "$greeting"
xdotool key ctrl+a ctrl+shift+j
await "the gradient's window opens" titled_open "$title"
# The stops kept from before (red and yellow the first time) are taken out, then picked anew.
for _ in 1 2 3 4 5; do
  named "Цвет перехода 1: red — убрать" || named "Цвет перехода 1: yellow — убрать" || break
  stop=$(named "Цвет перехода 1: red — убрать" && echo red || echo yellow)
  press "Цвет перехода 1: $stop — убрать"
  gone_stop() { ! named "Цвет перехода 1: $stop — убрать" || named "Цвет перехода 2: yellow — убрать"; }
  poll gone_stop || break
done
check "no stop is left" named "выберите ещё два цвета"
press "red"
check "red is the first stop" named "Цвет перехода 1: red — убрать"
press "yellow"
check "yellow is the second stop" named "Цвет перехода 2: yellow — убрать"
# The price as the window says it: «+N символов, всего M», M the text's length and N.
price_shown() {
  local said n
  said=$(atspi starting "+" "$title") || return 1
  [[ $said =~ ^\+([0-9]+)\ символов,\ всего\ ([0-9]+)$ ]] || return 1
  n=${BASH_REMATCH[1]}
  [ "${BASH_REMATCH[2]}" -eq $((${#greeting} + n)) ] && echo "$n" >"$work/price"
}
check "the window shows the price of the tags" price_shown
gradient_shot() {
  local id
  id=$(titled "$title") || return 1
  window_picture "$id" "$work/$1.png"
}
gradient_shot e2e-gradient
press "Применить"
check "the window closes after applying" titled_closed "$title"
coloured() {
  xdotool key --clearmodifiers ctrl+a ctrl+c
  got=$(xclip -o -selection clipboard 2>/dev/null) || return 1
  [[ $got == "[red]С[/red]"* && $got == *"[yellow]"*"!"*"[/yellow]" ]]
}
check "the greeting is coloured from red to yellow" coloured
plain() { sed -E 's/\[\/?[a-zA-Z]+\]//g' <<<"$got"; }
check "its letters are the greeting's" test "$(plain)" = "$greeting"
check "the price was what was paid" test "${#got}" -eq "$(($(cat "$work/price") + ${#greeting}))"
check "no tag problem" status_has "теги: ошибок нет"
focus_editor
xdotool key ctrl+Home F8
check "the preview opens" titled_open "Предпросмотр"
preview_colours() {
  local id
  id=$(titled "Предпросмотр") || return 1
  window_picture "$id" -depth 8 txt:- | grep -oE '#(FF0000|FFFF00)' | sort -u | tr '\n' ' '
}
shows_red_and_yellow() { [ "$(preview_colours)" = "#FF0000 #FFFF00 " ]; }
check "the preview shows the run from red to yellow" shows_red_and_yellow
xdotool key F8
check "the preview closes" titled_closed "Предпросмотр"
focus_editor
xdotool key ctrl+z
check "one Ctrl+Z gives the greeting back" text_is "$greeting"

# Against the gift's 201 (Вид → количество символов → для подарка): a longer wish costs more
# than the note holds, and the price says so in red.
menu 2 2 2 # "Вид" → "количество символов" → "для подарка - 201"
check "the gift's limit is on the header" status_has "подарок:"
set_text "$wish"
xdotool key ctrl+a ctrl+shift+j
await "the gradient's window opens again" titled_open "$title"
price_over() {
  local said
  said=$(atspi starting "+" "$title") || return 1
  [[ $said =~ ^\+([0-9]+)\ символов,\ всего\ ([0-9]+)\ из\ 201$ ]] &&
    [ "${BASH_REMATCH[2]}" -eq $((${#wish} + BASH_REMATCH[1])) ] && [ "${BASH_REMATCH[2]}" -gt 201 ]
}
check "the price is counted against 201, over it" price_over
check "«компактнее» is offered" named "компактнее"
gradient_shot e2e-gradient-over
xdotool key Escape
check "Escape closes the window" titled_closed "$title"
stop_program
finish
