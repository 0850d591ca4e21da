#!/bin/sh
# Runs a command on a fresh virtual X display, 1600 × 1200 × 24 unless VUMO_XVFB_SCREEN
# says another size (WIDTHxHEIGHT); with VUMO_XVFB_WINDOW_MANAGER (openbox) that window
# manager frames the windows, and the command starts once it has taken over the display.
# Exit 77 (skipped) when a tool is not installed. A listing of a test program's cases needs
# no display and runs as it is.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
for tool in xvfb-run xdotool ${VUMO_XVFB_WINDOW_MANAGER:+xprop "$VUMO_XVFB_WINDOW_MANAGER"}; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed" >&2
    exit 77
  fi
done
screen="-screen 0 ${VUMO_XVFB_SCREEN:-1600x1200}x24 -nolisten tcp"
if [ -z "${VUMO_XVFB_WINDOW_MANAGER:-}" ]; then
  exec xvfb-run --auto-servernum --server-args="$screen" "$@"
fi
exec xvfb-run --auto-servernum --server-args="$screen" sh -c '
  "$0" >/dev/null 2>&1 &
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "the window manager did not start" >&2; exit 1; }
    sleep 0.05
  done
  exec "$@"' "$VUMO_XVFB_WINDOW_MANAGER" "$@"
