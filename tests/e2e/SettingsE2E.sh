#!/usr/bin/env bash
# The settings and about windows in the real program: both options checked at a first start, a
# check box clicked, the window closed, the file holding the change, and the close picture then
# closing without asking, across a restart too.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

window_sized() { # the visible window of the program with this size
  local id
  for id in $(xdotool search --onlyvisible --class ornivo 2>/dev/null); do
    xdotool getwindowgeometry "$id" | grep -q "Geometry: $1" && { echo "$id"; return 0; }
  done
  return 1
}
shown() { window_sized "$1" >/dev/null; }
gone() { ! window_sized "$1" >/dev/null; }
ini_value() { iconv -f cp1251 -t utf-8 "$ini" 2>/dev/null | tr -d '\r' | sed -n "s/^$1=//p"; }
confirm_is() { test "$(ini_value 'диалог подтверждения')" = "$1"; }
sound_is() { test "$(ini_value 'звуковые эффекты')" = "$1"; }

start_program
click 276 133 # "Настройки"
sleep 0.3
click 300 157 # "Окно настроек"
check "the settings window opens" shown 627x453
sleep 0.5
shot e2e-settings-window
settings=$(window_sized 627x453) || true
xdotool mousemove --window "$settings" 22 176 click 1 # "Подтверждать закрытие программы"
xdotool mousemove --window "$settings" 580 436 click 1 # "закрыть окно"
check "the settings window fades out and closes" gone 627x453
check "closing it stored the unchecked option" confirm_is 0
check "and the sound option as it was" sound_is 1

# The about window, opened and closed.
click 339 133 # "Справка"
sleep 0.3
click 360 157 # "О программе"
check "the about window opens" shown 551x367
sleep 0.5
shot e2e-about-window
about=$(window_sized 551x367) || true
xdotool mousemove --window "$about" 509 352 click 1 # "закрыть"
check "the about window closes" gone 551x367

# The close picture closes at once now.
xdotool mousemove --window "$win" 729 106 click 1
check "the program ends without asking" ended
start_program
xdotool mousemove --window "$win" 729 106 click 1
check "and after a restart too" ended
finish
