/*
 * Drives the window that offers more moves after a lost level, over the shipped template and with
 * the real controller, payment chains and view builder. Opening fills the variant of the level's
 * difficulty with goals, price, moves and boosters for the next purchase. Confirming either buys
 * and goes back to the board or, with too few coins, queues the shop; closing by the button only
 * raises cancel. Sprite loads, the bubble, the shop and the coins panel are recorded by doubles,
 * so the tests can compare what was asked for with what was given back.
 */
#include "board/outcome/presentation/buy_moves_window.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/fakes/goal_fakes.h"
#include "board/fakes/outcome_fakes.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/level_goals.h"
#include "board/model/level_model.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/hud/coins_panel.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "fakes/hud_doubles.h"
#include "fakes/log_capture.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;
using economy::ECurrencyType;
using Log = board::testing::OutcomeLog;

// Answers at once with the sprite's path, or keeps the callbacks for later.
struct Sprites : contracts::IFetchablesAtlasedController {
  // Set before a window opens, it leaves icons unanswered until the test calls them, in whatever
  // order it likes.
  bool deferred = false;
  // Entries are never removed, so an index counts loads from the first deferred one on, across
  // several openings.
  std::vector<std::pair<std::string, SpriteCallback>> pending;
  // A load is counted when requested, even if its callback has not run, so equal totals mean each
  // request was matched by an unload.
  int loads = 0, unloads = 0;
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    ++loads;
    const std::string path = "sprites/" + reference.AtlasName + "/" + reference.SpriteName;
    if (deferred)
      pending.emplace_back(path, std::move(onLoaded));
    else
      onLoaded(path);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override { ++unloads; }
};

struct ShopAnalytics : contracts::IShopAnalyticsHelper {
  std::string previous;
  const std::string& PreviousWindow() const override { return previous; }
  void SetPreviousWindow(std::string value) override { previous = std::move(value); }
};

struct CoinsPanel : economy::ICoinsPanel {
  // Keeps the whole history of states, so a repeated call shows up as well as a wrong one.
  std::vector<bool> states;
  void SetPlusButtonState(bool value) override { states.push_back(value); }
};

BuyMovesDatabaseAsset ShippedDatabase() {
  auto database = LoadBuyMovesDatabase(std::string(DINER_CONTENT_DIR) + "/board/buy_moves.json");
  // A non-fatal check, since an ASSERT cannot return from a function with a value. On failure an
  // empty database lets the fixture still be built.
  EXPECT_TRUE(database) << database.Error().Text();
  return database ? std::move(*database) : BuyMovesDatabaseAsset();
}

// A lost level with two goals; the offer over the shipped template, bought through the
// real controller and chains.
class BuyMovesWindowTest : public ::testing::Test {
 protected:
  // Components are registered before anything instantiates the template; the lazy view makes that
  // possible, as it builds only when first asked for.
  BuyMovesWindowTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterPlayLevelWindowComponents(templates);
    RegisterBuyMovesWindowComponents(templates);
    config.texts[config::EConfigType::BuyMoves] =
        R"([{"Price": 900, "MovesCount": 5, "Boosts": [{"BoostType": 1, "Count": 1}]},
            {"Price": 1500, "MovesCount": 6, "Boosts": [{"BoostType": 3, "Count": 2}, {"BoostType": 4, "Count": 1}]}])";
    provider.Initialize();
    Load(ELevelDifficulty::NORMAL);
  }
  // Starting the level resets the purchase index, so a test can load again and be offered row 0.
  // The one move is then used up, which leaves 0 moves on a lost level.
  void Load(ELevelDifficulty difficulty) {
    LevelData level;
    level.Moves = 1;
    level.Difficulty = difficulty;
    level.Frame = {{0, 0}};
    level.Goals = {{EGoalType::ChipRed, 12}, {EGoalType::Box, 4}};
    model.InitializeLevel(level);
    goals.InitializeLevel(level);
    controller.OnLevelLoadingStart();
    goals.MakeMove();
    victory.state = EGameState::LOST;
  }
  void Open() {
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  void Close() {
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  BuyMovesWindowView& View() { return view.Get(); }
  BuyMovesWindowViewVariant& Variant() { return View().CurrentVariant(); }
  // Raises the click on the variant shown at that moment, so it must be called after the window
  // has chosen one.
  void Confirm() { Variant().ButtonConfirm()->OnClick.Raise(); }
  // Hidden slots are skipped and the rest are read as image and count, such as
  // "sprites/board/rainbow x1".
  std::vector<std::string> ShownBoosters() {
    std::vector<std::string> shown;
    for (BoosterView* slot : Variant().Boosters())
      if (slot->Active()) shown.push_back(slot->Image() + " x" + slot->CountText());
    return shown;
  }

  // Before the scene: the view gives its sprites back when the scene goes.
  Sprites sprites;
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The callback uses the templates and the canvas above, so both have to be declared before the
  // view and outlive its first use.
  ui::LazyView<BuyMovesWindowView> view{[this]() -> BuyMovesWindowView& {
    return ui::InstantiateTemplateView<BuyMovesWindowView>(templates, "board/buy_moves_window", root);
  }};

  Log log;
  board::testing::TextConfigDatabase config;
  BuyMovesDatabaseAsset boosts = ShippedDatabase();
  BuyMovesDataProvider provider{config, boosts};
  fakes::FakeCurrencyStorage currencies;
  LevelModel model;
  LevelGoalModel goals;
  board::testing::FakeVictoryController victory;
  board::testing::ScriptedSeedRandom random;
  board::testing::RecordingBoostPlacer placer;
  BuyMovesSpawnController spawner{boosts, random, placer};
  TokensBuyMoveChain tokens{currencies, provider};
  CoinsBuyMoveChain coins{currencies, provider};
  BuyMovesController controller{provider, goals, victory, spawner, {&tokens, &coins}};
  board::testing::ModelRemainingGoals remaining{goals};
  BuyMovesWindowViewBuilder builder{view, model, &remaining, boosts, sprites};
  board::testing::RecordingUi ui{log};
  board::testing::LoggingBubble bubble{log};
  ShopAnalytics shop;
  CoinsPanel coinsPanel;
  ui::test::CountingWindowListener listener;
  // Declared last, it is built after everything it refers to and destroyed before it.
  BuyMovesWindow window{view, provider, controller, ui, builder, &bubble, shop, &coinsPanel};
};

TEST_F(BuyMovesWindowTest, TheTemplateHasAVariantPerDifficultyWithGoalAndBoosterSlots) {
  ASSERT_EQ(View().VariantCount(), 3u);
  for (int d = 0; d < 3; ++d) {
    // The slots are checked on a variant set directly, without opening the offer, so this covers
    // the template alone.
    View().SetVariant(d);
    EXPECT_EQ(View().Goals().size(), 4u);
    EXPECT_EQ(Variant().Boosters().size(), 4u);
    EXPECT_FALSE(Variant().MovesText().empty());
  }
}

TEST_F(BuyMovesWindowTest, ATokenOfferShowsTheMovesAndTheTokenAndNoPrice) {
  currencies.balances[ECurrencyType::ExtraMovesToken] = 1;
  // The coins would cover the 900 as well, so it is the token's precedence that hides the price.
  currencies.balances[ECurrencyType::Coin] = 5000;
  Open();
  EXPECT_EQ(log, (Log{"bubble 8"}));
  EXPECT_EQ(coinsPanel.states, (std::vector<bool>{true})) << "the shop may open from the coins counter";
  EXPECT_FALSE(Variant().PriceText()->Owner().ActiveSelf());
  for (engine::UiText* moves : Variant().MovesText()) EXPECT_EQ(moves->Text(), "+5");
  EXPECT_TRUE(Variant().TokenMovesBooster()->ActiveSelf());
  // Row 0 does carry a booster, but a token offer shows its own picture in place of either booster
  // layout.
  EXPECT_FALSE(Variant().WithBoosters()->ActiveSelf());
  EXPECT_FALSE(Variant().NoBoosters()->ActiveSelf());
  EXPECT_EQ(board::testing::ShownAmounts(View().Goals()), (std::vector<std::string>{"12", "4"}));

  Confirm();
  EXPECT_EQ(listener.backs, 1) << "bought: back to the board";
  EXPECT_EQ(currencies.balances[ECurrencyType::ExtraMovesToken], 0);
  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 5000) << "the token pays, not the coins";
  ASSERT_EQ(placer.queues.size(), 1u);
  EXPECT_EQ(placer.queues[0].size(), 1u) << "the token's package still places its booster";
}

// A goal done shows the goals panel's tick, not a "0"; one still open its amount.
TEST_F(BuyMovesWindowTest, AGoalDoneShowsItsTickInPlaceOfTheAmount) {
  currencies.balances[ECurrencyType::Coin] = 5000;
  // Takes the box goal from 4 to 0 while the chip goal keeps its 12; the slots follow the order of
  // the level's goals.
  ASSERT_TRUE(goals.TryModifyGoalAmount(EGoalType::Box, -4));
  Open();
  ASSERT_EQ(View().Goals().size(), 4u);
  EXPECT_FALSE(View().Goals()[0]->ShowsDone());
  EXPECT_EQ(View().Goals()[0]->AmountText(), "12");
  EXPECT_TRUE(View().Goals()[1]->ShowsDone());
}

TEST_F(BuyMovesWindowTest, ASecondOfferShowsTheNextRowsPriceAndItsBoostersInTheirSlots) {
  currencies.balances[ECurrencyType::Coin] = 5000;
  // Buying through the controller moves the index to row 1. The 5 moves gained are then taken away
  // again, so the offer opens on a level without moves.
  ASSERT_TRUE(controller.TryAddMoves());
  goals.SetMoves(0);
  Open();
  EXPECT_TRUE(Variant().PriceText()->Owner().ActiveSelf());
  EXPECT_EQ(Variant().PriceText()->Text(), "1500");
  for (engine::UiText* moves : Variant().MovesText()) EXPECT_EQ(moves->Text(), "+6");
  EXPECT_FALSE(Variant().TokenMovesBooster()->ActiveSelf());
  EXPECT_TRUE(Variant().WithBoosters()->ActiveSelf());
  EXPECT_FALSE(Variant().NoBoosters()->ActiveSelf());
  EXPECT_EQ(ShownBoosters(), (std::vector<std::string>{"sprites/board/rocket_vertical x2", "sprites/board/rainbow x1"}))
      << "two kinds in four slots: two shown, two hidden";
}

TEST_F(BuyMovesWindowTest, TooFewCoinsOpenTheShopOverTheOfferWhichIsBuiltAgainAfterwards) {
  // 100 coins against a price of 900: the confirm buys nothing and leaves the purchase index
  // alone, which is why 900 is offered again later.
  currencies.balances[ECurrencyType::Coin] = 100;
  Open();
  Confirm();
  EXPECT_EQ(log.back(), "enqueue 2");
  EXPECT_EQ(shop.previous, "BuyMoves1");
  EXPECT_EQ(listener.backs, 0);
  EXPECT_EQ(goals.Moves(), 0);

  // The shop covers the offer; back from it with coins bought, the same row is offered.
  Close();
  // The balance changes while the window is closed, so the second opening has to work from the new
  // one: 1000 less 900 leaves 100.
  currencies.balances[ECurrencyType::Coin] = 1000;
  Open();
  EXPECT_EQ(Variant().PriceText()->Text(), "900");
  Confirm();
  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 100);
  EXPECT_EQ(goals.Moves(), 5);
}

TEST_F(BuyMovesWindowTest, GivingUpRaisesCancelAndLeavesTheWindowToTheLevelFinish) {
  Open();
  int cancels = 0;
  auto sub = window.OnCancel.Subscribe([&] { ++cancels; });
  Variant().ButtonClose()->OnClick.Raise();
  EXPECT_EQ(cancels, 1);
  // Cancel must not also go back: whoever listens to it decides what happens to the window.
  EXPECT_EQ(listener.backs, 0);
  Close();
  EXPECT_EQ(log.back(), "bubble hide");
  // The button object outlives the closing, so the window has to let go of its click; otherwise a
  // reopened offer could forward one click twice.
  Variant().ButtonClose()->OnClick.Raise();
  EXPECT_EQ(cancels, 1) << "a closed offer forwards nothing";
}

TEST_F(BuyMovesWindowTest, EachDifficultyHasItsVariantAndAMissingOneKeepsTheCurrent) {
  for (ELevelDifficulty d : {ELevelDifficulty::HARD, ELevelDifficulty::EXPERT}) {
    // The difficulty is loaded before opening, since the builder takes it from the level model.
    Load(d);
    Open();
    // The difficulty's numeric value is used as the variant's index, so the order of variants in
    // the template has to match the enum.
    EXPECT_EQ(View().CurrentVariantIndex(), static_cast<int>(d));
    EXPECT_TRUE(Variant().Owner().ActiveSelf());
    Close();
  }
  fakes::ErrorLog errors;
  // The last loop pass left variant 2 current; index 5 is logged and changes nothing.
  View().SetVariant(5);
  EXPECT_EQ(View().CurrentVariantIndex(), 2);
  EXPECT_TRUE(errors.OneLineWith({"BuyMovesWindowView: Variant '5' was not found."})) << errors.All();
}

TEST_F(BuyMovesWindowTest, AnIconThatArrivesAfterTheSlotsWereFilledAgainIsDroppedAndEveryLoadIsGivenBack) {
  // Row 0 asks for one icon, which stays pending over the close. The purchase moves on to row 1,
  // whose two kinds ask for two more, making three. The late answer to the first must not land in
  // a slot that now belongs to the rocket.
  sprites.deferred = true;
  currencies.balances[ECurrencyType::Coin] = 5000;
  Open();
  Close();
  ASSERT_EQ(sprites.pending.size(), 1u);
  ASSERT_TRUE(controller.TryAddMoves());
  Open();
  ASSERT_EQ(sprites.pending.size(), 3u);
  sprites.pending[0].second("sprites/stale");
  // The current icons are answered after the stale one, each with its own path.
  for (std::size_t i = 1; i < 3; ++i) sprites.pending[i].second(sprites.pending[i].first);
  EXPECT_EQ(ShownBoosters(),
            (std::vector<std::string>{"sprites/board/rocket_vertical x2", "sprites/board/rainbow x1"}));
  EXPECT_EQ(sprites.unloads, 1) << "the first filling's sprite went back";
  // The window's scope goes first, while the loader still lives; the view goes later,
  // when the scene flushes its objects, and must not reach the loader again.
  window.Dispose();
  // Three loads in all: one was returned when the slots were refilled, the remaining two by this
  // dispose.
  EXPECT_EQ(sprites.unloads, sprites.loads);
  view.Dispose();
  // The step lets the scene flush the destroyed view; a second unload of the same icons would push
  // the count past the loads.
  app.Step(1);
  EXPECT_EQ(sprites.unloads, sprites.loads);
}

}  // namespace
