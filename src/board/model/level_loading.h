#pragma once
// The hooks of loading a level, which the level scene's components implement: start
// hooks, clear hooks, ranked initialisation steps, end hooks; and which level the scene
// plays. board/loading/level_loader.h calls them.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "storage/player_records.h"

namespace board {

struct LevelData;

using storage::ECoreType;

// The rank of an initialisation step; lower runs first.
enum class ELevelLoaderInitializationOrder : std::int32_t {
  TurnController = 1,
  BoostSpawnerController = 2,
  LevelModel = 3,
  LevelGoalModel = 4,
  TipController = 5,
  BlockSpawners = 6,
  BlockSpecialSpawners = 7,
  LevelModelBuilderController = 8,
  VictoryController = 9,
};

class ILevelLoader {
 public:
  virtual ~ILevelLoader() = default;
  // Raised once per successful load, after every hook has run.
  engine::Event<> OnLevelReady;
  virtual void LoadLevel(const std::string& levelName) = 0;
};

// Called first, while the previous level's state still exists.
class ILevelLoadingStart {
 public:
  virtual ~ILevelLoadingStart() = default;
  virtual void OnLevelLoadingStart() = 0;
};

// Wipes the state of the previous level.
class ILevelLoaderClearData {
 public:
  virtual ~ILevelLoaderClearData() = default;
  virtual void Clear() = 0;
};

// One ranked step that reads its part of the level record.
class ILevelLoaderInitializationOrder {
 public:
  virtual ~ILevelLoaderInitializationOrder() = default;
  virtual ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const = 0;
  virtual void InitializeLevel(const LevelData& levelData) = 0;
};

// Called once the board is built.
class ILevelLoadingEnd {
 public:
  virtual ~ILevelLoadingEnd() = default;
  virtual void OnLevelLoadingEnd() = 0;
};

// Which level the scene plays.
class ILevelContextProvider {
 public:
  virtual ~ILevelContextProvider() = default;
  virtual ECoreType CoreType() const = 0;
  virtual std::int32_t GetLevelNumber() = 0;
  virtual std::string GetLevelName() = 0;
  // The level to play on to without leaving the scene; nothing when there is none.
  virtual std::optional<std::string> GetNextCoreLevel() = 0;
};

}  // namespace board
