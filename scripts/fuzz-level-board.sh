#!/usr/bin/env bash
# Builds the whole game with clang for libFuzzer (address and undefined behaviour
# sanitizers on) in a build folder of its own, then runs a short campaign of the board
# fuzz target from a corpus seeded with the built-in levels: each input that reads as a
# level is played for a few actions in one running game. Exits non-zero when the fuzzer
# finds a crash, an abort or a sanitizer report.
#
#   scripts/fuzz-level-board.sh [seconds]      (default 60)
#
# Environment: FUZZ_DIR (default build-fuzz/level_board under the repository), FUZZ_JOBS
# (parallel jobs, default 1), FUZZ_SEED_EVERY (seed with every Nth built-in level, default 1); the build's own in scripts/fuzz-build.sh (FUZZ_BUILD...).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="${FUZZ_DIR:-$root/build-fuzz/level_board}"
jobs="${FUZZ_JOBS:-1}"
# shellcheck source=scripts/fuzz-build.sh
source "$root/scripts/fuzz-build.sh"
fuzz_build level_board_fuzz
binary="$fuzz_binary"

# Seeds: every built-in level as it is (its actions read from its own text) and with
# a few chosen actions after a NUL byte (cell index, then 0-3 up, down, left, right, 4 tap).
mkdir -p "$out/corpus" "$out/artifacts"
# FUZZ_SEED_EVERY=N seeds with every Nth built-in level only: the fuzzer plays each seed
# once before its time starts to count, a few a second under the sanitizers.
every="${FUZZ_SEED_EVERY:-1}"
index=0
for level in "$root"/content/levels/*.json; do
  index=$((index + 1))
  if ((index % every != 0)); then continue; fi
  name="$(basename "$level" .json)"
  cp "$level" "$out/corpus/$name"
  { cat "$level"; printf '\0\003\003\010\001\021\004\002\000'; } >"$out/corpus/${name}_moves"
done

# Leak checks rerun every input whose allocations outlive it, and the running game keeps
# caches across inputs: they cost most of the speed, so they are off unless
# ASAN_OPTIONS asks (detect_leaks=1).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$out"
parallel=()
if [[ "$jobs" -gt 1 ]]; then parallel=(-jobs="$jobs" -workers="$jobs"); fi
status=0
"$binary" -max_total_time="$seconds" -max_len=65536 -timeout=120 -rss_limit_mb=4096 \
  "${parallel[@]}" -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" "$out/corpus" || status=$?
if [[ $status -ne 0 ]]; then
  echo "fuzz-level-board: the fuzzer stopped with status $status; crash inputs are in $out/artifacts" >&2
  exit "$status"
fi
if compgen -G "$out/artifacts/*" >/dev/null; then
  echo "fuzz-level-board: crash inputs were written to $out/artifacts" >&2
  exit 1
fi
echo "fuzz-level-board: no crash in ${seconds}s"
