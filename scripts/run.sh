#!/usr/bin/env bash
# Installs what is missing, builds lctune and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLCTUNE_TESTS=OFF
cmake --build build/release -j "$(nproc)"
exec build/release/app/lctune
