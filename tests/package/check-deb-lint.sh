#!/bin/sh
# Builds the Debian package and judges it as a distribution would: lintian
# reports no error and no warning; it depends on the fonts the program's look
# needs and on the libraries dpkg-shlibdeps finds; the program is a game in
# the games directory; the desktop entry and the AppStream metadata it carries
# pass their validators and name the installed program. Needs no root.
# Skipped (exit 77) when a tool is missing.
#   check-deb-lint.sh BUILD_DIR APP_ID
set -eu
here="$(dirname "$0")"
. "$here/installed-checks.sh"
build="$1"
id="$2"

for tool in lintian dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build_package "$build" "$work"

status=0
# Info tags are shown too; errors and warnings fail.
lintian --display-info --tag-display-limit 0 --fail-on error,warning "$deb" \
  >"$work/lintian.log" 2>&1 || { echo "lintian found errors or warnings:"; status=1; }
grep -v '^running with root privileges' "$work/lintian.log" || true

field() { dpkg-deb -f "$deb" "$1"; }
depends="$(field Depends)"
echo "depends: $depends"
# Without Liberation Sans the narrow captions lose their last letters.
echo "$depends" | grep -q 'fonts-liberation | fonts-liberation2' || { echo "Depends lacks the Liberation fonts"; status=1; }
for library in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6; do
  echo "$depends" | grep -q "$library" || { echo "Depends lacks $library"; status=1; }
done
[ "$(field Version)" = "1.1.0.0" ] || { echo "version is not 1.1.0.0"; status=1; }
[ "$(field Section)" = games ] || { echo "section is not games"; status=1; }
# No homepage is named that does not exist.
[ -z "$(field Homepage)" ] || { echo "Homepage: $(field Homepage)"; status=1; }
field Description | awk 'length > 80 { print "description line too long: " $0; bad = 1 } END { exit bad }' || status=1

dpkg-deb -x "$deb" "$work/root"
check_installed_files "$work/root/usr" "$id"
check_manual_pages "$work/root/usr"
entry="$work/root/usr/share/applications/$id.desktop"
check_desktop_entry "$entry" /usr/games/zalponos
sh "$here/validate-metadata.sh" desktop "$entry" || status=1
sh "$here/validate-metadata.sh" metainfo "$work/root/usr/share/metainfo/$id.metainfo.xml" || status=1
exit $status
