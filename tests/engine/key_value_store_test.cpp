#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/files/files.h"

namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "diner-kv-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "prefs.db").string();
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  }
  void TearDown() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string path;
};

TEST_F(KeyValueStoreTest, RoundTripOfKeysAndValues) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetString("CurrencyData"), "");
  EXPECT_FALSE(store->HasKey("CurrencyData"));

  // Quotes and NULs in keys and values are data, not SQL.
  const std::string key = "it's'; DROP TABLE key_value; --";
  const std::string value = std::string("{\"a\":\"\0\"}", 9);
  ASSERT_TRUE(store->SetString(key, value));
  ASSERT_TRUE(store->SetString("CurrencyData", "{\"Soft\":1}"));
  ASSERT_TRUE(store->SetString("CurrencyData", "{\"Soft\":2}"));
  EXPECT_EQ(store->GetString(key), value);
  EXPECT_EQ(store->GetString("CurrencyData"), "{\"Soft\":2}");
  EXPECT_TRUE(store->HasKey("CurrencyData"));

  ASSERT_TRUE(store->DeleteKey("CurrencyData"));
  EXPECT_FALSE(store->HasKey("CurrencyData"));
  EXPECT_EQ(store->GetString("CurrencyData"), "");
  EXPECT_TRUE(store->DeleteKey("never there"));
}

TEST_F(KeyValueStoreTest, WritesSurviveReopening) {
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.store->SetString("PlayerInfoData", "{\"Name\":\"Ann\"}"));
    ASSERT_TRUE(opened.store->SetString("Empty", ""));
  }
  auto reopened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_EQ(reopened.store->GetString("PlayerInfoData"), "{\"Name\":\"Ann\"}");
  EXPECT_TRUE(reopened.store->HasKey("Empty"));
}

TEST_F(KeyValueStoreTest, FileThatIsNotADatabaseIsRefusedAndLeftAlone) {
  for (const std::string& garbage : {std::string("{\"Soft\":12}"), std::string(4096, 'x')}) {
    SCOPED_TRACE(garbage.size());
    ASSERT_TRUE(engine::Files::WriteText(path, garbage));
    auto opened = engine::SqliteKeyValueStore::Open(path);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find(path), std::string::npos);
    EXPECT_NE(opened.error.find("not a database"), std::string::npos) << opened.error;
    EXPECT_EQ(engine::Files::ReadText(path), garbage);
  }
}

TEST_F(KeyValueStoreTest, FileInAMissingFolderCannotBeCreated) {
  auto opened = engine::SqliteKeyValueStore::Open((dir / "no" / "such" / "prefs.db").string());
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.error.find("cannot be created"), std::string::npos) << opened.error;
}

TEST_F(KeyValueStoreTest, DatabaseLockedByAnotherConnectionIsAnError) {
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.store->SetString("GameInfoData", "{}"));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto opened = engine::SqliteKeyValueStore::Open(path, 50);
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.error.find("locked"), std::string::npos) << opened.error;

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  auto afterwards = engine::SqliteKeyValueStore::Open(path, 50);
  ASSERT_TRUE(afterwards) << afterwards.error;
  EXPECT_EQ(afterwards.store->GetString("GameInfoData"), "{}");
}

TEST_F(KeyValueStoreTest, WriteWhileAnotherConnectionHoldsTheLockFailsAndKeepsTheOldValue) {
  auto opened = engine::SqliteKeyValueStore::Open(path, 50);
  ASSERT_TRUE(opened) << opened.error;
  ASSERT_TRUE(opened.store->SetString("DayStateData", "1"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(opened.store->SetString("DayStateData", "2"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(opened.store->GetString("DayStateData"), "1");
}

}  // namespace
