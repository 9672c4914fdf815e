#!/usr/bin/env bash
# The manual page reads without a warning from groff, and documents every
# command and every option the program's own help lists.
# Usage: man_page.sh lctune-cli.1 lctune-cli
set -euo pipefail
page=$1
program=$2

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [[ -n $warnings ]]; then
  echo "groff warns about $page:"
  echo "$warnings"
  exit 1
fi

# Options as roff writes them: each "-" escaped.
roff() { sed 's/-/\\-/g' <<<"$1"; }
missing=0
commands=$("$program" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }')
[[ -n $commands ]] || { echo "no commands in the program's help"; exit 1; }
for command in $commands; do
  if ! grep -qx "\.SS $command" "$page"; then
    echo "the manual page has no section for the command $command"
    missing=1
  fi
  for option in $("$program" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -qF -- "$(roff "$option")" "$page"; then
      echo "the manual page does not mention $command's option $option"
      missing=1
    fi
  done
done
exit $missing
