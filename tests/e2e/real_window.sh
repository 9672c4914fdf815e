#!/usr/bin/env bash
# Starts the built calculator under a real X server and checks it as a user
# sees it: the window at (20, 20), the caption ending in the executable's
# last-write date in the locale's short date format, and exit code 0 after
# "Exit" is clicked. Usage: real_window.sh path/to/lctune
set -euo pipefail
exe=$1
source "$(dirname "$0")/skip.sh"
[[ -n "${DISPLAY:-}" ]] || skip "no X display"
for tool in xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done

LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 "$exe" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '^Fernwick' | head -n 1)
title=$(xdotool getwindowname "$window")
expected="Fernwick - Quillmar 2011   Version date: $(date -r "$exe" +%-m/%-d/%y)"
if [[ "$title" != "$expected" ]]; then
  echo "caption: got '$title', want '$expected'"
  exit 1
fi

position=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p')
if [[ "$position" != "20,20" ]]; then
  echo "position: got '$position', want '20,20'"
  exit 1
fi

# "Exit" sits at 584, 256 in the client area, 97 by 17.
xdotool mousemove --window "$window" $((584 + 48)) $((256 + 8)) click 1
status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "still running after Exit"; exit 1; }
wait "$pid" || status=$?
trap - EXIT
if [[ $status -ne 0 ]]; then
  echo "exit code $status"
  exit 1
fi
echo "window at 20,20, caption '$title', exit code 0"
