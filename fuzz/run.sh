#!/usr/bin/env bash
# Runs one fuzz target over its committed seed corpus, writing what it finds
# to a scratch corpus rather than into the repository.
# Usage: run.sh fuzzer seed-corpus [libFuzzer options...]
set -euo pipefail
fuzzer=$1
seeds=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$fuzzer" -max_len=256 -print_final_stats=1 "$@" \
  "$scratch" "$seeds" 2>&1 | grep -aE "^(#|stat::|==|SUMMARY|session|text|value|operation|wrong|INFO: (Running|Seed|Loaded|Done))" \
  | grep -avE "^#[0-9]+\s+(NEW|REDUCE|pulse)" || true
exit "${PIPESTATUS[0]}"
