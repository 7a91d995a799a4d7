// The coins, lives and stars counters on their shipped templates, driven frame by frame.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "economy/hud/coins_panel.h"
#include "economy/hud/hud_installer.h"
#include "economy/hud/panel_state_animator.h"
#include "economy/hud/stars_panel.h"
#include "economy/lives/health_panel.h"
#include "economy/lives/lives_installer.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/hud_doubles.h"
#include "fakes/texts.h"
#include "startup/builtin_atlased_sprites.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_controller.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace economy;
using namespace ui;
using economy::ECurrencyType;
using fakes::FakeCurrencyStorage;
using fakes::PanelAttach;

// Groups of three digits split by a blank, as the game's formatter writes them.
class GroupingFormatter : public economy::ICurrencyAmountFormatter {
 public:
  std::string Format(ECurrencyType, std::int32_t amount) override {
    // Counted so that a test can tell a redraw with the same text from no redraw.
    ++calls;
    std::string digits = std::to_string(amount), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // A blank goes before a digit when the digits left, itself included, are a multiple of 3.
      // For 1000 that is i = 1 with three left, giving "1 000"; i > 0 keeps 999 from starting with
      // a blank.
      if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
      out += digits[i];
    }
    return out;
  }
  int calls = 0;
};

// Logs each request as text with the way it was asked for, so one comparison checks the window,
// the kind of opening and the number of calls. It never opens anything, and a test sets
// `switching` by hand.
class FakeUi : public IUiController {
 public:
  EWindowType Current() const override { return EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(EWindowType t) override { requests.push_back("enqueue " + ui::test::TypeName(t)); }
  void OpenSingle(EWindowType t) override { requests.push_back("single " + ui::test::TypeName(t)); }
  void BackOnce() override { requests.push_back("back"); }
  bool switching = false;
  std::vector<std::string> requests;
};

class FakeShopAnalytics : public contracts::IShopAnalyticsHelper {
 public:
  const std::string& PreviousWindow() const override { return previous; }
  void SetPreviousWindow(std::string value) override { previous = std::move(value); }
  std::string previous;
};

// The tests write the fields directly. The infinite state follows from the seconds left, so the
// two cannot disagree, and the defaults describe full lives with no infinite time. Spending and
// returning lives do nothing here.
class FakeHealth : public economy::IHealthController {
 public:
  float NextLifeSecondsLeft() const override { return next; }
  float InfiniteLifesSecondsLeft() const override { return infinite; }
  void SetInfiniteLifesSecondsLeft(float value) override { infinite = value; }
  int CurrentLifes() const override { return current; }
  int MaxLifes() const override { return max; }
  void ReserveLife() override {}
  void ReleaseLife() override {}
  bool ConsumeLife() override { return false; }
  void ReturnConsumeLife() override {}
  bool IsInfiniteLives() const override { return infinite > 0; }
  void RestoreHealth() override {}
  int current = 5, max = 5;
  float next = 1800.0f, infinite = 0.0f;
};

struct FakeLocalization : fakes::Texts {
  FakeLocalization() : Texts({{"UI/PANEL_HEALTH_MAX_LIFES", "Full"}}) {}
};

// Writes what it was asked, so a test sees the seconds and the form.
class RecordingFormatter : public app::ITimeFormatter {
 public:
  std::string GetColonFormattedTime(double seconds, app::ETimeFormat format, bool zeroIsDigit) override {
    ++calls;
    // Drops the fraction of the seconds and spells out the arguments. An expected "754s MS" thus
    // also proves that the panel passed false for zeroIsDigit.
    return std::to_string(static_cast<int>(seconds)) + (format == app::ETimeFormat::MS ? "s MS" : "s ?") +
           (zeroIsDigit ? " zero" : "");
  }
  // The other forms return "?", so a panel that called one of them would fail on its text.
  std::string GetColonFormattedTime(engine::TimeSpan, app::ETimeFormat, bool) override { return "?"; }
  std::string GetHMSFormattedTime(double, bool) override { return "?"; }
  std::string GetHMSFormattedTime(engine::TimeSpan, bool) override { return "?"; }
  std::string GetDHMFormattedTime(engine::TimeSpan) override { return "?"; }
  int calls = 0;
};

class FakeAtlased : public contracts::IFetchablesAtlasedController {
 public:
  // Calls back before returning, so the view has its sprite within the same call that asked for
  // it. The path is built from both names, such as "sprites/hud/heart".
  void Load(const contracts::AssetReferenceAtlasedSprite& r, SpriteCallback done) override {
    log.push_back("load " + r.SpriteName);
    done("sprites/" + r.AtlasName + "/" + r.SpriteName);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite& r) override { log.push_back("unload " + r.SpriteName); }
  std::vector<std::string> log;
};

struct HudFixture : ::testing::Test {
  // The view components must be registered before any template is instantiated. Derived fixtures
  // create their views in member initializers, which run after this base constructor has finished.
  HudFixture() {
    engine::RegisterRenderComponents(templates);
    engine::RegisterUiComponents(templates);
    RegisterWindowComponents(templates);
    RegisterHudComponents(templates);
    RegisterLivesComponents(templates);
  }
  template <typename View>
  View& Make(const char* name) {
    return InstantiateTemplateView<View>(templates, name, root);
  }
  // Raises the button's event directly, without any pointer input or hit test.
  static void Tap(engine::GameObject& panel) { panel.GetComponent<engine::Button>()->OnClick.Raise(); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Parent of the views that the tests and installers create, which makes lookups by name below it
  // possible.
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  FakeCurrencyStorage currencies;
  GroupingFormatter formatter;
  FakeUi ui;
  FakeShopAnalytics analytics;
  app::FiberManager fibers{app.GetScene()};
  ui::test::FakeSceneSwitcher switcher;
  PanelAttach attach;
};

// ---- coins ----

struct CoinsFixture : HudFixture {
  // The view is declared before the panel because the panel's constructor takes it; the panel is
  // also destroyed first.
  CoinsPanelView& view = Make<CoinsPanelView>("ui/panels/coins_panel");
  CoinsPanel panel{view, currencies, formatter, ui, analytics, fibers, switcher, attach};
  int clicks = 0;
  // Declared after the panel and the counter, so the subscription ends before either of them is
  // gone.
  engine::Subscription clickSub = panel.OnClick().Subscribe([this](IClickablePanel&) { ++clicks; });
  int State() const { return view.Animator()->GetInteger("State"); }
  bool PlusShown() const { return root.FindDeep("PlusObject")->ActiveSelf(); }
};

TEST_F(CoinsFixture, TextFollowsTheCoinBalanceInTheSameCallAndIgnoresOtherCurrencies) {
  currencies.balances[ECurrencyType::Coin] = 999;
  panel.Initialize();
  EXPECT_EQ(view.CoinsText(), "999");
  currencies.AddCurrency(ECurrencyType::Coin, 1);
  EXPECT_EQ(view.CoinsText(), "1 000");
  // Remembers the count because the text alone could not show a needless redraw: the same balance
  // gives the same text.
  const int formatted = formatter.calls;
  currencies.AddCurrency(ECurrencyType::Star, 7);
  EXPECT_EQ(view.CoinsText(), "1 000");
  EXPECT_EQ(formatter.calls, formatted) << "a Star change does not redraw";
  EXPECT_EQ(panel.RewardTargetTransform(), root.FindDeep("CoinIconTransform"));
}

TEST_F(CoinsFixture, TapBeforeInitializeDoesNothing) {
  Tap(view.Owner());
  // Three frames give a delayed request time to appear, since an accepted tap asks for its window
  // a frame later.
  app.Step(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(ui.requests.empty());

  panel.Initialize();
  Tap(view.Owner());
  EXPECT_TRUE(ui.requests.empty()) << "the request waits for the next frame";
  app.Step(1);
  EXPECT_EQ(clicks, 1);
  // The window that was current at the tap is noted for analytics along with the shop request.
  EXPECT_EQ(analytics.previous, "MainWindow");
  EXPECT_EQ(ui.requests, std::vector<std::string>{"enqueue 2"});
}

TEST_F(CoinsFixture, TapWhileASwitchRunsIsDroppedNotQueued) {
  panel.Initialize();
  // The switch is running only during the tap itself. A panel that kept the tap for later would
  // open the shop in the frames that follow.
  ui.switching = true;
  Tap(view.Owner());
  ui.switching = false;
  app.Step(3);
  EXPECT_TRUE(ui.requests.empty());
}

// With the real window stack: both taps' routines ask, the stack takes the first only.
TEST_F(HudFixture, CoinsTwoTapsInOneFrameOnlyTheFirstShopRequestIsAccepted) {
  EmptyWindow mainWindow;
  // A deferred window stays in its opening phase until FinishOpen, which keeps the switch running
  // for the second request to hit.
  ui::test::FakeWindow shop(EWindowType::Shop, /*deferred=*/true);
  WindowsStorage storage({&mainWindow, &shop});
  ui::test::FakeOpenSettings settings;
  UiController facade;
  // The panel talks to the facade and the stack stands behind it, so the stack must be built and
  // initialized before the first tap.
  WindowsController stack(storage, facade, settings);
  stack.Initialize();

  auto& view = Make<CoinsPanelView>("ui/panels/coins_panel");
  CoinsPanel panel(view, currencies, formatter, facade, analytics, fibers, switcher, attach);
  int clicks = 0;
  auto sub = panel.OnClick().Subscribe([&](IClickablePanel&) { ++clicks; });
  panel.Initialize();

  // Both taps come before any frame, when no switch is running yet, so neither is dropped at the
  // tap. The limit to one opening has to come from the stack.
  Tap(view.Owner());
  Tap(view.Owner());
  app.Step(1);
  EXPECT_EQ(clicks, 2) << "both routines raise OnClick";
  EXPECT_EQ(shop.log.size(), 1u) << "the second request arrives while the first switch runs";
  EXPECT_TRUE(stack.IsWindowSwitching());
  // Completes the held switch; the shop becomes current and no second opening is waiting behind
  // it.
  shop.FinishOpen();
  EXPECT_EQ(stack.Current(), EWindowType::Shop);
}

struct SwitchCase {
  const char* name;
  app::ESceneType scene;
  EWindowType newWindow;
  EWindowType oldWindow;
  // State read right after the call, before any frame has run.
  int stateAtOnce;  // -1: untouched
  bool shopAvailable;
  int stateLater;  // after the switch has run
};

class CoinsSwitchRules : public CoinsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CoinsSwitchRules, SetsTheStateAndTheShopButton) {
  const SwitchCase& c = GetParam();
  switcher.current = c.scene;
  panel.Initialize();
  // Starts with the shop button off, so a row that expects it to be available proves that the
  // switch turned it on, and a row with false that nothing did.
  panel.SetPlusButtonState(false);
  // No rule in the table writes -1, so finding it afterwards means the state was left alone.
  view.Animator()->SetInteger("State", -1);
  panel.OnBeforeWindowSwitch(c.newWindow, c.oldWindow);
  EXPECT_EQ(State(), c.stateAtOnce);
  // Some transitions set the state from a routine; two frames are enough for it to run.
  app.Step(2);
  EXPECT_EQ(State(), c.stateLater);
  EXPECT_EQ(panel.IsShopAvailable(), c.shopAvailable);
}

// Short names for the table. The train scene is spelled out in its own row and expects the same
// result as home.
constexpr auto Home = app::ESceneType::MetaStory;
constexpr auto Level = app::ESceneType::CoreStory;
using W = EWindowType;

// Each row gives the new window before the old one, so "ShopFromLives" reads Shop, Health. Lives
// or tool purchase opened from the main window are the rows that change late, from -1 to 2. The
// shop opened from the main window gets 1 at home but 3 in a level. The last argument turns the
// row's name into the test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CoinsSwitchRules,
    ::testing::Values(SwitchCase{"ShopFromMainAtHome", Home, W::Shop, W::MainWindow, 1, false, 1},
                      SwitchCase{"ShopFromMainInALevel", Level, W::Shop, W::MainWindow, 3, false, 3},
                      SwitchCase{"ShopFromMainInTheTrainHome", app::ESceneType::MetaTrain, W::Shop, W::MainWindow, 1,
                                 false, 1},
                      SwitchCase{"BackFromShop", Home, W::MainWindow, W::Shop, 0, true, 0},
                      SwitchCase{"ToolBuyFromShopAtHome", Home, W::ToolBuy, W::Shop, 2, true, 2},
                      SwitchCase{"ToolBuyFromShopInALevel", Level, W::ToolBuy, W::Shop, 0, true, 0},
                      SwitchCase{"LivesFromMain", Home, W::Health, W::MainWindow, -1, true, 2},
                      SwitchCase{"ToolBuyFromMain", Level, W::ToolBuy, W::MainWindow, -1, true, 2},
                      SwitchCase{"MainFromLives", Home, W::MainWindow, W::Health, 0, true, 0},
                      SwitchCase{"ShopFromLives", Home, W::Shop, W::Health, 3, true, 3},
                      SwitchCase{"ShopFromToolBuy", Home, W::Shop, W::ToolBuy, 3, false, 3},
                      SwitchCase{"BackFromToolBuyInALevel", Level, W::MainWindow, W::ToolBuy, 0, false, 0},
                      SwitchCase{"RewardAfterToolBuyInALevel", Level, W::LevelReward, W::ToolBuy, 0, false, 0},
                      SwitchCase{"MainFromPlayLevel", Home, W::MainWindow, W::PlayLevel, 0, false, 0},
                      SwitchCase{"OtherWindow", Home, W::Settings, W::MainWindow, -1, false, -1}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(CoinsFixture, ShopAtHomeDropsTapsAndLeavingItRestoresTheButton) {
  switcher.current = Home;
  panel.Initialize();
  panel.OnBeforeWindowSwitch(W::Shop, W::MainWindow);
  // The plus sign is hidden by the animation, not by the call, so the animator gets frames to
  // reach the moved state.
  app.Step(10);
  EXPECT_FALSE(PlusShown()) << "the moved state hides the plus sign";
  Tap(view.Owner());
  app.Step(2);
  EXPECT_TRUE(ui.requests.empty());
  panel.OnBeforeWindowSwitch(W::MainWindow, W::Shop);
  // Checked without a frame in between: leaving the shop has to show the plus sign at once and not
  // wait for the animator.
  EXPECT_TRUE(PlusShown());
  EXPECT_TRUE(panel.IsShopAvailable());
  EXPECT_EQ(State(), 0);
}

// ---- lives ----

struct LivesFixture : HudFixture {
  // Runs after the members below are built, the panel included. The panel still finds these icons
  // because it reads the database later, by reference, which also lets a test change an icon
  // before Initialize.
  LivesFixture() {
    icons._defaultHealthIcon = {"hud", "heart"};
    icons._InfiniteHealthIcon = {"hud", "heart_infinite"};
  }
  HealthPanelView& view = Make<HealthPanelView>("ui/panels/lives_panel");
  FakeHealth health;
  FakeLocalization localization;
  RecordingFormatter time;
  HealthPanelIconsDatabase icons;
  FakeAtlased atlased;
  HealthPanel panel{view, health, localization, time, ui, icons, atlased, attach};
};

// The first group of fields is the state put into the fake, the rest is what the view must show
// for it.
struct LivesCase {
  const char* name;
  int current, max;
  float next, infinite;
  const char* iconText;
  const char* panelText;
  const char* sprite;
  bool iconTextShown, plusShown;
};

class LivesTexts : public LivesFixture, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesTexts, ShowsTheCountTheTimeAndTheIcon) {
  const LivesCase& c = GetParam();
  // The state has to be in place before Initialize, which draws the first texts and loads the
  // icon.
  health.current = c.current;
  health.max = c.max;
  health.next = c.next;
  health.infinite = c.infinite;
  panel.Initialize();
  EXPECT_EQ(view.IconText(), c.iconText);
  EXPECT_EQ(view.PanelText(), c.panelText);
  EXPECT_EQ(view.IconSprite(), c.sprite);
  EXPECT_EQ(view.IsIconTextShown(), c.iconTextShown);
  EXPECT_EQ(view.IsPlusShown(), c.plusShown);
}

// Below the maximum the panel shows the time to the next life. At the maximum it shows the word
// instead, though the fake still reports 1800 s, and hides the plus sign. Infinite time wins over
// both: 3599 s is shown, not the 100 s to the next life, and the count is hidden although only 2
// of 5 lives are there.
INSTANTIATE_TEST_SUITE_P(
    Table, LivesTexts,
    ::testing::Values(LivesCase{"Refilling", 3, 5, 754.0f, 0.0f, "3", "754s MS", "sprites/hud/heart", true, true},
                      LivesCase{"Full", 5, 5, 1800.0f, 0.0f, "5", "Full", "sprites/hud/heart", true, false},
                      LivesCase{"Infinite", 2, 5, 100.0f, 3599.0f, "", "3599s MS", "sprites/hud/heart_infinite", false,
                                false}),
    [](const ::testing::TestParamInfo<LivesCase>& info) { return std::string(info.param.name); });

TEST_F(LivesFixture, RefreshesOncePerWholeSecondOfEngineTime) {
  health.current = 3;
  health.next = 10.0f;
  panel.Initialize();  // second 0
  const int first = time.calls;
  // Changes the source without telling the panel, so the text can follow only through a refresh.
  health.next = 9.0f;
  // 49 frames of 0.02 s stay just under one second. The panel is updated after each one and must
  // keep showing 10.
  for (int i = 0; i < 49; ++i) {  // up to 0.98 s
    app.Step(1);
    panel.CustomUpdate(0.02f);
  }
  EXPECT_EQ(time.calls, first) << "still within the first whole second";
  EXPECT_EQ(view.PanelText(), "10s MS");
  // Two more frames pass the one-second mark, and a single update afterwards must give exactly one
  // refresh.
  app.Step(2);  // 1.02 s
  panel.CustomUpdate(0.02f);
  EXPECT_EQ(time.calls, first + 1);
  EXPECT_EQ(view.PanelText(), "9s MS");
}

TEST_F(LivesFixture, LanguageChangeRecachesTheFullTextForTheNextRefresh) {
  panel.Initialize();
  EXPECT_EQ(view.PanelText(), "Full");
  localization.texts["UI/PANEL_HEALTH_MAX_LIFES"] = "Voll";
  // The change makes the panel fetch its cached word again but not redraw, so "Full" stays on
  // screen for now.
  localization.SetLanguage("de");
  EXPECT_EQ(view.PanelText(), "Full") << "the text follows at the next whole second";
  // 55 frames of 0.02 s are 1.1 s, which passes a whole second. One update with a dt of 0.02 is
  // enough afterwards, because the panel goes by engine time and not by a sum of the dt values.
  app.Step(55);
  panel.CustomUpdate(0.02f);
  EXPECT_EQ(view.PanelText(), "Voll");
}

TEST_F(LivesFixture, IconLoadsOnInfiniteFlipsAndIsReleasedWithTheView) {
  health.infinite = 60.0f;
  panel.Initialize();
  EXPECT_EQ(atlased.log, std::vector<std::string>{"load heart_infinite"});
  health.infinite = 0.0f;
  app.Step(55);
  panel.CustomUpdate(0.02f);
  // The old icon is released before the new one is loaded, one call each, so loads and releases
  // stay in pairs.
  EXPECT_EQ(atlased.log, (std::vector<std::string>{"load heart_infinite", "unload heart_infinite", "load heart"}));
  EXPECT_EQ(view.IconSprite(), "sprites/hud/heart");
  // Moves from full to refilling while the normal heart stays. Only a change of the infinite state
  // may touch the icon.
  health.current = 4;
  app.Step(55);
  panel.CustomUpdate(0.02f);
  EXPECT_EQ(atlased.log.size(), 3u) << "the full state alone loads nothing";
  EXPECT_TRUE(view.IsPlusShown()) << "below the maximum the plus sign is back";

  // The icon is released when the view goes, without waiting for the panel's own Dispose.
  view.Owner().Destroy();
  app.Step(1);
  EXPECT_EQ(atlased.log.back(), "unload heart");
  // The view's end has already released the icon. The log must stay at load, unload, load, unload.
  panel.Dispose();
  EXPECT_EQ(atlased.log.size(), 4u) << "released once";
}

TEST_F(LivesFixture, NoIconForAStateKeepsTheCurrentOne) {
  // An empty entry means there is no icon for the infinite state. The panel then neither loads nor
  // releases, as a release without a replacement would leave the view without its heart.
  icons._InfiniteHealthIcon = {};
  panel.Initialize();
  health.infinite = 30.0f;
  app.Step(55);
  panel.CustomUpdate(0.02f);
  EXPECT_EQ(view.IconSprite(), "sprites/hud/heart");
  EXPECT_EQ(atlased.log, std::vector<std::string>{"load heart"});
}

TEST_F(LivesFixture, TapRaisesOnClickAndOpensTheLivesWindowSingle) {
  int clicks = 0;
  auto sub = panel.OnClick().Subscribe([&](IClickablePanel&) { ++clicks; });
  // Works without Initialize and without a frame, unlike the coins counter: the request is made
  // inside the tap, and it is a single opening, not a queued one.
  Tap(view.Owner());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.requests, std::vector<std::string>{"single 19"});
}

TEST(HealthPanelIconsDatabase, ReadsTheShippedIconsAndRejectsBadText) {
  const auto db =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/ui/health_panel_icons.json", HealthPanelIconsDatabase::Read);
  ASSERT_TRUE(db) << db.Error().Text();
  // Guards the dereferences below, since GetSprite returns a pointer that may be null.
  ASSERT_NE(db->GetSprite(true), nullptr);
  EXPECT_EQ(db->GetSprite(true)->SpriteName, "heart_infinite");
  EXPECT_EQ(db->GetSprite(false)->SpriteName, "heart");
  // Valid JSON, but the top level has to be an object.
  EXPECT_FALSE(HealthPanelIconsDatabase::Read("[1]"));
  // A number where a name belongs fails the whole read, and the error carries the path to that
  // field.
  const auto bad = HealthPanelIconsDatabase::Read(R"({"_defaultHealthIcon": {"AtlasName": 3}})");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().field, "_defaultHealthIcon.AtlasName");
}

// ---- stars ----

struct StarsFixture : HudFixture {
  StarsPanelView& view = Make<StarsPanelView>("ui/panels/stars_panel");
  // Takes no formatter, which is why 1234 appears below without a blank between its groups.
  StarsPanel panel{view, currencies, ui, attach};
};

TEST_F(StarsFixture, BareDigitsWhileShownAndUpToDateOnTheNextShow) {
  currencies.balances[ECurrencyType::Star] = 1234;
  panel.Show();
  EXPECT_EQ(view.StarsText(), "1234");
  currencies.AddCurrency(ECurrencyType::Star, 1);
  EXPECT_EQ(view.StarsText(), "1235");
  currencies.AddCurrency(ECurrencyType::Coin, 50);
  EXPECT_EQ(view.StarsText(), "1235");
  // Hiding ends the subscription to balance changes, so the text keeps its last value until Show
  // reads the balance again.
  panel.Hide();
  currencies.AddCurrency(ECurrencyType::Star, 1);
  EXPECT_EQ(view.StarsText(), "1235") << "hidden, the text waits";
  panel.Show();
  EXPECT_EQ(view.StarsText(), "1236");
}

TEST_F(StarsFixture, ShownTwiceThenHiddenOnceHoldsNoSubscription) {
  panel.Show();
  // A second Show must not subscribe again. Otherwise each change would redraw twice and the
  // single Hide below would leave one callback behind.
  panel.Show();
  EXPECT_EQ(currencies.OnChange.SubscriberCount(), 1u);
  panel.Hide();
  EXPECT_EQ(currencies.OnChange.SubscriberCount(), 0u);
  // A hidden panel also ignores taps.
  Tap(view.Owner());
  EXPECT_TRUE(ui.requests.empty());
  panel.Show();
  // Called while the panel is shown: it has to release the subscription by itself, without a Hide
  // before it.
  panel.OnBeforeDisposable();
  EXPECT_EQ(currencies.OnChange.SubscriberCount(), 0u);
}

TEST_F(StarsFixture, TapOpensTheGameCycleWindowSingle) {
  int clicks = 0;
  auto sub = panel.OnClick().Subscribe([&](IClickablePanel&) { ++clicks; });
  panel.Show();
  Tap(view.Owner());
  EXPECT_EQ(clicks, 1);
  // As with the lives counter, the tap asks at once for a single opening.
  EXPECT_EQ(ui.requests, std::vector<std::string>{"single 108"});
  EXPECT_EQ(panel.RewardTargetSize().x, view.StarSize().x);
}

// ---- installers ----

TEST_F(HudFixture, InstallersMakeEachPanelWithItsViewFromTheTemplate) {
  FakeHealth health;
  FakeLocalization localization;
  RecordingFormatter time;
  // Uses the real sprite controller in place of the logging fake, because its load counts show
  // whether the icon was given back.
  startup::BuiltinAtlasedSpritesController atlased;
  // Declared after the objects bound into it, so it is destroyed before them even if a check ends
  // the test early.
  engine::di::Scope scope("scene");
  scope.BindInstance(templates);
  // Each fake is bound under the interface that the panels ask for; the installers find their
  // dependencies by that type.
  scope.BindInstance(currencies).As<economy::ICurrencyStorage>();
  scope.BindInstance(formatter).As<economy::ICurrencyAmountFormatter>();
  scope.BindInstance(ui).As<IUiController>();
  scope.BindInstance(analytics).As<contracts::IShopAnalyticsHelper>();
  scope.BindInstance(fibers).As<app::IFiberManager>();
  scope.BindInstance(switcher).As<app::IContextSwitcherController>();
  scope.BindInstance(attach).As<IPanelAttachSettingsProvider>();
  scope.BindInstance(health).As<economy::IHealthController>();
  scope.BindInstance(localization).As<contracts::ILocalization>();
  scope.BindInstance(time).As<app::ITimeFormatter>();
  scope.BindInstance(atlased).As<contracts::IFetchablesAtlasedController>();
  CommonCoinInstaller(scope, root);
  CommonHealthPanelInstaller(scope, root, std::string(DINER_CONTENT_DIR) + "/ui/health_panel_icons.json");
  CommonStarInstaller(scope, root);

  // Panels come back in the order their installers ran, which the index checks below rely on.
  const auto panels = scope.ResolveAll<IPanel>();
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_EQ(panels[0]->Type(), EPanelType::Coins);
  EXPECT_EQ(panels[1]->Type(), EPanelType::Health);
  EXPECT_EQ(panels[2]->Type(), EPanelType::Stars);
  EXPECT_NE(root.Find("CoinsPanel"), nullptr);
  EXPECT_NE(root.Find("LivesPanel"), nullptr);
  EXPECT_NE(root.Find("StarsPanel"), nullptr);
  // Initializes the panels through the shared interface, as their installers registered them. The
  // lives panel loads its icon here, the normal heart, because the fake starts without infinite
  // time.
  for (auto* init : scope.ResolveAll<app::ICommonInitializable>()) init->Initialize();
  EXPECT_EQ(atlased.LoadCount({"hud", "heart"}), 1);
  EXPECT_EQ(scope.Resolve<IHealthIconsProvider>().GetSprite(true)->SpriteName, "heart_infinite");
  // Disposing the scope destroys the views and releases the icon; the frame after it lets the
  // scene remove the destroyed objects before they are looked up.
  scope.Dispose();
  app.Step(1);
  EXPECT_EQ(root.Find("CoinsPanel"), nullptr) << "the views go with their scope";
  EXPECT_EQ(atlased.LoadCount({"hud", "heart"}), 0);
}

}  // namespace
