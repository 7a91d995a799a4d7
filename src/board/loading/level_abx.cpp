/*
 * Picks the downloaded variant of a level to play, or nothing for the base level. A variant
 * already stored for the level wins; otherwise a first opening draws one and stores it if it has a
 * hash. Either way the choice is returned only while its hash and its file are both there.
 */
#include "board/loading/level_abx.h"

#include <memory>
#include <random>
#include <utility>

#include "engine/files/files.h"
#include "engine/core/random.h"

namespace board {

namespace {

LevelABXController::RandomRange DeviceSeededRandom() {
  // Shared, because std::function may be copied: copies go on with one sequence instead of each
  // repeating it.
  auto generator = std::make_shared<std::mt19937>(engine::LooseSeed());
  return [generator](std::int32_t maxExclusive) {
    // Also keeps the distribution's upper bound from falling below 0.
    if (maxExclusive <= 1) return 0;
    return std::uniform_int_distribution<std::int32_t>(0, maxExclusive - 1)(*generator);
  };
}

}  // namespace

LevelABXController::LevelABXController(board::IRemoteABXLevelsStorage& levels, board::IRemoteLevelsHashStorage& hashes,
                                       const board::LevelDataConfigProviderSettings& settings, RandomRange random,
                                       FileExists fileExists)
    : _levels(levels),
      _hashes(hashes),
      _settings(settings),
      _random(random ? std::move(random) : DeviceSeededRandom()),
      _fileExists(fileExists ? std::move(fileExists) : FileExists(&engine::Files::Exists)) {}

bool LevelABXController::HasHash(const std::string& levelName) const {
  const auto hash = _hashes.ReadHash(levelName);
  return hash.has_value() && !hash->empty();
}

std::string LevelABXController::DownloadedPath(const std::string& levelName) const {
  return engine::Files::PersistentDataPath() + "/" + _settings.LocalPath() + "/" + levelName + ".json";
}

std::optional<std::string> LevelABXController::GetABXLevelName(const std::string& level, bool fistOpen) {
  std::optional<std::string> chosen = _levels.GetABXActiveLevel(level);
  if (chosen && chosen->empty()) chosen.reset();

  if (!chosen && fistOpen) {
    if (const auto variants = _levels.GetABXLevels(level); variants && !variants->empty()) {
      const auto count = static_cast<std::int32_t>(variants->size());
      std::int32_t index = 0;
      if (count != 1) {
        index = _random(count);
        if (_levels.CountLineLevel() > 0) {
          if (_levels.OneLineLevel() < 0) _levels.SetOneLineLevel(_random(_levels.CountLineLevel()));
          index = _levels.OneLineLevel();
          if (index >= count) index = _random(count);
        }
      }
      const std::string& variant = (*variants)[static_cast<std::size_t>(index)];
      // Only a downloaded variant is fixed; otherwise the next first opening draws again.
      if (HasHash(variant)) {
        _levels.SetABXActiveLevel(level, variant);
        chosen = variant;
      }
    }
  }

  // A stored variant that fails these checks stays stored, so it is played again once its hash and
  // file are present.
  if (!chosen || !HasHash(*chosen)) return std::nullopt;
  if (!_fileExists(DownloadedPath(*chosen))) return std::nullopt;
  return chosen;
}

}  // namespace board
