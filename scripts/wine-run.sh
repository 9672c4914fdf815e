#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix, quietly and
# offline. Used as CMake's cross-compiling emulator. The prefix is the one
# scripts/wine-prefix.sh makes in the same environment.
set -euo pipefail
export WINEPREFIX=${LCTUNE_WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build/wine}${LCTUNE_WINE_DPI:+-$LCTUNE_WINE_DPI}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
