#pragma once
// The kinds of step in the home scene's launch queue. The member names of the live-ops
// events also serve as their ids in rules ("BattlePass", "EventChain"), so both the
// values and the names are fixed.

#include <cstdint>
#include <string>

namespace app {

enum class ELauncherType : std::int32_t {
  MoneyBox = 1,
  SpecialOffers = 2,
  DailyBonuses = 3,
  TriggerRewards = 4,
  DayMissedRewards = 5,
  NoLifes = 7,
  DuckEvent = 8,
  HardTutorial = 9,
  SingleTriggers = 11,
  RewardMemory = 13,
  SanboxEvent = 14,
  EventChain = 15,
  HardTutorialGameCycle = 16,
  EventChainWindowTutorial = 17,
  WaitCurtains = 18,
  Feedback = 19,
  EventStoryProgress = 20,
  EventCompetition = 21,
  EventNewYear = 22,
  PatchWindow = 24,
  BattlePass = 25,
  EventDoubleCoins = 26,
  SoftTutorial = 27,
  ExtendOffers = 28,
  EventTrain = 29,
  CombineOffers = 30,
  EventRoom = 31,
};

// The member name (an event's from its kind); the number as text for a value that is no
// member.
std::string LauncherTypeName(ELauncherType type);

}  // namespace app
