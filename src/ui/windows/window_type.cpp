/*
 * Turns a window type into the fixed name used in reports, without allocating or keeping state.
 * Ordinary windows are answered by a switch of string literals; a value with no case there is
 * looked up among the members of the event kinds, and one found in neither place gives the empty
 * string. The caller gets a zero-terminated string and needs no null check.
 */
#include "ui/windows/window_type.h"

#include "app/event_kinds.h"

namespace ui {

// The result points to static text, so it may be kept and must not be freed. Shop (2) is answered
// straight from its case; DuckEvent (106) has no case and goes to the event lookup; 12, which is
// no member, takes the same path and ends as the empty string when the lookup finds nothing.
const char* WindowTypeName(EWindowType type) {
  // A new window that belongs to no event kind needs a case here as well as its number in
  // kWindowTypeValues. Because there is a default, the usual compiler warning about an unhandled
  // member stays silent.
  switch (type) {
    case EWindowType::None: return "None";
    case EWindowType::MainWindow: return "MainWindow";
    case EWindowType::Shop: return "Shop";
    case EWindowType::Settings: return "Settings";
    case EWindowType::Journal: return "Journal";
    case EWindowType::PlayLevel: return "PlayLevel";
    case EWindowType::LanguageSelect: return "LanguageSelect";
    case EWindowType::DailyReward: return "DailyReward";
    case EWindowType::AllLevelsComplete: return "AllLevelsComplete";
    case EWindowType::ConnectionLost: return "ConnectionLost";
    case EWindowType::MetaQuit: return "MetaQuit";
    case EWindowType::CoreQuit: return "CoreQuit";
    case EWindowType::ConfirmLoadingProgress: return "ConfirmLoadingProgress";
    case EWindowType::ToolBuy: return "ToolBuy";
    case EWindowType::TakePreboost: return "TakePreboost";
    case EWindowType::TextFeedback: return "TextFeedback";
    case EWindowType::RatingFeedback: return "RatingFeedback";
    case EWindowType::Health: return "Health";
    case EWindowType::NewTool: return "NewTool";
    case EWindowType::NotificationRequest: return "NotificationRequest";
    case EWindowType::StorageSync: return "StorageSync";
    case EWindowType::Building: return "Building";
    case EWindowType::SpecialOffer: return "SpecialOffer";
    case EWindowType::ProfileEdit: return "ProfileEdit";
    case EWindowType::CharacterDialog: return "CharacterDialog";
    case EWindowType::Rename: return "Rename";
    case EWindowType::FeedbackRequest: return "FeedbackRequest";
    case EWindowType::BlockDeadlock: return "BlockDeadlock";
    case EWindowType::BuyMoves: return "BuyMoves";
    case EWindowType::ShowTargets: return "ShowTargets";
    case EWindowType::LevelCompletion: return "LevelCompletion";
    case EWindowType::LevelReward: return "LevelReward";
    case EWindowType::SoftTutorial: return "SoftTutorial";
    case EWindowType::WinSeriesFailBubble: return "WinSeriesFailBubble";
    case EWindowType::GameCycle: return "GameCycle";
    case EWindowType::RewardUniversal: return "RewardUniversal";
    case EWindowType::Cutscene: return "Cutscene";
    case EWindowType::Transparent: return "Transparent";
    case EWindowType::NotEnoughStars: return "NotEnoughStars";
    case EWindowType::AccountConnected: return "AccountConnected";
    case EWindowType::BundleLoadError: return "BundleLoadError";
    // EventNewYear is answered here, unlike DuckEvent or EventTrainStart, which rely on the event
    // lookup.
    case EWindowType::EventNewYear: return "EventNewYear";
    case EWindowType::SpecialOfferAlert: return "SpecialOfferAlert";
    case EWindowType::FetchableLoader: return "FetchableLoader";
    case EWindowType::FetchableLoaderDialog: return "FetchableLoaderDialog";
    case EWindowType::ConfirmPurchase: return "ConfirmPurchase";
    case EWindowType::PurchaseCanceled: return "PurchaseCanceled";
    case EWindowType::SettingsInfo: return "SettingsInfo";
    case EWindowType::TapToContinue: return "TapToContinue";
    case EWindowType::PatchWindow: return "PatchWindow";
    case EWindowType::Preview: return "Preview";
    case EWindowType::ExtendOffer: return "ExtendOffer";
    case EWindowType::CombineOffers: return "CombineOffers";
    case EWindowType::LevelLoadError: return "LevelLoadError";
    case EWindowType::StorePurchase: return "StorePurchase";
    case EWindowType::RewardedVideo: return "RewardedVideo";
    case EWindowType::SyncRefused: return "SyncRefused";
    // Leaves the switch instead of returning, so windows of events, such as BattlePassBegin (134),
    // and unknown numbers share the lookup below.
    default: break;
  }
  // An event's window: its kind names it (a literal, so the view ends in a zero).
  return app::EventMemberName(&app::EventKind::windows, static_cast<std::int32_t>(type)).value_or("").data();
}

}  // namespace ui
