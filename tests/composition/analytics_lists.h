#pragma once
// What each analytics event must carry, held against the events a whole-game run wrote:
// its own keys and the shared ones always, "Attempt" once the player has a story attempt,
// and the battle pass's keys exactly while a season runs (never in an event that leaves
// them out). A tracker that drops a key it lists, or writes one of the block it leaves
// out, fails here.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace composition::testing {

struct AnalyticsList {
  const char* event;
  // Present in every such event.
  std::vector<const char*> keys;
  // "Attempt", once a story attempt exists (else the key must be absent).
  bool attempt;
  // "BattlePassPoints" and "BattlePassStage" while a season runs (else both absent).
  bool season;
};

inline const std::vector<AnalyticsList>& AnalyticsLists() {
  static const std::vector<AnalyticsList> lists = {
      {"sceneStart", {"sceneId", "Star", "Level_id", "LevelName", "Cohort"}, true, true},
      {"sceneSkip", {"sceneId", "dialogId", "Level_id", "LevelName", "Cohort"}, true, true},
      {"viewDialog", {"sceneId", "dialogId", "Level_id", "LevelName"}, true, false},
      {"quest", {"Action", "questId", "PartQuest", "Star", "Level_id", "LevelName", "Cohort"}, true, true},
      {"UIWindow", {"UI", "Action", "Life", "Level_id", "LevelName", "InfiniteLifes"}, true, false},
      {"UIClick", {"IdButton", "UI", "Life", "Level_id", "LevelName", "InfiniteLifes"}, true, false},
      {"UIMetaClick", {"UI", "idButton", "Type", "Level_id", "LevelName"}, true, false},
      {"UIMetaView", {"Timer", "Taps", "Triggers", "Life", "Level_id", "LevelName", "InfiniteLifes"}, true, false},
      {"StartLoad1LvlCore", {"Level_id", "LevelName"}, false, false},
      {"PreloaderLoadConfigs", {"Action"}, false, false},
      {"LanguageSettings", {"Type", "CurrentWindow"}, false, false},
      {"VideoSkip", {"sec"}, false, false},
      {"CoreHardTutorial", {"Step", "Action", "Level_id", "LevelName"}, false, false},
      {"MetaHardTutorial", {"Level_id", "LevelName", "Step", "Name", "Action"}, false, false},
      {"PreloaderButtonPlay", {}, false, false},
      {"VideoStart", {}, false, false},
      {"Push", {"Action", "Timer"}, false, false},
      {"RoomEvent",
       {"Action", "Design", "Points", "CollectPoints", "Room_Id ", "Level_id", "LevelName", "Cohort"},
       true,
       true},
      {"BoostPointsEvent",
       {"Action", "Level_id", "LevelName", "Cohort", "BoostStage", "BoostPoints", "TimerBoost"},
       true,
       true},
      {"LoadingTime", {"PrevScreen", "NextScreen", "Level_id", "LoadTime"}, false, false},
      {"MetaMinimize", {"Level_id", "LevelName"}, false, false},
      {"StartLvl",
       {"Level_id", "LevelName", "InfiniteLifes", "StartPreboostAny", "ZipNameId", "Cohort", "Coin", "StartFromCore"},
       true,
       true},
      {"ContinueLvl",
       {"Level_id", "LevelName", "Goal1Name", "Goal1Target", "Goal1Left", "StartPreboostAny", "UsedToolAny",
        "MovesBought", "GameDuration", "GameCost", "InfiniteLifes", "TokenMoves", "Cohort"},
       true,
       true},
      {"FinishLvl",
       {"UsedToolAny", "StartPreboostAny", "Goal1Name", "Goal1Target", "Goal1Left", "Reshuffle", "LevelName",
        "Level_id", "ZipNameId", "TokenMoves", "TokenMovesBalance", "MergeId", "Condition", "RewardCoins"},
       true,
       false},
      {"FinishLvlParams",
       {"InfiniteLifes", "MovesBought", "GameDuration", "GameCost", "Cohort", "Coin", "MovesPercent", "MovesLeft",
        "MergeId"},
       false,
       true},
      {"Reward", {"Reason", "Level_id", "LevelName", "Cohort"}, true, false},
      {"SpecialOfferEvent",
       {"offerId", "RestartCount", "Action", "TimerOffer", "ShowtimesOffer", "Level_id", "LevelName", "Cohort"},
       true,
       true},
      {"CombineOfferEvent",
       {"CombineOfferId", "offerId 1", "Action", "Level_id", "LevelName", "Cohort", "ShowtimesOffer", "TimerOffer"},
       true,
       true},
      {"BattlePass", {"Action", "Level_id", "LevelName", "Cohort"}, true, true},
      {"BattlePassPoints", {"Action", "PointsAmount", "Level_id", "LevelName", "Cohort"}, true, true},
      {"ShopWindow",
       {"Level_id", "LevelName", "PreviousWindow", "Cohort", "AvailableOffer", "CurrentWindow"},
       true,
       true},
      {"IAP",
       {"ItemId", "CurrentWindow", "PreviousWindow", "Cohort", "AvailableOffer", "Level_id", "ShowtimesOffer",
        "CurrencyCode", "AmountUSD", "TransactionId", "LevelName", "isTest"},
       true,
       true},
      {"IAPFail",
       {"ItemId", "CurrentWindow", "PreviousWindow", "Cohort", "AvailableOffer", "Level_id", "ShowtimesOffer",
        "FailReason", "LevelName"},
       true,
       true},
  };
  return lists;
}

// The chain event's level reports, which name the chain's level rather than the story's.
inline const std::vector<AnalyticsList>& ChainLevelAnalyticsLists() {
  static const std::vector<AnalyticsList> lists = {
      {"StartChainLvl",
       {"ChainName", "ChainLevelName", "ChainLevelNumber", "RestartCount", "Level_id", "StartPreboostAny",
        "InfiniteLifes", "ZipNameId", "Cohort"},
       false,
       true},
      {"FinishLvlChain",
       {"ChainName", "ChainLevelName", "ChainLevelNumber", "Attempt", "Level_id", "UsedToolAny", "StartPreboostAny",
        "Reshuffle", "RestartCount", "MergeId", "Condition", "RewardCoins"},
       true,
       false},
      {"FinishLvlChainParams",
       {"InfiniteLifes", "MovesBought", "GameDuration", "GameCost", "Cohort", "MergeId", "LifeChain", "MovesLeft",
        "MovesPercent"},
       false,
       true},
      {"LoadingTime", {"PrevScreen", "NextScreen", "Level_id", "LoadTime"}, false, false},
  };
  return lists;
}

// The train event's level reports: the chain's names, with the level's attempt and both
// kinds of lives, and none of the other events' keys but the chest's.
inline const std::vector<AnalyticsList>& TrainLevelAnalyticsLists() {
  static const std::vector<AnalyticsList> lists = {
      {"StartChainLvl",
       {"ChainName", "ChainLevelName", "ChainLevelNumber", "Attempt", "RestartCount", "Level_id", "StartPreboostAny",
        "InfiniteLifes", "ZipNameId", "Cohort", "Life", "LifeChain"},
       true,
       false},
      {"FinishLvlChain",
       {"ChainName", "ChainLevelName", "ChainLevelNumber", "Level_id", "UsedToolAny", "StartPreboostAny", "Reshuffle",
        "ZipNameId", "Attempt", "RestartCount", "MergeId", "Condition", "RewardCoins"},
       true,
       false},
      {"FinishLvlChainParams",
       {"InfiniteLifes", "MovesBought", "GameDuration", "GameCost", "Cohort", "MergeId", "Life", "LifeChain",
        "MovesLeft", "MovesPercent"},
       false,
       false},
  };
  return lists;
}

// The run's state as its log begins; the log's own events move it on (a level's first
// move makes a story attempt; a season's "Start" and "Timeout" open and close it).
struct AnalyticsRunState {
  bool seasonRuns = false;
};

// Checks every listed event of `events` (the local log, in order) and answers the names
// of the listed events the run wrote.
inline std::set<std::string> ExpectEventsCarryTheirLists(const std::vector<nlohmann::json>& events,
                                                         AnalyticsRunState state,
                                                         const std::vector<AnalyticsList>& lists = AnalyticsLists()) {
  std::set<std::string> seen;
  bool attemptKnown = false;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string name = events[i]["event"];
    const nlohmann::json& p = events[i].contains("parameters") ? events[i]["parameters"] : nlohmann::json::object();
    if (name == "BattlePass" && p.value("Action", "") == "Start") state.seasonRuns = true;
    const bool reward = name == "Reward" && p.value("Reason", "") == "BattlePassPremium";
    // The room event's tap in the journal carries the whole block; its own test holds it.
    const bool roomTap = name == "UIClick" && p.value("IdButton", "") == "RoomEvent";
    for (const auto& list : lists) {
      if (name != list.event || roomTap) continue;
      seen.insert(name);
      const std::string where = name + " (event " + std::to_string(i) + "): " + p.dump();
      for (const char* key : list.keys) EXPECT_TRUE(p.contains(key)) << "no \"" << key << "\" in " << where;
      if (!list.attempt) {
        EXPECT_FALSE(p.contains("Attempt")) << where;
      } else if (attemptKnown) {
        EXPECT_TRUE(p.contains("Attempt")) << where;
      }
      // The golden pass's bundle is the one reward that names the season.
      const bool season = (list.season || reward) && state.seasonRuns;
      EXPECT_EQ(p.contains("BattlePassPoints"), season) << where;
      EXPECT_EQ(p.contains("BattlePassStage"), season) << where;
      const bool purchase = name == "IAP" || name == "IAPFail";
      if (!purchase) {
        EXPECT_FALSE(p.contains("Milestone")) << "the money box's key is the purchases' alone: " << where;
      }
      // A switch into or out of a chain's scene names the run and its level.
      const bool chainSwitch = name == "LoadingTime" && (p.value("PrevScreen", "").find("Chain") != std::string::npos ||
                                                         p.value("NextScreen", "").find("Chain") != std::string::npos);
      if (chainSwitch) {
        EXPECT_TRUE(p.contains("ChainName")) << where;
        EXPECT_TRUE(p.contains("ChainLevelNumber")) << where;
      }
      if (p.contains("LevelName") && p["LevelName"].is_string()) {
        EXPECT_NE(p["LevelName"].get<std::string>(), "") << "the level's name: " << where;
      }
    }
    if (name == "StartLvl") attemptKnown = true;
    if (name == "BattlePass" && p.value("Action", "") == "Timeout") state.seasonRuns = false;
  }
  return seen;
}

}  // namespace composition::testing
