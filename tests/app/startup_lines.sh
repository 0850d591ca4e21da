#!/usr/bin/env bash
# The lines the program prints at start-up when its desktop lacks something: without a
# display, or with one that does not answer, it says so in one line and ends with status 1
# before Qt can abort; without a Japanese font it names the package and goes on (here until
# the timeout ends it). And --help and --version that cannot be written end with status 2.
#   startup_lines.sh PROGRAM DATA_DIR
set -uo pipefail
program=$1
cd "$2" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "without a display: status $status, output: $out"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "without a display: more than one line: $out"
[[ $out == *DISPLAY*WAYLAND_DISPLAY* ]] || fail "without a display: $out"

# A display that does not answer, and a platform Qt cannot start: one line each, status 1,
# never Qt's abort with its advice about reinstalling.
for setting in DISPLAY=:4711 "WAYLAND_DISPLAY=vumo-nowhere XDG_SESSION_TYPE=wayland DISPLAY=:4711" \
    QT_QPA_PLATFORM=no-such-platform; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $setting "$program" 2>&1)
  status=$?
  [ "$status" -eq 1 ] || fail "$setting: status $status, output: $out"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$setting: more than one line: $out"
  case $out in *Reinstalling*) fail "$setting: Qt's advice: $out" ;; esac
done
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711 "$program" 2>&1)
[[ $out == *DISPLAY=:4711* ]] || fail "the display is not named: $out"
# Only a Wayland display, outside a Wayland session: Qt tries X11 alone, and the line says
# that the Wayland display it names is not tried, and how it would be.
out=$(env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE WAYLAND_DISPLAY=wayland-9 "$program" 2>&1)
[[ $out == *"WAYLAND_DISPLAY=wayland-9 is set, but Qt will not try it"*XDG_SESSION_TYPE=wayland* ]] ||
  fail "an untried Wayland display is not named: $out"

# --help and --version with nowhere to write: a failure, status 2.
for option in --help --version; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" $option > /dev/full 2>/dev/null
  status=$?
  [ "$status" -eq 2 ] || fail "$option > /dev/full: status $status"
done

# A font configuration with no fonts in it.
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$empty" > "$empty/fonts.conf"
out=$(FONTCONFIG_FILE="$empty/fonts.conf" QT_QPA_PLATFORM=offscreen timeout 5 "$program" 2>&1)
status=$?
[ "$status" -eq 124 ] || fail "without fonts: status $status (should still run), output: $out"
[[ $out == *fonts-noto-cjk* ]] || fail "without fonts: no hint of fonts-noto-cjk in: $out"
echo "ok"
