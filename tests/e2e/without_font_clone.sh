#!/usr/bin/env bash
# The window with neither "MS Sans Serif" nor its fonts-wine clone: the clone's
# folder is hidden in a private mount namespace, and the layout tests must
# still find every caption whole and clear of its neighbours, at one and at
# twice the pixels.
# Usage: without_font_clone.sh qt_window_tests
set -euo pipefail
tests=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/skip.sh"
clone=/usr/share/wine/fonts
if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
  skip "needs root and mount namespaces"
fi
mkdir -p "$clone"
exec unshare -m bash -c "mount -t tmpfs none '$clone' && export QT_QPA_PLATFORM=offscreen &&
  bash '$here/../support/run_selected.sh' '$tests' \
    'WindowTest.EveryControl*:WindowTest.LabelsShow*:Table/ScenarioTest.*/StartUpValues:Table/ScenarioTest.*/BadTextIsReported' &&
  QT_SCALE_FACTOR=2 bash '$here/../support/run_selected.sh' '$tests' \
    'WindowTest.ScalesAsOne:WindowTest.EveryControl*:WindowTest.LabelsShow*'"
