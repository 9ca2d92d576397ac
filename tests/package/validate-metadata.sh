#!/bin/sh
# Validates the desktop entry or the AppStream metainfo file with the
# freedesktop tools; exits 77 (skipped) when the tool is not installed.
#   validate-metadata.sh desktop|metainfo FILE
set -eu
kind="$1"
file="$2"
case "$kind" in
  desktop)
    command -v desktop-file-validate >/dev/null 2>&1 || { echo "desktop-file-validate not installed"; exit 77; }
    # The tool prints hints and errors but exits 0 on hints alone; any output
    # other than hints is a fault.
    out="$(desktop-file-validate "$file" 2>&1)" || { echo "$out"; exit 1; }
    echo "$out" | grep -v '^$' | grep -v 'hint:' && exit 1
    echo "$file: valid"
    ;;
  metainfo)
    command -v appstreamcli >/dev/null 2>&1 || { echo "appstreamcli not installed"; exit 77; }
    appstreamcli validate "$file"
    ;;
  *)
    echo "usage: validate-metadata.sh desktop|metainfo FILE" >&2
    exit 2
    ;;
esac
