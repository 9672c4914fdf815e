#!/usr/bin/env bash
# Installs, through apt-get, whichever of the Debian packages lctune needs are
# missing. Usage: deps.sh build|test|windows|web|screenshot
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
                   groff-base
                   desktop-file-utils appstream clang libclang-rt-14-dev locales
                   g++-mingw-w64-x86-64-posix wine wine64
                   g++-aarch64-linux-gnu qemu-user-static libmpfr-dev:arm64 libgmp-dev:arm64
                   "${web[@]}" "${browser[@]}") ;;
  windows) packages=(cmake make libfast-float-dev libcli11-dev nlohmann-json3-dev g++-mingw-w64-x86-64-posix) ;;
  web) packages=("${web[@]}") ;;
  screenshot) packages+=(xvfb xdotool imagemagick g++-mingw-w64-x86-64-posix wine wine64
                         "${web[@]}" "${browser[@]}") ;;
  *) echo "usage: deps.sh build|test|windows|web|screenshot" >&2; exit 2 ;;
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
