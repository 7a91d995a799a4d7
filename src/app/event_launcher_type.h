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

// The member name; the number as text for a value that is no member.
inline std::string LauncherTypeName(ELauncherType type) {
  switch (type) {
    case ELauncherType::MoneyBox: return "MoneyBox";
    case ELauncherType::SpecialOffers: return "SpecialOffers";
    case ELauncherType::DailyBonuses: return "DailyBonuses";
    case ELauncherType::TriggerRewards: return "TriggerRewards";
    case ELauncherType::DayMissedRewards: return "DayMissedRewards";
    case ELauncherType::NoLifes: return "NoLifes";
    case ELauncherType::DuckEvent: return "DuckEvent";
    case ELauncherType::HardTutorial: return "HardTutorial";
    case ELauncherType::SingleTriggers: return "SingleTriggers";
    case ELauncherType::RewardMemory: return "RewardMemory";
    case ELauncherType::SanboxEvent: return "SanboxEvent";
    case ELauncherType::EventChain: return "EventChain";
    case ELauncherType::HardTutorialGameCycle: return "HardTutorialGameCycle";
    case ELauncherType::EventChainWindowTutorial: return "EventChainWindowTutorial";
    case ELauncherType::WaitCurtains: return "WaitCurtains";
    case ELauncherType::Feedback: return "Feedback";
    case ELauncherType::EventStoryProgress: return "EventStoryProgress";
    case ELauncherType::EventCompetition: return "EventCompetition";
    case ELauncherType::EventNewYear: return "EventNewYear";
    case ELauncherType::PatchWindow: return "PatchWindow";
    case ELauncherType::BattlePass: return "BattlePass";
    case ELauncherType::EventDoubleCoins: return "EventDoubleCoins";
    case ELauncherType::SoftTutorial: return "SoftTutorial";
    case ELauncherType::ExtendOffers: return "ExtendOffers";
    case ELauncherType::EventTrain: return "EventTrain";
    case ELauncherType::CombineOffers: return "CombineOffers";
    case ELauncherType::EventRoom: return "EventRoom";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace app
