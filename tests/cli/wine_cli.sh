#!/usr/bin/env bash
# lctune-cli.exe under Wine: the window's example as text, a JSON object
# parsed back, a bad value (exit 2) and an arithmetic fault (exit 1).
# Usage: wine_cli.sh EMULATOR lctune-cli.exe
set -uo pipefail
emulator=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Runs the program; sets code, and leaves its output in $work/out and $work/err
# with the console's line ends made Unix ones.
run() {
  "$emulator" "$program" "$@" >"$work/out.raw" 2>"$work/err.raw" </dev/null
  code=$?
  tr -d '\r' <"$work/out.raw" >"$work/out"
  tr -d '\r' <"$work/err.raw" >"$work/err"
}

fail() {
  echo "FAIL: $*"
  echo "  stdout: $(cat "$work/out")"
  echo "  stderr: $(cat "$work/err")"
  failures=$((failures + 1))
}

freqs=(freqs --inductance 1 --stray 5 --cmax 415 --cmin 10)

run "${freqs[@]}"
[[ $code == 0 && $(cat "$work/out") == $'Min F  7.766 MHz\nMax F  41.094 MHz' ]] ||
  fail "freqs: the window's 7.766 and 41.094 (exit $code)"

run "${freqs[@]}" --inductance 1n
[[ $code == 0 && $(cat "$work/out") == $'Min F  245.581 MHz\nMax F  1299.495 MHz' ]] ||
  fail "freqs in nH: 245.581 and 1299.495 (exit $code)"

# f = 1000 / (2 pi sqrt(L C)) by python's own arithmetic.
# The micro sign as typed reaches the reader as UTF-8, whatever the ANSI
# code page, and a message in UTF-8 comes back as written.
run "${freqs[@]}" --inductance 1000nH
want=$(cat "$work/out")
run "${freqs[@]}" --inductance 1µH
[[ $code == 0 && $(cat "$work/out") == "$want" ]] || fail "1µH read as 1 uH (exit $code)"
run pad --stray 0 --cmin 10 --cmax 30 --band 5..10M
[[ $code == 1 && $(cat "$work/err") == *"(fmax/fmin)² = 4.00000"* ]] ||
  fail "a reason with its superscript two, exit 1 (exit $code)"

run "${freqs[@]}" --json
[[ $code == 0 ]] || fail "freqs --json exited $code"
python3 -c '
import json, math, sys
j = json.load(open(sys.argv[1]))
assert j["inputs"]["l_uh"] == 1, j
for key, c in (("min_f_mhz", 420), ("max_f_mhz", 15)):
    f = 1000 / (2 * math.pi * math.sqrt(c))
    assert abs(j[key] - f) <= 1e-14 * f, (key, j[key], f)
assert j["min_f_text"] == "7.766" and j["max_f_text"] == "41.094", j
' "$work/out" || fail "freqs --json: not the closed form"

run tune --inductance 4u7 --stray 5 --varicap BB135 --volts 1..8 --count 8 --json
python3 -c '
import json, sys
j = json.load(open(sys.argv[1]))
assert len(j["points"]) == 8 and j["model"] == "junction", j
assert j["points"][0]["f_mhz"] < j["points"][-1]["f_mhz"]
' "$work/out" || fail "tune --json (exit $code)"

run "${freqs[@]}" --inductance abc
[[ $code == 2 && $(cat "$work/err") == "lctune-cli: --inductance: abc: not an inductance" ]] ||
  fail "a bad value: exit 2 naming the option (exit $code)"

run freqs --stray 5 --cmax 415 --cmin 10
[[ $code == 2 && $(head -1 "$work/err") == "lctune-cli: --inductance is required" ]] ||
  fail "a missing option: exit 2 (exit $code)"

run "${freqs[@]}" --inductance 0
[[ $code == 1 && $(cat "$work/err") == "lctune-cli: Floating point division by zero." ]] ||
  fail "L = 0: the window's division by zero, exit 1 (exit $code)"

run --version
[[ $code == 0 && $(cat "$work/out") == lctune-cli\ [0-9]*.[0-9]*.[0-9]* ]] ||
  fail "--version (exit $code)"

((failures == 0)) && echo "lctune-cli.exe: every case passed under Wine"
exit $((failures > 0))
