/*
 * Tests the sale of currency packs for coins, from the table of offers to the window where the
 * player buys. The first test reads the table alone. The window tests build a project scope and a
 * child scene scope with the real window stack, place an offer through the window's proxy, step
 * the application until the window has changed, and press buttons on the view. Results are read
 * back from the real currency storage and from the list of reported spends, so the steps must run
 * between an offer or a press and any check of the current window.
 */
#include "economy/currencies/currency_exchanger.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/initialization.h"
#include "app/scene_switching.h"
#include "currency_test_support.h"
#include "economy/currencies/currency_installers.h"
#include "economy/currencies/currency_services.h"
#include "economy/currencies/currency_storage.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/storage_transactions.h"
#include "ui/windows/windows_installer.h"

namespace {

using economy::ECurrencyType;
using namespace economy::currency_test;

// A pack costs count times unit price: 3 * 300 = 900 for the first line and 2 * 250 = 500 for the
// second. The third repeats type 10, the fourth uses an unknown number, the next two both come to
// -30, and the last gives 10000000000, above the 32-bit limit of 2147483647.
constexpr const char* kOffers = R"([
  {"Item":{"_type":10,"_intField":3},"PricePerUnit":300},
  {"Item":{"_type":8,"_intField":2},"PricePerUnit":250},
  {"Item":{"_type":10,"_intField":9},"PricePerUnit":1},
  {"Item":{"_type":77,"_intField":3},"PricePerUnit":10},
  {"Item":{"_type":11,"_intField":-3},"PricePerUnit":10},
  {"Item":{"_type":12,"_intField":3},"PricePerUnit":-10},
  {"Item":{"_type":9,"_intField":100000},"PricePerUnit":100000}
])";

// Every line as written, negative counts and prices too; only a pack price past the
// 32-bit range is skipped.
TEST(CurrencyExchangerDataProvider, ReadsEachOfferAsWrittenAndKeepsTheFirstOfACurrency) {
  FakeConfigDatabase config;
  config.texts[config::EConfigType::CurrencyInCoins] = kOffers;
  economy::CurrencyExchangerDataProvider provider(config);
  // In place before the first GetData, because that call reads the table and logs the lines it
  // rejects.
  LogCapture log;
  const auto* tool1 = provider.GetData(ECurrencyType::Tool1);
  ASSERT_NE(tool1, nullptr) << "read on first use";
  EXPECT_EQ(tool1->Item.IntField(), 3);
  EXPECT_EQ(tool1->Price(), 900);
  EXPECT_NE(provider.GetData(ECurrencyType::PreBoost2), nullptr);
  ASSERT_NE(provider.GetData(ECurrencyType::Tool2), nullptr);
  // -3 units at 10 and, for Tool3, 3 units at -10 give the same -30; the sign may come from either
  // factor.
  EXPECT_EQ(provider.GetData(ECurrencyType::Tool2)->Price(), -30);
  ASSERT_NE(provider.GetData(ECurrencyType::Tool3), nullptr);
  EXPECT_EQ(provider.GetData(ECurrencyType::Tool3)->Price(), -30);
  EXPECT_NE(provider.GetData(static_cast<ECurrencyType>(77)), nullptr);
  EXPECT_EQ(provider.GetData(ECurrencyType::PreBoost3), nullptr) << "its pack price leaves the 32-bit range";
  EXPECT_EQ(log.lines.size(), 2u) << "that line and the second Tool1";

  // With the text gone, Initialize finds nothing to read and must leave the earlier offers in
  // place rather than empty the table.
  config.texts.clear();
  provider.Initialize();
  EXPECT_NE(provider.GetData(ECurrencyType::Tool1), nullptr) << "no configuration keeps the table";
}

// Reports itself opened or closed inside the start call, so the window stack has no animation to
// wait for with this window.
class FakeWindow : public ui::IWindow {
 public:
  explicit FakeWindow(ui::EWindowType type) : _type(type) {}
  ui::EWindowType Type() const override { return _type; }
  void WindowStartOpening(ui::IWindowActionListener& l, ui::EWindowType) override { l.OnOpenned(*this); }
  void WindowStartClosing(ui::IWindowActionListener& l, ui::EWindowType) override { l.OnClosed(*this); }

 private:
  ui::EWindowType _type;
};

class FakeSceneSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return next; }
  app::ESceneType NextScene() const override { return next; }
  // The new scene is stored before the event is raised, so a listener that asks for the current or
  // next scene already gets it.
  void Activate(app::ESceneType sceneType) override {
    next = sceneType;
    OnBeforeSwitch.Raise();
  }
  app::ESceneType next = app::ESceneType::None;
};

// A level scene with the real window stack, the tool-buy window from its template
// and the shop as a stand-in window.
struct Scene {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  FakeSceneSwitcher switcher;
  economy::CurrencyStorage currency;
  FakeConfigDatabase config;
  FakeLocalization localization;
  FakeAtlased atlased;
  FakeShopAnalytics shopAnalytics;
  FakeWindow shop{ui::EWindowType::Shop};
  fakes::CountingTransactions transactions;
  // Members are destroyed in reverse order. The fakes and the storage above are bound by reference
  // and outlive both scopes, and the scene scope goes before the project scope it has as parent.
  engine::di::Scope project{"project"};
  std::unique_ptr<engine::di::Scope> scene;
  std::vector<std::string> spends;
  engine::Subscription spendReports;

  // Order matters here: component types are registered before any template is used, the project
  // scope is built before the child scope is made from it, and the scene is initialized only once
  // it is built.
  Scene() {
    engine::RegisterRenderComponents(templates);
    engine::RegisterUiComponents(templates);
    config.texts[config::EConfigType::CurrencyInCoins] = kOffers;
    localization.texts = {{"CURRENCY/TOOL1_NAME", "Shovel"}, {"CURRENCY/TOOL1_DESCRIPTION", "Dig out a tile."}};
    project.BindInstance(templates);
    project.BindInstance(switcher).As<app::IContextSwitcherController>();
    project.BindInstance(currency).As<economy::ICurrencyStorage>();
    project.BindInstance(transactions).As<storage::IStorageTransactions>();
    project.BindInstance(config).As<config::IConfigDatabase>();
    project.BindInstance(localization).As<contracts::ILocalization>();
    project.BindInstance(atlased).As<contracts::IFetchablesAtlasedController>();
    project.BindInstance(shopAnalytics).As<contracts::IShopAnalyticsHelper>();
    ui::GlobalWindowSettingsInstaller(project, DINER_CONTENT_DIR);
    // The loaded tables are handed over as unique pointers, so the project scope owns them, unlike
    // the members bound by reference above.
    project.BindInstance(std::make_unique<economy::CurrencyIconDatabaseAsset>(
        economy::LoadCurrencyIconDatabase(std::string(DINER_CONTENT_DIR) + "/economy/currency_icons.json")));
    project.BindInstance(
        std::make_unique<economy::CurrencyLocalizationDatabaseAsset>(economy::LoadCurrencyLocalizationDatabase(
            std::string(DINER_CONTENT_DIR) + "/economy/currency_localization.json")));
    project.Bind<economy::CurrencyLocalizationDatabase>()
        .As<economy::ICurrencyLocalizationDatabase>()
        .With<economy::CurrencyLocalizationDatabaseAsset>();
    project.Build();
    // Until this call the fake answers None for the current scene; everything bound for the scene
    // below is made with CoreStory as the answer.
    switcher.Activate(app::ESceneType::CoreStory);

    auto& root = app.GetScene().CreateObject("CoreStory");
    scene = std::make_unique<engine::di::Scope>("scene", &project);
    scene->Bind<app::InitializeMediator>()
        .With<engine::di::Own<app::ICommonInitializable>, engine::di::Own<app::IOrderedInitializable>,
              engine::di::Own<app::IDataInitializable>>();
    scene->BindInstance(shop).As<ui::IWindow>();
    ui::CommonWindowsInstaller(*scene, root, DINER_CONTENT_DIR);
    economy::SharedCurrencyInstaller(*scene);
    economy::CommonCurrencyExchangerInstaller(*scene, root);
    scene->Build();
    // Building the scope does not stand in for this step; the mediator is resolved and run by
    // hand, as the start of a scene would do it.
    scene->Resolve<app::InitializeMediator>().Initialize();
    // Each reported spend becomes one line of target and amount, such as "Tool1 900", so a test
    // can check both the number of reports and their content.
    spendReports = currency.OnCoinsSpend.Subscribe([this](const economy::AnalyticsSpendCoinsData& d) {
      spends.push_back(d.Target + " " + std::to_string(d.SpendAmount));
    });
  }
  // The child scope is disposed first, while the project services its objects hold are still
  // there.
  ~Scene() {
    scene->Dispose();
    project.Dispose();
  }
  ui::IUiController& Ui() { return scene->Resolve<ui::IUiController>(); }
  // The view is dereferenced without a check, so a test must place an offer that opens the window
  // before it calls this.
  economy::ToolBuyWindowView& View() { return *scene->Resolve<economy::CurrencyExchangerWindow>().ViewIfCreated(); }
  // The steps after Buy let the opening finish, so the window under test is current when this
  // returns. With no offer for the currency, nothing opens and the current window stays.
  void Offer(ECurrencyType type) {
    scene->Resolve<economy::ICurrencyExchangerWindowProxy>().Buy(type);
    app.Step(40);
  }
};

TEST(ToolBuyWindow, BuysThePackWithEnoughCoinsAndCloses) {
  Scene s;
  s.currency.AddCurrency(ECurrencyType::Coin, 1000);
  s.Offer(ECurrencyType::Tool1);
  ASSERT_EQ(s.Ui().Current(), ui::EWindowType::ToolBuy);
  EXPECT_EQ(s.View().TitleText(), "Shovel");
  EXPECT_EQ(s.View().DescriptionText(), "Dig out a tile.");
  EXPECT_EQ(s.View().ToolCountText(), "x3");
  EXPECT_EQ(s.View().PriceText(), "900");
  EXPECT_EQ(s.View().IconSprite(), "sprites/currency/tool1");

  s.View().ClickBuy();
  // 1000 - 900 leaves 100. The purchase is settled within the click itself; the steps that follow
  // are needed only for the window to close.
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Coin), 100);
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Tool1), 3);
  EXPECT_EQ(s.spends, std::vector<std::string>{"Tool1 900"});
  s.app.Step(40);
  EXPECT_EQ(s.Ui().Current(), ui::EWindowType::MainWindow);
  s.View().ClickBuy();
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Tool1), 3) << "a closed window's button buys nothing";
}

TEST(ToolBuyWindow, WithoutEnoughCoinsSpendsNothingAndOpensTheShopOnTop) {
  Scene s;
  // One coin below the price of 900, the closest balance that must still be refused.
  s.currency.AddCurrency(ECurrencyType::Coin, 899);
  s.Offer(ECurrencyType::Tool1);
  s.View().ClickBuy();
  s.app.Step(40);
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Coin), 899);
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Tool1), 0);
  EXPECT_TRUE(s.spends.empty());
  EXPECT_EQ(s.shopAnalytics.previous, "BuyTool1");
  EXPECT_EQ(s.Ui().Current(), ui::EWindowType::Shop);
  // Closes the shop. The tool window was left open beneath it, so it becomes current again and
  // keeps its offer.
  s.Ui().BackOnce();
  s.app.Step(40);
  EXPECT_EQ(s.Ui().Current(), ui::EWindowType::ToolBuy) << "back on top when the shop closes";
  // The added coin makes exactly 900, so a balance equal to the price is enough and leaves 0.
  s.currency.AddCurrency(ECurrencyType::Coin, 1);
  s.View().ClickBuy();
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Tool1), 3);
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Coin), 0);
}

TEST(ToolBuyWindow, ASecondOfferReplacesTheFirstAndOnePressBuysOnce) {
  Scene s;
  s.currency.AddCurrency(ECurrencyType::Coin, 5000);
  s.Offer(ECurrencyType::Tool1);
  // Closed without buying, so the first offer is given up but the window can be used again for the
  // next one.
  s.View().ClickClose();
  s.app.Step(40);
  ASSERT_EQ(s.Ui().Current(), ui::EWindowType::MainWindow);
  s.Offer(ECurrencyType::PreBoost2);
  EXPECT_EQ(s.View().PriceText(), "500");
  // The second pack costs 2 * 250 = 500, which leaves 4500. A handler left over from the first
  // offer would also take 900 coins and add tools, which the checks on Tool1 and Coin would show.
  s.View().ClickBuy();
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::PreBoost2), 2);
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Tool1), 0);
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Coin), 4500);

  LogCapture log;
  // Lets the window close after the purchase, so that finding the main window below says something
  // about the refused offer.
  s.app.Step(40);
  s.Offer(ECurrencyType::PreBoost3);
  EXPECT_EQ(s.Ui().Current(), ui::EWindowType::MainWindow) << "no offer opens nothing";
  EXPECT_TRUE(log.Contains("no offer of PreBoost3"));
}

}  // namespace
