#!/usr/bin/env bash
# Runs the tests of a GoogleTest binary that a filter selects, and fails when
# any of the filter's patterns selects none: a renamed test would otherwise
# drop out of the run unnoticed.
# Usage: run_selected.sh [--emulator program] test-binary pattern[:pattern...] [more arguments]
# A cross build's binary runs under the emulator it names.
set -euo pipefail
emulator=()
if [[ ${1:-} == --emulator ]]; then
  emulator=("$2")
  shift 2
fi
binary=$1
filter=$2
shift 2
IFS=: read -ra patterns <<<"$filter"
for pattern in "${patterns[@]}"; do
  listed=$("${emulator[@]}" "$binary" --gtest_list_tests --gtest_filter="$pattern")
  grep -q '^  ' <<<"$listed" || { echo "no test matches '$pattern'"; exit 1; }
done
exec "${emulator[@]}" "$binary" --gtest_filter="$filter" "$@"
