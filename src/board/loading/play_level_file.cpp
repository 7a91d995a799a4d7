#include "board/loading/play_level_file.h"

#include "board/loading/level_data_serializer.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "engine/di/container.h"
#include "engine/files/files.h"

namespace board {

engine::Result<std::shared_ptr<LevelData>> LoadLevelFile(const std::string& path) {
  // Read with the cap: a device or a huge file never gets into memory.
  auto text = engine::Files::ReadTextLimited(path, kMaxLevelFileBytes);
  if (!text) return std::move(text.Error()).Under("level file");
  auto result = ReadLevelData(*text, path);
  if (!result) return engine::LoadError::At({}, "bad level file " + result.Error().Text());
  CheckedLevelDataSerializer repair;
  return repair.CheckedLevelData(*result);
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
