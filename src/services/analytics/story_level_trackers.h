#pragma once
// The story level scene's reports of a level's life: "StartLvl" at the first move,
// "ContinueLvl" at each purchase of extra moves, and "FinishLvl" with "FinishLvlParams"
// at each end of a level and at each pause while a level is loaded, the two joined by
// one "MergeId".

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/sequences/level_finish_condition.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"

namespace contracts {
class ILevelAnalyticsHelper;
}

namespace board {
class ILevelGoalModel;
class ILevelModel;
class ILevelFinishController;
class ICoinsRewardProvider;
}  // namespace board

namespace services {

class IResourceAnalyticsHelper;

// Ten characters of A-Z and 0-9 from a generator seeded by the millisecond clock and a
// count of the ids made, so two finishes in one millisecond still differ.
std::string GenerateMergeHash();
// "Success", "MovesFail", "QuitFail", "Minimize" or "Quit".
const char* LevelFinishConditionName(board::ELevelFinishCondition condition);
// Whether the scene has a level loaded (a pause before it reports nothing).
bool IsLevelLoaded(const board::ILevelModel& levelModel);
// "MovesPercent" (the share of the level file's moves used, rounded up) and "MovesLeft".
// "MovesPercent" of a level's finish: the share of the level file's moves used, rounded
// up, in single precision; moves bought in the level can leave more than the file gave,
// and the share then goes negative. 0 for a level without moves.
std::int64_t MovesPercentUsed(const board::ILevelModel& levelModel, std::int32_t movesLeft);
void WriteMovesUsed(const board::ILevelModel& levelModel, std::int32_t movesLeft, contracts::AnalyticsParameters& data);

class StoryLevelStartAnalyticsTracker : public engine::IDisposable {
 public:
  StoryLevelStartAnalyticsTracker(contracts::IAnalyticsMediator& analytics,
                                  contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
                                  contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                                  board::ILevelGoalModel& levelGoalModel,
                                  std::vector<contracts::IEventProgressAnalyticsHelper*> events = {});
  void Dispose() override { _subscription.Reset(); }

 private:
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  contracts::IAnalyticsMediator& _analytics;
  contracts::ILevelAnalyticsHelper& _levelAnalyticsHelper;
  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  board::ILevelGoalModel& _levelGoalModel;
  engine::Subscription _subscription;
  // 0 until the first level of this visit of the scene reported its start.
  std::int32_t _startFromCore = 0;
};

class StoryLevelContinueAnalyticsTracker : public engine::IDisposable {
 public:
  StoryLevelContinueAnalyticsTracker(contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
                                     contracts::IAnalyticsMediator& analytics,
                                     contracts::ICommonAnalyticsHelper& commonAnalytics,
                                     std::vector<contracts::IEventProgressAnalyticsHelper*> events = {});
  void Dispose() override { _subscription.Reset(); }

 private:
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  contracts::ILevelAnalyticsHelper& _levelAnalyticsHelper;
  contracts::IAnalyticsMediator& _analytics;
  contracts::ICommonAnalyticsHelper& _commonAnalytics;
  engine::Subscription _subscription;
};

class StoryLevelFinishAnalyticsTracker : public app::IApplicationPauseListener, public engine::IDisposable {
 public:
  // `coinsRewardProvider` may be null: a won level then reports 0 coins; without
  // `resourceAnalyticsHelper` no token balance is reported.
  StoryLevelFinishAnalyticsTracker(board::ILevelFinishController& levelFinishController,
                                   contracts::IAnalyticsMediator& analytics,
                                   contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
                                   board::ILevelGoalModel& levelGoal, board::ILevelModel& levelModel,
                                   contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                                   board::ICoinsRewardProvider* coinsRewardProvider,
                                   IResourceAnalyticsHelper* resourceAnalyticsHelper = nullptr,
                                   std::vector<contracts::IEventProgressAnalyticsHelper*> events = {});
  // A pause while a level is loaded reports the pair with "Minimize"; the level goes on.
  void OnApplicationPause(bool isPaused) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // A level is loaded: the pause report reads it.
  bool IsLevelValid() const { return IsLevelLoaded(_levelModel); }
  void Finish(board::ELevelFinishCondition condition);
  void ReportDefault(board::ELevelFinishCondition condition, const std::string& mergeHash);
  void ReportParams(const std::string& mergeHash);

  board::ILevelFinishController& _levelFinishController;
  contracts::IAnalyticsMediator& _analytics;
  contracts::ILevelAnalyticsHelper& _levelAnalyticsHelper;
  board::ILevelGoalModel& _levelGoal;
  board::ILevelModel& _levelModel;
  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  board::ICoinsRewardProvider* _coinsRewardProvider;
  IResourceAnalyticsHelper* _resourceAnalyticsHelper;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  engine::SubscriptionBag _subscriptions;
  std::int32_t _cashedMoves = 0;
};

}  // namespace services
