#!/bin/sh
# Builds the Debian package of the source tree as it stands (its tracked files
# with their changes, committed or not) twice with scripts/package, each time
# from a fresh copy: at two paths of different lengths and, for the second,
# with the clock more than a year ahead, in another time zone and under
# another umask. The two packages must be equal byte for byte and carry
# neither path. Then judges the package as a distribution would:
# hardening-check must find every hardening feature it knows, the program
# must carry no run path, and lintian -I --pedantic must report nothing at
# all.
# Untracked files are not in the copies, as they would not be in a commit.
# Skipped (exit 77) when a tool is missing or the source is not a git clone.
#   check-deb-reproducible.sh SOURCE_DIR
set -eu
source_dir="$1"

for tool in git dpkg-buildflags dpkg-parsechangelog hardening-check lintian faketime readelf; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done
git_dir="$(git -C "$source_dir" rev-parse --absolute-git-dir 2>/dev/null)" \
  || { echo "not a git clone: skipped"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The tracked files as they are now, written as a tree through a scratch copy
# of the index, so that neither the index nor the work tree is touched (the
# changed files' contents are stored in the repository's objects, as by any
# git add).
if [ -f "$git_dir/index" ]; then
  cp "$git_dir/index" "$work/index"
else
  GIT_INDEX_FILE="$work/index" git -C "$source_dir" read-tree HEAD
fi
GIT_INDEX_FILE="$work/index" git -C "$source_dir" add -u
tree="$(GIT_INDEX_FILE="$work/index" git -C "$source_dir" write-tree)"
if [ "$tree" = "$(git -C "$source_dir" rev-parse 'HEAD^{tree}')" ]; then
  echo "building the committed HEAD $(git -C "$source_dir" rev-parse HEAD)"
else
  echo "building the tree with its uncommitted changes:"
  git -C "$source_dir" diff --stat HEAD "$tree"
fi
# Nothing of this machine's build set-up may make the two builds alike.
unset SOURCE_DATE_EPOCH CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"

# package COPY [PREFIX...]: writes the tree into the new directory COPY and
# builds its package there, the build run through PREFIX; sets `deb`.
package() {
  copy="$1"; shift
  mkdir -p "$copy"
  git -C "$source_dir" archive "$tree" | tar -x -C "$copy"
  "$@" "$copy/scripts/package" >"$copy.out" 2>"$copy.log" \
    || { tail -n 40 "$copy.log"; exit 1; }
  deb="$(tail -n 1 "$copy.out")"
}

package "$work/a"
first="$deb"
package "$work/second-build-at-a-longer-path/src" \
  env TZ=UTC-14 faketime -f +400d sh -c 'umask 002; exec "$@"' sh
second="$deb"
echo "packages: $first $second"

status=0
if cmp "$first" "$second"; then
  echo "ok: the two packages are equal byte for byte"
else
  status=1
  for deb in "$first" "$second"; do
    mkdir "$deb.x" && dpkg-deb -R "$deb" "$deb.x"
    dpkg-deb -c "$deb" >"$deb.list"
  done
  diff "$first.list" "$second.list" || true
  diff -r "$first.x" "$second.x" || true
  ar tv "$first"; ar tv "$second"
fi

root="$work/root"
dpkg-deb -x "$first" "$root"
# Neither build's directory is in any file. (The clock of the day is not
# looked for: the two packages, built 400 days apart, were compared above.)
for trace in "$work/a" "$work/second-build-at-a-longer-path"; do
  if grep -rlF "$trace" "$root"; then
    echo "the build path $trace is in the files above"
    status=1
  fi
done

# Every feature hardening-check knows must be found, control-flow protection
# included, which scripts/package adds to what Debian 12's dpkg-buildflags
# gives.
hardening-check "$root/usr/games/zalponos" || { echo "hardening-check failed"; status=1; }
# No run path: a library lying beside the program in /usr/games must not be
# found before the system's.
if readelf -d "$root/usr/games/zalponos" | grep -E 'R(UN)?PATH'; then
  echo "the installed program carries a run path"
  status=1
fi

lintian -I --pedantic --tag-display-limit 0 --fail-on error,warning,info,pedantic "$first" \
  >"$work/lintian.log" 2>&1 || { echo "lintian -I --pedantic reported tags:"; status=1; }
grep -v '^running with root privileges' "$work/lintian.log" || true
exit $status
