/*
 * Follows a changed record from its storage through the mediator, the transactions and the save
 * decorator into an in-memory SQLite store, and follows cloud models in and out through the
 * provider. The decorator announces a key through the handler before the write goes on, and the
 * tests listen there to see what cloud sync would hear and when. Building a mediator loads saved
 * text into its storages, so text meant for loading is put in the store beforehand and changes are
 * made afterwards. The last part puts a recording layer under the decorator to show which keys
 * reach the store together.
 */
#include "storage/cloud_sync.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "engine/storage/key_value_store.h"
#include "storage/game_time_storage.h"

namespace {
using storage::DateTimeProviderStorage;

// Each layer is built from the ones above it, so the order of members is the order of wiring. The
// mediator is left to the tests, because some must fill the store before it loads.
struct SaveLayer : ::testing::Test {
  std::unique_ptr<engine::SqliteKeyValueStore> prefs = engine::SqliteKeyValueStore::InMemory();
  storage::PrefsStorageBehaviour behaviour{*prefs};
  storage::DecoratorSaveHandler handler;
  storage::DataStorageSaveDecorator decorated{behaviour, handler};
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions{decorated};
  DateTimeProviderStorage clockA, clockB;  // two storages of one record type, two keys
  std::vector<std::string> handed;
  engine::Subscription sub = handler.OnDataSaved.Subscribe([this](const std::string& key, storage::IDataStorage&) {
    // Handed over before the write: the store does not have the new text yet.
    handed.push_back(key + "=" + prefs->GetString(key));
  });
};

class SecondClockStorage : public DateTimeProviderStorage {};

TEST_F(SaveLayer, EveryWriteIsHandedToCloudSyncFirst) {
  storage::DataStorageMediator mediator(decorated, defaults, {&clockA}, transactions);
  clockA.SetTimeOffset(10);
  ASSERT_EQ(handed.size(), 1u);
  // Nothing follows the "=" because the store has no text under this key yet when the handler
  // hears of it; the next check finds the text once the call has returned.
  EXPECT_EQ(handed[0], "DateTimeProviderStorageData=");
  EXPECT_EQ(prefs->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":10}");
}

TEST_F(SaveLayer, UnreadableSavedTextIsKeptAsideAndTheDefaultUsed) {
  prefs->SetString("DateTimeProviderStorageData", "{\"TimeOffset\":12");  // cut in the middle
  storage::DataStorageMediator mediator(decorated, defaults, {&clockA}, transactions);
  EXPECT_EQ(clockA.TimeOffset(), 0);
  // The copy goes under the key with ".unreadable" added. The first change replaces the original,
  // as the write of 5 shows below, and from then on the copy is what still holds the old text.
  EXPECT_EQ(prefs->GetString("DateTimeProviderStorageData.unreadable"), "{\"TimeOffset\":12");
  EXPECT_EQ(prefs->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":12") << "not overwritten at load";
  // Neither the copy nor the fallback to the default is announced to cloud sync.
  EXPECT_TRUE(handed.empty());
  clockA.SetTimeOffset(5);
  EXPECT_EQ(prefs->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":5}");
}

TEST_F(SaveLayer, NullTextMeansNoRecordWithoutABackup) {
  // "null" is valid JSON and counts as no record, unlike cut-off text, so there is nothing to keep
  // aside.
  prefs->SetString("DateTimeProviderStorageData", "null");
  storage::DataStorageMediator mediator(decorated, defaults, {&clockA}, transactions);
  EXPECT_FALSE(prefs->HasKey("DateTimeProviderStorageData.unreadable"));
}

TEST_F(SaveLayer, CloudModelOutAndInWithMissingAndUnreadableKeys) {
  storage::DataStorageMediator mediator(decorated, defaults, {&clockA}, transactions);
  storage::SyncModelFactory factory;
  storage::DataStorageProvider provider({&clockA}, mediator, factory);
  clockA.SetTimeOffset(7);
  std::string exported;
  // The text is copied out inside the callback. at() throws if the model lacks the key, so a
  // failed export cannot pass unnoticed.
  provider.Load([&](storage::ISyncModel& m) { exported = m.SyncData().at("DateTimeProviderStorageData"); });
  EXPECT_EQ(exported, "{\"TimeOffset\":7}");
  EXPECT_EQ(provider.GetStorageByKey("DateTimeProviderStorageData"), &clockA);
  EXPECT_EQ(provider.GetStorageByKey("NoSuchKey"), nullptr);

  int changes = 0;
  // Subscribed after the offset was set to 7, so that change is not counted.
  auto changeSub = clockA.OnDataChanged.Subscribe([&] { ++changes; });
  // Drops the entry left by the write of 7, so the single entry expected below comes from Save.
  handed.clear();
  storage::SyncModel missing;  // lacks the key: the record stays, and is still written
  provider.Save(missing);
  EXPECT_EQ(clockA.TimeOffset(), 7);
  EXPECT_EQ(handed.size(), 1u);

  storage::SyncModel unreadable;
  unreadable.SyncData()["DateTimeProviderStorageData"] = "not json";
  provider.Save(unreadable);
  EXPECT_EQ(clockA.TimeOffset(), 7);

  storage::SyncModel fromCloud;
  fromCloud.SyncData()["DateTimeProviderStorageData"] = "{\"TimeOffset\":99}";
  provider.Save(fromCloud);
  EXPECT_EQ(clockA.TimeOffset(), 99);
  EXPECT_EQ(prefs->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":99}");
  EXPECT_EQ(changes, 0) << "applying a model raises no change event";
}

TEST_F(SaveLayer, TwoStoragesWithOneKeyAreAWiringError) {
  storage::DataStorageMediator mediator(decorated, defaults, {&clockA, &clockB}, transactions);
  storage::SyncModelFactory factory;
  // Both clocks have the same type and therefore the same key. The mediator above accepts them; it
  // is the provider, which looks storages up by key, that refuses.
  EXPECT_THROW(storage::DataStorageProvider({&clockA, &clockB}, mediator, factory), std::invalid_argument);
}

// What cloud sync changes when it hears of a write (its last sync tick) is written with
// that write, in one transaction of the store.
struct TickRecord {
  std::int64_t Tick = 0;
};
// Reads just what WriteRecord produces: the number after the first colon. For {"Tick":1} stoll
// gets "1}" and stops at the brace.
bool ReadRecord(const std::string& text, TickRecord& out) {
  const auto at = text.find(':');
  if (at == std::string::npos) return false;
  out.Tick = std::stoll(text.substr(at + 1));
  return true;
}
std::string WriteRecord(const TickRecord& record) { return "{\"Tick\":" + std::to_string(record.Tick) + "}"; }

// SetTick reports a change on every call, even for an equal value, so each call asks for a write.
class TickStorage : public storage::DataStorage<TickRecord> {
 public:
  TickStorage() : DataStorage("TickRecord") {}
  void SetTick(std::int64_t tick) {
    _data.Tick = tick;
    Changed();
  }
};

// The keys of each batch the save layer hands to the store.
class BatchLog : public storage::IDataSaveBehaviour {
 public:
  explicit BatchLog(storage::IDataSaveBehaviour& inner) : _inner(inner) {}
  // One entry per call, with the keys joined by commas in the order given. It is noted before the
  // inner write, so a batch is logged whatever that write returns.
  bool SetObjects(const std::vector<storage::IDataStorage*>& storages) override {
    std::string keys;
    for (const auto* storage : storages) keys += (keys.empty() ? "" : ",") + storage->Key();
    batches.push_back(keys);
    return _inner.SetObjects(storages);
  }
  std::optional<std::any> GetObject(const std::string& key, const storage::IDataStorage& storage) override {
    return _inner.GetObject(key, storage);
  }
  std::vector<std::string> batches;

 private:
  storage::IDataSaveBehaviour& _inner;
};

TEST(SyncBookkeeping, WhatAWriteSetsOffIsWrittenInTheSameTransaction) {
  auto prefs = engine::SqliteKeyValueStore::InMemory();
  storage::PrefsStorageBehaviour behaviour{*prefs};
  BatchLog log{behaviour};
  storage::DecoratorSaveHandler handler;
  storage::DataStorageSaveDecorator decorated{log, handler};
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions{decorated};
  DateTimeProviderStorage clock;
  TickStorage tick;
  storage::DataStorageMediator mediator(decorated, defaults, {&clock, &tick}, transactions);
  std::int64_t ticks = 0;
  auto sub = handler.OnDataSaved.Subscribe([&](const std::string& key, storage::IDataStorage&) {
    // The tick's own write is announced here too. Without this return it would set the tick again,
    // and each write would ask for another.
    if (key == "TickRecord") return;
    tick.SetTick(++ticks);
    // Changed again while it is being written: written once, as it stands then.
    clock.SetTimeOffset(11);
  });
  // The write of 10 is announced, the handler sets the tick to 1 and the clock to 11, and both
  // records go out in a single batch. The value 10 never reaches the store, and the tick of 1
  // shows that the second clock change was not announced again.
  clock.SetTimeOffset(10);
  EXPECT_EQ(log.batches, std::vector<std::string>{"DateTimeProviderStorageData,TickRecord"});
  EXPECT_EQ(prefs->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":11}");
  EXPECT_EQ(prefs->GetString("TickRecord"), "{\"Tick\":1}");
}

}  // namespace
