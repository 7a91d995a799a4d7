/*
 * Runs the reward window from SetData to its final reports, on a headless application where time
 * passes only through Step. The first screen is laid out while the window opens. A tap later than
 * the first second then opens the box or, on the items, starts the crediting. The credit follows
 * about 0.9 s after that tap, and the obtained report and the way back wait for any buy flow.
 * Further tests replace the reward, close the window early or cover it with a cutscene. The last
 * ones load the shipped tables and sample pixels of the drawn window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "currency_test_support.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "economy/reward_ui/reward_window.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_templates.h"
#include "fakes/game_view.h"
#include "fakes/software_window.h"
#include "fakes/storage_transactions.h"
#include "reward_ui_test_support.h"
#include "services/localization.h"
#include "startup/builtin_atlased_sprites.h"
#include "ui/window_frame.h"
#include "ui/windows/windows_installer.h"

namespace economy {
namespace {

using namespace reward_ui_test;

// Only Trigger has a record, so Daily rewards use the fallback texts and start on the items. The
// record sets no chest description, which is why the box screen is expected to show an empty one.
RewardVisualDatabaseAsset Visuals() {
  RewardVisualDatabaseAsset asset;
  RewardVisualDataAsset trigger;
  trigger._data._visualDataTypeId = EVisualDataTypeId::Trigger;
  trigger._data._showChest = true;
  trigger._data._chestTitle = "UI/CHEST_TITLE";
  trigger._data._chestTapText = "UI/CHEST_HINT";
  trigger._data._itemsDescription = "UI/ITEMS_DESCRIPTION";
  asset._rewards.push_back(trigger);
  return asset;
}

// Lists a default box and no named ones, so any chest id given to the builder is unknown.
RewardBoxIconDatabase Boxes() {
  RewardBoxIconDatabase asset;
  asset._defaultRewardBoxBlueprint = "ui/rewards/gift_box";
  return asset;
}

// Keeps each completion instead of calling it, so the test decides when a buy flow ends and can
// even end it twice. Decor and pet purchases share the one list of ids.
class Buyer : public IDecorBuyController, public IPetBuyController {
 public:
  void Buy(const std::string& id, std::function<void()> onComplete) override {
    ids.push_back(id);
    pending.push_back(std::move(onComplete));
  }
  std::vector<std::string> ids;
  std::vector<std::function<void()>> pending;
};

class RewardWindowFlow : public ::testing::Test {
 protected:
  RewardWindowFlow() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterRewardUiComponents(templates);
    localization.texts = {{"UI/REWARD_SCREEN_TITLE", "You got!"},
                          {"UI/REWARD_SCREEN_HINT", "Claim"},
                          {"UI/CHEST_TITLE", "A gift!"},
                          {"UI/CHEST_HINT", "Tap to open"}};
    // The subscription is kept in a member so that it lasts as long as the fixture; each report
    // then lands in obtained in order.
    _obtained = window->OnObtainReward.Subscribe([this](RewardInfoPtr reward) { obtained.push_back(reward); });
  }
  // The destructor body runs before the members are destroyed, so the window is disposed while the
  // view, the doubles and the application it uses still exist.
  ~RewardWindowFlow() override { window->Dispose(); }

  RewardInfoPtr Reward(EVisualDataTypeId kind, std::vector<CurrencyItemData> items) {
    return std::make_shared<const RewardInfo>("Test", kind, std::move(items));
  }
  void Open(RewardInfoPtr reward) {
    window->SetData(std::move(reward));
    window->WindowStartOpening(listener, ui::EWindowType::MainWindow);
    // Waits for the first opening only: the listener's count is not reset, so a later opening in
    // the same test needs a higher bound or a fresh listener. The cap of 100 frames ends the wait
    // if the window does not open.
    for (int i = 0; i < 100 && listener.opened == 0; ++i) app.Step(1);
    // A failed ASSERT leaves just this helper; the test that called it still goes on.
    ASSERT_EQ(listener.opened, 1) << "the open animation ends";
  }
  RewardWindowView& View() { return view.Get(); }
  RewardWindowItemGroupView& Group(std::size_t slots) {
    for (auto* group : View().RewardGroups())
      if (group->GetMaxDisplayAmount() == slots) return *group;
    // The result is a reference, so there is no null to return; the exception fails the test at
    // the place that asked for a wrong size.
    throw std::logic_error("no group of that size");
  }
  // Adding 0.5 rounds to the nearest whole step, so float error does not drop a frame: with a step
  // of 1/60 s, 1.2 s becomes 72 frames.
  void Seconds(float seconds) { app.Step(static_cast<int>(seconds / engine::Application::kFixedStep + 0.5f)); }

  // The order of the members matters: each is built from the ones above it and destroyed before
  // them. A new dependency of the window has to be declared before the window.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The view is made from its template on first use and not with the fixture, by which time the
  // constructor body has registered the component types the template needs.
  ui::LazyView<RewardWindowView> view{[this]() -> RewardWindowView& {
    return ui::InstantiateTemplateView<RewardWindowView>(templates, "ui/windows/reward_window", root);
  }};
  app::FiberManager fibers{app.GetScene()};
  RewardVisualDatabaseAsset visualsDb = Visuals();
  RewardVisualDataProvider visuals{visualsDb};
  RewardBoxIconDatabase boxDb = Boxes();
  currency_test::FakeAtlased atlased;
  RewardBoxIconProvider boxes{boxDb, atlased};
  GiftBoxView::GiftBoxViewFactory giftFactory{templates, app.GetScene()};
  RewardIcons icons;
  Behaviours behaviours;
  currency_test::FakeLocalization localization;
  currency_test::FakeAudio audio;
  TapBlocker blocker;
  Granted granted;
  Buyer buyer;
  fakes::CountingTransactions transactions;
  RewardWindowViewBuilder builder{view, localization, icons, boxes, behaviours, giftFactory};
  currency_test::FakeUi windows;
  // The buyer is passed twice, once for decor and once for pets, so both flows end up in the same
  // lists.
  std::unique_ptr<RewardWindow> window = std::make_unique<RewardWindow>(
      view, builder, fibers, visuals, granted, blocker, audio, &buyer, &buyer, transactions, windows);
  Listener listener;
  std::vector<RewardInfoPtr> obtained;

 private:
  engine::Subscription _obtained;
};

TEST_F(RewardWindowFlow, ItemsOnlyRewardCreditsOnceAfterTheTapThatCounts) {
  const auto reward = Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Coin, 100}});
  Open(reward);
  EXPECT_EQ(audio.played, std::vector<int>({13, 14})) << "appear, then the items' sound";
  EXPECT_TRUE(View().IsItemsVisible());
  EXPECT_FALSE(View().IsChestVisible());
  EXPECT_EQ(View().Title(), "You got!");
  EXPECT_EQ(View().TapText(), "Claim");
  ASSERT_TRUE(Group(1).IsVisible());
  // One item belongs to the one-slot group alone; the groups for two to four items must stay
  // hidden.
  for (std::size_t n = 2; n <= 4; ++n) EXPECT_FALSE(Group(n).IsVisible());
  EXPECT_EQ(Group(1).Items()[0]->Text(), "x100");
  EXPECT_EQ(Group(1).Items()[0]->IconSprite(), "sprites/currency/Coin");
  EXPECT_TRUE(Group(1).Items()[0]->IsGlowShown());
  EXPECT_EQ(blocker.level, 1) << "every tap reaches the blocker while the window is open";

  blocker.Tap();  // within the first second: ignored
  // Longer than the 0.9 s between tap and credit, so if the early tap had counted, the coins would
  // be here by now.
  Seconds(1.2f);
  EXPECT_TRUE(granted.items.empty());
  blocker.Tap();
  // The two waits of 0.8 s and 0.2 s bracket the delay: nothing yet at 0.8 s, credited by 1.0 s.
  Seconds(0.8f);
  EXPECT_TRUE(granted.items.empty()) << "credited 0.9 s after the tap";
  Seconds(0.2f);
  ASSERT_EQ(granted.items.size(), 1u);
  EXPECT_EQ(granted.items[0], (CurrencyItemData{ECurrencyType::Coin, 100}));
  ASSERT_EQ(obtained.size(), 1u);
  EXPECT_EQ(obtained[0], reward) << "the very record handed over";
  EXPECT_EQ(listener.backs, 1);

  // A tap after the reward is finished: three more seconds bring neither a second credit nor a
  // second report.
  blocker.Tap();
  Seconds(3.0f);
  EXPECT_EQ(granted.items.size(), 1u);
  EXPECT_EQ(obtained.size(), 1u);
}

TEST_F(RewardWindowFlow, BoxOpensOnTheFirstTapAndTheSecondTapCredits) {
  Open(Reward(EVisualDataTypeId::Trigger, {{ECurrencyType::Coin, 50}, {ECurrencyType::Star, 3}}));
  EXPECT_TRUE(View().IsChestVisible());
  EXPECT_FALSE(View().IsItemsVisible());
  // The reward names no box, and still one is attached; compare the named but unknown id further
  // down.
  ASSERT_NE(View().ChestView(), nullptr) << "the default box is attached";
  EXPECT_EQ(View().Title(), "A gift!");
  EXPECT_EQ(View().Description(), "") << "an empty key is no text";
  EXPECT_EQ(View().TapText(), "Tap to open");

  Seconds(1.1f);
  blocker.Tap();
  // Two steps are enough for the presentation to react to the tap, and too few for the box's open
  // time to end.
  app.Step(2);
  EXPECT_TRUE(View().ChestView()->IsOpened());
  EXPECT_TRUE(View().IsConfettiVisible());
  EXPECT_TRUE(View().IsChestVisible()) << "the box opens for the view's open time";
  Seconds(0.8f);
  EXPECT_TRUE(View().IsItemsVisible());
  EXPECT_FALSE(View().IsChestVisible());
  // The fake localization has no text for this key, so it shows the key between hash signs. That
  // proves the items' own description replaced the empty one of the box screen.
  EXPECT_EQ(View().Description(), "#UI/ITEMS_DESCRIPTION#");
  EXPECT_TRUE(Group(2).IsVisible());
  EXPECT_TRUE(granted.items.empty());

  blocker.Tap();  // the items' first second
  // The items have a first second of their own, counted from when they appear. The wait is longer
  // than the credit delay, so an accepted tap would show up here.
  Seconds(1.5f);
  EXPECT_TRUE(granted.items.empty()) << "a second tap is needed";
  blocker.Tap();
  Seconds(1.0f);
  EXPECT_EQ(granted.items.size(), 2u);
  EXPECT_EQ(obtained.size(), 1u);
}

// From the window's first opening frame the box and its texts are there: it never opens
// blank; the presentation then starts on that same box.
TEST_F(RewardWindowFlow, TheBoxIsLaidOutBeforeTheWindowOpens) {
  window->SetData(Reward(EVisualDataTypeId::Trigger, {{ECurrencyType::Coin, 50}}));
  window->WindowStartOpening(listener, ui::EWindowType::MainWindow);
  // No frame has been stepped yet, so all that is checked next was laid out inside
  // WindowStartOpening.
  ASSERT_EQ(listener.opened, 0) << "still opening";
  EXPECT_TRUE(View().IsChestVisible());
  ASSERT_NE(View().ChestView(), nullptr);
  EXPECT_EQ(View().Title(), "A gift!");
  const GiftBoxView* box = View().ChestView();
  for (int i = 0; i < 100 && listener.opened == 0; ++i) app.Step(1);
  ASSERT_EQ(listener.opened, 1);
  app.Step(2);
  EXPECT_EQ(View().ChestView(), box) << "one box, not a second made at the presentation's start";
  // The pointer check alone would miss a second box placed beside the first, so the children of
  // the box's parent are counted too.
  EXPECT_EQ(View().ChestView()->Owner().Parent()->Children().size(), 1u);
}

// A named box is that box's template, or none: no default box stands in for an unknown id.
TEST_F(RewardWindowFlow, AChestIdNoBoxKnowsShowsNoBox) {
  // Calls the builder directly, without opening the window. The chest screen itself still appears;
  // only the place of the box stays empty.
  builder.BuildChestScreen(RewardVisualData{}, "no_such_box");
  EXPECT_TRUE(View().IsChestVisible());
  EXPECT_EQ(View().ChestView(), nullptr);
}

// Without a box the items are the first screen: there from the window's first opening
// frame, and the presentation goes on with them as they are, its texts not brought in
// again.
TEST_F(RewardWindowFlow, TheItemsAreLaidOutBeforeTheWindowOpens) {
  // Daily has no record here and so no chest, which makes the items the first screen.
  window->SetData(Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Coin, 100}}));
  window->WindowStartOpening(listener, ui::EWindowType::MainWindow);
  ASSERT_EQ(listener.opened, 0) << "still opening";
  EXPECT_TRUE(View().IsItemsVisible());
  EXPECT_EQ(View().Title(), "You got!");
  EXPECT_EQ(View().TapText(), "Claim");
  ASSERT_TRUE(Group(1).IsVisible());
  EXPECT_EQ(Group(1).Items()[0]->Text(), "x100");
  for (int i = 0; i < 100 && listener.opened == 0; ++i) app.Step(1);
  ASSERT_EQ(listener.opened, 1);
  // Gives the presentation its first frames, as that is where a repeated text animation would
  // start.
  app.Step(2);
  const auto* content = View().Owner().FindDeep("Content")->GetComponent<engine::ClipPlayer>();
  EXPECT_FALSE(content->IsPlaying(View().showTextAnimName)) << "the texts stay as they opened";
  EXPECT_EQ(Group(1).Items()[0]->Text(), "x100");
  // Laying the items out early must not change the sounds: each still plays once and in the usual
  // order.
  EXPECT_EQ(audio.played, std::vector<int>({13, 14}));
}

TEST_F(RewardWindowFlow, ContentItemIsCreditedAndItsBuyFlowEndsThePresentation) {
  const auto reward =
      Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Decor, 1, "table_red"}, {ECurrencyType::Coin, 50}});
  Open(reward);
  ASSERT_TRUE(Group(1).IsVisible()) << "the decor item takes no slot";
  EXPECT_EQ(Group(1).Items()[0]->Text(), "x50");
  Seconds(1.1f);
  blocker.Tap();
  Seconds(1.0f);
  // The decor goes to the buyer by its id and not through the grant handlers, so of two items only
  // one is recorded as granted.
  ASSERT_EQ(granted.items.size(), 1u) << "the coins are credited; the decor only through its buy flow";
  EXPECT_EQ(granted.items[0].Type(), ECurrencyType::Coin);
  EXPECT_EQ(buyer.ids, std::vector<std::string>{"table_red"}) << "given once";
  EXPECT_TRUE(obtained.empty()) << "the report waits for the buy flow";
  EXPECT_EQ(listener.backs, 0);
  // Ends the buy flow. Both the report and the way back must follow within this call, as no frame
  // is stepped before the checks.
  buyer.pending[0]();
  EXPECT_EQ(obtained.size(), 1u);
  EXPECT_EQ(listener.backs, 1);
  buyer.pending[0]();
  EXPECT_EQ(obtained.size(), 1u) << "a second completion reports nothing";
}

// The buy cutscene's window opens over the reward window, which closes beneath it.
void CoverWithTheCutscene(engine::Application& app, RewardWindow& window, Listener& listener,
                          currency_test::FakeUi& windows) {
  // Names the cutscene as the window that comes next, so the reward window closes while its buy
  // flow is still pending.
  window.WindowStartClosing(listener, ui::EWindowType::Cutscene);
  for (int i = 0; i < 100 && listener.closed == 0; ++i) app.Step(1);
  // The fake stack does not follow the window by itself, so the test sets which one is on top.
  windows.current = ui::EWindowType::Cutscene;
}

TEST_F(RewardWindowFlow, ADesignsCutsceneWindowLeftOpenOverTheWindowIsLeftAndTheWindowGoesBackWithoutPresentingAgain) {
  const auto reward =
      Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Decor, 1, "table_red"}, {ECurrencyType::Coin, 50}});
  Open(reward);
  Seconds(1.1f);
  blocker.Tap();
  Seconds(1.0f);
  ASSERT_EQ(buyer.ids, std::vector<std::string>{"table_red"});
  // The reward is already credited here, but the buy flow is open; the window has to remember that
  // across its own closing.
  CoverWithTheCutscene(app, *window, listener, windows);
  ASSERT_EQ(listener.closed, 1);

  // The decor's flow ends with its cutscene window still on top, as it leaves it for a next piece.
  buyer.pending[0]();
  app.Step(2);
  EXPECT_EQ(obtained.size(), 1u);
  // This back is asked of the window stack, as the reward window is closed and covered. The
  // listener's backs count, checked later, is the reward window's own request.
  EXPECT_EQ(windows.requests, std::vector<std::string>{"back"}) << "out of the cutscene window";

  // The stack shows the reward window again: it goes straight back, the reward given once.
  windows.current = ui::EWindowType::RewardUniversal;
  // The window opens a second time without a new SetData. It has nothing left to present, so it
  // must ask to go back instead of showing the old reward.
  window->WindowStartOpening(listener, ui::EWindowType::Cutscene);
  // Waits for 2 because the listener has already counted the first opening.
  for (int i = 0; i < 100 && listener.opened < 2; ++i) app.Step(1);
  EXPECT_EQ(listener.backs, 1);
  EXPECT_FALSE(window->IsPresenting());
  EXPECT_EQ(blocker.level, 0) << "no tap is awaited";
  Seconds(3.0f);
  // Three seconds without a new credit, report or purchase: reopening did not restart any part of
  // the presentation.
  EXPECT_EQ(granted.items.size(), 1u);
  EXPECT_EQ(obtained.size(), 1u);
  EXPECT_EQ(buyer.ids.size(), 1u);

  // The next reward handed over presents as ever.
  window->WindowStartClosing(listener, ui::EWindowType::MainWindow);
  for (int i = 0; i < 100 && listener.closed < 2; ++i) app.Step(1);
  // A new SetData is what makes the window present again; the finished reward must not leave it
  // stuck in the go-back state.
  window->SetData(Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Coin, 5}}));
  window->WindowStartOpening(listener, ui::EWindowType::MainWindow);
  for (int i = 0; i < 100 && listener.opened < 3; ++i) app.Step(1);
  EXPECT_TRUE(window->IsPresenting());
  EXPECT_EQ(blocker.level, 1);
}

TEST_F(RewardWindowFlow, AFlowThatClosedItsOwnCutsceneWindowLeavesTheStackAsItIs) {
  Open(Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Pet, 1, "dog"}}));
  Seconds(1.1f);
  blocker.Tap();
  Seconds(1.0f);
  ASSERT_EQ(buyer.ids, std::vector<std::string>{"dog"});
  CoverWithTheCutscene(app, *window, listener, windows);
  // The pet's cutscene closed its window, and the reward window went with it.
  windows.current = ui::EWindowType::MainWindow;
  // The end of the flow finds the main window on top and not the cutscene. A back asked for now
  // would act on a window the player is using, so none may be requested.
  buyer.pending[0]();
  app.Step(2);
  EXPECT_EQ(obtained.size(), 1u);
  EXPECT_TRUE(windows.requests.empty()) << "nothing of the player's is closed";
  EXPECT_EQ(listener.backs, 0);
}

TEST_F(RewardWindowFlow, APendingRewardSettlesInTheCreditingChangeWhileTheBuyFlowStillPlays) {
  const auto reward = Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Pet, 1, "dog"}, {ECurrencyType::Coin, 50}});
  std::vector<bool> settledInChange;
  // Notes at the moment of the event whether it carries this very reward and whether a storage
  // transaction is open. A single true means that the reward was settled in the same change as its
  // credit.
  auto credited = window->OnRewardCredited.Subscribe(
      [&](RewardInfoPtr settled) { settledInChange.push_back(settled == reward && transactions.InScope()); });
  Open(reward);
  Seconds(1.1f);
  blocker.Tap();
  Seconds(1.0f);
  EXPECT_EQ(settledInChange, std::vector<bool>{true}) << "a kill during the pet's cutscene pays nothing twice";
  // Settling and reporting are separate steps: the reward counts as credited here, while the
  // obtained report still waits for the pet's flow.
  EXPECT_TRUE(obtained.empty());
  buyer.pending[0]();
  EXPECT_EQ(obtained.size(), 1u);
  // Finishing the buy flow must not settle the reward again.
  EXPECT_EQ(settledInChange.size(), 1u);
}

TEST_F(RewardWindowFlow, CountWithoutGroupShowsNoItemsButCreditsThemAll) {
  std::vector<CurrencyItemData> items;
  // Five lines are one more than the largest group holds. The amounts 1 to 5 differ, so the lines
  // stay separate items.
  for (int i = 1; i <= 5; ++i) items.emplace_back(ECurrencyType::Coin, i);
  Open(Reward(EVisualDataTypeId::Daily, items));
  for (auto* group : View().RewardGroups()) EXPECT_FALSE(group->IsVisible());
  Seconds(1.1f);
  blocker.Tap();
  Seconds(1.0f);
  // The credit works from the reward's lines and not from the slots on the screen, so all five
  // arrive although none was shown.
  EXPECT_EQ(granted.items.size(), 5u);
}

TEST_F(RewardWindowFlow, BadLinesAreLoggedNeverShownNorCredited) {
  currency_test::LogCapture log;
  // The second line has a type with no known currency and the third a negative amount. Both are
  // dropped before the layout, which leaves one item and so the one-slot group.
  Open(Reward(EVisualDataTypeId::Daily,
              {{ECurrencyType::Coin, 10}, {static_cast<ECurrencyType>(77), 5}, {ECurrencyType::Star, -3}}));
  EXPECT_TRUE(Group(1).IsVisible()) << "only the good line is shown";
  EXPECT_TRUE(log.Contains("RewardWindow"));
  Seconds(1.1f);
  blocker.Tap();
  Seconds(1.0f);
  // The whole list is compared, so a bad line credited beside the good one would fail here.
  EXPECT_EQ(granted.items, std::vector<CurrencyItemData>({{ECurrencyType::Coin, 10}}));
  EXPECT_EQ(obtained.size(), 1u);
}

TEST_F(RewardWindowFlow, IconWithoutRecordLeavesTheSlotWithTextOnly) {
  icons.missing = {ECurrencyType::Tool1};
  Open(Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Tool1, 2}, {ECurrencyType::InfiniteLife, 120}}));
  auto& first = *Group(2).Items()[0];
  // A null icon must not hide the slot: the amount stays readable, while the picture and the glow
  // are left out.
  EXPECT_TRUE(first.IsVisible());
  EXPECT_EQ(first.Text(), "x2");
  EXPECT_EQ(first.IconSprite(), "");
  EXPECT_FALSE(first.IsGlowShown());
  auto& second = *Group(2).Items()[1];
  EXPECT_TRUE(second.IsUnlimitedSlot()) << "a timed item sits on the unlimited card";
  // 120 minutes, shown as hours by the timed behaviour.
  EXPECT_EQ(second.Text(), "2h");
}

TEST_F(RewardWindowFlow, ClosedBeforeTheTapCreditsNothingAndReleasesTheBlocker) {
  Open(Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Coin, 100}}));
  // Still inside the first second, so no tap could have been accepted before the window is closed.
  Seconds(0.5f);
  window->WindowStartClosing(listener, ui::EWindowType::Shop);
  for (int i = 0; i < 100 && listener.closed == 0; ++i) app.Step(1);
  ASSERT_EQ(listener.closed, 1);
  // The block taken on opening is given back on closing; a level of 1 here would leave the screen
  // blocked after the window is gone.
  EXPECT_EQ(blocker.level, 0);
  EXPECT_FALSE(window->IsPresenting());
  EXPECT_FALSE(View().IsItemsVisible()) << "the view is reset";
  EXPECT_EQ(View().Title(), "");
  // The closed window must have let go of the touch event too: a tap now may not start the
  // crediting.
  blocker.Tap();
  Seconds(3.0f);
  EXPECT_TRUE(granted.items.empty());
  EXPECT_TRUE(obtained.empty());
}

// A reward handed over while the window is open is the one the later steps show,
// credit and report; the one it replaced is credited nowhere.
TEST_F(RewardWindowFlow, ANewRewardHandedOverBeforeTheLastTapIsTheOneShownAndCredited) {
  // Two items against the single one of the first reward, so the visible group tells which reward
  // is on the screen.
  const auto replacement = Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Star, 2}, {ECurrencyType::Coin, 9}});
  struct Case {
    const char* when;
    EVisualDataTypeId kind;
    bool itemsShown;  // the replacement's items are on the screen when the tap credits
  };
  const Case cases[] = {
      {"on the box screen", EVisualDataTypeId::Trigger, true},
      {"on the items screen", EVisualDataTypeId::Daily, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    // Both cases run on the same window and doubles, so the recorders are emptied and the listener
    // is replaced before each; Open waits on a count that must start at zero.
    granted.items.clear();
    obtained.clear();
    listener = Listener{};
    const auto first = Reward(c.kind, {{ECurrencyType::Coin, 100}});
    std::vector<RewardInfoPtr> settled;
    auto credited = window->OnRewardCredited.Subscribe([&](RewardInfoPtr reward) { settled.push_back(reward); });
    Open(first);
    Seconds(0.5f);
    // Replaces the reward while the window is open and before any tap. What is already laid out
    // stays, and the steps that follow take their reward from here.
    window->SetData(replacement);
    // Together with the 0.5 s before, 1.2 s have passed, so the next tap counts.
    Seconds(0.7f);
    if (c.kind == EVisualDataTypeId::Trigger) {
      blocker.Tap();  // opens the box
      Seconds(1.0f);
      EXPECT_TRUE(Group(2).IsVisible());
      EXPECT_EQ(Group(2).Items()[0]->Text(), "x2");
      // The items ignore taps in their first second. The box's open time and that second both have
      // to pass, which the two waits of 1.0 s cover.
      Seconds(1.0f);
    }
    // On the items screen the first reward's single slot is still shown, as the items are not laid
    // out again, yet the replacement is what gets credited below.
    EXPECT_EQ(Group(2).IsVisible(), c.itemsShown);
    blocker.Tap();
    Seconds(1.0f);
    EXPECT_EQ(granted.items, std::vector<CurrencyItemData>({{ECurrencyType::Star, 2}, {ECurrencyType::Coin, 9}}));
    EXPECT_EQ(settled, std::vector<RewardInfoPtr>{replacement}) << "the credited reward is the one settled";
    EXPECT_EQ(obtained, std::vector<RewardInfoPtr>{replacement});
    EXPECT_EQ(listener.backs, 1);
    Seconds(3.0f);
    EXPECT_EQ(granted.items.size(), 2u) << "credited once";
    // Closes the window so that the next case can open it again from the start.
    window->WindowStartClosing(listener, ui::EWindowType::MainWindow);
    for (int i = 0; i < 100 && listener.closed == 0; ++i) app.Step(1);
  }
}

TEST_F(RewardWindowFlow, ANewRewardHandedOverWhileObtainingDoesNotTakeTheReport) {
  const auto first = Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Coin, 100}});
  Open(first);
  Seconds(1.1f);
  blocker.Tap();
  // Two steps after the tap the crediting has begun, though the credit itself is still most of a
  // second away. From this point a new reward no longer changes what is credited.
  app.Step(2);
  const auto second = Reward(EVisualDataTypeId::Daily, {{ECurrencyType::Coin, 7}});
  window->SetData(second);
  Seconds(1.0f);
  ASSERT_EQ(obtained.size(), 1u);
  EXPECT_EQ(obtained[0], first) << "the reward that was credited is the one reported";
  EXPECT_EQ(granted.items, std::vector<CurrencyItemData>({{ECurrencyType::Coin, 100}}));
}

// The SDL renderer draws the shipped window over a real canvas: the coral ribbon, the
// cream panel with the items in a row and the green Claim button; with a box kind, the
// gift box in the middle. DINER_REWARD_SHOT names a file to keep the frame as a picture.
class RewardWindowFrame : public ui::test::WindowFrameTest {
 protected:
  void SetUp() override {
    SetUpWindowFrame("sprites/reward_ui/gift_box.png");
    // The base setup may skip or fail and then leave the library unset, so it must not be used
    // past this point.
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterRewardUiComponents(*templates);
  }

  // Opens the window on the shipped tables and the English texts, runs it for the given number of
  // frames and returns the picture. The providers and the window are locals, so each call starts
  // afresh.
  engine::Image Show(EVisualDataTypeId kind, std::vector<CurrencyItemData> items, int frames) {
    const std::string folder = std::string(DINER_CONTENT_DIR) + "/economy/reward_visuals/";
    visualsDb = LoadRewardVisualDatabase(folder + "reward_visuals.json");
    iconsDb = LoadRewardCurrencyIconDatabase(folder + "reward_currency_icons.json");
    boxDb = LoadRewardBoxIconDatabase(folder + "reward_box_icons.json");
    RewardVisualDataProvider visuals{visualsDb};
    RewardCurrencyIconProvider icons{atlased, iconsDb};
    RewardBoxIconProvider boxes{boxDb, atlased};
    GiftBoxView::GiftBoxViewFactory giftFactory{*templates, app->GetScene()};
    services::GlossaLocalization texts(std::string(DINER_CONTENT_DIR) + "/localization", "en");
    engine::TemplateLibrary& library = *templates;
    engine::GameObject& parent = *canvas;
    ui::LazyView<RewardWindowView> view{[&]() -> RewardWindowView& {
      return ui::InstantiateTemplateView<RewardWindowView>(library, "ui/windows/reward_window", parent);
    }};
    app::FiberManager fibers{app->GetScene()};
    RewardWindowViewBuilder builder{view, texts, icons, boxes, behaviours, giftFactory};
    fakes::CountingTransactions transactions;
    currency_test::FakeUi windows;
    // The two null pointers are the decor and pet buyers; the rewards drawn here must therefore
    // hold neither kind.
    RewardWindow window{view,  builder, fibers,  visuals,      granted, blocker,
                        audio, nullptr, nullptr, transactions, windows};
    window.SetData(std::make_shared<const RewardInfo>("Debug", kind, std::move(items)));
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app->Step(frames);
    const char* shot = std::getenv("DINER_REWARD_SHOT");
    // getenv gives null when the variable is not set, and a string must not be built from null.
    // The capture comes before Dispose, while the window is still showing.
    engine::Image frame = Capture(shot ? shot : "");
    window.Dispose();
    return frame;
  }

  RewardVisualDatabaseAsset visualsDb;
  RewardCurrencyIconDatabase iconsDb;
  RewardBoxIconDatabase boxDb;
  startup::BuiltinAtlasedSpritesController atlased;
  Behaviours behaviours;
  Granted granted;
  TapBlocker blocker;
  currency_test::FakeAudio audio;
  Listener listener;
};

TEST_F(RewardWindowFrame, ItemsAndTheClaimButtonDrawOnTheCreamPanel) {
  const engine::Image frame =
      Show(EVisualDataTypeId::Daily,
           {{ECurrencyType::Coin, 500}, {ECurrencyType::Tool1, 2}, {ECurrencyType::InfiniteLife, 120}}, 60);
  // Asserted first, because the pixel positions below hold just for this frame size.
  ASSERT_EQ(frame.width, 540);
  // 540 px show 1080 units. The ribbon's band: about 260 units above the centre line.
  const engine::Color ribbon = frame.At(150, 222);
  EXPECT_GT(ribbon.r, ribbon.g + 50) << "coral ribbon";
  // The Claim button: 425 units below the centre.
  const engine::Color button = frame.At(200, 692);
  // Two units make one pixel, so 425 units are about 212 px: from the centre line at 480 that
  // gives 692. Comparing channels by a margin, not by an exact colour, leaves room for shading.
  EXPECT_GT(button.g, button.r + 30) << "green button";
  // Between the slots, the cream panel.
  const engine::Color panel = frame.At(60, 480);
  EXPECT_GT(panel.r, 230);
  EXPECT_GT(panel.g, 225);
}

TEST_F(RewardWindowFrame, BoxKindShowsTheGiftBoxFirst) {
  // No tap is made, so after 60 frames the window is still on its box screen.
  const engine::Image frame = Show(EVisualDataTypeId::Trigger, {{ECurrencyType::Coin, 500}}, 60);
  ASSERT_EQ(frame.width, 540);
  const engine::Color box = frame.At(230, 520);
  EXPECT_GT(box.r, box.b + 60) << "the coral box body in the middle";
}

}  // namespace
}  // namespace economy
