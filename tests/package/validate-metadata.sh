#!/bin/sh
# Validates the desktop entry or the AppStream metainfo file with the
# freedesktop tools, or the manual page as lintian does; exits 77 (skipped)
# when the tool is not installed.
#   validate-metadata.sh desktop|metainfo|manual FILE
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
  manual)
    command -v man >/dev/null 2>&1 || { echo "man not installed"; exit 77; }
    # man exits 0 on troff's warnings (an unknown macro, a bad escape): any
    # word on the error stream is a fault.
    out="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)" \
      || { echo "$out"; exit 1; }
    [ -z "$out" ] || { echo "$out"; exit 1; }
    echo "$file: no warnings"
    ;;
  *)
    echo "usage: validate-metadata.sh desktop|metainfo|manual FILE" >&2
    exit 2
    ;;
esac
