// The fields of the saved-state view, in the view's order. Configuration types the
// fields of the records it and the save layer own; a later feature's field gets its
// type from that feature (BindGameDataFieldType), and a feature not built yet leaves
// its field without one.
#include <typeindex>

#include "config/conditions/conditions_storage.h"
#include "config/patches/game_data_monitor.h"
#include "config/patches/patch.h"
#include "config/remote_config_fetch.h"
#include "storage/cohort_storage.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace config {

namespace {

template <typename T>
GameDataShowerField Typed(const char* name) {
  return GameDataShowerField{name, std::type_index(typeid(T)), {}};
}

GameDataShowerField Untyped(const char* name) { return GameDataShowerField{name, std::nullopt, {}}; }

}  // namespace

std::vector<GameDataShowerField> GameDataShowerAsset::DefaultFields() {
  return {
      Untyped("LevelPassAttemptDataList"),
      Untyped("ShowOfferCountDataList"),
      Typed<ConditionsStorageData>("ConditionsStorageData"),
      Untyped("CurrencyData"),
      Typed<storage::GameSettingsData>("GameSettingsData"),
      Typed<storage::PlayerInfoData>("PlayerInfoData"),
      Typed<storage::PlayerProgressData>("PlayerProgressData"),
      Typed<storage::PlayerPurchaseHistoryData>("PlayerPurchaseHistoryData"),
      Untyped("DuckEventStateStorageData"),
      Untyped("EventDoubleCoinsStorageData"),
      Untyped("HealthStateStorageData"),
      Untyped("MoneyBoxStorageData"),
      Untyped("NotificationsStorageData"),
      Untyped("CoreHardTutorialStateStorageData"),
      Untyped("BuildingsStateStorageData"),
      Untyped("CharacterJobData"),
      Untyped("FeedbackStateData"),
      Untyped("MetaHardTutorialStateStorageData"),
      Untyped("DayStateData"),
      Untyped("QuestStorageData"),
      Untyped("RewardedVideoStorageData"),
      Untyped("DailyRewardStorageData"),
      Untyped("TriggeredRewardStateStorageData"),
      Untyped("SpeciaOffersStateData"),
      Untyped("RewardMemoryStorageData"),
      Untyped("EventChestStorageData"),
      Untyped("EventChaintStorageData"),
      Typed<storage::CohortStorageData>("CohortStorageData"),
      Untyped("EventStoryProgressStorageData"),
      Typed<PatchStorageData>("PatchStorageData"),
      Untyped("EventCompetitionStorageData"),
      Untyped("DataSyncStorageData"),
      Untyped("BotsStorageData"),
      Untyped("AvatarStorageData"),
      Untyped("petsStorageData"),
      Untyped("DecorsStorageData"),
      Untyped("InfinitePreBoostStorageData"),
      Typed<RemoteConfigFetchStorageData>("RemoteConfigFetchStorageData"),
      Typed<storage::DebugConsoleStorageData>("DebugConsoleStorageData"),
      Untyped("ExtendOffersStateData"),
      Untyped("BattlePassStorageData"),
      Untyped("EventTrainStorageData"),
      Untyped("CombineOffersStorageData"),
  };
}

}  // namespace config
