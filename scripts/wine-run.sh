#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix, quietly and
# offline. Used as CMake's cross-compiling emulator.
set -euo pipefail
export WINEPREFIX=${LCTUNE_WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
