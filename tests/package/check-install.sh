#!/bin/sh
# Installs the build into a scratch prefix and checks that every file lands
# where desktops look for it.
#   check-install.sh BUILD_DIR APP_ID
set -eu
. "$(dirname "$0")/installed-checks.sh"
build="$1"
id="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
check_installed_files "$prefix" "$id"
check_manual_pages "$prefix"
[ -x "$prefix/games/zalponos" ] || { echo "games/zalponos is not executable"; status=1; }

# The desktop entry names the program and the icon that are installed.
check_desktop_entry "$prefix/share/applications/$id.desktop" "$prefix/games/zalponos"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || { echo "Icon does not name $id"; status=1; }

# The installed program, without the build tree's library paths.
check_program_starts "$prefix/games/zalponos" "$prefix/run.log"
exit $status
