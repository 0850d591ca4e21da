#!/bin/sh
# Runs a command on a fresh virtual X display of 1600 × 1200 × 24; exit 77 (skipped) when
# xvfb-run or xdotool is not installed.
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed" >&2
    exit 77
  fi
done
exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1200x24 -nolisten tcp" "$@"
