#!/usr/bin/env bash
# Runs one fuzz target over its committed seed corpus, writing what it finds
# to a scratch corpus rather than into the repository, and fails when the
# target does: a crash, a sanitizer report, a broken oracle check or an input
# that runs past the time limit. Only the lines that tell what happened are
# shown. Crashing inputs are written to the working directory.
# Usage: run.sh fuzzer seed-corpus [libFuzzer options...]
set -euo pipefail
fuzzer=$1
seeds=$2
shift 2
[[ -x $fuzzer && -d $seeds ]] || { echo "run.sh: no fuzzer $fuzzer or no corpus $seeds"; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
set +e
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$fuzzer" -max_len=256 -timeout=10 \
  -print_final_stats=1 "$@" "$scratch" "$seeds" 2>&1 |
  grep -aE "^(#|stat::|==|SUMMARY|session|text|value|operation|wrong|artifact_prefix|INFO: (Running|Seed|Loaded|Done))" |
  grep -avE "^#[0-9]+\s+(NEW|REDUCE|pulse)"
status=${PIPESTATUS[0]}
set -e
if ((status != 0)); then
  echo "run.sh: $(basename "$fuzzer") failed with exit code $status"
  exit 1
fi
