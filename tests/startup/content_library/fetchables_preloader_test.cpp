#include "startup/content/library/fetchables_preloader.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/fiber_test_double.h"
#include "fakes/log_capture.h"
#include "startup/content_library/library_content_fakes.h"

namespace {

using startup::FetchablesPreloader;

constexpr float kMegabytes = 0.000001f;

std::string Fmt(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Every event of the preloader as one line, in order.
struct Recorder {
  explicit Recorder(FetchablesPreloader& preloader) {
    subs.push_back(preloader.OnPreloadDone.Subscribe([this] { lines.push_back("Done"); }));
    subs.push_back(preloader.OnPreloadStart.Subscribe([this] { lines.push_back("Start"); }));
    subs.push_back(preloader.OnPreloadError.Subscribe([this](const std::string& m) { lines.push_back("Error " + m); }));
    subs.push_back(
        preloader.OnStartLoadBundle.Subscribe([this](const std::string& l) { lines.push_back("Bundle " + l); }));
    subs.push_back(
        preloader.OnFinishLoadBundle.Subscribe([this](const std::string& l) { lines.push_back("Finished " + l); }));
    subs.push_back(preloader.OnSizeCalculated.Subscribe([this](float s) { lines.push_back("Size " + Fmt(s)); }));
    subs.push_back(preloader.OnSizeLoaded.Subscribe([this](float s) { lines.push_back("Loaded " + Fmt(s)); }));
    subs.push_back(
        preloader.OnCountCalculated.Subscribe([this](int c) { lines.push_back("Count " + std::to_string(c)); }));
    subs.push_back(
        preloader.OnCountLoaded.Subscribe([this](int c) { lines.push_back("Counted " + std::to_string(c)); }));
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
  std::vector<engine::Subscription> subs;
};

struct PreloaderTest : ::testing::Test {
  PreloaderTest() { service.keys = {{"a", {2'000'000}}, {"b", {0}}, {"c", {1'000'000}}, {"d", {500'000}}}; }
  // Ends the oldest download that is still running.
  void FinishNextDownload(bool fail = false) {
    for (auto& [key, op] : service.downloads)
      if (!op->IsDone()) {
        if (fail)
          service.Fail(*op, "cannot fetch " + key);
        else
          op->Succeed();
        return;
      }
  }
  library_fakes::ScriptedContentService service;
  app::testing::FiberTestDouble fibers;
  FetchablesPreloader preloader{fibers, service};
  Recorder events{preloader};
};

TEST_F(PreloaderTest, AVisibleRunSizesOnceEachLabelThenDownloadsOneAfterAnotherWithProgress) {
  preloader.StartPreload({"a", "b", "a", "c"}, kMegabytes);
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Count 3", "Size 3.00", "Start", "Bundle a", "Loaded 0.00"}));
  service.progress = 0.5f;
  fibers.Frame();
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Loaded 1.00"}));
  FinishNextDownload();
  fibers.Frame();
  // b was cached by the service (size 0): no bundle events, but it is counted.
  service.progress = 0.25f;
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Finished a", "Counted 1", "Loaded 1.00"}));
  FinishNextDownload();
  fibers.Frame();
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Counted 2", "Bundle c", "Loaded 1.25"}));
  FinishNextDownload();
  fibers.Frame();
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Finished c", "Counted 3", "Done"}));
  EXPECT_EQ(preloader.LoadedLabels(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(service.sizes.size(), 3u);

  // A new run sizes only what this run of the game has not loaded.
  service.sizes.clear();
  service.progress = 0.5f;
  preloader.StartPreload({"c", "d", "a"}, kMegabytes);
  ASSERT_EQ(service.sizes.size(), 1u);
  EXPECT_EQ(service.sizes[0].first, "d");
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Count 1", "Size 0.50", "Start", "Bundle d", "Loaded 0.25"}));
}

TEST_F(PreloaderTest, NothingLeftToDownloadWalksTheLabelsSilently) {
  // Every label cached by the service: no bundle, size or count events after the size.
  service.keys = {{"a", {0}}, {"b", {0}}};
  preloader.StartPreload({"a", "b"}, kMegabytes);
  FinishNextDownload();
  fibers.Frame();
  FinishNextDownload();
  fibers.Frame();
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Count 2", "Size 0.00", "Start", "Done"}));
  EXPECT_EQ(preloader.LoadedLabels(), (std::vector<std::string>{"a", "b"}));
  // All of them loaded in this run: nothing is asked, and the run ends at once.
  service.sizes.clear();
  preloader.StartPreload({"b", "a"}, kMegabytes);
  EXPECT_TRUE(service.sizes.empty());
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Count 0", "Size 0.00", "Start", "Done"}));
}

TEST_F(PreloaderTest, AFailedSizeRequestIsReportedOnceAndEndsTheRun) {
  service.keys["b"].sizeFails = true;
  preloader.StartPreload({"a", "b", "c"}, kMegabytes);
  fibers.Frame(3);
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Error no pack holds b"}));
  EXPECT_TRUE(preloader.LoadedLabels().empty());
  EXPECT_TRUE(service.downloads.empty());
}

TEST_F(PreloaderTest, AFailedDownloadIsReportedOnceKeepsTheLabelsBeforeAndARetrySizesTheRest) {
  service.completeAtOnce = {"a"};  // complete at its first test: no size polled
  preloader.StartPreload({"a", "c", "d"}, kMegabytes);
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Count 3", "Size 3.50", "Start", "Bundle a", "Finished a",
                                                     "Counted 1", "Bundle c", "Loaded 0.00"}));
  FinishNextDownload(/*fail=*/true);
  fibers.Frame(3);
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"Error cannot fetch c"}));
  EXPECT_EQ(preloader.LoadedLabels(), (std::vector<std::string>{"a"}));
  service.sizes.clear();
  preloader.StartPreload({"a", "c", "d"}, kMegabytes);
  ASSERT_EQ(service.sizes.size(), 2u);
  EXPECT_EQ(service.sizes[0].first, "c");
  EXPECT_EQ(service.sizes[1].first, "d");
}

TEST_F(PreloaderTest, StopEndsTheRunWithoutAnotherEventAndDoesNothingBeforeAStart) {
  preloader.StopPreload();
  service.sizesAtOnce = false;
  preloader.StartPreload({"a"}, kMegabytes);
  fibers.Frame();
  preloader.StopPreload();
  service.sizes[0].second->SetBytes(5);
  service.sizes[0].second->Succeed();
  fibers.Frame(3);
  EXPECT_TRUE(events.Take().empty());
  preloader.StopPreload();  // again, after the end: nothing
  // After Dispose a run raises to nobody.
  service.sizesAtOnce = true;
  preloader.Dispose();
  preloader.StartPreload({"b"}, kMegabytes);
  fibers.Frame(2);
  EXPECT_TRUE(events.Take().empty());
}

TEST(PreloaderApproximately, ComparesRelativeToTheLargerAndTreatsOnlyTinyValuesAsZero) {
  EXPECT_TRUE(startup::Approximately(0.0f, 0.0f));
  EXPECT_TRUE(startup::Approximately(1.0f, 1.0f - 1e-7f));
  EXPECT_FALSE(startup::Approximately(1.0f, 0.999f));
  EXPECT_FALSE(startup::Approximately(0.0f, 1e-6f));
  EXPECT_TRUE(startup::Approximately(1e6f, 1e6f + 0.5f));
}

TEST_F(PreloaderTest, DebugLinesWriteTheWaitedDownloadsFlagAndFractionAsTheyAlwaysHave) {
  preloader.EnableDebug(true);
  fakes::LogCapture log(engine::LogLevel::Info);
  service.progress = 0.5f;
  preloader.StartPreload({"a"}, kMegabytes);
  EXPECT_TRUE(log.Contains("Starting: wait size a")) << log.lines.size();
  EXPECT_TRUE(log.Contains("Starting: start download label a"));
  EXPECT_TRUE(log.Contains("Starting: wait download label: a is done: False percent: 0.495"))
      << (log.lines.empty() ? std::string() : log.lines.back());
  FinishNextDownload();
  fibers.Frame();
}

}  // namespace
