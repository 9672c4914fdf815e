#!/usr/bin/env bash
# Black and flake8 over the tracked Python files, with the settings at the
# root. Usage: python_lint.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.py')
else
  # A source tree without its history: every file but the builds'.
  mapfile -t files < <(find . -path ./build -prune -o -name '*.py' -print)
fi
if ((${#files[@]} == 0)); then
  echo "no Python files found under $1" >&2
  exit 1
fi
status=0
black --check --diff "${files[@]}" || status=1
flake8 "${files[@]}" || status=1
exit $status
