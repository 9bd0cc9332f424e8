#!/usr/bin/env bash
# The settings and about windows in the real program: both options checked at a first start, a
# check box clicked, the window closed, the file holding the change, and the close picture then
# closing without asking, across a restart too.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

confirm_is() { test "$(ini_value 'диалог подтверждения')" = "$1"; }
sound_is() { test "$(ini_value 'звуковые эффекты')" = "$1"; }

start_program
menu 5 1 # "Настройки" → "Окно настроек"
check "the settings window opens" shown 627x453
settings=$(window_sized 627x453) || true
shot e2e-settings-window
# "Подтверждать закрытие программы": clicked until its red check mark is gone (a click sent
# while the window is still being shown can be lost on a busy machine).
option_checked() { [ "$(pixel "$settings" 22 176)" = "#FF0000" ]; }
option_unchecked() { local p; p=$(pixel "$settings" 22 176); [ -n "$p" ] && [ "$p" != "#FF0000" ]; }
click_until_unchecked() {
  local end=$((SECONDS + 5))
  option_unchecked && return 0
  xdotool mousemove --window "$settings" 22 176 click 1
  # The pointer off the box, so that no hover look is taken for the mark's absence.
  xdotool mousemove --window "$settings" 300 300
  until option_unchecked; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
await "the option shows checked" option_checked
check "the option is unchecked on screen" click_until_unchecked
xdotool mousemove --window "$settings" 580 436 click 1 # "закрыть окно"
check "the settings window fades out and closes" gone 627x453
check "closing it stored the unchecked option" confirm_is 0
check "and the sound option as it was" sound_is 1

# The about window, opened and closed.
xdotool mousemove --window "$win" 300 300
menu 6 1 # "Справка" → "О программе"
check "the about window opens" shown 551x367
about=$(window_sized 551x367) || true
shot e2e-about-window
xdotool mousemove --window "$about" 509 352 click 1 # "закрыть"
check "the about window closes" gone 551x367

# The close picture closes at once now.
close_by_picture
check "the program ends without asking" ended
start_program
close_by_picture
check "and after a restart too" ended
finish
