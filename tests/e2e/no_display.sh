#!/usr/bin/env bash
# With a display that cannot be opened the program says so and exits with a
# failure code, rather than aborting with a core dump.
# Usage: no_display.sh lctune
set -uo pipefail
output=$(DISPLAY=:4711 QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY= "$1" 2>&1)
status=$?
if [[ $status -ne 1 ]]; then
  echo "exit code $status, want 1; output: $output"
  exit 1
fi
if ! grep -q "^lctune: cannot start: .*display" <<<"$output"; then
  echo "no clear message: $output"
  exit 1
fi
echo "exit code 1: $output"
