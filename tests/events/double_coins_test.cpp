// The double-coins event: its configuration and its checks, the saved record, a run
// started by the launch step, the shop's modifier that multiplies a qualifying
// purchase once, and the analytics of both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/time_texts.h"
#include "engine/core/load_result.h"
#include "events/battle_pass_test_support.h"
#include "events/double_coins/analytics/double_coins_analytics.h"
#include "events/double_coins/home/double_coins_home.h"
#include "events/double_coins/model/double_coins_config.h"
#include "events/double_coins/model/double_coins_controller.h"
#include "events/double_coins/model/double_coins_storage.h"
#include "fakes/analytics_fakes.h"
#include "fakes/log_capture.h"
#include "services/analytics/purchase_analytics.h"
#include "shop/window/shop_contracts.h"

namespace double_coins_test {

using economy::CurrencyItemData;
using economy::ECurrencyType;
using events::EventDoubleCoinsConfigData;
using ui::EWindowType;

// The offer that most tests buy. Its name must match the literal "coins_pack_1" in the storage
// test's expected record text.
constexpr const char* kPack = "coins_pack_1";

// Builds one group of two conditions, the start with Comparer 1 and the end with Comparer 0. The
// result is a JSON array of its own but not yet a list of groups: callers join several with commas
// and put the outer brackets around them, as kRunning does for one.
std::string Window(const std::string& start, const std::string& end) {
  return R"([{"Condition": 8, "Comparer": 1, "String": ")" + start +
         R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + end + R"("}])";
}

// The test clock stands at 12/29/2026 12:00: this window runs.
const std::string kRunning = "[" + Window("12/28/2026 10:00", "12/30/2026 10:00") + "]";

// Pastes groups into the text as it stands, so it must already be a whole JSON array of groups.
// The defaults describe a run that doubles coins and takes its end from its windows. The cases
// that pass triggerDate 0 get their length from hours instead, which is why they vary that number.
std::string Record(const std::string& groups, int multiplier = 2, int triggerDate = 1, int single = 1, int abort = 0,
                   int hours = 48) {
  return R"({"_eventTimeH": )" + std::to_string(hours) + R"(, "_triggerDate": )" + std::to_string(triggerDate) +
         R"(, "_coinMultiplier": )" + std::to_string(multiplier) + R"(, "_abortEventIsNonPayment": )" +
         std::to_string(abort) + R"(, "_positionSingleCoinsBonus": )" + std::to_string(single) +
         R"(, "_conditionDatas": )" + groups + "}";
}

// Uses EXPECT and not ASSERT because a function that returns a value cannot hold a fatal gtest
// assertion. A text that fails to read therefore marks the test as failed, and the caller goes on
// with whatever data was left.
EventDoubleCoinsConfigData Read(const std::string& text) {
  EventDoubleCoinsConfigData data;
  const auto read = events::ReadConfig(text, data);
  EXPECT_TRUE(read) << (read ? "" : read.Error().Text());
  return data;
}

// The window stack as far as the event sees it: opening is at once, and the
// listeners hear of every switch.
class Windows : public ui::IUiController {
 public:
  EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(EWindowType w) override { OpenSingle(w); }
  void OpenSingle(EWindowType w) override { SwitchTo(w); }
  void OpenReplace(EWindowType w) override { OpenSingle(w); }
  void BackOnce() override { SwitchTo(EWindowType::MainWindow); }
  void BackFull() override { SwitchTo(EWindowType::MainWindow); }
  void SetState(ui::EPanelType, bool) override {}
  // Updates current before it tells the listeners, so one that asks Current() while being told
  // already gets the new window. A switch to the window that is already current is not filtered
  // out and reaches the listeners too.
  void SwitchTo(EWindowType to) {
    opened.push_back(to);
    const EWindowType from = current;
    current = to;
    for (auto* listener : listeners) listener->OnAfterWindowSwitch(to, from);
  }
  // Raw pointers that are not owned. An object in this list must outlive the last switch.
  std::vector<ui::IAfterWindowSwitchListener*> listeners;
  std::vector<EWindowType> opened;
  EWindowType current = EWindowType::MainWindow;
  bool switching = false;
};

// Counts the requests to show the panel, so a test can tell a launch that reached the panel from
// one that did not.
class Panel : public events::IEventDoubleCoinsPanel {
 public:
  void TryShowPanel() override { ++shown; }
  int shown = 0;
};

// Writes the product's id and nothing else, so a "CoinsBonus" key found in a purchase report
// cannot come from here.
class PurchaseKeys : public services::ICommonIAPAnalyticsHelper {
 public:
  void WritePurchaseFail(const std::string&, const std::string&, contracts::AnalyticsParameters&) override {}
  void WritePurchaseSuccess(const shop::PurchasedProduct& product, contracts::AnalyticsParameters& data) override {
    data["ProductId"] = product.ProductId;
  }
};

// Buys nothing. The analytics test needs it for the inherited OnPurchaseChangedItems, which it
// raises itself in place of a real purchase.
class Buying : public shop::IShopBuyingController {
 public:
  void TryBuyShopOffer(const std::string&) override {}
};

// The saved side and one scene over it.
struct Event {
  // Members are built in the order of their declaration below, whatever the order in this list, so
  // what the controller, modifier and launcher are given must stay declared above them. The record
  // is set here but no run starts: a test calls launcher.Launch() for that.
  explicit Event(const std::string& record)
      : config(database, parser, clock),
        controller(storage, clock, config, fibers, windows),
        modifier(storage, config, controller),
        launcher(storage, conditions, config, clock, controller, panel) {
    config.SetRecord(Read(record));
    // Without this line the controller would hear of no window switch, and neither the return to
    // the main window nor the opening of the shop would reach it.
    windows.listeners.push_back(&controller);
    launcher.OnDone.Subscribe([this] { ++done; }).Detach();
    controller.OnStartedEvent.Subscribe([this] { ++started; }).Detach();
    controller.OnShowWindow.Subscribe([this](const std::string& from) { shownFrom.push_back(from); }).Detach();
  }

  // The shop opened, the buy tap, then the store's completion.
  std::vector<CurrencyItemData> Buy(const std::string& offer, std::vector<CurrencyItemData> items, bool& changed) {
    // Going through the main window first makes the shop open anew even if an earlier purchase
    // left it current. The opening has to come before SavePurchase, because a tap is remembered
    // only if the shop was opened during a run.
    windows.SwitchTo(EWindowType::MainWindow);
    windows.SwitchTo(EWindowType::Shop);
    modifier.SavePurchase(offer);
    return Complete(offer, std::move(items), changed);
  }
  // Runs the completion alone, without opening the shop or tapping, for tests that set up those
  // steps themselves. The caller reads in changed whether the modifier altered the items.
  std::vector<CurrencyItemData> Complete(const std::string& offer, std::vector<CurrencyItemData> items, bool& changed) {
    // The modifier compares the offer with the remembered one, so this must run before
    // ClearPurchase. The other way round, no purchase would be multiplied.
    auto granted = modifier.GetModifiedPurchase(offer, items, changed);
    modifier.ClearPurchase();
    return granted;
  }
  // Shortcut for a pack holding a single coin item. With the default multiplier 2 and a run going
  // on, 500 comes back as 1000. It drops the changed flag, so tests that care about it call Buy or
  // Complete.
  int CoinsOf(const std::string& offer, int coins) {
    bool changed = false;
    const auto granted = Buy(offer, {{ECurrencyType::Coin, coins}}, changed);
    return granted.front().IntField();
  }

  bp_testing::Clock clock;
  bp_testing::DateConditions conditions{clock};
  bp_testing::TextConfigDatabase database;
  app::TimeParser parser;
  events::EventDoubleCoinsStorage storage;
  events::EventDoubleCoinsConfigProvider config;
  app::testing::FiberTestDouble fibers;
  Windows windows;
  Panel panel;
  events::EventDoubleCoinsController controller;
  events::EventDoubleCoinsPurchaseModifierItem modifier;
  events::EventDoubleCoinsLauncher launcher;
  // Counts how often the launch step reported that it was finished, which may be during Launch()
  // or later, on the return to the main window.
  int done = 0;
  int started = 0;
  // The source named at each opening of the event window, in order: "auto" from the launch step,
  // "manually" from the test's own call.
  std::vector<std::string> shownFrom;
};

// The shipped runs: a record fit to run, a window every week from now to the end of 2029.
TEST(DoubleCoinsConfig, TheShippedRecordRunsEveryWeekThroughTheEndOf2029) {
  const auto text = engine::ReadTextFile(DINER_CONTENT_DIR "/config/defaults/EventDoubleCoins.json");
  ASSERT_TRUE(text) << text.Error().Text();
  Read(*text);
  Event event(*text);
  // Probes one moment a week, at noon, from 31 December 2026 to 27 December 2029. A finish date
  // later than the probe means that a window has begun and not yet ended. A gap in the schedule
  // gives an earlier date or the minimum date, and the tick count in the message tells which week
  // failed.
  for (engine::DateTime day(2026, 12, 31, 12, 0); day < engine::DateTime(2030, 1, 1); day = day.AddDays(7)) {
    event.clock.now = day;
    EXPECT_GT(event.config.GetFinishDate(), day) << day.Ticks();
  }
}

TEST(DoubleCoinsConfig, TheFinishDateIsTheEndOfTheLastWindowBegun) {
  struct Case {
    const char* what;
    std::string groups;
    engine::DateTime finish;
  };
  // All rows are judged at the clock's 29 December 2026, 12:00. With both windows begun, the one
  // that ended on 22 December gives way to the later one, which ends on the 30th. If none has
  // begun, the answer is the minimum date, and a group with an empty start counts as not begun
  // even though its end lies ahead.
  const std::vector<Case> cases = {
      {"one running, one to come",
       "[" + Window("12/28/2026 10:00", "12/30/2026 10:00") + "," + Window("01/04/2027 10:00", "01/06/2027 10:00") +
           "]",
       engine::DateTime(2026, 12, 30, 10, 0)},
      {"both begun",
       "[" + Window("12/20/2026 10:00", "12/22/2026 10:00") + "," + Window("12/28/2026 10:00", "12/30/2026 10:00") +
           "]",
       engine::DateTime(2026, 12, 30, 10, 0)},
      {"only to come", "[" + Window("01/04/2027 10:00", "01/06/2027 10:00") + "]", engine::DateTime::MinValue},
      {"an empty start is skipped",
       R"([[{"Condition": 8, "Comparer": 1, "String": ""}, {"Condition": 8, "Comparer": 0, "String": "01/01/2027 10:00"}]])",
       engine::DateTime::MinValue},
  };
  for (const auto& c : cases) {
    Event event(Record(c.groups));
    EXPECT_EQ(event.config.GetFinishDate(), c.finish) << c.what;
    // Record() writes no key for this threshold, so 24 is what the config answers when the record
    // is silent about it.
    EXPECT_EQ(event.config.ShowWindowTresHoldH(), 24) << c.what;
  }
}

// Records are taken as they read: a run starts with each of them, and only a pack that
// the multiplier would shrink, or push beyond a coin balance, keeps its configured coins.
TEST(DoubleCoinsConfig, OddRecordsStillRunAndLoseNoCoins) {
  struct Case {
    const char* what;
    std::string record;
    float remaining;  // seconds of the run just started
    int coins;        // granted for a pack of 500
    bool logged;      // the purchase logs why it kept the pack's coins
  };
  // From 29 December 12:00 to 30 December 10:00 is 22 hours, or 79200 seconds. A float holds that
  // number exactly, so the test can compare with EXPECT_EQ.
  const float kToTheWindowsEnd = 22 * 3600.0f;
  // A pack of 500 times 1000 gives 500000, while 500 times 5000000 would be 2500000000, more than
  // a 32-bit int holds, so the pack stays at 500 and the reason is logged. The last three rows
  // also keep 500 but log nothing: no time remains in their run, so the multiplier is not at
  // fault. The length of -5 shows that the remaining time stops at zero and does not go negative.
  const std::vector<Case> cases = {
      {"multiplier 1000", Record(kRunning, 1000), kToTheWindowsEnd, 500000, false},
      {"multiplier 1", Record(kRunning, 1), kToTheWindowsEnd, 500, false},
      {"multiplier 0", Record(kRunning, 0), kToTheWindowsEnd, 500, true},
      {"multiplier -3", Record(kRunning, -3), kToTheWindowsEnd, 500, true},
      {"multiplier beyond a balance", Record(kRunning, 5000000), kToTheWindowsEnd, 500, true},
      {"a window without its end", Record(R"([[{"Condition": 8, "Comparer": 1, "String": "12/28/2026 10:00"}]])"), 0.0f,
       500, false},
      {"no length for a run without windows", Record(kRunning, 2, 0, 1, 0, 0), 0.0f, 500, false},
      {"a negative length", Record(kRunning, 2, 0, 1, 0, -5), 0.0f, 500, false},
  };
  for (const auto& c : cases) {
    // Declared before the Event and anew for each case, so the expected count of lines also covers
    // setting the record and launching, and no line carries over from the row before.
    fakes::ErrorLog errors;
    Event event(c.record);
    EXPECT_TRUE(event.config.IsUsable()) << c.what;
    event.launcher.Launch();
    EXPECT_EQ(event.storage.StartCount(), 1) << c.what;
    EXPECT_EQ(event.controller.GetRemainingTime(), c.remaining) << c.what;
    event.windows.SwitchTo(EWindowType::MainWindow);
    EXPECT_EQ(event.CoinsOf(kPack, 500), c.coins) << c.what;
    EXPECT_EQ(errors.lines.size(), c.logged ? 1u : 0u) << c.what << "\n" << errors.All();
  }
}

// Follows the change count call by call: a real change adds one, a repeated value adds none.
// Clearing the list, adding the pack, setting the start count and setting the purchase id make
// four, although the last three calls are made twice each.
TEST(DoubleCoinsStorage, ChangesOnlyWhatDiffersAndReadsBackItsRecord) {
  events::EventDoubleCoinsStorage storage;
  int changes = 0;
  storage.OnDataChanged.Subscribe([&] { ++changes; }).Detach();
  EXPECT_FALSE(storage.IsFirstStarted());
  EXPECT_FALSE(storage.IsPurchasedItem(kPack));
  storage.ClearAllPurchased();    // no list: nothing
  storage.AddToAllPurchased("");  // makes the list, no change
  EXPECT_EQ(changes, 0);
  storage.ClearAllPurchased();  // an empty list: still a change
  EXPECT_EQ(changes, 1);
  storage.AddToAllPurchased(kPack);
  storage.AddToAllPurchased(kPack);
  storage.SetStartCount(1);
  storage.SetStartCount(1);
  storage.SetPurchaseId(kPack);
  storage.SetPurchaseId(kPack);
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(storage.IsPurchasedItem(kPack));
  EXPECT_TRUE(storage.IsFirstStarted());

  const std::string text = storage.WriteRecord();
  // Compares the whole text, so the names and order of the keys are fixed here, as is the zero
  // written for a time that was not set. Renaming or moving a field in the saved record breaks
  // this check.
  EXPECT_EQ(text, R"({"EventStartTime":0,"EventFinishTime":0,"LastTimeMetaWindowShowed":0,"StartCount":1,)"
                  R"("PurchaseId":"coins_pack_1","AllPurchased":["coins_pack_1"]})");
  const auto parsed = storage.ParseRecord(text);
  // Fatal on purpose: the result is dereferenced below, which needs a parsed value.
  ASSERT_TRUE(parsed);
  events::EventDoubleCoinsStorage again;
  again.SetData(*parsed);
  EXPECT_EQ(again.Data(), storage.Data());
  // The value holds an int and not the record type. SetData must leave the data loaded just before
  // untouched, neither clearing it nor throwing.
  again.SetData(std::any(42));  // not a record: ignored
  EXPECT_EQ(again.Data(), storage.Data());
}

// Follows two launches in one run. The first opens the event window and holds back its done signal
// until the main window returns, while the second has no window to wait for.
TEST(DoubleCoinsLaunch, AFreshRunOpensTheWindowOnceADayAndIsDoneBackAtTheMainWindow) {
  Event event(Record(kRunning));
  event.launcher.Launch();
  EXPECT_EQ(event.storage.StartCount(), 1);
  EXPECT_EQ(event.started, 1);
  EXPECT_EQ(event.panel.shown, 1);
  EXPECT_EQ(event.shownFrom, std::vector<std::string>{"auto"});
  EXPECT_EQ(event.storage.EventFinishTime(), engine::DateTime(2026, 12, 30, 10, 0));
  // The event window is still open here. Reporting done now would let whatever waits for the
  // launch step go on behind it.
  EXPECT_EQ(event.done, 0);
  event.windows.SwitchTo(EWindowType::MainWindow);
  EXPECT_EQ(event.done, 1);

  // The next home start within a day: the panel, no window, done at once.
  event.clock.now = event.clock.now.AddHours(2);
  // At 14:00 the run has 20 hours left and the window was shown two hours ago, less than the
  // threshold of 24. So the start count stays at 1 and done rises within this call, without a
  // window switch.
  event.launcher.Launch();
  EXPECT_EQ(event.storage.StartCount(), 1);
  EXPECT_EQ(event.panel.shown, 2);
  EXPECT_EQ(event.shownFrom.size(), 1u);
  EXPECT_EQ(event.done, 2);
}

// The main window comes back twice on this path, once on the way to the shop and once after it,
// yet done may rise by one only.
TEST(DoubleCoinsLaunch, TheWayThroughTheShopCountsAsOneReturnToTheMainWindow) {
  Event event(Record(kRunning));
  event.launcher.Launch();
  event.windows.SwitchTo(EWindowType::MainWindow);  // the window closing
  // The return just above already counted once, so the counter starts afresh for the way through
  // the shop.
  event.done = 0;
  event.controller.ShowEventWindow("manually");
  // The use button: the window starts closing, then the shop is asked for.
  event.windows.switching = true;
  event.controller.TryShowBankWindow();
  event.windows.SwitchTo(EWindowType::MainWindow);  // the window closes on its way to the shop
  // A frame passes while the switch is still marked as going on. The request has to wait, or the
  // shop would open in the middle of another window's closing.
  event.fibers.Frame();
  EXPECT_NE(event.windows.current, EWindowType::Shop);
  event.windows.switching = false;
  event.fibers.Frame(2);
  EXPECT_EQ(event.windows.current, EWindowType::Shop);
  EXPECT_TRUE(event.controller.IsActiveEventWhenOpenShop());
  event.windows.SwitchTo(EWindowType::MainWindow);
  EXPECT_FALSE(event.controller.IsActiveEventWhenOpenShop());
  EXPECT_EQ(event.done, 1);
  EXPECT_EQ(event.shownFrom, (std::vector<std::string>{"auto", "manually"}));
}

TEST(DoubleCoinsLaunch, AWindowNotYetBegunEndsTheRunAtOnceAndItStartsAgainEachTime) {
  Event event(Record("[" + Window("01/04/2027 10:00", "01/06/2027 10:00") + "]"));
  // Rules that hold while no window has begun: the run ends at the minimum date.
  event.config.SetRecord(Read(Record("[[]]")));
  // The run is over as soon as it starts, so the next launch finds none in progress and starts
  // another: the start count and done both equal the number of launches. The panel stays hidden
  // because no time remains.
  for (int i = 1; i <= 2; ++i) {
    event.launcher.Launch();
    EXPECT_EQ(event.storage.StartCount(), i);
    EXPECT_EQ(event.controller.GetRemainingTime(), 0.0f);
    EXPECT_EQ(event.panel.shown, 0);
    EXPECT_EQ(event.done, i);
  }
}

TEST(DoubleCoinsPurchase, AQualifyingPurchaseIsMultipliedOncePerOfferAndRun) {
  struct Case {
    const char* what;
    int single;
    int abort;
    std::vector<int> coins;  // of pack 1, pack 1 again, pack 2
  };
  // With multiplier 2, 500 becomes 1000 and 1200 becomes 2400. In the second row the repeated pack
  // is refused while another offer still qualifies. In the third the first purchase ends the run,
  // so the untouched pack 2 gets its plain 1200 as well.
  const std::vector<Case> cases = {
      {"every purchase", 0, 0, {1000, 1000, 2400}},
      {"each offer once", 1, 0, {1000, 500, 2400}},
      {"the first ends the run", 0, 1, {1000, 500, 1200}},
  };
  for (const auto& c : cases) {
    Event event(Record(kRunning, 2, 1, c.single, c.abort));
    event.launcher.Launch();
    event.windows.SwitchTo(EWindowType::MainWindow);
    EXPECT_EQ(event.CoinsOf(kPack, 500), c.coins[0]) << c.what;
    EXPECT_EQ(event.CoinsOf(kPack, 500), c.coins[1]) << c.what;
    EXPECT_EQ(event.CoinsOf("coins_pack_2", 1200), c.coins[2]) << c.what;
    EXPECT_EQ(event.storage.PurchaseId(), "") << c.what;
  }
}

TEST(DoubleCoinsPurchase, ABundleMultipliesItsCoinsOnlyAndANewRunMultipliesAgain) {
  Event event(Record(kRunning));
  event.launcher.Launch();
  bool changed = false;
  // Both coin items are multiplied, 300 to 600 and 50 to 100, though an offer counts once per run:
  // the mark belongs to the offer, not to its items. Lives stay at 2 and the order of the items is
  // kept.
  const auto granted =
      event.Buy("bundle_1", {{ECurrencyType::Coin, 300}, {ECurrencyType::Life, 2}, {ECurrencyType::Coin, 50}}, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(granted, (std::vector<CurrencyItemData>{
                         {ECurrencyType::Coin, 600}, {ECurrencyType::Life, 2}, {ECurrencyType::Coin, 100}}));
  // The run itself still goes on at this point. The answer is no because this offer is already
  // marked as purchased.
  EXPECT_FALSE(event.controller.CheckRunEvent("bundle_1"));
  // The next week's window: a new run empties the marks.
  event.config.SetRecord(Read(Record("[" + Window("01/04/2027 10:00", "01/06/2027 10:00") + "]")));
  // Two hours into the new window and past the end of the first run, so the launch starts a second
  // run instead of continuing the old one.
  event.clock.now = engine::DateTime(2027, 1, 4, 12, 0);
  event.launcher.Launch();
  EXPECT_EQ(event.storage.StartCount(), 2);
  EXPECT_TRUE(event.controller.CheckRunEvent("bundle_1"));
}

TEST(DoubleCoinsPurchase, OnlyARememberedOfferOfAShopOpenedInARunIsMultiplied) {
  Event event(Record(kRunning));
  // A shop opened before the run: the tap remembers nothing, so nothing is multiplied.
  event.windows.SwitchTo(EWindowType::Shop);
  event.launcher.Launch();  // the run starts behind the shop
  // Sets the field directly instead of calling SwitchTo, so the controller is not told of a shop
  // opening. Through SwitchTo this would count as a shop opened during the run, and the tap below
  // would be remembered.
  event.windows.current = EWindowType::Shop;
  // Starts as true so that the false expected below proves that the modifier writes the flag even
  // when it alters nothing.
  bool changed = true;
  event.modifier.SavePurchase(kPack);
  EXPECT_EQ(event.storage.PurchaseId(), "");
  EXPECT_EQ(event.Complete(kPack, {{ECurrencyType::Coin, 500}}, changed).front().IntField(), 500);
  EXPECT_FALSE(changed);

  // Tapped in a shop opened during the run, completed after a restart while it runs: the
  // saved offer is multiplied.
  event.windows.SwitchTo(EWindowType::MainWindow);
  event.windows.SwitchTo(EWindowType::Shop);
  event.modifier.SavePurchase(kPack);
  EXPECT_EQ(event.storage.PurchaseId(), kPack);
  // A second modifier over the same storage plays the restart. It has seen no tap, so the offer
  // can reach it only through the saved purchase id. It is called directly and not through
  // Complete, which leaves that id in place for the check with the other offer.
  events::EventDoubleCoinsPurchaseModifierItem restarted(event.storage, event.config, event.controller);
  EXPECT_EQ(restarted.GetModifiedPurchase(kPack, {{ECurrencyType::Coin, 500}}, changed).front().IntField(), 1000);
  EXPECT_TRUE(changed);
  // Another offer than the remembered one is not.
  EXPECT_EQ(restarted.GetModifiedPurchase("coins_pack_2", {{ECurrencyType::Coin, 500}}, changed).front().IntField(),
            500);
  EXPECT_FALSE(changed);
}

TEST(DoubleCoinsAnalytics, TheMultipliedPurchaseIsMarkedOnceAndTheRunIsReported) {
  Event event(Record(kRunning));
  bp_testing::EventLog analytics;
  // Built before the launch, because it has to be there when the run starts to report "Start" and
  // "ShowWindow".
  events::EventDoubleCoinsAnalyticsTracker tracker(analytics, event.storage, analytics, event.clock, event.controller,
                                                   {});
  Buying buying;
  events::EventDoubleCoinsAnalyticsHelper helper(event.config, buying);

  event.launcher.Launch();
  // Fatal, since the lines below index the list. The same holds for the later check of five
  // events: these two and three purchase reports.
  ASSERT_EQ(analytics.events.size(), 2u);
  EXPECT_EQ(analytics.events[0].first, "CoinsBonusEvent");
  EXPECT_EQ(std::get<std::string>(analytics.events[0].second.at("Action")), "Start");
  EXPECT_DOUBLE_EQ(std::get<double>(analytics.events[0].second.at("Timer")), 22.0 * 3600);
  EXPECT_EQ(std::get<std::string>(analytics.events[1].second.at("Action")), "ShowWindow");
  EXPECT_EQ(std::get<std::string>(analytics.events[1].second.at("ShowWindowOpen")), "auto");

  // The purchase reports: "IAP" carries the bonus of the announced purchase, once.
  PurchaseKeys keys;
  services::CommonIAPTracker iap(analytics, analytics, keys, nullptr, nullptr, {}, &helper);
  iap.ReportSuccess({kPack, "USD", ""}, true);  // not announced: not multiplied
  // One announcement covers one report. The next report takes the bonus and uses it up, so the
  // third, for the same product, goes out without the key.
  buying.OnPurchaseChangedItems.Raise(kPack);
  iap.ReportSuccess({kPack, "USD", ""}, true);
  iap.ReportSuccess({kPack, "USD", ""}, true);
  ASSERT_EQ(analytics.events.size(), 5u);
  EXPECT_EQ(analytics.events[2].second.count("CoinsBonus"), 0u);
  // The value is the multiplier, not the number of extra coins, and is stored as a 64-bit integer.
  // std::get throws if the variant holds another type.
  EXPECT_EQ(std::get<std::int64_t>(analytics.events[3].second.at("CoinsBonus")), 2);
  EXPECT_EQ(analytics.events[4].second.count("CoinsBonus"), 0u);
}

// The story's name before its number, the run's timer after the shared keys, then the
// other events with the streak and the season first.
TEST(DoubleCoinsAnalytics, TheKeysComeInTheReportsOrder) {
  Event event(Record(kRunning));
  bp_testing::EventLog analytics;
  fakes::FixedCommonAnalytics common;
  using Running = fakes::RunningEventKeys;
  Running progress(contracts::ELiveEventKeys::StoryProgress, "ProgressStage");
  Running season(contracts::ELiveEventKeys::BattlePass, "BattlePassPoints");
  Running streak(contracts::ELiveEventKeys::WinStreak, "WinStreak");
  // The sources are handed over as story, season, streak, while the expected keys end in streak,
  // season, story. The order therefore comes from the tracker and not from this list.
  events::EventDoubleCoinsAnalyticsTracker tracker(analytics, event.storage, common, event.clock, event.controller,
                                                   {&progress, &season, &streak});
  event.launcher.Launch();
  ASSERT_FALSE(analytics.events.empty());
  std::vector<std::string> keys;
  // Walks the parameters in the order in which the container yields them, which is the very thing
  // under test. Looking keys up by name would not notice a change of order.
  for (const auto& [key, value] : analytics.events[0].second) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Action", "LevelName", "Level_id", "Attempt", "Cohort", "Timer",
                                            "WinStreak", "BattlePassPoints", "ProgressStage"}));
  tracker.Dispose();
}

// A scope initialised during a run reports its end from its timer, which counts frames.
TEST(DoubleCoinsController, TheFinishTimerOfAScopeInitialisedInARunFires) {
  Event event(Record(kRunning));
  event.launcher.Launch();
  // A second controller over the same storage, built after the run began. It learns of the run
  // from the saved record and has not seen the start itself.
  events::EventDoubleCoinsController level(event.storage, event.clock, event.config, event.fibers, event.windows);
  int finished = 0;
  level.OnFinishedEvent.Subscribe([&] { ++finished; }).Detach();
  // Leaves one second of the run, which ends at 10:00:00. The clock then stands still, so what
  // brings the end about is the frames and not the time of day.
  event.clock.now = engine::DateTime(2026, 12, 30, 9, 59, 59);
  level.Initialize();
  // After 49 frames the second is not yet over, and after 51 it is. Checking on both sides of the
  // limit catches a timer that fires early as well as one that does not fire, and the final count
  // of 1 rules out a double report.
  event.fibers.Frame(49);
  EXPECT_EQ(finished, 0);
  event.fibers.Frame(2);
  EXPECT_EQ(finished, 1);
  level.Dispose();
}

}  // namespace double_coins_test
