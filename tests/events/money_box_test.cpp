// The money box: its fill rules, its cycles at home, its purchase through the store, the
// level's filling, its bar and value animation, and bad designer data or saves logged by
// field with no coins made or lost.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/goals/level_reward.h"
#include "config/condition_fakes.h"
#include "economy/currencies/currency_storage.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass_test_support.h"
#include "events/money_box/analytics/money_box_analytics.h"
#include "events/money_box/home/money_box_home.h"
#include "events/money_box/home/money_box_room.h"
#include "events/money_box/level/money_box_level.h"
#include "events/money_box/level/presentation/money_box_level_window.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_cycle.h"
#include "events/money_box/model/money_box_filling.h"
#include "events/money_box/model/money_box_purchase.h"
#include "events/money_box/model/money_box_storage.h"
#include "events/money_box/model/progress_controller.h"
#include "fakes/log_capture.h"
#include "fakes/storage_transactions.h"
#include "fakes/texts.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/shop_catalogue.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace money_box_test {

using namespace events;
using bp_testing::Clock;
using bp_testing::DateConditions;

// The tests run the money box on two levels: World holds what outlives a scene, such as the
// storage, configuration and clock, and Home builds one scene's cycle, launcher and purchase
// controller over it. Coins enter the box when a level's win is recorded, and leave it for the
// player's currency when the store approves a purchase. Small fakes stand in for windows, store
// and level, and only record what they are asked, so each test decides itself when a window
// closes, a frame passes or a payment completes. Later tests check the bar's animation, analytics,
// window templates and icon loading with their own setups.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { opened.push_back(type); }
  void OpenSingle(ui::EWindowType type) override { opened.push_back(type); }
  void BackOnce() override {}
  void SetState(ui::EPanelType type, bool state) override { panels.push_back({type, state}); }
  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> opened;
  std::vector<std::pair<ui::EPanelType, bool>> panels;
};

// Splits a purchase in two: TryProductPurchase only notes the request, and nothing is paid until
// the test calls Approve. Sellers register as with the real store, so Approve reaches the
// controller under test.
class Store : public shop::IIAPController {
 public:
  void TryProductPurchase(const std::string& gameId, const std::string&) override { asked.push_back(gameId); }
  shop::PriceModel GetPrice(const std::string&) const override { return {true, "$1.99", 1.99, "USD"}; }
  void DeliverUnfinished() override {}
  shop::SellerRegistration RegisterSeller(shop::IPurchaseSeller& seller) override { return sellers.Register(seller); }
  bool GrantFree(const std::string&) override { return false; }
  // Gives no value when no seller claims the product, and passes on the seller's own answer
  // otherwise.
  std::optional<shop::PurchaseGrant> Approve(const std::string& gameId) {
    shop::IPurchaseSeller* seller = sellers.SellerOf(gameId);
    return seller ? seller->Grant(gameId) : std::nullopt;
  }
  shop::PurchaseSellers sellers;
  std::vector<std::string> asked;
};

// The coins one level brings. A test sets the amount and raises OnWinRecorded itself, which is the
// signal for the box to fill.
class LevelCoins : public board::ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 1; }
  std::int32_t GetCoins() const override { return coins; }
  std::int32_t coins = 0;
};

// Builds one cohort as JSON text. The values go in unchecked and the price unescaped, so the
// bad-data tests can pass an empty price or a negative multiplier.
inline std::string Cohort(int id, int m1, int m2, const std::string& price = "money_box_1", int multiplier = 3) {
  return R"({"Id": )" + std::to_string(id) + R"(, "Milestone1": )" + std::to_string(m1) + R"(, "Milestone2": )" +
         std::to_string(m2) + R"(, "Price": ")" + price + R"(", "CoinsMultiplier": )" + std::to_string(multiplier) +
         "}";
}

// Takes the cohorts as a bare comma-separated list and adds the brackets itself, while the groups
// must bring their own. Two cohorts are passed as Cohort(...) + "," + Cohort(...), two windows as
// "[" + Window(...) + "," + Window(...) + "]".
inline std::string Record(const std::string& cohorts, const std::string& groups = "[]", int cooldown = 2) {
  return R"({"LocalizationKey": "x", "BuyCDDay": )" + std::to_string(cooldown) + R"(, "CohortDatas": [)" + cohorts +
         R"(], "ConditionDatas": )" + groups + "}";
}

// One group of two conditions that hold together, the first bounding the start and the second the
// end. Dates are written month first, as in "01/04/2027 00:00" for the 4th of January.
inline std::string Window(const std::string& start, const std::string& end) {
  return R"([{"Condition": 8, "Comparer": 1, "String": ")" + start +
         R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + end + R"("}])";
}

// The project side (survives scenes) and one home scene over it.
struct World {
  // The default record has one cohort, with milestones at 100 and 300 coins, and no dated windows.
  // The text must be stored before Initialize() reads it, as the members are already built when
  // this body runs.
  explicit World(const std::string& record = Record(Cohort(0, 100, 300))) {
    database.texts[config::EConfigType::MoneyBox] = record;
    data.Initialize();
  }
  Clock clock;
  app::TimeParser parser;
  bp_testing::TextConfigDatabase database;
  EventMoneyBoxStorage storage;
  // Binds to the members above it, so the order of these declarations has to stay: a provider
  // moved above its storage or clock would be built on objects that do not exist yet.
  EventMoneyBoxDataProvider data{database, parser, clock, storage};
  fakes::Texts texts{{"UI/MONEY_BOX_FULL", "FULL"}};
  AccumulatedEventMoneyBoxStorage accumulated{storage, data, texts};
  CoinsMultiplierDataProvider multiplier{storage, data};
  economy::CurrencyStorage currency;
  fakes::CountingTransactions transactions;
  condition_fakes::FakeCohortController cohorts;
  DateConditions conditions{clock};
  std::int32_t Coins() { return currency.GetCurrency(economy::ECurrencyType::Coin); }
};

struct Home {
  // Detach lets the counter listen without a handle being kept. The callback holds this object's
  // address, so a Home must not be copied or moved.
  explicit Home(World& w) : w(w) {
    controller.OnDone.Subscribe([this] { ++done; }).Detach();
  }
  // Takes the controllers off the shared World and the store before the members go. The World
  // stays as it was and could serve another scene.
  ~Home() {
    controller.Dispose();
    purchase.Dispose();
  }
  // The launch step, and its window closed when it opened one.
  void Launch() {
    // The number of opened windows tells whether this launch opened one. Only then does the queue
    // wait, first for the return to the main window and then for one more frame. Without a window
    // the launch is done at once.
    const auto before = windows.opened.size();
    controller.Launch();
    if (windows.opened.size() > before) {
      controller.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::MoneyBox);
      fibers.Frame();
    }
  }
  World& w;
  Windows windows;
  app::testing::FiberTestDouble fibers;
  Store store;
  // The cycle is shared: the home controller uses it here, and the room test hands the same one to
  // its launcher step. Both start the box by the same rules.
  EventMoneyBoxCycle cycle{w.storage, w.data, &w.cohorts, w.conditions, w.clock, w.transactions};
  Meta::EventMoneyBoxController controller{w.storage, cycle, windows, w.clock, fibers};
  EventMoneyBoxPurchaseController purchase{w.currency, w.clock, store, w.storage, w.data, w.accumulated};
  int done = 0;
};

TEST(MoneyBoxFilling, FillStatesMilestonesAndTheCapacity) {
  World w;
  w.storage.SetStartedCohortId(0);
  struct Case {
    int coins;
    EEventMoneyBoxType type;
    bool buyable;
    std::string text;
  };
  // The two limits differ at the milestone itself: at exactly 100 coins the box can be bought but
  // its type is still NotReached, and First begins at 101. An empty box shows no text at all, and
  // 1250, far over the cap of 300, shows the full text instead of a number.
  for (const Case& c :
       {Case{0, EEventMoneyBoxType::NotReached, false, ""}, Case{1, EEventMoneyBoxType::NotReached, false, "1"},
        Case{100, EEventMoneyBoxType::NotReached, true, "100"}, Case{101, EEventMoneyBoxType::First, true, "101"},
        Case{1250, EEventMoneyBoxType::Second, true, "FULL"}}) {
    w.storage.SetAccumulatedMoney(c.coins);
    EXPECT_EQ(w.data.GetMoneyBoxType(), c.type) << c.coins;
    EXPECT_EQ(w.storage.HaveAccumulatedMoney(100), c.buyable) << c.coins;
    EXPECT_EQ(w.accumulated.GetFormattedAccumulatedMoney(), c.text) << c.coins;
  }
  w.storage.SetAccumulatedMoney(280);
  // 280 + 50 would be 330, so the box stops at its cap of 300. Only the 20 that fitted are
  // reported as added, and the answer is false because part of the amount was cut off.
  EXPECT_FALSE(w.accumulated.TryAddMoney(50));
  EXPECT_EQ(w.storage.GetAccumulatedMoney(), 300);
  EXPECT_EQ(w.accumulated.GetLastAddedMoney(), 20);
  EXPECT_FALSE(w.accumulated.TryAddMoney(10));
  EXPECT_EQ(w.accumulated.GetLastAddedMoney(), 0);
  // Adding nothing succeeds even on a full box, since nothing had to be cut off.
  EXPECT_TRUE(w.accumulated.TryAddMoney(0));
  EXPECT_EQ(w.storage.GetAccumulatedMoney(), 300);
  // Debug milestones only during a debug start.
  w.storage.SetDebugMilestone1(5);
  EXPECT_EQ(w.data.GetMilestone(EMilestoneType::Milestone1), 100);
  // The debug milestone is stored before the flag is set and only counts from here on. A debug
  // value of 0 means none is set, and the configured 100 applies again.
  w.storage.SetIsDebugStarted(true);
  EXPECT_EQ(w.data.GetMilestone(EMilestoneType::Milestone1), 5);
  w.storage.SetDebugMilestone1(0);
  EXPECT_EQ(w.data.GetMilestone(EMilestoneType::Milestone1), 100);
}

TEST(MoneyBoxFilling, ARunIsTheLastBegunWindowBeforeTheFirstToCome) {
  // Past and over, past and running, in the future, past again (never reached).
  World w(Record(Cohort(0, 100, 300), "[" + Window("12/01/2026 00:00", "12/08/2026 00:00") + "," +
                                          Window("12/20/2026 00:00", "01/04/2027 00:00") + "," +
                                          Window("02/01/2027 00:00", "02/08/2027 00:00") + "," +
                                          Window("12/10/2026 00:00", "12/12/2026 00:00") + "]"));
  // Windows are taken in their listed order, each begun one replacing the one before, until the
  // first that lies ahead. The second therefore wins over the first, the third stops the search
  // and the fourth is not looked at, though it has begun. The id is the start text and the end
  // text joined without a separator.
  EXPECT_EQ(w.data.GetEventDateId(), "12/20/2026 00:0001/04/2027 00:00");
  EXPECT_EQ(w.data.GetFinishDate(), engine::DateTime(2027, 1, 4, 0, 0));
  World none;
  // A box without dated windows still needs an id to tell its cycle from others, and gets this
  // fixed one.
  EXPECT_EQ(none.data.GetEventDateId(), "FirstStart");
}

TEST(MoneyBoxHome, ACycleStartsOpensItsWindowAndShowsEachMilestoneOnce) {
  World w;
  Home home(w);
  std::vector<std::string> events;
  auto first = home.controller.OnEventStartedFirstTime.Subscribe([&] { events.push_back("first"); });
  auto started = home.controller.OnEventStarted.Subscribe([&] { events.push_back("started"); });
  auto milestone = home.controller.OnMilestoneReached.Subscribe([&] { events.push_back("milestone"); });

  // Calls the controller directly and not through Home::Launch, which would close the window at
  // once and hide the waiting states checked below.
  home.controller.Launch();
  EXPECT_EQ(events, (std::vector<std::string>{"first", "started"}));
  EXPECT_EQ(w.storage.FirstStartCount(), 1);
  EXPECT_EQ(w.storage.GetEventDateIds().front(), "FirstStart");
  EXPECT_TRUE(w.storage.IsStarted());
  EXPECT_EQ(home.done, 0) << "the queue waits for the window";
  // The tutorial over the window keeps the queue waiting.
  home.controller.OnAfterWindowSwitch(ui::EWindowType::TutorialMoneyBox, ui::EWindowType::MoneyBox);
  home.fibers.Frame();
  EXPECT_EQ(home.done, 0);
  home.controller.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::MoneyBox);
  EXPECT_EQ(home.done, 0) << "done on the next frame";
  home.fibers.Frame();
  EXPECT_EQ(home.done, 1);

  events.clear();
  // The cycle already runs, so the first-time event stays away and no window opens. OnEventStarted
  // comes on each launch.
  home.Launch();
  EXPECT_EQ(events, (std::vector<std::string>{"started"}));
  EXPECT_EQ(home.done, 2);

  // Filled from below Milestone1 to full by one level: one window now, one next time.
  w.storage.SetAccumulatedMoney(300);
  // With 300 coins both milestones are passed at once, but a launch shows only one. The saved
  // progress goes first to FirstMilestone and on the next launch to SecondMilestone, so neither is
  // skipped.
  home.Launch();
  EXPECT_EQ(w.storage.GetLastShowedProgress(), EShowedProgressType::FirstMilestone);
  EXPECT_EQ(home.windows.opened.size(), 2u);
  home.Launch();
  EXPECT_EQ(w.storage.GetLastShowedProgress(), EShowedProgressType::SecondMilestone);
  EXPECT_EQ(home.windows.opened.size(), 3u);
  events.clear();
  // Both milestones have been shown, so the window count stays at 3. Together with the two
  // launches before it, this one brings done from 2 to 5.
  home.Launch();
  EXPECT_EQ(events, (std::vector<std::string>{"started"}));
  EXPECT_EQ(home.windows.opened.size(), 3u);
  EXPECT_EQ(home.done, 5);
}

TEST(MoneyBoxPurchase, EveryCompletedPurchasePaysTheBoxAndANewCycleWaitsForTheCooldown) {
  World w(Record(Cohort(0, 100, 300) + "," + Cohort(1, 200, 600, "money_box_2")));
  Home home(w);
  home.Launch();
  w.storage.SetAccumulatedMoney(250);
  std::vector<std::int32_t> bought;
  auto sub = home.purchase.OnBought.Subscribe([&](std::int32_t coins) {
    bought.push_back(coins);
    // Only the first purchase sees an untouched cycle. By the second, the cycle has ended and 250
    // coins have been paid, so the checks below would not hold.
    if (bought.size() > 1) return;
    // Listeners are called before the grant ends the cycle and pays the coins. A listener that
    // reads the storage relies on this order.
    EXPECT_EQ(w.storage.FirstStartCount(), 1) << "listeners see the bought cycle";
    EXPECT_EQ(w.Coins(), 0);
  });
  home.purchase.Buy();
  EXPECT_EQ(home.store.asked, (std::vector<std::string>{"money_box_1"}));
  EXPECT_EQ(home.store.Approve("coins_pack_1"), std::nullopt) << "another seller's product";
  // Any cohort's product is the box's.
  const auto grant = home.store.Approve("money_box_2");
  ASSERT_TRUE(grant);
  ASSERT_EQ(grant->Shown.size(), 1u);
  // The purchase shows the player the whole 250 that were saved up, the same amount the listener
  // gets and the currency receives.
  EXPECT_EQ(grant->Shown.front().IntField(), 250);
  EXPECT_EQ(bought, (std::vector<std::int32_t>{250}));
  EXPECT_EQ(w.Coins(), 250);
  EXPECT_TRUE(w.storage.IsPurchased());
  EXPECT_FALSE(w.storage.IsStarted());
  // The purchase ends the cycle and clears its start ids, but the coins in the box remain until a
  // new cycle begins.
  EXPECT_EQ(w.storage.FirstStartCount(), 0);
  // A second purchase completed for the same box, long after its run's end, pays again:
  // the player paid for it.
  w.clock.now = w.clock.now + engine::TimeSpan::FromDays(400);
  EXPECT_FALSE(home.purchase.HasEnded("money_box_1")) << "no sale of the box is refunded";
  // The clock goes back because the cooldown counts from the purchase. Left 400 days ahead, the
  // launch below would already be far past it.
  w.clock.now = w.clock.now - engine::TimeSpan::FromDays(400);
  ASSERT_TRUE(home.store.Approve("money_box_1"));
  // 250 + 250: the box still holds its coins after the first purchase, so the second pays the same
  // amount again.
  EXPECT_EQ(w.Coins(), 500);

  // The cooldown is 2 days, or 48 hours. After 47 hours the launch leaves the bought box as it is,
  // and one hour later, at exactly 48, a new cycle begins.
  w.clock.now = w.clock.now + engine::TimeSpan::FromHours(47);
  home.Launch();
  EXPECT_TRUE(w.storage.IsPurchased()) << "within the cooldown nothing changes";
  EXPECT_EQ(w.storage.GetAccumulatedMoney(), 250);
  w.clock.now = w.clock.now + engine::TimeSpan::FromHours(1);
  home.Launch();
  EXPECT_FALSE(w.storage.IsPurchased());
  // The new cycle empties the box. The 500 coins already paid stay with the player.
  EXPECT_EQ(w.storage.GetAccumulatedMoney(), 0);
  EXPECT_EQ(w.storage.FirstStartCount(), 1);
  EXPECT_EQ(w.Coins(), 500);
}

TEST(MoneyBoxPurchase, ABoughtDebugStartEndsAsADebugStart) {
  World w;
  Home home(w);
  // Starts the box at once as a debug run, without the launch queue.
  home.controller.ForceStartDebugEvent();
  EXPECT_TRUE(w.storage.IsDebugStarted());
  w.storage.SetAccumulatedMoney(120);
  ASSERT_TRUE(home.store.Approve("money_box_1"));
  // The purchase has to clear the debug flag, since the debug milestones count as long as it is
  // set. The first show date goes back to MinValue, so nothing of the debug run is left.
  EXPECT_FALSE(w.storage.IsDebugStarted());
  EXPECT_EQ(w.storage.GetFirstShowDate(), engine::DateTime::MinValue);
  EXPECT_EQ(w.Coins(), 120);
}

// The room scene's money-box step starts the cycle only while the scene shows the running
// event's own room, opens no window and is always done at once.
TEST(MoneyBoxRoom, TheRoomsStepStartsTheBoxOnlyInTheRunningRoomAndIsDoneAtOnce) {
  struct Room : IEventRoomTimerController {
    void Start(engine::DateTime) override {}
    void Stop() override {}
    bool ShowsRunningRoom() const override { return running; }
    bool TimeIsOver() const override { return false; }
    bool running = true;
  };
  for (const bool running : {true, false}) {
    World w;
    Home home(w);
    Room room;
    // Set before the step is built, so the answer is in place whenever the step asks for it.
    room.running = running;
    EventRoomMoneyBoxLauncher step{w.storage, home.cycle, home.windows, w.clock, room};
    std::vector<std::string> events;
    auto first = step.OnEventStartedFirstTime.Subscribe([&] { events.push_back("first"); });
    auto started = step.OnEventStarted.Subscribe([&] { events.push_back("started"); });
    auto done = step.OnDone.Subscribe([&] { events.push_back("done"); });
    EXPECT_EQ(step.EventRoomLauncherType(), EEventRoomLauncher::EventRoomMoneyBox);
    // The step is available in both cases. The room is checked inside Launch, so the step runs
    // either way and the queue hears OnDone even when the box does not start.
    EXPECT_TRUE(step.CheckAvailability());
    step.Launch();
    EXPECT_EQ(events,
              running ? (std::vector<std::string>{"first", "started", "done"}) : (std::vector<std::string>{"done"}))
        << running;
    EXPECT_EQ(w.storage.IsStarted(), running);
    EXPECT_TRUE(home.windows.opened.empty());
    step.Dispose();
  }
}

TEST(MoneyBoxLevel, AWonLevelFillsTheRunningBoxInTheWinsChange) {
  struct Case {
    int levelCoins;
    int multiplier;
    int before;
    int after;
    bool started;
  };
  // 40 coins times 3 add 120: 10 becomes 130, while 250 stops at the cap of 300. A box that has
  // not started takes nothing. The last case overflows 32 bits: 1073741823 times 4 is 4294967292,
  // which would wrap to -4, yet the box must end up full.
  for (const Case& c : {Case{40, 3, 10, 130, true}, Case{40, 3, 250, 300, true}, Case{40, 3, 10, 10, false},
                        Case{0, 3, 10, 10, true}, Case{INT32_MAX / 2, 4, 0, 300, true}}) {
    World w(Record(Cohort(0, 100, 300, "money_box_1", c.multiplier)));
    w.storage.SetAccumulatedMoney(c.before);
    w.storage.SetIsStarted(c.started);
    LevelCoins coins;
    coins.coins = c.levelCoins;
    MoneyBox::EventMoneyBoxController level(w.storage, w.accumulated, w.multiplier, coins, nullptr);
    // Filling happens inside this call, so the new amount can be read right after it.
    coins.OnWinRecorded.Raise();
    EXPECT_EQ(w.storage.GetAccumulatedMoney(), c.after) << c.levelCoins << " x" << c.multiplier << " on " << c.before;
    level.Dispose();
  }
}

// Cohort entries are the configuration's own: none is left out for its values.
TEST(MoneyBoxConfig, CohortEntriesAreTakenAsTheyRead) {
  struct Case {
    const char* what;
    std::string cohort;
    int milestone1;
  };
  // Each value is odd in its own way, such as a first milestone of 500 over a cap of 300. All must
  // come through unchanged and without a logged error.
  const std::vector<Case> cases = {
      {"a milestone above its cap", Cohort(0, 500, 300), 500},
      {"a first milestone of 0", Cohort(0, 0, 300), 0},
      {"no price", Cohort(0, 100, 300, ""), 100},
      {"a negative multiplier", Cohort(0, 100, 300, "money_box_1", -2), 100},
  };
  for (const auto& c : cases) {
    // Created before the World, because the record is read while the World is being built and an
    // error logged then would otherwise be missed.
    fakes::ErrorLog errors;
    World w(Record(c.cohort));
    EXPECT_TRUE(errors.lines.empty()) << c.what << "\n" << errors.All();
    ASSERT_NE(w.data.GetCohortData(), nullptr) << c.what;
    EXPECT_EQ(w.data.GetCohortData()->Milestone1, c.milestone1) << c.what;
  }
}

// A negative cooldown is a number like any other: the next cycle may start at once.
TEST(MoneyBoxConfig, ANegativeCooldownIsReadAsWritten) {
  fakes::ErrorLog errors;
  World w(Record(Cohort(0, 100, 300), "[]", -3));
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  // The value is neither raised to 0 nor replaced by a default.
  EXPECT_EQ(w.data.BuyCDDay(), -3);
}

TEST(MoneyBoxBadInput, LoggedByFieldWithTheEventSkippedOrEndedAndNoCoinsMadeOrLost) {
  struct Case {
    const char* what;
    std::string record;
    std::string saved;
    std::vector<std::string> logged;
    int boxAfter;
  };
  // Each case names the record, the save and the pieces that one logged line has to contain: the
  // storage, the field and the bad value. Saved coins of -40 are read as 0.
  const std::vector<Case> cases = {
      {"negative saved coins",
       Record(Cohort(0, 100, 300)),
       R"({"IsStarted": true, "AccumulatedMoney": -40, "FirstShowTime": 5, "EventDateId": "FirstStart"})",
       {"EventMoneyBoxStorage", "AccumulatedMoney", "-40"},
       0},
  };
  for (const auto& c : cases) {
    fakes::ErrorLog errors;
    World w(c.record);
    if (!c.saved.empty()) {
      // Takes the path of a real load: the text is parsed first and then set as data. Parsing
      // succeeds, as -40 is valid JSON.
      const auto parsed = w.storage.ParseRecord(c.saved);
      ASSERT_TRUE(parsed) << c.what;
      w.storage.SetData(*parsed);
    }
    EXPECT_TRUE(bp_testing::OneErrorWith(errors.lines, c.logged)) << c.what << "\n" << errors.All();
    EXPECT_EQ(w.storage.GetAccumulatedMoney(), c.boxAfter) << c.what;
    Home home(w);
    home.Launch();
    // A bad save must not block the launch queue, which would keep the steps after it from
    // running.
    EXPECT_EQ(home.done, 1) << c.what << ": the queue goes on";
    // A win and a purchase attempt make and lose nothing.
    LevelCoins coins;
    coins.coins = 50;
    MoneyBox::EventMoneyBoxController level(w.storage, w.accumulated, w.multiplier, coins, nullptr);
    coins.OnWinRecorded.Raise();
    // Only sends a request to the fake store. As nothing is approved, the player's coins must
    // still be 0 afterwards.
    home.purchase.Buy();
    if (w.data.GetCohortData() == nullptr) {
      EXPECT_TRUE(home.store.asked.empty()) << c.what;
      EXPECT_EQ(w.storage.GetAccumulatedMoney(), c.boxAfter) << c.what;
    }
    EXPECT_EQ(w.Coins(), 0) << c.what;
    EXPECT_GE(w.storage.GetAccumulatedMoney(), 0) << c.what;
    level.Dispose();
  }
}

TEST(MoneyBoxAnimation, ProgressReportsEachFrameAndEndsOnTheTarget) {
  app::testing::FiberTestDouble fibers;
  ProgressController progress(fibers, fibers.clock);
  std::vector<float> values;
  int ended = 0;
  // A duration of 0 needs no frame: the target is reported once, without the start value, and the
  // end callback runs before StartProgress returns.
  progress.StartProgress(
      0, 100, 0, [&](float v) { values.push_back(v); }, [&] { ++ended; });
  EXPECT_EQ(values, (std::vector<float>{100}));
  EXPECT_EQ(ended, 1) << "duration 0 ends inside the call";
  values.clear();
  fibers.Frame(1, 0.25f);  // the frame the progress starts in
  progress.StartProgress(
      0, 100, 1, [&](float v) { values.push_back(v); }, [&] { ++ended; });
  // Four frames of 0.25 seconds fill the one second. The start value 0 is reported by
  // StartProgress itself, so there are five values. Steps of a quarter are exact in floating
  // point, which is why they can be compared for equality.
  fibers.Frame(4, 0.25f);
  EXPECT_EQ(values, (std::vector<float>{0, 25, 50, 75, 100}));
  EXPECT_EQ(ended, 2);
  values.clear();
  progress.StartProgress(
      0, 100, 1, [&](float v) { values.push_back(v); }, [&] { ++ended; });
  // Stopping drops the rest of the run without jumping to the target and without the end callback,
  // so ended stays at 2. The single 0 was reported before the stop.
  progress.Stop();
  fibers.Frame(5, 0.25f);
  EXPECT_EQ(values, (std::vector<float>{0}));
  EXPECT_EQ(ended, 2);
}

TEST(MoneyBoxAnalytics, TheFillIsWrittenOnlyWhileTheBoxRuns) {
  World w;
  EventMoneyBoxAnalyticsHelper helper(w.storage);
  contracts::AnalyticsParameters data;
  helper.WriteAccumulatedMoney(data);
  // A box that does not run leaves no key at all, which differs from a running empty box: that one
  // writes a Milestone of 0.
  EXPECT_TRUE(data.empty());
  w.storage.SetIsStarted(true);
  helper.WriteAccumulatedMoney(data);
  EXPECT_EQ(std::get<std::int64_t>(data.at("Milestone")), 0);
}

TEST(MoneyBoxWindowView, EachCountOfTheBarSetsItsGlowCopyToo) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  // Works on the shipped templates, so a renamed object in them fails the test. The component
  // types must be registered with the library before a template that uses them is instantiated.
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  RegisterMoneyBoxHomeComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  auto& view = ui::InstantiateTemplateView<Meta::EventMoneyBoxWindowView>(templates, "ui/money_box/window", root);
  view.ProgressBar().SetCenterCountText("1500");
  view.ProgressBar().SetRightCountText("3000");
  // Gives "(none)" when the object or its text component is missing, so a broken template shows up
  // as a failed comparison and not as a null access.
  const auto text = [&](const char* name) {
    engine::GameObject* object = view.Owner().FindDeep(name);
    return object && object->GetComponent<engine::UiText>() ? object->GetComponent<engine::UiText>()->Text()
                                                            : std::string("(none)");
  };
  EXPECT_EQ(text("CenterCountText"), "1500");
  EXPECT_EQ(text("CenterCountTextGlow"), "1500");
  EXPECT_EQ(text("RightCountText"), "3000");
  EXPECT_EQ(text("RightCountTextGlow"), "3000");
}

// Keeps the skip flag that the level window sets, so the test can read it back. The other calls
// have no effect.
class EndSequence : public board::ISOLauncherData {
 public:
  bool IsSkipped() const override { return skipped; }
  void SetIsSkipped(bool value) override { skipped = value; }
  bool RunNextLevel() const override { return false; }
  void SetRunNextLevel(bool) override {}
  void Clear() override {}
  bool skipped = false;
};

// Stands for the window stack and counts only the requests to go back.
class BackCounter : public ui::IWindowActionListener {
 public:
  void OnOpenned(ui::IWindow&) override {}
  void OnClosed(ui::IWindow&) override {}
  void OnBack(ui::IWindow&) override { ++backs; }
  int backs = 0;
};

// The level's money box window and the tutorial's answer their buttons from the first
// frame of their opening: a skip during the pop-in skips, a close closes.
TEST(MoneyBoxWindows, TheyAnswerTheirButtonsWhileTheyStillOpen) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  RegisterMoneyBoxHomeComponents(templates);
  RegisterMoneyBoxLevelComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  World w;
  app::testing::FiberTestDouble fibers;
  ProgressController progress(fibers, fibers.clock);
  EndSequence endSequence;
  // The view is built from the template when it is first asked for. The function keeps references
  // to the library and the root, so both must outlive the window.
  ui::LazyView<MoneyBox::EventMoneyBoxWindowView> levelView([&]() -> MoneyBox::EventMoneyBoxWindowView& {
    return ui::InstantiateTemplateView<MoneyBox::EventMoneyBoxWindowView>(templates, "ui/money_box/level_window", root);
  });
  MoneyBox::EventMoneyBoxWindow level(levelView, progress, w.accumulated, fibers, endSequence);
  int closed = 0;
  auto onClosed = level.OnClosed.Subscribe([&] { ++closed; });
  BackCounter stack;
  // Only the start of the opening is reported and no frame runs, so the window is still opening
  // when its button is raised.
  level.WindowStartOpening(stack, ui::EWindowType::MainWindow);
  levelView.Get().OnSkip.Raise();
  EXPECT_TRUE(endSequence.skipped) << "the skip during the opening counts";
  EXPECT_EQ(closed, 1);

  ui::LazyView<TutorialEventMoneyBoxWindowView> tutorialView([&]() -> TutorialEventMoneyBoxWindowView& {
    return ui::InstantiateTemplateView<TutorialEventMoneyBoxWindowView>(templates, "ui/money_box/tutorial_window",
                                                                        root);
  });
  EventTutorialMoneyBoxWindow tutorial(tutorialView, w.texts, w.data, w.multiplier);
  tutorial.WindowStartOpening(stack, ui::EWindowType::MoneyBox);
  tutorialView.Get().OnClose.Raise();
  // The level window used the same stack before, so a count of 1 also shows that its skip did not
  // go back: it ended through OnClosed instead.
  EXPECT_EQ(stack.backs, 1) << "the close during the opening goes back";
  level.Dispose();
}

}  // namespace money_box_test

// The box's sprites come through the atlas loader, the first entry of the fill state
// winning; each load is released with the scene, and a state without a sprite loads
// nothing and answers at once with none.
namespace {

// The atlases as the built-in ones answer: {atlas, name} is "sprites/atlas/name".
class MoneyBoxAtlases : public contracts::IFetchablesAtlasedController {
 public:
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    ++loads[{reference.AtlasName, reference.SpriteName}];
    onLoaded("sprites/" + reference.AtlasName + "/" + reference.SpriteName);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite& reference) override {
    --loads[{reference.AtlasName, reference.SpriteName}];
  }
  int LoadCount(const contracts::AssetReferenceAtlasedSprite& reference) {
    // Asking for a sprite that was not loaded adds it with a count of 0, so the question itself is
    // harmless.
    return loads[{reference.AtlasName, reference.SpriteName}];
  }
  std::map<std::pair<std::string, std::string>, int> loads;
};

}  // namespace

TEST(MoneyBoxIcons, SpritesLoadThroughTheAtlasesAndAreReleasedWithTheScene) {
  const std::string dir = std::string(DINER_CONTENT_DIR) + "/events/money_box/icon_database.json";
  auto shipped = events::LoadEventMoneyBoxIconDatabase(dir);
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  events::EventMoneyBoxIconDatabaseAsset icons = *shipped;
  // A second entry for the same state goes to the end of the list. The provider has to take the
  // earlier one, and this one must not even be loaded.
  icons._panelIcons.push_back({events::EEventMoneyBoxType::Second, {"money_box", "second_entry_unused"}});
  // Relies on NotReached standing first in the shipped panel list. Both changes to the lists are
  // made before the provider is built.
  icons._panelIcons.erase(icons._panelIcons.begin());  // no panel sprite for NotReached
  MoneyBoxAtlases atlases;
  events::EventMoneyBoxIconProvider provider(icons, atlases);
  std::vector<std::string> got;
  auto keep = [&got](const std::string& sprite) { got.push_back(sprite); };
  provider.GetEventIcon(events::EEventMoneyBoxType::First, keep);
  provider.GetPanelIcon(events::EEventMoneyBoxType::Second, keep);
  provider.GetPanelIcon(events::EEventMoneyBoxType::NotReached, keep);
  // The answers come in the order asked. The state without a panel sprite still calls back, with
  // an empty text, so whoever waits for the icon is not left waiting.
  EXPECT_EQ(got, (std::vector<std::string>{"sprites/money_box/piggy_half", "sprites/money_box/panel_full", ""}));
  EXPECT_EQ(atlases.LoadCount({"money_box", "piggy_half"}), 1);
  EXPECT_EQ(atlases.LoadCount({"money_box", "panel_full"}), 1);
  EXPECT_EQ(atlases.LoadCount({"money_box", "second_entry_unused"}), 0);
  // Releases what the provider loaded and nothing more: a count below 0 would mean a sprite was
  // unloaded twice.
  provider.Dispose();
  EXPECT_EQ(atlases.LoadCount({"money_box", "piggy_half"}), 0);
  EXPECT_EQ(atlases.LoadCount({"money_box", "panel_full"}), 0);
}
