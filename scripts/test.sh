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

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DLCTUNE_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

package_test=OFF
[[ -n "${CI:-}" && $(id -u) -eq 0 ]] && package_test=ON
run_suite build/test -DLCTUNE_PACKAGE_TEST=$package_test

# The software extended type on x86-64 too: the core, command and oracle
# suites against it, bit for bit.
run_suite build/soft -DLCTUNE_SOFT_EXTENDED=ON -DLCTUNE_QT=OFF \
  -DLCTUNE_CASE_FILE="$PWD/build/test/tests/cases/cases.txt" \
  -DLCTUNE_DESIGN_CASE_FILE="$PWD/build/test/tests/design_oracle/design_cases.txt"

# 64-bit ARM, cross-compiled, its tests run under qemu-user; there the random
# oracle cases are scaled down to a quarter, every named edge case still runs.
# The window tests stay native: under the emulator their modal boxes race
# the watcher that answers them.
cmake -S . -B build/arm64 -DLCTUNE_WERROR=ON -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DLCTUNE_QT=OFF -DLCTUNE_DESIGN_CASE_FILE="$PWD/build/test/tests/design_oracle/design_cases.txt"
cmake --build build/arm64 -j "$jobs" --target core_tests window_tests app_tests web_markup_tests \
  core_oracle_tests design_tests design_oracle_tests replay_design_cases
LCTUNE_RANDOM_SCALE=4 ctest --test-dir build/arm64 --output-on-failure -j "$jobs"

# The core compiled to WebAssembly, as the web page compiles it, replays the
# test build's case files (the core's and the designer's) under node; only the
# core, the designer and the replays are built.
NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-core -DLCTUNE_WERROR=ON \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DLCTUNE_WEB=OFF -DLCTUNE_TESTS=ON \
  -DLCTUNE_CASE_FILE="$PWD/build/test/tests/cases/cases.txt" \
  -DLCTUNE_DESIGN_CASE_FILE="$PWD/build/test/tests/design_oracle/design_cases.txt"
NODE_PATH=/usr/share/nodejs cmake --build build/web-core -j "$jobs" --target replay_cases \
  replay_design_cases
ctest --test-dir build/web-core --output-on-failure -j "$jobs"

# The page in headless Chromium, driven from the scenario table and the
# window description that the native build exports. Debian's python3 holds
# Selenium and PIL; another python3 earlier in PATH may not.
bash scripts/web.sh --build
/usr/bin/python3 tests/web/browser_test.py build/web/site build/test/tests/scenarios_json \
  build/test/tests/window_json

# Bounded runs of the fuzz targets over their seed corpora.
run_suite build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DLCTUNE_FUZZ=ON -DLCTUNE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The Windows calculator, cross-compiled, its tests run under Wine.
bash scripts/wine-prefix.sh
trap 'WINEPREFIX="$PWD/build/wine" wineserver -k 2>/dev/null || true
      lctune_xvfb_stop' EXIT
run_suite build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh"
if [[ -n "${CI:-}" ]]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp" \
    run_suite build/sanitize -DLCTUNE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DLCTUNE_CASE_FILE="$PWD/build/test/tests/cases/cases.txt" \
      -DLCTUNE_DESIGN_CASE_FILE="$PWD/build/test/tests/design_oracle/design_cases.txt"
fi
