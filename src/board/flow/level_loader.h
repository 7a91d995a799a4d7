#pragma once
// Loading a level: a level name becomes a ready board in one synchronous call. The
// loader fetches the record, seeds the board's random numbers and calls the level hooks
// that the level scene's components implement: start hooks, clear hooks, ranked
// initialisation steps, end hooks; then it raises OnLevelReady.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "storage/player_records.h"

namespace app {
class ISeedRandom;
}

namespace board {

struct LevelData;
class ILevelDataProvider;
class IMainStoryLevelNameProvider;
class INextCoreLevelDataProvider;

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

class LevelLoaderMediator : public ILevelLoader, public engine::IDisposable {
 public:
  // The hook lists come in the container's binding order.
  LevelLoaderMediator(ILevelDataProvider& levelDataProvider, app::ISeedRandom& seedRandom,
                      std::vector<ILevelLoadingStart*> startLoad,
                      std::vector<ILevelLoaderClearData*> levelLoaderClearData,
                      std::vector<ILevelLoaderInitializationOrder*> orderItems, std::vector<ILevelLoadingEnd*> endLoad);

  // A name without a readable record stops before any hook and raises nothing; a
  // throwing hook ends the call there (the exception propagates).
  void LoadLevel(const std::string& levelName) override;
  void Dispose() override { OnLevelReady.Clear(); }

  // The record of the last load; null after a failed one.
  const std::shared_ptr<LevelData>& CurrentLevelData() const { return _levelData; }

 private:
  ILevelDataProvider& _levelDataProvider;
  app::ISeedRandom& _seedRandom;
  std::vector<ILevelLoadingStart*> _startLoad;
  std::vector<ILevelLoaderClearData*> _levelLoaderClearData;
  std::vector<ILevelLoaderInitializationOrder*> _orderItems;
  std::vector<ILevelLoadingEnd*> _endLoad;
  std::shared_ptr<LevelData> _levelData;
};

// The level context of the story-level scene.
class StoryLevelContextProvider : public ILevelContextProvider {
 public:
  StoryLevelContextProvider(IMainStoryLevelNameProvider& levelNameProvider,
                            INextCoreLevelDataProvider& nextCoreLevelDataProvider);

  ECoreType CoreType() const override { return ECoreType::Story; }
  std::int32_t GetLevelNumber() override;
  std::string GetLevelName() override;
  std::optional<std::string> GetNextCoreLevel() override;
  bool IsNextCoreLevel();

 private:
  IMainStoryLevelNameProvider& _levelNameProvider;
  INextCoreLevelDataProvider& _nextCoreLevelDataProvider;
};

}  // namespace board
