/*
 * Checks a store of strings kept in a SQLite file, from plain reads and writes to files that are
 * no database, locked, read-only or damaged. Open gives a result that tests true and holds the
 * store, or else carries an error text; after damage it also carries a salvage report. Tests make
 * the trouble from outside, through a second raw sqlite3 connection, file permissions or
 * overwritten bytes, and then look at what was returned, what was logged and what can still be
 * read.
 */
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "fakes/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder. The database path is only a name at first; the file appears when
// a test opens or writes it.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "diner-kv-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "prefs.db").string();
    // Many tests provoke errors on purpose, so stderr is kept quiet. Log::OnMessage still delivers
    // them, which the tests that collect errors rely on. The level outlives a test, so TearDown
    // sets it back.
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
  // An absent key reads as empty text, so only HasKey can tell it from a stored empty value.
  EXPECT_EQ(store->GetString("CurrencyData"), "");
  EXPECT_FALSE(store->HasKey("CurrencyData"));

  // Quotes and NULs in keys and values are data, not SQL.
  const std::string key = "it's'; DROP TABLE key_value; --";
  // Nine bytes with the NUL as the seventh; without the length the value would be cut off there.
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
  // Deleting an absent key counts as success: the key is gone either way.
  EXPECT_TRUE(store->DeleteKey("never there"));

  ASSERT_TRUE(store->SetString("CurrencyData", "{\"Soft\":3}"));
  ASSERT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("CurrencyData"));
  EXPECT_FALSE(store->HasKey(key));
  ASSERT_TRUE(store->SetString("CurrencyData", "{\"Soft\":4}")) << "the store goes on after a wipe";
  EXPECT_EQ(store->GetString("CurrencyData"), "{\"Soft\":4}");
}

TEST_F(KeyValueStoreTest, WritesSurviveReopening) {
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.store->SetString("PlayerInfoData", "{\"Name\":\"Ann\"}"));
    // An empty value must come back as a present key, not be dropped as if it were nothing.
    ASSERT_TRUE(opened.store->SetString("Empty", ""));
  }
  auto reopened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_EQ(reopened.store->GetString("PlayerInfoData"), "{\"Name\":\"Ann\"}");
  EXPECT_TRUE(reopened.store->HasKey("Empty"));
}

TEST_F(KeyValueStoreTest, FileThatIsNotADatabaseIsRefusedAndLeftAlone) {
  // The first text has 11 bytes, less than a SQLite file header; the second fills 4096 bytes, so
  // the refusal cannot rest on size alone.
  for (const std::string& garbage : {std::string("{\"Soft\":12}"), std::string(4096, 'x')}) {
    SCOPED_TRACE(garbage.size());
    ASSERT_TRUE(engine::Files::WriteText(path, garbage));
    auto opened = engine::SqliteKeyValueStore::Open(path);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find(path), std::string::npos);
    EXPECT_NE(opened.error.find("not a database"), std::string::npos) << opened.error;
    // Unlike a damaged database, which is moved aside and replaced, a foreign file stays in place
    // unchanged.
    EXPECT_EQ(engine::Files::ReadText(path), garbage);
  }
}

// Open creates the database file but not the folders above it.
TEST_F(KeyValueStoreTest, FileInAMissingFolderCannotBeCreated) {
  auto opened = engine::SqliteKeyValueStore::Open((dir / "no" / "such" / "prefs.db").string());
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.error.find("cannot be created"), std::string::npos) << opened.error;
}

TEST_F(KeyValueStoreTest, DatabaseLockedByAnotherConnectionIsAnError) {
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    // The file must be a valid database with a record before it is locked, so that the lock is the
    // only thing that can stop the next Open.
    ASSERT_TRUE(opened.store->SetString("GameInfoData", "{}"));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // The raw connection keeps this lock until its ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto opened = engine::SqliteKeyValueStore::Open(path, 50);
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.error.find("locked"), std::string::npos) << opened.error;

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same call works once the lock is gone, and the record is still there: the failed Open
  // changed nothing.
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
  // Read after the lock is released, so this also shows that the refused write was not kept back
  // and made later.
  EXPECT_EQ(opened.store->GetString("DayStateData"), "1");
}

TEST_F(KeyValueStoreTest, AReadOnlyFileOrFolderIsReportedAtOpeningAndItsRecordsCanStillBeRead) {
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.store->SetString("CurrencyData", "{\"coins\":5}"));
  }
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  // The folder matters as well as the file, since SQLite creates its journal or log files beside
  // the database. A writable file in a folder that is not writable therefore still counts as
  // read-only.
  struct Case {
    const char* name;
    fs::perms filePerms;
    fs::perms folderPerms;
    const char* reason;
  } const cases[] = {
      {"read-only file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::all,
       "the file is read-only"},
      {"read-only folder", fs::perms::all,
       fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
           fs::perms::others_read | fs::perms::others_exec,
       "is read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(path, c.filePerms);
    fs::permissions(dir, c.folderPerms);
    const std::string storePath = path;
    // Root passes over permission bits, so the check runs as an ordinary user. A failed
    // expectation inside the child would not reach this process, so the lambda answers with a
    // number for each way to fail.
    const int code = fakes::InChildAsOrdinaryUser([&] {
      auto opened = engine::SqliteKeyValueStore::Open(storePath);
      if (opened) return 1;
      if (!opened.readOnly) return 2;
      if (opened.error.find(c.reason) == std::string::npos || opened.error.find(storePath) == std::string::npos)
        return 3;
      // A copy in memory needs only to read the file, so the records stay available where Open
      // refuses.
      auto copy = engine::SqliteKeyValueStore::InMemoryCopyOf(storePath);
      if (!copy || copy->GetString("CurrencyData") != "{\"coins\":5}") return 4;
      return 0;
    });
    EXPECT_EQ(code, 0) << "1 opened, 2 not marked read-only, 3 unclear message, 4 records not readable";
    // Write permission has to come back before the next case, the reopening below and the removal
    // of the folder in TearDown.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(path, fs::perms::all);
  }
  auto reopened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_EQ(reopened.store->GetString("CurrencyData"), "{\"coins\":5}") << "nothing was lost";
}

TEST_F(KeyValueStoreTest, ATextOverTheLimitIsRefusedAndTheOldValueStays) {
  auto opened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(opened) << opened.error;
  ASSERT_TRUE(opened.store->SetString("QuestStorageData", "{}"));
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& m) { errors.push_back(m); });
  EXPECT_FALSE(
      opened.store->SetString("QuestStorageData", std::string(engine::SqliteKeyValueStore::kMaxValueBytes + 1, 'x')));
  EXPECT_EQ(opened.store->GetString("QuestStorageData"), "{}");
  // The refusal is logged once, with the key and the limit, besides the false that is returned.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'QuestStorageData'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("over the limit of 16777216 bytes"), std::string::npos) << errors[0];
}

TEST_F(KeyValueStoreTest, AValueIsCopiedToAnotherKeyAndACopyOfNothingFails) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  ASSERT_TRUE(store->SetString("QuestStorageData", "{\"a\":1}"));
  ASSERT_TRUE(store->SetString("QuestStorageData.unreadable", "older"));
  EXPECT_TRUE(store->CopyValue("QuestStorageData", "QuestStorageData.unreadable"));
  // The target held "older" before, so a copy overwrites and does not stop at an existing key.
  EXPECT_EQ(store->GetString("QuestStorageData.unreadable"), "{\"a\":1}") << "an older copy is replaced";
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& m) { errors.push_back(m); });
  EXPECT_FALSE(store->CopyValue("Absent", "Absent.unreadable"));
  // A failed copy must not leave an empty target behind, which would look like a saved value.
  EXPECT_FALSE(store->HasKey("Absent.unreadable"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("there is no such key"), std::string::npos) << errors[0];
  EXPECT_EQ(store->TryGetString("Absent"), std::string()) << "absent is no read failure";
}

TEST_F(KeyValueStoreTest, EntriesWrittenTogetherAreAllThereOrNoneIsWhenOneFailsOrTheLockIsTaken) {
  auto opened = engine::SqliteKeyValueStore::Open(path, 50);
  ASSERT_TRUE(opened) << opened.error;
  auto& store = *opened.store;
  ASSERT_TRUE(store.SetStrings({{"CurrencyData", "1"}, {"SaveRewardData", "1"}}));
  std::vector<std::string> seen;
  // The observer is told of a row while the transaction is still open, so a key it has seen may
  // yet be rolled back.
  store.SetWriteObserver([&](const std::string& key, const std::string&) { seen.push_back(key); });

  // The second row is refused: the first, already written inside the transaction, goes too.
  const std::string tooLong(engine::SqliteKeyValueStore::kMaxValueBytes + 1, 'x');
  EXPECT_FALSE(store.SetStrings({{"CurrencyData", "2"}, {"SaveRewardData", tooLong}}));
  // Both keys were seen although neither value stays, the refused second row included.
  EXPECT_EQ(seen, (std::vector<std::string>{"CurrencyData", "SaveRewardData"}));
  // Another connection holds the lock: nothing is tried.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store.SetStrings({{"CurrencyData", "3"}, {"SaveRewardData", "3"}}));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Both batches failed as a whole: neither the "2" that was written and rolled back nor the "3"
  // that met the lock is left.
  EXPECT_EQ(store.GetString("CurrencyData"), "1");
  EXPECT_EQ(store.GetString("SaveRewardData"), "1");

  // And the store goes on: the failed transactions were closed.
  EXPECT_TRUE(store.SetStrings({{"CurrencyData", "4"}, {"SaveRewardData", "4"}}));
  // Closes the connection first, so the values below are read from the file by a new one.
  opened.store.reset();
  auto reopened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_EQ(reopened.store->GetString("CurrencyData"), "4");
  EXPECT_EQ(reopened.store->GetString("SaveRewardData"), "4");
}

// Overwrites the middle one of the table's leaf pages (page type 0x0D) with noise.
bool DamageATableLeafPage(const std::string& file) {
  // Opening for both input and output keeps the existing content; output alone would empty the
  // file.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  // The scan works only for a database with 4096-byte pages, SQLite's usual size; with another
  // size it would read type bytes at wrong places.
  constexpr std::size_t kPage = 4096;
  f.seekg(0, std::ios::end);
  const std::size_t pages = static_cast<std::size_t>(f.tellg()) / kPage;
  std::vector<std::size_t> leaves;
  for (std::size_t page = 1; page < pages; ++page) {  // page 0 holds the schema
    char type = 0;
    f.seekg(static_cast<std::streamoff>(page * kPage));
    f.read(&type, 1);
    if (type == 0x0D) leaves.push_back(page);
  }
  // With three leaves or more, the middle one has an intact leaf on each side, so some records can
  // be kept while others are lost. For 6 leaves the index is 6 / 2 = 3, the fourth.
  if (leaves.size() < 3) return false;
  const std::string noise(kPage, '\x5a');
  f.seekp(static_cast<std::streamoff>(leaves[leaves.size() / 2] * kPage));
  f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  return static_cast<bool>(f);
}

TEST_F(KeyValueStoreTest, ADamagedStoreIsMovedAsideAndItsReadableRecordsAreKeptInAFreshOne) {
  // 60 values of 400 bytes make 24,000 bytes, which need at least six pages of 4096, well over the
  // three leaves that the damage asks for.
  constexpr int kRecords = 60;
  auto key = [](int i) { return "Record" + std::to_string(i); };
  // A value follows from its index, so any survivor can be checked without a list: record 1 is all
  // 'b', and record 27 too, since 27 % 26 is 1.
  auto value = [](int i) { return std::string(400, static_cast<char>('a' + i % 26)); };
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    for (int i = 0; i < kRecords; ++i) ASSERT_TRUE(opened.store->SetString(key(i), value(i)));
  }  // closing checkpoints the log into the file
  // Records still in the log would be missing from the file, and the damage would not hit them.
  ASSERT_FALSE(fs::exists(path + "-wal"));
  ASSERT_TRUE(DamageATableLeafPage(path));
  std::ifstream damagedBytes(path, std::ios::binary);
  // The bytes are taken before Open, which moves the damaged file to another name.
  const std::string damaged((std::istreambuf_iterator<char>(damagedBytes)), {});

  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    // Lower levels are left out, so that the last entry can be taken for the salvage report.
    if (level >= engine::LogLevel::Error) errors.push_back(m);
  });
  auto opened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(opened) << opened.error;
  ASSERT_TRUE(opened.salvage.has_value());
  const auto& salvage = *opened.salvage;
  EXPECT_GT(salvage.kept, 0u);
  EXPECT_GT(salvage.lost, 0u);
  // Each record is counted once, as kept or as lost, so a record that vanished without being
  // counted would show here.
  EXPECT_EQ(salvage.kept + salvage.lost, static_cast<std::size_t>(kRecords));

  // The damaged file lies beside the fresh one, byte for byte, under a dated name.
  EXPECT_EQ(fs::path(salvage.damagedCopy).parent_path(), dir);
  // rfind with position 0 matches only at the start of the name; the date after the prefix is left
  // unchecked.
  EXPECT_EQ(fs::path(salvage.damagedCopy).filename().string().rfind("prefs.db.damaged-", 0), 0u);
  std::ifstream keptBytes(salvage.damagedCopy, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(keptBytes)), {}), damaged);

  std::size_t readBack = 0;
  for (int i = 0; i < kRecords; ++i) {
    const std::string text = opened.store->GetString(key(i));
    // No record was written empty, so empty text can only mean one that was lost.
    if (text.empty()) continue;
    // A record that was kept must be whole; one with part of its text would be worse than a lost
    // one.
    EXPECT_EQ(text, value(i)) << key(i);
    ++readBack;
  }
  // The report must agree with what the fresh store really holds, not just with its own sum.
  EXPECT_EQ(readBack, salvage.kept);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("damaged"), std::string::npos) << errors.back();
  EXPECT_NE(errors.back().find(std::to_string(salvage.kept) + " records were kept"), std::string::npos)
      << errors.back();
  EXPECT_NE(errors.back().find(std::to_string(salvage.lost) + " were lost"), std::string::npos) << errors.back();

  // The fresh store works and passes the check next time: no second salvage.
  EXPECT_TRUE(opened.store->SetString("After", "1"));
  // Closes the store so that the next Open checks the file anew.
  opened.store.reset();
  auto again = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(again) << again.error;
  EXPECT_FALSE(again.salvage.has_value());
  EXPECT_EQ(again.store->GetString("After"), "1");
}

}  // namespace
