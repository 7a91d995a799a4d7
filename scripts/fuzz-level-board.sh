#!/usr/bin/env bash
# Builds the whole game with clang for libFuzzer (address and undefined behaviour
# sanitizers on) in a build folder of its own, then runs a short campaign of the board
# fuzz target from a corpus seeded with the built-in levels: each input that reads as a
# level is played for a few actions in one running game. Exits non-zero when the fuzzer
# finds a crash, an abort or a sanitizer report.
#
#   scripts/fuzz-level-board.sh [seconds]      (default 60)
#
# Environment: CXX and CC (default clang++-14 and clang-14, then clang++ and clang),
# FUZZ_DIR (default build-fuzz/level_board under the repository), FUZZ_BUILD (the CMake
# build folder, default build-fuzz/cmake; one already configured for the fuzzer, as the
# sanitizer build of `make build-asan` is, is built as it stands), FUZZ_JOBS (parallel
# jobs, default 1),
# BUILD_JOBS (compile jobs, default 6), BUILD_LOAD (no new compile above this load),
# GENERATED_CONTENT_DIR (read another build's drawings instead of drawing them).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="${FUZZ_DIR:-$root/build-fuzz/level_board}"
build="${FUZZ_BUILD:-$root/build-fuzz/cmake}"
jobs="${FUZZ_JOBS:-1}"
build_jobs="${BUILD_JOBS:-6}"

cxx="${CXX:-}"
cc="${CC:-}"
if [[ -z "$cxx" ]]; then
  if command -v clang++-14 >/dev/null; then cxx=clang++-14; else cxx=clang++; fi
fi
if [[ -z "$cc" ]]; then
  if command -v clang-14 >/dev/null; then cc=clang-14; else cc=clang; fi
fi

# ccache shares objects between worktrees when paths are taken relative to /work.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
# GENERATED_CONTENT_DIR: another build's drawings, so this one draws nothing itself.
content=()
if [[ -n "${GENERATED_CONTENT_DIR:-}" ]]; then
  content=(-DDINER_BUILD_TOOLS=OFF -DDINER_GENERATED_CONTENT_DIR="$GENERATED_CONTENT_DIR")
fi
# -O1 with line tables: the sanitizers' usual level, and reports still name file and line.
if ! grep -qs '^DINER_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DDINER_FUZZ=ON -DDINER_BUILD_TESTS=OFF -DDINER_BUILD_BENCH=OFF "${content[@]}" >/dev/null
fi
# BUILD_LOAD: start no compile while the machine's load is above it (a build beside
# another takes the cores the other leaves).
load=()
if [[ -n "${BUILD_LOAD:-}" ]]; then load=(-- -l "$BUILD_LOAD"); fi
cmake --build "$build" -j "$build_jobs" --target level_board_fuzz "${load[@]}"
binary="$build/level_board_fuzz"

# Seeds: every built-in level as it is (its actions read from its own text) and with
# a few chosen actions after a NUL byte (cell index, then 0-3 up, down, left, right, 4 tap).
mkdir -p "$out/corpus" "$out/artifacts"
for level in "$root"/content/levels/*.json; do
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
