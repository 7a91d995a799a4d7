// The analytics fan-out: one mediator over every back end, the shared parameters reaching
// each of them, the session and error reporting, and the debug log's file.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/game_time.h"
#include "board/loading/level_data_sources.h"
#include "config/config_test_support.h"
#include "economy/currencies/currency_storage.h"
#include "economy/lives/health_state_storage.h"
#include "engine/analytics/crash_reports.h"
#include "engine/analytics/durable_event_queue.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/storage/key_value_store.h"
#include "fakes/loopback_http.h"
#include "services/analytics/analytics_backends.h"
#include "services/analytics/analytics_controller.h"
#include "services/analytics/analytics_mediator.h"
#include "services/analytics/debug_analytics.h"
#include "services/analytics/local_analytics.h"
#include "services/analytics/show_offer_storage.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace {

using config::testing::TempFolder;
using contracts::AnalyticsParameters;

// Stands in for a real analytics back end and turns the calls it receives into short texts. The
// vector is borrowed from the test and may be shared by several of these, so one list shows the
// order of calls across back ends; the name at the front of a text tells them apart. The vector
// has to outlive the object.
struct RecordingBackEnd : contracts::IAnalyticsWrapper {
  explicit RecordingBackEnd(std::vector<std::string>& calls, std::string name, bool ready = true)
      : calls(calls), name(std::move(name)), ready(ready) {}
  bool IsInitialized() const override { return ready; }
  void TrackSessionResume() override { calls.push_back(name + " resume"); }
  void TrackSessionPause() override { calls.push_back(name + " pause"); }
  void ReportError(const std::string& condition, const std::string& trace) override {
    calls.push_back(name + " error " + condition + " | " + trace);
  }
  // Keeps the number of parameters and not their values, so "a E 1" reads as back end a, event E,
  // one parameter. Tests that care about values look at the real logs instead.
  void ReportEvent(const std::string& message, const AnalyticsParameters& parameters) override {
    calls.push_back(name + " " + message + " " + std::to_string(parameters.size()));
  }
  // The flag is set before the event is raised: a listener that answers OnInited by asking
  // IsInitialized must already get true, or the mediator could go on waiting.
  void BecomeReady() {
    ready = true;
    OnInited.Raise();
  }
  std::vector<std::string>& calls;
  std::string name;
  bool ready;
};

TEST(AnalyticsMediator, ReadyWhenEveryBackEndIsAndCallsReachThemInOrderMeanwhile) {
  std::vector<std::string> calls;
  RecordingBackEnd first(calls, "a");
  RecordingBackEnd late(calls, "b", false);
  // The mediator is handed plain pointers, so the back ends are declared first and are destroyed
  // after it. The order in this list is the order the calls are expected to arrive in.
  services::CommonAnalyticsMediator mediator({&first, &late});
  int inited = 0;
  auto subscription = mediator.OnInited.Subscribe([&] { ++inited; });
  EXPECT_FALSE(mediator.IsInitialized());
  // One back end is not ready yet, and still both get the event and the pause. The mediator
  // neither holds calls back nor drops them while it waits; readiness is reported separately.
  mediator.ReportEvent("E", {{"k", std::int64_t{1}}});
  mediator.TrackSessionPause();
  EXPECT_EQ(calls, (std::vector<std::string>{"a E 1", "b E 1", "a pause", "b pause"}));
  late.BecomeReady();
  // A back end that raises its event a second time must not make the mediator announce itself
  // again, so the count stays at 1 after two raises.
  late.OnInited.Raise();
  EXPECT_TRUE(mediator.IsInitialized());
  EXPECT_EQ(inited, 1) << "raised once";

  // With no back ends there is nothing to wait for: the mediator is ready from the start without
  // an event, and reporting to it simply reaches nobody.
  services::CommonAnalyticsMediator empty({});
  EXPECT_TRUE(empty.IsInitialized());
  empty.ReportEvent("Nothing");
}

TEST(AnalyticsMediator, ValuesAsTextFollowOneForm) {
  EXPECT_EQ(services::AnalyticsValueText(std::int64_t{12}), "12");
  EXPECT_EQ(services::AnalyticsValueText(false), "False");
  EXPECT_EQ(services::AnalyticsValueText(true), "True");
  EXPECT_EQ(services::AnalyticsValueText(0.5), "0.5");
  EXPECT_EQ(services::AnalyticsValueText(std::string("x")), "x");
  // A value that holds nothing and a list without entries both become empty text, so the two can't
  // be told apart in this form. The JSON logs do keep the difference, writing an empty list as [].
  EXPECT_EQ(services::AnalyticsValueText(std::monostate{}), "");
  EXPECT_EQ(services::AnalyticsValueText(contracts::AnalyticsList{"ShortType Sink", "LongTap Chef"}),
            "ShortType Sink,LongTap Chef");
  EXPECT_EQ(services::AnalyticsValueText(contracts::AnalyticsList{}), "");
}

// Every back end of the game receives one event with the shared parameters written by
// the common helper: the debug log, the local JSON-lines log and the collector; lists,
// an empty one too, reach the logs as arrays of texts.
TEST(AnalyticsFanOut, OneEventReachesEveryBackEndWithTheSharedParameters) {
  TempFolder folder;
  // The collector's handler runs on the server's thread while the test reads the same string from
  // its own, so both sides take this mutex around it.
  std::mutex mutex;
  std::string received;
  fakes::LoopbackHttpServer collector;
  collector.Routes().Post("/insert", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    received += request.body;
    response.status = 200;
  });
  collector.Start();
  auto store = engine::SqliteKeyValueStore::InMemory();
  storage::PlayerProgressStorage progress;
  progress.SetLevel(7);
  storage::CohortStorage cohort;
  services::CommonAnalyticsHelper common(progress, cohort);

  services::DebugAnaltyticController debugLog(*store, folder.Path(), "start");
  services::DebugAnaltyticWrapper debug(debugLog);
  services::LocalAnalyticsLog local(folder.File("events.jsonl"));
  services::AnalyticsSettings settings;
  settings.collectorUrl = collector.Url("/insert");
  settings.sendIntervalSeconds = 0.0;
  services::CollectorAnalyticsWrapper remote(settings, folder.File("queue.db"), "device-1");
  services::CommonAnalyticsMediator mediator({&debug, &local, &remote});

  // The parameters keep the order they are written in: level, cohort, Action, Taps, Triggers. The
  // expected texts below rely on it, so moving one of these writes changes the debug text and the
  // JSON line.
  AnalyticsParameters data;
  common.WriteCurrentStoryLevel(data);
  common.WritePlayerCohort(data);
  data["Action"] = std::string("Open");
  // The quotes inside the second entry test the escaping: the debug log prints them as they are,
  // while the JSON line must carry them as \" and give back the same list when parsed.
  data["Taps"] = contracts::AnalyticsList{"ShortType Sink", "LongTap \"Chef\""};
  data["Triggers"] = contracts::AnalyticsList{};
  mediator.ReportEvent("ShopOpen", data);

  EXPECT_EQ(debugLog.GetFullText(),
            "\nstart\n\nShopOpen\n\tLevel_id: 7\n\tCohort: Null\n\tAction: Open\n\tTaps: ShortType Sink,LongTap "
            "\"Chef\"\n\tTriggers: \n");
  const auto line = engine::Files::ReadText(folder.File("events.jsonl")).value_or("");
  EXPECT_EQ(line,
            "{\"event\":\"ShopOpen\",\"parameters\":{\"Level_id\":7,\"Cohort\":\"Null\",\"Action\":\"Open\","
            "\"Taps\":[\"ShortType Sink\",\"LongTap \\\"Chef\\\"\"],\"Triggers\":[]}}\n");
  const auto readBack = nlohmann::json::parse(line)["parameters"];
  EXPECT_EQ(readBack["Taps"].get<contracts::AnalyticsList>(), std::get<contracts::AnalyticsList>(data["Taps"]));
  EXPECT_TRUE(readBack["Triggers"].is_array() && readBack["Triggers"].empty());
  // The row is sent in the background, so the test polls for about two seconds at most. The inner
  // block releases the lock before the sleep; holding it there would keep the handler from storing
  // the body.
  for (int i = 0; i < 2000; ++i) {
    {
      std::lock_guard lock(mutex);
      if (!received.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::lock_guard lock(mutex);
  // Parsing the whole text as one object also checks that a single row arrived. A second row after
  // the first, or an empty text after the wait ran out, makes the parse throw and the test fail.
  const auto row = nlohmann::json::parse(received);
  EXPECT_EQ(row["name"], "ShopOpen");
  EXPECT_EQ(row["kind"], "event");
  EXPECT_EQ(row["device_id"], "device-1");
  EXPECT_EQ(row["seq"], 1);
  EXPECT_EQ(row["parameters"]["Taps"].get<contracts::AnalyticsList>(),
            std::get<contracts::AnalyticsList>(data["Taps"]));
  // The batch keeps the parameters' order.
  std::vector<std::string> batchKeys;
  // The plain json type sorts its keys, so it can't show the order they were sent in. The body is
  // parsed again into ordered_json, which keeps it; the last comparison, on the sorted type, is
  // about the values alone.
  const auto orderedRow = nlohmann::ordered_json::parse(received);
  for (const auto& [key, value] : orderedRow["parameters"].items()) batchKeys.push_back(key);
  EXPECT_EQ(batchKeys, (std::vector<std::string>{"Level_id", "Cohort", "Action", "Taps", "Triggers"}));
  EXPECT_EQ(row["parameters"], nlohmann::json({{"Action", "Open"},
                                               {"Cohort", "Null"},
                                               {"Level_id", 7},
                                               {"Taps", nlohmann::json::array({"ShortType Sink", "LongTap \"Chef\""})},
                                               {"Triggers", nlohmann::json::array()}}));
}

TEST(LocalAnalyticsLog, MovesTheFileAsideWhenItPassesItsSize) {
  TempFolder folder;
  services::LocalAnalyticsLog log(folder.File("events.jsonl"), 200);
  // A row such as {"event":"Event0","parameters":{"n":0}} takes 40 bytes with its line break, so
  // ten rows make 400, twice the limit of 200. At least one move has to happen, and the newest row
  // must be in the current file.
  for (int i = 0; i < 10; ++i) log.ReportEvent("Event" + std::to_string(i), {{"n", std::int64_t{i}}});
  const auto current = engine::Files::ReadText(folder.File("events.jsonl")).value_or("");
  const auto older = engine::Files::ReadText(folder.File("events.jsonl.1")).value_or("");
  EXPECT_LE(current.size(), 200u);
  EXPECT_LE(older.size(), 200u);
  EXPECT_NE(current.find("Event9"), std::string::npos);
  EXPECT_FALSE(older.empty());
}

// Holds the kept reports in memory. Remove matches on the path, so reports in one test need
// different paths, or removing one would take the others with it. It answers true even when
// nothing matched.
struct FakeCrashStore : engine::ICrashReportStore {
  std::vector<engine::CrashReport> reports;
  std::vector<engine::CrashReport> Reports() const override { return reports; }
  bool Remove(const engine::CrashReport& report) override {
    std::erase_if(reports, [&](const auto& r) { return r.path == report.path; });
    return true;
  }
};

TEST(AnalyticsController, SessionCrashesAndLoggedErrorsReachTheBackEndsAsTheSettingsSay) {
  std::vector<std::string> calls;
  RecordingBackEnd backEnd(calls, "m");
  services::CommonAnalyticsMediator mediator({&backEnd});
  FakeCrashStore crashes;
  crashes.reports = {{"a", "2026-12-29 10:00:00", "one"}, {"b", "2026-12-29 11:00:00", "two"}};
  // Quiets stderr for the errors logged on purpose. The level belongs to the whole process, so it
  // is put back to Info near the end of the test. It doesn't limit what subscribers of the log
  // receive.
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  {
    // Two of the four switches are on, and between them they let crash reports and logged
    // exceptions through, while a plain error stays out. The second controller below has all four
    // off.
    services::AnalyticsController controller(mediator, {false, true, false, true}, crashes);
    // The expected list fixes the order here: the session's resume goes out first, then the kept
    // crash reports from oldest to newest. Each report is removed from the store as well, so the
    // next start doesn't send it again.
    controller.Initialize();
    controller.OnApplicationPause(true);
    controller.OnApplicationPause(false);
    engine::Log::Error("not forwarded");
    engine::Log::Exception("forwarded");
    // Dispose must end the listening to the log at once, while the controller still exists: the
    // exception logged on the next line may not reach the back end.
    controller.Dispose();
    engine::Log::Exception("after dispose");
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"m resume", "m error Crash | Time: 2026-12-29 10:00:00\nText: one",
                                             "m error Crash | Time: 2026-12-29 11:00:00\nText: two", "m pause",
                                             "m resume", "m error forwarded | "}));
  EXPECT_TRUE(crashes.reports.empty());

  // With crashes off, kept reports are neither sent nor removed.
  calls.clear();
  crashes.reports = {{"c", "t", "three"}};
  // Even with all switches off the session is still reported, so one resume is expected. The
  // report left in the store shows that removal goes with sending and isn't a separate clean-up.
  services::AnalyticsController quiet(mediator, {false, false, false, false}, crashes);
  quiet.Initialize();
  engine::Log::Error("error");
  quiet.Dispose();
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  EXPECT_EQ(calls, (std::vector<std::string>{"m resume"}));
  EXPECT_EQ(crashes.reports.size(), 1u);
}

TEST(CrashReports, AFatalSignalLeavesAReportWithAStackTraceThatTheNextRunReadsAndRemoves) {
  TempFolder folder;
  const std::string reports = folder.File("crash_reports");
  // The statement runs in a child process, so neither the handler nor the crash touches the test's
  // own process. The child must still die of SIGSEGV: a handler that wrote its report and then
  // exited normally would fail here. The report reaches the parent through the folder on disk.
  EXPECT_EXIT(
      {
        engine::InstallCrashHandler(reports);
        volatile int* nowhere = nullptr;
        *nowhere = 1;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  engine::FolderCrashReportStore store(reports);
  auto kept = store.Reports();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(kept[0].text.find("Fatal signal 11 (SIGSEGV)"), std::string::npos) << kept[0].text;
  EXPECT_NE(kept[0].text.find("#1 0x"), std::string::npos) << "a stack trace follows: " << kept[0].text;
  // Nineteen characters is the length of a time written like 2026-12-29 10:00:00: ten for the
  // date, one space and eight for the clock.
  EXPECT_EQ(kept[0].time.size(), 19u);
  EXPECT_TRUE(store.Remove(kept[0]));
  EXPECT_TRUE(store.Reports().empty());
}

TEST(DebugAnaltyticController, TheFirstDebugRunStartsAfreshAndLaterRunsAppend) {
  TempFolder folder;
  auto store = engine::SqliteKeyValueStore::InMemory();
  // Text left in the file from before must be gone after the first run, which is why the expected
  // text starts with run1 and has no "old" in it. Both controllers use the same store and folder,
  // as two runs on one device would.
  ASSERT_TRUE(engine::Files::WriteText(folder.File(services::DebugAnaltyticController::FileName), "old\n"));
  {
    services::DebugAnaltyticController first(*store, folder.Path(), "run1");
    first.ShowReportEvent("PreloaderLoadConfigs", {{"Action", std::string("StartLoadConfigs")}, {"Empty", {}}});
    first.ShowReportError("Crash", "trace");
  }
  // The first controller was not disposed explicitly, it just went out of scope, and its event and
  // error must still be there for this one to append to.
  services::DebugAnaltyticController second(*store, folder.Path(), "run2");
  const std::string expected =
      "\nrun1\n\nPreloaderLoadConfigs\n\tAction: StartLoadConfigs\n\tEmpty: \nCrash: trace\n\nrun2\n\n";
  EXPECT_EQ(second.GetFullText(), expected);
  second.Dispose();
  EXPECT_EQ(engine::Files::ReadText(folder.File(services::DebugAnaltyticController::FileName)).value_or(""), expected);
}

// The desktop's variant writes each report as one line of the engine's log, errors as
// errors, and keeps no text of its own.
TEST(DebugEditorAnalyticController, EachReportIsOneLineOfTheEngineLog) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  auto sub = engine::Log::OnMessage().Subscribe(
      [&](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
  services::DebugEditorAnalyticController log;
  log.ShowReportEvent("Push");
  log.ShowReportEvent("UIClick", {{"IdButton", std::string("Start")}, {"Life", std::int64_t{5}}, {"Empty", {}}});
  // An empty set of parameters is not the same as none given: this line ends in {}, while the Push
  // line above has no braces.
  log.ShowReportEvent("Empty", {});
  log.ShowReportError("Crash", "trace");
  // The subscription writes into a local vector, so it is dropped before the checks, and later log
  // lines can't change what is compared.
  sub.Reset();
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  using L = engine::LogLevel;
  EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{
                       {L::Info, "Analytic event: Push"},
                       {L::Info, "Analytic event: UIClick  {IdButton=Start,Life=5,Empty=}"},
                       {L::Info, "Analytic event: Empty  {}"},
                       {L::Error, "Analytic error: condition Crash  trace"}}));
  EXPECT_EQ(log.GetFullText(), "");
}

}  // namespace

namespace {

TEST(ShowOfferStorage, CountsPerOfferIdSurviveARestartAndEveryChangeIsSaved) {
  services::ShowOfferStorage storage;
  int saves = 0;
  auto subscription = storage.OnDataChanged.Subscribe([&] { ++saves; });
  // Asking for an unknown offer isn't a pure read: it creates an entry with zero counts and raises
  // the change event, which is why one save is already counted.
  EXPECT_EQ(storage.GetShowCount("Offer"), 0);
  EXPECT_EQ(saves, 1) << "a new entry is saved";
  EXPECT_EQ(storage.WriteRecord(),
            "{\"OfferCountDataList\":[{\"OfferName\":\"Offer\",\"ShowCount\":0,\"StartCount\":0}]}");
  storage.AddShowCount("Offer", 3);
  storage.AddShowCount("Offer", 2);
  storage.SetStartCount("Offer", 0);
  EXPECT_EQ(storage.GetShowCount("Offer"), 5);
  storage.AddShowCount("offer", 1);
  EXPECT_EQ(storage.GetShowCount("Offer"), 5) << "ids differing in case count apart";
  // The six saves add up as one for the entry made by the first question, two for the added
  // counts, one for the start count even though it stays 0, and two for "offer", which is first
  // created and then raised to 1.
  EXPECT_EQ(saves, 6);

  services::ShowOfferStorage next;
  const auto parsed = next.ParseRecord(storage.WriteRecord());
  ASSERT_TRUE(parsed);
  next.SetData(*parsed);
  EXPECT_EQ(next.GetShowCount("Offer"), 5);
  EXPECT_EQ(next.GetShowCount("offer"), 1);
  EXPECT_EQ(next.Data().OfferCountDataList.size(), 2u);
  // The start count's getter creates a missing entry too, so the list grows from two to three just
  // by asking.
  EXPECT_EQ(next.GetStartCount("Third"), 0);
  EXPECT_EQ(next.Data().OfferCountDataList.size(), 3u);
}

}  // namespace

namespace {

TEST(CommonAnalyticsHelper, SharedKeysComeFromTheirRecordsAndReplaceEarlierValues) {
  storage::PlayerProgressStorage progress;
  progress.SetLevel(3);
  storage::CohortStorage cohort;
  economy::CurrencyStorage currencies;
  currencies.AddCurrency(economy::ECurrencyType::Coin, 120);
  services::ShowOfferStorage offers;
  offers.AddShowCount("Starter", 2);
  services::CommonAnalyticsHelper common(
      progress, cohort, &currencies, &offers,
      services::CommonAnalyticsConfig({economy::ECurrencyType::Coin, economy::ECurrencyType::Hard}));
  // The 99 stands for a value already set by the caller. The helper must overwrite it with the
  // record's level, 3, and not keep the earlier one or add a second key.
  AnalyticsParameters data{{"Level_id", std::int64_t{99}}};
  common.WriteCurrentStoryLevel(data);
  common.WriteCurrencyBalance(data);
  common.WriteShowTimesOffer("Starter", data);
  common.WritePlayerCohort(data);
  // Missing data is treated in two ways: a player without a cohort still gets the key with the
  // text "Null", and a currency without a balance gets 0, but without an attempt record the
  // Attempt key is left out entirely.
  common.WriteStoryLevelFailAttempt(data);
  EXPECT_EQ(data, (AnalyticsParameters{{"Level_id", std::int64_t{3}},
                                       {"Coin", std::int64_t{120}},
                                       {"Hard", std::int64_t{0}},
                                       {"ShowtimesOffer", std::int64_t{2}},
                                       {"Cohort", std::string("Null")}}))
      << "no attempt record: no Attempt key";
}

}  // namespace

namespace {

TEST(AnalyticsSettings, AMalformedFileNamesItsFieldAndAMissingOneGivesTheOfflineDefaults) {
  TempFolder folder;
  // A file that isn't there counts as a valid choice and loads as defaults, while a file with a
  // wrong type in it is an error. The error has to name both the file and the field, so that
  // whoever edits the settings can find the spot.
  const auto missing = services::AnalyticsSettings::Load(folder.File("none.json"));
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->collectorUrl.empty()) << "no collector: the local log only";
  ASSERT_TRUE(engine::Files::WriteText(folder.File("bad.json"), "{\"maxBatchEvents\": \"many\"}"));
  const auto bad = services::AnalyticsSettings::Load(folder.File("bad.json"));
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.Error().Text().find("bad.json"), std::string::npos) << bad.Error().Text();
  EXPECT_NE(bad.Error().Text().find("maxBatchEvents"), std::string::npos) << bad.Error().Text();
  // Loads the settings file from the game's content folder, so this test also guards that file: it
  // has to parse, and writing a collector address into it makes the last check fail.
  const auto shipped = services::AnalyticsSettings::Load(std::string(DINER_CONTENT_DIR) + "/settings/analytics.json");
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_TRUE(shipped->collectorUrl.empty());
}

}  // namespace

namespace {

// Time stands still here, so a remaining time worked out from this clock is exact however slowly
// the test runs. Setting an offset has no effect.
struct FixedClock : app::IDateTimeProvider {
  engine::DateTime now = engine::DateTime::FromTicks(engine::TimeSpan::TicksPerDay * 800000);
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
};

TEST(CommonAnalyticsHelper, InfiniteLivesLeftAreWholeSecondsAndNoneAfterTheirEnd) {
  storage::PlayerProgressStorage progress;
  storage::CohortStorage cohort;
  economy::HealthStateStorage health;
  FixedClock clock;
  services::CommonAnalyticsHelper common(progress, cohort);
  common.SetLivesSources(&health, &clock);
  struct Case {
    double secondsLeft;
    std::int64_t written;
  };
  // The fraction is cut off and not rounded, so 90.9 gives 90 where rounding would give 91. An end
  // one second in the past gives 0 and not -1, the same as an end that is exactly now.
  for (const Case c : {Case{90.9, 90}, Case{-1.0, 0}, Case{0.0, 0}}) {
    health.SetInfiniteLifesEndTime(clock.now.AddSeconds(c.secondsLeft));
    AnalyticsParameters data;
    common.WriteInifiniteLifesTime(data);
    EXPECT_EQ(data.at("InfiniteLifes"), contracts::AnalyticsValue(c.written)) << c.secondsLeft;
  }
}

// The story's name provider: a level loader's ask records the level run, a report's peek
// records nothing.
struct NamedStoryLevels : board::IMainStoryLevelNameProvider {
  explicit NamedStoryLevels(storage::IPlayerProgressStorage& progress) : progress(progress) {}
  storage::ECoreType CoreType() const override { return storage::ECoreType::Story; }
  std::string GetName() const override { return "Story"; }
  std::int32_t GetLevelNumber() override { return progress.Level(); }
  std::string GetLevelName() override { return GetLevelNameByLevel(GetLevelNumber()); }
  // GetLevelName goes through here, so asking for the current name also records that level as the
  // last one run. For level 4 it sets LastRunLevel to 4 and returns QZ_4_b.
  std::string GetLevelNameByLevel(std::int32_t level) override {
    progress.SetLastRunLevel(level);
    return "QZ_" + std::to_string(level) + "_b";
  }
  // Builds the text itself instead of calling GetLevelNameByLevel, which would record the level.
  // The two must keep the same form, or a report would name a different level from the one loaded.
  std::string PeekLevelName() override { return "QZ_" + std::to_string(GetLevelNumber()) + "_b"; }
  storage::IPlayerProgressStorage& progress;
};

// A report that recorded the level as run would change the save (a cloud push with no
// move made) and the tips that follow the last level run, before the level is played.
TEST(CommonAnalyticsHelper, TheLevelNameIsTheStorysVariantAndAReportRecordsNothing) {
  storage::PlayerProgressStorage progress;
  storage::CohortStorage cohort;
  services::CommonAnalyticsHelper common(progress, cohort);
  AnalyticsParameters data;
  common.WriteCurrentStoryLevelName(data);
  EXPECT_EQ(data.at("LevelName"), contracts::AnalyticsValue(std::string())) << "no provider: an empty name";

  NamedStoryLevels names(progress);
  int asked = 0;
  // The source is a function and not the provider itself, so the provider is fetched when a name
  // is first needed. The helper then keeps the pointer, and the provider has to live as long as
  // names are written.
  common.SetLevelNameSource([&] {
    ++asked;
    return &names;
  });
  progress.SetLevel(4);
  common.WriteCurrentStoryLevelName(data);
  EXPECT_EQ(data.at("LevelName"), contracts::AnalyticsValue(std::string("QZ_4_b")));
  // Had the helper used GetLevelName, this would be 4 after the report above; 0 shows that it went
  // through the peek.
  EXPECT_EQ(progress.LastRunLevel(), 0) << "nothing recorded";
  progress.SetLevel(5);
  common.WriteCurrentStoryLevelName(data);
  EXPECT_EQ(data.at("LevelName"), contracts::AnalyticsValue(std::string("QZ_5_b")));
  // The provider is remembered but its answer is not: the level moved from 4 to 5 and the name
  // followed, though the source was called a single time.
  EXPECT_EQ(asked, 1) << "the provider is taken once";
}

}  // namespace
