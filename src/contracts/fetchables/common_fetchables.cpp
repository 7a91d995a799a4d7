/*
 * Gives each download caller a fixed string literal, so the returned pointer stays valid and is
 * never freed.
 */
#include "contracts/fetchables/common_fetchables.h"

namespace contracts {

const char* LoadingCallerName(ELoadingCallerType caller) {
  switch (caller) {
    case ELoadingCallerType::MetaScene: return "MetaScene";
    case ELoadingCallerType::NewDayQuest: return "NewDayQuest";
    case ELoadingCallerType::ClickContinue: return "ClickContinue";
    case ELoadingCallerType::SocialSync: return "SocialSync";
    case ELoadingCallerType::Preloader: return "Preloader";
    case ELoadingCallerType::DebugConsole: return "DebugConsole";
  }
  // Reached only by a value outside the enumerators, such as 6.
  return "Unknown";
}

}  // namespace contracts
