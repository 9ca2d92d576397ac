# Checks shared by the install and package checks, sourced by them. Each
# prints what it finds and sets `status` to 1 on a fault.

# check_installed_files PREFIX APP_ID: every file lands under PREFIX where
# desktops, man and the package tools look for it.
check_installed_files() {
  for path in \
    "$1/games/zalponos" \
    "$1/share/applications/$2.desktop" \
    "$1/share/metainfo/$2.metainfo.xml" \
    "$1/share/icons/hicolor/32x32/apps/$2.png" \
    "$1/share/icons/hicolor/128x128/apps/$2.png" \
    "$1/share/icons/hicolor/256x256/apps/$2.png" \
    "$1/share/man/man6/zalponos.6.gz" \
    "$1/share/man/ru/man6/zalponos.6.gz" \
    "$1/share/doc/zalponos/copyright" \
    "$1/share/doc/zalponos/changelog.gz"
  do
    if [ -e "$path" ]; then
      echo "ok: $path"
    else
      echo "missing: $path"
      status=1
    fi
  done
}

# check_manual_pages PREFIX: man, searching PREFIX, gives an English reader
# the English page and a Russian reader the Russian one.
check_manual_pages() {
  command -v man >/dev/null 2>&1 || { echo "man not installed: the pages' lookup not checked"; return; }
  for pair in C:man6 en_GB:man6 ru:ru/man6 ru_RU.UTF-8:ru/man6; do
    want="$1/share/man/${pair#*:}/zalponos.6.gz"
    got="$(MANPATH="$1/share/man" man -L "${pair%%:*}" -w 6 zalponos 2>&1)" || true
    if [ "$got" = "$want" ]; then
      echo "ok: man -L ${pair%%:*} finds $want"
    else
      echo "man -L ${pair%%:*} finds $got, not $want"
      status=1
    fi
  done
}

# check_program_starts PROGRAM LOG: started without a display, the program
# must still be running a second later, waiting on its splash; timeout's 124
# says it had to be stopped.
check_program_starts() {
  set +e
  QT_QPA_PLATFORM=offscreen timeout 2 "$1" >"$2" 2>&1
  rc=$?
  set -e
  if [ "$rc" -eq 124 ]; then
    echo "ok: the installed program starts"
  else
    echo "the installed program ended with code $rc:"
    cat "$2"
    status=1
  fi
}

# check_desktop_entry ENTRY PROGRAM: the entry starts the installed program by
# its path, names the window class the program's windows carry (WM_CLASS
# "zalponos", from the program's file name), so docks tie window and entry,
# and names the game in English with its Russian name beside it.
check_desktop_entry() {
  grep -qx 'Name=Zalponos' "$1" || { echo "Name is not Zalponos: $(grep '^Name=' "$1")"; status=1; }
  grep -qx 'Name\[ru\]=Залпонос' "$1" || { echo "Name[ru] is not Залпонос: $(grep '^Name\[ru\]=' "$1")"; status=1; }
  grep -qx "Exec=$2" "$1" || { echo "Exec does not name $2: $(grep '^Exec=' "$1")"; status=1; }
  grep -qx 'StartupWMClass=zalponos' "$1" || { echo "StartupWMClass is not zalponos"; status=1; }
}

# build_package BUILD_DIR WORK_DIR: makes the Debian package into WORK_DIR and
# sets `deb` to its path.
build_package() {
  cpack --config "$1/CPackConfig.cmake" -G DEB -B "$2" >"$2/cpack.log" 2>&1 \
    || { cat "$2/cpack.log"; exit 1; }
  deb="$(ls "$2"/*.deb)"
  echo "package: $(basename "$deb")"
}
