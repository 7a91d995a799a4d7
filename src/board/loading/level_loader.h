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

#include "board/model/level_loading.h"

namespace app {
class ISeedRandom;
}

namespace board {

class ILevelDataProvider;
class IMainStoryLevelNameProvider;
class INextCoreLevelDataProvider;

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
