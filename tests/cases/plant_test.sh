#!/usr/bin/env bash
# Proves that the replay can fail: a sample of the case file replays clean,
# the same sample with one wrong expectation planted in every kind of case
# gives exactly that many mismatches, and a file that declares more cases
# than it holds is refused.
# Usage: plant_test.sh case-file replay-command...
set -euo pipefail
file=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

: >"$scratch/body"
for kind in R T F S C L U M X; do
  grep -m 400 "^$kind" "$file" >>"$scratch/body" || true
done
with_header() {  # body-file count-adjustment
  printf 'lctune-cases %010d\n' $(($(wc -l <"$1") + $2))
  cat "$1"
}

with_header "$scratch/body" 0 >"$scratch/clean"
if ! "$@" "$scratch/clean" >"$scratch/out"; then
  cat "$scratch/out"
  echo "FAIL: the unplanted sample does not replay clean"
  exit 1
fi

# One plant per kind: the lowest bit of an expected double flipped, a digit of
# an expected text changed, an expected fault swapped, an extended result's
# significand changed with its double left as it was.
awk -v count="$scratch/count" '
  function flip(s, at,   c) {
    c = substr(s, at, 1)
    return substr(s, 1, at - 1) substr("1032547698badcfe", index("0123456789abcdef", c), 1) \
           substr(s, at + 1)
  }
  function plant(key) { if (key in done) return 0; done[key] = 1; ++planted; return 1 }
  {
    kind = substr($0, 1, 1)
    # A text may hold runs of blanks, so R lines are changed in place.
    if (kind == "R" && $2 ~ /^[0-9a-f]+$/ && plant("R value")) { $0 = flip($0, 19) }
    else if (kind == "R" && $2 == "C" && plant("R conversion")) {
      $0 = substr($0, 1, 3) "O" substr($0, 5) }
    else if (kind == "T" && plant("T")) { $0 = substr($0, 1, length($0) - 1) \
      substr("1234567890", index("0123456789", substr($0, length($0), 1)), 1) }
    else if (kind ~ /[FSCLUM]/ && $NF ~ /^[0-9a-f]+$/ && plant(kind)) { $NF = flip($NF, 16) }
    else if (kind ~ /[FSCL]/ && $NF ~ /^[ZIO]$/ && plant("fault")) { $NF = ($NF == "Z" ? "O" : "Z") }
    else if (kind == "X" && plant("X double")) { $NF = flip($NF, 16) }
    else if (kind == "X" && $4 ~ /^[+-][0-9a-f]+[+-]/ && plant("X parts")) { $4 = flip($4, 17) }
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
