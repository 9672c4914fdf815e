#!/usr/bin/env bash
# Installs, through apt-get, whichever of the Debian packages lctune needs are
# missing (for test, also the browser tests' axe-core through npm).
# Usage: deps.sh build|test|windows|web|screenshot
set -euo pipefail

packages=(cmake g++ make pkg-config libfast-float-dev libcli11-dev nlohmann-json3-dev qt6-base-dev
          fonts-wine fonts-dejavu-core)
# The web page: Emscripten, and fontTools to turn the fonts-wine bitmaps into
# outlines a browser draws; Chromium to drive it.
web=(cmake make emscripten libfast-float-dev fonts-wine python3 python3-fonttools python3-brotli)
browser=(chromium chromium-driver python3-selenium python3-pil)
case "${1:-build}" in
  build) ;;
  test) packages+=(libgtest-dev libgmock-dev googletest libmpfr-dev libgmp-dev xvfb xdotool clang-format
                   black flake8 eslint
                   groff-base
                   desktop-file-utils appstream clang libclang-rt-14-dev locales
                   g++-mingw-w64-x86-64-posix wine wine64
                   g++-aarch64-linux-gnu qemu-user-static libmpfr-dev:arm64 libgmp-dev:arm64
                   qt6-base-dev:arm64
                   "${web[@]}" "${browser[@]}") ;;
  windows) packages=(cmake make libfast-float-dev libcli11-dev nlohmann-json3-dev g++-mingw-w64-x86-64-posix) ;;
  web) packages=("${web[@]}") ;;
  screenshot) packages+=(xvfb xdotool imagemagick g++-mingw-w64-x86-64-posix wine wine64
                         "${web[@]}" "${browser[@]}") ;;
  *) echo "usage: deps.sh build|test|windows|web|screenshot" >&2; exit 2 ;;
esac
# The browser tests' axe-core comes from npm (below); some Node.js packages
# bring npm themselves.
[[ ${1:-build} == test ]] && ! command -v npm >/dev/null && packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  # The ARM suite links Debian's arm64 packages (multiarch).
  if [[ " ${missing[*]}" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo[@]}" dpkg --add-architecture arm64
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# The tests read numbers under a comma locale and start the window under
# en_US; each is generated once.
if [[ ${1:-build} == test ]]; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  generate=()
  for wanted in de_DE en_US; do
    locale -a | grep -qx "$wanted.utf8" && continue
    generate+=("$wanted.UTF-8")
    "${sudo[@]}" sed -i "s/^# *\($wanted.UTF-8 UTF-8\)$/\1/" /etc/locale.gen
    grep -qx "$wanted.UTF-8 UTF-8" /etc/locale.gen ||
      echo "$wanted.UTF-8 UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  done
  if ((${#generate[@]})); then
    echo "Generating: ${generate[*]}"
    "${sudo[@]}" locale-gen >/dev/null
  fi
fi

# axe-core for the browser tests, at the version tests/web/package.json pins,
# into build/npm; no lock file, which would name the registry.
if [[ ${1:-build} == test ]]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  npm_dir=$root/build/npm
  if ! cmp -s "$root/tests/web/package.json" "$npm_dir/package.json" ||
    [[ ! -f $npm_dir/node_modules/axe-core/axe.min.js ]]; then
    echo "Installing from npm: axe-core"
    mkdir -p "$npm_dir"
    cp "$root/tests/web/package.json" "$npm_dir/package.json"
    npm install --prefix "$npm_dir" --no-package-lock --no-audit --no-fund --ignore-scripts \
      --loglevel=error >/dev/null
  fi
fi
