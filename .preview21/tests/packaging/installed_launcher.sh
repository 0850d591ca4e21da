#!/bin/sh
# installed_launcher.sh BUILD-DIR, on an X display of 1600 × 1200 (run_under_xvfb.sh).
# Installs into a temporary prefix and starts the installed programs from folders that
# have nothing to do with it: the launcher finds the installed data, a folder with an
# ICRU.dat of its own keeps it, and vumo-batch does the same and names what it tried.
set -eu
build=$1
work=$(mktemp -d)
program=
trap '[ -z "$program" ] || kill $program 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "installed_launcher: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
bin=$work/prefix/bin

window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
ended() { wait $program && status=0 || status=$?; program=; return $status; }

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$bin/vumo" 2>"$work/stderr" &
program=$!
title=$(window '^Lorvane$')
[ -n "$title" ] || fail "no title window"
click "$title" 276 388                              # OK
main=$(window 'Vumo  \( Lorvane \)')
[ -n "$main" ] || fail "no main window: $(cat "$work/stderr")"
click "$main" 1416 920                              # Exit
ended || fail "Exit ended with status $?"

# A folder of the user's own data files: an unusable ICRU.dat is read and reported.
mkdir "$work/own"
cd "$work/own"
echo "not a table" >ICRU.dat
"$bin/vumo" 2>"$work/stderr" &
program=$!
title=$(window '^Lorvane$')
[ -n "$title" ] || fail "no title window in a folder with data"
click "$title" 276 388
box=$(window '^Vumo$')
[ -n "$box" ] || fail "no message box for the folder's own ICRU.dat"
xdotool windowfocus "$box"
sleep 0.3
xdotool key Return
if ended; then fail "an unusable ICRU.dat ended with status 0"; fi
grep -q "ICRU.dat" "$work/stderr" || fail "the failure does not name ICRU.dat"

cd "$work/elsewhere"
"$bin/vumo-batch" --time 12:00:00 --pairs 1000 --json >"$work/run.json"
grep -q '"effectiveEnergyText": "37.68"' "$work/run.json" || fail "vumo-batch: $(cat "$work/run.json")"
mv "$work/prefix/share/vumo" "$work/data-moved"
if "$bin/vumo-batch" --pairs 1 2>"$work/stderr"; then fail "vumo-batch ran without data"; fi
grep -qF "$work/elsewhere/ICRU.dat" "$work/stderr" || fail "no full path: $(cat "$work/stderr")"
grep -qF "$work/prefix/share/vumo" "$work/stderr" || fail "no installed folder: $(cat "$work/stderr")"
echo "installed launcher checks passed"
