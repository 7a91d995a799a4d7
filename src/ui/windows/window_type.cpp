#include "ui/windows/window_type.h"

namespace ui {

const char* WindowTypeName(EWindowType type) {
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
    case EWindowType::MoneyBox: return "MoneyBox";
    case EWindowType::TutorialMoneyBox: return "TutorialMoneyBox";
    case EWindowType::BlockDeadlock: return "BlockDeadlock";
    case EWindowType::CoreMoneyBox: return "CoreMoneyBox";
    case EWindowType::BuyMoves: return "BuyMoves";
    case EWindowType::ShowTargets: return "ShowTargets";
    case EWindowType::LevelCompletion: return "LevelCompletion";
    case EWindowType::LevelReward: return "LevelReward";
    case EWindowType::SoftTutorial: return "SoftTutorial";
    case EWindowType::DuckEvent: return "DuckEvent";
    case EWindowType::WinSeriesFailBubble: return "WinSeriesFailBubble";
    case EWindowType::GameCycle: return "GameCycle";
    case EWindowType::SandboxEvent: return "SandboxEvent";
    case EWindowType::ChainEvent: return "ChainEvent";
    case EWindowType::RewardUniversal: return "RewardUniversal";
    case EWindowType::Cutscene: return "Cutscene";
    case EWindowType::EventStoryProgress: return "EventStoryProgress";
    case EWindowType::Transparent: return "Transparent";
    case EWindowType::EventCompetition: return "EventCompetition";
    case EWindowType::EventCompetitionLeaderboards: return "EventCompetitionLeaderboards";
    case EWindowType::EventCompetitionNoInternet: return "EventCompetitionNoInternet";
    case EWindowType::EventCompetitionCalculatingScores: return "EventCompetitionCalculatingScores";
    case EWindowType::NotEnoughStars: return "NotEnoughStars";
    case EWindowType::AccountConnected: return "AccountConnected";
    case EWindowType::EventCompetitionTutorial: return "EventCompetitionTutorial";
    case EWindowType::BundleLoadError: return "BundleLoadError";
    case EWindowType::EventNewYear: return "EventNewYear";
    case EWindowType::SpecialOfferAlert: return "SpecialOfferAlert";
    case EWindowType::FetchableLoader: return "FetchableLoader";
    case EWindowType::FetchableLoaderDialog: return "FetchableLoaderDialog";
    case EWindowType::ConfirmPurchase: return "ConfirmPurchase";
    case EWindowType::PurchaseCanceled: return "PurchaseCanceled";
    case EWindowType::SettingsInfo: return "SettingsInfo";
    case EWindowType::TapToContinue: return "TapToContinue";
    case EWindowType::PatchWindow: return "PatchWindow";
    case EWindowType::EventDuckBonusSpawn: return "EventDuckBonusSpawn";
    case EWindowType::BattlePassBegin: return "BattlePassBegin";
    case EWindowType::BattlePassEnd: return "BattlePassEnd";
    case EWindowType::BattlePassMainScreen: return "BattlePassMainScreen";
    case EWindowType::BattlePassInfoGeneralScreen: return "BattlePassInfoGeneralScreen";
    case EWindowType::BattlePassInfoProgressScreen: return "BattlePassInfoProgressScreen";
    case EWindowType::BattlePassCoreReward: return "BattlePassCoreReward";
    case EWindowType::BattlePassBuyPremium: return "BattlePassBuyPremium";
    case EWindowType::BattlePassShowRewards: return "BattlePassShowRewards";
    case EWindowType::EventDoubleCoins: return "EventDoubleCoins";
    case EWindowType::Preview: return "Preview";
    case EWindowType::ExtendOffer: return "ExtendOffer";
    case EWindowType::EventTrainStart: return "EventTrainStart";
    case EWindowType::EventTrainTutor: return "EventTrainTutor";
    case EWindowType::EventTrainProgressBar: return "EventTrainProgressBar";
    case EWindowType::EventRoomTutor: return "EventRoomTutor";
    case EWindowType::EventRoomPreview: return "EventRoomPreview";
    case EWindowType::EventRoomStart: return "EventRoomStart";
    case EWindowType::EventRoomQuestConfirm: return "EventRoomQuestConfirm";
    case EWindowType::EventRoomAlert: return "EventRoomAlert";
    case EWindowType::EventRoomTokenConverter: return "EventRoomTokenConverter";
    case EWindowType::CombineOffers: return "CombineOffers";
    case EWindowType::LevelLoadError: return "LevelLoadError";
    case EWindowType::StorePurchase: return "StorePurchase";
    case EWindowType::RewardedVideo: return "RewardedVideo";
  }
  return "";
}

}  // namespace ui
