#pragma once
// The kinds of step in the home scene's launch queue. The member names of the live-ops
// events also serve as their ids in rules ("BattlePass", "EventChain"), so both the
// values and the names are fixed.

#include <cstdint>
#include <string>

namespace app {

enum class ELauncherType : std::int32_t {
  MoneyBox = 1,
  DailyBonuses = 3,
  TriggerRewards = 4,
  NoLifes = 7,
  RewardMemory = 13,
  SanboxEvent = 14,
  EventChain = 15,
  EventStoryProgress = 20,
  EventCompetition = 21,
  PatchWindow = 24,
  BattlePass = 25,
  EventDoubleCoins = 26,
};

// The member name; the number as text for a value that is no member.
inline std::string LauncherTypeName(ELauncherType type) {
  switch (type) {
    case ELauncherType::MoneyBox: return "MoneyBox";
    case ELauncherType::DailyBonuses: return "DailyBonuses";
    case ELauncherType::TriggerRewards: return "TriggerRewards";
    case ELauncherType::NoLifes: return "NoLifes";
    case ELauncherType::RewardMemory: return "RewardMemory";
    case ELauncherType::SanboxEvent: return "SanboxEvent";
    case ELauncherType::EventChain: return "EventChain";
    case ELauncherType::EventStoryProgress: return "EventStoryProgress";
    case ELauncherType::EventCompetition: return "EventCompetition";
    case ELauncherType::PatchWindow: return "PatchWindow";
    case ELauncherType::BattlePass: return "BattlePass";
    case ELauncherType::EventDoubleCoins: return "EventDoubleCoins";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace app
