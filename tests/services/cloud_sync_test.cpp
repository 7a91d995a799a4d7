/*
 * Tests the cloud save from the queue of outgoing updates up to the sign-in that starts a sync.
 * The lower tests drive the queue, the conflict rules and the sync with fakes that hold or record
 * each step. Others check the saved records, the account and the cloud tree in a local folder or
 * over HTTP. The last ones join the real queue, HTTP tree and login against local servers. The
 * rule running through them is that a device pushes only after the cloud has been read, and that a
 * copy which cannot be read in full does not replace the local save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "app/internet_check.h"
#include "config/text_config_database.h"
#include "engine/app/main_thread_queue.h"
#include "engine/cloud/realtime_database.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/web/web_requests.h"
#include "fakes/fake_web_requests.h"
#include "fakes/log_capture.h"
#include "fakes/loopback_http.h"
#include "fakes/main_thread_drain.h"
#include "fakes/storage_transactions.h"
#include "services/cloud_sync/data_sync.h"
#include "services/cloud_sync/login.h"
#include "services/cloud_sync/remote_services.h"
#include "services/cloud_sync/sync_state.h"

namespace {

using namespace services;
using Values = std::map<std::string, std::string>;

// Holds every update until the test completes it.
class HeldCloudTree : public engine::IRealtimeDatabase {
 public:
  struct Update {
    std::string path;
    Values values;
    UpdateCallback done;
  };
  // The path is dropped and the callbacks are kept in order, so a test answers reads by index and
  // can leave one open for as long as it needs.
  void ReadOnce(const std::string&, ReadCallback done) override { reads.push_back(std::move(done)); }
  void UpdateChildren(const std::string& path, const Values& values, UpdateCallback done) override {
    updates.push_back({path, values, std::move(done)});
  }
  // A failure carries an error text and a success an empty one, as the tree's callback expects. An
  // index without an update throws, so a test that counts wrongly stops there.
  void Finish(std::size_t index, bool ok) { updates.at(index).done(ok, ok ? "" : "HTTP 500"); }

  std::vector<Update> updates;
  std::vector<ReadCallback> reads;
};

// A push queue of user "u1" whose sign-in read found `node`; by default device "dev"
// already holds the player's progress there.
struct PushQueue {
  // The order matters: the user's path is set first, then the read is started, then answered.
  // Until that answer the controller holds its pushes back, so without it the tests below would
  // see no updates.
  explicit PushQueue(const char* node = R"({"dev":{"PlayerProgressData":"{}"}})") {
    controller.Initialize("", "users", "u1");
    controller.Load(nullptr);
    tree.reads[0]({true, "", node});
  }
  // The controller takes references to the tree and the fibers, so both are declared before it.
  // The tests also unpack this struct by position as tree, fibers and controller, so a change of
  // order here changes what their names mean.
  HeldCloudTree tree;
  app::testing::FiberTestDouble fibers;
  CloudDatabaseController controller{tree, fibers};
};

TEST(CloudDatabaseQueueTest, OneUpdateInFlightCarriesTheLatestTextOfEachKey) {
  struct Case {
    const char* name;
    std::function<void(CloudDatabaseController&, HeldCloudTree&, app::testing::FiberTestDouble&)> run;
    std::vector<Values> expected;  // every update sent, in order
  };
  const std::vector<Case> cases = {
      {"an empty save sends nothing", [](auto& c, auto&, auto&) { c.Save("dev", Values{}); }, {}},
      {"five entries while idle: the first alone, then the other four",
       [](auto& c, auto& tree, auto&) {
         // The queue is idle when the first entry arrives, so that entry leaves at once and alone.
         // The other four find an update in flight, wait together and go out as one when it
         // finishes.
         c.Save("dev", Values{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}});
         tree.Finish(0, true);
       },
       {{{"a", "1"}}, {{"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}}},
      {"three texts of one key while in flight: one update with the third",
       [](auto& c, auto& tree, auto&) {
         // The key x occupies the single slot. The three texts of k then replace each other while
         // waiting, so only the third is sent, after x has finished.
         c.Save("dev", "x", "0");
         c.Save("dev", "k", "1");
         c.Save("dev", "k", "2");
         c.Save("dev", "k", "3");
         tree.Finish(0, true);
         tree.Finish(1, true);
       },
       {{{"x", "0"}}, {{"k", "3"}}}},
      {"a failed update is tried again after the first wait, with what was saved meanwhile",
       [](auto& c, auto& tree, auto& fibers) {
         // When a fails it returns to the waiting texts, but a newer text of the same key takes
         // precedence. The retry therefore carries a as 3, not 1, together with b.
         c.Save("dev", "a", "1");
         c.Save("dev", "b", "2");
         tree.Finish(0, false);
         c.Save("dev", "a", "3");
         // The test double steps 0.02 s a frame by default. This stops 5 frames, or 0.1 s, short
         // of the wait; the 10 frames after the check carry the clock past it.
         fibers.Frame(static_cast<int>(CloudDatabaseController::kFirstRetrySeconds / 0.02f) - 5);
         EXPECT_EQ(tree.updates.size(), 1u) << "not before the wait";
         fibers.Frame(10);
       },
       {{{"a", "1"}}, {{"a", "3"}, {"b", "2"}}}},
      {"nothing waits behind a finished update: the queue is idle again",
       [](auto& c, auto& tree, auto&) {
         // The second save is sent within its own call, with no frame in between. A slot left
         // occupied after success would leave only one update here.
         c.Save("dev", "a", "1");
         tree.Finish(0, true);
         c.Save("dev", "b", "2");
       },
       {{{"a", "1"}}, {{"b", "2"}}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    PushQueue queue;
    auto& tree = queue.tree;
    test.run(queue.controller, tree, queue.fibers);
    // Stops the case when the count is wrong, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(tree.updates.size(), test.expected.size());
    for (std::size_t i = 0; i < test.expected.size(); ++i) {
      EXPECT_EQ(tree.updates[i].path, "users/u1/dev");
      EXPECT_EQ(tree.updates[i].values, test.expected[i]);
    }
  }
}

TEST(CloudDatabaseQueueTest, AFailingServerIsAskedLessOftenButAtLeastOnceInTheLongestWait) {
  PushQueue queue;
  auto& [tree, fibers, controller] = queue;
  controller.Save("dev", "a", "1");
  std::vector<std::uint64_t> sentAt;
  // Each round fails the newest update and steps frames until the next one appears, noting its
  // frame. The frame limit ends the loop if no retry comes, so the test fails instead of hanging.
  for (int failures = 0; failures < 8; ++failures) {
    tree.Finish(tree.updates.size() - 1, false);
    const std::size_t before = tree.updates.size();
    while (tree.updates.size() == before && fibers.FrameIndex() < 100000) fibers.Frame();
    sentAt.push_back(fibers.FrameIndex());
  }
  std::vector<double> waits;
  // Waits are the gaps between neighbouring retries, so eight retries give seven waits. The wait
  // before the first retry is not among them, which is why the first entry is expected to be twice
  // the first retry time.
  for (std::size_t i = 1; i < sentAt.size(); ++i) waits.push_back((sentAt[i] - sentAt[i - 1]) * 0.02);
  for (std::size_t i = 1; i < waits.size(); ++i) EXPECT_GE(waits[i], waits[i - 1]);
  EXPECT_NEAR(waits.front(), 2 * CloudDatabaseController::kFirstRetrySeconds, 0.05);
  // After repeated failures the growing wait stops at the longest one, so a server that recovers
  // is found again within that time.
  EXPECT_NEAR(waits.back(), CloudDatabaseController::kLongestRetrySeconds, 0.05);
  EXPECT_EQ(tree.updates.back().values, (Values{{"a", "1"}})) << "the failed text is never dropped";
}

TEST(CloudDatabaseQueueTest, PushesWaitUntilTheDevicesEntryCarriesTheProgress) {
  struct Case {
    const char* name;
    const char* node;  // what the sign-in's read found
    std::vector<Values> expected;
  };
  // A save of the coins and the sync record, then the sync's whole save.
  const std::vector<Case> cases = {
      {"an entry without progress: the single records wait for the whole save",
       R"({"dev":{"CurrencyData":"{}"}})",
       {{{"CurrencyData", "c"}, {"DataSyncStorageData", "s"}, {"PlayerProgressData", "p"}}}},
      {"no cloud copy at all: the same",
       "null",
       {{{"CurrencyData", "c"}, {"DataSyncStorageData", "s"}, {"PlayerProgressData", "p"}}}},
      {"another device's progress does not open this one",
       R"({"other":{"PlayerProgressData":"{}"}})",
       {{{"CurrencyData", "c"}, {"DataSyncStorageData", "s"}, {"PlayerProgressData", "p"}}}},
      {"an entry that holds the progress takes pushes at once",
       R"({"dev":{"PlayerProgressData":"{}"}})",
       {{{"CurrencyData", "c"}}, {{"DataSyncStorageData", "s"}}, {{"PlayerProgressData", "p"}}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    PushQueue queue(test.node);
    auto& [tree, fibers, controller] = queue;
    controller.Save("dev", "CurrencyData", "c");
    // With a whole entry the coins are already in flight and this record waits behind them. With
    // an incomplete entry neither is sent, and both stay until the progress arrives.
    controller.Save("dev", "DataSyncStorageData", "s");
    // Only the case with a whole entry has an update to finish here. Doing so sends the sync
    // record, and the progress saved next then waits behind it.
    if (!tree.updates.empty()) tree.Finish(0, true);
    controller.Save("dev", Values{{"PlayerProgressData", "p"}});
    // The size is read again at each pass because finishing one update can send the next. For the
    // whole entry, finishing index 1 sends the progress as index 2, which the same loop then
    // finishes. The held cases have only index 0 and skip the loop.
    for (std::size_t i = 1; i < tree.updates.size(); ++i) tree.Finish(i, true);
    ASSERT_EQ(tree.updates.size(), test.expected.size());
    for (std::size_t i = 0; i < test.expected.size(); ++i) EXPECT_EQ(tree.updates[i].values, test.expected[i]);
  }
}

TEST(CloudDatabaseQueueTest, PushesHeldDuringTheSignInReadGoOnceItFindsTheEntryWhole) {
  HeldCloudTree tree;
  app::testing::FiberTestDouble fibers;
  CloudDatabaseController controller(tree, fibers);
  controller.Initialize("", "users", "u1");
  controller.Load(nullptr);
  controller.Save("dev", "CurrencyData", "c");
  // No read has been answered yet, so the controller cannot know whether the device's entry is
  // whole, and the save waits.
  EXPECT_TRUE(tree.updates.empty());
  // The answer itself releases the held save; no further save is needed to start it.
  tree.reads[0]({true, "", R"({"dev":{"PlayerProgressData":"{}"}})"});
  ASSERT_EQ(tree.updates.size(), 1u);
  EXPECT_EQ(tree.updates[0].values, (Values{{"CurrencyData", "c"}}));
}

TEST(CloudDatabaseQueueTest, AFailedReadIsToldApartFromAnEmptyNode) {
  HeldCloudTree tree;
  app::testing::FiberTestDouble fibers;
  CloudDatabaseController controller(tree, fibers);
  controller.Initialize("", "users", "u1");
  std::vector<std::optional<std::string>> answers;
  std::vector<std::string> failures;
  // Three reads are open at the same time, each with a callback for an answer and one for a
  // failure. Exactly one of the two is expected to run for each read.
  for (int i = 0; i < 3; ++i)
    controller.Load([&](const std::optional<std::string>& t) { answers.push_back(t); },
                    [&](const std::string& error) { failures.push_back(error); });
  tree.reads[0]({false, "HTTP 500", ""});
  // The text null means that the node does not exist. It arrives as an answer without a value, so
  // a new player is told apart from a server error, after which nothing may be assumed about the
  // cloud.
  tree.reads[1]({true, "", "null"});
  tree.reads[2]({true, "", "{\"dev\":{}}"});
  EXPECT_EQ(failures, std::vector<std::string>{"HTTP 500"});
  ASSERT_EQ(answers.size(), 2u);
  // Tests that the optional is empty, not that some text is false.
  EXPECT_FALSE(answers[0]);
  EXPECT_EQ(answers[1], "{\"dev\":{}}");
}

TEST(SyncConflictRulesTest, TheFirstRuleThatAppliesDecides) {
  DataSyncStorageData remote;
  remote.LastSyncTick = 5;
  remote.LoggedInDevice = "B";
  // Takes the record by value, so the shared remote copy stays at tick 5 and device B for the
  // other cases.
  auto with = [](DataSyncStorageData r, std::int64_t tick, const char* device) {
    r.LastSyncTick = tick;
    r.LoggedInDevice = device;
    return r;
  };
  struct Case {
    const char* name;
    ConflictFacts facts;
    EConflictOutcome expected;
  };
  auto facts = [&](bool pending, std::int64_t localTick, int localLevel, const char* localDevice,
                   std::optional<int> remoteLevel, std::optional<DataSyncStorageData> sync) {
    ConflictFacts f;
    f.localIsSyncProcess = pending;
    f.localTick = localTick;
    f.localLevel = localLevel;
    f.localDevice = localDevice;
    // The level gap is fixed at 20 for all cases. Levels 10 and 40 are 30 apart and make the
    // player choose; 10 and 12 are 2 apart and leave the decision to the later rules.
    f.syncAlwaysLevel = 20;
    f.remoteLevel = remoteLevel;
    f.remoteHasCurrency = true;
    f.remoteSync = std::move(sync);
    return f;
  };
  // Several rows meet more than one condition and so fix the order of the rules. The first has
  // equal ticks, which alone would mean doing nothing, yet the pending choice wins. The row with
  // levels 10 and 40 is on the same device, which alone would keep the local save, yet the gap
  // wins.
  const std::vector<Case> cases = {
      {"a pending choice asks before anything else", facts(true, 5, 1, "B", 3, remote), EConflictOutcome::AskPlayer},
      {"equal ticks copy nothing", facts(false, 5, 10, "A", 3, remote), EConflictOutcome::Nothing},
      {"a fresh start takes another device's copy", facts(false, 9, 1, "A", 3, remote), EConflictOutcome::TakeRemote},
      {"a fresh start keeps its own newer save over its own older copy", facts(false, 9, 1, "B", 3, remote),
       EConflictOutcome::KeepLocal},
      {"a level gap asks even on the same device", facts(false, 9, 10, "B", 40, remote), EConflictOutcome::AskPlayer},
      {"the same device below the gap pushes its save", facts(false, 9, 10, "B", 12, remote),
       EConflictOutcome::KeepLocal},
      {"another device below the gap asks", facts(false, 9, 10, "A", 12, remote), EConflictOutcome::AskPlayer},
      {"a cloud copy without progress skips the gap rule", facts(false, 9, 10, "A", std::nullopt, remote),
       EConflictOutcome::AskPlayer},
      {"a cloud copy of tick 0 never counts as fresh", facts(false, 9, 1, "A", 3, with(remote, 0, "B")),
       EConflictOutcome::AskPlayer},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(DecideConflict(test.facts), test.expected);
  }
}

// The local save as a snapshot, and what the sync applied to it.
class SnapshotLocalStorage : public storage::ILocalSyncStorage {
 public:
  // Answers within the call with its own model, so a sync runs to its end before the test goes on.
  void Load(std::function<void(storage::ISyncModel&)> callback) override { callback(model); }
  // Only records what would have been applied; the model keeps its old content. An empty list
  // therefore proves that the local save was left alone.
  void Save(storage::ISyncModel& m) override { applied.push_back(m.SyncData()); }
  storage::SyncModel model;
  std::vector<std::map<std::string, std::string>> applied;
};

// Collects the pushes by device and key, the newest text winning, whichever form of save was used.
// Its reads do not answer, because these tests hand the cloud's text straight to the sync.
class RecordingRemote : public IRemoteSyncStorage {
 public:
  void Initialize(const std::string&, const std::string&, const std::string&) override {}
  void Load(std::function<void(const std::optional<std::string>&)>, std::function<void(const std::string&)>) override {}
  void Save(const std::string& device, const Values& data) override {
    for (const auto& [k, v] : data) pushed[device][k] = v;
  }
  void Save(const std::string& device, const std::string& k, const std::string& v) override { pushed[device][k] = v; }
  std::map<std::string, Values> pushed;
};

std::string SyncText(std::int64_t tick, const char* device) {
  DataSyncStorageData r;
  r.LastSyncTick = tick;
  r.LoggedInDevice = device;
  return WriteRecord(r);
}

// Builds one device's entry as the cloud holds it: each value is itself text, so the sync record
// is JSON inside a JSON string. The marker tells the tests which entry was chosen. Entries of the
// default version 1 are accepted, while the cases with 99 count as written by a newer build.
std::string Entry(std::int64_t tick, const char* device, const char* marker, int version = 1) {
  nlohmann::ordered_json j;
  j["DataSyncStorageData"] = SyncText(tick, device);
  j["Marker"] = marker;
  j["SaveVersion"] = std::to_string(version);
  return j.dump();
}

TEST(DataStorageSyncTest, TheNewestReadableEntryMeetsTheLocalSave) {
  struct Case {
    const char* name;
    std::string node;
    const char* chosen;  // Marker of the entry that raises the conflict; nullptr: the local save is pushed
  };
  // In the case of two entries with tick 7, B stands before A in the text and wins. Reading the
  // node into a container sorted by name would pick A, so the order of the text has to survive.
  // The newer build's entry is passed over although its tick of 9 is the greatest, and the entry
  // of tick 2 is used.
  const std::vector<Case> cases = {
      {"no cloud node", "", nullptr},
      {"a node that is not JSON", "{\"A\": {\"DataSyncStorageData\"", nullptr},
      {"a node that is a JSON list", "[1, 2]", nullptr},
      {"every entry of tick 0", "{\"A\":" + Entry(0, "A", "a") + ",\"B\":" + Entry(0, "B", "b") + "}", nullptr},
      {"two entries of the greatest tick: the earlier one in the text",
       "{\"B\":" + Entry(7, "B", "b") + ",\"A\":" + Entry(7, "A", "a") + ",\"C\":" + Entry(3, "C", "c") + "}", "b"},
      {"an entry whose sync record cannot be read is passed over",
       "{\"A\":{\"DataSyncStorageData\":\"{oops\",\"Marker\":\"a\"},\"B\":" + Entry(2, "B", "b") + "}", "b"},
      {"an entry written by a newer build is passed over",
       "{\"A\":" + Entry(9, "A", "a", 99) + ",\"B\":" + Entry(2, "B", "b") + "}", "b"},
      {"only a newer build's entry: the local save is pushed", "{\"A\":" + Entry(9, "A", "a", 99) + "}", nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    SnapshotLocalStorage local;
    // The local save has tick 4. A conflict is expected for the remote ticks 7 and 2 alike, so the
    // local tick plays no part in choosing among the cloud's entries.
    local.model.SyncData() = {{"CurrencyData", "{\"_currencyItems\":[]}"}, {"DataSyncStorageData", SyncText(4, "L")}};
    RecordingRemote remote;
    DataSyncStorage syncStorage;
    fakes::CountingTransactions transactions;
    storage::SyncModelFactory models;
    SyncModelDataProvider modelData;
    DataStorageSyncController sync(
        local, remote, syncStorage, models, modelData, transactions, [] { return std::string("L"); }, 1);
    std::vector<std::string> conflicts;
    std::vector<contracts::ESaveType> saved;
    auto c = sync.OnConflict.Subscribe(
        [&](const IConflictModel& m) { conflicts.push_back(m.RemoteModel()->SyncData().at("Marker")); });
    auto s = sync.OnDataSaved.Subscribe([&](contracts::ESaveType t) { saved.push_back(t); });
    // The whole sync runs inside this call, since the fakes answer at once; the checks need no
    // waiting.
    sync.Sync("user", test.node);
    EXPECT_TRUE(local.applied.empty()) << "the local save is never overwritten without the rules choosing it";
    if (test.chosen) {
      EXPECT_EQ(conflicts, std::vector<std::string>{test.chosen});
      EXPECT_TRUE(saved.empty());
    } else {
      EXPECT_TRUE(conflicts.empty());
      EXPECT_EQ(saved, std::vector{contracts::ESaveType::LocalToRemote});
      // Pushing the local save also fills the sync record: the entry goes under this device's
      // name, and the record then names the device and the user.
      EXPECT_EQ(remote.pushed["L"]["CurrencyData"], "{\"_currencyItems\":[]}");
      EXPECT_EQ(syncStorage.Record().LoggedInDevice, "L");
      EXPECT_EQ(syncStorage.Record().UserId, "user");
    }
  }
}

TEST(DataStorageSyncTest, RemoteToLocalAppliesTheChosenCopyAndClosesTheSyncInOneChange) {
  SnapshotLocalStorage local;
  local.model.SyncData() = {{"DataSyncStorageData", SyncText(4, "L")}};
  RecordingRemote remote;
  DataSyncStorage syncStorage;
  // Marks a choice as pending beforehand, so that the check at the end shows the flag being taken
  // back.
  syncStorage.SetIsSyncProcess(true);
  fakes::CountingTransactions transactions;
  storage::SyncModelFactory models;
  SyncModelDataProvider modelData;
  DataStorageSyncController sync(
      local, remote, syncStorage, models, modelData, transactions, [] { return std::string("L"); }, 1);
  std::optional<ConflictModel> conflict;
  auto c = sync.OnConflict.Subscribe([&](const IConflictModel& m) {
    // The event passes the conflict by reference, so its parts are copied into an object that
    // lives until the choice below is made. The optional also shows whether the event came at all.
    conflict.emplace(m.OnLocalToRemote(), m.OnRemoteToLocal(), m.LocalModel(), m.RemoteModel());
  });
  sync.Sync("user", "{\"B\":" + Entry(7, "B", "b") + "}");
  ASSERT_TRUE(conflict);
  // The first pair of parentheses fetches the stored action, the second runs it, just as a
  // player's choice would.
  conflict->OnRemoteToLocal()();
  ASSERT_EQ(local.applied.size(), 1u);
  EXPECT_EQ(local.applied[0].at("Marker"), "b");
  // Applying the copy and closing the sync share a single transaction, so the store cannot keep
  // the new values with the choice still marked as pending, or the other way round.
  EXPECT_EQ(transactions.opened, 1);
  EXPECT_FALSE(syncStorage.Record().IsSyncProcess);
  EXPECT_EQ(syncStorage.Record().LoggedInDevice, "L");
}

// A cloud copy with a record that does not read is not taken in part: the local save
// stays, goes to this device's entry, and the sync ends there (no choice is left pending
// to come back at the next start); the scene is told, to say so to the player.
TEST(DataStorageSyncTest, ACopyWithAnUnreadableRecordIsRefusedWholeAndEndsTheSyncKeepingTheLocalSave) {
  SnapshotLocalStorage local;
  // The local text of this key is valid. That makes it possible to tell below whether the pushed
  // entry holds the local text or the damaged one.
  local.model.SyncData() = {{"DataSyncStorageData", SyncText(4, "L")}, {"Broken", "{\"fine\":1}"}};
  RecordingRemote remote;
  DataSyncStorage syncStorage;
  syncStorage.SetIsSyncProcess(true);
  struct OneStorage : storage::IDataStorageProvider {
    const std::vector<storage::IDataStorage*>& Storages() const override { return all; }
    // Only one key has a storage that can check its text; for the rest the answer is null. A sync
    // record serves as that storage, since any record that parses JSON will reject the text used
    // below.
    storage::IDataStorage* GetStorageByKey(const std::string& key) const override {
      return key == "Broken" ? all[0] : nullptr;
    }
    std::vector<storage::IDataStorage*> all;
  } storages;
  DataSyncStorage broken;  // reads only a sync record
  storages.all = {&broken};
  fakes::CountingTransactions transactions;
  storage::SyncModelFactory models;
  SyncModelDataProvider modelData;
  DataStorageSyncController sync(
      local, remote, syncStorage, models, modelData, transactions, [] { return std::string("L"); }, 1, &storages);
  std::optional<ConflictModel> conflict;
  auto c = sync.OnConflict.Subscribe([&](const IConflictModel& m) {
    conflict.emplace(m.OnLocalToRemote(), m.OnRemoteToLocal(), m.LocalModel(), m.RemoteModel());
  });
  std::vector<contracts::ESaveType> saved;
  auto s = sync.OnDataSaved.Subscribe([&](contracts::ESaveType t) { saved.push_back(t); });
  int refused = 0;
  auto r = sync.OnCopyRefused.Subscribe([&] { ++refused; });
  nlohmann::ordered_json entry = nlohmann::ordered_json::parse(Entry(7, "B", "b"));
  // Damages one record inside an entry that is otherwise well formed. The entry can still raise
  // the conflict, and the fault is only met when the copy is about to be taken.
  entry["Broken"] = "{oops";
  sync.Sync("user", "{\"B\":" + entry.dump() + "}");
  ASSERT_TRUE(conflict);
  // The player picks the cloud's copy, yet the sync ends as a push of the local save. The refusal
  // event is what lets a scene explain that difference.
  conflict->OnRemoteToLocal()();
  EXPECT_TRUE(local.applied.empty()) << "nothing of the cloud copy is taken";
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(saved, std::vector{contracts::ESaveType::LocalToRemote});
  EXPECT_EQ(remote.pushed["L"]["Broken"], "{\"fine\":1}") << "this device's entry holds its own save";
  EXPECT_FALSE(syncStorage.Record().IsSyncProcess) << "no choice waits for the next start";
}

// The storages the sync checks a cloud copy against: the sync record alone.
class SyncRecordOnlyProvider : public storage::IDataStorageProvider {
 public:
  // Holds a pointer to the caller's storage and does not own it, so that storage has to outlive
  // the provider.
  explicit SyncRecordOnlyProvider(DataSyncStorage& s) : _list{&s} {}
  const std::vector<storage::IDataStorage*>& Storages() const override { return _list; }
  storage::IDataStorage* GetStorageByKey(const std::string& key) const override {
    // A key without a storage gives null, so records such as the marker go unchecked and do not
    // cause a refusal.
    return key == _list[0]->Key() ? _list[0] : nullptr;
  }

 private:
  std::vector<storage::IDataStorage*> _list;
};

TEST(DataStorageSyncTest, ACloudCopyWithAnUnreadableRecordIsNotTakenAtAll) {
  SnapshotLocalStorage local;
  local.model.SyncData() = {{"DataSyncStorageData", SyncText(4, "L")}};
  RecordingRemote remote;
  DataSyncStorage syncStorage;
  SyncRecordOnlyProvider storages(syncStorage);
  fakes::CountingTransactions transactions;
  storage::SyncModelFactory models;
  SyncModelDataProvider modelData;
  DataStorageSyncController sync(
      local, remote, syncStorage, models, modelData, transactions, [] { return std::string("L"); }, 1, &storages);
  int saved = 0;
  auto s = sync.OnDataSaved.Subscribe([&](contracts::ESaveType) { ++saved; });
  // A forced sync takes one entry directly, not a node of device names, and does not ask the
  // player. The tick is a word where a number belongs, so the record parses as JSON but does not
  // read as a sync record.
  sync.ForceSync(R"({"DataSyncStorageData":"{\"LastSyncTick\":\"soon\"}","Marker":"b"})");
  EXPECT_TRUE(local.applied.empty());
  EXPECT_EQ(saved, 1) << "refused, the sync ends keeping the local save";
  // Dumping the record as a JSON string adds the quotes and escapes it needs to sit inside the
  // entry as text.
  sync.ForceSync("{\"DataSyncStorageData\":" + nlohmann::json(SyncText(9, "B")).dump() + "}");
  EXPECT_EQ(local.applied.size(), 1u) << "a copy that reads whole is taken";
  // The end of the sync is announced for the refused copy and for the accepted one, so a listener
  // waiting for it is not left hanging in either case.
  EXPECT_EQ(saved, 2);
}

TEST(SyncRecordTest, SettersSaveOnlyChangesAndTheRecordReadsBackWhole) {
  DataSyncStorage storage;
  int changes = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++changes; });
  // Both calls set what a new record already holds, so they raise no change. Without that check
  // each repeated call would trigger another save.
  storage.SetIsSyncEnabled(false);
  storage.SetUserId("");
  EXPECT_EQ(changes, 0);
  storage.SetIsSyncEnabled(true);
  storage.SetLastSyncTick(638000000000000000);
  storage.SetUserId("u");
  EXPECT_EQ(changes, 3);
  const std::string text = storage.WriteRecord();
  // Position 1 is right after the opening brace, so this fixes the order of the keys as well as
  // their values. A device that was not set is written as null, not as an empty text.
  EXPECT_EQ(
      text.find("\"UserId\":\"u\",\"LastSyncTick\":638000000000000000,\"IsSyncEnabled\":true,\"LoggedInDevice\":null"),
      1u);
  DataSyncStorageData back;
  ASSERT_TRUE(ReadRecord(text, back));
  EXPECT_EQ(back, storage.Record());
  // A text that is valid JSON with a wrong type fails just like one that is not JSON.
  EXPECT_FALSE(ReadRecord("{\"LastSyncTick\":\"soon\"}", back));
  EXPECT_FALSE(ReadRecord("not json", back));
}

TEST(SyncRecordTest, ASavedTextReadsAndWritesBackByteForByteAndNullsKeepTheDefaults) {
  // The tick ends in 1 on purpose: it is larger than a double can hold exactly, so passing through
  // floating point would lose the last digit and the comparison of the texts would fail.
  const std::string saved =
      R"({"UserId":"u-1","LastSyncTick":638000000000000001,"IsSyncEnabled":true,"LoggedInDevice":null,)"
      R"("IsRewardObtained":false,"IsSyncProcess":true,"IsAcceptPrivacySettings":true})";
  DataSyncStorageData read;
  ASSERT_TRUE(ReadRecord(saved, read));
  EXPECT_EQ(WriteRecord(read), saved);

  DataSyncStorageData nulls;
  // Null counts as not given and an unknown key is skipped, so neither makes the record
  // unreadable. Only a value of the wrong type does that.
  ASSERT_TRUE(ReadRecord(R"({"UserId":null,"LastSyncTick":null,"IsSyncEnabled":null,"Unknown":[1]})", nulls));
  EXPECT_EQ(nulls, DataSyncStorageData{});
}

// The sync settings come from the configuration record SyncStorage once configuration is
// ready, into the one record its readers hold; a record that does not read keeps the
// built-in settings.
TEST(SyncConfigTest, TheSettingsAreReadFromTheirConfigurationRecordAndABadOneKeepsTheDefaults) {
  config::testing::TextConfigDatabase configs;
  configs.texts[config::EConfigType::SyncStorage] =
      R"({"SyncAlwaysLevel":7,"ConfirmLocalization":"K","RewardItems":[{"_type":5,"_intField":100}]})";
  SyncConfigData record;
  // A reader's view of the record, taken before anything is loaded. The checks through it show
  // that the provider fills this same object and does not put another in its place, which would
  // leave readers with the old settings.
  const SyncConfigData& held = record;
  services::SyncConfigDataProvider provider(configs, record);
  EXPECT_EQ(held.SyncAlwaysLevel, SyncConfigData{}.SyncAlwaysLevel) << "nothing read before configuration is ready";
  provider.Initialize();
  EXPECT_EQ(held.SyncAlwaysLevel, 7);
  EXPECT_EQ(&provider.GetData(), &held);
  EXPECT_EQ(held.ConfirmLocalization, "K");
  const auto items = provider.GetItemsFromConfig();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].IntField(), 100);

  fakes::ErrorLog log;
  // Only the level is wrong, but the valid text beside it is not taken either. The record is used
  // whole or not at all, so the settings cannot become a mixture of two sources.
  configs.texts[config::EConfigType::SyncStorage] = R"({"SyncAlwaysLevel":"high","ConfirmLocalization":"K"})";
  SyncConfigData fresh;
  services::SyncConfigDataProvider badProvider(configs, fresh);
  badProvider.Initialize();
  EXPECT_EQ(fresh.SyncAlwaysLevel, SyncConfigData{}.SyncAlwaysLevel);
  EXPECT_EQ(fresh.ConfirmLocalization, SyncConfigData{}.ConfirmLocalization);
  EXPECT_TRUE(log.OneLineWith({"SyncAlwaysLevel"})) << log.All();
}

// The account picture: asked of the configured graph address for the signed-in id; a
// PNG is kept in the data folder and shown from there, anything else is dropped; without
// an address the built-in avatar stands for it.
TEST(LocalAccountTest, ThePictureIsAskedOfTheGraphAddressAndOnlyAPngIsShown) {
  const auto folder = std::filesystem::temp_directory_path() / "diner-local-account-picture";
  // A run that broke off may have left its files behind, so they are removed before the test
  // starts.
  std::filesystem::remove_all(folder);
  const auto path = folder.string() + ".db";
  std::filesystem::remove(path);
  auto opened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(opened) << opened.error;
  SocialAccountController account(*opened.store, "me & you");
  std::vector<std::string> shown;
  auto sub = account.OnAvatarReceived.Subscribe([&](const std::string& sprite) { shown.push_back(sprite); });
  // The empty callback is allowed: the picture is announced through the event, separately from the
  // sign-in's answer.
  account.Login({});
  EXPECT_EQ(shown, std::vector<std::string>{SocialAccountController::AvatarSprite}) << "no address: the built-in one";

  fakes::FakeWebRequests web;
  account.SetPictureSource(&web, "https://graph.example.org/v1", folder.string());
  fakes::ErrorLog log;
  // The eight bytes that begin a PNG file, followed by plain text. The picture is accepted on that
  // beginning, so the rest need not be image data.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
  // Both the status and the content have to be right: the page with status 200 fails on its
  // content and the PNG with 404 on its status. The accepted answer comes last, so the checks
  // after the loop look at its picture.
  for (const auto& [answer, accepted] : std::vector<std::pair<engine::WebRequestResult, bool>>{
           {fakes::FakeWebRequests::Status(200, "<html>not a picture</html>"), false},
           {fakes::FakeWebRequests::Status(404, png), false},
           {fakes::FakeWebRequests::NetworkError(), false},
           {fakes::FakeWebRequests::Status(200, png), true}}) {
    shown.clear();
    account.TryAutoLogin({});
    // Each sign-in asks once. The count of open requests returns to one in each round because the
    // previous request was answered.
    ASSERT_EQ(web.OpenCount(), 1u);
    // The account's id is encoded as one part of the path: the spaces become %20 and the ampersand
    // %26, so the id cannot end the path or start a parameter.
    EXPECT_EQ(web.sent.back().options.url, "https://graph.example.org/v1/me%20%26%20you/picture?type=large");
    web.RespondLast(answer);
    EXPECT_EQ(shown.size(), accepted ? 1u : 0u) << answer.statusCode;
  }
  ASSERT_EQ(shown.size(), 1u);
  // The name shown has no extension, while the file in the folder ends in .png. Code that opens
  // the picture has to add it.
  EXPECT_EQ(shown[0], (folder / "account_avatar").string());
  std::ifstream kept(folder / "account_avatar.png", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), png);
  // Closes the database before its file is deleted.
  opened.store.reset();
  std::filesystem::remove(path);
  std::filesystem::remove_all(folder);
}

TEST(LocalAccountTest, TheSavedAccountKeepsItsTextAndADamagedOneSignsNobodyIn) {
  const auto path = std::filesystem::temp_directory_path() / "diner-local-account-test.db";
  std::filesystem::remove(path);
  auto opened = engine::SqliteKeyValueStore::Open(path.string());
  ASSERT_TRUE(opened) << opened.error;
  engine::IKeyValueStore& store = *opened.store;
  SocialAccountController account(store, "me");
  // Signs in silently and returns the user's id, or an empty text when the answer holds none. The
  // answer has to arrive within the call, because the local variable is returned right after it.
  const auto signIn = [&] {
    std::string id;
    account.TryAutoLogin([&](const services::IAccountCallbackModel& answer) { id = answer.UserId().value_or(""); });
    return id;
  };

  store.SetString(SocialAccountController::StoreKey, R"({"signedIn":true,"userId":"me"})");
  EXPECT_EQ(signIn(), "me");
  account.LogOut();
  // Signing out only turns the flag off; the id stays in the saved text.
  EXPECT_EQ(store.GetString(SocialAccountController::StoreKey), R"({"signedIn":false,"userId":"me"})");

  fakes::ErrorLog log;
  // A number as the id, a null id and a list in place of the object: each is readable JSON of the
  // wrong shape, and each has to leave the player signed out.
  for (const char* damaged : {R"({"signedIn":true,"userId":5})", R"({"signedIn":true,"userId":null})", "[1]"}) {
    store.SetString(SocialAccountController::StoreKey, damaged);
    EXPECT_EQ(signIn(), "") << damaged;
  }
  // The silent sign-in that finds nobody is an error; an asked-for sign-in starts so.
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& line) {
                            return line.find("silent sign-in found no account: Is Initialized") != std::string::npos;
                          }),
            3)
      << log.All();
  log.lines.clear();
  // The store still holds the last damaged text here. Signing out and then asking for a sign-in
  // gets back to the account's own name without an error being logged, so a damaged save does not
  // lock the player out.
  account.LogOut();
  std::string id;
  account.Login([&](const services::IAccountCallbackModel& answer) { id = answer.UserId().value_or(""); });
  EXPECT_EQ(id, "me");
  EXPECT_TRUE(log.lines.empty()) << log.All();
  opened.store.reset();
  std::filesystem::remove(path);
}

class LocalCloudTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests running side by side do not share files.
    // Whatever an earlier run left is removed first.
    folder = std::filesystem::temp_directory_path() /
             ("diner-cloud-tree-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  engine::MainThreadQueue queue;
};

TEST_F(LocalCloudTreeTest, DeviceEntriesOfTwoFoldersMeetInOneUserNode) {
  engine::LocalFolderRealtimeDatabase tree(folder, queue);
  std::string error;
  ASSERT_TRUE(tree.UpdateNow("users/u1/devA", {{"K", "{\"a\":1}"}, {"L", "x"}}, error)) << error;
  // Updates the same entry again with only one of its two keys. The read below finds K changed and
  // L still there, so an update merges into the entry and does not replace it.
  ASSERT_TRUE(tree.UpdateNow("users/u1/devA", {{"K", "{\"a\":2}"}}, error)) << error;
  ASSERT_TRUE(tree.UpdateNow("users/u1/devB", {{"K", "b"}}, error)) << error;
  EXPECT_EQ(tree.ReadNow("users/u1").json, R"({"devA":{"K":"{\"a\":2}","L":"x"},"devB":{"K":"b"}})");
  // A node that was not written reads as null, which the queue above takes for an empty cloud and
  // not for a failure.
  EXPECT_EQ(tree.ReadNow("users/nobody").json, "null");
  // No temporary file stays behind after the writes, where a later read of the folder could meet
  // it.
  EXPECT_FALSE(std::filesystem::exists(folder / "users/u1/devA.json.tmp"));

  bool answered = false;
  tree.ReadOnce("users/u1/devB", [&](const engine::RealtimeReadResult& r) {
    answered = true;
    EXPECT_EQ(r.json, R"({"K":"b"})");
  });
  EXPECT_FALSE(answered) << "answers come on the main thread, never inside the call";
  // The callback runs while the queue is drained. A caller that waited for the answer without
  // draining would wait without end.
  fakes::DrainUntil(queue, [&] { return answered; });
  EXPECT_TRUE(answered);
  std::optional<bool> updated;
  tree.UpdateChildren("users/u1/devB", {{"K", "c"}}, [&](bool ok, const std::string&) { updated = ok; });
  fakes::DrainUntil(queue, [&] { return updated.has_value(); });
  EXPECT_EQ(updated, true);
  EXPECT_EQ(tree.ReadNow("users/u1/devB").json, R"({"K":"c"})");
}

// The user's node of a local cloud that someone has filled with traps: a symbolic link
// loop, 10,000 entries and a 50 MB file, next to one device entry in good order.
TEST_F(LocalCloudTreeTest, AReadOfAHostileFolderIsBoundedLoggedAndLeavesTheFrameLoopRunning) {
  const auto user = folder / "users/u1";
  std::filesystem::create_directories(user / "crowd");
  std::ofstream(user / "devA.json") << R"({"K":"a"})";
  // The link points back at its own folder, so following it would lead into the same folder again
  // and again.
  std::filesystem::create_directory_symlink(".", user / "a");
  // A link to a file outside the tree, named like an entry. The node must not contain it under
  // that name.
  std::filesystem::create_symlink("/etc/passwd", user / "secret.json");
  for (int i = 0; i < 10000; ++i) std::ofstream(user / "crowd" / ("e" + std::to_string(i) + ".json")) << "{}";
  {
    // Seeking to the last byte and writing one gives a file of 50 << 20, or 52,428,800, bytes
    // without writing out the rest. The enclosing block closes the stream, so the file has its
    // full size before the read begins.
    std::ofstream big(user / "big.json", std::ios::binary);
    big.seekp((50 << 20) - 1);
    big.put('}');
  }
  fakes::LogCapture log;
  engine::LocalFolderRealtimeDatabase tree(folder, queue);
  std::optional<engine::RealtimeReadResult> read;
  tree.ReadOnce("users/u1", [&](const engine::RealtimeReadResult& r) { read = r; });
  // The frame loop: every frame drains the queue and does its own work meanwhile.
  int frames = 0;
  // The predicate runs between drains and so stands for the frames. The read has to do its work
  // elsewhere, leaving this loop free to go on.
  fakes::DrainUntil(queue, [&] {
    ++frames;
    return read.has_value();
  });
  ASSERT_TRUE(read);
  EXPECT_GE(frames, 1);
  // The read succeeds even though parts of the folder are left out. The limits drop single entries
  // and log them, so one bad neighbour does not cost the player the good entry.
  ASSERT_TRUE(read->ok) << read->error;
  const auto node = nlohmann::json::parse(read->json);
  EXPECT_EQ(node["devA"], nlohmann::json({{"K", "a"}})) << "what lies within the bounds is read";
  EXPECT_FALSE(node.contains("a")) << "the link is not followed";
  EXPECT_FALSE(node.contains("secret"));
  EXPECT_FALSE(node.contains("big"));
  EXPECT_LE(node["crowd"].size(), engine::RealtimeNodeBounds::kMaxFolderEntries);
  EXPECT_TRUE(log.Contains("a symbolic link is not followed")) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(log.Contains("52428800 bytes, over the read's bound"));
  EXPECT_TRUE(log.Contains("more than 4096 folder entries"));
  EXPECT_LE(log.lines.size(), 10u) << "a crowd of entries is not a crowd of log lines";
}

TEST_F(LocalCloudTreeTest, AFolderOnTheWayThatIsASymbolicLinkIsNeitherReadNorWritten) {
  // Lies next to the fixture's folder, not inside it, so the tear-down does not reach it and the
  // test removes it itself.
  const auto outside = folder.string() + "-outside";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directories(folder / "users");
  // The link sits in the middle of the path, where the last name looks ordinary. Checking only the
  // final file would miss it.
  std::filesystem::create_directory_symlink(outside, folder / "users/u1");
  engine::LocalFolderRealtimeDatabase tree(folder, queue);
  std::string error;
  EXPECT_FALSE(tree.UpdateNow("users/u1/dev", {{"K", "v"}}, error));
  EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(outside + "/dev.json"));
  EXPECT_FALSE(tree.ReadNow("users/u1/dev").ok);
  std::filesystem::remove_all(outside);
}

TEST_F(LocalCloudTreeTest, NamesThatWouldLeaveTheTreeOrADamagedNodeAreRefused) {
  engine::LocalFolderRealtimeDatabase tree(folder, queue);
  std::string error;
  // A step to the parent, an empty part, an empty path, a space and a leading slash: each is
  // refused for reads and for updates.
  for (const char* path : {"users/../../etc", "users//x", "", "users/a b", "/abs"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(tree.UpdateNow(path, {{"K", "v"}}, error));
    EXPECT_FALSE(tree.ReadNow(path).ok);
  }
  // Here the path is fine and the key is not; keys are held to the same kind of check as paths.
  EXPECT_FALSE(tree.UpdateNow("users/u1/d", {{"../K", "v"}}, error));
  std::filesystem::create_directories(folder / "users/u1");
  // A text cut off in the middle. The read of the user's node fails as a whole, unlike the skipped
  // links and large files above, because leaving the device out quietly would look as if it had no
  // save.
  std::ofstream(folder / "users/u1/d.json") << "{\"K\": tru";
  const auto read = tree.ReadNow("users/u1");
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("not a JSON object"), std::string::npos);
}

TEST(HttpCloudTreeTest, ReadsAndPatchesOverHttpAndReportsFailures) {
  fakes::LoopbackHttpServer server;
  std::string patchedBody, patchedAuth;
  server.Routes().Get("/db/users/u1.json", [](const httplib::Request& req, httplib::Response& res) {
    // Answers only when the token is there, so the successful read below also proves that the
    // token was sent.
    if (req.get_header_value("Authorization") != "Bearer t0ken") {
      res.status = 401;
      return;
    }
    res.set_content(R"({"dev":{"K":"v"}})", "application/json");
  });
  server.Routes().Get("/db/users/broken.json",
                      [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  server.Routes().Patch("/db/users/u1/dev.json", [&](const httplib::Request& req, httplib::Response& res) {
    patchedBody = req.body;
    patchedAuth = req.get_header_value("Authorization");
    res.set_content(req.body, "application/json");
  });
  server.Start();
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  // The base address ends in a slash and the routes above contain no double one, so the tree has
  // to join the two parts with a single slash.
  engine::HttpRealtimeDatabase tree(web, server.Url("/db/"), "t0ken", 5.0f);

  std::vector<engine::RealtimeReadResult> reads;
  tree.ReadOnce("users/u1", [&](const engine::RealtimeReadResult& r) { reads.push_back(r); });
  tree.ReadOnce("users/broken", [&](const engine::RealtimeReadResult& r) { reads.push_back(r); });
  // This path is refused by the tree itself, and the refusal still arrives through the callback,
  // so callers handle one kind of failure only.
  tree.ReadOnce("users/../x", [&](const engine::RealtimeReadResult& r) { reads.push_back(r); });
  std::optional<bool> patched;
  tree.UpdateChildren("users/u1/dev", {{"K", "{\"a\":1}"}}, [&](bool ok, const std::string&) { patched = ok; });
  fakes::DrainUntil(queue, [&] { return reads.size() == 3 && patched; });
  ASSERT_EQ(reads.size(), 3u);
  int ok = 0;
  // Answers may come in any order, so the test counts the successes and tells the failures apart
  // by their texts, not by position.
  for (const auto& r : reads) ok += r.ok;
  EXPECT_EQ(ok, 1);
  for (const auto& r : reads) {
    if (r.ok)
      EXPECT_EQ(r.json, R"({"dev":{"K":"v"}})");
    else
      EXPECT_TRUE(r.error == "HTTP 500" || r.error.find("bad database path") != std::string::npos) << r.error;
  }
  EXPECT_EQ(patched, true);
  // The value stays a JSON string within the body; it is not unpacked into an object.
  EXPECT_EQ(patchedBody, R"({"K":"{\"a\":1}"})");
  EXPECT_EQ(patchedAuth, "Bearer t0ken");
}

TEST(HttpCloudTreeTest, AStalledServerEndsTheReadAsAFailure) {
  fakes::SilentServer silent;
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  // The last argument limits the wait to 0.3 s. The server accepts the connection and stays
  // silent, so only this limit can end the read.
  engine::HttpRealtimeDatabase tree(web, "http://127.0.0.1:" + std::to_string(silent.Port()), "", 0.3f);
  std::optional<engine::RealtimeReadResult> read;
  tree.ReadOnce("users/u1", [&](const engine::RealtimeReadResult& r) { read = r; });
  fakes::DrainUntil(queue, [&] { return read.has_value(); });
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->ok);
  EXPECT_NE(read->error.find("no answer"), std::string::npos);
}

TEST(HttpCloudTreeTest, TheTokenGoesOnlyOverHttpsOrToThisMachine) {
  struct Case {
    const char* url;
    const char* token;
    bool refused;
  };
  // Scheme and host are compared without regard to case, and a name that merely begins with 127 is
  // not this machine. Plain http is refused only when there is a token to protect, while ftp is
  // refused even without one.
  const std::vector<Case> cases = {
      {"http://cloud.example.org/db", "t0ken", true}, {"HTTP://Cloud.Example.org:80/db", "t0ken", true},
      {"ftp://cloud.example.org/db", "", true},       {"https://cloud.example.org/db", "t0ken", false},
      {"http://127.0.0.1:8765/db", "t0ken", false},   {"http://localhost:8765/db", "t0ken", false},
      {"http://[::1]:8765/db", "t0ken", false},       {"http://cloud.example.org/db", "", false},
      {"http://127.example.org/db", "t0ken", true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.url);
    fakes::LogCapture log;
    fakes::FakeWebRequests web;
    engine::HttpRealtimeDatabase tree(web, test.url, test.token);
    EXPECT_EQ(!tree.Refusal().empty(), test.refused) << tree.Refusal();
    std::optional<engine::RealtimeReadResult> read;
    tree.ReadOnce("users/u1", [&](const engine::RealtimeReadResult& r) { read = r; });
    // A refused address still leads to one request, but without the token. When that request
    // fails, the caller gets the refusal's text and not the network's, so the log names the real
    // cause.
    ASSERT_EQ(web.Count(), 1u);
    bool carriesToken = false;
    for (const auto& [name, value] : web.sent[0].options.headers) carriesToken |= name == "Authorization";
    EXPECT_EQ(carriesToken, !test.refused && *test.token != '\0');
    // Checked for each address: redirects have to stay within the origin, whether or not the
    // request carries a token.
    EXPECT_TRUE(web.sent[0].options.redirectsWithinOrigin);
    if (test.refused) {
      web.RespondLast(fakes::FakeWebRequests::NetworkError("unsupported"));
      ASSERT_TRUE(read);
      EXPECT_FALSE(read->ok);
      EXPECT_EQ(read->error, tree.Refusal());
      EXPECT_TRUE(log.Contains(tree.Refusal()));
    }
    // The token must not appear in any log line, including the one that explains the refusal.
    for (const auto& line : log.lines) EXPECT_EQ(line.find("t0ken"), std::string::npos) << line;
  }
}

// The controller's Initialize names the address: the tree's later requests go there,
// under the same rule for the token.
TEST(HttpCloudTreeTest, InitializeMovesTheTreeToTheAddressItNames) {
  fakes::LogCapture log;
  fakes::FakeWebRequests web;
  engine::HttpRealtimeDatabase tree(web, "https://one.example.org/db", "t0ken");
  app::testing::FiberTestDouble fibers;
  CloudDatabaseController cloud(tree, fibers);
  // Replaces the address given at construction, and the slash at its end does not double in the
  // request's address.
  cloud.Initialize("https://two.example.org/db/", "users", "u1");
  cloud.Load([](const std::optional<std::string>&) {});
  ASSERT_EQ(web.Count(), 1u);
  EXPECT_EQ(web.sent[0].options.url, "https://two.example.org/db/users/u1.json");
  // The rule for the token is applied again for each new address, so a tree that was accepted
  // before can be refused after a change.
  cloud.Initialize("http://three.example.org/db", "users", "u1");
  EXPECT_FALSE(tree.Refusal().empty()) << "the token does not go over plain http";
}

TEST(HttpCloudTreeTest, OriginsCompareSchemeHostAndPort) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Port 443 is implied by https and the host's case does not count, so the first pair matches
  // although the paths differ. The last pair shares only a beginning, which is why the hosts are
  // compared whole.
  const std::vector<Case> cases = {
      {"https://h.org/db/x.json", "https://H.org:443/other", true},
      {"https://h.org/db", "http://h.org/db", false},
      {"http://127.0.0.1:8000/db", "http://127.0.0.1:8001/db", false},
      {"https://h.org/db", "https://evil.org/db", false},
      {"https://h.org/db", "https://h.org.evil.org/db", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.a) + " vs " + test.b);
    const auto a = engine::OriginOf(test.a);
    const auto b = engine::OriginOf(test.b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a == *b, test.same);
  }
  // An address without a host has no origin, and an empty result keeps it from being equal to
  // another.
  EXPECT_FALSE(engine::OriginOf("invalid:"));
  EXPECT_FALSE(engine::OriginOf("file:///etc/passwd"));
}

// A hosted tree that misbehaves: it answers late, sends the save elsewhere, cuts its
// answer short. `other` is a second server on another port of this machine.
class MisbehavingTree : public fakes::LoopbackHttpServer {
 public:
  explicit MisbehavingTree(const std::string& otherBase) {
    Routes().Get("/db/users/late.json", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the delay, so a read that the client gives up on is still counted. The
      // first two reads outlast the client's limit and the third is answered at once.
      ++lateReads;
      if (lateReads <= 2) std::this_thread::sleep_for(std::chrono::milliseconds(1200));
      res.set_content(R"({"dev":{"PlayerProgressData":"{}"}})", "application/json");
    });
    Routes().Get("/db/users/moved.json",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/db/users/here.json", 307); });
    Routes().Get("/db/users/here.json",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    Routes().Get("/db/users/away.json", [otherBase](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(otherBase + "/db/users/away.json", 307);
    });
    Routes().Patch("/db/users/away/dev.json", [otherBase](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(otherBase + "/db/users/away/dev.json", 307);
    });
    Routes().Patch(R"(/db/users/late/.*)", [this](const httplib::Request&, httplib::Response& res) {
      ++patches;
      res.set_content("{}", "application/json");
    });
    Routes().Get("/db/users/cut.json", [](const httplib::Request&, httplib::Response& res) {
      // Announces 100,000 bytes, sends the 8 that open the object and then breaks off. The client
      // can tell from the announced length that the body is incomplete.
      res.set_content_provider(100000, "application/json",
                               [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;  // the connection closes mid-body
                                 sink.write("{\"dev\":{", 8);
                                 return true;
                               });
    });
    Start();
  }
  // The handlers use the counters below, so the server is stopped before those members are
  // destroyed.
  ~MisbehavingTree() { Stop(); }
  // Atomic because the server's threads count while the test's thread reads.
  std::atomic<int> lateReads{0};
  std::atomic<int> patches{0};
};

// Where a redirect off the origin would have taken the save.
class ElsewhereTree : public fakes::LoopbackHttpServer {
 public:
  ElsewhereTree() {
    Routes().Patch(R"(/db/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      // The handlers run on the server's threads, so the list is guarded; the test takes the same
      // lock before it looks.
      std::lock_guard lock(mutex);
      bodies.push_back(req.body);
      res.set_content("{}", "application/json");
    });
    Routes().Get(R"(/db/.*)", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex);
      // A read has no body, so a marker is stored in its place. The list is empty only if no
      // request of either kind arrived.
      bodies.push_back("GET");
      res.set_content("{}", "application/json");
    });
    Start();
  }
  ~ElsewhereTree() { Stop(); }
  std::mutex mutex;
  std::vector<std::string> bodies;
};

TEST(HttpCloudTreeTest, RedirectsStayOnTheOriginAndACutAnswerFails) {
  // Created first, because the other server needs its address for the redirects.
  ElsewhereTree elsewhere;
  MisbehavingTree server(elsewhere.BaseUrl());
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  engine::HttpRealtimeDatabase tree(web, server.Url("/db"), "t0ken", 5.0f);
  std::map<std::string, engine::RealtimeReadResult> reads;
  for (const char* user : {"moved", "away", "cut"})
    tree.ReadOnce(std::string("users/") + user,
                  [&reads, user](const engine::RealtimeReadResult& r) { reads[user] = r; });
  // The push is redirected to the other port as well. It would carry the save itself, so it has to
  // fail there just like the read.
  std::optional<std::pair<bool, std::string>> pushed;
  tree.UpdateChildren("users/away/dev", {{"PlayerProgressData", "{\"Level\":9}"}},
                      [&](bool ok, const std::string& error) { pushed.emplace(ok, error); });
  fakes::DrainUntil(queue, [&] { return reads.size() == 3 && pushed; });
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_TRUE(reads["moved"].ok) << "a redirect within the origin is followed: " << reads["moved"].error;
  EXPECT_FALSE(reads["away"].ok);
  EXPECT_NE(reads["away"].error.find("not followed"), std::string::npos) << reads["away"].error;
  // The port tells the two local servers apart, so the error has to show the target of the
  // redirect and not the address that was asked.
  EXPECT_NE(reads["away"].error.find(std::to_string(elsewhere.Port())), std::string::npos) << "names where it pointed";
  EXPECT_FALSE(reads["cut"].ok);
  EXPECT_NE(reads["cut"].error.find("no answer"), std::string::npos) << reads["cut"].error;
  ASSERT_TRUE(pushed);
  EXPECT_FALSE(pushed->first);
  EXPECT_NE(pushed->second.find("not followed"), std::string::npos) << pushed->second;
  std::lock_guard lock(elsewhere.mutex);
  EXPECT_TRUE(elsewhere.bodies.empty()) << "nothing reached the other port";
}

// The login's side of the cloud save, with an account that answers at once.
class SignedInAccount : public IAccountController {
 public:
  void LogOut() override {}
  void Login(Callback onCallback) override { TryAutoLogin(std::move(onCallback)); }
  void TryAutoLogin(Callback callback) override {
    // Calls back before returning, so the sign-in goes straight on to the cloud read. The id leads
    // to the server's slow route.
    if (callback) callback(AccountCallbackModel(std::string("late"), std::string(), false));
  }
};

class NoSync : public IDataStorageSyncRunner {
 public:
  // Counts the syncs. A count of zero shows that the sign-in did not get as far as handing over
  // the cloud's text.
  void Sync(const std::string&, const std::string&) override { ++syncs; }
  void ForceSync(const std::string&) override {}
  int syncs = 0;
};

class AlwaysReachable : public app::ICheckInternetConnection {
 public:
  engine::Routine TryOuterCheckInternet() override { return {}; }
  // Raises the result within the call, so a sign-in that waits for the check goes on without a
  // further frame.
  void ForceCheckConnection() override { OnChecked.Raise(true); }
  bool IsInternetConnection() const override { return true; }
};

// The login of the game over a hosted tree at `url`, as the project scope wires it.
struct HostedSignIn {
  // The settings name the tree's own address, as the game's do.
  HostedSignIn(const std::string& url, const std::string& token, float timeoutSeconds)
      : tree(web, url, token, timeoutSeconds) {
    settings._cloudRealtimeDatabaseUrl = url;
  }
  engine::MainThreadQueue queue;
  // The members are built in the order of declaration and refer to those above them: the requests
  // need the queue, the tree needs the requests, and the login needs nearly all of them.
  engine::CurlWebRequests web{queue};
  engine::HttpRealtimeDatabase tree;
  app::testing::FiberTestDouble fibers;
  CloudDatabaseController remote{tree, fibers};
  SignedInAccount account;
  NoSync sync;
  AlwaysReachable internet;
  app::GlobalSettingsData settings = *app::GlobalSettingsData::Load(DINER_CONTENT_DIR "/settings/global_settings.json");
  CommonAccountLoginController login{account, remote, sync, internet, settings, fibers};
  int connected = 0;
  // Declared last, so it is destroyed first, while the login and the counter it uses still exist.
  engine::Subscription sub = login.OnConnected.Subscribe([this] { ++connected; });
};

// A frame of the game: the queue drained, the project's routines stepped.
void GameFrame(engine::MainThreadQueue& queue, app::testing::FiberTestDouble& fibers) {
  queue.Drain();
  fibers.Frame(1, 1.0f / 60.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(HttpCloudTreeTest, ASignInWhoseReadsTimeOutTriesAgainWhileTheFramesGoOnAndPushesNothingMeanwhile) {
  ElsewhereTree unused;
  MisbehavingTree server(unused.BaseUrl());
  fakes::LogCapture log;
  // Each read waits at most 0.5 s; the server keeps the first two waiting 1.2 s.
  HostedSignIn run(server.Url("/db"), "t0ken", 0.5f);
  // The tie holds references, so these names stand for the members of the run and not for copies;
  // the loop sees the counter change.
  auto [queue, fibers, remote, login, connected] =
      std::tie(run.queue, run.fibers, run.remote, run.login, run.connected);
  login.TryAutoLogin(nullptr);
  // The game saves the coins while the sign-in waits: not yet a whole copy, so it waits.
  remote.Save("dev", "CurrencyData", "{}");
  int framesWhileWaiting = 0;
  int patchesWhileWaiting = 0;
  // Gives up after 1800 frames, or 30 s of game time, so a sign-in that does not finish fails the
  // test instead of hanging it.
  while (!connected && framesWhileWaiting < 60 * 30) {
    // Read before the frame is run, so a push sent in the very frame that connects is not counted
    // as sent while waiting.
    patchesWhileWaiting += server.patches.load();
    GameFrame(queue, fibers);
    ++framesWhileWaiting;
  }
  ASSERT_EQ(connected, 1) << ::testing::PrintToString(log.lines);
  EXPECT_EQ(patchesWhileWaiting, 0) << "nothing went up before the cloud copy was read";
  // The push goes out when the read is answered but reaches the server a little later, so the test
  // waits for it.
  fakes::DrainUntil(queue, [&] { return server.patches.load() == 1; });
  EXPECT_EQ(server.patches.load(), 1) << "the coins went once the entry was found whole";
  EXPECT_TRUE(login.IsLoggedIn());
  // An entry was found, so this is not a first sign-in. Taking the two timeouts for an empty cloud
  // would have given true.
  EXPECT_FALSE(login.IsFirstLogin()) << "the copy read on the third try, not an empty cloud";
  EXPECT_EQ(server.lateReads.load(), 3);
  // The frames went on: two retries' waits (2 s, then 4 s) passed in game frames.
  EXPECT_GE(framesWhileWaiting, 60 * 6);
  int timeouts = 0;
  // Each failed read has to log its timeout once. The third read succeeds, so two lines are
  // expected.
  for (const auto& line : log.lines) timeouts += line.find("timed out") != std::string::npos;
  EXPECT_EQ(timeouts, 2) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(log.Contains("trying again in 2 s"));
  EXPECT_TRUE(log.Contains("trying again in 4 s"));
  for (const auto& line : log.lines) EXPECT_EQ(line.find("t0ken"), std::string::npos) << line;
}

TEST(HttpCloudTreeTest, ASignInThatNeverReadsTheCloudGivesUpLoggedAndTellsTheAskingScene) {
  fakes::SilentServer silent;
  fakes::ErrorLog errors;
  HostedSignIn run("http://127.0.0.1:" + std::to_string(silent.Port()), "", 0.2f);
  auto [queue, fibers, sync, login, connected] = std::tie(run.queue, run.fibers, run.sync, run.login, run.connected);
  std::optional<AccountCallbackModel> answer;
  // The answer is copied because the callback receives it by reference. It comes only after the
  // last try, so one asking gives a single answer and not one for each failure.
  login.Login([&](const services::IAccountCallbackModel& a) { answer.emplace(a); });
  // Allows up to 3600 frames, or 60 s of game time, and ends as soon as the answer is there.
  for (int frame = 0; frame < 60 * 60 && !answer; ++frame) GameFrame(queue, fibers);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsError());
  EXPECT_EQ(connected, 0);
  EXPECT_FALSE(login.IsLoggedIn());
  // After the failed tries the login stays signed out and the sync is not started, since an unread
  // cloud may hold a newer save.
  EXPECT_EQ(sync.syncs, 0) << "no sync, so no local copy pushed in place of the cloud's";
  EXPECT_TRUE(errors.OneLineWith({"sign-in not finished", "4 tries"})) << errors.All();
}

}  // namespace
