#pragma once
// The competition's state machine and its clock. A run passes through eight states
// (EEventCompetitionState, saved in the competition record); states change only in the
// home scene: when a briefing begins its work, when the clock finds a deadline passed,
// and at the home scene's start for a deadline passed while the game was closed. Level
// scenes only add points. Also the ports the state machine needs of what shows it (the
// briefings and the panel) and the competition's answer to the event rules.

#include <cstdint>
#include <functional>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "events/competition/model/competition_storage.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class IConditionsChecker;
}
namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IStorageTransactions;
}

namespace events {

class IEventCompetitionConfigProvider;

// The briefings of the home scene: short sequences shown for one saved state. Each
// operation answers whether a briefing started; a started one reports its beginning
// (OnBriefingInit, where the state machine takes its step) and its end.
class IEventCompetitionBriefingController {
 public:
  virtual ~IEventCompetitionBriefingController() = default;
  engine::Event<EEventCompetitionState> OnBriefingInit;
  engine::Event<EEventCompetitionState> OnBriefingEnd;
  virtual bool CanShowCutscene(EEventCompetitionState state) const = 0;
  virtual bool ShowCutscene(EEventCompetitionState state) = 0;
  virtual bool TryScorePlayer(std::int32_t stage, EEventCompetitionState state) = 0;
  virtual bool TryRewardPlayer(EEventCompetitionState state) = 0;
  virtual bool TryReceiveFinalReward(EEventCompetitionState state) = 0;
};

// The competition's panel in the home scene, as the state machine and the score
// animation see it.
class IEventCompetitionPanel {
 public:
  virtual ~IEventCompetitionPanel() = default;
  // Stores whether the panel may show in this visit and answers it.
  virtual bool AllowShowing(bool allow) = 0;
  virtual void TryShow() = 0;
  virtual void ForceHide() = 0;
  virtual void ForceUpdatePanel(std::int32_t stage, EEventCompetitionState state) = 0;
  // Stage 1: `received` points fly from `current` to `total` of `required`.
  virtual void AnimateScores(std::int32_t received, std::int32_t current, std::int32_t total, std::int32_t required,
                             std::function<void()> onFinish) = 0;
  // Stage 2: `received` points fly to the panel.
  virtual void AnimateScores(std::int32_t received, std::function<void()> onFinish) = 0;
  virtual void ShowSparkles(bool show) = 0;
};

class IEventCompetitionTimeController {
 public:
  virtual ~IEventCompetitionTimeController() = default;
  engine::Event<> OnTimeIsUp;
  // Seconds to EventFinishTime, at least 0; 0 while TestTimeIsUp is set.
  virtual double GetPureTimeLeft() const = 0;
  virtual double GetStateTimeLeft(std::int32_t stage, EEventCompetitionState state) const = 0;
  virtual engine::DateTime GetTimeForState(std::int32_t stage, EEventCompetitionState state) const = 0;
  virtual EEventCompetitionState GetAfterScoringStateByTime() const = 0;
  virtual bool StateTimeElapsed(std::int32_t stage, EEventCompetitionState state) const = 0;
  virtual void AllowUpdateTimer(bool allow) = 0;
  virtual void ForceUpdateTimerOnce() = 0;
};

class EventCompetitionTimeController : public IEventCompetitionTimeController, public app::IUpdatable {
 public:
  EventCompetitionTimeController(IEventCompetitionStorage& storage, app::IDateTimeProvider& clock)
      : _storage(storage), _clock(clock) {}

  double GetPureTimeLeft() const override;
  double GetStateTimeLeft(std::int32_t stage, EEventCompetitionState state) const override;
  engine::DateTime GetTimeForState(std::int32_t stage, EEventCompetitionState state) const override;
  EEventCompetitionState GetAfterScoringStateByTime() const override;
  bool StateTimeElapsed(std::int32_t stage, EEventCompetitionState state) const override;
  void AllowUpdateTimer(bool allow) override { _updateTimer = allow; }
  void ForceUpdateTimerOnce() override { Check(true); }
  void CustomUpdate(float) override { Check(false); }
  bool IsAllowed() const { return _updateTimer; }

 private:
  void Check(bool forced);

  IEventCompetitionStorage& _storage;
  app::IDateTimeProvider& _clock;
  bool _updateTimer = false;
};

class IEventCompetitionController {
 public:
  virtual ~IEventCompetitionController() = default;
  engine::Event<> OnEventStart;
  engine::Event<EEventCompetitionState> OnEventBriefingEnded;
  engine::Event<EEventCompetitionState> OnEventStateChange;
  engine::Event<EEventCompetitionState> OnEventFinish;
  engine::Event<> OnSecondStageStart;

  virtual void ForceStartDebugEvent(std::int32_t eventTimeH) = 0;
  virtual void ForceEventStateEnd() = 0;
  virtual bool TryChangeDebugEventEventFinishTime(std::int32_t eventTimeH) = 0;
  virtual void LaunchBriefing() = 0;
  virtual void BriefingComplete() = 0;
  virtual bool TryStartNewEvent() = 0;
};

class EventCompetitionController : public IEventCompetitionController,
                                   public app::IOrderedInitializable,
                                   public engine::IDisposable {
 public:
  EventCompetitionController(IEventCompetitionStorage& storage, economy::ICurrencyStorage& currency,
                             IEventCompetitionConfigProvider& config, config::IConditionsChecker& conditions,
                             IEventCompetitionTimeController& clock, IEventCompetitionBriefingController& briefings,
                             IEventCompetitionPanel& panel, app::IDateTimeProvider& dateTime,
                             storage::IStorageTransactions& transactions);

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::EventCompetition; }
  // Settles a deadline passed while the game was closed.
  void Initialize() override;
  void Dispose() override;

  void ForceStartDebugEvent(std::int32_t eventTimeH) override;
  void ForceEventStateEnd() override { HandleTimeIsUp(); }
  bool TryChangeDebugEventEventFinishTime(std::int32_t eventTimeH) override;
  void LaunchBriefing() override;
  void BriefingComplete() override;
  bool TryStartNewEvent() override;

  // The step a briefing's beginning takes.
  void TrySetNextEventStateInBriefing();

 private:
  void StartEvent(std::int32_t eventTimeH, bool fixedLength);
  void SetState(EEventCompetitionState state);
  void EndEvent();
  void HandleTimeIsUp();
  void HandleEventStateTimeOutOnStartup();
  bool StateElapsed() const;

  IEventCompetitionStorage& _storage;
  economy::ICurrencyStorage& _currency;
  IEventCompetitionConfigProvider& _config;
  config::IConditionsChecker& _conditions;
  IEventCompetitionTimeController& _clock;
  IEventCompetitionBriefingController& _briefings;
  IEventCompetitionPanel& _panel;
  app::IDateTimeProvider& _dateTime;
  storage::IStorageTransactions& _transactions;
  engine::SubscriptionBag _subscriptions;
};

// The rules EventActive and EventTimeLeft about "EventCompetition".
class EventCompetitionConditionReporter : public config::IEventConditionReporter {
 public:
  EventCompetitionConditionReporter(IEventCompetitionStorage& storage, app::IDateTimeProvider& clock)
      : _storage(storage), _clock(clock) {}
  app::ELauncherType EventId() const override { return app::ELauncherType::EventCompetition; }
  bool IsActive() const override { return _storage.EventRunning(); }
  // Negative once the finish time has passed.
  engine::TimeSpan GetTimeLeft() const override;

 private:
  IEventCompetitionStorage& _storage;
  app::IDateTimeProvider& _clock;
};

}  // namespace events
