#include "board/loading/play_level_file.h"

#include "board/loading/level_data_serializer.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "engine/core/parsed_files.h"
#include "engine/di/container.h"
#include "engine/files/files.h"

namespace board {

engine::Result<std::shared_ptr<LevelData>> LoadLevelFile(const std::string& path) {
  // Read with the cap: a device or a huge file never gets into memory.
  auto text = engine::Files::ReadTextLimited(path, kMaxLevelFileBytes);
  if (!text) return std::move(text.Error()).Under("level file");
  // Every game of a process loads its level file again (a seeded run, the editor's play):
  // the record read from a text is kept, and each load is given its own copy of it.
  auto& kept = engine::ParsedFiles<LevelData>::Process();
  std::shared_ptr<LevelData> level;
  if (auto known = kept.Find(path, *text)) {
    level = std::make_shared<LevelData>(*known);
  } else {
    auto result = ReadLevelData(*text, path);
    if (!result) return engine::LoadError::At({}, "bad level file " + result.Error().Text());
    level = std::move(*result);
    kept.Keep(path, std::move(*text), std::make_shared<const LevelData>(*level));
  }
  CheckedLevelDataSerializer repair;
  return repair.CheckedLevelData(std::move(level));
}

engine::Result<std::shared_ptr<PlayLevelRecord>> LoadPlayLevel(const std::string& path,
                                                               std::optional<std::int32_t> seed) {
  auto level = LoadLevelFile(path);
  if (!level) return std::move(level.Error());
  auto record = std::move(*level);
  if (seed) record->LevelSeed = *seed;
  return std::make_shared<PlayLevelRecord>(path, std::move(record));
}

}  // namespace board
