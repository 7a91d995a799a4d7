/*
 * Plays the offer of a booster after repeated losses, from the loss being counted to the player's
 * answer. The controller counts losses, checks the configured rules, advises one booster and asks
 * the window stack to open the offer; the window then reads the shared state to show Buy or Use.
 * Buying, using and closing each lead on to the play-level window, whose selector preselects what
 * was taken. The stack is a fake that only logs, so the tests open and close the offer's window
 * and report window switches by hand.
 */
#include "board/boosters/take_preboost.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/boosters/presentation/preboost_installer.h"
#include "board/boosters/presentation/take_preboost_window.h"
#include "board/fakes/outcome_fakes.h"
#include "board/fakes/preboost_fakes.h"
#include "board/sequences/level_attempts.h"
#include "config/conditions/condition_kinds.h"
#include "config/conditions/conditions_checker.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/hud_doubles.h"
#include "fakes/storage_transactions.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;
using config::ECompareType;
using config::EConditionType;
using economy::ECurrencyType;

// What the fake window stack logs when the offer and the play-level window are opened; the tests
// compare its log with these.
const char* kOpenOffer = "single 15";
const char* kOpenPlayLevel = "single 5";

// The offer as the level scene composes it: the project's state and configuration, the
// scene's rules, window (shipped template), controller and selector; the window stack
// writes down what it is asked.
class TakePreBoostTest : public ::testing::Test {
 protected:
  // Order matters here: the component types are registered before the view is built from its
  // template, bindings come before Build, and resolving comes last.
  TakePreBoostTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterTakePreBoostWindowComponents(templates);
    // PreBoost1 unlocks at level 5 for 300 coins, PreBoost2 at 10 for 400 and PreBoost3 at 3 for
    // 500. The items are deliberately usable out of level order, and the rules first hold at the
    // second loss.
    SetConfig(R"({"Name": "TakePreboost", "Enabled": true,
                  "PreBoostItems": [{"Level": 5, "Price": 300, "Name": 7}, {"Level": 10, "Price": 400, "Name": 8},
                                    {"Level": 3, "Price": 500, "Name": 9}],
                  "_conditionDatas": [{"Condition": 2, "Comparer": 1, "Value0": 2},
                                      {"Condition": 15, "Comparer": 1, "Value0": 1}]})");
    // High enough to unlock all three items; tests that need fewer lower it.
    progress.SetLevel(12);

    // State that outlives a level sits in the project scope, and the scene scope below reaches it
    // as its child.
    project.BindInstance<config::IConfigDatabase>(config);
    project.BindInstance<storage::IPlayerProgressStorage>(progress);
    project.BindInstance<economy::IInfiniteBoosterTimeProvider>(infinite);
    project.BindInstance<economy::ICurrencyStorage>(currencies);
    project.BindInstance<storage::IStorageTransactions>(transactions);
    BindTakePreboostVirtualStorage(project);
    GlobalTakePreBoostInstaller(project);
    scene.BindInstance(templates);
    scene.BindInstance<contracts::ILocalization>(texts);
    scene.BindInstance<ui::IUiController>(windows);
    scene.BindInstance<economy::ICurrencyIconProvider>(icons);
    scene.BindInstance<contracts::IShopAnalyticsHelper>(shop);
    // With lists the constructor arguments that the container has to resolve, so it must match the
    // constructor's parameters.
    scene.Bind<config::LevelCondition>()
        .As<config::ICondition>()
        .With<storage::IPlayerProgressStorage, config::IConditionDataComparer>();
    scene.Bind<config::ConditionDataComparer>().As<config::IConditionDataComparer>();
    scene.Bind<config::ConditionStorage>().As<config::IConditionStorage>().With<engine::di::All<config::ICondition>>();
    scene.Bind<config::ConditionsChecker>().As<config::IConditionsChecker>().With<config::IConditionStorage>();
    CoreTakePreBoostInstaller(scene, root);
    scene.Build();
    provider = &project.Resolve<ITakePreBoostDataProvider>();
    state = &project.Resolve<ITakePreboostVirtualStorage>();
    // The provider takes in the record at this call. A test that changes the text later has to
    // call Initialize again before the change is seen.
    dynamic_cast<config::IAfterConfigDatabaseInitializable&>(*provider).Initialize();
    // The concrete type is needed for Random() and OnAfterWindowSwitch, which the tests call
    // directly.
    controller = dynamic_cast<TakePreBoostController*>(&scene.Resolve<ITakePreBoostController>());
    // A fixed seed makes the advised boosters the same on every run, so the share checks cannot
    // fail now and then.
    controller->Random().InitState(11);
    window = dynamic_cast<TakePreBoostWindow*>(&scene.Resolve<ITakePreBoostWindow>());
    selector = &scene.Resolve<IPlayLevelWindowPreboostSelector>();
  }
  // The child scope goes first, because its objects were built with ones from the project scope.
  ~TakePreBoostTest() override {
    scene.Dispose();
    project.Dispose();
  }

  void SetConfig(const std::string& text) { config.texts[config::EConfigType::TakePreboost] = text; }
  // A loss with the offer's rules holding (more than one loss in a row).
  void LoseTwice() {
    // Counts on FailCount being 0: the first call brings it to 1, the second to 2, which meets the
    // rules and sets it back to 0. With a loss left over, the first call would already open the
    // offer.
    controller->TryShowPreboost();
    controller->TryShowPreboost();
  }
  void Open() {
    // Does the part of the window stack, which only logs here, and then steps the application so
    // the opening can run.
    window->WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  TakePreBoostWindowView& View() { return scene.Resolve<ui::LazyView<TakePreBoostWindowView>>().Get(); }
  // Raises the click directly, without pointer input, so it does not show that the button can be
  // reached; tests check which button is active separately. The name must exist in the template,
  // as the result is used unchecked.
  void Press(const char* button) { View().Owner().FindDeep(button)->GetComponent<engine::Button>()->OnClick.Raise(); }
  // Each round ends with the loss count at 0, so the next starts afresh. Rounds in which no
  // booster is advised are left out of the counts.
  std::map<ECurrencyType, int> AdvisedCounts(int draws) {
    std::map<ECurrencyType, int> counts;
    for (int i = 0; i < draws; ++i) {
      LoseTwice();
      if (auto advised = state->GetAdvised()) ++counts[*advised];
    }
    return counts;
  }

  // Members are built in this order and destroyed in reverse: root refers to an object of the
  // application's scene, and the two scopes at the end use the objects above them, so they have to
  // come after these.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  board::testing::TextConfigDatabase config;
  storage::PlayerProgressStorage progress;
  board::testing::PreboostInfiniteTimes infinite;
  fakes::FakeCurrencyStorage currencies;
  board::testing::PreboostTexts texts;
  board::testing::PreboostWindows windows;
  board::testing::PreboostIcons icons;
  board::testing::PreboostShopAnalytics shop;
  ui::test::CountingWindowListener listener;
  fakes::CountingTransactions transactions;
  engine::di::Scope project{"project"};
  engine::di::Scope scene{"CoreStory", &project};

  ITakePreBoostDataProvider* provider = nullptr;
  ITakePreboostVirtualStorage* state = nullptr;
  TakePreBoostController* controller = nullptr;
  TakePreBoostWindow* window = nullptr;
  IPlayLevelWindowPreboostSelector* selector = nullptr;
};

TEST_F(TakePreBoostTest, TheOfferAppearsOnceItsRulesHoldAndThenStartsItsCountsAgain) {
  // Gives the closing count something to lose, so that the zero below is a real reset.
  state->AddClosingCount(3);
  EXPECT_FALSE(controller->TryShowPreboost()) << "one loss is not more than one";
  EXPECT_EQ(state->FailCount(), 1);
  EXPECT_TRUE(windows.log.empty());
  // This is the second loss: the count reaches 2, the rules hold, and both counts go back to 0 as
  // the offer opens.
  EXPECT_TRUE(controller->TryShowPreboost());
  EXPECT_EQ(state->FailCount(), 0);
  EXPECT_EQ(state->GetClosingCount(), 0);
  EXPECT_EQ(windows.log, (std::vector<std::string>{kOpenOffer}));
  EXPECT_TRUE(state->GetAdvised().has_value());

  // A win starts both counts again.
  controller->TryShowPreboost();
  state->AddClosingCount(2);
  // One loss and two refusals are on record at this point, and a win clears both.
  controller->ResetAfterWin();
  EXPECT_EQ(state->FailCount(), 0);
  EXPECT_EQ(state->GetClosingCount(), 0);

  // The story levels' replay waits exactly when the offer is shown.
  LevelReplayStoryController replay(*controller);
  // The win left the count at 0 and the wait itself counts a loss, so the first wait is loss one
  // and the second is the one that shows the offer.
  EXPECT_FALSE(replay.WaitBeforeReplay());
  EXPECT_TRUE(replay.WaitBeforeReplay());
}

TEST_F(TakePreBoostTest, OnlyUnlockedBoostersWhoseInfiniteVariantIsOffAreAdvised) {
  struct Case {
    std::int32_t level;
    std::set<ECurrencyType> infinite;
    std::set<ECurrencyType> advisable;
  };
  // At level 7 the item for level 10 is still locked; at 12 the timers rule out two of three; at 4
  // only the level 3 item is open.
  const Case cases[] = {
      {7, {}, {ECurrencyType::PreBoost1, ECurrencyType::PreBoost3}},
      {12, {ECurrencyType::InfinitePreBoost1, ECurrencyType::InfinitePreBoost3}, {ECurrencyType::PreBoost2}},
      {4, {}, {ECurrencyType::PreBoost3}},
  };
  for (const Case& c : cases) {
    progress.SetLevel(c.level);
    infinite.running = c.infinite;
    std::set<ECurrencyType> advised;
    // Sixty rounds gather the set of boosters that can come up. The balances are empty, so no
    // candidate is favoured and each should appear at least once.
    for (const auto& [currency, count] : AdvisedCounts(60)) advised.insert(currency);
    EXPECT_EQ(advised, c.advisable) << "level " << c.level;
  }
  // Nothing available: the counts were reset by the rules, but no window opens.
  progress.SetLevel(12);
  infinite.running = {ECurrencyType::InfinitePreBoost1, ECurrencyType::InfinitePreBoost2,
                      ECurrencyType::InfinitePreBoost3};
  windows.log.clear();
  controller->TryShowPreboost();
  // The second loss meets the rules and so clears the count, but with each booster running
  // infinitely there is nothing to advise and the call returns false.
  EXPECT_FALSE(controller->TryShowPreboost());
  EXPECT_EQ(state->FailCount(), 0);
  EXPECT_FALSE(state->GetAdvised().has_value());
  EXPECT_TRUE(windows.log.empty());
}

TEST_F(TakePreBoostTest, TheAdvisedBoosterIsWeightedByTheBalances) {
  progress.SetLevel(12);
  // Both items are open from level 1 and there are no rules, so each loss gives new advice and a
  // round reads the second one.
  SetConfig(R"({"PreBoostItems": [{"Level": 1, "Price": 300, "Name": 7}, {"Level": 1, "Price": 400, "Name": 8}],
                "_conditionDatas": []})");
  dynamic_cast<config::IAfterConfigDatabaseInitializable&>(*provider).Initialize();
  struct Case {
    std::int32_t first, second;
    double firstShare;
  };
  // The share is a booster's balance over the sum: 3 and 1 give 3/4. With both at 0 the choice is
  // even, and a balance of 0 beside a positive one is not picked.
  for (const Case& c : {Case{3, 1, 0.75}, Case{0, 0, 0.5}, Case{0, 2, 0.0}, Case{5, 0, 1.0}}) {
    currencies.balances = {{ECurrencyType::PreBoost1, c.first}, {ECurrencyType::PreBoost2, c.second}};
    const auto counts = AdvisedCounts(2000);
    // A booster that was not advised has no entry, and at() would throw for it.
    const int first = counts.count(ECurrencyType::PreBoost1) ? counts.at(ECurrencyType::PreBoost1) : 0;
    // The margin of 0.04 is 80 of the 2000 draws.
    EXPECT_NEAR(first / 2000.0, c.firstShare, 0.04) << c.first << " and " << c.second;
  }
}

TEST_F(TakePreBoostTest, BuyingWithEnoughCoinsGivesTheBoosterAndThePlayLevelWindowPreselectsItOnce) {
  progress.SetLevel(7);  // PreBoost1 or PreBoost3 can be advised; PreBoost1 is set below
  currencies.balances = {{ECurrencyType::Coin, 500}};
  LoseTwice();
  // Replaces the random advice with a known booster. It has to come after the losses, which set
  // their own, and before Open, which builds the view from it.
  state->SetAdvised(ECurrencyType::PreBoost1);
  Open();
  // The player owns no PreBoost1, so the offer sells it instead of letting it be used.
  EXPECT_TRUE(View().BuyIsActive());
  EXPECT_FALSE(View().UseIsActive());
  EXPECT_EQ(View().Price(), "300");
  EXPECT_EQ(View().Icon(), "sprites/currency/PreBoost1");
  EXPECT_EQ(View().HeaderText(), "<UI/PRE_BOOST_HEADER>");
  // The losses left the count at 0; raising it makes the reset by Buy visible.
  state->AddFailCount(4);
  windows.log.clear();
  Press("ButtonBuy");
  // 500 coins less the price of 300.
  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 200);
  EXPECT_EQ(currencies.balances[ECurrencyType::PreBoost1], 1);
  EXPECT_EQ(state->FailCount(), 0);
  EXPECT_EQ(windows.log, (std::vector<std::string>{kOpenPlayLevel}));
  // The selector answers from what was bought, so the other booster that could have been advised
  // stays unselected.
  EXPECT_TRUE(selector->CheckSelectionRequired(ECurrencyType::PreBoost1));
  EXPECT_FALSE(selector->CheckSelectionRequired(ECurrencyType::PreBoost3));
  // The play-level window builds its slots, then lets go of the selection.
  selector->ResetRequiredSelection();
  EXPECT_FALSE(selector->CheckSelectionRequired(ECurrencyType::PreBoost1));
}

TEST_F(TakePreBoostTest, BuyingWithoutEnoughCoinsOpensTheShopOverTheOfferAndComesBackToIt) {
  currencies.balances = {{ECurrencyType::Coin, 100}};
  LoseTwice();
  state->SetAdvised(ECurrencyType::PreBoost1);
  Open();
  windows.log.clear();
  Press("ButtonBuy");
  // With 100 coins against a price of 300 nothing changes hands. The pressed Buy is remembered in
  // the state, and the shop is queued rather than opened as a single window.
  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 100);
  EXPECT_EQ(currencies.balances[ECurrencyType::PreBoost1], 0);
  EXPECT_TRUE(state->BuySelected());
  EXPECT_EQ(windows.log, (std::vector<std::string>{"enqueue 2"}));
  EXPECT_EQ(shop.previous, "BuyPreBoost1");

  // Back from the shop with the coins bought: the offer builds itself again.
  window->WindowStartClosing(listener, ui::EWindowType::Shop);
  app.Step(30);
  currencies.balances[ECurrencyType::Coin] = 1000;
  Open();
  EXPECT_TRUE(View().BuyIsActive());
  // The second argument names the window that closed. The confirmation clears the remembered Buy,
  // and since a booster is still advised the log keeps its one entry.
  controller->OnAfterWindowSwitch(ui::EWindowType::TakePreboost, ui::EWindowType::ConfirmPurchase);
  EXPECT_FALSE(state->BuySelected());
  EXPECT_EQ(windows.log.size(), 1u) << "the advised booster stands: the offer is not opened anew";
  Press("ButtonBuy");
  // 1000 coins less 300: the repeated Buy now goes through and leads to the play-level window.
  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 700);
  EXPECT_EQ(windows.log.back(), kOpenPlayLevel);

  // A purchase confirmed while the offer had lost its booster brings the offer back with
  // a new one; only the confirmation's closing counts, and only after a Buy without coins.
  state->ResetAdvised();
  state->SetBuySelected(true);
  controller->OnAfterWindowSwitch(ui::EWindowType::Shop, ui::EWindowType::MainWindow);
  // The main window's closing is not a purchase, so the remembered Buy survives for the
  // confirmation that follows.
  EXPECT_TRUE(state->BuySelected());
  controller->OnAfterWindowSwitch(ui::EWindowType::Shop, ui::EWindowType::ConfirmPurchase);
  EXPECT_EQ(windows.log.back(), kOpenOffer);
  EXPECT_TRUE(state->GetAdvised().has_value());
  EXPECT_FALSE(state->BuySelected());
}

TEST_F(TakePreBoostTest, UsingAnOwnedBoosterSpendsNothingAndClosingCountsARefusal) {
  currencies.balances = {{ECurrencyType::PreBoost3, 2}};
  LoseTwice();
  state->SetAdvised(ECurrencyType::PreBoost3);
  Open();
  // Owning two of the advised booster turns the offer from Buy to Use.
  EXPECT_TRUE(View().UseIsActive());
  EXPECT_FALSE(View().BuyIsActive());
  state->AddFailCount(2);
  windows.log.clear();
  Press("ButtonUse");
  // Use just marks the booster as selected; the balance of 2 is left alone.
  EXPECT_EQ(currencies.balances[ECurrencyType::PreBoost3], 2);
  EXPECT_EQ(state->FailCount(), 0);
  EXPECT_EQ(state->GetSelected(), (std::vector<ECurrencyType>{ECurrencyType::PreBoost3}));
  EXPECT_EQ(windows.log, (std::vector<std::string>{kOpenPlayLevel}));
  EXPECT_EQ(listener.backs, 1);
  // Empties the selection, so that finding it empty after the refusal says something about
  // closing.
  selector->ResetRequiredSelection();

  window->WindowStartClosing(listener, ui::EWindowType::PlayLevel);
  app.Step(30);
  LoseTwice();
  Open();
  windows.log.clear();
  Press("ButtonClose");
  // The second offer reset the closing count, so this 1 is the refusal just made. Refusing still
  // leads to the play-level window, but with nothing selected.
  EXPECT_EQ(state->GetClosingCount(), 1);
  EXPECT_EQ(windows.log, (std::vector<std::string>{kOpenPlayLevel}));
  EXPECT_TRUE(state->GetSelected().empty());
  EXPECT_EQ(listener.backs, 2);
}

TEST_F(TakePreBoostTest, WithoutARecordTheRulesHoldButNothingIsOffered) {
  config.texts.clear();
  // Reading again with no text drops the earlier record, and its conditions with it.
  dynamic_cast<config::IAfterConfigDatabaseInitializable&>(*provider).Initialize();
  EXPECT_TRUE(provider->GetConditions().empty());
  EXPECT_FALSE(controller->TryShowPreboost());
  // With no conditions the rules hold from the first loss, so the count is cleared although there
  // is no item to offer.
  EXPECT_EQ(state->FailCount(), 0);
  EXPECT_TRUE(windows.log.empty());
}

TEST_F(TakePreBoostTest, TheShippedRecordReadsAndItsLevelRuleNamesTheHighestItemUnlocked) {
  const auto text = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/config/defaults/TakePreboost.json");
  ASSERT_TRUE(text) << text.Error().Text();
  SetConfig(*text);
  // GetPreBoostWithCurrentLevel is called on the concrete provider, so the interface pointer is
  // cast first.
  auto& reader = dynamic_cast<TakePreBoostDataProvider&>(*provider);
  reader.Initialize();
  ASSERT_TRUE(provider->GetData().has_value());
  EXPECT_EQ(provider->GetPreBoostTypes(),
            (std::vector<ECurrencyType>{ECurrencyType::PreBoost1, ECurrencyType::PreBoost2, ECurrencyType::PreBoost3}));
  auto& checker = scene.Resolve<config::IConditionsChecker>();
  progress.SetLevel(11);
  const TakePreBoostItemData* item = reader.GetPreBoostWithCurrentLevel(checker);
  // Fatal, because the item is dereferenced next.
  ASSERT_NE(item, nullptr);
  // At level 11 the first two boosters' items may both be open, and the lookup names the one with
  // the higher level.
  EXPECT_EQ(item->Name, ECurrencyType::PreBoost2);
  progress.SetLevel(3);
  // A null result is the normal answer when the level rule fails, so callers have to check for it.
  EXPECT_EQ(reader.GetPreBoostWithCurrentLevel(checker), nullptr) << "its level rule does not hold";
}

}  // namespace
