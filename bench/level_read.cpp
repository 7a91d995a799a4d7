// Reading the largest built-in level: the file from disk and its parse with the repair,
// the parse alone, the writer and the quick difficulty and goal scan.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/loading/level_data_serializer.h"

namespace {

// The benchmarks are built without the content folder's definition; the folder sits next
// to bench/ in the source tree.
std::filesystem::path LevelsFolder() {
#ifdef DINER_CONTENT_DIR
  return std::filesystem::path(DINER_CONTENT_DIR) / "levels";
#else
  return std::filesystem::path(DINER_CONTENT_DIR) / "levels";
#endif
}

std::filesystem::path LargestLevel() {
  std::filesystem::path largest;
  std::uintmax_t size = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LevelsFolder()))
    if (entry.path().extension() == ".json" && entry.file_size() > size) {
      size = entry.file_size();
      largest = entry.path();
    }
  return largest;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_ReadLevelFile(benchmark::State& state) {
  const auto path = LargestLevel();
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer(checked);
  for (auto _ : state) {
    auto level = serializer.Deserialize(ReadText(path), path.filename().string());
    if (!level) state.SkipWithError("the level does not read");
    benchmark::DoNotOptimize(level);
  }
  state.SetLabel(path.filename().string() + ", " + std::to_string(std::filesystem::file_size(path)) + " bytes");
}
BENCHMARK(BM_ReadLevelFile);

void BM_ParseLevelText(benchmark::State& state) {
  const auto text = ReadText(LargestLevel());
  for (auto _ : state) benchmark::DoNotOptimize(board::ReadLevelData(text, "bench"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelText);

void BM_WriteLevel(benchmark::State& state) {
  const auto level = *board::ReadLevelData(ReadText(LargestLevel()), "bench");
  for (auto _ : state) benchmark::DoNotOptimize(board::WriteLevelData(*level));
}
BENCHMARK(BM_WriteLevel);

void BM_QuickScan(benchmark::State& state) {
  const auto text = ReadText(LargestLevel());
  for (auto _ : state) {
    benchmark::DoNotOptimize(board::ScanLevelDifficulty(text));
    benchmark::DoNotOptimize(board::ScanLevelGoals(text));
  }
}
BENCHMARK(BM_QuickScan);

}  // namespace
