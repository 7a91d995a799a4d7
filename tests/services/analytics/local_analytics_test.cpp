/*
 * Checks the event log that writes one JSON line per event, the device id on its way from a
 * provider through its holder, and the attribution start that waits for that id. The log runs
 * against real files and is compared with the JSON library's print of the same data. The holder is
 * paired with the local provider or with a scripted one, which keeps the callback until the test
 * answers it. Frames are stepped by hand, so the holder's wait between requests is counted in
 * frames.
 */
#include "services/analytics/local_analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "app/fibers.h"
#include "config/config_test_support.h"
#include "engine/analytics/attribution.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/storage/key_value_store.h"
#include "services/analytics/analytics_backends.h"

namespace {

using config::testing::TempFolder;
using services::LocalAnalyticsLog;

TEST(LocalAnalytics, EventsAreAppendedAsJsonLines) {
  TempFolder folder;
  LocalAnalyticsLog mediator(folder.File("events.jsonl"));
  mediator.ReportEvent("ABTest", {{"ABTestName", std::string("t")}, {"ABTestCohort", std::monostate{}}});
  mediator.ReportEvent("Other", {{"Level_id", std::int64_t{3}}, {"ok", true}, {"share", 0.5}});
  // Compared byte for byte, so the order of the keys, the lack of spaces and the newline after the
  // last line all count. A monostate value is written as null; its key is not dropped.
  EXPECT_EQ(engine::Files::ReadText(folder.File("events.jsonl")).value_or(""),
            "{\"event\":\"ABTest\",\"parameters\":{\"ABTestName\":\"t\",\"ABTestCohort\":null}}\n"
            "{\"event\":\"Other\",\"parameters\":{\"Level_id\":3,\"ok\":true,\"share\":0.5}}\n");
}

// The JSON library's own value for a parameter: null for none.
nlohmann::json AsJson(const contracts::AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        // The choice has to be made at compile time: with a plain if, the other branch would also
        // be compiled for monostate, which has no JSON value to convert to.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
          return nullptr;
        else
          return v;
      },
      value);
}

// The line is written by hand; it must stay what the JSON library prints for the same
// object, whatever the texts and numbers hold.
TEST(LocalAnalytics, ALineIsTheJsonLibrarysOwnPrintOfTheEvent) {
  // One set for each kind of trouble: no parameters, characters that need escapes, valid and
  // broken UTF-8, the ends of the int64 range, doubles that are hard to print, lists, and empty
  // names and texts. The lowest int64 is written as a subtraction because its digits alone do not
  // fit a signed literal.
  const std::vector<contracts::AnalyticsParameters> cases = {
      {},
      {{"quote\"d", std::string("back\\slash \"and\" tab\t new\nline \x01\x1f del\x7f")}},
      {{"caf\xc3\xa9", std::string("na\xc3\xafve \xe2\x82\xac \xf0\x9f\x8d\xa9")},
       {"broken", std::string("a\xff\xc3z")}},
      {{"n", std::int64_t{-9223372036854775807LL - 1}},
       {"m", std::int64_t{9223372036854775807LL}},
       {"z", std::int64_t{0}}},
      {{"a", 0.1},
       {"b", 1e21},
       {"c", -0.0},
       {"d", 3.0},
       {"e", 1.0 / 3.0},
       {"f", 5e-324},
       {"g", std::numeric_limits<double>::quiet_NaN()},
       {"h", std::numeric_limits<double>::infinity()}},
      {{"empty", contracts::AnalyticsList{}}, {"taps", contracts::AnalyticsList{"One", "t\"wo", ""}}},
      {{"", std::monostate{}}, {"no", false}, {"yes", true}, {"text", std::string()}},
  };
  for (const auto& parameters : cases) {
    // In the parameters' own order.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The ordered type keeps insertion order; plain nlohmann::json would sort the names and the
    // comparison would fail for a set such as n, m, z.
    for (const auto& [name, value] : parameters) values[name] = AsJson(value);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = "Ev\"ent";
    line["parameters"] = values;
    // Indent -1 prints on one line, false leaves UTF-8 unescaped, and replace puts U+FFFD for
    // broken bytes where the default handler would throw. The library prints NaN and infinity as
    // null, so the hand-written line must too. No newline belongs to EventLine's result.
    EXPECT_EQ(LocalAnalyticsLog::EventLine("Ev\"ent", parameters),
              line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

// /dev/full answers every write with ENOSPC, as a full disk does.
TEST(LocalAnalytics, ALineThatFindsTheDiskFullIsReportedSoWithThePath) {
  LocalAnalyticsLog log("/dev/full", 0);
  std::string warnings;
  // The lambda writes to warnings by reference; warnings is declared before sub and so is
  // destroyed after it.
  auto sub = engine::Log::OnMessage().Subscribe([&warnings](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings += line + "\n";
  });
  log.ReportEvent("Other", {});
  // Read straight after ReportEvent, so the failed write must be noticed within that call and not
  // at some later flush or close.
  EXPECT_NE(warnings.find("/dev/full: the disk is full"), std::string::npos) << warnings;
}

// The file stays open between lines; a line that could not be written leaves nothing
// stuck, and the next one opens the file again.
TEST(LocalAnalytics, ALineAfterAFailedOneIsWrittenOnceTheFolderIsThere) {
  TempFolder folder;
  const std::string sub = folder.File("later");
  // The folder does not exist yet, so the log has to be constructible on a path that cannot be
  // opened.
  LocalAnalyticsLog log(sub + "/events.jsonl");
  log.ReportEvent("Lost", {});
  std::filesystem::create_directories(sub);
  log.ReportEvent("First", {});
  log.ReportEvent("Second", {});
  // "Lost" is missing from the expected text: a line that failed is dropped, not kept back for a
  // later write.
  EXPECT_EQ(engine::Files::ReadText(sub + "/events.jsonl").value_or(""),
            "{\"event\":\"First\",\"parameters\":{}}\n{\"event\":\"Second\",\"parameters\":{}}\n");
}

TEST(LocalAnalyticsDeviceId, TheLocalServiceDrawsItsIdOnceAndKeepsItForEveryRun) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  int draws = 0;
  const auto bits = [&draws]() -> std::uint64_t {
    // The two draws differ, so the expected id shows their order: the first gives the leading 16
    // hex digits, the second the last 16, with the leading zero kept.
    return ++draws == 1 ? 0x0123456789abcdefULL : 0xfedcba9876543210ULL;
  };
  // Starts as true so that the EXPECT_FALSE below proves GetDeviceId writes the flag on success.
  bool isError = true;
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberProjectManager fibers(app.GetScene());
  {
    // The inner scope stands for the first run: provider and holder end with it, while the store
    // lives on and carries the id over.
    services::LocalDeviceIdProvider service(*store, bits);
    services::AnalyticsDeviceIdHolder first(fibers, service);
    first.Initialize();
    EXPECT_EQ(first.GetDeviceId(isError), "0123456789abcdeffedcba9876543210");
    EXPECT_FALSE(isError);
    EXPECT_EQ(first.GetDeviceId(isError), "0123456789abcdeffedcba9876543210");
  }
  EXPECT_EQ(store->GetString(services::LocalDeviceIdProvider::StorageKey), "0123456789abcdeffedcba9876543210");
  services::LocalDeviceIdProvider service(*store, bits);
  services::AnalyticsDeviceIdHolder next(fibers, service);
  next.Initialize();
  EXPECT_EQ(next.GetDeviceId(isError), "0123456789abcdeffedcba9876543210") << "the next run keeps the id";
  // Two draws make one id, so a count of 2 after both runs means the second read the stored one.
  EXPECT_EQ(draws, 2) << "drawn only once";
}

// A service that answers with an error, then not at all, then with an id.
struct ScriptedIdService : contracts::IDeviceIdProvider {
  void GetDeviceId(std::function<void(const contracts::DeviceIdCallbackModel&)> callback) override {
    ++requests;
    // Holds one callback; a new request before the answer replaces the older one.
    pending = std::move(callback);
  }
  void Answer(const std::string& id, const std::string& error) {
    // The callback is taken out and pending cleared before the call, so a callback that asks again
    // at once can store its new request without having it wiped afterwards.
    auto callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(contracts::DeviceIdCallbackModel(id, error));
  }
  int requests = 0;
  std::function<void(const contracts::DeviceIdCallbackModel&)> pending;
};

TEST(AnalyticsDeviceIdHolder, AsksFromItsInitialisationAgainASecondAfterAnAnswerWithoutAnIdAndStopsAtTheFirstId) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberProjectManager fibers(app.GetScene());
  ScriptedIdService service;
  services::AnalyticsDeviceIdHolder holder(fibers, service);
  bool isError = false;
  EXPECT_EQ(service.requests, 0) << "nothing asked before the initialisation";
  holder.Initialize();
  EXPECT_EQ(service.requests, 1) << "asked at once";
  EXPECT_EQ(holder.GetDeviceId(isError), services::AnalyticsDeviceIdHolder::UnknownDevice);
  EXPECT_TRUE(isError);

  // 300 frames at 1/60 s are five seconds, well past the one-second wait, so the wait must count
  // from the answer and not from the request.
  app.Step(300, 1.0f / 60.0f);
  EXPECT_EQ(service.requests, 1) << "an unanswered request keeps the holder waiting";
  // The id comes along with an error, and the error wins.
  service.Answer("ignored", "NetworkError");
  app.Step(30, 1.0f / 60.0f);
  EXPECT_EQ(service.requests, 1);
  // 30 frames are half a second; 40 more make 70, about 1.17 s, which crosses the one-second mark
  // with room for a frame or two of delay.
  app.Step(40, 1.0f / 60.0f);
  EXPECT_EQ(service.requests, 2) << "a second after the failed answer";
  // The comma operator runs GetDeviceId first and then yields isError, so the flag checked is the
  // one this call has just written.
  EXPECT_TRUE((holder.GetDeviceId(isError), isError)) << "an answer with an error brings no id";

  service.Answer("abc123", "");
  EXPECT_EQ(holder.GetDeviceId(isError), "abc123");
  EXPECT_FALSE(isError);
  app.Step(600, 1.0f / 60.0f);
  EXPECT_EQ(service.requests, 2) << "the first id ends the asking";
}

TEST(AttributionStart, TheServiceStartsOnceWithTheDeviceIdAndStaysUnstartedAfterAnAnswerWithAnError) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "an error" : "an id");
    ScriptedIdService ids;
    engine::LocalAttributionService attribution;
    services::AttributionInitializationController start(ids, attribution, "k3yK3yk3yK3yk3yK3yk3yK");
    start.Initialize();
    ASSERT_EQ(ids.requests, 1);
    ids.Answer("abc123", failed ? "NetworkError" : "");
    // On an error the id that came with it is not passed on either: the customer id stays empty.
    EXPECT_EQ(attribution.IsStarted(), !failed);
    EXPECT_EQ(attribution.CustomerUserId(), failed ? "" : "abc123");
    // The controller does not ask again from within a failed answer.
    EXPECT_EQ(ids.requests, 1) << "asked once a run";
  }
}

}  // namespace
