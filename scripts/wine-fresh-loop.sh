#!/usr/bin/env bash
# Runs the Windows suite on N fresh Wine prefixes, one after another, as a
# new machine meets them: each run makes its prefix (and the 144-dpi one the
# suite makes itself) anew, runs the tests, stops the prefixes' wineservers
# and reports. Fails if any run fails; a failed run's prefixes and log stay.
# For people to run, not part of the test command.
# Usage: wine-fresh-loop.sh [N [ctest options...]]   (N is 10 unless given)
# LCTUNE_WINE_BUILD: the configured and built Windows build (build/windows);
# LCTUNE_WINE_FRESH_DIR: where the prefixes and logs go (build/wine-fresh);
# LCTUNE_WINE_TESTS: the tests, a ctest -R pattern ('win32|wine').
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
shift || true
build=${LCTUNE_WINE_BUILD:-build/windows}
dir=${LCTUNE_WINE_FRESH_DIR:-$PWD/build/wine-fresh}
tests=${LCTUNE_WINE_TESTS:-win32|wine}
if [[ ! -f $build/CTestTestfile.cmake ]]; then
  echo "wine-fresh-loop.sh: no Windows build in $build; make one as scripts/test.sh does" >&2
  exit 2
fi
unset LCTUNE_WINE_DPI
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

source scripts/xvfb.sh
stop() {
  local prefix
  for prefix in "${LCTUNE_WINEPREFIX:-}" "${LCTUNE_WINEPREFIX:+$LCTUNE_WINEPREFIX-144}"; do
    if [[ -n $prefix ]]; then WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; fi
  done
}
trap 'stop; lctune_xvfb_stop' EXIT

failures=0
times=()
for ((run = 1; run <= runs; ++run)); do
  export LCTUNE_WINEPREFIX=$dir/$run
  stop
  rm -rf "$LCTUNE_WINEPREFIX" "$LCTUNE_WINEPREFIX-144"
  log=$dir/run-$run.log
  start=$SECONDS
  result=passed
  if ! bash scripts/wine-prefix.sh >"$log" 2>&1; then
    result="failed (the prefix)"
  fi
  made=$((SECONDS - start))
  if [[ $result == passed ]] &&
    ! ctest --test-dir "$build" -R "$tests" -j "$(nproc)" --output-on-failure "$@" >>"$log" 2>&1; then
    result=failed
  fi
  stop
  took=$((SECONDS - start))
  times+=("$took")
  echo "run $run of $runs: $result in $took s (prefix $made s, tests $((took - made)) s)"
  if [[ $result == passed ]]; then
    rm -rf "$LCTUNE_WINEPREFIX" "$LCTUNE_WINEPREFIX-144" "$log"
  else
    failures=$((failures + 1))
    grep -E '^FAIL|\*\*\*|tests passed' "$log" | sed 's/^/  /' || true
    echo "  log: $log"
  fi
done
echo "$((runs - failures)) of $runs runs passed; seconds per run: ${times[*]}"
((failures == 0))
