/*
 * Reports what happens in an event's level: the first move, a continue, a finish or a pause,
 * resources spent, and the opening of the preboost window. Each tracker waits for its trigger,
 * fills a fresh parameter set from shared helpers and sends it through the mediator. The event's
 * own keys come from IEventLevelAnalyticsKeys, which also settles where the train's and the
 * chain's reports differ. Progress of the other live events is added from a list, and the
 * constructors here first take the level's own event out of it. A finish sends two reports joined
 * by one id.
 */
#include "events/common/event_level_analytics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/goals/core_health_controller.h"
#include "board/goals/level_reward.h"
#include "board/model/level_data.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/sequences/level_finish.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "services/analytics/resource_analytics.h"
#include "services/analytics/story_level_trackers.h"

namespace events {

namespace {

std::int64_t Whole(std::int32_t value) { return static_cast<std::int64_t>(value); }

}  // namespace

// Writes the events' keys in the order given, with no selection; the overload below also passes on
// a selection, which the trackers get from OtherEventKeys for their kind of report.
void WriteEventsProgress(const EventProgressKeys& events, contracts::AnalyticsParameters& data,
                         std::initializer_list<contracts::ELiveEventKeys> order, bool asLevelStarted) {
  contracts::WriteLiveEventKeys(nullptr, events, data, order, asLevelStarted);
}

void WriteEventsProgress(const EventProgressKeys& events, contracts::AnalyticsParameters& data,
                         std::initializer_list<contracts::ELiveEventKeys> order, contracts::ELiveEventKeys only,
                         bool asLevelStarted) {
  contracts::WriteLiveEventKeys(nullptr, events, data, order, only, asLevelStarted);
}

namespace {

// The other events of the spend and booster-offer reports: the streak, the competition,
// the chest's chain, the season.
void WriteOtherEventsStreakFirst(const EventProgressKeys& events, contracts::AnalyticsParameters& data,
                                 contracts::ELiveEventKeys others) {
  using K = contracts::ELiveEventKeys;
  // Shared by the spend and preboost reports, so a change of this order changes both.
  WriteEventsProgress(events, data, {K::WinStreak, K::Competition, K::SandboxChainName, K::BattlePass}, others);
}

}  // namespace

// Works on its own copy, so the caller's list keeps the level's own event. The remaining events
// stay in their original order.
EventProgressKeys WithoutOwn(EventProgressKeys events, const IEventLevelAnalyticsKeys& keys) {
  events.erase(std::remove_if(events.begin(), events.end(),
                              [&keys](contracts::IEventProgressAnalyticsHelper* event) {
                                return event && keys.IsOwnProgress(*event);
                              }),
               events.end());
  return events;
}

EventLevelStartAnalyticsTracker::EventLevelStartAnalyticsTracker(contracts::IAnalyticsMediator& analytics,
                                                                 contracts::ILevelAnalyticsHelper& level,
                                                                 contracts::ICommonAnalyticsHelper& common,
                                                                 IEventLevelAnalyticsKeys& keys,
                                                                 board::ILevelGoalModel& goals,
                                                                 EventProgressKeys events) {
  // The list is filtered once, when the subscription is made, and the handler owns the result. The
  // other captures are references, so those objects have to outlive the subscription.
  _moves = goals.OnMovesChange.Subscribe([&analytics, &level, &common, &keys, &goals,
                                          events = WithoutOwn(std::move(events), keys)](board::ILevelGoalModel&) {
    // The start is reported at the first move, not when the level opens: a level left with 0 used
    // moves sends nothing, and at 2 or more the handler returns here.
    if (goals.UsedMoves() != 1) return;
    // The timer between the level's name and its number, the attempts after them.
    contracts::AnalyticsParameters data;
    keys.WriteChainName(data);
    keys.WriteChainLevelName(data);
    keys.WriteChainTimer(data);
    keys.WriteChainLevelNumber(data);
    keys.WriteLevelAttempt(data);
    keys.WriteChainPassAttempt(data);
    level.WriteStoryLevelProgress(data);
    level.WriteStartingPreboosts(data);
    level.WriteInifiniteLifes(data);
    level.WriteInfiniteBooster(data);
    level.WriteLevelSource(data);
    common.WriteCurrencyBalance(data);
    common.WritePlayerCohort(data);
    // The other events with the streak first.
    using K = contracts::ELiveEventKeys;
    const K others = keys.OtherEventKeys(EEventLevelReport::Start);
    WriteEventsProgress(
        events, data,
        {K::WinStreak, K::StoryProgress, K::Competition, K::CompetitionTime, K::SandboxChainName, K::BattlePass},
        others);
    // Comes after the events have written their keys, so the start report is filled before any of
    // them remembers this start.
    for (auto* event : events) event->RememberLevelStart();
    keys.WriteLives(data, /*asText=*/true);
    analytics.ReportEvent("StartChainLvl", data);
  });
}

// Sends one report each time the level is continued. The handler keeps its own filtered list of
// events and refers to the helpers, which have to outlive the subscription.
EventLevelContinueAnalyticsTracker::EventLevelContinueAnalyticsTracker(contracts::ILevelAnalyticsHelper& level,
                                                                       contracts::IAnalyticsMediator& analytics,
                                                                       IEventLevelAnalyticsKeys& keys,
                                                                       contracts::ICommonAnalyticsHelper& common,
                                                                       EventProgressKeys events) {
  _continue = level.OnLevelContinue.Subscribe(
      [&level, &analytics, &keys, &common, events = WithoutOwn(std::move(events), keys)] {
        // The level's number before its name here; the story progress right after the cohort.
        contracts::AnalyticsParameters data;
        keys.WriteChainName(data);
        keys.WriteChainLevelNumber(data);
        keys.WriteChainLevelName(data);
        keys.WriteLevelAttempt(data);
        keys.WriteChainPassAttempt(data);
        level.WriteStoryLevelProgress(data);
        level.WriteLevelGoals(data);
        common.WritePlayerCohort(data);
        using K = contracts::ELiveEventKeys;
        // Asked once and used for both groups of event keys below, so the story progress and the
        // later events follow the same selection.
        const K others = keys.OtherEventKeys(EEventLevelReport::Continue);
        WriteEventsProgress(events, data, {K::StoryProgress}, others);
        level.WriteStartingPreboosts(data);
        level.WriteUsedTools(data);
        level.WriteBoughtMovesCount(data);
        level.WriteGameDuration(data);
        level.WriteGameCost(data);
        level.WriteInifiniteLifes(data);
        // The second part of the events' progress, kept apart from the story progress by the
        // level's own figures.
        WriteEventsProgress(events, data, {K::WinStreak, K::SandboxChainName, K::Competition, K::BattlePass}, others);
        analytics.ReportEvent("ContinueLvlChain", data);
      });
}

EventLevelFinishAnalyticsTracker::EventLevelFinishAnalyticsTracker(
    board::ILevelFinishController& finish, contracts::IAnalyticsMediator& analytics,
    contracts::ILevelAnalyticsHelper& level, board::ILevelGoalModel& goals, board::ILevelModel& levelModel,
    contracts::ICommonAnalyticsHelper& common, IEventLevelAnalyticsKeys& keys, board::ICoreHealthController& lives,
    board::ICoinsRewardProvider* coins, EventProgressKeys events)
    : _analytics(analytics),
      _level(level),
      _goals(goals),
      _levelModel(levelModel),
      _common(common),
      _keys(keys),
      _lives(lives),
      _coins(coins),
      _events(WithoutOwn(std::move(events), keys)) {
  // The moves are taken before the finish is carried out and used after it, so MovesLeft does not
  // depend on what the finish does to the goal model in between.
  _subscriptions +=
      finish.OnBeforeLevelFinish.Subscribe([this](board::ELevelFinishCondition) { _cashedMoves = _goals.Moves(); });
  // The reports wait for this later signal and read the coins, lives and balance as they stand
  // then.
  _subscriptions += finish.OnAfterLevelFinish.Subscribe([this](board::ELevelFinishCondition c) { Finish(c); });
}

// Going to the background is reported as a finish with the Minimize condition, though nothing here
// ends the level. Each pause sends its own pair of reports, and a real finish later sends another;
// coming back sends nothing.
void EventLevelFinishAnalyticsTracker::OnApplicationPause(bool isPaused) {
  if (!isPaused) return;
  // No OnBeforeLevelFinish comes before a pause, so the moves have to be read here or the report
  // would carry an older count.
  _cashedMoves = _goals.Moves();
  Finish(board::ELevelFinishCondition::Minimize);
}

void EventLevelFinishAnalyticsTracker::Finish(board::ELevelFinishCondition condition) {
  // Made once per call and written to both reports; it is the key by which the two halves of one
  // finish can be matched. Another call makes its own.
  const std::string mergeId = services::GenerateMergeHash();
  contracts::AnalyticsParameters finish;
  _keys.WriteChainName(finish);
  _keys.WriteChainLevelName(finish);
  _keys.WriteChainLevelNumber(finish);
  // Written here only for keys that have no level attempt; the others leave it to
  // WriteLevelAttempt further down.
  if (!_keys.HasLevelAttempt()) finish["Attempt"] = Whole(_cashedAttempt);
  _level.WriteStoryLevelProgress(finish);
  _level.WriteUsedTools(finish);
  _level.WriteStartingPreboosts(finish);
  _level.WriteLevelGoals(finish);
  _level.WriteReshuffleCounter(finish);
  // Only some events name the level's source at the finish, while the start report writes it for
  // all of them.
  if (_keys.FinishWritesLevelSource()) _level.WriteLevelSource(finish);
  _keys.WriteChainTimer(finish);
  _keys.WriteLevelAttempt(finish);
  _keys.WriteChainPassAttempt(finish);
  finish["MergeId"] = mergeId;
  finish["Condition"] = std::string(services::LevelFinishConditionName(condition));
  const bool won = condition == board::ELevelFinishCondition::Success;
  // Coins are reported for a win only. A loss, a pause or a level without a coin provider gives 0,
  // and the key is present in each case.
  finish["RewardCoins"] = Whole(won && _coins ? _coins->GetCoins() : 0);
  // Both finish reports pass true for asLevelStarted, so the events' keys are asked for in the
  // same way in each.
  WriteEventsProgress(_events, finish, {contracts::ELiveEventKeys::StoryProgress},
                      _keys.OtherEventKeys(EEventLevelReport::Finish), true);
  _analytics.ReportEvent("FinishLvlChain", finish);

  // A new set, so the second report does not repeat the level's name, number and attempts; whoever
  // needs them has to go through MergeId.
  contracts::AnalyticsParameters params;
  _level.WriteInifiniteLifes(params);
  _level.WriteInfiniteBooster(params);
  _level.WriteBoughtMovesCount(params);
  _level.WriteGameDuration(params);
  _level.WriteGameCost(params);
  _common.WritePlayerCohort(params);
  _common.WriteCurrencyBalance(params);
  // The other events with the streak first.
  using K = contracts::ELiveEventKeys;
  // This report has its own kind, so an event can select other keys here than for the first half.
  const K others = _keys.OtherEventKeys(EEventLevelReport::FinishParams);
  WriteEventsProgress(_events, params, {K::WinStreak, K::Competition, K::BattlePass}, others, true);
  params["MergeId"] = mergeId;
  // The train's ordinary lives before the event's.
  _keys.WriteLives(params, /*asText=*/false);
  // Read from the level's own health controller, apart from the lives that the keys write above.
  params["LifeChain"] = Whole(_lives.CurrentLifes());
  params["MovesLeft"] = Whole(_cashedMoves);
  // Worked out from the same stored moves as MovesLeft, so the two figures agree.
  params["MovesPercent"] = MovesPercentUsed(_levelModel, _cashedMoves);
  _analytics.ReportEvent("FinishLvlChainParams", params);
}

EventLevelSpendResourcesAnalyticsTracker::EventLevelSpendResourcesAnalyticsTracker(
    services::ISpendResourcesAnalyticsHelper& resources, contracts::ILevelAnalyticsHelper& level,
    contracts::IAnalyticsMediator& analytics, IEventLevelAnalyticsKeys& keys, contracts::ICommonAnalyticsHelper& common,
    EventProgressKeys events) {
  // Runs for every resource use the helper announces, so two purchases in a level give two
  // reports.
  _used = resources.OnResourceUsed.Subscribe(
      [&level, &analytics, &keys, &common, events = WithoutOwn(std::move(events), keys)](
          economy::ECurrencyType currency, float price) {
        // The train's attempts come before the resource, the chain's restart count after
        // the story level.
        contracts::AnalyticsParameters data;
        keys.WriteChainLevelName(data);
        keys.WriteChainLevelNumber(data);
        keys.WriteChainName(data);
        // The two branches on HasLevelAttempt exclude each other, so the pass attempt is written
        // once in either case. Without a level attempt, WriteLevelAttempt is not called at all.
        if (keys.HasLevelAttempt()) {
          keys.WriteChainPassAttempt(data);
          keys.WriteLevelAttempt(data);
        }
        data["Resource"] = std::string(economy::CurrencyName(currency));
        // The float is widened without rounding: 900 stays 900, while a price of 0.1 would be sent
        // as about 0.100000001.
        data["SpendAmount"] = static_cast<double>(price);
        level.WriteStoryLevelProgress(data);
        if (!keys.HasLevelAttempt()) keys.WriteChainPassAttempt(data);
        common.WritePlayerCohort(data);
        WriteOtherEventsStreakFirst(events, data, keys.OtherEventKeys(EEventLevelReport::SpendResources));
        analytics.ReportEvent("SpendResourcesChain", data);
      });
}

void EventLevelTakePreboostAnalyticsTracker::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Only the window being opened counts; the one being left is ignored, so each switch to the
  // preboost window sends a report.
  if (newWindow != ui::EWindowType::TakePreboost) return;
  // The train names its level's number before the chain's name, the chain after it.
  contracts::AnalyticsParameters data;
  _level.WriteStoryLevelProgress(data);
  _keys.WriteChainLevelName(data);
  // This test and its opposite below put the number on one side of the chain's name or the other,
  // so it is written exactly once.
  if (_keys.HasLevelAttempt()) _keys.WriteChainLevelNumber(data);
  _keys.WriteChainName(data);
  if (!_keys.HasLevelAttempt()) _keys.WriteChainLevelNumber(data);
  _keys.WriteChainPassAttempt(data);
  _keys.WriteLevelAttempt(data);
  _boosters.WriteAdvisedBooster(data);
  WriteOtherEventsStreakFirst(_events, data, _keys.OtherEventKeys(EEventLevelReport::TakePreboost));
  _analytics.ReportEvent("TakePreboostChain", data);
}

}  // namespace events
