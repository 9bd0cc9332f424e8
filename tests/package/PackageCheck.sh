#!/usr/bin/env bash
# The Debian package as a player gets it: its contents in their places, lintian without an
# error, valid metainfo and launcher entry; then unpacked into a root of its own and started
# from there as a user whose home is a fresh folder: a setting changed lands in that user's
# data folder, and nothing is written under the unpacked /usr.
# Arguments: the package, then the built program (for the shared scenario helpers).
set -euo pipefail
deb=${1:?usage: $0 PACKAGE.deb PATH_TO_ORNIVO}
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "$2"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/ornivo "./usr/share/ornivo/parameters/preview" ./usr/share/applications/ornivo.desktop \
  ./usr/share/metainfo/org.ornivo.Ornivo.metainfo.xml ./usr/share/man/man1/ornivo.1.gz \
  ./usr/share/doc/ornivo/copyright ./usr/share/icons/hicolor/256x256/apps/ornivo.png; do
  check "the package holds $file" grep -qxF "$file" <<<"$contents"
done
check "the dependencies come from the libraries" sh -c "dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
check "the sound library, opened rather than linked, is a dependency too" \
  sh -c "dpkg-deb -f '$deb' Depends | grep -qF 'libasound2 (>= 1.0.16)'"
lintian_report=$(lintian --fail-on error "$deb" 2>&1) && lintian_ok=1 || lintian_ok=0
[ -n "$lintian_report" ] && sed 's/^/       lintian: /' <<<"$lintian_report" | grep -v "root privileges" || true
check "lintian finds no error" test "$lintian_ok" = 1

# A root of its own that another user can enter, and a home of the user's own.
place=$(mktemp -d)
chmod 755 "$place"
trap 'rm -rf "$place"; cleanup' EXIT
dpkg-deb -x "$deb" "$place/root"
check "the metainfo is valid" appstreamcli validate --no-net \
  "$place/root/usr/share/metainfo/org.ornivo.Ornivo.metainfo.xml"
check "the launcher entry is valid" desktop-file-validate "$place/root/usr/share/applications/ornivo.desktop"
check "the program tells its version" sh -c "'$place/root/usr/bin/ornivo' --version | grep -qx 'ornivo [0-9.]*'"
home="$place/home"
mkdir -p "$home" "$place/runtime"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # Root writes anywhere: the program runs as an ordinary user, as a player runs it.
  chown -R 65534:65534 "$home" "$place/runtime"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 700 "$place/runtime"
before=$(cd "$place/root" && find . -printf '%p %s %T@\n' | sort)
"${as_user[@]}" env -u LC_ALL -u LANG -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$place/runtime" \
  "$place/root/usr/bin/ornivo" >"$work/log.txt" 2>&1 &
pid=$!
win=$(wait_window) || { echo "FAIL - the main window did not show"; cat "$work/log.txt"; exit 1; }
xdotool mousemove --window "$win" 300 300
xdotool windowfocus --sync "$win"
own="$home/.local/share/ornivo/parameters"
check "the user's data folder is made with the shipped colours" test -f "$own/preview colors.txt"
menu 2 2 2 # "Вид" → "количество символов" → "для подарка - 201"
limit_kept() { iconv -f cp1251 -t utf-8 "$own/parameters.ini" 2>/dev/null | tr -d '\r' | grep -qx '201=1'; }
check "a setting changed is kept in the user's data folder" limit_kept
stop_program
after=$(cd "$place/root" && find . -printf '%p %s %T@\n' | sort)
check "nothing is written under the unpacked /usr" test "$before" = "$after"
finish
