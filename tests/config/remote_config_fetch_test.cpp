/*
 * Follows configuration texts from a remote service to the code that waits for them. The scripted
 * remote holds a request until the test answers it, so a test can look at the state in between,
 * stop the fetch there, or answer late. The fixture's fetches go through one controller, and the
 * start-up loaders are run over that same controller. CloudRemote is tested apart from it, over a
 * service that keeps its completion callbacks for the test to call by index.
 */
#include "config/remote_config_fetch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/application_version.h"
#include "config_test_support.h"
#include "engine/files/files.h"
#include "engine/remote_config/remote_config.h"

namespace config::testing {
namespace {

TEST(RemoteKey, TypeNameVersionWithoutDotsAndPostfix) {
  struct Case {
    EConfigType type;
    const char* version;
    const char* key;
  };
  const Case cases[] = {
      {EConfigType::ShopContent, "1.24.3", "ShopContent_1243_andr"},
      {EConfigType::Health, "1.2.10", "Health_1210_andr"},
      {EConfigType::Health, "1.2", "Health_12_andr"},
      {EConfigType::Event2DLocationTutorial, "2.0.45.1", "Event2DLocationTutorial_20451_andr"},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoteConfigFetchController::RemoteKey(c.type, c.version), c.key);
}

// Members stand in the order they need each other: the controller is built from the five objects
// before it, and the subscription comes last so that it is gone before the counter and the storage
// it uses. With version 1.2 and the two types in the asset, the requested keys are Health_12_andr
// and ABTest_12_andr.
struct Fetch : ::testing::Test {
  TempFolder data;
  ApplicationVersionProvider version{"1.2"};
  ScriptedRemoteConfigs remote;
  RemoteConfigFetchStorage fetchStorage;
  JsonSaveLoadConfigManager saved{data.Path()};
  ConfigDatabaseAsset asset{{Entry(EConfigType::Health, "{}"), Entry(EConfigType::ABTest, "{}")}, {}};
  RemoteConfigFetchController fetch{version, remote, asset, fetchStorage, saved};
  int done = 0;
  int saves = 0;
  engine::Subscription saveCount = fetchStorage.OnDataChanged.Subscribe([this] { ++saves; });

  void Start() {
    fetch.FetchConfigs([this] { ++done; });
  }
};

TEST_F(Fetch, RequestsEveryDefaultTypeUnderItsVersionedKeyAfterLoadingTheSavedCopy) {
  int started = 0;
  auto sub = fetch.OnStartLoadConfigs.Subscribe([&] { ++started; });
  // Changed after the controller was built and before the fetch, so 2045 in the keys shows that
  // the version is read when the fetch starts.
  version.SetVersion("2.0.45");
  Start();
  EXPECT_EQ(started, 1);
  ASSERT_EQ(remote.requests.size(), 1u);
  EXPECT_EQ(remote.requests[0], (RemoteConfigTable{{"Health_2045_andr", ""}, {"ABTest_2045_andr", ""}}));
  EXPECT_FALSE(fetch.IsConfigsFetched());
}

// The flag is true only after an answer that holds none of the requested keys. A failed fetch
// clears it as well, since no answer says nothing about the keys.
TEST_F(Fetch, ConfigNotFoundFollowsTheStateOfEachResult) {
  struct Step {
    const char* what;
    bool staticDefault;  // else Remote
    bool failed;
    bool expected;
  };
  const Step steps[] = {
      {"service knows no key", true, false, true},
      {"service knows a key", false, false, false},
      {"service knows no key again", true, false, true},
      {"no answer", false, true, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    Start();
    if (step.failed)
      remote.AnswerFailed();
    else if (step.staticDefault)
      remote.AnswerRemote({});
    else
      remote.AnswerRemote({{"Health_12_andr", "{\"a\":1}"}});
    EXPECT_EQ(fetchStorage.IsConfigNotFound(), step.expected);
  }
  // The fetch without an answer completes too, so callers waiting on the callback are not left
  // hanging.
  EXPECT_EQ(done, 4);
  // From false the flag goes true, false, true, false, so each of the four steps flips it and
  // saves once.
  EXPECT_EQ(saves, 4) << "each change of the flag is saved at once";
  EXPECT_TRUE(fetch.IsConfigsFetched());
}

// The answer names only ABTest, yet Health was requested and stays in the result with an empty
// text. Readers must therefore expect empty entries. The version and postfix are cut off the keys
// again, so ABTest_12_andr is found under ABTest.
TEST_F(Fetch, RemoteResultKeepsEmptyTextsUnderTheTypeName) {
  Start();
  remote.AnswerRemote({{"ABTest_12_andr", "{\"ABTestName\":\"x\"}"}});
  EXPECT_EQ(fetch.Configs(),
            (std::map<std::string, std::string>{{"ABTest", "{\"ABTestName\":\"x\"}"}, {"Health", ""}}));
}

TEST_F(Fetch, ResultAfterForceStopIsDroppedAndTheNextFetchIsTakenOver) {
  Start();
  fetch.ForceStopFetch();
  remote.AnswerRemote({{"Health_12_andr", "{\"a\":1}"}});
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(fetch.IsConfigsFetched());
  EXPECT_TRUE(fetch.Configs().empty());
  // The dropped answer must not reach the saved copy on disk either.
  EXPECT_FALSE(engine::Files::Exists(data.File("Json/configs.json")));

  // The stop applies to the one outstanding answer; the fetch started after it is taken over as
  // usual.
  Start();
  remote.AnswerRemote({{"Health_12_andr", "{\"a\":2}"}});
  EXPECT_EQ(done, 1);
  EXPECT_EQ(fetch.Configs().at("Health"), "{\"a\":2}");
}

// A stop with nothing outstanding must not be remembered, or it would swallow the next real answer
// and done would stay 0.
TEST_F(Fetch, ForceStopWithoutAnOutstandingFetchDropsNothingLater) {
  fetch.ForceStopFetch();
  Start();
  remote.AnswerFailed();
  EXPECT_EQ(done, 1);
}

// Asking for a named type before the fetch has ended reports that name. Asking without a name
// reports nothing, and neither does asking for Health once the fetch has ended, even in failure,
// so the list holds one entry.
TEST_F(Fetch, EarlyReadIsReportedOnlyUntilTheFetchIsTakenOver) {
  std::vector<std::string> conflicts;
  auto sub = fetch.OnInitOrderConflict.Subscribe([&](const std::string& type) { conflicts.push_back(type); });
  EXPECT_FALSE(fetch.IsConfigsFetched("Health"));
  EXPECT_FALSE(fetch.IsConfigsFetched());
  Start();
  remote.AnswerFailed();
  EXPECT_TRUE(fetch.IsConfigsFetched("Health"));
  EXPECT_EQ(conflicts, std::vector<std::string>{"Health"});
}

// Writes its name into a list shared with the other consumers and the done handler, which makes
// the order between them visible.
struct Consumer : IAfterConfigDatabaseInitializable {
  Consumer(std::vector<std::string>& calls, std::string name) : calls(calls), name(std::move(name)) {}
  void Initialize() override { calls.push_back(name); }
  std::vector<std::string>& calls;
  std::string name;
};

// Launch only starts the fetch; the consumers run when the answer arrives, a failed one included,
// and done is raised after the last of them.
TEST_F(Fetch, StartUpStepInitialisesConsumersInListOrderThenFinishes) {
  std::vector<std::string> calls;
  Consumer a(calls, "a"), b(calls, "b");
  RemoteConfigDatabaseLoader loader(fetch, {&a, &b});
  auto sub = loader.OnDone.Subscribe([&] { calls.push_back("done"); });
  EXPECT_EQ(loader.LauncherType(), app::EPreloaderLauncherType::RemoteConfigDatabaseLoader);
  loader.Launch();
  EXPECT_TRUE(calls.empty()) << "waits for the service";
  remote.AnswerFailed();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "done"}));
}

// After Reset the late answer neither initialises the consumer nor raises done.
TEST_F(Fetch, StartUpStepResetDropsTheOutstandingResult) {
  std::vector<std::string> calls;
  Consumer a(calls, "a");
  RemoteConfigDatabaseLoader loader(fetch, {&a});
  auto sub = loader.OnDone.Subscribe([&] { calls.push_back("done"); });
  loader.Launch();
  loader.Reset();
  remote.AnswerFailed();
  EXPECT_TRUE(calls.empty());
}

// Whether a run has been used is shared by all instances of the instant loader, so the first one
// to initialise leaves nothing for the second. The test resets that state at both ends to keep it
// independent of other tests.
TEST_F(Fetch, InstantLoaderInitialisesOncePerRunAndNeverAfterAFetch) {
  RemoteConfigDatabaseInstantLoader::ResetRun();
  std::vector<std::string> calls;
  Consumer a(calls, "a"), b(calls, "b");
  RemoteConfigDatabaseInstantLoader first(fetch, {&a});
  RemoteConfigDatabaseInstantLoader second(fetch, {&b});
  first.Initialize();
  second.Initialize();
  EXPECT_EQ(calls, std::vector<std::string>{"a"});

  // Without this reset the second half would pass merely because the run was already used; now the
  // finished fetch is the sole reason that b is not initialised.
  RemoteConfigDatabaseInstantLoader::ResetRun();
  Start();
  remote.AnswerFailed();
  second.Initialize();
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  RemoteConfigDatabaseInstantLoader::ResetRun();
}

TEST(RemoteConfigFetchStorage, RecordRoundTripsAndUnreadableTextsFail) {
  RemoteConfigFetchStorageData record;
  record.IsConfigNotFound = true;
  RemoteConfigFetchStorageData read;
  ASSERT_TRUE(ReadRecord(WriteRecord(record), read));
  EXPECT_EQ(read, record);
  EXPECT_EQ(WriteRecord(record), "{\"IsConfigNotFound\":true}");
  // The member must be a real boolean, as 1 is refused, and both null and an array are refused as
  // the whole record.
  for (const char* bad : {"null", "{\"IsConfigNotFound\":1}", "[]", "{"}) EXPECT_FALSE(ReadRecord(bad, read)) << bad;
  RemoteConfigFetchStorage storage;
  EXPECT_EQ(storage.Key(), "RemoteConfigFetchStorageData");
  int changes = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++changes; });
  // False is already the stored value and the second true repeats the first, so just the middle
  // call raises the change.
  storage.SetIsConfigNotFound(false);
  storage.SetIsConfigNotFound(true);
  storage.SetIsConfigNotFound(true);
  EXPECT_EQ(changes, 1);
}

// The service as CloudRemote sees it: answers when the test says so.
class ScriptedService : public engine::IRemoteConfigService {
 public:
  void Fetch(float timeoutSeconds, engine::RemoteConfigFetchCallback onComplete) override {
    timeouts.push_back(timeoutSeconds);
    // Kept instead of called, so the test decides when, and in which order, fetches end.
    pending.push_back(std::move(onComplete));
  }
  void Answer(std::size_t index, bool success, std::map<std::string, std::string> values = {}) {
    engine::RemoteConfigFetchResult result;
    result.success = success;
    result.values = std::move(values);
    // The entry stays in the list, so an index keeps matching the order of the Fetch calls; an
    // index never fetched makes at() throw.
    pending.at(index)(result);
  }
  std::vector<float> timeouts;
  std::vector<engine::RemoteConfigFetchCallback> pending;
};

TEST(CloudRemote, StateTellsWhetherAnyRequestedKeyWasSetOnTheService) {
  ScriptedService service;
  CloudRemote cloud(service, 7.5f);
  std::vector<bool> finished;
  auto sub = cloud.OnResultFinishFetch.Subscribe([&](bool ok) { finished.push_back(ok); });
  std::vector<std::pair<ERemoteConfigState, RemoteConfigTable>> results;
  auto keep = [&](ERemoteConfigState state, const RemoteConfigTable* table) {
    results.emplace_back(state, table ? *table : RemoteConfigTable{});
    // A table comes with both completed states and is null exactly when the fetch was not
    // completed, so a callback must look at the state before it reads the table.
    EXPECT_EQ(table == nullptr, state == ERemoteConfigState::FetchNotCompleted);
  };
  const RemoteConfigTable request{{"Health_12_andr", ""}, {"ABTest_12_andr", ""}};

  cloud.StartFetchConfigs(request, keep);
  // One requested key is present, so the state is Remote. Health keeps the empty text from the
  // request, and the unrequested Other key is left out of the table.
  service.Answer(0, true, {{"ABTest_12_andr", "{}"}, {"Other_12_andr", "x"}});
  cloud.StartFetchConfigs(request, keep);
  // The service succeeded but knows neither requested key: the state is StaticDefault, while the
  // finish event still says true.
  service.Answer(1, true, {{"Other_12_andr", "x"}});
  cloud.StartFetchConfigs(request, keep);
  service.Answer(2, false);

  EXPECT_EQ(service.timeouts, (std::vector<float>{7.5f, 7.5f, 7.5f}));
  EXPECT_EQ(finished, (std::vector<bool>{true, true, false}));
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].first, ERemoteConfigState::Remote);
  EXPECT_EQ(results[0].second, (RemoteConfigTable{{"Health_12_andr", ""}, {"ABTest_12_andr", "{}"}}));
  EXPECT_EQ(results[1].first, ERemoteConfigState::StaticDefault);
  EXPECT_EQ(results[2].first, ERemoteConfigState::FetchNotCompleted);
}

TEST(CloudRemote, AnEarlierAnswerReachesTheLatestCallbackAndNothingAfterDestruction) {
  ScriptedService service;
  std::vector<std::string> got;
  {
    CloudRemote cloud(service, 1.0f);
    cloud.StartFetchConfigs({{"k", ""}}, [&](ERemoteConfigState, const RemoteConfigTable*) { got.push_back("first"); });
    cloud.StartFetchConfigs({{"k", ""}},
                            [&](ERemoteConfigState, const RemoteConfigTable*) { got.push_back("second"); });
    // This answers the first fetch, but the callback of the second one gets it, because a new
    // request replaces the stored callback.
    service.Answer(0, false);
    EXPECT_EQ(got, std::vector<std::string>{"second"});
  }
  // The service still holds the second completion although the CloudRemote is destroyed, and
  // calling it then must do nothing.
  service.Answer(1, false);
  EXPECT_EQ(got, std::vector<std::string>{"second"});
}

}  // namespace
}  // namespace config::testing
