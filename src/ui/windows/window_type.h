#pragma once
// The windows, HUD panels and canvas attach points by which the whole interface names
// them. They are stored as numbers in settings assets and saved data, so every member
// keeps its value; values not listed name nothing.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace ui {

enum class EWindowType : std::int32_t {
  None = 0,
  MainWindow = 1,
  Shop = 2,
  Settings = 3,
  Journal = 4,
  PlayLevel = 5,
  LanguageSelect = 6,
  DailyReward = 7,
  AllLevelsComplete = 8,
  ConnectionLost = 9,
  MetaQuit = 10,
  CoreQuit = 11,
  ConfirmLoadingProgress = 13,
  ToolBuy = 14,
  TakePreboost = 15,
  TextFeedback = 16,
  RatingFeedback = 17,
  Health = 19,
  NewTool = 21,
  NotificationRequest = 22,
  StorageSync = 23,
  Building = 24,
  SpecialOffer = 25,
  ProfileEdit = 26,
  CharacterDialog = 28,
  Rename = 29,
  FeedbackRequest = 30,
  MoneyBox = 33,
  TutorialMoneyBox = 34,
  BlockDeadlock = 35,
  CoreMoneyBox = 36,
  BuyMoves = 100,
  ShowTargets = 101,
  LevelCompletion = 103,
  LevelReward = 104,
  SoftTutorial = 105,
  DuckEvent = 106,
  WinSeriesFailBubble = 107,
  GameCycle = 108,
  SandboxEvent = 109,
  ChainEvent = 110,
  RewardUniversal = 111,
  Cutscene = 112,
  EventStoryProgress = 113,
  Transparent = 114,
  EventCompetition = 115,
  EventCompetitionLeaderboards = 116,
  EventCompetitionNoInternet = 117,
  EventCompetitionCalculatingScores = 118,
  NotEnoughStars = 119,
  AccountConnected = 120,
  EventCompetitionTutorial = 121,
  BundleLoadError = 122,
  EventNewYear = 123,
  SpecialOfferAlert = 124,
  FetchableLoader = 125,
  FetchableLoaderDialog = 126,
  ConfirmPurchase = 127,
  PurchaseCanceled = 128,
  SettingsInfo = 129,
  TapToContinue = 131,
  PatchWindow = 132,
  EventDuckBonusSpawn = 133,
  BattlePassBegin = 134,
  BattlePassEnd = 135,
  BattlePassMainScreen = 136,
  BattlePassInfoGeneralScreen = 137,
  BattlePassInfoProgressScreen = 138,
  BattlePassCoreReward = 140,
  BattlePassBuyPremium = 141,
  BattlePassShowRewards = 142,
  EventDoubleCoins = 145,
  Preview = 146,
  ExtendOffer = 147,
  EventTrainStart = 148,
  EventTrainTutor = 149,
  EventTrainProgressBar = 150,
  EventRoomTutor = 151,
  EventRoomPreview = 152,
  EventRoomStart = 153,
  EventRoomQuestConfirm = 154,
  EventRoomAlert = 155,
  EventRoomTokenConverter = 156,
  CombineOffers = 157,
  // The next level's file is missing or does not read: the player stays home.
  LevelLoadError = 158,
  // The store's own purchase dialog (the local sandbox store plays it as a game window).
  StorePurchase = 170,
  // The local ads service's house clip, full screen, with a close button.
  RewardedVideo = 171,
  // The cloud copy could not be read: this device keeps its own save.
  SyncRefused = 172,
};

// There is no member 0.
enum class EPanelType : std::int32_t {
  Coins = 1,
  Settings = 2,
  Quests = 3,
  PlayLevel = 4,
  Health = 5,
  Stars = 6,
  SpecialOffer = 7,
  MoneyBox = 8,
  Tools = 9,
  Goals = 10,
  DuckEventTray = 11,
  DuckEventBriefing = 12,
  SandboxEvent = 13,
  EventChain = 14,
  GoHome = 15,
  Info = 16,
  EventTimer = 17,
  EventStoryProgress = 18,
  EventCompetitionPanel = 19,
  EventNewYearPanel = 20,
  FetchableLoaderPanel = 21,
  BattlePassPanel = 22,
  EventDoubleCoinsPanel = 23,
  EventDoubleCoinsBankPanel = 24,
  BattlePassBriefing = 25,
  BattlePassMovesEnded = 26,
  ExtraMovesToken = 27,
  ExtendOffer = 28,
  EventTrainHome = 29,
  EventTrainInfoPanel = 30,
  EventTrainTimerPanel = 31,
  EventTrainProgressBarPanel = 32,
  EventTrain = 33,
  EventRoomPanel = 34,
  EventRoomHome = 35,
  EventRoomValue = 36,
  EventRoomTimerPanel = 37,
  EventRoomPreviewPanel = 38,
  EventRoomProgressBarPanel = 39,
  EventRoomCoreMarkPanel = 40,
  CombineOffers = 41,
};

// The attach points of a scene canvas.
enum class EAttachableUiElementType : std::int32_t {
  None = 0,
  ScreenBlocker = 1,
  Background = 2,
  Panel = 3,
  Window = 4,
  RightContainerPanel = 5,
  CharacterBubble = 6,
  UnderBlocker = 7,
  UIPool = 8,
  LeftContainerPanel = 9,
  CentralPanelContainer = 10,
  SafeWindow = 11,
  WindowExtraBackground = 12,
  BottomRightContainerPanel = 13,
  BlockerFront = 14,
  WindowFront = 15,
  BackgroundFront = 16,
  Bubble = 17,
  BottomLeftContainerPanel = 18,
  CentralTopContainer = 19,
  EventHeartsAndCoins = 20,
  EventRoomQuests = 21,
};

namespace detail {
inline constexpr std::int32_t kWindowTypeValues[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  13,  14,  15,  16,  17,  19,  21,  22,  23,  24,
    25,  26,  28,  29,  30,  33,  34,  35,  36,  100, 101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
    114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 131, 132, 133, 134, 135, 136,
    137, 138, 140, 141, 142, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 170, 171, 172};
}  // namespace detail

// The member's name ("MainWindow"), as analytics report windows; "" for a number that
// names no window.
const char* WindowTypeName(EWindowType type);

// Whether a stored number names a window (None included).
inline bool IsWindowType(std::int32_t value) {
  return std::find(std::begin(detail::kWindowTypeValues), std::end(detail::kWindowTypeValues), value) !=
         std::end(detail::kWindowTypeValues);
}
// Every member, in ascending order of value.
inline std::vector<EWindowType> AllWindowTypes() {
  std::vector<EWindowType> types;
  for (const std::int32_t value : detail::kWindowTypeValues) types.push_back(static_cast<EWindowType>(value));
  return types;
}
inline bool IsPanelType(std::int32_t value) { return value >= 1 && value <= 41; }
inline bool IsAttachableUiElementType(std::int32_t value) { return value >= 0 && value <= 21; }

}  // namespace ui
