#!/bin/sh
# Installs the build into a scratch prefix and checks that every file lands
# where desktops look for it.
#   check-install.sh BUILD_DIR APP_ID
set -eu
build="$1"
id="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
for path in \
  bin/zalponos \
  "share/applications/$id.desktop" \
  "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/32x32/apps/$id.png" \
  "share/icons/hicolor/128x128/apps/$id.png"
do
  if [ -e "$prefix/$path" ]; then
    echo "ok: $path"
  else
    echo "missing: $path"
    status=1
  fi
done
[ -x "$prefix/bin/zalponos" ] || { echo "bin/zalponos is not executable"; status=1; }

# The desktop entry names the program and the icon that are installed.
grep -qx 'Exec=zalponos' "$prefix/share/applications/$id.desktop" || { echo "Exec does not name zalponos"; status=1; }
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || { echo "Icon does not name $id"; status=1; }

# The installed program, without the build tree's library paths, starts and
# waits on its splash; timeout's 124 says it was still running after 2 s.
set +e
QT_QPA_PLATFORM=offscreen timeout 2 "$prefix/bin/zalponos" >"$prefix/run.log" 2>&1
rc=$?
set -e
if [ "$rc" -eq 124 ]; then
  echo "ok: the installed program starts"
else
  echo "the installed program ended with code $rc:"
  cat "$prefix/run.log"
  status=1
fi
exit $status
