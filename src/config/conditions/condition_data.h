#pragma once
// One rule line of configuration: a kind of fact about the player or the game, a
// comparison and its operands. Features keep lists of rules (every rule must hold)
// or lists of such lists (the first group that holds wins) in their configuration
// records; the checker decides them against live state.
//
// Configuration records that embed rules read them with condition_json.h (for .cpp
// files); the text functions below serve callers that hold a bare text.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/load_result.h"

namespace config {

// Saved in configuration as numbers: the values are fixed. There is no 0 and no 19.
enum class EConditionType : std::int32_t {
  Currency = 1,
  Level = 2,
  Cohort = 3,
  WinStreak = 4,
  LoseStreak = 5,
  DesignChange = 6,
  LastOfferIsPurchased = 7,
  CurrentDateTime = 8,
  IsEnabled = 9,
  PurchaseOfferCount = 10,
  OfferCooldownHours = 11,
  RequiredQuest = 12,
  FeedbackCooldownDays = 13,
  FeedbackShownCount = 14,
  TakePreboostFailCount = 15,
  TakePreboostRefuseCount = 16,
  MaxCheck = 17,
  AverageCheck = 18,
  MinutesActivitySinceLastOffer = 20,
  ShowOfferCount = 21,
  IsFirstStartEvent = 22,
  LoseToPushOffer = 23,
  BuyToPushOfferAmount = 24,
  ToolsCount = 25,
  PreboosCount = 26,
  MissDayCount = 27,
  DayStreakCount = 28,
  HaveBundle = 29,
  SessionLevelWin = 30,
  FirstBuy = 31,
  EventActive = 32,
  EventTimeLeft = 33,
  QuestCompeteNumber = 34,
  CountStart = 35,
  SoftEventFinish = 36,
  HardEventFinish = 37,
};

// Strict comparisons of the number a kind reads with the rule's Value0. Any other
// number stored here makes the comparison false.
enum class ECompareType : std::int32_t {
  LessThan = 0,
  MoreThan = 1,
  Equal = 2,
};

// JSON members are named as the fields; a missing member keeps its default.
struct ConditionData {
  EConditionType Condition = static_cast<EConditionType>(0);
  ECompareType Comparer = ECompareType::LessThan;
  std::int32_t Value0 = 0;
  // The text operand; empty stands for no text (a JSON null reads as empty).
  std::string String;

  bool operator==(const ConditionData&) const = default;
};

using ConditionDataList = std::vector<ConditionData>;
using ConditionDataGroups = std::vector<ConditionDataList>;

// The first rule of `group` on the current date with `comparer`: events read their date
// windows from such rules. Null when the group has none.
const ConditionData* FirstDateLine(const ConditionDataList& group, ECompareType comparer);

// Codecs of a bare list of rules, or of groups of rules, as configuration texts (a
// JSON array); the error names the entry and member at fault.
engine::Result<void> ReadConfig(const std::string& text, ConditionDataList& out);
engine::Result<void> ReadConfig(const std::string& text, ConditionDataGroups& out);

// The same for callers outside the configuration database: a text that cannot be
// read is logged and `out` is left as it was; nothing is thrown.
bool ParseConditionDatas(const std::string& text, ConditionDataList& out);
bool ParseConditionDataGroups(const std::string& text, ConditionDataGroups& out);
std::string WriteConditionDatas(const ConditionDataList& conditions);
std::string WriteConditionDataGroups(const ConditionDataGroups& groups);

}  // namespace config
