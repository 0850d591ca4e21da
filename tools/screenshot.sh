#!/bin/sh
# Saves docs/screenshot.png and docs/screenshot-en.png: the main window in Japanese and in
# English after a run of the default 100 photon pairs, on a virtual X display; and the
# lessons' pictures docs/lesson-depth.png, lesson-spectra.png and lesson-spectra-hold.png
# (vumo_lesson_shots: the runs window's plot of lesson 1, the spectra window of lesson 5,
# and Hold). Builds nothing; needs xvfb-run, xdotool and faketime.
#   tools/screenshot.sh [BUILD-DIR]     (default: build)
# The program is clicked like a person would: "OK" on the title window, then "Start";
# once the window has stopped changing it is grabbed with vumo_grab, and "Exit" is clicked.
# The lessons' runs are seeded from a clock frozen at 12:00:00 (the generator takes the
# time of day), so that their pictures come out the same pixel for pixel every time.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--on-display" ]; then
  vumo=$2
  grab=$3
  out=$4
  language=$5
  cd "$root/physics-data"
  "$vumo" --lang "$language" &
  program=$!
  window() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
  click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
  title=$(window '^Lorvane$')
  click "$title" 276 388                   # OK
  main=$(window 'Vumo  \( Lorvane \)')
  click "$main" 1416 684                   # Start
  previous=$(mktemp) current=$(mktemp)
  "$grab" "$previous" "$main"
  tries=0
  while :; do                              # until two grabs 0.3 s apart are the same
    sleep 0.3
    "$grab" "$current" "$main"
    cmp -s "$previous" "$current" && break
    cp "$current" "$previous"
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "screenshot: the window never settled" >&2; exit 1; }
  done
  cp "$current" "$out"
  rm -f "$previous" "$current"
  click "$main" 1416 920                   # Exit
  wait $program
  exit 0
fi

build=$(cd "${1:-build}" && pwd)
vumo=$build/app/qt/vumo
grab=$build/app/qt/vumo_grab
lessons=$build/app/qt/vumo_lesson_shots
for file in "$vumo" "$grab" "$lessons"; do
  [ -x "$file" ] || { echo "screenshot: $file not built (cmake --build $build)" >&2; exit 1; }
done
for tool in xvfb-run xdotool faketime; do
  command -v $tool >/dev/null || { echo "screenshot: $tool is not installed" >&2; exit 1; }
done
for shot in ja:screenshot.png en:screenshot-en.png; do
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1200x24 -nolisten tcp" \
    "$0" --on-display "$vumo" "$grab" "$root/docs/${shot#*:}" "${shot%%:*}"
  echo "saved $root/docs/${shot#*:}"
done
# The monotonic clock runs on, for the window's frames and waits.
(cd "$root/physics-data" &&
  FAKETIME_DONT_FAKE_MONOTONIC=1 xvfb-run --auto-servernum --server-args="-screen 0 1600x1200x24 -nolisten tcp" \
    faketime '2026-12-31 12:00:00' "$lessons" "$root/docs")
