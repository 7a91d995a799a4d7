/*
 * Covers the monitor that shows the player's storages on an asset, exports them as one JSON text
 * and imports such a text again. The fixture gives the same five storages to the mediator and the
 * monitor, over an in-memory store, and binds record types to asset fields before the monitor is
 * initialized. Tests change the storages, delete keys from the store, and then look at both memory
 * and store, because an import that succeeds has to write back all the storages. The asset's
 * handler reaches the same actions through files until the monitor is disposed.
 */
#include "config/patches/game_data_monitor.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "config/patches/patch.h"
#include "engine/files/files.h"
#include "engine/storage/key_value_store.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "storage/game_time_storage.h"
#include "storage/player_records.h"
#include "storage/save_layer.h"

namespace config {
namespace {

class GameDataMonitorTest : public ::testing::Test {
 protected:
  // The members are built in the order of their declaration, not of this list, so the storages and
  // the defaults exist by the time the mediator receives them. The order of the five storages here
  // is the order in which an export lists them.
  GameDataMonitorTest()
      : prefs(engine::SqliteKeyValueStore::InMemory()),
        behaviour(*prefs),
        transactions(behaviour),
        mediator(behaviour, defaults, {&patch, &day, &buildings, &progress, &clockOffset}, transactions),
        monitor(asset, mediator, {&patch, &day, &buildings, &progress, &clockOffset}) {
    // The home scene's features name their records' types, as their installers do.
    asset.BindFieldType(meta::DayStateStorage::StorageKey, typeid(meta::DayStateData));
    asset.BindFieldType(meta::BuildingsStateStorage::StorageKey, typeid(meta::BuildingsStateStorageData));
    // Comes after the binding of types: the asset drops a record whose type has no field, so a
    // type bound later would miss what initialization hands over.
    monitor.Initialize();
  }

  // Gives each of the five storages a value that the tests recognise after an export, an import or
  // a rejected text.
  void Change() {
    patch.SetVersion("2.0.45");
    day.SetDayNumber(7);
    buildings.SetGarbageVisible("fountain_square", false);
    progress.SetLevel(42);
    clockOffset.SetTimeOffset(3600);
  }

  // Declared first and so destroyed last, as the storage behaviour works on this store by
  // reference.
  std::unique_ptr<engine::SqliteKeyValueStore> prefs;
  storage::PrefsStorageBehaviour behaviour;
  storage::StorageTransactions transactions;
  storage::StorageDefaultValueDatabase defaults;
  PatchStorage patch;
  meta::DayStateStorage day;
  meta::BuildingsStateStorage buildings;
  storage::PlayerProgressStorage progress;
  // A record type the asset has no field for.
  storage::DateTimeProviderStorage clockOffset;
  storage::DataStorageMediator mediator;
  GameDataShowerAsset asset;
  GameDataMonitor monitor;
};

TEST_F(GameDataMonitorTest, TheAssetShowsTheLiveRecordsOfTypesItHasFieldsFor) {
  ASSERT_EQ(asset.Fields().size(), 43u);
  EXPECT_EQ(asset.Fields()[29].Name, "PatchStorageData");
  const auto* field = asset.FindField(typeid(meta::DayStateData));
  ASSERT_NE(field, nullptr);
  // The field holds a pointer to the record and no copy. That is why the day set to 5 afterwards
  // shows up through the same pointer, without any refresh.
  auto* shown = std::any_cast<meta::DayStateData*>(field->Record);
  ASSERT_NE(shown, nullptr);
  day.SetDayNumber(5);
  EXPECT_EQ(shown->DayNumber, 5);
  EXPECT_EQ(asset.FindField(typeid(storage::DateTimeProviderStorageData)), nullptr);
}

TEST_F(GameDataMonitorTest, ExportListsEveryStorageInOrderAsIndentedRecordTexts) {
  Change();
  const std::string text = monitor.Serialization();
  // Checks the indentation of two spaces, which parsing the text would lose.
  EXPECT_NE(text.find("\n  \"PatchStorageData\""), std::string::npos);
  // The ordered variant keeps the keys as they stand in the text; the plain json type sorts them
  // by name and would hide a wrong order.
  const auto object = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) {
    keys.push_back(key);
    // Each record is a string that itself holds JSON, not a nested object. The import relies on
    // the same form.
    ASSERT_TRUE(value.is_string()) << key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"PatchStorageData", "DayStateData", "BuildingsStateStorageData",
                                            "PlayerProgressData", "DateTimeProviderStorageData"}));
  EXPECT_EQ(object["PatchStorageData"].get<std::string>(), R"({"Version":"2.0.45"})");

  const auto entries = monitor.Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1].Key, "DayStateData");
  EXPECT_EQ(entries[1].FieldName, "DayStateData");
  // A storage whose record type has no field on the asset is still listed and exported, with an
  // empty field name.
  EXPECT_EQ(entries[4].FieldName, "");
  EXPECT_EQ(entries[4].Json, clockOffset.WriteRecord());
}

TEST_F(GameDataMonitorTest, ExportThenImportKeepsEveryRecordAndWritesEveryStorage) {
  Change();
  const std::string exported = monitor.Serialization();
  // With the keys gone from the store, finding them there later proves that the import wrote them.
  for (const char* key : {"PatchStorageData", "DayStateData", "BuildingsStateStorageData", "PlayerProgressData",
                          "DateTimeProviderStorageData"})
    prefs->DeleteKey(key);

  const auto result = monitor.Deserialization(exported);
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(result.Imported.size(), 5u);
  // Exporting again has to give the very same text, which covers all five records at once.
  EXPECT_EQ(monitor.Serialization(), exported);
  EXPECT_EQ(day.DayNumber(), 7);
  EXPECT_EQ(clockOffset.TimeOffset(), 3600);
  EXPECT_FALSE(buildings.GetGarbageData("fountain_square")->IsVisible);
  // Every storage is in the store again.
  EXPECT_EQ(prefs->GetString("PatchStorageData"), R"({"Version":"2.0.45"})");
  EXPECT_EQ(prefs->GetString("DayStateData"), day.WriteRecord());
  EXPECT_EQ(prefs->GetString("DateTimeProviderStorageData"), clockOffset.WriteRecord());
  // The asset points at the storages' records, not at the parsed copies.
  auto* shown = std::any_cast<meta::DayStateData*>(asset.FindField(typeid(meta::DayStateData))->Record);
  EXPECT_EQ(shown, &day.Data());
}

TEST_F(GameDataMonitorTest, AnImportNamingOneRecordChangesOnlyThatStorage) {
  Change();
  // Removed although the import does not name it: its return shows that the import writes the
  // untouched storages as well.
  prefs->DeleteKey("PlayerProgressData");
  const std::string progressBefore = progress.WriteRecord();
  const auto result = monitor.Deserialization(R"({"DayStateData": "{\"DayNumber\":2}"})");
  ASSERT_TRUE(result.Ok);
  EXPECT_EQ(day.DayNumber(), 2);
  EXPECT_EQ(patch.Version(), std::optional<std::string>("2.0.45"));
  EXPECT_EQ(progress.WriteRecord(), progressBefore);
  // ... and writes them all.
  EXPECT_EQ(prefs->GetString("PlayerProgressData"), progressBefore);
}

TEST_F(GameDataMonitorTest, ARecordOfAnotherShapeIsSkippedAndTheImportGoesOn) {
  Change();
  const auto result =
      monitor.Deserialization(R"({"PatchStorageData": "{\"Version\":45}", "DayStateData": "{\"DayNumber\":3}"})");
  ASSERT_TRUE(result.Ok);
  // A version given as a number is valid JSON of the wrong shape. It costs just that record, the
  // result stays Ok, and the old version remains. Text that is not JSON at all rejects the whole
  // import, as the next test shows.
  EXPECT_EQ(result.Skipped, (std::vector<std::string>{"PatchStorageData"}));
  EXPECT_EQ(result.Imported, (std::vector<std::string>{"DayStateData"}));
  EXPECT_EQ(patch.Version(), std::optional<std::string>("2.0.45"));
  EXPECT_EQ(day.DayNumber(), 3);
}

TEST_F(GameDataMonitorTest, ARejectedImportChangesNothingInMemoryOrInTheStore) {
  Change();
  const std::string before = monitor.Serialization();
  const std::string storedDay = prefs->GetString("DayStateData");
  prefs->DeleteKey("PlayerProgressData");  // would come back with any write of all
  // The cases fail at different depths: no JSON, no object at the top, a record that is an object
  // and not a string, and a broken record text behind a good one. In the last case version 2.0.1
  // must not be taken over, so the texts have to be checked before the first record is applied.
  for (const char* text : {"not json", "[1, 2]", R"({"DayStateData": {"DayNumber": 1}})",
                           // The first record is fine, the later one is not JSON at all.
                           R"({"PatchStorageData": "{\"Version\":\"2.0.1\"}", "DayStateData": "{broken"})"}) {
    const auto result = monitor.Deserialization(text);
    EXPECT_FALSE(result.Ok) << text;
    EXPECT_FALSE(result.Error.empty()) << text;
    EXPECT_EQ(monitor.Serialization(), before) << text;
  }
  EXPECT_EQ(prefs->GetString("DayStateData"), storedDay);
  EXPECT_FALSE(prefs->HasKey("PlayerProgressData"));
}

TEST_F(GameDataMonitorTest, TheHandlerReachesTheActionsThroughFiles) {
  Change();
  const auto folder = std::filesystem::temp_directory_path() /
                      ("diner_monitor_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "saved.json").string();

  ASSERT_TRUE(asset.Handler().Save(path));
  // Moved away from the saved 7, so that getting 7 back can come from the file alone.
  day.SetDayNumber(1);
  ASSERT_TRUE(asset.Handler().Open(path));
  EXPECT_EQ(day.DayNumber(), 7);

  // Apply reads no file. It writes the storages as they stand, which brings the deleted key back.
  prefs->DeleteKey("DayStateData");
  EXPECT_TRUE(asset.Handler().Apply());
  EXPECT_EQ(prefs->GetString("DayStateData"), day.WriteRecord());

  // After the monitor is gone the handler does nothing.
  monitor.Dispose();
  // The folder and the saved file still exist here, so these refusals come from the disposed
  // monitor and not from a missing path.
  EXPECT_FALSE(asset.Handler().Save(path));
  EXPECT_FALSE(asset.Handler().Open(path));
  EXPECT_FALSE(asset.Handler().Apply());
  std::filesystem::remove_all(folder);
}

TEST(GameDataShowerAsset, SetDataIgnoresTypesWithoutAFieldAndEmptyRecords) {
  GameDataShowerAsset asset;
  meta::DayStateData record;
  // No field is bound to int yet, so the record is dropped without an error.
  asset.SetData(typeid(int), std::any(&record));
  asset.SetData(typeid(meta::DayStateData), std::any());
  for (const auto& field : asset.Fields()) EXPECT_FALSE(field.Record.has_value()) << field.Name;
  // Binding ties a type to the field of that name, and an unknown name is refused with false. From
  // here on an int finds its field, and the 7 set below is kept there.
  EXPECT_TRUE(asset.BindFieldType("HealthStateStorageData", typeid(int)));
  EXPECT_FALSE(asset.BindFieldType("NoSuchField", typeid(int)));
  asset.SetData(typeid(int), std::any(7));
  EXPECT_EQ(std::any_cast<int>(asset.FindField(typeid(int))->Record), 7);
  EXPECT_EQ(asset.FindField(typeid(int))->Name, "HealthStateStorageData");
}

}  // namespace
}  // namespace config
