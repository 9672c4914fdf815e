#!/usr/bin/env bash
# Proves that the design replay can fail: a sample of the case file replays
# clean; the same sample with one wrong expectation planted in every kind of
# case (the lowest bit of a result, a fault letter, a digit of a text) gives
# exactly that many mismatches; a file that declares more cases than it
# holds is refused.
# Usage: plant_test.sh case-file replay-command...
set -euo pipefail
file=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LCTUNE_RANDOM_SCALE=1  # the sample runs whole

: >"$scratch/body"
for kind in l p e w J K c v b q a u f P n s W T M A S; do
  grep -m 300 -E "^\*?$kind " "$file" >>"$scratch/body" || true
done
with_header() {  # body-file count-adjustment
  printf 'lctune-design-cases %010d\n' $(($(wc -l <"$1") + $2))
  cat "$1"
}

with_header "$scratch/body" 0 >"$scratch/clean"
if ! "$@" "$scratch/clean" >"$scratch/out"; then
  cat "$scratch/out"
  echo "FAIL: the unplanted sample does not replay clean"
  exit 1
fi

awk -v count="$scratch/count" '
  function flip(s, at,   c) {
    c = substr(s, at, 1)
    return substr(s, 1, at - 1) substr("1032547698badcfe", index("0123456789abcdef", c), 1) \
           substr(s, at + 1)
  }
  function plant(key) { if (key in done) return 0; done[key] = 1; ++planted; return 1 }
  {
    kind = substr($0, 1, 1) == "*" ? substr($0, 2, 1) : substr($0, 1, 1)
    if (kind == "s") {
      # A text: its last digit changed.
      if (plant("s")) {
        c = substr($0, length($0), 1)
        if (c ~ /[0-9]/) {
          $0 = substr($0, 1, length($0) - 1) substr("1234567890", index("0123456789", c), 1)
        } else { --planted; delete done["s"] }
      }
    } else if (length($NF) == 16 && $NF ~ /^[0-9a-f]+$/ && plant(kind " value")) { $NF = flip($NF, 16) }
    else if ($NF ~ /^[DIOZ]$/ && plant("fault")) { $NF = ($NF == "D" ? "O" : "D") }
    print
  }
  END { print planted > count }' "$scratch/body" >"$scratch/planted-body"
planted=$(cat "$scratch/count")
with_header "$scratch/planted-body" 0 >"$scratch/planted"
status=0
"$@" "$scratch/planted" >"$scratch/out" || status=$?
if [[ $status -ne 1 ]] || ! grep -q ": $planted mismatches$" "$scratch/out"; then
  cat "$scratch/out"
  echo "FAIL: $planted planted mismatches, replay exit status $status"
  exit 1
fi
echo "planted $planted wrong expectations: all $planted found"

with_header "$scratch/body" 1 >"$scratch/short"
status=0
"$@" "$scratch/short" >"$scratch/out" 2>&1 || status=$?
if [[ $status -ne 2 ]]; then
  cat "$scratch/out"
  echo "FAIL: a file short of a case gives exit status $status"
  exit 1
fi
echo "a file short of a case is refused"
