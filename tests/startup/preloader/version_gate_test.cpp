// The version gate: the running version against the configured soft and hard versions,
// the update window on its shipped template, its buttons and its analytics.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/remote_config_fetch.h"
#include "contracts/analytics/analytics.h"
#include "preloader_fakes.h"
#include "startup/preloader/application_version_controller.h"
#include "storage/debug_console_storage.h"

namespace {

using namespace preloader_test;
using startup::EVersionUpdateType;

class GateFakeConfigDatabase : public config::IConfigDatabase {
 public:
  // Answers for the UpdateVersion type alone, and passes on the reader's verdict, so a record the
  // reader refuses looks to the caller like no configuration.
  bool TryGetConfig(config::EConfigType type, const config::ConfigTextReader& reader) override {
    if (type != config::EConfigType::UpdateVersion || !text) return false;
    // As the configuration's serializer does: a record of the wrong shape is not taken.
    return reader(*text);
  }
  // Empty means there is no record at all, which is a different case from a record that is present
  // but has the wrong shape.
  std::optional<std::string> text;
};

class GateFakeFetchStorage : public config::IRemoteConfigFetchStorage {
 public:
  bool IsConfigNotFound() const override { return notFound; }
  void SetIsConfigNotFound(bool value) override { notFound = value; }
  bool notFound = false;
};

class GateFakeAnalytics : public contracts::IAnalyticsMediator {
 public:
  // Flattens an event to one string, such as "UIUpdate Action=showwindow
  // CurrentWindow=SoftUpdate", so a test can compare a whole history at once. std::get throws if a
  // parameter holds anything but a string, which fails the test.
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    std::string line = message;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + std::get<std::string>(value);
    events.push_back(line);
  }
  std::vector<std::string> events;
};

// The versions are pasted in unescaped. Text such as "x.y" still gives valid JSON with an
// unreadable version in it, but a quote or backslash would break the record itself.
std::string Record(const std::string& soft, const std::string& hard) {
  return R"({"SoftVersion": ")" + soft + R"(", "HardVersion": ")" + hard + R"("})";
}

// The gate is built from the members above it and the tracker from the gate, so their order must
// be kept. The subscriptions come last and are dropped first, while the journal they write to
// still exists.
struct VersionGate : PreloaderScene, ::testing::Test {
  GateFakeConfigDatabase database;
  GateFakeFetchStorage fetchStorage;
  GateFakeAnalytics analytics;
  PreloaderFakeCanvasMatch canvasMatch;
  PreloaderFakeLinks links;
  config::ApplicationVersionProvider version{"1.2.0"};
  startup::ApplicationVersionConfigProvider provider{database};
  ui::LazyView<startup::UpdateVersionView> view =
      Lazy<startup::UpdateVersionView>("ui/preloader/update_version_window");
  storage::DebugConsoleStorage debugConsole;
  startup::ApplicationVersionController gate{view, provider, version, fetchStorage, canvasMatch, links, debugConsole};
  startup::ApplicationVersionAnalyticsTracker tracker{analytics, gate};
  std::vector<std::string> journal;
  engine::SubscriptionBag subs;

  // Each window event notes whether the window was up at that moment. "showed 0" without "
  // visible" therefore means the event came before the window appeared, and "wait visible" that it
  // came after.
  VersionGate() {
    subs += gate.OnDone.Subscribe([this] { journal.push_back("done"); });
    subs += gate.OnWindowShowed.Subscribe([this](EVersionUpdateType t) {
      journal.push_back("showed " + std::to_string(static_cast<int>(t)) + (WindowVisible() ? " visible" : ""));
    });
    subs += gate.OnVersionUpdateWait.Subscribe(
        [this] { journal.push_back(std::string("wait") + (WindowVisible() ? " visible" : "")); });
  }
  // The text has to be in place before Initialize, which is where the provider takes it up.
  void Configure(const std::string& soft, const std::string& hard) {
    database.text = Record(soft, hard);
    provider.Initialize();
  }
  // TryGet may give null when there is no view yet, and that counts as not visible.
  bool WindowVisible() const {
    auto* v = view.TryGet();
    return v && v->Owner().ActiveInHierarchy();
  }
  engine::GameObject& Window() { return view.Get().Owner(); }
};

// Which window a version meets, given the configured versions and the fetch.
TEST_F(VersionGate, ShowsNoWindowTheSoftOrTheHardOne) {
  struct Case {
    const char* running;
    const char* soft;
    const char* hard;
    bool notFound;
    EVersionUpdateType expected;
  };
  for (const Case c : {
           Case{"1.2.0", "1.2.1", "1.2", false, EVersionUpdateType::Soft},  // 1.2 is lower than 1.2.0
           Case{"1.2.0", "1.2.0", "1.0", false, EVersionUpdateType::None},  // equal to the soft version
           Case{"1.2.0", "1.1", "1.1", false, EVersionUpdateType::None},
           Case{"1.2.0", "2.0", "1.3", false, EVersionUpdateType::Hard},
           Case{"1.2.0", "1.0", "1.0", true, EVersionUpdateType::Hard},  // no configuration for this version
           Case{"1.2.0.7", "1.2.0.8", "1.2.0.7", false, EVersionUpdateType::Soft},
       }) {
    SCOPED_TRACE(testing::Message() << c.running << " soft " << c.soft << " hard " << c.hard);
    journal.clear();
    version.SetVersion(c.running);
    fetchStorage.notFound = c.notFound;
    Configure(c.soft, c.hard);
    // A gate that has made its check passes at once on the next Launch, so without this the later
    // cases would not be compared at all.
    gate.Reset();
    // No button is pressed in this loop, so a window from an earlier case could still be up. Left
    // there, it would turn "showed" into "showed ... visible" and fail the None cases.
    if (auto* v = view.TryGet()) v->HideQuick();
    gate.Launch();
    if (c.expected == EVersionUpdateType::None) {
      EXPECT_EQ(journal, std::vector<std::string>{"done"});
      EXPECT_FALSE(WindowVisible());
      continue;
    }
    // The enum's number is part of the entry: Soft gives "showed 0" and Hard gives "showed 1".
    const std::string type = std::to_string(static_cast<int>(c.expected));
    EXPECT_EQ(journal, (std::vector<std::string>{"showed " + type, "wait visible"}))
        << "told before it shows, waiting after; the start-up holds";
    EXPECT_EQ(view.Get().IsSoftView(), c.expected == EVersionUpdateType::Soft);
    EXPECT_EQ(gate.CurrentUpdateType(), c.expected);
  }
}

// The tester's switch lifts only the forced update of a newer hard version: a missing
// configuration still forces it, and the soft comparison still runs.
TEST_F(VersionGate, TheDebugSwitchSkipsOnlyTheForcedUpdateOfANewerHardVersion) {
  struct Case {
    const char* soft;
    const char* hard;
    bool notFound;
    EVersionUpdateType expected;
  };
  // Stays on for all three cases, with 1.2.0 running. The first two are below hard 1.3 and would
  // be Hard without it; with it the soft version decides, so 1.0 gives None and 2.0 gives Soft.
  debugConsole.SetIsHardTutorialDisable(true);
  for (const Case c : {
           Case{"1.0", "1.3", false, EVersionUpdateType::None},
           Case{"2.0", "1.3", false, EVersionUpdateType::Soft},
           Case{"1.0", "1.0", true, EVersionUpdateType::Hard},
       }) {
    SCOPED_TRACE(testing::Message() << "soft " << c.soft << " hard " << c.hard << " not found " << c.notFound);
    journal.clear();
    fetchStorage.notFound = c.notFound;
    Configure(c.soft, c.hard);
    gate.Reset();
    if (auto* v = view.TryGet()) v->HideQuick();
    gate.Launch();
    if (c.expected == EVersionUpdateType::None) {
      EXPECT_EQ(journal, std::vector<std::string>{"done"});
      continue;
    }
    EXPECT_EQ(gate.CurrentUpdateType(), c.expected);
  }
}

TEST_F(VersionGate, UnreadableVersionsLetThePlayerThroughWithALine) {
  struct Case {
    std::optional<std::string> record;
    bool hardRead, softRead;
  };
  // The hard version is read first, and a failure there ends the reading: with hard "abc" the soft
  // "1.3" is not offered either, though it is well formed. With hard "1.3" and soft "x.y" the hard
  // one is kept. The last record has a number where text is expected and yields neither.
  for (const Case& c : {Case{Record("1.3", "abc"), false, false}, Case{Record("x.y", "1.3"), true, false},
                        Case{std::nullopt, false, false}, Case{std::string("{\"SoftVersion\": 5}"), false, false}}) {
    SCOPED_TRACE(c.record.value_or("no record"));
    journal.clear();
    database.text = c.record;
    // The same provider is initialized again for each case and must forget the previous result:
    // the second case leaves a hard version behind, and the third expects none.
    provider.Initialize();
    EXPECT_EQ(provider.HardVersion().has_value(), c.hardRead);
    EXPECT_EQ(provider.SoftVersion().has_value(), c.softRead);
    gate.Reset();
    // The capture covers Launch alone, and the whole output is compared, so one message and
    // nothing else may be printed.
    testing::internal::CaptureStdout();
    gate.Launch();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ApplicationVersionController: Invalid config.\n");
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
    EXPECT_TRUE(analytics.events.empty());
  }
}

TEST_F(VersionGate, UpdateOpensTheStoreNextFrameAndKeepsWaitingLaterGoesOn) {
  // 1.2.0 is above hard 1.0 and below soft 1.3, which gives the soft window with its Later button.
  Configure("1.3", "1.0");
  gate.Launch();
  ASSERT_TRUE(WindowVisible());
  EXPECT_EQ(canvasMatch.asked, std::vector<ui::ECanvasType>{ui::ECanvasType::UpdateVersion});

  ASSERT_TRUE(Click(Window(), "OkSoftButton"));
  EXPECT_TRUE(links.log.empty()) << "the store opens on the next frame";
  gate.CustomUpdate(0.016f);
  EXPECT_EQ(links.log, std::vector<std::string>{"store"});
  // An update without a new tap opens nothing, so one tap is served once and not on every frame
  // that follows.
  gate.CustomUpdate(0.016f);
  EXPECT_EQ(links.log.size(), 1u);
  EXPECT_TRUE(WindowVisible());
  ASSERT_TRUE(Click(Window(), "OkSoftButton"));
  gate.CustomUpdate(0.016f);
  EXPECT_EQ(links.log.size(), 2u) << "every tap opens the page again";
  EXPECT_EQ(journal, (std::vector<std::string>{"showed 0", "wait visible"}));

  // This is what ends the step: the update button leaves the window up and the start-up held
  // however often it is tapped, while Later hides the window and reports done.
  ASSERT_TRUE(Click(Window(), "LaterButton"));
  EXPECT_FALSE(WindowVisible());
  EXPECT_EQ(journal.back(), "done");
  EXPECT_EQ(analytics.events, (std::vector<std::string>{
                                  "UIUpdate Action=showwindow CurrentWindow=SoftUpdate",
                                  "UIUpdate Action=clickupdatenow CurrentWindow=SoftUpdate",
                                  "UIUpdate Action=clickupdatenow CurrentWindow=SoftUpdate",
                                  "UIUpdate Action=clickupdatelater CurrentWindow=SoftUpdate",
                              }));

  // Checked once per preloader scope: a second run passes at once.
  journal.clear();
  gate.Launch();
  EXPECT_EQ(journal, std::vector<std::string>{"done"});
}

TEST_F(VersionGate, TheHardWindowOffersOnlyTheUpdate) {
  // 1.2.0 is below both versions, so the soft window would fit as well, but the hard one takes
  // precedence.
  Configure("2.0", "2.0");
  gate.Launch();
  ASSERT_TRUE(WindowVisible());
  // Click is expected to return false for both buttons, so the hard window gives no way round the
  // update.
  EXPECT_FALSE(Click(Window(), "LaterButton"));
  EXPECT_FALSE(Click(Window(), "CloseButton"));
  ASSERT_TRUE(Click(Window(), "OkHardButton"));
  gate.CustomUpdate(0.016f);
  EXPECT_EQ(links.log, std::vector<std::string>{"store"});
  EXPECT_EQ(journal, (std::vector<std::string>{"showed 1", "wait visible"})) << "never done";
  EXPECT_EQ(analytics.events.back(), "UIUpdate Action=clickupdatenow CurrentWindow=HardUpdate");
}

}  // namespace
