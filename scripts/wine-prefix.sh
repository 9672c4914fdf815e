#!/usr/bin/env bash
# Makes the project's Wine prefix once: Wine's own fonts where Windows looks
# for them (else "MS Sans Serif" becomes another font), no 2 s wait when a
# window closes without a window manager, no crash dialog that would wait
# forever. It is made without the display, so that making one neither draws
# on a screen that tests read nor comes and goes among the X server's clients.
# Then keeps a wineserver running, for fast starts and so that no test's wine
# starts one of its own, and with it the prefix's desktop on this DISPLAY.
# The prefix is LCTUNE_WINEPREFIX, else build/wine; LCTUNE_WINE_DPI, where
# set, makes it a prefix of its own (the name and -dpi) with a desktop at that
# resolution (144 for 150 %). With --stop: stops the prefix's wineserver.
set -euo pipefail
export WINEPREFIX=${LCTUNE_WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build/wine}${LCTUNE_WINE_DPI:+-$LCTUNE_WINE_DPI}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ${1:-} == --stop ]]; then
  wineserver -k 2>/dev/null || true
  exit 0
fi
if [[ ! -f "$WINEPREFIX/.lctune-ready" ]]; then
  mkdir -p "$WINEPREFIX"
  env -u DISPLAY wineboot -i >/dev/null 2>&1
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
  env -u DISPLAY wine regedit "$settings" >/dev/null 2>&1
  wineserver -w
  rm -f "$settings"
  touch "$WINEPREFIX/.lctune-ready"
fi
# A persistent wineserver, detached from every pipe: one that wine starts by
# itself inherits the caller's output and keeps a test runner waiting on it.
# One already running stays if its desktop is on this display (or there is
# no display to put one on), and is started anew if not.
desktop=$WINEPREFIX/.lctune-desktop
if ! wineserver -p >/dev/null 2>&1 </dev/null; then
  [[ -z ${DISPLAY:-} || (-f $desktop && $(<"$desktop") == "$DISPLAY") ]] && exit 0
  wineserver -k || true
  wineserver -w
  wineserver -p >/dev/null 2>&1 </dev/null
fi
rm -f "$desktop"
if [[ -z ${DISPLAY:-} ]]; then
  wine cmd.exe /c exit >/dev/null 2>&1 </dev/null
  exit 0
fi
# The desktop, brought up now and kept as long as the server by a program
# that waits for ever (cmd reading a pipe nobody writes), and checked: a
# desktop without its display driver leaves every window of the prefix
# unshown for as long as it lasts. Else each test's first window starts it
# anew, on a display that other clients leave and join (Xvfb resets when its
# last client leaves). Held, it is a client of the X server the whole time.
hold=$WINEPREFIX/.lctune-hold
[[ -p $hold ]] || mkfifo "$hold"
setsid wine cmd.exe /c "rundll32.exe user32.dll,GetDesktopWindow & set /p _=" \
  <>"$hold" >/dev/null 2>&1 &
# Its desktop process names the driver it loaded, or the error, in the
# registry.
drivers=
deadline=$((SECONDS + 60))
until [[ $drivers == *GraphicsDriver* || $drivers == *DriverError* ]] ||
  ((SECONDS > deadline)); do
  sleep 0.2
  drivers=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Video' /s \
    </dev/null 2>/dev/null | tr -d '\r')
done
if [[ $drivers != *GraphicsDriver* || $drivers == *DriverError* ]]; then
  echo "wine-prefix.sh: the desktop of $WINEPREFIX has no display driver on $DISPLAY" >&2
  grep DriverError <<<"$drivers" >&2 || true
  wineserver -k
  exit 1
fi
echo "$DISPLAY" >"$desktop"
