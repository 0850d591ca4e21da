#!/bin/sh
# The window benchmark on a fresh virtual X display (xvfb-run, xdotool needed):
#   bench/app/run_under_xvfb.sh BUILD-DIR [benchmark options...]
# e.g. bench/app/run_under_xvfb.sh build --vumo_memory_pairs=1000000
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1200x24 -nolisten tcp" \
  "$build/bench/app/window_benchmark" "$@"
