#!/usr/bin/env bash
# Starts the built calculator under a real X server as a user opens the
# tuning designer: with --designer, both windows show and the designer has
# the focus; without it, Ctrl+Shift+D in the main window opens it. Either
# way "Exit" in the main window ends the program, designer and all, with
# code 0. Usage: designer_window.sh path/to/lctune
set -euo pipefail
exe=$1
source "$(dirname "$0")/skip.sh"
[[ -n "${DISPLAY:-}" ]] || skip "no X display"
command -v xdotool >/dev/null || { echo "xdotool is missing"; exit 1; }

pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true' EXIT

# The first visible window of the running program whose title matches
# (--all: by default xdotool takes a window that meets either condition).
find_window() {
  timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name "$1" | head -n 1
}

# "Exit" sits at 584, 256 in the main window's client area, 97 by 17.
exit_by_button() {
  local main=$1 status=0
  # The designer stands over it, as it opens in front.
  xdotool windowraise "$main"
  xdotool mousemove --window "$main" $((584 + 48)) $((256 + 8)) click 1
  timeout 10 tail --pid="$pid" -f /dev/null || { echo "$2: still running after Exit"; exit 1; }
  wait "$pid" || status=$?
  pid=
  [[ $status -eq 0 ]] || { echo "$2: exit code $status"; exit 1; }
}

LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 "$exe" --designer &
pid=$!
designer=$(find_window '^Tuning designer$')
main=$(find_window '^Fernwick')
[[ -n "$designer" && -n "$main" ]] || { echo "--designer: both windows should show"; exit 1; }
# The focus follows the windows' mapping; give it a moment.
for _ in $(seq 50); do
  focus=$(xdotool getwindowfocus)
  [[ "$focus" == "$designer" ]] && break
  sleep 0.1
done
[[ "$focus" == "$designer" ]] || { echo "--designer: the focus is on $focus, not the designer $designer"; exit 1; }
position=$(xdotool getwindowgeometry "$designer" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p')
[[ "$position" == "40,40" ]] || { echo "--designer: the designer at '$position', want '40,40'"; exit 1; }
exit_by_button "$main" "--designer"

LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 "$exe" &
pid=$!
main=$(find_window '^Fernwick')
if xdotool search --all --onlyvisible --pid "$pid" --name '^Tuning designer$' >/dev/null; then
  echo "the designer shows without being asked for"
  exit 1
fi
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+shift+d
designer=$(find_window '^Tuning designer$')
[[ -n "$designer" ]] || { echo "Ctrl+Shift+D opened no designer"; exit 1; }
exit_by_button "$main" "Ctrl+Shift+D"
echo "--designer shows both windows, the designer focused at 40,40; Ctrl+Shift+D opens it; Exit ends both with 0"
