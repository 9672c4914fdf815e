# Sourced by the end-to-end tests. skip REASON: the test cannot run on this
# machine; ctest counts it skipped, except under CI, whose machine must
# provide everything: there it fails.
skip() {
  if [[ -n "${CI:-}" ]]; then
    echo "$*: missing under CI"
    exit 1
  fi
  echo "$*; skipped"
  exit 77
}
