#!/usr/bin/env bash
# ESLint (.eslintrc.json) and clang-format (.clang-format, its JavaScript
# section) over the tracked scripts: every .js, and every .js.in template as
# the script it is. Usage: js_lint.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.js' '*.js.in')
else
  # A source tree without its history: every script but the builds'.
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.js' -o -name '*.js.in' \) -print)
fi
if ((${#files[@]} == 0)); then
  echo "no scripts found under $1" >&2
  exit 1
fi
# Debian's eslint finds its modules there; a node from elsewhere does not.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
status=0
eslint --format unix --max-warnings 0 "${files[@]}" || status=1
for file in "${files[@]}"; do
  # A template is formatted as the script it becomes.
  if ! out=$(clang-format --dry-run -Werror --assume-filename="${file%.in}" <"$file" 2>&1); then
    echo "${out//<stdin>/$file}" >&2
    status=1
  fi
done
exit $status
