#!/usr/bin/env bash
# Runs run.sh on a target that fails on purpose and passes only when the run
# fails with the finding shown, and nothing unfiltered shown with it.
# Usage: expect_finding.sh run.sh fuzzer seed-corpus summary [libFuzzer options...]
set -uo pipefail
runner=$1
fuzzer=$2
seeds=$3
summary=$4
shift 4
output=$(bash "$runner" "$fuzzer" "$seeds" "$@" 2>&1)
status=$?
echo "$output"
if ((status == 0)); then
  echo "the runner passed a target that fails"
  exit 1
fi
grep -q "^SUMMARY: libFuzzer: $summary" <<<"$output" || { echo "no '$summary' shown"; exit 1; }
if grep -qE '^\s+#[0-9]+ ' <<<"$output"; then
  echo "stack frames shown unfiltered"
  exit 1
fi
echo "the runner failed with exit code $status on the $summary"
