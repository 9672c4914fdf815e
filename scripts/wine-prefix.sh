#!/usr/bin/env bash
# Makes the project's Wine prefix once: Wine's own fonts where Windows looks
# for them (else "MS Sans Serif" becomes another font), no 2 s wait when a
# window closes without a window manager, no crash dialog that would wait
# forever. Then keeps a wineserver running, for fast starts and so that no
# test's wine starts one of its own. LCTUNE_WINE_DPI, where set, gives the
# prefix a desktop at that resolution (144 for 150 %).
set -euo pipefail
export WINEPREFIX=${LCTUNE_WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f "$WINEPREFIX/.lctune-ready" ]]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  settings=$(mktemp --suffix=.reg)
  cat >"$settings" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  if [[ -n "${LCTUNE_WINE_DPI:-}" ]]; then
    printf '\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' \
      "$LCTUNE_WINE_DPI" >>"$settings"
  fi
  wine regedit "$settings" >/dev/null 2>&1
  wineserver -w
  rm -f "$settings"
  touch "$WINEPREFIX/.lctune-ready"
fi
# A persistent wineserver, detached from every pipe: one that wine starts by
# itself inherits the caller's output and keeps a test runner waiting on it.
wineserver -p >/dev/null 2>&1 </dev/null || true
wine cmd.exe /c exit >/dev/null 2>&1 </dev/null
