#!/usr/bin/env bash
# The install: a fresh prefix gets the program's folder with its parameters, the link in bin,
# the launcher entry (valid) and the icons; started through the link, the program uses the
# parameters of its own folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build=$(dirname "$program")
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

check "the program's folder holds the program" test -x "$prefix/lib/ornivo/ornivo"
check "and its shipped parameters" test -f "$prefix/lib/ornivo/parameters/preview colors.txt"
check "bin holds a link to it" test -L "$prefix/bin/ornivo"
check "the launcher entry is valid" desktop-file-validate "$prefix/share/applications/ornivo.desktop"
check "the icon is there at every size" test -f "$prefix/share/icons/hicolor/256x256/apps/ornivo.png" -a \
  -f "$prefix/share/icons/hicolor/16x16/apps/ornivo.png"

"${no_locale[@]}" "$prefix/bin/ornivo" >/dev/null 2>&1 &
pid=$!
win=$(wait_window) || true
check "started through the link, it writes its settings beside the real program" \
  test -f "$prefix/lib/ornivo/parameters/parameters.ini"
check "and nothing beside the link" test ! -e "$prefix/bin/parameters"
stop_program
finish
