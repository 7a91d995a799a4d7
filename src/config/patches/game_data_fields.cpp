// The fields of the saved-state view, in the view's order. Configuration types the
// fields of the records it and the save layer own; a later feature's field gets its
// type from that feature (BindGameDataFieldType), and a feature not built yet leaves
// its field without one.
#include <algorithm>
#include <string>
#include <typeindex>

#include "app/event_kinds.h"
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
  const std::vector<GameDataShowerField> fixed = {
      Untyped("LevelPassAttemptDataList"),
      Untyped("ShowOfferCountDataList"),
      Typed<ConditionsStorageData>("ConditionsStorageData"),
      Untyped("CurrencyData"),
      Typed<storage::GameSettingsData>("GameSettingsData"),
      Typed<storage::PlayerInfoData>("PlayerInfoData"),
      Typed<storage::PlayerProgressData>("PlayerProgressData"),
      Typed<storage::PlayerPurchaseHistoryData>("PlayerPurchaseHistoryData"),
      Untyped("HealthStateStorageData"),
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
      Typed<storage::CohortStorageData>("CohortStorageData"),
      Typed<PatchStorageData>("PatchStorageData"),
      Untyped("DataSyncStorageData"),
      Untyped("AvatarStorageData"),
      Untyped("petsStorageData"),
      Untyped("DecorsStorageData"),
      Untyped("InfinitePreBoostStorageData"),
      Typed<RemoteConfigFetchStorageData>("RemoteConfigFetchStorageData"),
      Typed<storage::DebugConsoleStorageData>("DebugConsoleStorageData"),
      Untyped("ExtendOffersStateData"),
      Untyped("CombineOffersStorageData"),
  };
  // The events' fields are their kinds' (app::EventKind::savedFields), each in its slot,
  // untyped: the events come after this library.
  std::vector<std::string> names;
  for (const auto& field : fixed) names.push_back(field.Name);
  std::vector<GameDataShowerField> fields;
  for (const auto& name : app::WithEventEntries(names, &app::EventKind::savedFields)) {
    const auto it = std::find_if(fixed.begin(), fixed.end(), [&](const auto& field) { return field.Name == name; });
    fields.push_back(it != fixed.end() ? *it : Untyped(name.c_str()));
  }
  return fields;
}

}  // namespace config
