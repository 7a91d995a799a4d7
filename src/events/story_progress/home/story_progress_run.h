#pragma once
// A story-progress run at home: the start of a run in its date window, the second stage
// and the end found at a home-scene start, the end on time-out, and the launch step that
// first settles what the last level left pending (a win not counted, a milestone not
// paid), then opens the event window when due or starts a new run.

#include <cstdint>
#include <functional>
#include <string>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "config/conditions/event_condition_reporter.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "meta/flow/core_data_controllers.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
class IFiberManager;
}  // namespace app
namespace config {
class IConditionsChecker;
class IContentLimitDataProvider;
}  // namespace config
namespace storage {
class IPlayerProgressStorage;
class IStorageTransactions;
}  // namespace storage

namespace events {

class IEventStoryProgressConfigProvider;
class IEventStoryProgressStorage;
struct EventStoryProgressStageRewardData;

enum class EEventFinishReason : std::int32_t {
  NotEnoughTime = 0,
  NotEnoughLevels = 1,
  Timeout = 2,
  Other = 3,
};

// The reward of a milestone as the reward window shows it: its own copy of the items.
economy::RewardInfoPtr MakeStoryProgressReward(const EventStoryProgressStageRewardData& milestone);

class IEventStoryProgressEnoughLevelsChecker {
 public:
  virtual ~IEventStoryProgressEnoughLevelsChecker() = default;
  // The story levels this version still holds are at least the wins still needed.
  virtual bool CheckEnoughLevels(std::int32_t currentProgress, std::int32_t maxProgress) = 0;
  // The level's own look ahead: strictly more levels left than wins still needed, so it can
  // differ from the home's start of the next stage by one level at the boundary.
  virtual bool CheckMoreLevelsThanNeeded(std::int32_t currentProgress, std::int32_t maxProgress) = 0;
};

class EventStoryProgressEnoughLevelsChecker : public IEventStoryProgressEnoughLevelsChecker {
 public:
  EventStoryProgressEnoughLevelsChecker(config::IContentLimitDataProvider& contentLimit,
                                        storage::IPlayerProgressStorage& playerProgress)
      : _contentLimit(contentLimit), _playerProgress(playerProgress) {}
  bool CheckEnoughLevels(std::int32_t currentProgress, std::int32_t maxProgress) override;
  bool CheckMoreLevelsThanNeeded(std::int32_t currentProgress, std::int32_t maxProgress) override;

 private:
  config::IContentLimitDataProvider& _contentLimit;
  storage::IPlayerProgressStorage& _playerProgress;
};

namespace Meta {

class IEventStoryProgressController : public meta::IEventStoryProgressController {
 public:
  engine::Event<EEventFinishReason> OnEventFinish;
  // "auto" (launch step) or "manually" (home panel).
  engine::Event<const std::string&> OnEventShowWindows;
  // Seconds to the run's end, at least 0, whether or not a run is active.
  virtual double GetPureTimeLeft() const = 0;
  virtual void SetShowWindow(const std::string& action) = 0;
  virtual void ForceEndDebugEvent() = 0;
};

class EventStoryProgressController : public IEventStoryProgressController,
                                     public app::IUpdatable,
                                     public app::ICommonInitializable,
                                     public engine::IDisposable {
 public:
  static constexpr std::int32_t MaxStage = 1;

  EventStoryProgressController(IEventStoryProgressStorage& storage, IEventStoryProgressConfigProvider& config,
                               app::IDateTimeProvider& dateTimeProvider,
                               IEventStoryProgressEnoughLevelsChecker& enoughLevels,
                               storage::IStorageTransactions& transactions)
      : _storage(storage),
        _config(config),
        _dateTimeProvider(dateTimeProvider),
        _enoughLevels(enoughLevels),
        _transactions(transactions) {}

  // The home-scene start check: an expired run, the second stage, or the end of a run
  // whose stage is complete.
  void Initialize() override;
  void CustomUpdate(float deltaTime) override;
  std::int32_t CountLevelFinishProgress() override;
  engine::TimeSpan GetTimeLeft() override;
  double GetPureTimeLeft() const override;
  void SetShowWindow(const std::string& action) override { OnEventShowWindows.Raise(action); }
  void ForceEndDebugEvent() override { EndOnTimeout(); }
  void Dispose() override;

 private:
  bool TryStartNextStage(EEventFinishReason& reason) const;
  void EndOnTimeout();

  IEventStoryProgressStorage& _storage;
  IEventStoryProgressConfigProvider& _config;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventStoryProgressEnoughLevelsChecker& _enoughLevels;
  storage::IStorageTransactions& _transactions;
};

}  // namespace Meta

class IEventStoryProgressNewEventController {
 public:
  virtual ~IEventStoryProgressNewEventController() = default;
  engine::Event<> OnEventStart;
  // Starts a run when the rules allow; onDone at once, or once the window it opened closed.
  virtual void StartNewEvent(std::function<void()> onDone) = 0;
  virtual void ForceStartDebugEvent() = 0;
};

class EventStoryProgressNewEventController : public IEventStoryProgressNewEventController,
                                             public ui::IAfterWindowSwitchListener,
                                             public engine::IDisposable {
 public:
  EventStoryProgressNewEventController(IEventStoryProgressStorage& storage, IEventStoryProgressConfigProvider& config,
                                       app::IDateTimeProvider& dateTimeProvider, config::IConditionsChecker& conditions,
                                       IEventStoryProgressEnoughLevelsChecker& enoughLevels, ui::IUiController& ui,
                                       storage::IStorageTransactions& transactions)
      : _storage(storage),
        _config(config),
        _dateTimeProvider(dateTimeProvider),
        _conditions(conditions),
        _enoughLevels(enoughLevels),
        _ui(ui),
        _transactions(transactions) {}

  void StartNewEvent(std::function<void()> onDone) override;
  void ForceStartDebugEvent() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { OnEventStart.Clear(); }

 private:
  void StartRun(engine::DateTime finish);
  void Done();

  IEventStoryProgressStorage& _storage;
  IEventStoryProgressConfigProvider& _config;
  app::IDateTimeProvider& _dateTimeProvider;
  config::IConditionsChecker& _conditions;
  IEventStoryProgressEnoughLevelsChecker& _enoughLevels;
  ui::IUiController& _ui;
  storage::IStorageTransactions& _transactions;
  std::function<void()> _onDone;
  bool _isWaitWindow = false;
};

class IEventStoryProgressPreviousRewardController {
 public:
  virtual ~IEventStoryProgressPreviousRewardController() = default;
  // Settles one pending item; onDone exactly once, at once or when the reward window closed.
  virtual void ShowPreviousRewards(std::function<void()> onDone) = 0;
};

class EventStoryProgressPreviousRewardController : public IEventStoryProgressPreviousRewardController,
                                                   public ui::IAfterWindowSwitchListener {
 public:
  EventStoryProgressPreviousRewardController(IEventStoryProgressStorage& storage,
                                             IEventStoryProgressConfigProvider& config,
                                             economy::IRewardsController& rewards,
                                             storage::IStorageTransactions& transactions)
      : _storage(storage), _config(config), _rewards(rewards), _transactions(transactions) {}

  void ShowPreviousRewards(std::function<void()> onDone) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  void ShowReward(const EventStoryProgressStageRewardData& milestone);
  void Done();

  IEventStoryProgressStorage& _storage;
  IEventStoryProgressConfigProvider& _config;
  economy::IRewardsController& _rewards;
  storage::IStorageTransactions& _transactions;
  std::function<void()> _onFinishReward;
  bool _isWaitWindow = false;
};

// The step EventStoryProgress (20).
class EventStoryProgressLauncher : public app::IEventLauncher,
                                   public ui::IAfterWindowSwitchListener,
                                   public engine::IDisposable {
 public:
  EventStoryProgressLauncher(IEventStoryProgressStorage& storage, Meta::IEventStoryProgressController& controller,
                             IEventStoryProgressNewEventController& newEvent,
                             IEventStoryProgressPreviousRewardController& previousRewards, ui::IUiController& ui,
                             app::IFiberManager& fibers)
      : _storage(storage),
        _controller(controller),
        _newEvent(newEvent),
        _previousRewards(previousRewards),
        _ui(ui),
        _fibers(fibers) {}

  app::ELauncherType LauncherType() const override { return app::ELauncherType::EventStoryProgress; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void AfterPreviousRewards();

  IEventStoryProgressStorage& _storage;
  Meta::IEventStoryProgressController& _controller;
  IEventStoryProgressNewEventController& _newEvent;
  IEventStoryProgressPreviousRewardController& _previousRewards;
  ui::IUiController& _ui;
  app::IFiberManager& _fibers;
  bool _isLaunched = false;
};

// What the event tells the rules of other features.
class EventStoryProgressConditionReporter : public config::IEventConditionReporter {
 public:
  EventStoryProgressConditionReporter(IEventStoryProgressStorage& storage, app::IDateTimeProvider& dateTimeProvider)
      : _storage(storage), _dateTimeProvider(dateTimeProvider) {}
  app::ELauncherType EventId() const override { return app::ELauncherType::EventStoryProgress; }
  bool IsActive() const override;
  engine::TimeSpan GetTimeLeft() const override;

 private:
  IEventStoryProgressStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
};

}  // namespace events
