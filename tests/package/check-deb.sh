#!/bin/sh
# Builds the Debian package, installs it on this machine, checks its files and
# that the installed program starts, then removes it again. What the package
# itself declares is checked by check-deb-lint.sh.
# Skipped (exit 77) unless run as root with dpkg present, or when a package of
# the same name is already installed (it is not ours to replace).
#   check-deb.sh BUILD_DIR APP_ID
set -eu
. "$(dirname "$0")/installed-checks.sh"
build="$1"
id="$2"

[ "$(id -u)" -eq 0 ] || { echo "not root: skipped"; exit 77; }
command -v dpkg >/dev/null 2>&1 || { echo "no dpkg: skipped"; exit 77; }
command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "no dpkg-shlibdeps (dpkg-dev): skipped"; exit 77; }
if dpkg-query -W -f='${Status}' zalponos 2>/dev/null | grep -q 'install ok installed'; then
  echo "a zalponos package is already installed: skipped"
  exit 77
fi

work="$(mktemp -d)"
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    if command -v apt-get >/dev/null 2>&1; then
      apt-get remove -y -q -o DPkg::Lock::Timeout=300 zalponos >/dev/null || dpkg -r zalponos >/dev/null || true
    else
      dpkg -r zalponos >/dev/null || true
    fi
  fi
  rm -rf "$work"
}
trap cleanup EXIT

build_package "$build" "$work"
status=0

installed=yes
if command -v apt-get >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$deb" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; exit 1; }
else
  dpkg -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
fi

check_installed_files /usr "$id"
check_desktop_entry "/usr/share/applications/$id.desktop" /usr/games/zalponos
check_program_starts /usr/games/zalponos "$work/run.log"
exit $status
