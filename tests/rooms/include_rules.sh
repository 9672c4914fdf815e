#!/usr/bin/env bash
# Holds the rooms to the way the code depends, by the project headers each
# file includes: core/ only core; design/ only core and design; report/ only
# core, design and report; keep/ only core, design, report and keep;
# window/ only core, design, report, keep and window; the
# toolkit's shared files and each back end (toolkit/NAME/) only core, window,
# the shared toolkit files and their own folder, never another back end; an
# entry point (app/NAME/) only its own back end; nothing in core, window or
# toolkit includes app. Usage: include_rules.sh source-root
set -uo pipefail
root=${1:?usage: include_rules.sh source-root}
cd "$root" || exit 2

breaches=0
checked=0
breach() {
  echo "$1 includes \"$2\": $3"
  breaches=$((breaches + 1))
}

while IFS= read -r file; do
  checked=$((checked + 1))
  room=${file%%/*}
  rest=${file#*/}
  backend=
  [[ $room == toolkit || $room == app ]] && [[ $rest == */* ]] && backend=${rest%%/*}
  while IFS= read -r header; do
    target=${header%%/*}
    case $target in
      core | design | report | keep | window | toolkit | app) ;;
      *) continue ;;  # the standard library, a toolkit's own, or a file beside it
    esac
    theirs=${header#*/}
    other=
    [[ $target == toolkit && $theirs == */* ]] && other=${theirs%%/*}
    case $room in
      core) [[ $target == core ]] || breach "$file" "$header" "core uses only core" ;;
      design) [[ $target == core || $target == design ]] ||
        breach "$file" "$header" "design uses only core and design" ;;
      report) [[ $target == core || $target == design || $target == report ]] ||
        breach "$file" "$header" "report uses only core, design and report" ;;
      keep) [[ $target == core || $target == design || $target == report || $target == keep ]] ||
        breach "$file" "$header" "keep uses only core, design, report and keep" ;;
      window) [[ $target == core || $target == design || $target == report || $target == keep ||
        $target == window ]] ||
        breach "$file" "$header" "window uses only core, design, report, keep and window" ;;
      toolkit)
        if [[ $target == app ]]; then
          breach "$file" "$header" "no back end uses app"
        elif [[ -n $other && $other != "$backend" ]]; then
          breach "$file" "$header" "a back end never uses another"
        fi
        ;;
      app)
        if [[ -n $other && -n $backend && $other != "$backend" ]]; then
          breach "$file" "$header" "an entry point uses only its own back end"
        elif [[ -n $other && -z $backend ]]; then
          breach "$file" "$header" "the shared application wiring uses no back end"
        fi
        ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find core design report keep window toolkit app -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if ((checked == 0)); then
  echo "no source files under $root"
  exit 1
fi
if ((breaches > 0)); then
  echo "$breaches include(s) break the rooms' rule"
  exit 1
fi
echo "$checked files keep to their rooms"
