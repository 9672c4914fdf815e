#!/usr/bin/env bash
# Installs what is missing, builds lctune with warnings as errors and runs
# every test: the Linux calculator (the real window under a virtual X server
# among them), the core compiled to WebAssembly under node, and the Windows
# calculator under Wine. Under CI it
# repeats the run in a second build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test
source scripts/xvfb.sh
jobs=$(nproc)

# Each build is a preset of CMakePresets.json, in build/<preset>.
run_suite() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

package_test=OFF
[[ -n "${CI:-}" && $(id -u) -eq 0 ]] && package_test=ON
run_suite test -DLCTUNE_PACKAGE_TEST=$package_test

# The software extended type on x86-64 too: the core, command and oracle
# suites against it, bit for bit.
run_suite soft

# 64-bit ARM, cross-compiled, its tests run under qemu-user; there the random
# oracle cases are scaled down to a quarter, every named edge case still runs.
# The Qt window runs there too, on Debian's arm64 Qt, offscreen.
run_suite arm64

# The core compiled to WebAssembly, as the web page compiles it, replays the
# test build's case files (the core's and the designer's) under node; only the
# core, the designer and the replays are built.
emcmake cmake --preset web-core
cmake --build --preset web-core -j "$jobs"
ctest --preset web-core -j "$jobs"

# The page in headless Chromium, driven from the scenario table and the
# window description that the native build exports. Debian's python3 holds
# Selenium and PIL; another python3 earlier in PATH may not.
bash scripts/web.sh --build
ctest --test-dir build/web --output-on-failure  # the version in the page
/usr/bin/python3 tests/web/browser_test.py build/web/site build/test/tests/scenarios_json \
  build/test/tests/window_json

# Bounded runs of the fuzz targets over their seed corpora.
run_suite fuzz

# The Windows calculator, cross-compiled, its tests run under Wine.
bash scripts/wine-prefix.sh
trap 'WINEPREFIX="$PWD/build/wine" wineserver -k 2>/dev/null || true
      lctune_xvfb_stop' EXIT
run_suite windows
if [[ -n "${CI:-}" ]]; then
  run_suite sanitize
fi
