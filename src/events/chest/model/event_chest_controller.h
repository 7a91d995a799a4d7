#pragma once
// The chest event's rules: when it runs (from the all-levels-complete window of a player
// at the last story level, until its chains are done or, once new story levels have
// arrived, its end timer runs out), which chain is played, when a chest is ready, and
// what it holds: drawn from the stored seed, so a preview and the opening agree and a
// restart between them changes nothing. Beside it the name of the chain's levels and
// the reporter through which the configuration's rules see the event.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "board/loading/level_data_sources.h"
#include "config/conditions/event_condition_reporter.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "events/common/ports/chest_event.h"
#include "ui/windows/window_switch.h"

namespace app {
class IDateTimeProvider;
}
namespace board {
class ILevelABXController;
}
namespace config {
class IContentLimitDataProvider;
}
namespace economy {
class IRewardGenerator;
}
namespace engine {
class IRandomSource;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace events {

class IEventChestConfigProvider;
class IEventChestStorage;

class EventChestController : public IEventChestController,
                             public app::IUpdatable,
                             public ui::IAfterWindowSwitchListener,
                             public app::ICommonInitializable,
                             public engine::IDisposable {
 public:
  EventChestController(IEventChestStorage& storage, IEventChestConfigProvider& config,
                       config::IContentLimitDataProvider& contentLimit, storage::IPlayerProgressStorage& playerProgress,
                       economy::IRewardGenerator& rewardGenerator, app::IDateTimeProvider& dateTimeProvider,
                       engine::IRandomSource& random);

  bool IsEventActive() const override { return _isEventActive; }
  bool IsEventTimerActive() const override { return _isEventTimerActive; }
  double EventTimerValue() const override;
  bool CheckRewardAvailable() const override;
  std::optional<std::vector<economy::CurrencyItemData>> ConsumeAvailableReward() override;
  void CompleteOrRestartEvent() override;
  std::int32_t GetNextRewardIndex() const override;
  std::vector<economy::CurrencyItemData> PreviewNextReward() const override;
  void ForceStartEvent() override;
  void ForceStopEvent() override;

  void Initialize() override;
  void CustomUpdate(float deltaTime) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  bool LevelTest() const;
  void MarkActive();
  void DrawChain();
  std::int32_t DrawSeed();
  void Start();
  void TimeOut();

  IEventChestStorage& _storage;
  IEventChestConfigProvider& _config;
  config::IContentLimitDataProvider& _contentLimit;
  storage::IPlayerProgressStorage& _playerProgress;
  economy::IRewardGenerator& _rewardGenerator;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::IRandomSource& _random;
  bool _isEventActive = false;
  bool _isEventTimerActive = false;
};

// The rules name the event "SanboxEvent"; it counts as active only while an end time
// lies ahead.
class EventChestConditionReporter : public config::IEventConditionReporter {
 public:
  EventChestConditionReporter(IEventChestStorage& storage, app::IDateTimeProvider& dateTimeProvider)
      : _storage(storage), _dateTimeProvider(dateTimeProvider) {}
  app::ELauncherType EventId() const override { return app::ELauncherType::SanboxEvent; }
  bool IsActive() const override { return GetTimeLeft() > engine::TimeSpan::Zero; }
  engine::TimeSpan GetTimeLeft() const override;

 private:
  IEventChestStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
};

class IEventChestLevelNameProvider : public board::ILevelNameProvider {
 public:
  // The name of the chain's level `level` (1-based) or its variant; remembers the index
  // as the last asked for.
  virtual std::string GetLevelNameByLevel(std::int32_t level) = 0;
};

class EventChestLevelNameProvider : public IEventChestLevelNameProvider {
 public:
  EventChestLevelNameProvider(IEventChestStorage& storage, IEventChestConfigProvider& config,
                              board::ILevelABXController& abx)
      : _storage(storage), _config(config), _abx(abx) {}

  storage::ECoreType CoreType() const override { return storage::ECoreType::Sandbox; }
  std::string GetName() const override;
  std::int32_t GetLevelNumber() override;
  std::string GetLevelName() override { return GetLevelNameByLevel(GetLevelNumber()); }
  std::string GetLevelNameByLevel(std::int32_t level) override;

 private:
  IEventChestStorage& _storage;
  IEventChestConfigProvider& _config;
  board::ILevelABXController& _abx;
};

}  // namespace events
