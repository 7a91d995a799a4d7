#pragma once
// The core-data controllers of the home scenes: each writes the level at which a run of
// levels chained inside the level scene stops and the player comes home, for its kind of
// level scene. The story's follows the story-progress event (home before the level that
// finishes the event's stage), the chest's the chest event's chain (home before the
// level whose win opens the next chest). The events implement the narrow interfaces
// below.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "meta/flow/run_core.h"

namespace board {
class IMainStoryLevelNameProvider;
}

namespace meta {

// The story-progress event as the home scene sees it.
class IEventStoryProgressController {
 public:
  virtual ~IEventStoryProgressController() = default;
  // Until the event's finish while it runs (never below zero), else zero.
  virtual engine::TimeSpan GetTimeLeft() = 0;
  // The wins still missing to the end of the current stage.
  virtual std::int32_t CountLevelFinishProgress() = 0;
};

// The running chest event's saved state.
class IEventChestStorage {
 public:
  virtual ~IEventChestStorage() = default;
  virtual std::string ChainName() const = 0;
  // Levels won in the chain.
  virtual std::int32_t Progress() const = 0;
};

class IEventChestConfigProvider {
 public:
  virtual ~IEventChestConfigProvider() = default;
  virtual bool CheckChainExists(const std::string& chainName) const = 0;
  // The progress of each reward entry of the chain, in the configuration's order; empty
  // for an unknown chain.
  virtual std::vector<std::int32_t> GetChainRewardSteps(const std::string& chainName) const = 0;
};

class StoryCoreDataController : public ICoreDataController {
 public:
  // Without a story-progress event (null) the record is left as it is.
  StoryCoreDataController(IEventStoryProgressController* storyProgressController,
                          board::IMainStoryLevelNameProvider& mainStoryLevelNameProvider);

  app::ESceneType SceneType() const override { return app::ESceneType::CoreStory; }
  // While the event has time left: the current story level plus the wins missing to
  // the stage's end (level 10 with three wins missing: home before level 13).
  void SetingData(storage::CoreSceneData& data) override;

 private:
  IEventStoryProgressController* _storyProgressController;
  board::IMainStoryLevelNameProvider& _mainStoryLevelNameProvider;
};

class ChestCoreDataController : public ICoreDataController {
 public:
  ChestCoreDataController(IEventChestStorage& storage, IEventChestConfigProvider& configProvider);

  app::ESceneType SceneType() const override { return app::ESceneType::CoreChest; }
  // One past the first reward step (in the configuration's order) that the next win
  // reaches or passes; unchanged for an unknown chain or when no step is left.
  void SetingData(storage::CoreSceneData& data) override;

 private:
  IEventChestStorage& _storage;
  IEventChestConfigProvider& _configProvider;
};

}  // namespace meta
