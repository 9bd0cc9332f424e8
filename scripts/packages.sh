# Sourced by scripts/setup: whether a Debian package is installed, and apt-get that waits for
# another package manager instead of failing (a fresh desktop's automatic updates, or a second
# install beside this one).

# Installed, by dpkg's own status letters: "ii" and a package whose triggers are pending or
# awaited ("it", "iW") are there to use; anything else (not installed, unpacked, half
# configured) is not.
status_installed() { # the status letters
  case "$1" in
    [ih][iWt]*) return 0 ;;
    *) return 1 ;;
  esac
}
package_installed() {
  status_installed "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)"
}

# apt-get with its arguments (as root, or through sudo), waiting up to five minutes while
# another package manager holds its locks.
apt_wait() {
  local sudo=() log deadline=$((SECONDS + ${ORNIVO_APT_WAIT:-300})) said=""
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  log=$(mktemp)
  while :; do
    if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=5 "$@" \
      </dev/null 2>&1 | tee "$log"; [ "${PIPESTATUS[0]}" -eq 0 ]; then
      rm -f "$log"
      return 0
    fi
    if grep -qE "Could not get lock|Unable to lock|Unable to acquire" "$log" &&
      [ "$SECONDS" -lt "$deadline" ]; then
      [ -n "$said" ] || echo "Another package manager is at work: waiting for it (up to five minutes)"
      said=1
      sleep 2
      continue
    fi
    rm -f "$log"
    return 1
  done
}
