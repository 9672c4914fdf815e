#!/usr/bin/env bash
# Takes screenshots of the real window under a virtual X server after
# "Calc MinF + MaxF": docs/lctune-linux.png, docs/lctune-linux-2x.png at a
# scale of 2, and docs/lctune-windows.png of the Windows build under Wine;
# and of the tuning designer after a fit to 7..7.2 MHz on 10 uH on each
# front end: docs/lctune-designer-{linux,windows,web}.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh screenshot
unset DISPLAY
LCTUNE_XVFB_SCREEN=2048x1536x24 source scripts/xvfb.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLCTUNE_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" >/dev/null

# At 1 and at 2 device pixels to the pixel, as a 4K screen at 200 % shows it.
mkdir -p docs
for scale in 1 2; do
  shot=docs/lctune-linux.png
  [[ $scale == 1 ]] || shot=docs/lctune-linux-${scale}x.png
  QT_SCALE_FACTOR=$scale LC_ALL=en_US.UTF-8 build/release/app/lctune &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '^Fernwick' | head -n 1)
  # "Calc MinF + MaxF" sits at 152, 160, 113 by 17.
  xdotool mousemove --window "$window" $(((152 + 56) * scale)) $(((160 + 8) * scale)) click 1
  xdotool mousemove 1900 1500
  sleep 0.5
  import -window "$window" "$shot"
  kill "$pid"
  wait "$pid" || true
  echo "$shot"
done

# The designer's window of a program started with --designer, by its title.
designer_window() {
  local pid=$1 w
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      [[ $(xdotool getwindowname "$w") == "Tuning designer" ]] && echo "$w" && return
    done
    sleep 0.1
  done
  return 1
}
# Types 10 uH and the band 7..7.2 MHz, then fits; dx, dy: where the client
# area starts in the window.
fit_in_designer() {
  local window=$1 dx=$2 dy=$3
  # InductanceEdit at 104, 8; BandEdit at 104, 408; "Fit to band" at 8, 576.
  xdotool mousemove --window "$window" $((dx + 140)) $((dy + 18)) click 1 key End shift+Home type 10
  xdotool mousemove --window "$window" $((dx + 140)) $((dy + 418)) click 1 key End shift+Home type 7..7.2M
  xdotool mousemove --window "$window" $((dx + 56)) $((dy + 586)) click 1
  xdotool mousemove 2000 1500
  sleep 0.5
}
LC_ALL=en_US.UTF-8 build/release/app/lctune --designer &
pid=$!
window=$(designer_window "$pid")
fit_in_designer "$window" 0 0
import -window "$window" docs/lctune-designer-linux.png
kill "$pid"
wait "$pid" || true
echo docs/lctune-designer-linux.png

# The Windows calculator under Wine, beside it.
bash scripts/wine-prefix.sh
cmake -S . -B build/windows-release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DLCTUNE_TESTS=OFF >/dev/null
cmake --build build/windows-release -j "$(nproc)" >/dev/null
scripts/wine-run.sh build/windows-release/app/lctune.exe &
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Fernwick' | head -n 1)
sleep 1
# Wine draws its own frame: 4 pixels at the sides, 23 above the client area.
xdotool mousemove --window "$window" $((4 + 152 + 56)) $((23 + 160 + 8)) click 1
xdotool mousemove 900 900
sleep 0.5
import -window "$window" docs/lctune-windows.png
echo "docs/lctune-windows.png"
xdotool windowclose "$window" 2>/dev/null || true
scripts/wine-run.sh build/windows-release/app/lctune.exe --designer &
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tuning designer$' | head -n 1)
sleep 1
fit_in_designer "$window" 4 23
import -window "$window" docs/lctune-designer-windows.png
WINEPREFIX="$PWD/build/wine" wineserver -k || true
echo "docs/lctune-designer-windows.png"

# The web page in headless Chromium.
bash scripts/web.sh --build >/dev/null
port=8917
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site >/dev/null 2>&1 &
server=$!
sleep 1
/usr/bin/python3 scripts/web_screenshot.py "http://127.0.0.1:$port/" docs/lctune-web.png \
  docs/lctune-designer-web.png
kill "$server"
