#!/usr/bin/env bash
# Installs, through apt-get, whichever of the Debian packages lctune needs are
# missing. Usage: deps.sh build|test
set -euo pipefail

packages=(cmake g++ make pkg-config)
if [[ "${1:-build}" == test ]]; then
  packages+=(libgtest-dev libgmock-dev libmpfr-dev libgmp-dev)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
