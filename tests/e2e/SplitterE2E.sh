#!/usr/bin/env bash
# The message splitter as a player uses it: a decorated announcement of a thousand characters
# cut at the chat's 451 into three parts, shown in a window beside the main one and as dashed
# cuts in the editor; the key pressed three times puts the parts on the clipboard in order;
# each part pasted back shows no tag problem (heard through AT-SPI, as a screen reader hears
# the header) and its preview shows the colours the original shows for it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

with_accessibility

red="Сегодня вечером на площади [b]большой турнир[/b], приходите все. "
blue="Призы получат лучшие игроки клана! "
announcement="[red]"
for _ in $(seq 12); do announcement+=$red; done
announcement+="[/red]"$'\n\n'"[blue]"
for _ in $(seq 7); do announcement+=$blue; done
announcement+="[/blue]"

# The game counts a line break as two, as the editor does.
game_length() { printf '%s' "$1" | iconv -f utf-8 -t cp1251 | sed 's/$/\r/' | head -c -1 | wc -c; }

start_program
set_text "$announcement"
check "the announcement is in the editor" text_is "$announcement"
# Nothing selected: the whole text is cut.
xdotool key ctrl+Home
xdotool key ctrl+shift+m
check "the splitter's window opens beside the main one" titled_open "Разбить на сообщения"
shot e2e-splitter

# The key, pressed in the main window, copies the next part each time.
xdotool windowfocus --sync "$win"
parts=()
previous=$(xclip -o -selection clipboard 2>/dev/null || true)
for n in 1 2 3; do
  xdotool key ctrl+shift+k
  changed() {
    got=$(xclip -o -selection clipboard 2>/dev/null) || return 1
    [ -n "$got" ] && [ "$got" != "$previous" ]
  }
  await "the key puts part $n on the clipboard" changed
  parts+=("$got")
  previous=$got
  check "the header says part $n of 3 was copied" status_has "часть $n из 3 скопирована"
done
within() { [ "$(game_length "$1")" -le 451 ]; }
for n in 0 1 2; do
  check "part $((n + 1)) is within 451 characters" within "${parts[$n]}"
done
# Parts in order: each begins where the one before it ended.
starts_with() { [[ "$1" == "$2"* ]]; }
check "part 1 begins the announcement" starts_with "${parts[0]}" "[red]Сегодня вечером"
check "part 3 ends the announcement" sh -c "printf '%s' \"\$1\" | grep -q 'клана! \[/blue\]\$'" _ "${parts[2]}"
strip() { sed -E 's/\[\/?(b|red|blue)\]//g' <<<"$1" | tr -d ' \n'; }
joined=$(strip "${parts[0]}${parts[1]}${parts[2]}")
check "the parts hold every letter of the announcement, in order" \
  test "$joined" = "$(strip "$announcement")"

# Each part pasted back on its own: no tag problem, and the preview's colours are those the
# announcement shows for it.
xdotool key ctrl+shift+m
check "the splitter closes" titled_closed "Разбить на сообщения"
preview_id() { titled "Предпросмотр" || true; }
xdotool key F8
check "the preview opens" titled_open "Предпросмотр"
# The palette's red and blue, as the preview draws them.
colours_of() {
  window_picture "$(preview_id)" -depth 8 txt:- | grep -oE '#(FF0000|0000FF)' | sort -u |
    tr '\n' ' '
}
shows_colours() { [ "$(colours_of)" = "$1" ]; }
# The first two parts come from the red paragraph, the third is the blue one.
expected=("#FF0000 " "#FF0000 " "#0000FF ")
for n in 0 1 2; do
  set_text "${parts[$n]}"
  check "part $((n + 1)) pasted back has no tag problem" status_has "теги: ошибок нет"
  check "part $((n + 1))'s preview shows its colour: ${expected[$n]}" shows_colours "${expected[$n]}"
done
set_text "$announcement"
check "the whole announcement shows both colours" shows_colours "#0000FF #FF0000 "
check "the whole announcement has no tag problem" status_has "теги: ошибок нет"

# The README's picture: an announcement of short lines, the splitter beside it, the cuts drawn
# as dashed lines above the lines the parts begin with.
xdotool key F8
check "the preview closes" titled_closed "Предпросмотр"
readme="[red]"
for _ in $(seq 9); do readme+=$red$'\n'; done
readme+="[/red]"$'\n\n'"[blue]"
for _ in $(seq 3); do readme+=$blue$'\n'; done
readme+="[/blue]"
set_text "$readme"
xdotool key ctrl+Home ctrl+shift+m
check "the splitter opens on the README's text" titled_open "Разбить на сообщения"
import -window root -crop 1104x540+26+264 "$work/e2e-splitter-readme.png" 2>/dev/null || true
xdotool key Escape
check "Escape closes the splitter" titled_closed "Разбить на сообщения"

# "Копировать для игры": a short text with blanks at the ends of lines goes without them.
set_text "Привет всем   |до встречи  |"
xdotool key ctrl+shift+g
check "the copy for the game leaves out the blanks at the ends of lines" \
  clipboard_is "$(printf 'Привет всем\nдо встречи')"
check "the header says what was left out" status_has "скопировано для игры (убрано: 5 пробелов в конце строк"
stop_program
finish
