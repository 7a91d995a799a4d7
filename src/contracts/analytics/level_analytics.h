#pragma once
// The statistics of the level being played, carried by the level's analytics events.
// Every Write… sets its keys in the event's parameters, replacing a value already there.

#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"

namespace contracts {

// An event's own level helper, told by the level scene's helper that a level finished
// loading, before the per-level counters are reset.
class IAnalyticsLevelLoadingListener {
 public:
  virtual ~IAnalyticsLevelLoadingListener() = default;
  virtual void OnLevelLoaded() = 0;
};

class ILevelAnalyticsHelper {
 public:
  virtual ~ILevelAnalyticsHelper() = default;
  // Once per level, when its loading ended and the counters were reset.
  engine::Event<> OnLevelStart;
  // After each purchase of extra moves, the counters already updated.
  engine::Event<> OnLevelContinue;

  // "Level_id": the player's story level when the level loaded.
  virtual void WriteStoryLevelProgress(AnalyticsParameters&) {}
  // "InfiniteLifes": seconds of infinite lives left, rounded up.
  virtual void WriteInifiniteLifes(AnalyticsParameters&) {}
  // One key per infinite pre-level booster with time left: its whole minutes, as text.
  virtual void WriteInfiniteBooster(AnalyticsParameters&) {}
  // "StartPreboostAny" and "Start<currency>" counts of the boosters the level began with.
  virtual void WriteStartingPreboosts(AnalyticsParameters&) {}
  // "Goal<n>Name", "Goal<n>Target", "Goal<n>Left" per goal of the level file.
  virtual void WriteLevelGoals(AnalyticsParameters&) {}
  // "UsedToolAny" and "UsedTool<n>" per tool used.
  virtual void WriteUsedTools(AnalyticsParameters&) {}
  // "GameDuration": seconds since the level loaded, rounded up.
  virtual void WriteGameDuration(AnalyticsParameters&) {}
  // "MovesBought".
  virtual void WriteBoughtMovesCount(AnalyticsParameters&) {}
  // "GameCost": coins the level cost, rounded up.
  virtual void WriteGameCost(AnalyticsParameters&) {}
  // "LevelName".
  virtual void WriteStoryLevelName(AnalyticsParameters&) {}
  // One more reshuffle ("Reshuffle") in this level.
  virtual void UpdateReshuffleCounter() = 0;
  virtual void ResetReshuffleCounter() {}
  // "Reshuffle".
  virtual void WriteReshuffleCounter(AnalyticsParameters&) {}
  // "ZipNameId": the downloaded archive the level came from, or empty.
  virtual void WriteLevelSource(AnalyticsParameters&) {}
  // "TokenMoves": whether an extra-moves token was used.
  virtual void WriteUsedResources(AnalyticsParameters&) {}
};

}  // namespace contracts
