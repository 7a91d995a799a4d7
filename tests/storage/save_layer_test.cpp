/*
 * Runs the data storage mediator, the prefs behaviour, the default-record database and the change
 * transactions over a store that counts its writes, to pin down when a record is loaded,
 * defaulted, written or left alone. The fixture holds two storages of different record types, one
 * with a default and one without. A test puts saved texts in first, calls Load to build the
 * mediator, then changes the storages through their setters and compares keys, commits and
 * flushes. Two tests stand apart from the fixture: one works on a SQLite file on disk, the other
 * only on the default database.
 */
#include "storage/save_layer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <any>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"

namespace {

struct TinyRecord {
  int Soft = 0;
};
// Parsing is told not to throw, so a broken text comes back as a discarded value and ends in false
// like any value that is not an object.
bool ReadRecord(const std::string& text, TinyRecord& out) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  try {
    // A missing Soft is no failure, because out.Soft is its own fallback. A Soft of the wrong
    // type, as in {"Soft":"x"}, makes value() throw before the assignment, so out keeps the number
    // it had.
    out.Soft = j.value("Soft", out.Soft);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}
// dump() without an indent writes no spaces, which is why the tests can compare whole texts such
// as {"Soft":7}.
std::string WriteRecord(const TinyRecord& r) { return nlohmann::json{{"Soft", r.Soft}}.dump(); }

// A second record type, one the defaults do not hold.
struct OtherRecord {
  int Level = 1;
};
// Stricter than the reader above: Level has to be present and an integer. The text {"Soft":3} is
// therefore readable as a TinyRecord and unreadable as this one. Nothing is assigned to out before
// the checks have passed.
bool ReadRecord(const std::string& text, OtherRecord& out) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("Level") || !j["Level"].is_number_integer()) return false;
  out.Level = j["Level"].get<int>();
  return true;
}
std::string WriteRecord(const OtherRecord& r) { return nlohmann::json{{"Level", r.Level}}.dump(); }

// The key is a parameter so that one test can hold several storages of this record type under
// different keys.
class TinyStorage : public storage::DataStorage<TinyRecord> {
 public:
  explicit TinyStorage(std::string key = "CurrencyData") : DataStorage(std::move(key)) {}
  engine::Event<> OnChange;
  int Soft() const { return _data.Soft; }
  void SetSoft(int value) {
    if (value == _data.Soft) return;
    // The new value is stored before OnChange is raised, so a listener that calls Soft() sees it.
    // Changed() comes last and is what leads to the write; without it the change would stay in
    // memory.
    _data.Soft = value;
    OnChange.Raise();
    Changed();
  }
};

class OtherStorage : public storage::DataStorage<OtherRecord> {
 public:
  // The 7 differs from OtherRecord's own 1, so a test can tell the constructor's record from a
  // freshly made one.
  OtherStorage() : DataStorage("PlayerProgressData") { _data.Level = 7; }
  int Level() const { return _data.Level; }
  void SetLevel(int value) {
    if (value == _data.Level) return;
    _data.Level = value;
    Changed();
  }
};

// Announces a change from SetData, which no storage should do; the load must still
// write nothing.
class NoisyStorage : public TinyStorage {
 public:
  NoisyStorage() : TinyStorage("NoisyStorageData") {}

 protected:
  void OnDataSet() override { Changed(); }
};

// The in-memory store, counting writes and flushes.
class CountingStore : public engine::IKeyValueStore {
 public:
  std::string GetString(const std::string& key) const override { return _inner->GetString(key); }
  std::optional<std::string> TryGetString(const std::string& key) const override { return _inner->TryGetString(key); }
  // Copies, like deletions, pass through uncounted: writtenKeys lists only the texts handed to
  // SetString and SetStrings.
  bool CopyValue(const std::string& from, const std::string& to) override { return _inner->CopyValue(from, to); }
  bool SetString(const std::string& key, const std::string& value) override {
    writtenKeys.push_back(key);
    return _inner->SetString(key, value);
  }
  bool SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) override {
    if (refuse) return false;  // as the store does when its transaction fails: nothing written
    // A batch adds one key per record but a single commit: two records in one call give two more
    // entries in writtenKeys and one more in commits. A refused batch has returned before this, so
    // it moves neither.
    for (const auto& entry : entries) writtenKeys.push_back(entry.first);
    ++commits;
    return _inner->SetStrings(entries);
  }
  bool HasKey(const std::string& key) const override { return _inner->HasKey(key); }
  bool DeleteKey(const std::string& key) override { return _inner->DeleteKey(key); }
  bool DeleteAll() override { return _inner->DeleteAll(); }
  // Counted only; the call is not passed on to the inner store.
  void Flush() override { ++flushes; }

  std::vector<std::string> writtenKeys;
  int commits = 0;
  bool refuse = false;
  int flushes = 0;

 private:
  std::unique_ptr<engine::SqliteKeyValueStore> _inner = engine::SqliteKeyValueStore::InMemory();
};

class SaveLayerTest : public ::testing::Test {
 protected:
  // Only TinyRecord gets a default, so currency starts from 100 while progress has none to take.
  // The two storages cover both cases in one load.
  SaveLayerTest() { defaults.Add(TinyRecord{100}); }
  // Saved texts as a previous run left them; not counted as writes.
  void Saved(const std::string& key, const std::string& text) {
    // SetString does not touch commits or flushes, so clearing the keys is enough to bring the
    // counters back to where they were.
    store.SetString(key, text);
    store.writtenKeys.clear();
  }
  // The storages get their data while the mediator is being built, so saved texts have to be in
  // the store before this call. The caller must keep the returned pointer: once the mediator is
  // gone, setters no longer write. The order of the list is the order SaveAll writes in.
  std::unique_ptr<storage::DataStorageMediator> Load() {
    return std::make_unique<storage::DataStorageMediator>(
        behaviour, defaults, std::vector<storage::IDataStorage*>{&currency, &progress}, transactions);
  }

  // The order of these members matters: behaviour is built on store, and transactions on
  // behaviour. A mediator held by a test body is destroyed before any of them.
  CountingStore store;
  storage::PrefsStorageBehaviour behaviour{store};
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions{behaviour};
  TinyStorage currency;
  OtherStorage progress;
};

TEST_F(SaveLayerTest, FirstStartTakesDefaultCopiesAndWritesNothing) {
  auto mediator = Load();
  EXPECT_EQ(currency.Soft(), 100);
  EXPECT_EQ(progress.Level(), 7);  // no default: the constructor's record stays
  EXPECT_TRUE(store.writtenKeys.empty());
  EXPECT_FALSE(store.HasKey("CurrencyData"));
  EXPECT_FALSE(store.HasKey("PlayerProgressData"));

  // Changing a loaded record or a handed-out default leaves the defaults as they were.
  currency.SetSoft(5);
  // The std::any holds a copy of its own, so the cast to a reference below changes that copy only,
  // and the next lookup still gives 100.
  std::any copy = mediator->GetStorageDefaultObject(typeid(TinyRecord));
  std::any_cast<TinyRecord&>(copy).Soft = 1;
  EXPECT_EQ(std::any_cast<TinyRecord>(mediator->GetStorageDefaultObject(typeid(TinyRecord))).Soft, 100);
  // A type without a default gives an empty std::any, not a default-constructed record.
  EXPECT_FALSE(mediator->GetStorageDefaultObject(typeid(OtherRecord)).has_value());
}

TEST_F(SaveLayerTest, SavedRecordsAreLoaded) {
  // The extra field is ignored by the reader and does not make the record unreadable.
  Saved("CurrencyData", "{\"Soft\":42,\"Unknown\":true}");
  Saved("PlayerProgressData", "{\"Level\":12}");
  auto mediator = Load();
  EXPECT_EQ(currency.Soft(), 42);
  EXPECT_EQ(progress.Level(), 12);
  EXPECT_TRUE(store.writtenKeys.empty());
}

TEST_F(SaveLayerTest, UnreadableTextGivesTheDefaultAndIsNotOverwritten) {
  // These fail in different ways: some do not parse, some parse to something other than an object,
  // and the last is an object whose Soft is a string for one reader and whose Level is missing for
  // the other.
  for (const std::string text :
       {"", "{\"Soft\":3", "null", "not json", "[1,2]", "{\"Soft\":3} tail", "{\"Soft\":\"x\"}"}) {
    SCOPED_TRACE(text);
    // Both storages are made anew for each text, so the 100 and the 7 below cannot be left over
    // from the round before.
    TinyStorage fresh;
    OtherStorage other;
    Saved("CurrencyData", text);
    Saved("PlayerProgressData", text);
    storage::DataStorageMediator mediator(behaviour, defaults, {&fresh, &other}, transactions);
    EXPECT_EQ(fresh.Soft(), 100);
    EXPECT_EQ(other.Level(), 7);
    // Only the backups of unreadable texts are written; the records stay as they were.
    for (const auto& key : store.writtenKeys) EXPECT_NE(key.find(".unreadable"), std::string::npos) << key;
    store.writtenKeys.clear();
    EXPECT_EQ(store.GetString("CurrencyData"), text);
  }
}

// A text over the store's read limit (written by another program, or before the limit)
// cannot be read at all: it is copied aside inside the store before the storage's first
// write replaces it.
TEST(SaveLayerOverTheLimit, ATextTheStoreCannotReadIsKeptAsideAndTheDefaultIsUsed) {
  std::string folder = (std::filesystem::temp_directory_path() / "diner-save-limit-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the path of the database can only be put
  // together after this call.
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/prefs.db";
  // The padding alone is as long as the limit, so the whole text is over it. It is still valid
  // JSON with a Soft of 7, so the 100 expected later can only come from the default.
  const std::string huge =
      "{\"Soft\":7,\"Pad\":\"" + std::string(engine::SqliteKeyValueStore::kMaxValueBytes, 'x') + "\"}";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE key_value (key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO key_value VALUES ('CurrencyData', ?1)", -1, &insert, nullptr),
              SQLITE_OK);
    // SQLITE_STATIC makes SQLite use the buffer without copying it, so huge has to stay alive and
    // unchanged until the statement has been stepped and finalized.
    sqlite3_bind_text64(insert, 1, huge.data(), huge.size(), SQLITE_STATIC, SQLITE_UTF8);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Error) errors.push_back(m);
  });
  // This quiets stderr only. The subscriber above still receives the Error messages, and the check
  // on errors relies on that.
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    storage::PrefsStorageBehaviour behaviour(*opened.store);
    storage::StorageDefaultValueDatabase defaults({std::any(TinyRecord{100})});
    storage::StorageTransactions transactions(behaviour);
    TinyStorage currency;
    storage::DataStorageMediator mediator(behaviour, defaults, {&currency}, transactions);
    EXPECT_EQ(currency.Soft(), 100);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("kept under 'CurrencyData.unreadable'"), std::string::npos) << errors.back();
    // The first change after the load replaces the oversized text, so the key can be read again.
    // What was there before is by now only under the .unreadable key.
    currency.SetSoft(5);
    EXPECT_EQ(opened.store->GetString("CurrencyData"), R"({"Soft":5})");
  }
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  // The block above has ended, so the store and everything built on it are destroyed before this
  // connection opens the file.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* kept = nullptr;
  // The comparison is made inside SQLite and comes back as 1 or 0, so the long text does not have
  // to be read out.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value = ?1 FROM key_value WHERE key = 'CurrencyData.unreadable'", -1, &kept,
                               nullptr),
            SQLITE_OK);
  sqlite3_bind_text64(kept, 1, huge.data(), huge.size(), SQLITE_STATIC, SQLITE_UTF8);
  ASSERT_EQ(sqlite3_step(kept), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(kept, 0), 1) << "the whole text, byte for byte";
  sqlite3_finalize(kept);
  sqlite3_close(db);
  std::filesystem::remove_all(folder);
}

// The cut text costs only its own storage the saved data: currency falls back to 100 while
// progress still loads 3.
TEST_F(SaveLayerTest, ACutRecordDoesNotDisturbTheOthers) {
  Saved("CurrencyData", "{\"Soft\":");
  Saved("PlayerProgressData", "{\"Level\":3}");
  auto mediator = Load();
  EXPECT_EQ(currency.Soft(), 100);
  EXPECT_EQ(progress.Level(), 3);
}

TEST_F(SaveLayerTest, EachChangeIsWrittenAndFlushedBeforeTheSetterReturns) {
  auto mediator = Load();
  currency.SetSoft(7);
  EXPECT_EQ(store.GetString("CurrencyData"), "{\"Soft\":7}");
  EXPECT_EQ(store.writtenKeys, std::vector<std::string>{"CurrencyData"});
  EXPECT_EQ(store.flushes, 1);
  currency.SetSoft(8);
  currency.SetSoft(9);
  // Three setter calls, three entries: outside a change scope, writes to the same key are not
  // merged.
  EXPECT_EQ(store.writtenKeys.size(), 3u);
  EXPECT_EQ(store.GetString("CurrencyData"), "{\"Soft\":9}");
}

TEST_F(SaveLayerTest, SetObjectWritesOneRecordUnderItsKey) {
  auto mediator = Load();
  currency.SetSoft(3);
  store.writtenKeys.clear();
  storage::IDataSaveBehaviour& save = behaviour;
  // A key that is not the storage's own is refused before anything reaches the store.
  EXPECT_FALSE(save.SetObject("PlayerProgressData", currency)) << "not the storage's key";
  EXPECT_TRUE(store.writtenKeys.empty());
  EXPECT_TRUE(save.SetObject("CurrencyData", currency));
  EXPECT_EQ(store.writtenKeys, std::vector<std::string>{"CurrencyData"});
  EXPECT_EQ(store.GetString("CurrencyData"), "{\"Soft\":3}");
}

TEST_F(SaveLayerTest, SettingTheSameValueRaisesAndWritesNothing) {
  auto mediator = Load();
  int changes = 0;
  auto sub = currency.OnChange.Subscribe([&] { ++changes; });
  currency.SetSoft(currency.Soft());
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(store.writtenKeys.empty());
  EXPECT_EQ(store.flushes, 0);
}

TEST_F(SaveLayerTest, SetDataAtLoadNeverWrites) {
  Saved("NoisyStorageData", "{\"Soft\":4}");
  NoisyStorage noisy;
  TinyStorage plain("PlainData");
  // plain has no saved text under its key and still gets 100, because defaults are found by record
  // type and not by key.
  storage::DataStorageMediator mediator(behaviour, defaults, {&noisy, &plain}, transactions);
  EXPECT_EQ(noisy.Soft(), 4);
  EXPECT_EQ(plain.Soft(), 100);
  EXPECT_TRUE(store.writtenKeys.empty());
}

TEST_F(SaveLayerTest, SaveAllWritesEveryStorageInListOrderInOneTransaction) {
  auto mediator = Load();
  // Nothing has changed since the load, yet both records are written: SaveAll does not look for
  // changes. Level 7 is the constructor's value, which now reaches the store for the first time.
  mediator->SaveAll();
  EXPECT_EQ(store.writtenKeys, (std::vector<std::string>{"CurrencyData", "PlayerProgressData"}));
  EXPECT_EQ(store.commits, 1);
  EXPECT_EQ(store.GetString("PlayerProgressData"), "{\"Level\":7}");
}

TEST_F(SaveLayerTest, AChangeScopeWritesEveryRecordChangedInItTogetherAsTheyAreAtItsEnd) {
  auto mediator = Load();
  {
    storage::ChangeScope change = transactions.Begin();
    // Four changes end up as two texts. Soft goes 1 then 2 and Level 3 then 4, and only 2 and 4
    // are written, because the records are turned into text when the outer scope commits.
    currency.SetSoft(1);
    progress.SetLevel(3);
    currency.SetSoft(2);
    {
      storage::ChangeScope inner = transactions.Begin();
      progress.SetLevel(4);
      // An inner scope only joins the outer one: its Commit writes nothing, and InScope stays true
      // until the outer Commit.
      EXPECT_EQ(inner.Commit(), storage::ECommitResult::Joined);
    }
    EXPECT_TRUE(transactions.InScope());
    EXPECT_TRUE(store.writtenKeys.empty()) << "nothing before the outer scope ends";
    EXPECT_EQ(change.Commit(), storage::ECommitResult::Written);
    EXPECT_FALSE(transactions.InScope());
  }
  EXPECT_EQ(store.writtenKeys, (std::vector<std::string>{"CurrencyData", "PlayerProgressData"}));
  EXPECT_EQ(store.commits, 1);
  EXPECT_EQ(store.GetString("CurrencyData"), "{\"Soft\":2}");
  EXPECT_EQ(store.GetString("PlayerProgressData"), "{\"Level\":4}");
  // Outside a scope each change is written at once again.
  currency.SetSoft(3);
  EXPECT_EQ(store.commits, 2);
}

TEST_F(SaveLayerTest, AFailedCommitIsReportedWritesNothingAndItsRecordsGoWithTheNextWrite) {
  auto mediator = Load();
  // This write is the first commit. The refused one does not count, so the last change of the test
  // brings commits to 2.
  currency.SetSoft(1);
  store.refuse = true;
  std::vector<std::string> errors;
  auto logged = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Error) errors.push_back(m);
  });
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  {
    storage::ChangeScope change = transactions.Begin();
    currency.SetSoft(5);
    progress.SetLevel(9);
    EXPECT_EQ(change.Commit(), storage::ECommitResult::Failed);
  }
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  // Counted after the scope has ended, so this also shows that leaving the scope after a failed
  // Commit reports nothing more. The one message names both records.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'CurrencyData', 'PlayerProgressData'"), std::string::npos) << errors[0];
  // The store still has the state from before the scope, while in memory the storages already hold
  // 5 and 9.
  EXPECT_EQ(store.GetString("CurrencyData"), "{\"Soft\":1}");
  EXPECT_FALSE(store.HasKey("PlayerProgressData"));

  // A later change of one of them carries the other: the device never holds half.
  store.refuse = false;
  currency.SetSoft(6);
  EXPECT_EQ(store.commits, 2);
  EXPECT_EQ(store.GetString("CurrencyData"), "{\"Soft\":6}");
  EXPECT_EQ(store.GetString("PlayerProgressData"), "{\"Level\":9}");
}

TEST_F(SaveLayerTest, NoWriteAfterTheStorageIsDisposedOrTheMediatorIsGone) {
  auto mediator = Load();
  // Disposing a storage cuts off that storage alone, with the mediator still there. Resetting the
  // mediator below does the same for progress. In both cases the setter still works on the data in
  // memory.
  currency.Dispose();
  currency.SetSoft(1);
  EXPECT_TRUE(store.writtenKeys.empty());
  mediator.reset();
  progress.SetLevel(2);
  EXPECT_TRUE(store.writtenKeys.empty());
}

TEST(StorageDefaultValueDatabase, KeepsTheFirstRecordOfATypeAndHandsOutCopies) {
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  storage::StorageDefaultValueDatabase db({std::any(TinyRecord{1}), std::any(TinyRecord{2})});
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  // Get returns a copy inside an optional. The 50 written into it is not seen by the next Get,
  // which gives 1 again.
  auto first = db.Get<TinyRecord>();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Soft, 1);
  first->Soft = 50;
  EXPECT_EQ(db.Get<TinyRecord>()->Soft, 1);
  EXPECT_FALSE(db.Get<OtherRecord>().has_value());
}

}  // namespace
