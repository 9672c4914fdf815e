# Sourced: starts a virtual X server when there is no display and exports
# DISPLAY; fails, saying why, when no server comes up. The server asks the
# system for a free display number itself (-displayfd), so two callers never
# race for one. lctune_xvfb_stop stops it; it is added to the caller's EXIT
# trap, and a caller that sets its EXIT trap later calls it from there. The
# screen is LCTUNE_XVFB_SCREEN (width x height x depth), 1280x1024x24 unless set.
lctune_xvfb_stop() {
  if [[ -n "${lctune_xvfb_pid:-}" ]]; then
    kill "$lctune_xvfb_pid" 2>/dev/null || true
    wait "$lctune_xvfb_pid" 2>/dev/null || true
    lctune_xvfb_pid=
  fi
  rm -f "${lctune_xvfb_number:-}" "${lctune_xvfb_log:-}"
}

if [[ -z "${DISPLAY:-}" ]]; then
  lctune_xvfb_number=$(mktemp)
  lctune_xvfb_log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${LCTUNE_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$lctune_xvfb_number" \
    >"$lctune_xvfb_log" 2>&1 &
  lctune_xvfb_pid=$!
  eval "lctune_xvfb_trap=($(trap -p EXIT))"
  trap "lctune_xvfb_stop; ${lctune_xvfb_trap[2]:-}" EXIT
  lctune_xvfb_display=
  for _ in $(seq 200); do
    # The number is written, with a newline, once the server takes clients.
    read -r lctune_xvfb_display <"$lctune_xvfb_number" && break
    lctune_xvfb_display=
    kill -0 "$lctune_xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -z "$lctune_xvfb_display" ]]; then
    echo "xvfb.sh: no X server came up:" >&2
    cat "$lctune_xvfb_log" >&2
    lctune_xvfb_stop
    return 1
  fi
  export DISPLAY=":$lctune_xvfb_display"
fi
