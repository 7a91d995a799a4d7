/*
 * Checks how a won level turns into coins and stars, from the reward by difficulty to the credit
 * in the saved records. The win stores its total in a pending record; the window takes its coins
 * from the coins provider and its stars from the reward, sends them off as flights, and reports
 * done after the landings. The fixture's tests move time by hand with app.Step and report arrivals
 * with Land, so each wait can be checked on its own. The last test joins the providers, the window
 * and the save layer, and cuts the run short at different points.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/boosters/tool_controller.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/reward_fakes.h"
#include "board/goals/level_goals.h"
#include "board/goals/redorev_bubble.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/ports/core_audio.h"
#include "board/sequences/level_reward_providers.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/sequences/presentation/reward_installer.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_storage.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewards/pending_reward.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/counting_save_layer.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;
using economy::ECurrencyType;

// ---- the reward by difficulty and the coins of the win ----

TEST(StoryLevelReward, PaysByDifficultyAndEveryRequestIsANewRecord) {
  struct Case {
    std::int32_t difficulty;
    // An empty optional means that the provider must return null: difficulty 3 pays nothing, while
    // 0, 1 and 2 pay 50, 100 and 150 coins.
    std::optional<RewardData> reward;
  };
  const Case cases[] = {{0, RewardData{50, 1}}, {1, RewardData{100, 1}}, {2, RewardData{150, 2}}, {3, std::nullopt}};
  for (const Case& c : cases) {
    LevelModel model;
    StoryLevelRewardProvider provider(model);
    // Null is a regular answer here, so a caller has to check the pointer before it reads the
    // record.
    EXPECT_EQ(provider.TryGetReward(), nullptr) << "no level loaded";
    LevelData data;
    data.Frame = {{0, 0}};
    data.Difficulty = static_cast<ELevelDifficulty>(c.difficulty);
    model.InitializeLevel(data);
    auto first = provider.TryGetReward();
    // Null or not null is settled first, and as an ASSERT, so that the reads below cannot go
    // through a null record.
    ASSERT_EQ(first != nullptr, c.reward.has_value()) << c.difficulty;
    if (!first) continue;
    EXPECT_EQ(first->Coins, c.reward->Coins);
    EXPECT_EQ(first->Stars, c.reward->Stars);
    // Spoils the record it was given and asks again: if the provider handed out one shared record,
    // the second answer for difficulty 0 would be 1050 coins and not 50.
    first->Coins += 1000;
    EXPECT_EQ(provider.TryGetReward()->Coins, c.reward->Coins) << "a changed record changes no later one";
  }
}

// In the sum below, the 4 is the three rockets and the bomb at one coin each, and the 10 is the
// two rainbows at five each. The moves left count one each, and 100 is the base for HARD.
TEST(CoinsReward, TheWinCountsSpecialsMovesAndBaseCoinsAndTheCompletionAddsOnePerNewSpecial) {
  // HARD, 5 moves, 3 rockets, 1 bomb and 2 rainbows: 4 + 10 + 5 + 100 = 119.
  const std::vector<std::string> rows = {"hvRs", "GwwR", "BhGY"};
  board::testing::BoosterBoard b(rows);
  // The same rows are given once more, so that the difficulty is what changes; the base coins of
  // the sum depend on it.
  b.Relevel(rows, [](LevelData& data) { data.Difficulty = ELevelDifficulty::HARD; });
  fakes::SaveLayer layer;
  economy::SaveRewardStorage pending;
  // The pending storage joins the layer before the win, so that the provider's write passes
  // through the layer that counts it.
  layer.Load({&pending});
  LevelGoalModel goals;
  goals.SetMoves(5);
  board::testing::FakeVictoryController victory;
  board::testing::FakeProgress progress;
  progress.progress = 12;
  StoryLevelRewardProvider rewards(b.board.board.model);
  CoinsRewardProvider coins(victory, b.board.board.model, goals, rewards, pending, progress, *b.activation,
                            layer.transactions);
  EXPECT_EQ(coins.GetRainbowMultiplier(), 5);
  // The provider counts and saves inside this call: no frame is stepped before the checks that
  // follow.
  victory.ForceWin();
  EXPECT_EQ(coins.GetCoins(), 119);
  // With two writes, a run cut off between them could leave coins stored without the stars or the
  // level they belong to.
  EXPECT_EQ(layer.WritesOf("SaveRewardData"), 1) << "coins, stars, kind and progress in one write";
  EXPECT_EQ(pending.RewardCoin(), 119);
  EXPECT_EQ(pending.RewardStars(), 1);
  EXPECT_EQ(pending.ProgressType(), storage::ECoreType::Story);
  EXPECT_EQ(pending.LevelProgress(), 12);

  // Two specials made while the board is fired, a rainbow among them: one coin each.
  ASSERT_TRUE(b.activation->ActivateBoosters());
  auto& factory = b.board.board.factory;
  b.board.board.model.PutBlock(factory.CreateBlock(EBlockType::BOMB, {2, 0}, 1, EChipType::NONE, EBombType::VERTICAL));
  // A rainbow made at this stage adds one coin, not the five it is worth at the win: 119 + 1 + 1 =
  // 121.
  b.board.board.model.PutBlock(factory.CreateBlock(EBlockType::RAINBOW, {3, 0}, 1, EChipType::NONE, EBombType::NONE));
  EXPECT_EQ(coins.GetCoins(), 121);
  EXPECT_EQ(pending.RewardCoin(), 119) << "the pending record keeps the coins of the win";
  coins.Dispose();
}

// ---- the window and the step ----

class FakeCoins : public ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 5; }
  std::int32_t GetCoins() const override { return coins; }
  // To be set before the window opens, as the coin row takes the total at that moment.
  std::int32_t coins = 0;
};

// Keeps the flights; Land() reports one as the reward animator does when it arrives.
class HeldFlights : public economy::IRewardItemAnimator {
 public:
  void Animate(const economy::RewardItemAnimationData& data) override { flights.push_back(data); }
  // Hands on the type and quantity exactly as the window asked for them. The index must be below
  // flights.size(), since nothing checks it, and a landed flight stays in the list, so landing it
  // twice reports it twice.
  void Land(std::size_t index) { OnItemAnimationFinish.Raise(flights[index].Type, flights[index].Quantity); }
  std::vector<economy::RewardItemAnimationData> flights;
};

class FixedTargets : public economy::IRewardItemTargetController {
 public:
  void MakeTargetVisible(ECurrencyType) override {}
  engine::Vec2 GetTargetSize(ECurrencyType) const override { return {64, 64}; }
  engine::Vec3 GetTargetPosition(ECurrencyType c) const override {
    // Stars end at x -400 and the other currencies at x 400, so a flight sent to the wrong target
    // shows in its EndPosition.
    return c == ECurrencyType::Star ? engine::Vec3{-400, 900, 0} : engine::Vec3{400, 900, 0};
  }
  engine::GameObject* GetTargetTransform(ECurrencyType) const override { return nullptr; }
  economy::IRewardItemTargetPanel* GetPanelFromType(ui::EPanelType) const override { return nullptr; }
};

// Logs the calls in order: the number of the emote for a plain Show, and the same word for both
// ways of hiding, so a test does not depend on which of the two is used. A Show with content
// leaves no entry.
struct RewardBubble : IRedorevBubbleController {
  std::vector<std::string> shown;
  void Show(ECharacterEmote e) override { shown.push_back(std::to_string(static_cast<int>(e))); }
  void Show(ECharacterEmote, IRedorevBubbleContent&) override {}
  void Hide() override { shown.push_back("hide"); }
  void HideSpeed(float) override { shown.push_back("hide"); }
};

struct Context : ILevelContextProvider {
  // A reset optional stands for having no next level.
  std::optional<std::string> next = "QZ_13";
  ECoreType CoreType() const override { return ECoreType::Story; }
  std::int32_t GetLevelNumber() override { return 12; }
  std::string GetLevelName() override { return "QZ_12"; }
  std::optional<std::string> GetNextCoreLevel() override { return next; }
};

struct Levels : ILevelDataProvider {
  ELevelDifficulty difficulty = ELevelDifficulty::HARD;
  std::shared_ptr<LevelData> LoadData(const std::string&) override { return nullptr; }
  // Ignores the name, so a test sees the difficulty it set whichever level is asked for.
  ELevelDifficulty GetDifficulty(const std::string&) override { return difficulty; }
  std::vector<GoalData> GetGoals(const std::string&) override { return {}; }
};

struct FixedReward : ICoreCurrentLevelRewardProvider {
  // When this is empty, TryGetReward returns null; otherwise each call makes a new copy that the
  // caller owns.
  std::optional<RewardData> reward = RewardData{50, 1};
  void CompletedReward(const RewardData& data) override { OnCompleted.Raise(data); }
  std::unique_ptr<RewardData> TryGetReward() override {
    return reward ? std::make_unique<RewardData>(*reward) : nullptr;
  }
};

// The window over the shipped templates, opened directly (no window stack); the
// launcher over a recording window facade.
class LevelRewardTest : public ::testing::Test {
 public:
  // The member initialisers run before this body. The view is given as a lambda and not as a
  // finished object, so that its template is built after the component types it needs are
  // registered here.
  LevelRewardTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterLevelRewardComponents(templates);
  }

  // The reward is set before the opening starts, and 30 frames let the opening run. The coins on
  // show come from coins.coins, so a test that cares about them sets that too.
  void Open(RewardData reward) {
    window.SetReward(reward);
    window.WindowStartOpening(listener, ui::EWindowType::TapToContinue);
    app.Step(30);
  }
  LevelRewardWindowView& View() { return view.Get(); }
  void PressContinue() { View().ButtonContinue().OnClick.Raise(); }
  // With waitFade false the panel is left in the middle of its fade, so that a test can press
  // something else during it.
  void PressPlay(bool waitFade = true) {
    View().PlayLevelView().Button()->OnClick.Raise();
    if (waitFade) app.Step(30);  // the panel's fade-out
  }
  // Frames until the window reports done; -1 when it does not within `limit`.
  int FramesUntilDone(int limit = 200) {
    // Looks at done before each step, so 0 means that the window was done on entry. The counter is
    // not reset here: a test with several rounds sets it to 0 itself, or an earlier round would
    // count as success.
    for (int i = 0; i < limit; ++i) {
      if (done > 0) return i;
      app.Step(1);
    }
    return done > 0 ? limit : -1;
  }

  // The order of these members matters: later ones keep references to earlier ones, and window
  // comes after all that it is given. Destruction runs the other way, so doneSub goes before the
  // window it listens to.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  ui::LazyView<LevelRewardWindowView> view{[this]() -> LevelRewardWindowView& {
    return ui::InstantiateTemplateView<LevelRewardWindowView>(templates, "ui/windows/level_reward", root);
  }};
  RewardIconDatabaseAsset icons =
      LoadRewardIconDatabase(std::string(DINER_CONTENT_DIR) + "/board/level_reward.json").Value();
  RewardIconDataProvider iconData{icons};
  RewardIconFactory iconFactory{iconData, templates};
  RewardViewFactory rows{templates, "ui/level_reward/reward_row", iconFactory};
  board::testing::RecordingAudio audio;
  RewardBubble bubble;
  FakeCoins coins;
  HeldFlights flights;
  FixedTargets targets;
  app::FiberManager fibers{app.GetScene()};
  board::testing::FakeLauncherData data;
  ui::test::CountingWindowListener listener;
  LevelRewardWindow window{view, audio, &bubble, coins, nullptr, flights, rows, targets, fibers, data};
  engine::Subscription doneSub = window.OnDone.Subscribe([this] { ++done; });
  int done = 0;
};

TEST_F(LevelRewardTest, OneStarAndTheCoinTotalFlyAndTheWindowIsDoneHalfASecondAfterTheLastLanding) {
  coins.coins = 62;  // the final total, completion coins included
  Open({50, 1});
  EXPECT_TRUE(View().OneStarSetParent().ActiveSelf());
  EXPECT_FALSE(View().TwoStarSetParent().ActiveSelf());
  ASSERT_NE(View().CoinReward(), nullptr);
  EXPECT_EQ(View().CoinReward()->Text(), "62") << "the total when the window opens, not the base coins";
  EXPECT_EQ(View().RewardParent().Child(0), &View().CoinReward()->Owner()) << "the coin row comes first";
  EXPECT_NE(View().CoinReward()->IconTransform(), nullptr);
  // The whole list is compared, so a second Show during the opening would fail here; 1 is the
  // number of the emote.
  EXPECT_EQ(bubble.shown, (std::vector<std::string>{"1"}));

  PressContinue();
  EXPECT_FALSE(data.runNextLevel);
  EXPECT_EQ(bubble.shown.back(), "hide");
  app.Step(30);  // the coin row fades out
  ASSERT_EQ(flights.flights.size(), 2u);
  PressContinue();
  EXPECT_EQ(flights.flights.size(), 2u) << "the buttons are ignored while the flights go";
  // Which flight starts first is left open, so each is looked up by its type.
  const auto& star = flights.flights[0].Type == ECurrencyType::Star ? flights.flights[0] : flights.flights[1];
  const auto& coin = flights.flights[0].Type == ECurrencyType::Coin ? flights.flights[0] : flights.flights[1];
  EXPECT_EQ(star.Quantity, 1);
  EXPECT_EQ(coin.Quantity, 62);
  EXPECT_EQ(coin.EndPosition.x, 400.0f);
  EXPECT_EQ(star.EndPosition.x, -400.0f);

  flights.Land(0);
  // 200 frames are far more than the half second, so this shows that the wait hangs on the last
  // landing and not on a timer started by the press.
  EXPECT_EQ(FramesUntilDone(), -1) << "one flight still in the air";
  flights.Land(1);
  const int frames = FramesUntilDone();
  // The half second is turned into frames by the fixed step; two frames either way allow for
  // rounding and for the frame in which the landing is noticed.
  EXPECT_NEAR(frames, 0.5f / engine::Application::kFixedStep, 2) << "0.5 s after the last landing";
  EXPECT_EQ(View().RewardParent().ChildCount(), 0u) << "the rows are gone";
  EXPECT_FALSE(window.AnimationPlaying());
}

TEST_F(LevelRewardTest, AWindowOpenedAgainBeforeItsRewardFlewHoldsOneCoinRow) {
  Open({50, 1});
  // Nothing was pressed or closed since the first opening, so its coin row is still in the parent
  // and has to be replaced, not joined by a second one.
  Open({60, 2});
  EXPECT_EQ(View().RewardParent().ChildCount(), 1u);
  ASSERT_NE(View().CoinReward(), nullptr);
  // The view must point to the row that is in the parent now; a pointer kept from the first
  // opening would refer to the replaced row.
  EXPECT_EQ(&View().CoinReward()->Owner(), View().RewardParent().Child(0));
}

TEST_F(LevelRewardTest, RowsPutInBeforeOpeningStayAfterTheCoinRowAndTheHideClipPlaysOnContinue) {
  // The listener adds its rows in the course of Open. The window must keep rows that it did not
  // make and still put its own at index 0.
  engine::Subscription rows = window.OnBeforeOpened.Subscribe([this] {
    window.RewardParent().CreateChild("EventRow");
    window.RewardParent().CreateChild("OtherEventRow");
  });
  Open({50, 1});
  engine::GameObject& parent = View().RewardParent();
  ASSERT_EQ(parent.ChildCount(), 3u) << "the rows of the listeners are kept";
  EXPECT_EQ(parent.Child(0), &View().CoinReward()->Owner());
  EXPECT_EQ(parent.Child(1)->Name(), "EventRow");
  EXPECT_EQ(parent.Child(2)->Name(), "OtherEventRow");
  ASSERT_NE(View().windowAnimation, nullptr);
  EXPECT_EQ(View().hideTextAnimationName, "LevelRewardTextHide");
  PressContinue();
  // No frame is stepped after the press, so the clip has to start with the press itself.
  EXPECT_TRUE(View().windowAnimation->IsPlaying("LevelRewardTextHide"));
}

TEST_F(LevelRewardTest, TheStarGroupFollowsTheStarsAndTheSecondStarFliesAFewTenthsLater) {
  struct Case {
    std::int32_t stars;
    bool one, two;
    std::size_t flightsAtOnce, flightsLater;
  };
  // The last number is one coin flight plus one flight for each star: 1 + 0, 1 + 1 and 1 + 2. At
  // most one star group is active, and neither is for zero stars.
  const Case cases[] = {{0, false, false, 1, 1}, {1, true, false, 1, 2}, {2, false, true, 2, 3}};
  for (const Case& c : cases) {
    // The recorder and the counter are shared by the rounds; without this, flights of the round
    // before would be counted and landed again.
    flights.flights.clear();
    done = 0;
    Open({150, c.stars});
    EXPECT_EQ(View().OneStarSetParent().ActiveSelf(), c.one) << c.stars;
    EXPECT_EQ(View().TwoStarSetParent().ActiveSelf(), c.two) << c.stars;
    PressContinue();
    app.Step(1);
    std::size_t stars = 0;
    // Adds the comparison as 0 or 1, so coin flights leave the count as it is.
    for (const auto& f : flights.flights) stars += f.Type == ECurrencyType::Star;
    // For two stars min gives 1: after one step the second star must still be waiting.
    EXPECT_EQ(stars, std::min<std::size_t>(c.stars, 1)) << c.stars << ": the first star at once";
    app.Step(30);
    EXPECT_EQ(flights.flights.size(), c.flightsLater) << c.stars;
    for (std::size_t i = 0; i < flights.flights.size(); ++i) flights.Land(i);
    // Any result but -1 means that the window finished. With zero stars the landing of the coins
    // alone has to be enough.
    EXPECT_GE(FramesUntilDone(), 0) << c.stars;
    // The next round then opens a window that has been closed, not one that is still showing.
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
}

TEST_F(LevelRewardTest, TheChoiceReachesTheStepDataAndThePanelShowsTheNextLevelsLook) {
  struct Case {
    const char* name;
    bool next;         // a next level exists
    bool playPressed;  // the player pressed the play panel
    bool runNextLevel;
    bool continueInFade = false;  // continue pressed while the panel still fades
  };
  const Case cases[] = {{"play on", true, true, true},
                        {"continue while the play panel fades", true, true, true, true},
                        {"home with a next level", true, false, false},
                        {"no next level", false, false, false}};
  for (const Case& c : cases) {
    // Takes runNextLevel back to false, so that a true left by a play round cannot pass for the
    // answer of a later one.
    data.Clear();
    done = 0;
    // Set before Open, so that the panel is right once the opening is over: variant 1 and the text
    // 13 with a next level, hidden without one.
    window.SetNextPlay(c.next, 1, 13);
    Open({50, 1});
    EXPECT_EQ(View().PlayLevelView().Owner().ActiveSelf(), c.next) << c.name;
    if (c.next) {
      EXPECT_EQ(View().PlayLevelView().Variant(), 1) << c.name;
      EXPECT_EQ(View().PlayLevelView().LevelText(), "13") << c.name;
    }
    // Both presses come with no frame between them. The first one decides: continue must neither
    // undo the choice nor wait for the fade to end.
    if (c.playPressed && c.continueInFade) {
      PressPlay(false);
      PressContinue();
      app.Step(30);
    } else if (c.playPressed)
      PressPlay();
    else
      PressContinue();
    EXPECT_EQ(data.runNextLevel, c.runNextLevel) << c.name;
    if (c.playPressed) {
      PressContinue();
      EXPECT_TRUE(data.runNextLevel) << "continue after play does nothing";
    }
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
}

TEST_F(LevelRewardTest, TheStepOpensTheWindowWithTheNextLevelAndEndsAFrameAfterIt) {
  board::testing::RecordingWindows ui;
  Context context;
  Levels levels;
  FixedReward reward;
  LevelRewardLauncher launcher(ui, window, reward, fibers, context, levels);
  int stepDone = 0;
  auto sub = launcher.OnDone.Subscribe([&] { ++stepDone; });

  reward.reward.reset();
  // Here OnDone is raised inside Launch, with no frame stepped, so a subscriber has to be in place
  // before the call.
  launcher.Launch();
  EXPECT_EQ(stepDone, 1) << "no reward: done at once";
  EXPECT_TRUE(ui.opened.empty());

  reward.reward = RewardData{100, 1};
  ui.switching = true;
  // The launcher holds back while a window switch goes on: five frames bring no request, and the
  // first frame after the switch brings it.
  launcher.Launch();
  app.Step(5);
  EXPECT_TRUE(ui.opened.empty()) << "waits for the window switch";
  ui.switching = false;
  app.Step(1);
  ASSERT_EQ(ui.opened, (std::vector<ui::EWindowType>{ui::EWindowType::LevelReward}));
  coins.coins = 104;
  // The facade only records the request, so the test opens the window itself. What the launcher
  // told the window beforehand shows in the panel below.
  window.WindowStartOpening(listener, ui::EWindowType::TapToContinue);
  app.Step(30);
  // The variant is the difficulty that Levels gives, and the text is the number after the current
  // level: 12 + 1 = 13.
  EXPECT_EQ(View().PlayLevelView().Variant(), static_cast<int>(ELevelDifficulty::HARD));
  EXPECT_EQ(View().PlayLevelView().LevelText(), "13");
  PressContinue();
  app.Step(30);
  for (std::size_t i = 0; i < flights.flights.size(); ++i) flights.Land(i);
  app.Step(30);
  EXPECT_EQ(done, 1);
  // The step ends one frame after the window. stepDone was left at 1 by the launch without a
  // reward, so the second launch makes it 2.
  app.Step(1);
  EXPECT_EQ(stepDone, 2);
  launcher.Dispose();
}

// ---- credited once across a kill ----

class NoFiring : public IBoostersActivationController {
 public:
  // No firing ever starts, so the coins stay at the total of the win.
  bool ActivateBoosters() override { return false; }
};

class PlainFormatter : public economy::ICurrencyToViewFormatter {
 public:
  std::string GetFormattedAmount(economy::ICurrencyBehaviourModel&, std::int32_t value) override {
    return std::to_string(value);
  }
};

// One run of the game on the device's store: the saved records, the completion of a
// pending reward at the start, and a level scene that wins an EXPERT level and shows
// its reward, whose landings are credited as the reward presentation does.
struct GameRun : LevelRewardTest {
  // testing::Test leaves TestBody pure virtual; an empty one lets the fixture be created as a
  // plain object inside another test.
  void TestBody() override {}
};

TEST(LevelRewardCredit, AKillBetweenTheWinAndTheCreditLosesNothingAndPaysNothingTwice) {
  struct Case {
    const char* name;
    int landedBeforeKill;  // of the coin flight and the two star flights
  };
  // -1 leaves out the window altogether, and 0 to 3 tell how many of the three flights land. With
  // 2, the run credits 152 coins and one star, and the next start has to add just the star that is
  // still pending.
  const Case cases[] = {{"killed before the window", -1},
                        {"killed before any landing", 0},
                        {"killed after the coins landed", 1},
                        {"killed with the second star in flight", 2},
                        {"everything landed", 3}};
  for (const Case& c : cases) {
    // Lives outside the inner block, as the store on the device does: the storages of the first
    // run are destroyed at the end of that block, so the second run knows only what was written.
    fakes::SaveLayer layer;
    {
      economy::CurrencyStorage currency;
      economy::SaveRewardStorage pending;
      storage::PlayerProgressStorage progress;
      layer.Load({&currency, &pending, &progress});
      economy::SaveRewardController(pending, currency, progress, layer.transactions).Initialize();
      progress.SetLevel(12);
      PlainFormatter formatter;
      economy::CurrencyBehaviourModelProvider behaviours({}, formatter, currency);
      economy::CurrencyObtainHandler grant(behaviours, pending, layer.transactions);

      LevelModel model;
      LevelData level;
      level.Frame = {{0, 0}};
      level.Difficulty = ELevelDifficulty::EXPERT;
      model.InitializeLevel(level);
      LevelGoalModel goals;
      goals.SetMoves(2);
      board::testing::FakeVictoryController victory;
      board::testing::FakeProgress progressStep;
      progressStep.progress = 12;
      NoFiring firing;
      StoryLevelRewardProvider rewards(model);
      CoinsRewardProvider coinReward(victory, model, goals, rewards, pending, progressStep, firing, layer.transactions);
      victory.ForceWin();  // 150 + 2 moves, 2 stars

      if (c.landedBeforeKill >= 0) {
        GameRun scene;
        // Each landing is credited against the pending record, so that the next start pays only
        // the rest. The subscription is declared after scene and is therefore released before it.
        auto credit = scene.flights.OnItemAnimationFinish.Subscribe([&](ECurrencyType type, std::int32_t amount) {
          grant.OnPendingRewardObtained({type, amount});
        });
        // Handed over before Open, because the coin row reads the total when the window opens.
        scene.coins.coins = coinReward.GetCoins();
        scene.Open(*rewards.TryGetReward());
        scene.PressContinue();
        // Long enough for the coin row to fade and for the second star to set off, so that all
        // three flights are there before any lands.
        scene.app.Step(40);
        ASSERT_EQ(scene.flights.flights.size(), 3u) << c.name;
        // The coins first, then the stars.
        std::vector<std::size_t> order;
        // Puts the coin flight in front and keeps the stars in their order: flights of star, coin,
        // star give 1, 0, 2.
        for (std::size_t i = 0; i < 3; ++i)
          if (scene.flights.flights[i].Type == ECurrencyType::Coin)
            order.insert(order.begin(), i);
          else
            order.push_back(i);
        for (int i = 0; i < c.landedBeforeKill; ++i) scene.flights.Land(order[static_cast<std::size_t>(i)]);
        scene.window.Dispose();
      }
      coinReward.Dispose();
    }  // the game is killed here
    economy::CurrencyStorage currency;
    economy::SaveRewardStorage pending;
    storage::PlayerProgressStorage progress;
    layer.Load({&currency, &pending, &progress});
    // Pays out what the pending record still holds. It has to follow Load, which fills the new
    // storages from the store.
    economy::SaveRewardController(pending, currency, progress, layer.transactions).Initialize();
    EXPECT_EQ(currency.GetCurrency(ECurrencyType::Coin), 152) << c.name;
    EXPECT_EQ(currency.GetCurrency(ECurrencyType::Star), 2) << c.name;
    // From 12 to 13 in every case; a level moved on at the credit and again at the start would be
    // 14.
    EXPECT_EQ(progress.Level(), 13) << c.name << ": the story level moved on once";
    // At -1 no level is waiting in the record, so a further start has none to move on.
    EXPECT_EQ(pending.LevelProgress(), -1) << c.name;
  }
}

}  // namespace
