// libFuzzer target of the level file reader: any bytes must give a record or an error,
// never a crash, and a record that reads must survive the writer and read back equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/loading/level_data_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto read = board::ReadLevelData(text, "fuzz");
  // The quick scan reads raw text too.
  (void)board::ScanLevelDifficulty(text);
  (void)board::ScanLevelGoals(text);
  if (!read) {
    if (read.Error().Text().empty() || read.Error().file != "fuzz") std::abort();
    return 0;
  }
  if (!*read) std::abort();
  board::CheckedLevelDataSerializer repair;
  auto level = repair.CheckedLevelData(*read);
  const auto written = board::WriteLevelData(*level);
  auto again = board::ReadLevelData(written, "fuzz-rewritten");
  if (!again || !(*repair.CheckedLevelData(*again) == *level)) std::abort();
  if (board::WriteLevelData(**again) != written) std::abort();
  if (board::ScanLevelDifficulty(written) != level->Difficulty) std::abort();
  // Goals of plain numbers are what the quick scan sees of the writer's text.
  bool plain = true;
  for (const auto& goal : level->Goals) plain = plain && static_cast<int>(goal.Type) >= 0 && goal.Amount >= 0;
  if (plain && board::ScanLevelGoals(written) != level->Goals) std::abort();
  return 0;
}
