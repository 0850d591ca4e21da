#!/usr/bin/env bash
# The two lines the program prints at start-up when its desktop lacks something: without
# a display it says so in one line and ends with status 1 before Qt can abort; without a
# Japanese font it names the package and goes on (here until the timeout ends it).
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

# A font configuration with no fonts in it.
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$empty" > "$empty/fonts.conf"
out=$(FONTCONFIG_FILE="$empty/fonts.conf" QT_QPA_PLATFORM=offscreen timeout 5 "$program" 2>&1)
status=$?
[ "$status" -eq 124 ] || fail "without fonts: status $status (should still run), output: $out"
[[ $out == *fonts-noto-cjk* ]] || fail "without fonts: no hint of fonts-noto-cjk in: $out"
echo "ok"
