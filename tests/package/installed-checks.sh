# Checks shared by check-install.sh and check-deb.sh, sourced by both. Each
# prints what it finds and sets `status` to 1 on a fault.

# check_installed_files PREFIX APP_ID: every file lands under PREFIX where
# desktops look for it.
check_installed_files() {
  for path in \
    "$1/bin/zalponos" \
    "$1/share/applications/$2.desktop" \
    "$1/share/metainfo/$2.metainfo.xml" \
    "$1/share/icons/hicolor/32x32/apps/$2.png" \
    "$1/share/icons/hicolor/128x128/apps/$2.png"
  do
    if [ -e "$path" ]; then
      echo "ok: $path"
    else
      echo "missing: $path"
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
