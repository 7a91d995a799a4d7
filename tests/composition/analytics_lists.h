#pragma once
// What each analytics event must carry, held against the events a whole-game run wrote:
// its keys in its list's order with their types, its own keys and the shared ones always, "Attempt" once the player has
// a story attempt, and the battle pass's keys exactly while a season runs (never in an event that leaves them out). A
// tracker that drops a key it lists, or writes one of the block it leaves out, fails here.

#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "economy/currencies/currency.h"

namespace composition::testing {

// Each key as "Name:t": t is its value's type (i integer, s text, z text or none, e an
// enumeration's member name, b boolean, n number, l list of texts, * any); "?" before the
// name marks a key that an event may leave out (a running event's, a goal's, a booster's);
// a name ending in "*" stands for the keys it begins ("Goal*": Goal1Name, Goal1Target,
// ...); "$:i" stands for the keys named after a currency's member ("Coin", "PreBoost2"),
// each an integer. The keys come in the order listed; a key the list does not name is a
// fault.
struct AnalyticsList {
  const char* event;
  std::vector<const char*> keys;
  // "Attempt", once a story attempt exists (else the key must be absent).
  bool attempt;
  // "BattlePassPoints" and "BattlePassStage" while a season runs (else both absent).
  bool season;
  // Whether the keys come in the list's order (the chain's scene switches are held to
  // their keys and types only).
  bool ordered = true;
  // Where two writers send one name in their own orders, the events the list holds:
  // "^Key" those whose first key is Key, "Key=Value" those whose Key has that text.
  const char* when = nullptr;
};

// The shared blocks, as their Parts place them.
#define DINER_EVENTS_PROGRESS "?ProgressStage:i", "?ProgressLevel:i"
#define DINER_EVENTS_BOOST "?BoostStage:i", "?BoostPoints:i", "?BoostPosition:i"
#define DINER_EVENTS_SEASON "?BattlePassPoints:s", "?BattlePassStage:s"
#define DINER_EVENTS_BALANCE "?Coin:i", "?Hard:i", "?ExtraMovesToken:i"
// The purchase's own keys that every purchase report begins with.
#define DINER_EVENTS_PURCHASE                                                                                      \
  "ItemId:s", "CurrentWindow:s", "PreviousWindow:s", "?Milestone:i", "Cohort:e", "AvailableOffer:s", "Level_id:i", \
      "ShowtimesOffer:i"
#define DINER_EVENTS_PURCHASE_DONE DINER_EVENTS_PURCHASE, "CurrencyCode:s", "AmountUSD:n", "TransactionId:s"
#define DINER_EVENTS_PURCHASE_FAILED DINER_EVENTS_PURCHASE, "FailReason:s"

inline const std::vector<AnalyticsList>& AnalyticsLists() {
  static const std::vector<AnalyticsList> lists = {
      {"sceneStart",
       {"sceneId:s", "Star:i", "Level_id:i", "LevelName:s", "Cohort:e", "?Attempt:i", DINER_EVENTS_PROGRESS,
        "?WinStreak:i", DINER_EVENTS_BOOST, "?SandboxChainName:s", "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"sceneSkip",
       {"sceneId:s", "dialogId:i", "Level_id:i", "LevelName:s", "Cohort:e", "?Attempt:i", DINER_EVENTS_PROGRESS,
        "?WinStreak:i", DINER_EVENTS_BOOST, "?SandboxChainName:s", "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"viewDialog", {"sceneId:s", "dialogId:i", "Level_id:i", "LevelName:s", "?Attempt:i"}, true, false},
      {"quest",
       {"Action:s", "questId:i", "PartQuest:i", "?TypeObject:s", "?DesignType:i", "?DesignChoice:b", "Star:i",
        "Level_id:i", "LevelName:s", "Cohort:e", "?Attempt:i", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST,
        "?WinStreak:i", "?DuckChainName:s", "?SandboxChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"UIWindow",
       {"UI:s", "Action:s", "Life:i", "?Attempt:i", "Level_id:i", "LevelName:s", "InfiniteLifes:i"},
       true,
       false},
      {"UIClick",
       {"IdButton:s", "UI:s", "Life:i", "?Attempt:i", "Level_id:i", "LevelName:s", "InfiniteLifes:i"},
       true,
       false},
      {"UIMetaClick", {"UI:s", "idButton:s", "Type:s", "?Attempt:i", "Level_id:i", "LevelName:s"}, true, false},
      {"UIMetaView",
       {"CoordinateX:n", "CoordinateY:n", "CoordinateZ:n", "Timer:n", "Taps:l", "Triggers:l", "Life:i", "?Attempt:i",
        "Level_id:i", "LevelName:s", "InfiniteLifes:i"},
       true,
       false},
      {"StartLoad1LvlCore", {"Level_id:i", "LevelName:s"}, false, false},
      {"PreloaderLoadConfigs", {"Action:s"}, false, false},
      {"LanguageSettings", {"Type:s", "CurrentWindow:s"}, false, false},
      {"VideoSkip", {"sec:*"}, false, false},
      {"CoreHardTutorial", {"Step:i", "Action:s", "Level_id:i", "LevelName:s"}, false, false},
      {"MetaHardTutorial", {"Level_id:i", "LevelName:s", "Step:*", "Name:s", "Action:s"}, false, false},
      {"PreloaderButtonPlay", {}, false, false},
      {"VideoStart", {}, false, false},
      // A tap on a notification writes its keys as listed; a plain open writes "Timer" before
      // "Action".
      {"Push", {"?Type:s", "Action:s", "Timer:i"}, false, false, true, "Action=TapOnPush"},
      {"Push", {"?Type:s", "Timer:i", "Action:s"}, false, false, true, "Action=OpenApp"},
      {"SeriesVictoryEvent",
       {"Action:s", "?ShowWindowOpen:s", "?PreviousWindow:s", "?Attempt:i", "Level_id:i", "LevelName:s", "Cohort:e",
        "?DuckChainName:s", DINER_EVENTS_SEASON, "Timer:n", "?WinStreak:i"},
       true,
       true},
      // Its "Milestone" is the box's milestone index, not the purchases' coins.
      {"MoneyBoxEvent",
       {"Action:s", "Milestone:i", "RestartCount:i", "Level_id:i", "LevelName:s", "Cohort:e", DINER_EVENTS_PROGRESS,
        DINER_EVENTS_BOOST, "?WinStreak:i", "?SandboxChainName:s", "?DuckChainName:s", DINER_EVENTS_SEASON},
       false,
       true},
      {"RoomEvent",
       {"Action:s", "Design:e", "?Quest_Id:i", "Timer:n", "Points:i", "CollectPoints:i", "Room_Id :s",
        DINER_EVENTS_SEASON, "?Attempt:i", "Level_id:i", "LevelName:s", "Cohort:e", "?WinStreak:i", "?DuckChainName:s",
        "?SandboxChainName:s", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST},
       true,
       true},
      {"BoostPointsEvent",
       {"Action:s", "?ShowWindowOpen:s", "?Attempt:i", "Level_id:i", "LevelName:s", "Cohort:e", "?WinStreak:i",
        "?DuckChainName:s", "?SandboxChainName:s", DINER_EVENTS_SEASON, "BoostStage:i", "BoostPoints:i",
        "?BoostPosition:i", "TimerBoost:n"},
       true,
       true},
      {"LoadingTime",
       {"PrevScreen:s", "NextScreen:s", "Level_id:i", "LoadTime:n", "?ChainName:s", "?ChainLevelNumber:i"},
       false,
       false},
      {"MetaMinimize", {"Level_id:i", "LevelName:s", "?ChainName:s", "?ChainLevelNumber:i"}, false, false},
      {"StartLvl",
       {"Level_id:i",
        "LevelName:s",
        "InfiniteLifes:i",
        "?InfinitePreBoost*:s",
        "StartPreboostAny:b",
        "?StartPreBoost*:i",
        "ZipNameId:s",
        "?Attempt:i",
        "Cohort:e",
        "Coin:i",
        "?Hard:i",
        "?ExtraMovesToken:i",
        DINER_EVENTS_PROGRESS,
        "?WinStreak:i",
        DINER_EVENTS_BOOST,
        "?TimerBoost:n",
        "?DuckChainName:s",
        "?SandboxChainName:s",
        DINER_EVENTS_SEASON,
        "StartFromCore:i"},
       true,
       true},
      {"ContinueLvl",
       {"Level_id:i",         "LevelName:s",       "Goal*:*",
        "StartPreboostAny:b", "?StartPreBoost*:i", "UsedToolAny:b",
        "?UsedTool*:i",       "MovesBought:i",     "GameDuration:i",
        "GameCost:i",         "InfiniteLifes:i",   "TokenMoves:b",
        "Cohort:e",           "?Attempt:i",        DINER_EVENTS_PROGRESS,
        "?WinStreak:i",       DINER_EVENTS_BOOST,  "?SandboxChainName:s",
        "?DuckChainName:s",   DINER_EVENTS_SEASON},
       true,
       true},
      {"FinishLvl",
       {"UsedToolAny:b", "?UsedTool*:i", "StartPreboostAny:b", "?StartPreBoost*:i", "Goal*:*", "Reshuffle:i",
        "LevelName:s", "Level_id:i", "ZipNameId:s", "TokenMoves:b", "?Attempt:i", DINER_EVENTS_PROGRESS,
        "TokenMovesBalance:s", "MergeId:s", "Condition:e", "RewardCoins:i"},
       true,
       false},
      {"FinishLvlParams",
       {"InfiniteLifes:i", "?InfinitePreBoost*:s", "MovesBought:i", "GameDuration:i", "GameCost:i", "?WinStreak:i",
        DINER_EVENTS_BOOST, "Cohort:e", "Coin:i", "?Hard:i", "?ExtraMovesToken:i", "?DuckChainName:s",
        "?SandboxChainName:s", DINER_EVENTS_SEASON, "MovesPercent:i", "MovesLeft:i", "MergeId:s"},
       false,
       true},
      {"Reward",
       {"Reason:s", "$:i", "?ResetStreak:b", "?Attempt:i", "Level_id:i", "LevelName:s", "Cohort:e",
        DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST, "?WinStreak:i", "?DuckChainName:s", "?SandboxChainName:s",
        DINER_EVENTS_SEASON},
       true,
       false},
      {"CoinSpend",
       {"SpendAmount:i", "Target:s", "?Attempt:i", "Level_id:i", "LevelName:s", "Cohort:e", DINER_EVENTS_PROGRESS,
        "?WinStreak:i", DINER_EVENTS_BOOST, "?SandboxChainName:s", "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      // The special offers', which begin with the offer.
      {"SpecialOfferEvent",
       {"offerId:s", "RestartCount:i", "Action:s", "TimerOffer:s", "?ShowWindowOpen:s", "?Attempt:i",
        "ShowtimesOffer:i", "Level_id:i", "LevelName:s", "Cohort:e", "?WinStreak:i", DINER_EVENTS_PROGRESS,
        DINER_EVENTS_BOOST, "?DuckChainName:s", "?SandboxChainName:s", DINER_EVENTS_SEASON},
       true,
       true,
       true,
       "^offerId"},
      {"CombineOfferEvent",
       {"CombineOfferId:s", "offerId *:s", "?Attempt:i", "Action:s", "?ShowWindowOpen:s", "Level_id:i", "LevelName:s",
        "Cohort:e", "ShowtimesOffer:i", "TimerOffer:n", DINER_EVENTS_SEASON, "?DuckChainName:s", "?SandboxChainName:s",
        DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST, "?WinStreak:i"},
       true,
       true},
      // The extend offer's, which begins with its action.
      {"SpecialOfferEvent",
       {"Action:s", "?ShowWindowOpen:b", "?offerId:s", "?TimerOffer:s", "?ShowtimesOffer:i", "?RestartCount:i",
        "?Attempt:i", "Level_id:i", "LevelName:s", "Cohort:e", "?WinStreak:i", DINER_EVENTS_SEASON,
        DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST, "?DuckChainName:s", "?SandboxChainName:s"},
       true,
       true,
       true,
       "^Action"},
      {"ProgressEvent",
       {"Action:s", "?Timer:n", "RestartCount:i", "?ShowWindowOpen:s", "?PreviousWindow:s", "?Attempt:i", "Level_id:i",
        "LevelName:s", "Cohort:e", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST, "?WinStreak:i", "?SandboxChainName:s",
        "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"Settings", {"Type:s", "Action:s", "CurrentWindow:s"}, false, false},
      {"LoadBundleFail", {"BundleName:s", "FailReason:s"}, false, false},
      {"PreloaderLoadBundle",
       {"Level_id:i", "LevelName:s", "Action:s", "?ConditionAction:s", "TriggerAction:s", "BundleName:s",
        "?TimeLoad:i"},
       false,
       false},
      {"WindowLoadBundle",
       {"Level_id:i", "LevelName:s", "Action:s", "CurrentWindow:s", "ShowWindowOpen:s"},
       false,
       false},
      {"WindowNoInternet",
       {"Level_id:i", "LevelName:s", "TriggerFunction:s", "Action:s", "CurrentWindow:s", "?ShowWindowOpen:s"},
       false,
       false},
      {"SocialConnect",
       {"ConnectType:s", "CurrentWindow:s", "Level_id:i", "LevelName:s", "SocialID:s", "$:i", "Cohort:e"},
       false,
       false},
      {"SocialSaveRewrite", {"SaveType:s", "Level_id:i", "SocialID:s", "Cohort:e"}, false, false},
      {"TakePreboost",
       {"Level_id:i", "LevelName:s", "?Attempt:i", "?WinStreak:i", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST,
        "?SandboxChainName:s", "?DuckChainName:s", "?Resource:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"SpendResources",
       {"Resource:s", "SpendAmount:n", "Level_id:i", "LevelName:s", "?Attempt:i", "Cohort:e", DINER_EVENTS_PROGRESS,
        DINER_EVENTS_BOOST, "?WinStreak:i", "?SandboxChainName:s", "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"BattlePass",
       {"Action:s", DINER_EVENTS_SEASON, "TypeBattlePassPoints:e", "TicketBought:s", "?Timer:s", "?CurrentWindow:z",
        "?PreviousWindow:z", "?Attempt:i", "Level_id:i", "LevelName:s", "Cohort:e", "?WinStreak:i", "?DuckChainName:s",
        "?SandboxChainName:s", "?RewardNotGetFree:i", "?RewardNotGetPaid:i"},
       true,
       true},
      {"BattlePassPoints",
       {"Action:s", DINER_EVENTS_SEASON, "TypeBattlePassPoints:e", "TicketBought:s", "?Timer:s", "?Attempt:i",
        "Level_id:i", "LevelName:s", "Cohort:e", "?WinStreak:i", "?DuckChainName:s", "?SandboxChainName:s",
        "PointsAmount:i"},
       true,
       true},
      {"ShopWindow",
       {"Level_id:i", "?Attempt:i", "LevelName:s", "?DuckChainName:s", "?SandboxChainName:s", "PreviousWindow:s",
        "Cohort:e", "AvailableOffer:s", "CurrentWindow:s", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST, "?WinStreak:i",
        "?Milestone:i", DINER_EVENTS_SEASON},
       true,
       true},
      {"IAP",
       {"ItemId:s",          "CurrentWindow:s",   "PreviousWindow:s",    "?Milestone:i",
        "Cohort:e",          "AvailableOffer:s",  "Level_id:i",          "ShowtimesOffer:i",
        "CurrencyCode:s",    "AmountUSD:n",       "TransactionId:s",     "?CoinsBonus:*",
        "LevelName:s",       "?Attempt:i",        "?offerId:s",          DINER_EVENTS_PROGRESS,
        DINER_EVENTS_BOOST,  "?WinStreak:i",      "?SandboxChainName:s", "?DuckChainName:s",
        DINER_EVENTS_SEASON, "?CombineOfferId:s", "?offerId *:s",        "isTest:b"},
       true,
       true},
      {"IAPFail",
       {"ItemId:s",
        "CurrentWindow:s",
        "PreviousWindow:s",
        "?Milestone:i",
        "Cohort:e",
        "AvailableOffer:s",
        "Level_id:i",
        "ShowtimesOffer:i",
        "FailReason:s",
        "LevelName:s",
        "?Attempt:i",
        "?offerId:s",
        DINER_EVENTS_PROGRESS,
        DINER_EVENTS_BOOST,
        "?WinStreak:i",
        "?SandboxChainName:s",
        "?DuckChainName:s",
        DINER_EVENTS_SEASON,
        "?CombineOfferId:s",
        "?offerId *:s"},
       true,
       true},
      {"CoinsBonusEvent",
       {"Action:s", "?ShowWindowOpen:s", "LevelName:s", "Level_id:i", "?Attempt:i", "Cohort:e", "Timer:n",
        "?WinStreak:i", DINER_EVENTS_SEASON, "?DuckChainName:s", "?SandboxChainName:s", DINER_EVENTS_PROGRESS,
        DINER_EVENTS_BOOST},
       true,
       true},
      {"UniqueDesign",
       {"Action:s", "Type:s", "offerId:s", DINER_EVENTS_SEASON, "?Attempt:i", "Level_id:i", "LevelName:s", "Cohort:e",
        "?WinStreak:i", "?DuckChainName:s", "?SandboxChainName:s", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST},
       true,
       true},
      {"UIUpdate", {"Action:s", "CurrentWindow:s"}, false, false},
  };
  return lists;
}

// The chain event's level reports, which name the chain's level rather than the story's.
inline const std::vector<AnalyticsList>& ChainLevelAnalyticsLists() {
  static const std::vector<AnalyticsList> lists = {
      {"StartChainLvl",
       {"ChainName:s", "ChainLevelName:s", "ChainTimer:i", "ChainLevelNumber:i", "RestartCount:i", "Level_id:i",
        "StartPreboostAny:b", "?StartPreBoost*:i", "InfiniteLifes:i", "?InfinitePreBoost*:s", "ZipNameId:s",
        DINER_EVENTS_BALANCE, "Cohort:e", "?WinStreak:i", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST, "?TimerBoost:n",
        "?SandboxChainName:s", DINER_EVENTS_SEASON},
       false,
       true},
      {"FinishLvlChain",
       {"ChainName:s", "ChainLevelName:s", "ChainLevelNumber:i", "Attempt:i", "Level_id:i", "UsedToolAny:b",
        "?UsedTool*:i", "StartPreboostAny:b", "?StartPreBoost*:i", "?Goal*:*", "Reshuffle:i", "ChainTimer:i",
        "RestartCount:i", "MergeId:s", "Condition:e", "RewardCoins:i", DINER_EVENTS_PROGRESS},
       true,
       false},
      {"FinishLvlChainParams",
       {"InfiniteLifes:i", "?InfinitePreBoost*:s", "MovesBought:i", "GameDuration:i", "GameCost:i", "Cohort:e",
        DINER_EVENTS_BALANCE, "?WinStreak:i", DINER_EVENTS_BOOST, DINER_EVENTS_SEASON, "MergeId:s", "LifeChain:i",
        "MovesLeft:i", "MovesPercent:i"},
       false,
       true},
      {"LoadingTime",
       {"PrevScreen:s", "NextScreen:s", "Level_id:i", "LoadTime:n", "?ChainName:s", "?ChainLevelNumber:i"},
       false,
       false},
      {"ChainAvailable",
       {"Level_id:i", "ChainName:s", "?WinStreak:i", DINER_EVENTS_BOOST, "?SandboxChainName:s", DINER_EVENTS_SEASON},
       false,
       true},
      {"CoinSpendChain",
       {"SpendAmount:i", "Target:s", "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "RestartCount:i",
        "Level_id:i", "Cohort:e", DINER_EVENTS_BOOST, "?WinStreak:i", "?SandboxChainName:s", DINER_EVENTS_SEASON},
       false,
       true},
      {"RewardChain",
       {"$:i", "Reason:s", "Level_id:i", "Cohort:e", "ChainName:s", "ChainLevelNumber:i", "RestartCount:i",
        "ChainLevelName:s", DINER_EVENTS_BOOST, "?WinStreak:i", "?SandboxChainName:s", DINER_EVENTS_SEASON},
       false,
       true},
      {"ContinueLvlChain",
       {"ChainName:s",     "ChainLevelNumber:i", "ChainLevelName:s",    "RestartCount:i",     "Level_id:i",
        "?Goal*:*",        "Cohort:e",           DINER_EVENTS_PROGRESS, "StartPreboostAny:b", "?StartPreBoost*:i",
        "UsedToolAny:b",   "?UsedTool*:i",       "MovesBought:i",       "GameDuration:i",     "GameCost:i",
        "InfiniteLifes:i", "?WinStreak:i",       "?SandboxChainName:s", DINER_EVENTS_BOOST,   DINER_EVENTS_SEASON},
       false,
       true},
      {"SpendResourcesChain",
       {"ChainLevelName:s", "ChainLevelNumber:i", "ChainName:s", "Resource:s", "SpendAmount:n", "Level_id:i",
        "RestartCount:i", "Cohort:e", "?WinStreak:i", DINER_EVENTS_BOOST, "?SandboxChainName:s", DINER_EVENTS_SEASON},
       false,
       true},
      {"TakePreboostChain",
       {"Level_id:i", "ChainLevelName:s", "ChainName:s", "ChainLevelNumber:i", "RestartCount:i", "?Resource:s",
        "?WinStreak:i", DINER_EVENTS_BOOST, "?SandboxChainName:s", DINER_EVENTS_SEASON},
       false,
       true},
      {"IAPChain",
       {DINER_EVENTS_PURCHASE_DONE, "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "RestartCount:i",
        "?offerId:s", DINER_EVENTS_BOOST, "?WinStreak:i", "?SandboxChainName:s", DINER_EVENTS_SEASON,
        "?CombineOfferId:s", "?PartOfferId:s", "isTest:b"},
       false,
       true},
      {"IAPChainFail",
       {DINER_EVENTS_PURCHASE_FAILED, "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "RestartCount:i",
        "?offerId:s", DINER_EVENTS_BOOST, "?WinStreak:i", "?SandboxChainName:s", DINER_EVENTS_SEASON,
        "?CombineOfferId:s", "?PartOfferId:s"},
       false,
       true},
  };
  return lists;
}

// The chest event's level-scene reports, in the order their trackers write them: the
// chest's chain names first, its level attempt as text.
inline const std::vector<AnalyticsList>& ChestLevelAnalyticsLists() {
  static const std::vector<AnalyticsList> lists = {
      {"StartChainLvl",
       {"ChainName:s", "?ChainTimer:i", "ChainLevelName:s", "ChainLevelNumber:i", "?Attempt:s", "Level_id:i",
        "StartPreboostAny:b", "?StartPreBoost*:i", "InfiniteLifes:i", "?InfinitePreBoost*:s", "ZipNameId:s",
        DINER_EVENTS_BALANCE, "Cohort:e", "?WinStreak:i", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST, "?TimerBoost:n",
        "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"ContinueLvlChain",
       {"ChainName:s",      "ChainLevelNumber:i",  "ChainLevelName:s",  "Attempt:s",        "Level_id:i",
        "?Goal*:*",         "StartPreboostAny:b",  "?StartPreBoost*:i", "UsedToolAny:b",    "?UsedTool*:i",
        "MovesBought:i",    "GameDuration:i",      "GameCost:i",        "InfiniteLifes:i",  "TokenMoves:b",
        "Cohort:e",         DINER_EVENTS_PROGRESS, "?WinStreak:i",      DINER_EVENTS_BOOST, "?DuckChainName:s",
        DINER_EVENTS_SEASON},
       true,
       true},
      {"FinishLvlChain",
       {"ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "Level_id:i", "UsedToolAny:b", "?UsedTool*:i",
        "StartPreboostAny:b", "?StartPreBoost*:i", "?Goal*:*", "Reshuffle:i", "ZipNameId:s", "TokenMoves:b",
        "?Attempt:s", "?ChainTimer:i", DINER_EVENTS_PROGRESS, "TokenMovesBalance:s", "MergeId:s", "RewardCoins:i",
        "Condition:e"},
       true,
       false},
      {"FinishLvlChainParams",
       {"Cohort:e", DINER_EVENTS_BALANCE, "InfiniteLifes:i", "?InfinitePreBoost*:s", "MovesBought:i", "GameDuration:i",
        "GameCost:i", "?WinStreak:i", DINER_EVENTS_BOOST, "?DuckChainName:s", DINER_EVENTS_SEASON, "MergeId:s",
        "MovesPercent:i", "MovesLeft:i"},
       false,
       true},
      {"SpendResourcesChain",
       {"ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "?Attempt:s", "Resource:s", "SpendAmount:n",
        "Level_id:i", "Cohort:e", "?WinStreak:i", DINER_EVENTS_BOOST, "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"CoinSpendChain",
       {"SpendAmount:i", "Target:s", "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "?Attempt:s",
        "Level_id:i", "Cohort:e", DINER_EVENTS_BOOST, "?WinStreak:i", "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"TakePreboostChain",
       {"Level_id:i", "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "?Attempt:s", "?Resource:s",
        "?WinStreak:i", DINER_EVENTS_BOOST, "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"ShopWindowChain",
       {"ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "?DuckChainName:s", "PreviousWindow:s", "Cohort:e",
        "AvailableOffer:s", "CurrentWindow:s", DINER_EVENTS_PROGRESS, DINER_EVENTS_BOOST, "?WinStreak:i",
        "?Milestone:i", DINER_EVENTS_SEASON, "Attempt:s"},
       true,
       true},
      // A purchase names the earlier attempts, a failure the running one (none before a
      // chest level loaded).
      {"IAPChain",
       {DINER_EVENTS_PURCHASE_DONE, "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "Attempt:s",
        DINER_EVENTS_BOOST, "?WinStreak:i", "?DuckChainName:s", DINER_EVENTS_SEASON, "?offerId:s", "?CombineOfferId:s",
        "?PartOfferId:s", "isTest:b"},
       true,
       true},
      {"IAPChainFail",
       {DINER_EVENTS_PURCHASE_FAILED, "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "?Attempt:s",
        DINER_EVENTS_BOOST, "?WinStreak:i", "?DuckChainName:s", DINER_EVENTS_SEASON, "?offerId:s", "?CombineOfferId:s",
        "?PartOfferId:s"},
       true,
       true},
  };
  return lists;
}

// The chest event's reports of the home scene: its start, a chest's reward and a spend
// while the visit counts as the event's, which names the attempt last.
inline const std::vector<AnalyticsList>& ChestHomeAnalyticsLists() {
  static const std::vector<AnalyticsList> lists = {
      {"ChainAvailable",
       {"ChainName:s", "Level_id:i", "?WinStreak:i", DINER_EVENTS_BOOST, "?DuckChainName:s", DINER_EVENTS_SEASON},
       false,
       true},
      {"RewardChain",
       {"$:i", "Reason:s", "ChainLevelName:s", "ChainName:s", "ChainLevelNumber:i", "Level_id:i", "Cohort:e",
        "?Attempt:s", DINER_EVENTS_BOOST, "?WinStreak:i", "?DuckChainName:s", DINER_EVENTS_SEASON},
       true,
       true},
      {"CoinSpendChain",
       {"SpendAmount:i", "Target:s", "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", "Level_id:i", "Cohort:e",
        "?WinStreak:i", DINER_EVENTS_BOOST, "?DuckChainName:s", DINER_EVENTS_SEASON, "?Attempt:s"},
       true,
       true},
      // A purchase at home names neither the duck's chain nor the story's progress.
      {"IAPChain",
       {DINER_EVENTS_PURCHASE_DONE, "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", DINER_EVENTS_BOOST,
        "?WinStreak:i", DINER_EVENTS_SEASON, "?Attempt:s", "?offerId:s", "?CombineOfferId:s", "?PartOfferId:s",
        "isTest:b"},
       true,
       true},
      {"IAPChainFail",
       {DINER_EVENTS_PURCHASE_FAILED, "ChainName:s", "ChainLevelNumber:i", "ChainLevelName:s", DINER_EVENTS_BOOST,
        "?WinStreak:i", DINER_EVENTS_SEASON, "?Attempt:s", "?offerId:s", "?CombineOfferId:s", "?PartOfferId:s"},
       true,
       true},
  };
  return lists;
}

// The train event's level reports: the chain's names, with the level's attempt and both
// kinds of lives, and none of the other events' keys but the chest's. The level scene
// writes its level number and attempts as text, and both lives as text at the start and
// as numbers in the finish's parameters.
inline const std::vector<AnalyticsList>& TrainLevelAnalyticsLists() {
  static const std::vector<AnalyticsList> lists = {
      {"StartChainLvl",
       {"ChainName:s", "ChainLevelName:s", "?ChainTimer:*", "ChainLevelNumber:s", "Attempt:s", "RestartCount:s",
        "Level_id:i", "StartPreboostAny:b", "?StartPreBoost*:i", "InfiniteLifes:i", "?InfinitePreBoost*:s",
        "ZipNameId:s", DINER_EVENTS_BALANCE, "Cohort:e", "?SandboxChainName:s", "Life:s", "LifeChain:s"},
       true,
       false},
      {"FinishLvlChain",
       {"ChainName:s", "ChainLevelName:s", "ChainLevelNumber:s", "Level_id:i", "UsedToolAny:b", "?UsedTool*:i",
        "StartPreboostAny:b", "?StartPreBoost*:i", "?Goal*:*", "Reshuffle:i", "ZipNameId:s", "?ChainTimer:*",
        "Attempt:s", "RestartCount:s", "MergeId:s", "Condition:e", "RewardCoins:i"},
       true,
       false},
      {"FinishLvlChainParams",
       {"InfiniteLifes:i", "?InfinitePreBoost*:s", "MovesBought:i", "GameDuration:i", "GameCost:i", "Cohort:e",
        DINER_EVENTS_BALANCE, "MergeId:s", "Life:i", "LifeChain:i", "MovesLeft:i", "MovesPercent:i"},
       false,
       false},
      {"ContinueLvlChain",
       {"ChainName:s", "ChainLevelNumber:s", "ChainLevelName:s", "Attempt:s", "RestartCount:s", "Level_id:i",
        "?Goal*:*", "Cohort:e", "StartPreboostAny:b", "?StartPreBoost*:i", "UsedToolAny:b", "?UsedTool*:i",
        "MovesBought:i", "GameDuration:i", "GameCost:i", "InfiniteLifes:i", "?SandboxChainName:s"},
       true,
       false},
      {"SpendResourcesChain",
       {"ChainLevelName:s", "ChainLevelNumber:s", "ChainName:s", "RestartCount:s", "Attempt:s", "Resource:s",
        "SpendAmount:n", "Level_id:i", "Cohort:e", "?SandboxChainName:s"},
       true,
       false},
      {"TakePreboostChain",
       {"Level_id:i", "ChainLevelName:s", "ChainLevelNumber:s", "ChainName:s", "RestartCount:s", "Attempt:s",
        "?Resource:s", "?SandboxChainName:s"},
       true,
       false},
      {"ChainAvailable",
       {"Action:s", "Level_id:i", "LevelName:s", "Cohort:e", "?Attempt:i", "ChainName:s", "?ChainTimer:s",
        "?SandboxChainName:s"},
       true,
       false},
      {"CoinSpendChain",
       {"SpendAmount:i", "Target:s", "ChainLevelName:s", "ChainLevelNumber:*", "ChainName:s", "RestartCount:s",
        "?Attempt:s", "Level_id:i", "Cohort:e", "?SandboxChainName:s"},
       true,
       false},
      {"ShopWindowChain",
       {"ChainLevelName:s", "ChainLevelNumber:*", "ChainName:s", "RestartCount:s", "Attempt:s", "?SandboxChainName:s",
        "?Milestone:i", "PreviousWindow:s", "Cohort:e", "AvailableOffer:s", "CurrentWindow:s", "Level_id:i"},
       true,
       false},
      {"RewardChain",
       {"$:i", "ChainLevelName:s", "ChainLevelNumber:*", "ChainName:s", "RestartCount:s", "?Attempt:s", "Reason:s",
        "Level_id:i", "Cohort:e", "?SandboxChainName:s"},
       true,
       false},
      {"IAPChain",
       {DINER_EVENTS_PURCHASE_DONE, "ChainName:s", "ChainLevelNumber:*", "ChainLevelName:s", "RestartCount:s",
        "Attempt:s", "?offerId:s", "?SandboxChainName:s", "?CoinsBonus:*", "?CombineOfferId:s", "?PartOfferId:s",
        "isTest:b"},
       true,
       false},
      {"IAPChainFail",
       {DINER_EVENTS_PURCHASE_FAILED, "ChainName:s", "ChainLevelNumber:*", "ChainLevelName:s", "RestartCount:s",
        "Attempt:s", "?offerId:s", "?SandboxChainName:s", "?CombineOfferId:s", "?PartOfferId:s"},
       true,
       false},
  };
  return lists;
}

#undef DINER_EVENTS_PROGRESS
#undef DINER_EVENTS_BOOST
#undef DINER_EVENTS_SEASON
#undef DINER_EVENTS_BALANCE
#undef DINER_EVENTS_PURCHASE
#undef DINER_EVENTS_PURCHASE_DONE
#undef DINER_EVENTS_PURCHASE_FAILED

// One listed key: its name (or the beginning of the names it stands for), its type, and
// whether it may be left out.
struct ListedKey {
  std::string name;
  bool prefix = false;
  bool optional = false;
  bool currency = false;
  char type = '*';

  static ListedKey Read(std::string text) {
    ListedKey key;
    if (!text.empty() && text[0] == '?') {
      key.optional = true;
      text.erase(0, 1);
    }
    const auto colon = text.rfind(':');
    if (colon != std::string::npos) {
      key.type = text[colon + 1];
      text.erase(colon);
    }
    if (!text.empty() && text.back() == '*') {
      key.prefix = true;
      text.pop_back();
    }
    if (text == "$") {
      key.currency = true;
      key.optional = true;
      text.clear();
    }
    key.name = text;
    return key;
  }
  bool Wildcard() const { return prefix && name.empty(); }
  bool Names(const std::string& key) const {
    if (currency) return economy::CurrencyFromName(key).has_value();
    return prefix ? key.compare(0, name.size(), name) == 0 : key == name;
  }
};

// Whether a value has the listed type.
inline bool HasListedType(const nlohmann::ordered_json& value, char type) {
  switch (type) {
    case 'i': return value.is_number_integer();
    case 'n': return value.is_number();
    case 'b': return value.is_boolean();
    case 's': return value.is_string();
    // A text that reads none (null) until it is first set.
    case 'z': return value.is_string() || value.is_null();
    case 'l': return value.is_array();
    case 'e': {
      // A member name: a word, never a number's digits.
      if (!value.is_string()) return false;
      const auto text = value.get<std::string>();
      return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0]));
    }
    default: return true;
  }
}

// Each key of `p` in the list's order, each with its type; the list's named keys before
// its wildcards.
inline void ExpectKeysInListedOrder(const nlohmann::ordered_json& p, const AnalyticsList& list,
                                    const std::string& where) {
  std::vector<ListedKey> listed;
  for (const char* text : list.keys) listed.push_back(ListedKey::Read(text));
  std::size_t last = 0;
  std::string lastKey;
  for (const auto& [key, value] : p.items()) {
    std::size_t found = listed.size();
    for (std::size_t i = 0; i < listed.size() && found == listed.size(); ++i)
      if (!listed[i].Wildcard() && listed[i].Names(key)) found = i;
    // A wildcard takes a key the list does not name, in the first place the order allows.
    for (std::size_t i = last; i < listed.size() && found == listed.size(); ++i)
      if (listed[i].Wildcard()) found = i;
    if (found == listed.size()) {
      ADD_FAILURE() << "\"" << key << "\" is no key of its list, or stands out of order: " << where;
      continue;
    }
    EXPECT_TRUE(HasListedType(value, listed[found].type))
        << "\"" << key << "\" is no value of type " << listed[found].type << ": " << where;
    if (!list.ordered) continue;
    EXPECT_GE(found, last) << "\"" << key << "\" comes after \"" << lastKey << "\": " << where;
    if (found >= last) {
      last = found;
      lastKey = key;
    }
  }
  for (const auto& key : listed) {
    if (key.optional || key.prefix) continue;
    EXPECT_TRUE(p.contains(key.name)) << "no \"" << key.name << "\" in " << where;
  }
}

// A list's name among the events a run wrote: its event's, and with its `when` where two
// writers send that name ("Push Action=OpenApp").
inline std::string ListLabel(const AnalyticsList& list) {
  return list.when ? std::string(list.event) + " " + list.when : std::string(list.event);
}

// Whether a list's `when` holds the event's parameters `p`.
inline bool ListHolds(const std::string& when, const nlohmann::ordered_json& p) {
  if (!when.empty() && when[0] == '^') return !p.empty() && p.begin().key() == when.substr(1);
  const auto equals = when.find('=');
  const std::string key = when.substr(0, equals);
  return p.contains(key) && p[key].is_string() && p[key].get<std::string>() == when.substr(equals + 1);
}

// The run's state as its log begins; the log's own events move it on (a level's first
// move makes a story attempt; a season's "Start" and "Timeout" open and close it).
struct AnalyticsRunState {
  bool seasonRuns = false;
};

// Checks every listed event of `events` (the local log, in order) and answers the names
// of the listed events the run wrote.
inline std::set<std::string> ExpectEventsCarryTheirLists(const std::vector<nlohmann::ordered_json>& events,
                                                         AnalyticsRunState state,
                                                         const std::vector<AnalyticsList>& lists = AnalyticsLists()) {
  std::set<std::string> seen;
  bool attemptKnown = false;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string name = events[i]["event"];
    const nlohmann::ordered_json& p =
        events[i].contains("parameters") ? events[i]["parameters"] : nlohmann::ordered_json::object();
    if (name == "BattlePass" && p.value("Action", "") == "Start") state.seasonRuns = true;
    // The golden pass's bundle and the story chests' stage reward name the season.
    const bool reward =
        name == "Reward" && (p.value("Reason", "") == "BattlePassPremium" || p.value("Reason", "") == "ProgressStage");
    // The room event's tap in the journal carries the whole block; its own test holds it.
    const bool roomTap = name == "UIClick" && p.value("IdButton", "") == "RoomEvent";
    for (const auto& list : lists) {
      if (name != list.event || roomTap) continue;
      if (list.when && !ListHolds(list.when, p)) continue;
      seen.insert(name);
      seen.insert(ListLabel(list));
      const std::string where = name + " (event " + std::to_string(i) + "): " + p.dump();
      ExpectKeysInListedOrder(p, list, where);
      if (!list.attempt) {
        EXPECT_FALSE(p.contains("Attempt")) << where;
      } else if (attemptKnown) {
        EXPECT_TRUE(p.contains("Attempt")) << where;
      }
      const bool season = (list.season || reward) && state.seasonRuns;
      EXPECT_EQ(p.contains("BattlePassPoints"), season) << where;
      EXPECT_EQ(p.contains("BattlePassStage"), season) << where;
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

using AnalyticsListsOf = const std::vector<AnalyticsList>& (*)();

// A flow that holds the log it plays to a group of lists, with the listed events it must
// write (a list with a `when` by its `ListLabel`). Together the flows write every listed
// event but those no flow can reach (below).
struct ListedEventsFlow {
  // The flow's test, "Suite.Name".
  const char* test;
  AnalyticsListsOf lists;
  std::vector<const char*> events;
};

inline const std::vector<ListedEventsFlow>& ListedEventsFlows() {
  static const std::vector<ListedEventsFlow> flows = {
      {"FirstSession.ANewPlayerPlaysFromTheStartScreenThroughTheFirstLevelToTheSecondLevelsWindow",
       AnalyticsLists,
       {"PreloaderLoadConfigs", "LanguageSettings", "PreloaderButtonPlay", "VideoStart", "VideoSkip",
        "CoreHardTutorial", "StartLoad1LvlCore", "StartLvl", "FinishLvl", "FinishLvlParams", "Reward", "UIMetaView"}},
      {"FirstDay.ANewPlayerWinsTheFirstLevelAndPaysTheDaysFirstQuestsWhichStayPassedAcrossARestart",
       AnalyticsLists,
       {"sceneStart", "viewDialog", "quest", "StartLvl", "FinishLvl", "FinishLvlParams", "LoadingTime", "UIWindow",
        "UIClick", "Reward", "SpecialOfferEvent ^offerId", "CombineOfferEvent", "MetaHardTutorial", "RoomEvent",
        "BattlePass", "SpendResources"}},
      {"CutsceneBreak.SkippedAtItsFirstLineItSavesWhatPlayedToItsEndSaves", AnalyticsLists, {"sceneSkip"}},
      {"TrackersPlay.APlayedSessionReportsTheStartScreenSwitchesFirstLevelSettingsAndFocus",
       AnalyticsLists,
       {"Settings", "MetaMinimize"}},
      {"LevelAnalyticsPlay.APlayedLevelReportsItsStartContinuesAndFinishWithOneMergeIdPerFinish",
       AnalyticsLists,
       {"ContinueLvl", "CoinSpend"}},
      {"PreboostPlay.AfterALossTheStoryLevelOffersABoosterAndItsUseLeadsToThePlayLevelWindow",
       AnalyticsLists,
       {"TakePreboost"}},
      {"HomeOffersDebugTabs.EachOfferKindStartsShowsAndIsSavedAndASecondStartIsRefusedWhereTheSlotIsFull",
       AnalyticsLists,
       {"SpecialOfferEvent ^offerId", "SpecialOfferEvent ^Action", "BoostPointsEvent"}},
      {"EventsAnalyticsLists.TheDuckAndTheMoneyBoxReportAsTheirListsSayAndRideOnTheLevelsReports",
       AnalyticsLists,
       {"SeriesVictoryEvent", "MoneyBoxEvent", "ShopWindow", "BattlePassPoints", "ProgressEvent", "PreloaderLoadBundle",
        "Push Action=OpenApp", "CoinsBonusEvent", "UniqueDesign"}},
      {"ShopWindowInHome.OpensCompactThenExtendedBuildsTheSameTilesAgainAndBuysACoinPack",
       AnalyticsLists,
       {"ShopWindow", "IAPFail", "IAP"}},
      {"ShopWindowInHome.AFailedPurchaseWithoutInternetOpensTheConnectionLostNoticeReportedAsIAP",
       AnalyticsLists,
       {"WindowNoInternet"}},
      {"RemoteContentGame.ANewPlayerWhosePackFailsGoesHomeWhereTheLoaderIsBound", AnalyticsLists, {"LoadBundleFail"}},
      {"StartScreenGame.AnApplicationOlderThanTheHardVersionNeverGetsPlay", AnalyticsLists, {"UIUpdate"}},
      {"CloudSyncGame.ProgressOnOneFolderReachesTheOtherAndAConflictEndsWithTheChosenCopyOnBoth",
       AnalyticsLists,
       {"SocialConnect", "SocialSaveRewrite"}},
      {"ChestAnalyticsPlay.AChainLevelWonToItsChestReportsItsCourseTheChestAndItsSpends",
       AnalyticsLists,
       {"CoinSpend"}},
      {"ChestAnalyticsPlay.AChainLevelWonToItsChestReportsItsCourseTheChestAndItsSpends",
       ChestLevelAnalyticsLists,
       {"StartChainLvl", "ContinueLvlChain", "FinishLvlChain", "FinishLvlChainParams", "CoinSpendChain",
        "ShopWindowChain", "SpendResourcesChain", "IAPChain", "IAPChainFail"}},
      {"ChestAnalyticsPlay.AChainLevelWonToItsChestReportsItsCourseTheChestAndItsSpends",
       ChestHomeAnalyticsLists,
       {"ChainAvailable", "RewardChain", "CoinSpendChain", "IAPChain", "IAPChainFail"}},
      {"EventChainScene.ALevelWonFromTheChainsHomeAdvancesTheRunAndAQuitComesBackWithTheLifeSpent",
       ChainLevelAnalyticsLists,
       {"ChainAvailable", "StartChainLvl", "FinishLvlChain", "FinishLvlChainParams", "LoadingTime"}},
      {"EventChainScene.ItsReportsAtHomeAndInALevelCarryTheirLists",
       ChainLevelAnalyticsLists,
       {"CoinSpendChain", "IAPChain", "IAPChainFail", "ContinueLvlChain", "SpendResourcesChain", "RewardChain"}},
      {"EventTrainScenes.TheRoadsBetweenTheDinerTheTrainAndItsLevels",
       TrainLevelAnalyticsLists,
       {"ChainAvailable", "StartChainLvl", "FinishLvlChain", "FinishLvlChainParams", "IAPChainFail", "CoinSpendChain",
        "IAPChain", "ShopWindowChain", "ContinueLvlChain", "RewardChain"}},
  };
  return flows;
}

// A listed event no flow writes, and why none can.
struct UnreachedListedEvent {
  AnalyticsListsOf lists;
  const char* event;
  const char* why;
};

// The booster offer opens only before a story level's replay after losses in a row; an
// event level's replay never waits for it.
inline constexpr const char* kEventLevelsOfferNoBooster =
    "an event level's replay never opens the booster offer: only the story's replay offers one";

inline const std::vector<UnreachedListedEvent>& UnreachedListedEvents() {
  static const std::vector<UnreachedListedEvent> unreached = {
      {ChainLevelAnalyticsLists, "TakePreboostChain", kEventLevelsOfferNoBooster},
      {ChestLevelAnalyticsLists, "TakePreboostChain", kEventLevelsOfferNoBooster},
      {TrainLevelAnalyticsLists, "TakePreboostChain", kEventLevelsOfferNoBooster},
      {TrainLevelAnalyticsLists, "SpendResourcesChain",
       "not played: the train's flow is a new player's, whose tools are still locked, and a train level takes no "
       "extra-moves token"},
      {AnalyticsLists, "UIMetaClick", "no installer binds its tracker: the home scene sends none"},
      {AnalyticsLists, "Push Action=TapOnPush",
       "this build is never opened from a notification: nothing hands the device's notifications the one the game "
       "was started from"},
      {AnalyticsLists, "WindowLoadBundle",
       "the loader's windows open for a download under way in the home scene, and the test game has no pack "
       "service: every download fails in the preloader, before home shows the panel"},
  };
  return unreached;
}

// The running flow wrote the listed events its entry names for `lists`.
inline void ExpectTheFlowWroteItsEvents(const std::set<std::string>& seen, const std::vector<AnalyticsList>& lists) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  bool listed = false;
  for (const auto& flow : ListedEventsFlows()) {
    if (name != flow.test || &flow.lists() != &lists) continue;
    listed = true;
    for (const char* event : flow.events) EXPECT_TRUE(seen.count(event)) << event << " was not written by " << name;
  }
  EXPECT_TRUE(listed) << name << " is no flow of these lists";
}

}  // namespace composition::testing
