#!/bin/sh
# Builds the benchmarks in Release and prints every recorded figure: start-up
# and peak memory of the game against the bare window and the reference
# splash (on a private Xvfb with a window manager, and on the offscreen
# platform), the exchange of fire in the real window, the splash decode, and
# the Google Benchmarks of the gunnery and the exchange of fire.
#
#   bench/run_benchmarks.sh [runs]     (default 20 runs of each program)
#
# Environment: BUILD_DIR (default build-bench), JOBS (default 3).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
jobs=${JOBS:-3}
runs=${1:-20}

echo "== machine"
echo "date:  $(date -I)"
echo "cpu:   $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores"
echo "load:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "qt:    $(dpkg-query -W -f '${Version}' libqt6widgets6 2>/dev/null || echo unknown)"

echo "== build ($build, Release)"
generator=
command -v ninja >/dev/null && generator="-G Ninja"
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" $generator -DCMAKE_BUILD_TYPE=Release -DZALPONOS_TESTS=OFF >/dev/null
targets="startup_probe startup_probe_splash_only startup_reference_window reference_splash startup_reference_texts startup_harness startup_decode_bench exchange_latency"
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets >/dev/null
# The floors, a bare X window and one drawing anti-aliased text (Xft), where
# they build.
floors=
for floor in floor_x_window floor_text_window; do
  if cmake --build "$build" -j "$jobs" --target "$floor" >/dev/null 2>&1; then
    floors="$floors $build/bench/$floor"
  fi
done
# The gunnery and exchange benchmarks are reported when they build.
for optional in computer_move_bench exchange_bench; do
  if [ -f "$root/bench/$optional.cpp" ] \
    && ! cmake --build "$build" -j "$jobs" --target "$optional" >/dev/null 2>&1; then
    echo "$optional: does not build, skipped"
    rm -f "$build/bench/$optional"
  fi
done
bin=$build/bench

xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT INT TERM

if command -v Xvfb >/dev/null; then
  display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  tries=0
  until [ -e "/tmp/.X11-unix/X$display" ] || [ $tries -ge 50 ]; do
    sleep 0.1; tries=$((tries + 1))
  done
  if command -v openbox >/dev/null; then
    # Ready once it has run its start-up command: a window asking to be
    # mapped before its event loop runs is never mapped, and under load a
    # second's sleep is not always past that.
    wm_ready=$(mktemp -u "${TMPDIR:-/tmp}/zalponos-bench-openbox.XXXXXX")
    DISPLAY=":$display" openbox --sm-disable --startup "touch '$wm_ready'" >/dev/null 2>&1 &
    wm_pid=$!
    tries=0
    until [ -e "$wm_ready" ] || ! kill -0 "$wm_pid" 2>/dev/null || [ $tries -ge 300 ]; do
      sleep 0.1; tries=$((tries + 1))
    done
    [ -e "$wm_ready" ] || { echo "openbox did not come up on :$display" >&2; exit 1; }
    rm -f "$wm_ready"
  fi
  echo "== start-up to the splash's first paint: Xvfb :$display$( [ -n "$wm_pid" ] && echo ' with openbox'), $runs runs each"
  # shellcheck disable=SC2086
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bin/startup_harness" "$runs" "$bin/startup_probe" "$bin/startup_probe_splash_only" "$bin/startup_reference_window" "$bin/reference_splash" "$bin/startup_reference_texts" $floors
  # The desktop most users have: the GNOME hint, under which Qt loads its GTK 3
  # theme for the bare window, against the bare window without it.
  echo "== the same under XDG_CURRENT_DESKTOP=GNOME, against the bare window with and without the hint"
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bin/startup_harness" "$runs" "env:XDG_CURRENT_DESKTOP=GNOME:$bin/startup_probe" "$bin/startup_reference_window" "env:XDG_CURRENT_DESKTOP=GNOME:$bin/startup_reference_window" \
    | sed -n '1,16p;/^Qt plugins/,$p'
  # A peer of the genre, where Debian's package is installed: timed to its
  # window's mapping, which is before its first paint.
  if [ -x /usr/games/knavalbattle ]; then
    echo "== the same against knavalbattle, $runs runs each"
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bin/startup_harness" "$runs" "$bin/startup_probe" "$bin/startup_reference_window" window:/usr/games/knavalbattle \
      | sed -n '1,16p'
  fi
  echo "== one exchange of fire in the real window against a trivial widget"
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bin/exchange_latency" 400
  if command -v xdotool >/dev/null; then
    # A cross-check of the probe's memory: the real program, its splash up.
    cmake --build "$build" -j "$jobs" --target zalponos >/dev/null
    peaks=
    for _ in 1 2 3 4 5; do
      DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$build/src/zalponos" >/dev/null 2>&1 &
      game=$!
      DISPLAY=":$display" timeout 10 xdotool search --sync --onlyvisible --pid "$game" >/dev/null 2>&1 || true
      sleep 0.5
      peaks="$peaks $(awk '/^VmHWM/ {print $2}' "/proc/$game/status")"
      kill "$game" 2>/dev/null || true
      wait "$game" 2>/dev/null || true
    done
    median=$(echo "$peaks" | tr ' ' '\n' | grep . | sort -n | sed -n 3p)
    echo "zalponos itself, splash shown for 0.5 s: peak RSS median $(awk "BEGIN {printf \"%.1f\", $median / 1024}") MiB of 5 runs"
  fi
else
  echo "== Xvfb not installed: skipping the X11 start-up figures"
fi

echo "== start-up to the splash's first paint: offscreen platform, $runs runs each"
QT_QPA_PLATFORM=offscreen "$bin/startup_harness" "$runs" "$bin/startup_probe" "$bin/startup_probe_splash_only" "$bin/startup_reference_window" "$bin/reference_splash" "$bin/startup_reference_texts"

bench() {
  name=$1; shift
  [ -x "$bin/$name" ] || { echo "== $name: not built"; return; }
  echo "== $name (medians of 5 repetitions)"
  QT_QPA_PLATFORM=offscreen "$bin/$name" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@" 2>/dev/null | grep -E '^(Benchmark|-{10}|.*_median)'
}
bench startup_decode_bench
bench computer_move_bench
bench exchange_bench
