# Sourced: starts a virtual X server when there is no display, exports
# DISPLAY, and stops the server when the calling script exits. Its screen is
# LCTUNE_XVFB_SCREEN (width x height x depth), 1280x1024x24 unless set.
if [[ -z "${DISPLAY:-}" ]]; then
  for number in $(seq 90 120); do
    [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] || break
  done
  Xvfb ":$number" -screen 0 "${LCTUNE_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
  lctune_xvfb_pid=$!
  trap 'kill "$lctune_xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X$number ]] && break
    sleep 0.05
  done
  export DISPLAY=":$number"
fi
