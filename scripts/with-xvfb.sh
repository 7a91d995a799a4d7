#!/usr/bin/env bash
# Runs a command on an X display of its own: an Xvfb server that takes a free display
# number by itself (-displayfd), so games and checks started side by side never race for
# one, as `xvfb-run -a` can. Usage: with-xvfb.sh COMMAND [ARGS...]; exits with COMMAND's code.
set -euo pipefail
dir="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
stop() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT
# The number is written once the server takes connections.
for _ in $(seq 1 1000); do
  [[ -s "$dir/display" ]] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with-xvfb: Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
    exit 1
  fi
  sleep 0.01
done
[[ -s "$dir/display" ]] || { echo "with-xvfb: Xvfb gave no display within 10 s" >&2; exit 1; }
rc=0
DISPLAY=":$(head -n 1 "$dir/display")" "$@" || rc=$?
exit $rc
