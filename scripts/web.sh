#!/usr/bin/env bash
# Installs what is missing, builds lctune as a web page, one folder of static
# files (build/web/site) that any static host can serve as it is, and serves
# it on 127.0.0.1 for trying it.
# Usage: web.sh [port]     web.sh --build (build only)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh web
export NODE_PATH=/usr/share/nodejs  # Emscripten's optimiser needs acorn from there
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=MinSizeRel -DLCTUNE_WERROR=ON >/dev/null
cmake --build build/web -j "$(nproc)"
[[ "${1:-}" == --build ]] && exit 0

port=${1:-8000}
echo "lctune: http://127.0.0.1:$port/ (serving build/web/site; Ctrl+C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
