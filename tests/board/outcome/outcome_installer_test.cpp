/*
 * Wires the production installers for the extra-moves offer, the quit window, the quit launcher
 * and the lives rule into one DI scope, with doubles bound for the services they ask for. The
 * single test first checks what the scope resolves: shared instances, the two windows and the
 * launcher. It then plays a short level through the resolved objects, where a move spends a life,
 * a purchase turns coins into moves, and a quit goes home. Binding, installing, building and
 * initializing must happen in that order before anything is used.
 */
#include "board/outcome/presentation/outcome_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_time.h"
#include "app/initialization.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/outcome_fakes.h"
#include "board/goals/buy_moves_window.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/core_quit_controller.h"
#include "board/goals/level_goals.h"
#include "board/model/level_model.h"
#include "board/outcome/buy_moves.h"
#include "board/ports/core_quit_window.h"
#include "board/sequences/so_launcher.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/lives/health_config.h"
#include "economy/lives/health_state_storage.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "fakes/hud_doubles.h"
#include "fakes/storage_transactions.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/window_base.h"

namespace {

using namespace board;
using economy::ECurrencyType;

struct OutcomeLocalization : contracts::ILocalization {
  std::string Get(std::string_view key) const override { return std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};
struct OutcomeShopAnalytics : contracts::IShopAnalyticsHelper {
  std::string previous;
  const std::string& PreviousWindow() const override { return previous; }
  void SetPreviousWindow(std::string value) override { previous = std::move(value); }
};
// Never calls back, so a requested picture simply does not arrive; this test looks at bindings and
// balances, not at icons.
struct OutcomeSprites : contracts::IFetchablesAtlasedController {
  void Load(const contracts::AssetReferenceAtlasedSprite&, SpriteCallback) override {}
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
};
// The maximum of 5 equals the starting balance of lives in the test, so the scene begins with full
// lives.
struct HealthConfig : economy::IHealthConfigProvider {
  std::int32_t MaxLifes() const override { return 5; }
  void SetMaxLifes(std::int32_t) override {}
  std::int32_t RestorationDelay() const override { return 1800; }
  void SetRestorationDelay(std::int32_t) override {}
  std::int32_t LifePrice() const override { return 900; }
  void Reset() override {}
};
// Returns the same instant on each call, so no restoration time passes during the test and the
// balance of lives changes only through play.
struct Clock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return engine::DateTime::FromTicks(638000000000000000); }
  void SetTimeOffset(std::int64_t) override {}
};

// The outcome's installers in a level scene whose other areas are stand-ins: every
// class resolves under the interfaces the rest of the scene asks for.
TEST(OutcomeInstallers, BindTheOfferTheQuitAndTheLivesOfAStoryLevel) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  board::testing::OutcomeLog log;
  board::testing::TextConfigDatabase config;
  // One package of 5 moves for 900 coins. Against the 1000 coins below it can be bought exactly
  // once, which leaves 100.
  config.texts[config::EConfigType::BuyMoves] = R"([{"Price": 900, "MovesCount": 5}])";
  fakes::FakeCurrencyStorage currencies;
  currencies.balances[ECurrencyType::Coin] = 1000;
  currencies.balances[ECurrencyType::Life] = 5;
  LevelGoalModel goals;
  LevelModel model;
  board::testing::FakeVictoryController victory;
  board::testing::ScriptedSeedRandom random;
  board::testing::RecordingBoostPlacer placer;
  board::testing::RecordingUi ui{log};
  OutcomeShopAnalytics shop;
  OutcomeSprites sprites;
  OutcomeLocalization localization;
  storage::QuitCoreContextStorage quitContext;
  storage::PlayerProgressStorage progress;
  // Past the first story level, where a move would cost no life.
  progress.SetLevel(3);
  ui::test::FakeSceneSwitcher switcher;
  HealthConfig healthConfig;
  economy::HealthStateStorage healthState;
  Clock clock;

  fakes::CountingTransactions transactions;
  // Declared after the instances bound into it, so it is destroyed before them and its objects do
  // not outlive what they refer to.
  engine::di::Scope scope("CoreStory");
  scope.BindInstance(templates);
  scope.BindInstance(config).As<config::IConfigDatabase>();
  scope.BindInstance(currencies).As<economy::ICurrencyStorage>();
  scope.BindInstance(transactions).As<storage::IStorageTransactions>();
  scope.BindInstance(goals).As<ILevelGoalModel>();
  scope.BindInstance(model).As<ILevelModel>();
  scope.BindInstance(victory).As<IVictoryController>();
  scope.BindInstance(random).As<app::ISeedRandom>();
  scope.BindInstance(placer).As<IAddBoostsOnFieldController>();
  scope.BindInstance(ui).As<ui::IUiController>();
  scope.BindInstance(shop).As<contracts::IShopAnalyticsHelper>();
  scope.BindInstance(sprites).As<contracts::IFetchablesAtlasedController>();
  scope.BindInstance(localization).As<contracts::ILocalization>();
  scope.BindInstance(quitContext).As<storage::IQuitCoreContextStorage>();
  scope.BindInstance(progress).As<storage::IPlayerProgressStorage>();
  scope.BindInstance(switcher).As<app::IContextSwitcherController>();
  scope.BindInstance(healthConfig).As<economy::IHealthConfigProvider>();
  scope.BindInstance(healthState).As<economy::IHealthStateStorage>();
  scope.BindInstance(clock).As<app::IDateTimeProvider>();
  auto database = LoadBuyMovesDatabase(std::string(DINER_CONTENT_DIR) + "/board/buy_moves.json");
  // Stops here with the loader's own text when the content file cannot be read; the dereference in
  // the next call needs a value.
  ASSERT_TRUE(database) << database.Error().Text();
  // The offer and the quit window each get a canvas object of their own to put their view under.
  CoreBuyMovesInstaller(scope, app.GetScene().CreateObject("Canvas"), std::move(*database));
  CoreBuyMovesChainInstaller(scope);
  CoreStoryQuitInstaller(scope, app.GetScene().CreateObject("Canvas"));
  CoreQuitLauncherInstaller(scope);
  CoreStoryHealthInstaller(scope);
  scope.Build();
  // No application start-up runs here, so the test initializes the data holders itself, after
  // Build() and before the first use of the controller.
  for (auto* data : scope.ResolveAll<app::IDataInitializable>()) data->Initialize();

  auto& controller = scope.Resolve<IBuyMovesController>();
  // The cast converts to the economy-side base, so that two pointers of the same type are
  // compared. They match only if one object serves both interfaces; two instances would each keep
  // their own state.
  EXPECT_EQ(&scope.Resolve<economy::IBuyMovesController>(), static_cast<economy::IBuyMovesController*>(&controller));
  EXPECT_EQ(scope.ResolveAll<ILevelLoadingStart>().size(), 1u) << "the purchase count restarts with every level";
  std::vector<ui::EWindowType> windows;
  for (ui::IWindow* window : scope.ResolveAll<ui::IWindow>()) windows.push_back(window->Type());
  // The comparison covers order too: the offer comes before the quit window, as their installers
  // were called.
  EXPECT_EQ(windows, (std::vector<ui::EWindowType>{ui::EWindowType::BuyMoves, ui::EWindowType::CoreQuit}));
  (void)scope.Resolve<IBuyMovesWindow>();
  (void)scope.Resolve<ICoreQuitWindow>();
  EXPECT_EQ(scope.ResolveAll<ICoreEndLauncher>().size(), 1u);

  LevelData level;
  // Two moves make the later sums easy to follow: one is spent by MakeMove(), leaving 1, and the
  // purchase of 5 brings the count to 6.
  level.Moves = 2;
  goals.InitializeLevel(level);
  goals.MakeMove();
  // The life is taken from the same currency storage that holds the coins, 5 to 4, so the lives
  // service in the scope is working on the bound balances.
  EXPECT_EQ(currencies.balances[ECurrencyType::Life], 4) << "the scene's own lives service spends the life";
  EXPECT_TRUE(scope.Resolve<ICoreHealthController>().CheckLifeLostRecently());

  // The purchase below is checked in coins, so the test stops if another chain is on offer.
  ASSERT_EQ(controller.GetBuyMovesChain()->ChainType(), EBuyMovesChain::Coin);
  EXPECT_TRUE(controller.TryAddMoves());
  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 100);
  EXPECT_EQ(goals.Moves(), 6);

  scope.Resolve<ICoreQuitController>().Quit();
  EXPECT_EQ(switcher.next, app::ESceneType::MetaStory);
  EXPECT_TRUE(quitContext.QuittedCore());
  // Disposed explicitly while the application, the canvases and the bound instances are still
  // alive.
  scope.Dispose();
}

}  // namespace
