#!/usr/bin/env bash
# Starts the game in a window; without a display it starts one with Xvfb so that
# `make run` works on a headless machine too (a screenshot shows what it drew).
set -euo pipefail
exe="$1"; shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "run-game: no display found; running under Xvfb" >&2
exec "$(dirname "$0")/with-xvfb.sh" "$exe" "$@"
