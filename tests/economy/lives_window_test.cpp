/*
 * Checks the lives window, the launch step that opens it and the refill at the end of a journal
 * day. The window tests share a fixture that instantiates the template and feeds the window from
 * fakes; FakeHealth takes the finite life count from the same storage that a purchase changes, so
 * both stay in step. Clicks are raised straight on the buttons, and their effects are read from
 * the balances, the requests noted by FakeUi and the listener's back count.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "economy/lives/health_config.h"
#include "economy/lives/health_window.h"
#include "economy/lives/lives_installer.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "fakes/storage_transactions.h"
#include "lives_test_support.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace economy {
namespace {

class FakeHealth : public IHealthController {
 public:
  float NextLifeSecondsLeft() const override { return next; }
  float InfiniteLifesSecondsLeft() const override { return infinite; }
  void SetInfiniteLifesSecondsLeft(float value) override { infinite = value; }
  // Infinite lives report the maximum whatever the balance is: 0 lives with infinite at 600 gives
  // 5. Otherwise balances is dereferenced, so a test that gets here must have set it.
  int CurrentLifes() const override { return infinite > 0 ? maxLifes : balances->GetCurrency(ECurrencyType::Life); }
  int MaxLifes() const override { return maxLifes; }
  void ReserveLife() override {}
  void ReleaseLife() override {}
  bool ConsumeLife() override { return false; }
  void ReturnConsumeLife() override {}
  bool IsInfiniteLives() const override { return infinite > 0; }
  void RestoreHealth() override { ++restores; }

  test::MemoryCurrencyStorage* balances = nullptr;
  float next = 1800;
  float infinite = 0;
  int maxLifes = 5;
  int restores = 0;
};

// Notes each request as text and opens nothing: Current stays at MainWindow, so a test has to play
// later window switches itself. The number in a note is the integer value of the window type.
class FakeUi : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override {
    opened.push_back("enqueue " + std::to_string(static_cast<int>(type)));
  }
  void OpenSingle(ui::EWindowType type) override {
    opened.push_back("single " + std::to_string(static_cast<int>(type)));
  }
  void BackOnce() override { opened.push_back("back"); }
  std::vector<std::string> opened;
};

// Minutes and seconds, as the game's colon texts without their spacing tags.
class PlainTimeFormatter : public app::ITimeFormatter {
 public:
  std::string GetColonFormattedTime(double seconds, app::ETimeFormat, bool) override {
    char text[16];
    // Fractions of a second are cut off and minutes do not roll over into hours: 1300 gives 21:40
    // and 3725 gives 62:05.
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
    return text;
  }
  std::string GetColonFormattedTime(engine::TimeSpan time, app::ETimeFormat f, bool z) override {
    return GetColonFormattedTime(time.TotalSeconds(), f, z);
  }
  std::string GetHMSFormattedTime(double, bool) override { return {}; }
  std::string GetHMSFormattedTime(engine::TimeSpan, bool) override { return {}; }
  std::string GetDHMFormattedTime(engine::TimeSpan) override { return {}; }
};

class ShopAnalytics : public contracts::IShopAnalyticsHelper {
 public:
  const std::string& PreviousWindow() const override { return previous; }
  void SetPreviousWindow(std::string value) override { previous = std::move(value); }
  std::string previous;
};

using Listener = ui::test::CountingWindowListener;

// The lives window over the shipped template, opened directly (no window stack).
class LivesWindow : public ::testing::Test {
 protected:
  // Components are registered here, before a test first asks for the view, because building it
  // from the template needs them. The Health text must be in the database before Initialize.
  LivesWindow() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterLivesComponents(templates);
    database.texts[config::EConfigType::Health] = R"({"MaxLifes": 5, "RestorationDelay": 1800, "LifePrice": 900})";
    config.Initialize();
    health.balances = &balances;
  }

  void Open() {
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
    window.CustomUpdate(0.02f);
  }
  // Throws when no variant is active, so a test fails instead of using a null view. Ask again
  // after a state change, since another variant may then be the active one.
  HealthWindowVariantView& Shown() {
    for (auto* variant : view.Get().Variants())
      if (variant->Owner().ActiveSelf()) return *variant;
    throw std::logic_error("no variant shown");
  }
  void Click(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->OnClick.Raise();
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The factory uses templates and root, so both are declared above it. The window comes after
  // everything it is handed and is therefore destroyed first.
  ui::LazyView<HealthWindowView> view{[this]() -> HealthWindowView& {
    return ui::InstantiateTemplateView<HealthWindowView>(templates, "ui/windows/health_window", root);
  }};
  test::TextConfigDatabase database;
  HealthConfigProvider config{database};
  test::MemoryCurrencyStorage balances;
  FakeHealth health;
  FakeUi ui;
  PlainTimeFormatter formatter;
  ShopAnalytics shopAnalytics;
  fakes::CountingTransactions transactions;
  HealthWindow window{view, health, config, balances, ui, formatter, shopAnalytics, transactions};
  Listener listener;
};

TEST_F(LivesWindow, ShowsTheVariantOfTheLivesState) {
  struct Case {
    int lives;
    float infinite;
    EHealthWindowType variant;
    const char* timer;
  };
  // A null timer means that the timer text is not checked. The third row keeps 2 lives in the
  // balance to show that running infinite time decides over the count.
  const Case cases[] = {
      {3, 0, EHealthWindowType::PartialLives, "21:40"},
      {5, 0, EHealthWindowType::FullLives, nullptr},
      {2, 3725, EHealthWindowType::InfiniteLives, "62:05"},
  };
  health.next = 1300;
  Open();
  // The window is not reopened between rows, so CustomUpdate alone has to switch the variant.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.variant));
    balances.balances[ECurrencyType::Life] = c.lives;
    health.infinite = c.infinite;
    window.CustomUpdate(0.02f);
    auto& shown = Shown();
    EXPECT_EQ(shown.WindowType(), c.variant);
    if (c.timer) {
      EXPECT_EQ(shown.TimerText()->Text(), c.timer);
    }
    if (c.variant == EHealthWindowType::PartialLives) {
      EXPECT_EQ(shown.HealthAmountText()->Text(), "3");
      EXPECT_EQ(shown.HealthPriceText()->Text(), "900");
    }
  }
}

// A single missing life still costs the full 900: 1000 - 900 leaves 100 coins, and the lives go
// from 4 to 5.
TEST_F(LivesWindow, BuyingFillsEveryMissingLifeForTheFullPriceAndCloses) {
  balances.balances[ECurrencyType::Life] = 4;
  balances.balances[ECurrencyType::Coin] = 1000;
  Open();
  Click(Shown().ButtonBuy());
  EXPECT_EQ(balances.GetCurrency(ECurrencyType::Coin), 100);
  EXPECT_EQ(balances.GetCurrency(ECurrencyType::Life), 5);
  EXPECT_EQ(listener.backs, 1);

  // 100 + 800 gives 900, exactly the price, so a lack of coins cannot be what stops this second
  // purchase.
  balances.AddCurrency(ECurrencyType::Coin, 800);
  window.OnBuy();
  EXPECT_EQ(balances.GetCurrency(ECurrencyType::Coin), 900) << "nothing is bought at the maximum";
}

// 800 coins fall short of the price of 900, so neither balance may move. The window asks for no
// back, because the shop is to open over it and not replace it.
TEST_F(LivesWindow, TooFewCoinsOpensTheShopAboveTheWindow) {
  balances.balances[ECurrencyType::Life] = 0;
  balances.balances[ECurrencyType::Coin] = 800;
  Open();
  Click(Shown().ButtonBuy());
  EXPECT_EQ(balances.GetCurrency(ECurrencyType::Coin), 800);
  EXPECT_EQ(balances.GetCurrency(ECurrencyType::Life), 0);
  EXPECT_EQ(ui.opened, std::vector<std::string>{"enqueue 2"});
  EXPECT_EQ(shopAnalytics.PreviousWindow(), "Health");
  EXPECT_EQ(listener.backs, 0);
}

TEST_F(LivesWindow, ButtonsDoNothingOnceTheWindowStartsClosing) {
  balances.balances[ECurrencyType::Life] = 5;
  Open();
  auto& full = Shown();
  ASSERT_EQ(full.CloseButtons().size(), 2u) << "the cross and the OK button";
  // This click comes before closing starts and counts one back; the click on ButtonClose comes
  // after it and must leave the count at 1.
  Click(full.CloseButtons().back());
  EXPECT_EQ(listener.backs, 1);
  window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
  Click(full.ButtonClose());
  EXPECT_EQ(listener.backs, 1);
}

class FakeQuitCore : public storage::IQuitCoreContextStorage {
 public:
  bool QuittedCore() const override { return quitted; }
  void SetQuittedCore(bool value) override { quitted = value; }
  bool quitted = false;
};

// Opening needs three things together: the quit flag set, no life left and no infinite time
// running. Each row after the first breaks just one of them.
TEST(LivesLauncher, OpensTheWindowOnlyWhenBackFromALevelWithoutLives) {
  struct Case {
    bool quitted;
    int lives;
    float infinite;
    bool opens;
  };
  const Case cases[] = {
      {true, 0, 0, true},
      {true, 0, 600, false},  // infinite lives running
      {true, 1, 0, false},
      {false, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.quitted) + " " + std::to_string(c.lives) + " " + std::to_string(c.infinite));
    test::MemoryCurrencyStorage balances;
    balances.balances[ECurrencyType::Life] = c.lives;
    FakeHealth health;
    health.balances = &balances;
    health.infinite = c.infinite;
    FakeQuitCore quit;
    quit.quitted = c.quitted;
    FakeUi ui;
    app::testing::FiberTestDouble fibers;
    HealthWindowLauncher launcher(quit, ui, health, fibers);
    int done = 0;
    auto sub = launcher.OnDone.Subscribe([&] { ++done; });
    launcher.Launch();
    EXPECT_EQ(!ui.opened.empty(), c.opens);
    if (!c.opens) {
      EXPECT_EQ(done, 1);
      EXPECT_EQ(quit.quitted, c.quitted) << "the flag is left for others";
      continue;
    }
    EXPECT_EQ(ui.opened, std::vector<std::string>{"single 19"});
    // Opening clears the flag, so one return from a level leads to one opening.
    EXPECT_FALSE(quit.quitted);
    // The first argument is the window now shown, the second the one just left. Going from
    // MainWindow to Shop does not leave Health and must not end the step; the next switch does
    // leave it, and OnDone follows once frames have run.
    launcher.OnAfterWindowSwitch(ui::EWindowType::Shop, ui::EWindowType::MainWindow);
    launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Health);
    EXPECT_EQ(done, 0) << "one frame after the window is left";
    fibers.Frame(2);
    EXPECT_EQ(done, 1);
    launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Health);
    fibers.Frame(2);
    EXPECT_EQ(done, 1) << "a later opening by someone else does not finish the step again";
    launcher.Dispose();
  }
}

TEST(LivesJournalDay, FillsTheLivesUnlessInfiniteLivesRun) {
  engine::Event<> dayFinish;
  FakeHealth health;
  MetaHealthController controller(dayFinish, health);
  dayFinish.Raise();
  EXPECT_EQ(health.restores, 1);
  health.infinite = 10;
  dayFinish.Raise();
  EXPECT_EQ(health.restores, 1);
  controller.Dispose();
  // Infinite time is set back to 0, so the unchanged count shows that Dispose ended the
  // subscription and not that the refill was held back.
  health.infinite = 0;
  dayFinish.Raise();
  EXPECT_EQ(health.restores, 1);
}

}  // namespace
}  // namespace economy
