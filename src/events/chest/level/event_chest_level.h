#pragma once
// The chest event in its level scene (CoreChest): which chain level is played and which
// follows without leaving the scene (none once the next chest's step is reached, so the
// chest opens at home), the coins a won chest level pays by its difficulty, and the
// end step that counts the win into the chain's progress. Beside them the home scene's
// pre-level context for the next chain level.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/goals/level_reward.h"
#include "board/model/level_loading.h"
#include "board/sequences/so_launcher.h"
#include "events/common/event_level_reward.h"
#include "meta/flow/play_level_context.h"

namespace board {
class ILevelDataProvider;
}  // namespace board
namespace storage {
struct RunCoreData;
}

namespace events {

// A chest level pays the stars of its difficulty.
class EventChestLevelRewardProvider final : public EventLevelRewardProvider {
 public:
  explicit EventChestLevelRewardProvider(board::ILevelModel& levelModel) : EventLevelRewardProvider(levelModel) {}
};

class IEventChestLevelNameProvider;
class IEventChestStorage;

class EventChestLevelContextProvider : public board::ILevelContextProvider {
 public:
  EventChestLevelContextProvider(IEventChestLevelNameProvider& nameProvider, const storage::RunCoreData& runCoreData)
      : _nameProvider(nameProvider), _runCoreData(runCoreData) {}
  board::ECoreType CoreType() const override { return board::ECoreType::Sandbox; }
  std::int32_t GetLevelNumber() override;
  std::string GetLevelName() override;
  std::optional<std::string> GetNextCoreLevel() override;

 private:
  IEventChestLevelNameProvider& _nameProvider;
  const storage::RunCoreData& _runCoreData;
};

// Counts a won chest level into the chain. Its place among the end steps comes after
// the step that offers the next level, which reads the level just won.
class CoreChestProgressLauncher : public board::ICoreProviderProgressLauncher,
                                  public board::ICoreEndLauncher,
                                  public engine::IDisposable {
 public:
  explicit CoreChestProgressLauncher(IEventChestStorage& storage) : _storage(storage) {}
  void Launch() override;
  storage::ECoreType GetCoreType() const override { return storage::ECoreType::Sandbox; }
  std::int32_t GetProgress() const override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  IEventChestStorage& _storage;
  std::int32_t _order = 0;
};

class PlayLevelChestContextBuilder : public meta::IPlayLevelWindowContextBuilder {
 public:
  PlayLevelChestContextBuilder(IEventChestLevelNameProvider& nameProvider, board::ILevelDataProvider& levelDataProvider)
      : _nameProvider(nameProvider), _levelDataProvider(levelDataProvider) {}
  app::ESceneType ContextType() const override { return app::ESceneType::CoreChest; }
  meta::PlayLevelWindowContextPtr CreateWindowContext() override;

 private:
  IEventChestLevelNameProvider& _nameProvider;
  board::ILevelDataProvider& _levelDataProvider;
};

}  // namespace events
