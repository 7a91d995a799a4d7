#!/usr/bin/env bash
# Builds the level reader's fuzz target with clang's libFuzzer (address and undefined
# behaviour sanitizers on) and runs a short campaign from a corpus seeded with the
# built-in levels. Exits non-zero when the fuzzer finds a crash, a leak or a sanitizer
# report.
#
#   scripts/fuzz-level-reader.sh [seconds]      (default 60)
#
# Environment: FUZZ_DIR (default build-fuzz/level_reader under the repository), FUZZ_JOBS
# (parallel jobs, default 1); the build's own in scripts/fuzz-build.sh (FUZZ_BUILD...).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="${FUZZ_DIR:-$root/build-fuzz/level_reader}"
jobs="${FUZZ_JOBS:-1}"
# shellcheck source=scripts/fuzz-build.sh
source "$root/scripts/fuzz-build.sh"
fuzz_build level_reader_fuzz
binary="$fuzz_binary"
mkdir -p "$out/corpus" "$out/artifacts"

# Seeds: every built-in level and a few small shapes the levels do not show.
cp "$root"/content/levels/*.json "$out/corpus/"
printf '%s' '{"Moves":1,"Frame":[{"x":0,"y":0}]}' >"$out/corpus/seed_minimal"
printf '%s' '{"Frame":null,"ChipFillColors":[],"AutomatedGoals":{"Level":[7],"Plaids":null}}' >"$out/corpus/seed_nulls"
printf '%s' 'null' >"$out/corpus/seed_null"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$out"
parallel=()
if [[ "$jobs" -gt 1 ]]; then parallel=(-jobs="$jobs" -workers="$jobs"); fi
status=0
"$binary" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  "${parallel[@]}" -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" "$out/corpus" || status=$?
if [[ $status -ne 0 ]]; then
  echo "fuzz-level-reader: the fuzzer stopped with status $status; crash inputs are in $out/artifacts" >&2
  exit "$status"
fi
if compgen -G "$out/artifacts/*" >/dev/null; then
  echo "fuzz-level-reader: crash inputs were written to $out/artifacts" >&2
  exit 1
fi
echo "fuzz-level-reader: no crash in ${seconds}s"
