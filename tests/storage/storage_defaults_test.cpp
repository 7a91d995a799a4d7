/*
 * Follows default records from JSON files into a StorageDefaultValueDatabase and on to fresh
 * storages. LoadStorageDefaults turns a folder into a list of std::any records, the database finds
 * them by type, and the save layer gives them to the storages at load. Some tests read the shipped
 * defaults folder and so depend on its content; the others write their own files into a temporary
 * folder. Log messages are collected through a subscription, to check which files are reported.
 */
#include "storage/storage_defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "records_fixture.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace {

using namespace storage;

// The object's address is part of the folder's name, so two of these alive in one process have
// different folders. The destructor deletes the folder with everything in it.
class TempFolder {
 public:
  TempFolder() {
    path = std::filesystem::temp_directory_path() /
           ("records_defaults_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  // ASSERT_TRUE needs a function that returns void. A failed write leaves only this method, and
  // the calling test goes on.
  void Write(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(engine::Files::WriteText((path / name).string(), text));
  }
  std::filesystem::path path;
};

StorageDefaultValueDatabase ShippedDefaults() {
  return StorageDefaultValueDatabase(LoadStorageDefaults(DINER_CONTENT_DIR "/defaults"));
}

TEST(StorageDefaults, TheShippedAssetHoldsTheSaveLayersOwnRecords) {
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& text) {
    // Anything other than Info counts here, not just Error as in the test for unreadable files.
    if (level != engine::LogLevel::Info) errors.push_back(text);
  });
  const auto records = LoadStorageDefaults(DINER_CONTENT_DIR "/defaults");
  EXPECT_EQ(records.size(), 4u);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();

  const auto defaults = StorageDefaultValueDatabase(records);
  const auto progress = defaults.Get<PlayerProgressData>();
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->Level, 1);
  EXPECT_TRUE(defaults.Get<GameSettingsData>());
  EXPECT_TRUE(defaults.Get<PlayerInfoData>());
  EXPECT_TRUE(defaults.Get<PlayerPurchaseHistoryData>());
}

TEST(StorageDefaults, TheAssetHandsItsRecordsOverInItsOwnOrderWhateverOrderTheSourcesAreBoundIn) {
  auto sources = CoreDefaultRecordSources();
  std::reverse(sources.begin(), sources.end());
  const auto records = LoadStorageDefaults(DINER_CONTENT_DIR "/defaults", sources);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].type(), typeid(GameSettingsData));
  EXPECT_EQ(records[1].type(), typeid(PlayerInfoData));
  EXPECT_EQ(records[2].type(), typeid(PlayerProgressData));
  EXPECT_EQ(records[3].type(), typeid(PlayerPurchaseHistoryData));
}

// A new player's history starts from the defaults' entries, each with a Price of 0;
// a saved history keeps the Price it holds.
TEST(StorageDefaults, AHistoryInTheDefaultsIsCopiedWithoutItsPrice) {
  const std::string entry =
      R"({"AllPurchases":[{"OfferID":"welcome","Time":638400000000000000,"Price":3.5,"PriceUSD":1.99,"OfferType":1}]})";
  TempFolder folder;
  folder.Write("PlayerPurchaseHistoryData.json", entry);
  const auto defaults = StorageDefaultValueDatabase(LoadStorageDefaults(folder.path.string()));
  const auto history = defaults.Get<PlayerPurchaseHistoryData>();
  ASSERT_TRUE(history);
  ASSERT_EQ(history->AllPurchases.size(), 1u);
  // The same text is read in two ways. As a default its Price of 3.5 becomes 0 while PriceUSD
  // keeps 1.99; read directly as a saved record below, it keeps the 3.5.
  EXPECT_EQ(history->AllPurchases[0],
            (PurchaseHistoryItemData{"welcome", 638'400'000'000'000'000, 0.0f, 1.99f, EOfferType::First}));

  PlayerPurchaseHistoryData saved;
  ASSERT_TRUE(ReadRecord(entry, saved));
  EXPECT_EQ(saved.AllPurchases[0].Price, 3.5f) << "reading a saved record is no copy";
}

TEST(StorageDefaults, TheDatabaseHandsOutCopies) {
  auto defaults = ShippedDefaults();
  records_test::SaveLayer layer;
  PlayerProgressStorage first;
  // The defaults have to be in the layer before Load, as the storages take their records from them
  // there.
  layer.defaults = defaults;
  layer.Load({&first});
  first.SetLevel(40);
  // The map is changed as well as the number, so the check below would also notice a default whose
  // map is shared with the loaded record.
  first.SetAttemptData(ECoreType::Story, std::make_shared<LevelAttemptData>());
  EXPECT_EQ(layer.mediator->GetStorageDefaultObject(typeid(PlayerProgressData)).has_value(), true);
  const auto next =
      std::any_cast<PlayerProgressData>(layer.mediator->GetStorageDefaultObject(typeid(PlayerProgressData)));
  EXPECT_EQ(next.Level, 1);
  EXPECT_TRUE(next.LevelAttemptData.empty());
}

TEST(StorageDefaults, FreshPlayerStartsFromTheDefaultsAndTheStoreStaysEmpty) {
  records_test::SaveLayer layer;
  layer.defaults = ShippedDefaults();
  GameSettingsStorage settings;
  PlayerInfoStorage info;
  GameInfoStorage gameInfo;
  layer.Load({&settings, &info, &gameInfo});
  EXPECT_EQ(settings.Data(), layer.defaults.Get<GameSettingsData>().value());
  EXPECT_EQ(info.Data(), layer.defaults.Get<PlayerInfoData>().value());
  EXPECT_EQ(gameInfo.Data(), GameInfoData{}) << "no default record: the constructor's";
  EXPECT_TRUE(layer.saves.Writes.empty());
}

TEST(StorageDefaults, MissingFilesArePassedOverAndAnUnreadableOneIsNamed) {
  TempFolder folder;
  // Only two files exist. The cut one gives no record and one error, and the absent ones give
  // neither, which leaves one record and one message.
  folder.Write("GameSettingsData.json", R"({"MusicValue":0.25})");
  folder.Write("PlayerInfoData.json", R"({"PlayerName":)");
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  const auto records = LoadStorageDefaults(folder.path.string());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FLOAT_EQ(std::any_cast<GameSettingsData>(records[0]).MusicValue, 0.25f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("PlayerInfoData.json"), std::string::npos) << errors[0];
}

TEST(StorageDefaults, EachGameGetsItsOwnRecordAndAnEditedTextIsReadAgain) {
  TempFolder folder;
  int loads = 0;
  // The function given here runs on each record after it is read and adds the number of the load:
  // 1 the first time, 2 the second. The sums below therefore tell which text a record was made
  // from.
  const std::vector<DefaultRecordSource> sources{DefaultRecordSource::Of<GameSettingsData>(
      "GameSettingsData.json",
      [&loads](GameSettingsData& record) { record.MusicValue += static_cast<float>(++loads); })};
  auto music = [&] {
    return std::any_cast<GameSettingsData>(LoadStorageDefaults(folder.path.string(), sources)[0]).MusicValue;
  };
  folder.Write("GameSettingsData.json", R"({"MusicValue":0.25})");
  EXPECT_FLOAT_EQ(music(), 1.25f);
  // The second game's record is read from the same text, not from the first game's copy.
  EXPECT_FLOAT_EQ(music(), 2.25f);
  // The third load adds 3 to the new 0.5. A text remembered from before the edit would give 3.25
  // instead.
  folder.Write("GameSettingsData.json", R"({"MusicValue":0.5})");
  EXPECT_FLOAT_EQ(music(), 3.5f);
}

}  // namespace
