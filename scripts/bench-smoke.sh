#!/usr/bin/env bash
# Every benchmark program of a build run once, briefly: each benchmark for as few
# iterations as it allows, no timing read. A program that aborts, fails a check or
# cannot find its content fails the run, so a bench that stops building its fixture
# is found when it breaks, not when someone next measures.
#
#   scripts/bench-smoke.sh [BUILD]      (default build)
set -euo pipefail
build="${1:-build}"
shopt -s nullglob
benches=("$build"/bench/bench_*)
if ((${#benches[@]} == 0)); then
  echo "bench-smoke: no benchmark programs in $build/bench" >&2
  exit 1
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
failed=()
for bench in "${benches[@]}"; do
  [[ -x "$bench" && -f "$bench" ]] || continue
  t0=$SECONDS
  if "$bench" --benchmark_min_time=0.001 >"$log" 2>&1; then
    echo "bench-smoke: $(basename "$bench") ran ($((SECONDS - t0)) s)"
  else
    echo "bench-smoke: $(basename "$bench") failed:" >&2
    tail -n 20 "$log" >&2
    failed+=("$(basename "$bench")")
  fi
done
if ((${#failed[@]} > 0)); then
  echo "bench-smoke: failed: ${failed[*]}" >&2
  exit 1
fi
