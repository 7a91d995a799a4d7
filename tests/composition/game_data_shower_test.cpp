// The saved-data monitor's set outside a running game, over a store of a developer's
// choice: the view's storages load from it, an import is written back to it.
#include "composition/game_data_shower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/patches/game_data_monitor.h"
#include "engine/storage/key_value_store.h"
#include "services/notifications/notifications.h"
#include "storage/storage_defaults.h"

namespace composition {
namespace {

std::string RecordOf(const config::GameDataMonitor& monitor, const std::string& key) {
  for (const auto& entry : monitor.Entries())
    if (entry.Key == key) return entry.Json;
  return "<none>";
}

// The view holds its own 48 storages in its own order, not the game's whole list: the
// run's clock record and the store's sandbox, for two, are no part of it.
TEST(GameDataShowerInfrastructure, HoldsTheViewsStoragesInTheViewsOrder) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  GameDataShowerInfrastructure shower(*store, DINER_CONTENT_DIR);
  std::vector<std::string> keys;
  for (const auto& entry : shower.Monitor().Entries()) keys.push_back(entry.Key);
  ASSERT_EQ(keys.size(), 48u);
  const auto at = [&keys](const std::string& key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
  EXPECT_EQ(at("CurrencyData"), 2);
  EXPECT_EQ(at("PlayerProgressData"), 5);
  EXPECT_EQ(at("PlayerPurchaseHistoryData"), 7);
  EXPECT_EQ(at("HealthStateStorageData"), 9);
  EXPECT_EQ(at("CohortStorageData"), 28);
  EXPECT_EQ(keys.back(), "CombineOffersStorage");
  EXPECT_EQ(at("DateTimeProviderStorageData"), 48);
  EXPECT_EQ(at("SandboxStoreData"), 48);
}

// After its record fields the asset names the set that shows it, the new player's
// defaults and the planned-notifications asset.
TEST(GameDataShowerInfrastructure, TheAssetNamesItsInfrastructureTheDefaultsAndThePlannedNotifications) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  GameDataShowerInfrastructure shower(*store, DINER_CONTENT_DIR);
  EXPECT_EQ(shower.Asset().Infrastructure, &shower);
  ASSERT_NE(shower.Asset().DefautlValueAssets, nullptr);
  EXPECT_FALSE(shower.Asset().DefautlValueAssets->Records().empty());
  ASSERT_NE(shower.Asset().PlanedNotifications, nullptr);
  EXPECT_FALSE(shower.Asset().PlanedNotifications->GetNotEventNotificationTypes().empty());
}

TEST(GameDataShowerInfrastructure, ShowsTheStoresRecordsAndWritesAnImportBackToIt) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  std::string edited;
  {
    GameDataShowerInfrastructure shower(*store, DINER_CONTENT_DIR);
    auto& monitor = shower.Monitor();
    const std::string progress = RecordOf(monitor, "PlayerProgressData");
    ASSERT_NE(progress.find("\"Level\":1"), std::string::npos) << "a new player's defaults: " << progress;
    EXPECT_NE(RecordOf(monitor, "CurrencyData"), "<none>");
    EXPECT_NE(RecordOf(monitor, "CohortStorageData"), "<none>");
    EXPECT_FALSE(store->HasKey("PlayerProgressData")) << "loading writes nothing";

    edited = progress;
    edited.replace(edited.find("\"Level\":1"), 9, "\"Level\":7");
    nlohmann::json file;
    file["PlayerProgressData"] = edited;
    const auto result = monitor.Deserialization(file.dump());
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_NE(store->GetString("PlayerProgressData").find("\"Level\":7"), std::string::npos);
  }
  GameDataShowerInfrastructure again(*store, DINER_CONTENT_DIR);
  EXPECT_EQ(RecordOf(again.Monitor(), "PlayerProgressData"), edited) << "the next look reads what was written";
}

}  // namespace
}  // namespace composition
