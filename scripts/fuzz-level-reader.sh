#!/usr/bin/env bash
# Builds the level reader's fuzz target with clang's libFuzzer (address and undefined
# behaviour sanitizers on) and runs a short campaign from a corpus seeded with the
# built-in levels. Exits non-zero when the fuzzer finds a crash, a leak or a sanitizer
# report.
#
#   scripts/fuzz-level-reader.sh [seconds]      (default 60)
#
# Environment: CXX (default clang++-14, then clang++), FUZZ_DIR (default
# build-fuzz/level_reader under the repository), FUZZ_JOBS (parallel jobs, default 1).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="${FUZZ_DIR:-$root/build-fuzz/level_reader}"
jobs="${FUZZ_JOBS:-1}"

cxx="${CXX:-}"
if [[ -z "$cxx" ]]; then
  if command -v clang++-14 >/dev/null; then cxx=clang++-14; else cxx=clang++; fi
fi

mkdir -p "$out/corpus" "$out/artifacts"
binary="$out/level_reader_fuzz"

# Only the reader and what it needs (the result type reads files through the engine's
# file layer, which names the data folder with SDL); nlohmann-json is header-only. The
# board kinds each read their own lists, so the registry and every kind come along: a kind's
# line in its <kind>_kind.cpp, and the layer it pushes onto blocks where a <kind>_layer.cpp
# of its folder defines one.
kinds=("$root/src/board/model/board_kinds.cpp"
       $(find "$root/src/board" -path '*/presentation' -prune -o \( -name '*_kind.cpp' -o -name '*_layer.cpp' \) -print | sort))
"$cxx" -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" -I"$root" $(pkg-config --cflags sdl2) \
  "$root/tools/fuzz/level_reader_fuzz.cpp" \
  "$root/src/board/loading/level_data_serializer.cpp" \
  "$root/src/board/model/level_enums.cpp" \
  "$root/src/board/model/block_model_factory.cpp" \
  "$root/src/board/model/block_layers.cpp" \
  "$root/src/board/model/block_model.cpp" \
  "$root/src/board/model/content_kinds.cpp" \
  "$root/src/board/model/level_model.cpp" \
  "$root/src/board/model/level_model_builders.cpp" \
  "$root/src/board/activation/airplane/target_priority.cpp" \
  "${kinds[@]}" \
  "$root/engine/di/container.cpp" \
  "$root/engine/core/record_codec.cpp" \
  "$root/engine/core/load_result.cpp" \
  "$root/engine/core/log.cpp" \
  "$root/engine/files/files.cpp" \
  $(pkg-config --libs sdl2) \
  -o "$binary"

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
