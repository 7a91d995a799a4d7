/*
 * Turns a launch-queue step into its text name. Steps listed in the switch get a literal, the rest
 * are looked up among the launcher members of the registered event kinds, and the number itself is
 * the last resort.
 */
#include "app/event_launcher_type.h"

#include "app/event_kinds.h"

namespace app {

std::string LauncherTypeName(ELauncherType type) {
  switch (type) {
    case ELauncherType::SpecialOffers: return "SpecialOffers";
    case ELauncherType::DailyBonuses: return "DailyBonuses";
    case ELauncherType::TriggerRewards: return "TriggerRewards";
    case ELauncherType::DayMissedRewards: return "DayMissedRewards";
    case ELauncherType::NoLifes: return "NoLifes";
    case ELauncherType::HardTutorial: return "HardTutorial";
    case ELauncherType::SingleTriggers: return "SingleTriggers";
    case ELauncherType::RewardMemory: return "RewardMemory";
    case ELauncherType::HardTutorialGameCycle: return "HardTutorialGameCycle";
    case ELauncherType::WaitCurtains: return "WaitCurtains";
    case ELauncherType::Feedback: return "Feedback";
    case ELauncherType::EventNewYear: return "EventNewYear";
    case ELauncherType::PatchWindow: return "PatchWindow";
    case ELauncherType::SoftTutorial: return "SoftTutorial";
    case ELauncherType::ExtendOffers: return "ExtendOffers";
    case ELauncherType::CombineOffers: return "CombineOffers";
    default: break;
  }
  const auto value = static_cast<std::int32_t>(type);
  // The lookup depends on RegisterEventKinds having run: before that no kind is known, so
  // BattlePass comes out as "25". The view found is copied into a string the caller owns.
  if (const auto name = EventMemberName(&EventKind::launchers, value)) return std::string(*name);
  return std::to_string(value);
}

}  // namespace app
