#pragma once
// The reports of an event's level scene, shared by the chain and the train: its start at
// the first move ("StartChainLvl"), a continue after bought moves ("ContinueLvlChain"), its
// end and every pause ("FinishLvlChain", "FinishLvlChainParams"), a resource used
// ("SpendResourcesChain") and the pre-level booster offer ("TakePreboostChain"). Each event
// answers the keys through IEventLevelAnalyticsKeys; the other running events add theirs.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/main_loop.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace board {
class ICoinsRewardProvider;
class ICoreHealthController;
class ILevelFinishController;
class ILevelGoalModel;
class ILevelModel;
enum class ELevelFinishCondition;
}  // namespace board
namespace contracts {
class ILevelAnalyticsHelper;
}
namespace services {
class IBoosterAnalyticsHelper;
class ISpendResourcesAnalyticsHelper;
std::int64_t MovesPercentUsed(const board::ILevelModel& levelModel, std::int32_t movesLeft);
}  // namespace services

namespace events {

using EventProgressKeys = std::vector<contracts::IEventProgressAnalyticsHelper*>;

// Of the running events' keys, the parts `order` names (the live events' block without
// the common helper's), in that order; `only`, when given, keeps those it holds. A level's
// finish takes them as the level began.
void WriteEventsProgress(const EventProgressKeys& events, contracts::AnalyticsParameters& data,
                         std::initializer_list<contracts::ELiveEventKeys> order, bool asLevelStarted = false);
void WriteEventsProgress(const EventProgressKeys& events, contracts::AnalyticsParameters& data,
                         std::initializer_list<contracts::ELiveEventKeys> order, contracts::ELiveEventKeys only,
                         bool asLevelStarted = false);

// An event's keys in the reports of its own level scene (the chain's and the train's),
// named in the chain's words. The level is taken when it has loaded, so a win that moves
// the run on does not change the level its reports name.
// The event level reports that carry other running events' keys.
enum class EEventLevelReport : std::int32_t {
  Start = 0,
  Continue = 1,
  Finish = 2,
  FinishParams = 3,
  SpendResources = 4,
  TakePreboost = 5,
};

class IEventLevelAnalyticsKeys {
 public:
  virtual ~IEventLevelAnalyticsKeys() = default;
  // The other running events' keys a report carries: the chain's lists (its start the
  // streak, story progress, competition and its time, the chest's chain and the pass; its
  // finish only the story progress; the finish's parameters the streak, the competition
  // and the pass; a spend and the booster offer the streak, the competition, the chest's
  // chain and the pass).
  virtual contracts::ELiveEventKeys OtherEventKeys(EEventLevelReport report) const {
    using K = contracts::ELiveEventKeys;
    switch (report) {
      case EEventLevelReport::Start:
        return K::WinStreak | K::StoryProgress | K::Competition | K::CompetitionTime | K::SandboxChainName |
               K::BattlePass;
      case EEventLevelReport::Continue: return K::Events;
      case EEventLevelReport::Finish: return K::StoryProgress;
      case EEventLevelReport::FinishParams: return K::WinStreak | K::Competition | K::BattlePass;
      case EEventLevelReport::SpendResources:
      case EEventLevelReport::TakePreboost: return K::WinStreak | K::Competition | K::SandboxChainName | K::BattlePass;
    }
    return K::None;
  }
  virtual void WriteChainLevelName(contracts::AnalyticsParameters& data) = 0;
  virtual void WriteChainLevelNumber(contracts::AnalyticsParameters& data) = 0;
  virtual void WriteChainName(contracts::AnalyticsParameters& data) = 0;
  // "RestartCount": the saved pass attempt.
  virtual void WriteChainPassAttempt(contracts::AnalyticsParameters& data) = 0;
  // "ChainTimer": whole seconds to the run's end, rounded up, at least 0.
  virtual void WriteChainTimer(contracts::AnalyticsParameters& data) = 0;
  // What the train's level reports carry beyond these keys, the chain's none: the level's
  // "Attempt", and "Life" and "LifeChain" (the ordinary and the event's lives, as text in
  // the level's start report).
  virtual void WriteLevelAttempt(contracts::AnalyticsParameters&) {}
  virtual void WriteLives(contracts::AnalyticsParameters&, bool /*asText*/) {}
  // Whether the level's finish report names the archive the level came from ("ZipNameId"):
  // the train's does, the chain's does not.
  virtual bool FinishWritesLevelSource() const { return false; }
  // Whether the reports carry the level's own attempt (the train's), which also places the
  // chain's keys as the train's lists do; otherwise the finish gives the attempt counted at
  // the level's start (the chain's).
  virtual bool HasLevelAttempt() const { return false; }
  // Whether `event` is this event's own keys in other features' reports, which its level
  // reports leave out as they carry its keys already.
  virtual bool IsOwnProgress(contracts::IEventProgressAnalyticsHelper&) const { return false; }
};

// The other running events' keys.
EventProgressKeys WithoutOwn(EventProgressKeys events, const IEventLevelAnalyticsKeys& keys);

// "MovesPercent" of an event level's finish, as the story level's.
using services::MovesPercentUsed;

// "StartChainLvl" at the first move of an attempt.
class EventLevelStartAnalyticsTracker : public engine::IDisposable {
 public:
  EventLevelStartAnalyticsTracker(contracts::IAnalyticsMediator& analytics, contracts::ILevelAnalyticsHelper& level,
                                  contracts::ICommonAnalyticsHelper& common, IEventLevelAnalyticsKeys& keys,
                                  board::ILevelGoalModel& goals, EventProgressKeys events);
  void Dispose() override { _moves.Reset(); }

 private:
  engine::Subscription _moves;
};

// "ContinueLvlChain" after every purchase of extra moves.
class EventLevelContinueAnalyticsTracker : public engine::IDisposable {
 public:
  EventLevelContinueAnalyticsTracker(contracts::ILevelAnalyticsHelper& level, contracts::IAnalyticsMediator& analytics,
                                     IEventLevelAnalyticsKeys& keys, contracts::ICommonAnalyticsHelper& common,
                                     EventProgressKeys events);
  void Dispose() override { _continue.Reset(); }

 private:
  engine::Subscription _continue;
};

// "FinishLvlChain" and "FinishLvlChainParams", joined by one "MergeId", at every end of a
// level and at every pause of the game while a level is loaded.
class EventLevelFinishAnalyticsTracker : public app::IApplicationPauseListener, public engine::IDisposable {
 public:
  EventLevelFinishAnalyticsTracker(board::ILevelFinishController& finish, contracts::IAnalyticsMediator& analytics,
                                   contracts::ILevelAnalyticsHelper& level, board::ILevelGoalModel& goals,
                                   board::ILevelModel& levelModel, contracts::ICommonAnalyticsHelper& common,
                                   IEventLevelAnalyticsKeys& keys, board::ICoreHealthController& lives,
                                   board::ICoinsRewardProvider* coins, EventProgressKeys events);
  void OnApplicationPause(bool isPaused) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Finish(board::ELevelFinishCondition condition);

  contracts::IAnalyticsMediator& _analytics;
  contracts::ILevelAnalyticsHelper& _level;
  board::ILevelGoalModel& _goals;
  board::ILevelModel& _levelModel;
  contracts::ICommonAnalyticsHelper& _common;
  IEventLevelAnalyticsKeys& _keys;
  board::ICoreHealthController& _lives;
  board::ICoinsRewardProvider* _coins;
  EventProgressKeys _events;
  engine::SubscriptionBag _subscriptions;
  std::int32_t _cashedMoves = 0;
  // Written as 0 for an event that counts no attempts of a level (the chain); the keys'
  // WriteLevelAttempt writes over it.
  std::int32_t _cashedAttempt = 0;
};

// "SpendResourcesChain" for every booster, tool or extra-moves token used in the level.
class EventLevelSpendResourcesAnalyticsTracker : public engine::IDisposable {
 public:
  EventLevelSpendResourcesAnalyticsTracker(services::ISpendResourcesAnalyticsHelper& resources,
                                           contracts::ILevelAnalyticsHelper& level,
                                           contracts::IAnalyticsMediator& analytics, IEventLevelAnalyticsKeys& keys,
                                           contracts::ICommonAnalyticsHelper& common, EventProgressKeys events);
  void Dispose() override { _used.Reset(); }

 private:
  engine::Subscription _used;
};

// "TakePreboostChain" each time the pre-level booster offer opens.
class EventLevelTakePreboostAnalyticsTracker : public ui::IAfterWindowSwitchListener {
 public:
  EventLevelTakePreboostAnalyticsTracker(contracts::ILevelAnalyticsHelper& level,
                                         contracts::IAnalyticsMediator& analytics, IEventLevelAnalyticsKeys& keys,
                                         services::IBoosterAnalyticsHelper& boosters, EventProgressKeys events)
      : _level(level),
        _analytics(analytics),
        _keys(keys),
        _boosters(boosters),
        _events(WithoutOwn(std::move(events), keys)) {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  contracts::ILevelAnalyticsHelper& _level;
  contracts::IAnalyticsMediator& _analytics;
  IEventLevelAnalyticsKeys& _keys;
  services::IBoosterAnalyticsHelper& _boosters;
  EventProgressKeys _events;
};

}  // namespace events
