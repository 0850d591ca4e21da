#!/bin/sh
# The AT-SPI test on its own session bus, so that its registry and the program's bus are
# the test's alone. Exit 77 (skipped) where the tools are not installed.
#   accessibility_test.sh PROGRAM DATA-FOLDER
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed" >&2
    exit 77
  fi
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed" >&2; exit 77; }
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessibility_test.py" "$@"
