#pragma once
// Playing a chain level: the pre-level window's context for the chain's current level,
// and the chain's level scene (CoreChain), which loads the level the chain names,
// advances the run by one on a win and goes back to the chain's home. The window's title
// and the quit window's look are in presentation/event_chain_level_windows.h.

#include <cstdint>
#include <optional>
#include <string>

#include "board/goals/core_quit_controller.h"
#include "board/goals/level_reward.h"
#include "board/model/level_loading.h"
#include "board/sequences/so_launcher.h"
#include "economy/rewards/pending_reward.h"
#include "events/common/event_lives.h"
#include "meta/flow/play_level_context.h"

namespace app {
class IContextSwitcherController;
}
namespace board {
class ILevelDataProvider;
}
namespace storage {
class IQuitCoreContextStorage;
}

namespace events {

class IEventChainConfigProvider;
class IEventChainLevelNameProvider;
class IEventChainStorage;

// The run's level for the pre-level window: its number, difficulty and goals. Asks
// the name without choosing a variant: the level scene makes that choice.
// A chain level takes a life at its first move and gives it back on a win.
class CoreEventChainHealthController final : public CoreEventHealthController {
 public:
  CoreEventChainHealthController(economy::IHealthController& health, board::ILevelGoalModel& goals,
                                 board::IVictoryController& victory)
      : CoreEventHealthController(health, goals, victory) {}
};

class PlayLevelChainContextBuilder : public meta::IPlayLevelWindowContextBuilder {
 public:
  PlayLevelChainContextBuilder(IEventChainStorage& storage, IEventChainConfigProvider& config,
                               board::ILevelDataProvider& levels)
      : _storage(storage), _config(config), _levels(levels) {}
  app::ESceneType ContextType() const override { return app::ESceneType::CoreChain; }
  meta::PlayLevelWindowContextPtr CreateWindowContext() override;

 private:
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  board::ILevelDataProvider& _levels;
};

// The chain level scene's level: the chain's current one; no level follows in place.
class EventChainLevelContextProvider : public board::ILevelContextProvider {
 public:
  explicit EventChainLevelContextProvider(IEventChainLevelNameProvider& names) : _names(names) {}
  board::ECoreType CoreType() const override { return board::ECoreType::Chain; }
  std::int32_t GetLevelNumber() override;
  std::string GetLevelName() override;
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }

 private:
  IEventChainLevelNameProvider& _names;
};

// The end step of a won chain level: the run one level further.
class CoreChainProgressLauncher : public board::ICoreProviderProgressLauncher,
                                  public board::ICoreEndLauncher,
                                  public engine::IDisposable {
 public:
  explicit CoreChainProgressLauncher(IEventChainStorage& storage) : _storage(storage) {}
  void Launch() override;
  storage::ECoreType GetCoreType() const override { return storage::ECoreType::Chain; }
  std::int32_t GetProgress() const override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  IEventChainStorage& _storage;
  std::int32_t _order = 0;
};

// Back to the chain's home; its lives step reads the flag.
class CoreEventChainQuitController : public board::ICoreQuitController {
 public:
  CoreEventChainQuitController(storage::IQuitCoreContextStorage& quit, app::IContextSwitcherController& switcher)
      : _quit(quit), _switcher(switcher) {}
  void Quit() override;

 private:
  storage::IQuitCoreContextStorage& _quit;
  app::IContextSwitcherController& _switcher;
};

// The pending reward of a won chain level counts the run's progress once: a kill
// between the win and the progress step still advances the run by one.
class EventChainSaveRewardProgressCounter : public economy::ISaveRewardProgressCounter {
 public:
  explicit EventChainSaveRewardProgressCounter(IEventChainStorage& storage) : _storage(storage) {}
  storage::ECoreType CoreType() const override { return storage::ECoreType::Chain; }
  std::int32_t Progress() const override;
  void SetProgress(std::int32_t value) override;

 private:
  IEventChainStorage& _storage;
};

}  // namespace events
