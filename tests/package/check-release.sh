#!/bin/sh
# The release and the program's own options, each written by hand in several
# places that must agree.
#
#   check-release.sh version VERSION CHANGELOG METAINFO PAGE...
#     The version that CMake gives the program stands in the changelog's
#     latest entry, the metainfo's latest release and every manual page's
#     header; the date of that changelog entry in the other two.
#   check-release.sh options PROGRAM VERSION PAGE
#     --version prints the name and the version and --help the usage, the
#     options and every environment variable the page lists, both without a
#     display; Qt's own -platform still starts the game.
set -eu
mode="$1"
shift
status=0
same() {  # WHAT WANTED FOUND
  if [ "$2" = "$3" ]; then
    echo "ok: $1 $3"
  else
    echo "$1 is \"$3\", not \"$2\""
    status=1
  fi
}

case "$mode" in
  version)
    version="$1" changelog="$2" metainfo="$3"
    shift 3
    same "the changelog's version" "$version" "$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$changelog")"
    date="$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)" +%Y-%m-%d)"
    release="$(grep -m 1 '<release ' "$metainfo")"
    same "the metainfo's latest release" "$version" "$(echo "$release" | sed -n 's/.* version="\([^"]*\)".*/\1/p')"
    same "the metainfo's release date" "$date" "$(echo "$release" | sed -n 's/.* date="\([^"]*\)".*/\1/p')"
    for page in "$@"; do
      header="$(grep -m 1 '^\.TH ' "$page")"
      same "$(basename "$page")'s date" "$date" "$(echo "$header" | awk '{print $4}')"
      same "$(basename "$page")'s version" "\"zalponos $version\"" "$(echo "$header" | sed 's/^\.TH [^ ]* [^ ]* [^ ]* \("[^"]*"\).*/\1/')"
    done
    ;;
  options)
    program="$1" version="$2" page="$3"
    # Neither option needs a display, nor opens one.
    same "--version" "zalponos $version" "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version)"
    help="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)"
    echo "$help" | grep -q '^Usage: zalponos ' || { echo "--help gives no usage line:"; echo "$help"; status=1; }
    # What the page lists, each in an item of its own: the options under
    # OPTIONS, the variables under ENVIRONMENT.
    listed() {
      sed -n "/^\.SH $1/,/^\.SH /p" "$page" | grep -A1 '^\.TP' | sed -n 's/^\.B \(.*\)$/\1/p' | sed 's/\\//g'
    }
    for name in $(listed OPTIONS) $(listed ENVIRONMENT); do
      if echo "$help" | grep -qw -e "$name"; then
        echo "ok: --help names $name"
      else
        echo "--help does not name $name, which the manual page lists"
        status=1
      fi
    done
    for name in $(echo "$help" | grep -oE '\b[A-Z]{2,}(_[A-Z]+)+\b|\b(DISPLAY|LANGUAGE|LANG)\b' | sort -u); do
      grep -qw -e "$name" "$page" || { echo "--help names $name, which the manual page does not"; status=1; }
    done
    # Qt still takes its own arguments: the game starts and waits on its
    # splash (timeout's 124 says it had to be stopped).
    set +e
    env -u QT_QPA_PLATFORM timeout 2 "$program" -platform offscreen >/dev/null 2>&1
    code=$?
    set -e
    same "the exit after 2 s with -platform offscreen (124: still running)" 124 "$code"
    ;;
  *)
    echo "usage: check-release.sh version|options ..." >&2
    exit 2
    ;;
esac
exit $status
