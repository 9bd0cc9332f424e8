#!/usr/bin/env bash
# The set-up's package handling: a package counts as installed by dpkg's own status letters, and
# apt-get waits while another package manager holds its locks instead of failing.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/packages.sh"
passed=0
failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok   - $what"; passed=$((passed + 1)); else echo "FAIL - $what"; failures=$((failures + 1)); fi
}
not() { ! "$@"; }

for letters in "ii " "it " "iW " "hi "; do
  check "status '$letters' is installed" status_installed "$letters"
done
for letters in "un " "iU " "iF " "rc " "iH " ""; do
  check "status '$letters' is not" not status_installed "$letters"
done
check "this machine's dpkg is installed" package_installed dpkg

# Another package manager holds the locks for a few seconds: apt-get waits, says so, and runs.
if [ "$(id -u)" -eq 0 ] && command -v python3 >/dev/null; then
  ready=$(mktemp)
  python3 - "$ready" /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/cache/apt/archives/lock \
    <<'PY' &
import fcntl, sys, time
files = [open(p, "a") for p in sys.argv[2:]]
for f in files:
    fcntl.lockf(f, fcntl.LOCK_EX)
open(sys.argv[1], "w").write("held")
time.sleep(6)
PY
  holder=$!
  until [ -s "$ready" ]; do sleep 0.1; done
  started=$SECONDS
  out=$(apt_wait check 2>&1)
  result=$?
  check "apt-get waited for the lock and then ran" test "$result" -eq 0
  check "it said it was waiting" grep -q "waiting for it" <<<"$out"
  check "it waited until the other let go" test $((SECONDS - started)) -ge 3
  wait "$holder"
  rm -f "$ready"
else
  echo "skip - holding the package manager's locks needs root"
fi
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
