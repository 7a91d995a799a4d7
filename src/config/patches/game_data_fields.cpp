// The fields of the saved-state view, in the view's order. A field whose record type
// is not built yet has no type; its owner binds it with BindFieldType when it arrives.
#include <typeindex>

#include "config/conditions/conditions_storage.h"
#include "config/patches/game_data_monitor.h"
#include "config/patches/patch.h"
#include "config/remote_config_fetch.h"
#include "economy/currency.h"
#include "events/battle_pass/battle_pass_storage.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/special_offers_storage.h"
#include "storage/cohort_storage.h"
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
      Typed<economy::CurrencyData>("CurrencyData"),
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
      Typed<meta::BuildingsStateStorageData>("BuildingsStateStorageData"),
      Untyped("CharacterJobData"),
      Untyped("FeedbackStateData"),
      Typed<meta::HardTutorialStateStorageData>("MetaHardTutorialStateStorageData"),
      Typed<meta::DayStateData>("DayStateData"),
      Typed<meta::QuestStorageData>("QuestStorageData"),
      Untyped("RewardedVideoStorageData"),
      Untyped("DailyRewardStorageData"),
      Untyped("TriggeredRewardStateStorageData"),
      Typed<shop::SpeciaOffersStateData>("SpeciaOffersStateData"),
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
      Untyped("DebugConsoleStorageData"),
      Untyped("ExtendOffersStateData"),
      Typed<events::BattlePassStorageData>("BattlePassStorageData"),
      Untyped("EventTrainStorageData"),
      Untyped("CombineOffersStorageData"),
  };
}

}  // namespace config
