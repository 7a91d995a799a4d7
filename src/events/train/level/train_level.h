#pragma once
// The train's level scene: which level it plays (the run's current one, asked again of
// the train's saved run), what a won level pays (coins by difficulty, no stars), its
// background by the run's progress, where a quit leads (the train's home scene) and the
// step that counts the won level in the run (the level-complete step is in presentation/).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/goals/core_quit_controller.h"
#include "board/goals/level_reward.h"
#include "board/model/level_loading.h"
#include "board/ports/background_progress.h"
#include "board/sequences/so_launcher.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/common/event_level_reward.h"
#include "events/common/event_lives.h"
#include "events/train/model/event_train_state.h"

namespace app {
class IContextSwitcherController;
}
namespace storage {
class IQuitCoreContextStorage;
}

namespace events {

class IEventTrainStorage;

// A train level pays the stars of its difficulty.
class EventTrainLevelRewardProvider final : public EventLevelRewardProvider {
 public:
  explicit EventTrainLevelRewardProvider(board::ILevelModel& levelModel) : EventLevelRewardProvider(levelModel) {}
};

// A train level takes a life at its first move and gives it back on a win.
class CoreTrainHealthController final : public CoreEventHealthController {
 public:
  CoreTrainHealthController(economy::IHealthController& health, board::ILevelGoalModel& goals,
                            board::IVictoryController& victory)
      : CoreEventHealthController(health, goals, victory) {}
};

class EventTrainLevelContextProvider : public board::ILevelContextProvider {
 public:
  explicit EventTrainLevelContextProvider(IEventTrainLevelNameProvider& levelNameProvider)
      : _eventTrainLevelNameProvider(levelNameProvider) {}
  board::ECoreType CoreType() const override { return board::ECoreType::Train; }
  std::int32_t GetLevelNumber() override { return _eventTrainLevelNameProvider.GetLevelNumber(); }
  std::string GetLevelName() override { return _eventTrainLevelNameProvider.GetLevelName(); }
  // A train level is always followed by the train's home scene.
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }

 private:
  IEventTrainLevelNameProvider& _eventTrainLevelNameProvider;
};

class EventTrainBackgroundProgressProvider : public board::IBackgroundProgressProvider {
 public:
  explicit EventTrainBackgroundProgressProvider(IEventTrainStorage& storage) : _eventTrainStorage(storage) {}
  std::int32_t Progress() const override;

 private:
  IEventTrainStorage& _eventTrainStorage;
};

// Counts the won level in the run. Where the win's reward is recorded, the count joins
// that change, so a kill after the win can neither lose the level nor count it twice;
// the step itself then only reports done.
class CoreTrainProgressLauncher : public board::ICoreProviderProgressLauncher,
                                  public board::ICoreEndLauncher,
                                  public engine::IDisposable {
 public:
  explicit CoreTrainProgressLauncher(IEventTrainStorage& storage) : _eventTrainStorage(storage) {}
  storage::ECoreType GetCoreType() const override { return storage::ECoreType::Train; }
  // The run's progress before the win is counted.
  std::int32_t GetProgress() const override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Launch() override;
  void Dispose() override;
  // Once per level scene.
  void CountWin();

 private:
  IEventTrainStorage& _eventTrainStorage;
  std::int32_t _order = 0;
  bool _counted = false;
};

// Joins the won level's count to the change that records the win's reward.
class CoreTrainWinRecord : public engine::IDisposable {
 public:
  CoreTrainWinRecord(board::ICoinsRewardProvider* coinsReward, CoreTrainProgressLauncher& progress);
  void Dispose() override { _winRecorded.Reset(); }

 private:
  engine::Subscription _winRecorded;
};

// Back to the train's home scene.
class CoreTrainQuitController : public board::ICoreQuitController {
 public:
  CoreTrainQuitController(storage::IQuitCoreContextStorage& coreContext, app::IContextSwitcherController& switcher)
      : _coreContext(coreContext), _contextSwitcher(switcher) {}
  void Quit() override;

 private:
  storage::IQuitCoreContextStorage& _coreContext;
  app::IContextSwitcherController& _contextSwitcher;
};

}  // namespace events
