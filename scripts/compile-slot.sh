#!/usr/bin/env bash
# The compiler launcher of every build: runs the compile at once, or, where
# DINER_COMPILE_SLOTS is set, once one of that many slots (lock files in
# DINER_COMPILE_SLOT_DIR) is free. CI runs two builds side by side; a load limit lags
# behind a build that starts fast, so both once started all their compilers together and
# outgrew the machine's memory. The slots bound the compilers of every build at once.
#
#   compile-slot.sh COMPILER ARGS...
if [[ -z "${DINER_COMPILE_SLOTS:-}" ]]; then exec "$@"; fi
dir="${DINER_COMPILE_SLOT_DIR:-${TMPDIR:-/tmp}/diner-compile-slots}"
mkdir -p "$dir"
while true; do
  for ((i = 0; i < DINER_COMPILE_SLOTS; i++)); do
    exec {fd}>"$dir/$i"
    # The compiler inherits the locked descriptor, so the slot is held until it exits.
    if flock -n "$fd"; then exec "$@"; fi
    exec {fd}>&-
  done
  sleep 0.2
done
