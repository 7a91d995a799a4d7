#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/main_thread_queue.h"
#include "engine/cloud/realtime_database.h"
#include "engine/web/web_requests.h"
#include "fakes/loopback_http.h"
#include "fakes/main_thread_drain.h"
#include "fakes/storage_transactions.h"
#include "services/cloud_sync/data_sync.h"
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
  void ReadOnce(const std::string&, ReadCallback done) override { reads.push_back(std::move(done)); }
  void UpdateChildren(const std::string& path, const Values& values, UpdateCallback done) override {
    updates.push_back({path, values, std::move(done)});
  }
  void Finish(std::size_t index, bool ok) { updates.at(index).done(ok, ok ? "" : "HTTP 500"); }

  std::vector<Update> updates;
  std::vector<ReadCallback> reads;
};

TEST(CloudDatabaseQueueTest, OneUpdateInFlightCarriesTheLatestTextOfEachKey) {
  struct Case {
    const char* name;
    std::function<void(CloudDatabaseController&, HeldCloudTree&)> run;
    std::vector<Values> expected;  // every update sent, in order
  };
  const std::vector<Case> cases = {
      {"an empty save sends nothing", [](auto& c, auto&) { c.Save("dev", Values{}); }, {}},
      {"five entries while idle: the first alone, then the other four",
       [](auto& c, auto& tree) {
         c.Save("dev", Values{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}});
         tree.Finish(0, true);
       },
       {{{"a", "1"}}, {{"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}}},
      {"three texts of one key while in flight: one update with the third",
       [](auto& c, auto& tree) {
         c.Save("dev", "x", "0");
         c.Save("dev", "k", "1");
         c.Save("dev", "k", "2");
         c.Save("dev", "k", "3");
         tree.Finish(0, true);
         tree.Finish(1, true);
       },
       {{{"x", "0"}}, {{"k", "3"}}}},
      {"a failed update still lets the waiting values go",
       [](auto& c, auto& tree) {
         c.Save("dev", "a", "1");
         c.Save("dev", "b", "2");
         tree.Finish(0, false);
       },
       {{{"a", "1"}}, {{"b", "2"}}}},
      {"nothing waits behind a finished update: the queue is idle again",
       [](auto& c, auto& tree) {
         c.Save("dev", "a", "1");
         tree.Finish(0, true);
         c.Save("dev", "b", "2");
       },
       {{{"a", "1"}}, {{"b", "2"}}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    HeldCloudTree tree;
    CloudDatabaseController controller(tree);
    controller.Initialize("", "users", "u1");
    test.run(controller, tree);
    ASSERT_EQ(tree.updates.size(), test.expected.size());
    for (std::size_t i = 0; i < test.expected.size(); ++i) {
      EXPECT_EQ(tree.updates[i].path, "users/u1/dev");
      EXPECT_EQ(tree.updates[i].values, test.expected[i]);
    }
  }
}

TEST(CloudDatabaseQueueTest, AFailedOrEmptyReadReportsNoCloudCopy) {
  HeldCloudTree tree;
  CloudDatabaseController controller(tree);
  controller.Initialize("", "users", "u1");
  std::vector<std::optional<std::string>> answers;
  for (int i = 0; i < 3; ++i) controller.Load([&](const std::optional<std::string>& t) { answers.push_back(t); });
  tree.reads[0]({false, "HTTP 500", ""});
  tree.reads[1]({true, "", "null"});
  tree.reads[2]({true, "", "{\"dev\":{}}"});
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_FALSE(answers[0]);
  EXPECT_FALSE(answers[1]);
  EXPECT_EQ(answers[2], "{\"dev\":{}}");
}

TEST(SyncConflictRulesTest, TheFirstRuleThatAppliesDecides) {
  DataSyncStorageData remote;
  remote.LastSyncTick = 5;
  remote.LoggedInDevice = "B";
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
    f.syncAlwaysLevel = 20;
    f.remoteLevel = remoteLevel;
    f.remoteHasCurrency = true;
    f.remoteSync = std::move(sync);
    return f;
  };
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
  void Load(std::function<void(storage::ISyncModel&)> callback) override { callback(model); }
  void Save(storage::ISyncModel& m) override { applied.push_back(m.SyncData()); }
  storage::SyncModel model;
  std::vector<std::map<std::string, std::string>> applied;
};

class RecordingRemote : public IRemoteSyncStorage {
 public:
  void Initialize(const std::string&, const std::string&, const std::string&) override {}
  void Load(std::function<void(const std::optional<std::string>&)>) override {}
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
    local.model.SyncData() = {{"CurrencyData", "{\"_currencyItems\":[]}"}, {"DataSyncStorageData", SyncText(4, "L")}};
    RecordingRemote remote;
    DataSyncStorage syncStorage;
    fakes::CountingTransactions transactions;
    DataStorageSyncController sync(local, remote, syncStorage, transactions, [] { return std::string("L"); }, 1);
    std::vector<std::string> conflicts;
    std::vector<contracts::ESaveType> saved;
    auto c = sync.OnConflict.Subscribe(
        [&](const ConflictModel& m) { conflicts.push_back(m.RemoteModel->SyncData().at("Marker")); });
    auto s = sync.OnDataSaved.Subscribe([&](contracts::ESaveType t) { saved.push_back(t); });
    sync.Sync("user", test.node);
    EXPECT_TRUE(local.applied.empty()) << "the local save is never overwritten without the rules choosing it";
    if (test.chosen) {
      EXPECT_EQ(conflicts, std::vector<std::string>{test.chosen});
      EXPECT_TRUE(saved.empty());
    } else {
      EXPECT_TRUE(conflicts.empty());
      EXPECT_EQ(saved, std::vector{contracts::ESaveType::LocalToRemote});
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
  syncStorage.SetIsSyncProcess(true);
  fakes::CountingTransactions transactions;
  DataStorageSyncController sync(local, remote, syncStorage, transactions, [] { return std::string("L"); }, 1);
  std::optional<ConflictModel> conflict;
  auto c = sync.OnConflict.Subscribe([&](const ConflictModel& m) { conflict = m; });
  sync.Sync("user", "{\"B\":" + Entry(7, "B", "b") + "}");
  ASSERT_TRUE(conflict);
  conflict->OnRemoteToLocal();
  ASSERT_EQ(local.applied.size(), 1u);
  EXPECT_EQ(local.applied[0].at("Marker"), "b");
  EXPECT_EQ(transactions.opened, 1);
  EXPECT_FALSE(syncStorage.Record().IsSyncProcess);
  EXPECT_EQ(syncStorage.Record().LoggedInDevice, "L");
}

// The storages the sync checks a cloud copy against: the sync record alone.
class SyncRecordOnlyProvider : public storage::IDataStorageProvider {
 public:
  explicit SyncRecordOnlyProvider(DataSyncStorage& s) : _list{&s} {}
  const std::vector<storage::IDataStorage*>& Storages() const override { return _list; }
  storage::IDataStorage* GetStorageByKey(const std::string& key) const override {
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
  DataStorageSyncController sync(local, remote, syncStorage, transactions, [] { return std::string("L"); }, 1,
                                 &storages);
  int saved = 0;
  auto s = sync.OnDataSaved.Subscribe([&](contracts::ESaveType) { ++saved; });
  sync.ForceSync(R"({"DataSyncStorageData":"{\"LastSyncTick\":\"soon\"}","Marker":"b"})");
  EXPECT_TRUE(local.applied.empty());
  EXPECT_EQ(saved, 0);
  sync.ForceSync("{\"DataSyncStorageData\":" + nlohmann::json(SyncText(9, "B")).dump() + "}");
  EXPECT_EQ(local.applied.size(), 1u) << "a copy that reads whole is taken";
  EXPECT_EQ(saved, 1);
}

TEST(SyncRecordTest, SettersSaveOnlyChangesAndTheRecordReadsBackWhole) {
  DataSyncStorage storage;
  int changes = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++changes; });
  storage.SetIsSyncEnabled(false);
  storage.SetUserId("");
  EXPECT_EQ(changes, 0);
  storage.SetIsSyncEnabled(true);
  storage.SetLastSyncTick(638000000000000000);
  storage.SetUserId("u");
  EXPECT_EQ(changes, 3);
  const std::string text = storage.WriteRecord();
  EXPECT_EQ(text.find("\"UserId\":\"u\",\"LastSyncTick\":638000000000000000,\"IsSyncEnabled\":true,\"LoggedInDevice\":null"),
            1u);
  DataSyncStorageData back;
  ASSERT_TRUE(ReadRecord(text, back));
  EXPECT_EQ(back, storage.Record());
  EXPECT_FALSE(ReadRecord("{\"LastSyncTick\":\"soon\"}", back));
  EXPECT_FALSE(ReadRecord("not json", back));
}

class LocalCloudTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  ASSERT_TRUE(tree.UpdateNow("users/u1/devA", {{"K", "{\"a\":2}"}}, error)) << error;
  ASSERT_TRUE(tree.UpdateNow("users/u1/devB", {{"K", "b"}}, error)) << error;
  EXPECT_EQ(tree.ReadNow("users/u1").json, R"({"devA":{"K":"{\"a\":2}","L":"x"},"devB":{"K":"b"}})");
  EXPECT_EQ(tree.ReadNow("users/nobody").json, "null");
  EXPECT_FALSE(std::filesystem::exists(folder / "users/u1/devA.json.tmp"));

  bool answered = false;
  tree.ReadOnce("users/u1/devB", [&](const engine::RealtimeReadResult& r) {
    answered = true;
    EXPECT_EQ(r.json, R"({"K":"b"})");
  });
  EXPECT_FALSE(answered) << "answers come on the main thread, never inside the call";
  queue.Drain();
  EXPECT_TRUE(answered);
}

TEST_F(LocalCloudTreeTest, NamesThatWouldLeaveTheTreeOrADamagedNodeAreRefused) {
  engine::LocalFolderRealtimeDatabase tree(folder, queue);
  std::string error;
  for (const char* path : {"users/../../etc", "users//x", "", "users/a b", "/abs"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(tree.UpdateNow(path, {{"K", "v"}}, error));
    EXPECT_FALSE(tree.ReadNow(path).ok);
  }
  EXPECT_FALSE(tree.UpdateNow("users/u1/d", {{"../K", "v"}}, error));
  std::filesystem::create_directories(folder / "users/u1");
  std::ofstream(folder / "users/u1/d.json") << "{\"K\": tru";
  const auto read = tree.ReadNow("users/u1");
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("not a JSON object"), std::string::npos);
}

TEST(HttpCloudTreeTest, ReadsAndPatchesOverHttpAndReportsFailures) {
  fakes::LoopbackHttpServer server;
  std::string patchedBody, patchedAuth;
  server.Routes().Get("/db/users/u1.json", [](const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("Authorization") != "Bearer t0ken") {
      res.status = 401;
      return;
    }
    res.set_content(R"({"dev":{"K":"v"}})", "application/json");
  });
  server.Routes().Get("/db/users/broken.json", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  server.Routes().Patch("/db/users/u1/dev.json", [&](const httplib::Request& req, httplib::Response& res) {
    patchedBody = req.body;
    patchedAuth = req.get_header_value("Authorization");
    res.set_content(req.body, "application/json");
  });
  server.Start();
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  engine::HttpRealtimeDatabase tree(web, server.Url("/db/"), "t0ken", 5.0f);

  std::vector<engine::RealtimeReadResult> reads;
  tree.ReadOnce("users/u1", [&](const engine::RealtimeReadResult& r) { reads.push_back(r); });
  tree.ReadOnce("users/broken", [&](const engine::RealtimeReadResult& r) { reads.push_back(r); });
  tree.ReadOnce("users/../x", [&](const engine::RealtimeReadResult& r) { reads.push_back(r); });
  std::optional<bool> patched;
  tree.UpdateChildren("users/u1/dev", {{"K", "{\"a\":1}"}}, [&](bool ok, const std::string&) { patched = ok; });
  fakes::DrainUntil(queue, [&] { return reads.size() == 3 && patched; });
  ASSERT_EQ(reads.size(), 3u);
  int ok = 0;
  for (const auto& r : reads) ok += r.ok;
  EXPECT_EQ(ok, 1);
  for (const auto& r : reads) {
    if (r.ok) EXPECT_EQ(r.json, R"({"dev":{"K":"v"}})");
    else EXPECT_TRUE(r.error == "HTTP 500" || r.error.find("bad database path") != std::string::npos) << r.error;
  }
  EXPECT_EQ(patched, true);
  EXPECT_EQ(patchedBody, R"({"K":"{\"a\":1}"})");
  EXPECT_EQ(patchedAuth, "Bearer t0ken");
}

TEST(HttpCloudTreeTest, AStalledServerEndsTheReadAsAFailure) {
  fakes::SilentServer silent;
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  engine::HttpRealtimeDatabase tree(web, "http://127.0.0.1:" + std::to_string(silent.Port()), "", 0.3f);
  std::optional<engine::RealtimeReadResult> read;
  tree.ReadOnce("users/u1", [&](const engine::RealtimeReadResult& r) { read = r; });
  fakes::DrainUntil(queue, [&] { return read.has_value(); });
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->ok);
  EXPECT_NE(read->error.find("no answer"), std::string::npos);
}

}  // namespace
