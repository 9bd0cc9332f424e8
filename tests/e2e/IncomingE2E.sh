#!/usr/bin/env bash
# Texts that come in: the command line (its usage without a display, a file opened at start, a
# file handed over to the instance that runs), files in UTF-8 converted to the game's code page,
# a paste with characters the code page lacks, and the text a file replaced kept in the history.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

docs="$work/docs"
mkdir -p "$docs"
printf 'ёлка и ✓' >"$docs/utf8.txt"
printf 'второй файл' | iconv -f utf-8 -t cp1251 >"$docs/second.txt"

usage=$(env -u DISPLAY "$work/ornivo" --help 2>&1) || true
check "--help prints the usage without a display" grep -q "Использование: ornivo \[ФАЙЛ\]" <<<"$usage"

start_program "$docs/utf8.txt"
check "a UTF-8 file named at start opens converted" editor_text_is "ёлка и ?"
shot e2e-utf8-notice

# A paste with characters the code page lacks: they become "?", and the header names them.
set_text "привет 😀 ✓"
check "a paste keeps what the code page has" editor_text_is "привет ? ?"
shot e2e-paste-notice

# A second start with a file hands it to the running instance and ends; the text the file
# replaced is kept in the history.
set_text "набранный текст"
"${no_locale[@]}" "$work/ornivo" "$docs/second.txt" >"$work/second.log" 2>&1 &
second=$!
second_ended() { ! kill -0 "$second" 2>/dev/null; }
check "the second start ends" second_ended
check "the running instance opened the file" editor_text_is "второй файл"
check "only one window shows" windows_open 1
menu 0 3 1 # "Файл" → "восстановить текст прошлого запуска" → the newest
check "the text the file replaced comes back from the history" editor_text_is "набранный текст"
stop_program
finish
