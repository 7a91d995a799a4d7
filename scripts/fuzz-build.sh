#!/usr/bin/env bash
# Sourced by the fuzz scripts: fuzz_build TARGET builds a fuzz target of the game, built
# with clang for libFuzzer (address and undefined behaviour sanitizers on), in a CMake
# build folder of its own, and sets fuzz_binary to it.
#
# Environment: CXX and CC (default clang++-14 and clang-14, then clang++ and clang),
# FUZZ_BUILD (the CMake build folder, default build-fuzz/cmake; one already configured for
# the fuzzer, as the sanitizer build of `make build-asan` is, is built as it stands),
# BUILD_JOBS (compile jobs, default 6), BUILD_LOAD (no new compile above this load),
# FUZZ_PREBUILT (1: use the target as built, without a build),
# GENERATED_CONTENT_DIR (read another build's drawings instead of drawing them).

fuzz_build() {
  local target="$1"
  local root build build_jobs cxx cc
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="${FUZZ_BUILD:-$root/build-fuzz/cmake}"
  # FUZZ_PREBUILT=1: the target is built already (two campaigns side by side must not run
  # two builds in one folder).
  if [[ "${FUZZ_PREBUILT:-}" == 1 && -x "$build/$target" ]]; then
    fuzz_binary="$build/$target"
    return
  fi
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
  local content=()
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
  local load=()
  if [[ -n "${BUILD_LOAD:-}" ]]; then load=(-- -l "$BUILD_LOAD"); fi
  cmake --build "$build" -j "$build_jobs" --target "$target" "${load[@]}"
  fuzz_binary="$build/$target"
}
