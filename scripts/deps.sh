#!/usr/bin/env bash
# Installs, through apt-get, whichever of the Debian packages lctune needs are
# missing. Usage: deps.sh build|test|windows|screenshot
set -euo pipefail

packages=(cmake g++ make pkg-config libfast-float-dev qt6-base-dev fonts-wine fonts-dejavu-core)
case "${1:-build}" in
  build) ;;
  test) packages+=(libgtest-dev libgmock-dev googletest libmpfr-dev libgmp-dev xvfb xdotool clang-format
                   desktop-file-utils appstream clang libclang-rt-14-dev
                   g++-mingw-w64-x86-64-posix wine wine64) ;;
  windows) packages=(cmake make libfast-float-dev g++-mingw-w64-x86-64-posix) ;;
  screenshot) packages+=(xvfb xdotool imagemagick g++-mingw-w64-x86-64-posix wine wine64) ;;
  *) echo "usage: deps.sh build|test|windows|screenshot" >&2; exit 2 ;;
esac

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
