#!/usr/bin/env bash
# The benchmarks: start-up time and peak RSS of lctune against the toolkit's
# floor (Qt offscreen, Qt under Xvfb, Win32 under Wine), the time from a
# click to its results painted, and the web page in headless Chromium against
# a static page of the same window (first painted window, click to results,
# bytes), lctune-cli's start against a one-line program, the designer's
# fits, padding solves and tuning curves, the designer window opened and
# redrawn under Wine and in the page, and Lighthouse's performance score of
# the page. Usage: scripts/bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-40}

bash scripts/deps.sh test
unset DISPLAY
source scripts/xvfb.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DLCTUNE_TESTS=OFF >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null
cmake -S . -B build/bench-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DLCTUNE_TESTS=OFF >/dev/null
cmake --build build/bench-windows -j "$(nproc)" >/dev/null
# A wineserver left from another display would make every start slow.
WINEPREFIX="$PWD/build/wine" wineserver -k 2>/dev/null || true
bash scripts/wine-prefix.sh
trap 'WINEPREFIX="$PWD/build/wine" wineserver -k 2>/dev/null || true
      lctune_xvfb_stop' EXIT

bench=build/bench/bench
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
QT_QPA_PLATFORM=offscreen "$bench/startup_bench" "$bench/lctune_probe" "$bench/floor_probe" "$runs" 2>/dev/null
QT_QPA_PLATFORM=xcb "$bench/startup_bench" "$bench/lctune_probe" "$bench/floor_probe" "$runs" 2>/dev/null
probes=$PWD/build/bench-windows/bench/win32
"$bench/startup_bench" --until-exit "$PWD/scripts/wine-run.sh $probes/lctune_probe_win.exe" \
  "$PWD/scripts/wine-run.sh $probes/floor_probe_win.exe" "$runs" 2>/dev/null
# The designer under Wine, made ahead and opened once a start as a user first
# opens it, then typed into, beside its floor (a bare Win32 window of the
# same controls, made, shown and painted); each start prints its own times.
for _ in 1 2 3 4 5; do
  scripts/wine-run.sh "$probes/designer_probe_win.exe" 2>/dev/null
  scripts/wine-run.sh "$probes/designer_floor_probe_win.exe" 2>/dev/null
done
QT_QPA_PLATFORM=offscreen "$bench/click_bench" 2>/dev/null

# lctune-cli from exec to exit against a C++ program that prints one line,
# alternating 200 runs; then the designer's computations themselves.
"$bench/startup_bench" --until-exit \
  "$PWD/build/bench/app/cli/lctune-cli freqs --inductance 1 --stray 5 --cmax 415 --cmin 10" \
  "$PWD/$bench/hello_probe" 200 2>/dev/null
"$bench/design_bench"

# The web page, built as scripts/web.sh builds it (with a map of its
# functions' names, for the list of what takes the room), against its floor.
export NODE_PATH=/usr/share/nodejs  # Emscripten's optimiser needs acorn from there
emcmake cmake -S . -B build/bench-web -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_EXE_LINKER_FLAGS=--emit-symbol-map >/dev/null
cmake --build build/bench-web -j "$(nproc)" >/dev/null
floor=build/bench-web/floor
mkdir -p "$floor"
"$bench/web_floor_page" "$floor/index.html"
cp build/bench-web/site/{lctune.css,ms_sans_serif.woff2,lctune-16.png} "$floor/"
/usr/bin/python3 bench/web/page_bench.py --site build/bench-web/site --floor "$floor" --runs "$runs"

# Lighthouse 12 (13 wants Node 22), pinned, from npm into a folder of its
# own, on the page as scripts/web.sh serves it, mobile and desktop.
lighthouse=build/npm-lighthouse
if [[ "$(node -p "require('./$lighthouse/node_modules/lighthouse/package.json').version" \
    2>/dev/null)" != 12.2.3 ]]; then
  mkdir -p "$lighthouse"
  npm i -E --prefix "$lighthouse" --no-audit --no-fund lighthouse@12.2.3 >/dev/null
fi
CHROME_PATH=/usr/bin/chromium /usr/bin/python3 bench/web/lighthouse.py \
  --site build/bench-web/site --lighthouse "$lighthouse"
