#!/usr/bin/env bash
# Builds the Debian package, installs it with dpkg, starts the installed
# program under the X server as a user would and checks its window, runs the
# installed command line and finds its manual page, then removes the package
# and checks that nothing of it is left.
# Usage: debian_package.sh build-dir real_window.sh
set -euo pipefail
build=$1
check_window=$2
source "$(dirname "$0")/skip.sh"
[[ $(id -u) -eq 0 ]] || skip "needs root to install a package"
[[ -n "${DISPLAY:-}" ]] || skip "no X display"

cd "$build"
rm -f lctune_*.deb
cpack -G DEB >/dev/null
deb=$(ls lctune_*.deb)
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || { echo "no Qt dependency declared"; exit 1; }
dpkg-deb --field "$deb" Depends | grep -q fonts-wine || { echo "no fonts-wine dependency declared"; exit 1; }

dpkg -i "$deb"
trap 'dpkg -r lctune >/dev/null 2>&1 || true' EXIT
for file in /usr/bin/lctune /usr/bin/lctune-cli /usr/share/man/man1/lctune-cli.1 \
  /usr/share/applications/io.github.lctune.lctune.desktop \
  /usr/share/metainfo/io.github.lctune.lctune.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/io.github.lctune.lctune.svg \
  /usr/share/icons/hicolor/48x48/apps/io.github.lctune.lctune.png; do
  [[ -e $file ]] || { echo "missing after install: $file"; exit 1; }
done
bash "$check_window" /usr/bin/lctune
cli=$(LC_ALL=C /usr/bin/lctune-cli freqs --inductance 1 --stray 5 --cmax 415 --cmin 10)
[[ $cli == $'Min F  7.766 MHz\nMax F  41.094 MHz' ]] || { echo "installed lctune-cli printed: $cli"; exit 1; }

dpkg -r lctune
trap - EXIT
left=$(dpkg -L lctune 2>/dev/null || true)
[[ -z "$left" && ! -e /usr/bin/lctune && ! -e /usr/bin/lctune-cli ]] ||
  { echo "left behind after removal"; exit 1; }
echo "installed, started and removed $deb"
