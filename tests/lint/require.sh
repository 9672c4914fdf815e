#!/usr/bin/env bash
# Runs a check whose tools may be missing: under CI a missing tool fails the
# check, elsewhere it is skipped (exit 77) and says why.
# Usage: require.sh TOOL... -- COMMAND [ARG...]
set -euo pipefail
missing=()
while (($#)) && [[ $1 != -- ]]; do
  command -v "$1" >/dev/null || missing+=("$1")
  shift
done
shift
if ((${#missing[@]})); then
  if [[ -n ${CI:-} ]]; then
    echo "not installed under CI: ${missing[*]} (scripts/deps.sh test installs it)" >&2
    exit 1
  fi
  echo "skipped: ${missing[*]} not installed (scripts/deps.sh test installs it)"
  exit 77
fi
exec "$@"
