/*
 * Builds the analytics reports of a story level's start, continuation and finish. Each tracker
 * subscribes in its constructor, and on a notification fills a fresh parameter set through the
 * shared helpers, then hands it to the mediator. A finish is split into two events that carry the
 * same generated id, with the moves left captured beforehand in a field that the second event
 * reads. The callbacks hold the tracker's own address, so a tracker must stay where it was built
 * while it is subscribed.
 */
#include "services/analytics/story_level_trackers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <utility>

#include "board/goals/level_reward.h"
#include "board/model/level_data.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/sequences/level_finish.h"
#include "contracts/analytics/level_analytics.h"
#include "services/analytics/resource_analytics.h"

namespace services {

const char* LevelFinishConditionName(board::ELevelFinishCondition condition) {
  switch (condition) {
    case board::ELevelFinishCondition::Success: return "Success";
    case board::ELevelFinishCondition::MovesFail: return "MovesFail";
    case board::ELevelFinishCondition::QuitFail: return "QuitFail";
    case board::ELevelFinishCondition::Minimize: return "Minimize";
    case board::ELevelFinishCondition::Quit: return "Quit";
  }
  // Reached when the value is none of the five listed; the report then carries an empty name. With
  // no default label, a compiler can still warn about an enumerator added later without a case.
  return "";
}

bool IsLevelLoaded(const board::ILevelModel& levelModel) { return levelModel.CurrentData() != nullptr; }

std::int64_t MovesPercentUsed(const board::ILevelModel& levelModel, std::int32_t movesLeft) {
  const auto* data = levelModel.CurrentData();
  // No loaded data counts as zero moves, so it takes the same early return as a level without
  // moves.
  const std::int32_t moves = data ? data->Moves : 0;
  // A level without moves would divide by zero.
  if (moves <= 0) return 0;
  // The casts come before the division, because whole-number division would drop the fraction.
  // With 30 moves and 7 left, 23 / 30 gives about 76.7, reported as 77. With 35 left after a
  // purchase it gives about -16.7, and rounding up makes that -16.
  const float used = static_cast<float>(moves - movesLeft) / static_cast<float>(moves) * 100.0f;
  return static_cast<std::int64_t>(std::ceil(used));
}

void WriteMovesUsed(const board::ILevelModel& levelModel, std::int32_t movesLeft,
                    contracts::AnalyticsParameters& data) {
  data["MovesPercent"] = MovesPercentUsed(levelModel, movesLeft);
  data["MovesLeft"] = static_cast<std::int64_t>(movesLeft);
}

std::string GenerateMergeHash() {
  // Shared by all calls and atomic, so calls on different threads each take their own number. It
  // starts again from 0 with each run of the process.
  static std::atomic<std::uint64_t> made{0};
  constexpr const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const auto ms = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
  // The 64-bit time is passed as its low and high halves, because a seed sequence keeps just 32
  // bits of each value. The clock is a steady one, so the time serves as seed material and can't
  // be read back as a date.
  std::seed_seq seed{static_cast<std::uint32_t>(ms), static_cast<std::uint32_t>(ms >> 32),
                     static_cast<std::uint32_t>(made++)};
  std::mt19937 random(seed);
  // Both bounds are inclusive: 0 to 35 covers the 36 characters of kChars. Change the upper bound
  // together with that string, or the index runs past its end or misses characters.
  std::uniform_int_distribution<int> index(0, 35);
  std::string id;
  for (int i = 0; i < 10; ++i) id += kChars[index(random)];
  return id;
}

namespace {
using StoryLevelKeys = contracts::ELiveEventKeys;
}  // namespace

StoryLevelStartAnalyticsTracker::StoryLevelStartAnalyticsTracker(
    contracts::IAnalyticsMediator& analytics, contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
    contracts::ICommonAnalyticsHelper& commonAnalyticsHelper, board::ILevelGoalModel& levelGoalModel,
    std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _events(std::move(events)),
      _analytics(analytics),
      _levelAnalyticsHelper(levelAnalyticsHelper),
      _commonAnalyticsHelper(commonAnalyticsHelper),
      _levelGoalModel(levelGoalModel) {
  _subscription = _levelGoalModel.OnMovesChange.Subscribe([this](board::ILevelGoalModel&) {
    // The moves notification also comes for other counts; just the one that finds exactly one used
    // move counts as the start. A level that is opened and left without a move therefore sends no
    // start report.
    if (_levelGoalModel.UsedMoves() != 1) return;
    contracts::AnalyticsParameters data;
    _levelAnalyticsHelper.WriteStoryLevelProgress(data);
    _levelAnalyticsHelper.WriteStoryLevelName(data);
    _levelAnalyticsHelper.WriteInifiniteLifes(data);
    _levelAnalyticsHelper.WriteInfiniteBooster(data);
    _levelAnalyticsHelper.WriteStartingPreboosts(data);
    _levelAnalyticsHelper.WriteLevelSource(data);
    contracts::WriteLiveEventKeys(_commonAnalyticsHelper, _events, data,
                                  {StoryLevelKeys::Attempt, StoryLevelKeys::Cohort});
    _commonAnalyticsHelper.WriteCurrencyBalance(data);
    contracts::WriteLiveEventKeys(
        _commonAnalyticsHelper, _events, data,
        {StoryLevelKeys::StoryProgress, StoryLevelKeys::WinStreak, StoryLevelKeys::Competition,
         StoryLevelKeys::CompetitionTime, StoryLevelKeys::DuckChainName, StoryLevelKeys::SandboxChainName,
         StoryLevelKeys::BattlePass});
    // Tells the first start reported by this tracker from later ones: three levels played in a row
    // send 0, 1, 1.
    data["StartFromCore"] = static_cast<std::int64_t>(_startFromCore);
    // Each event helper is told of the start at the first move, not at loading, and after its keys
    // for this report were written. The pointers are used without a check, so the list must hold
    // no null.
    for (auto* events : _events) events->RememberLevelStart();
    _analytics.ReportEvent("StartLvl", data);
    // Set after the report is filled, otherwise the first level would already send 1.
    _startFromCore = 1;
  });
}

StoryLevelContinueAnalyticsTracker::StoryLevelContinueAnalyticsTracker(
    contracts::ILevelAnalyticsHelper& levelAnalyticsHelper, contracts::IAnalyticsMediator& analytics,
    contracts::ICommonAnalyticsHelper& commonAnalytics, std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _events(std::move(events)),
      _levelAnalyticsHelper(levelAnalyticsHelper),
      _analytics(analytics),
      _commonAnalytics(commonAnalytics) {
  // There is no filter here: every notification sends one report, so a level continued twice sends
  // two.
  _subscription = _levelAnalyticsHelper.OnLevelContinue.Subscribe([this] {
    contracts::AnalyticsParameters data;
    _levelAnalyticsHelper.WriteStoryLevelProgress(data);
    _levelAnalyticsHelper.WriteStoryLevelName(data);
    _levelAnalyticsHelper.WriteLevelGoals(data);
    _levelAnalyticsHelper.WriteStartingPreboosts(data);
    _levelAnalyticsHelper.WriteUsedTools(data);
    _levelAnalyticsHelper.WriteBoughtMovesCount(data);
    _levelAnalyticsHelper.WriteGameDuration(data);
    _levelAnalyticsHelper.WriteGameCost(data);
    _levelAnalyticsHelper.WriteInifiniteLifes(data);
    _levelAnalyticsHelper.WriteUsedResources(data);
    contracts::WriteLiveEventKeys(
        _commonAnalytics, _events, data,
        {StoryLevelKeys::Cohort, StoryLevelKeys::Attempt, StoryLevelKeys::StoryProgress, StoryLevelKeys::WinStreak,
         StoryLevelKeys::Competition, StoryLevelKeys::SandboxChainName, StoryLevelKeys::DuckChainName,
         StoryLevelKeys::BattlePass});
    _analytics.ReportEvent("ContinueLvl", data);
  });
}

StoryLevelFinishAnalyticsTracker::StoryLevelFinishAnalyticsTracker(
    board::ILevelFinishController& levelFinishController, contracts::IAnalyticsMediator& analytics,
    contracts::ILevelAnalyticsHelper& levelAnalyticsHelper, board::ILevelGoalModel& levelGoal,
    board::ILevelModel& levelModel, contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
    board::ICoinsRewardProvider* coinsRewardProvider, IResourceAnalyticsHelper* resourceAnalyticsHelper,
    std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _levelFinishController(levelFinishController),
      _analytics(analytics),
      _levelAnalyticsHelper(levelAnalyticsHelper),
      _levelGoal(levelGoal),
      _levelModel(levelModel),
      _commonAnalyticsHelper(commonAnalyticsHelper),
      _coinsRewardProvider(coinsRewardProvider),
      _resourceAnalyticsHelper(resourceAnalyticsHelper),
      _events(std::move(events)) {
  // The moves left are taken before the finish is carried out, so whatever the finish does to the
  // goal model doesn't reach the report. The reports go out from the second subscription, which
  // relies on this one having run first for the same finish.
  _subscriptions += _levelFinishController.OnBeforeLevelFinish.Subscribe(
      [this](board::ELevelFinishCondition) { _cashedMoves = _levelGoal.Moves(); });
  _subscriptions +=
      _levelFinishController.OnAfterLevelFinish.Subscribe([this](board::ELevelFinishCondition c) { Finish(c); });
}

void StoryLevelFinishAnalyticsTracker::OnApplicationPause(bool isPaused) {
  // A return from the background sends nothing, and neither does a pause with no level loaded.
  if (!isPaused || !IsLevelValid()) return;
  // A pause doesn't pass through the finish controller's notification, so the moves are read here;
  // without this the report would use the count of an earlier finish, or 0. If the player comes
  // back and wins, a second pair follows with "Success" and its own id.
  _cashedMoves = _levelGoal.Moves();
  Finish(board::ELevelFinishCondition::Minimize);
}

void StoryLevelFinishAnalyticsTracker::Finish(board::ELevelFinishCondition condition) {
  // Made once per finish and given to both reports; an id made inside each would leave them
  // impossible to join.
  const std::string mergeHash = GenerateMergeHash();
  ReportDefault(condition, mergeHash);
  ReportParams(mergeHash);
}

void StoryLevelFinishAnalyticsTracker::ReportDefault(board::ELevelFinishCondition condition,
                                                     const std::string& mergeHash) {
  contracts::AnalyticsParameters data;
  _levelAnalyticsHelper.WriteUsedTools(data);
  _levelAnalyticsHelper.WriteStartingPreboosts(data);
  _levelAnalyticsHelper.WriteLevelGoals(data);
  _levelAnalyticsHelper.WriteReshuffleCounter(data);
  _levelAnalyticsHelper.WriteStoryLevelName(data);
  _levelAnalyticsHelper.WriteStoryLevelProgress(data);
  _levelAnalyticsHelper.WriteLevelSource(data);
  _levelAnalyticsHelper.WriteUsedResources(data);
  // Of the events, only the story progress: the others go with the level's parameters.
  contracts::WriteLiveEventKeys(_commonAnalyticsHelper, _events, data,
                                {StoryLevelKeys::Attempt, StoryLevelKeys::StoryProgress});
  if (_resourceAnalyticsHelper) _resourceAnalyticsHelper->WriteBalanceData(data);
  data["MergeId"] = mergeHash;
  data["Condition"] = std::string(LevelFinishConditionName(condition));
  const bool won = condition == board::ELevelFinishCondition::Success;
  // The provider is asked just for a won level. If it answers 50, "Success" reports 50 and
  // "QuitFail" reports 0.
  data["RewardCoins"] = static_cast<std::int64_t>(won && _coinsRewardProvider ? _coinsRewardProvider->GetCoins() : 0);
  _analytics.ReportEvent("FinishLvl", data);
}

// The condition and the coins are written to the other report, so whoever reads this one finds how
// the level ended through the shared id.
void StoryLevelFinishAnalyticsTracker::ReportParams(const std::string& mergeHash) {
  contracts::AnalyticsParameters data;
  _levelAnalyticsHelper.WriteInifiniteLifes(data);
  _levelAnalyticsHelper.WriteInfiniteBooster(data);
  _levelAnalyticsHelper.WriteBoughtMovesCount(data);
  _levelAnalyticsHelper.WriteGameDuration(data);
  _levelAnalyticsHelper.WriteGameCost(data);
  // The win streak as the level began; the other events as they are now.
  contracts::WriteLiveEventKeys(_commonAnalyticsHelper, _events, data,
                                {StoryLevelKeys::WinStreak, StoryLevelKeys::Competition, StoryLevelKeys::Cohort}, true);
  _commonAnalyticsHelper.WriteCurrencyBalance(data);
  contracts::WriteLiveEventKeys(
      _commonAnalyticsHelper, _events, data,
      {StoryLevelKeys::DuckChainName, StoryLevelKeys::SandboxChainName, StoryLevelKeys::BattlePass}, true);
  // Uses the saved count, not the goal model's present one. For a level of 20 moves with 5 saved
  // as left, this writes a "MovesPercent" of 75 and a "MovesLeft" of 5.
  WriteMovesUsed(_levelModel, _cashedMoves, data);
  data["MergeId"] = mergeHash;
  _analytics.ReportEvent("FinishLvlParams", data);
}

}  // namespace services
