#!/bin/sh
# Validates the desktop entry or the AppStream metainfo file with the
# freedesktop tools, or the manual pages as lintian does; exits 77 (skipped)
# when the tool is not installed.
#   validate-metadata.sh desktop|metainfo FILE
#   validate-metadata.sh manual PAGE...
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
    appstreamcli validate --pedantic "$file"
    ;;
  manual)
    command -v man >/dev/null 2>&1 || { echo "man not installed"; exit 77; }
    shift
    for page in "$@"; do
      # man exits 0 on troff's warnings (an unknown macro, a bad escape): any
      # word on the error stream is a fault. UTF-8 in and out, as lintian
      # reads a page.
      out="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)" \
        || { echo "$out"; exit 1; }
      [ -z "$out" ] || { echo "$page: $out"; exit 1; }
      # apropos and lintian read the NAME section through lexgrog, which
      # knows its heading in each language.
      if command -v lexgrog >/dev/null 2>&1; then
        lexgrog "$page" >/dev/null || { echo "$page: lexgrog finds no NAME section"; exit 1; }
      fi
      echo "$page: no warnings"
    done
    # The pages are one page in several languages: each names the same
    # keys, options and environment variables (macros and section headings
    # aside).
    names() {
      grep -v -e '^\.SH' -e '^\.TH' -e "^'\\\\\"" "$1" \
        | sed 's/^\.[A-Za-z]* *//' \
        | grep -oE '\bF[0-9]+\b|\b[A-Z]{2,}(_[A-Z]+)*\b|^\\-[a-z]+' | LC_ALL=C sort -u
    }
    first="$1"
    for page in "$@"; do
      [ "$(names "$page")" = "$(names "$first")" ] && continue
      echo "$page and $first name different keys, options or variables:"
      echo "  $first: $(names "$first" | tr '\n' ' ')"
      echo "  $page: $(names "$page" | tr '\n' ' ')"
      exit 1
    done
    ;;
  *)
    echo "usage: validate-metadata.sh desktop|metainfo FILE | manual PAGE..." >&2
    exit 2
    ;;
esac
