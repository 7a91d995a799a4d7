/*
 * Plays the end of a won level: leftover moves become rockets, every special on the board fires,
 * coins are counted up and the step reports its end once. The first group of tests drives the
 * launcher over a real board, with the test itself raising the window switches the launcher waits
 * for. The second group opens the completion window over its shipped template and checks what
 * makes it close. Both depend on the level's difficulty, which decides whether there is a reward;
 * without one, the step and the window end at once.
 */
#include "board/sequences/presentation/completion.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/fakes/goal_fakes.h"
#include "board/fakes/reward_fakes.h"
#include "board/goals/level_goals.h"
#include "board/model/block_model.h"
#include "board/sequences/level_reward_providers.h"
#include "board/sequences/presentation/reward_installer.h"
#include "contracts/localization/localization.h"
#include "economy/rewards/pending_reward.h"
#include "engine/anim/anim_templates.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/counting_save_layer.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;
using board::testing::BoosterBoard;

// Adds nothing to the interface. Tests raise its inherited OnCloseSelect themselves, so the
// launcher is tested without a real window or its timer.
class FakeCompletionWindow : public ICompletionWindow {};

// A won level at its end sequence: the completion step over a real board with the
// booster group, the level's goal model and the coin reward; the windows are stand-ins
// whose switches the test plays.
class CompletionShow {
 public:
  CompletionShow(const std::vector<std::string>& rows, std::int32_t moves,
                 ELevelDifficulty difficulty = ELevelDifficulty::NORMAL)
      : b(rows) {
    // The board is laid again with the same rows, because the difficulty belongs to the level data
    // and the reward is read from the board's model.
    b.Relevel(rows, [&](LevelData& data) { data.Difficulty = difficulty; });
    layer.Load({&pending});
    goals.SetGoals({{EGoalType::ChipRed, 3}});
    goals.SetMoves(moves);
    auto& scope = b.board.scope;
    registry = std::make_unique<board::testing::AnimatorRegistry>(scope.ResolveAll<IBlockAnimator>());
    coins = std::make_unique<CoinsRewardProvider>(victory, b.board.board.model, goals, rewards, pending, progress,
                                                  *b.activation, layer.transactions);
    launcher = std::make_unique<CompletionLauncher>(
        ui, rewards, data, b.board.board.model, goals, *b.spawner, *b.board.context, effects, field, *registry,
        *b.activation, window, b.fibers, nullptr, scope.Resolve<IStateMechanicController>(), b.board.random, pointer);
    // The goal counting's part: each fired special sends a coin, a rainbow worth more.
    subs += b.activation->OnBlockToCoin.Subscribe([this](IBlockModel& block) {
      // Counts firings while the set keeps distinct blocks, so the two numbers differ if any block
      // fires twice.
      ++fired;
      firedBlocks.insert(&block);
      goals.TryModifyGoalAmount(EGoalType::Coin,
                                block.CurrentType() == EBlockType::RAINBOW ? coins->GetRainbowMultiplier() : 1);
    });
    // Taken when the list is handed over, because it no longer has this size once rockets have
    // been placed or dropped.
    subs += b.spawner->OnSetFinishSpawn.Subscribe([this] { queued = b.spawner->BoostsToSpawn().size(); });
    subs += launcher->OnDone.Subscribe([this] {
      ++done;
      // Read inside the callback, as animations could end or begin before the test looks. It
      // starts as true, so a callback that never ran cannot pass for a quiet end.
      busyAtDone = registry->HaveAnimations();
    });
    subs += launcher->OnCompleted.Subscribe(
        [this](const RewardData* reward) { completed.push_back(reward ? reward->Coins : -1); });
  }
  // Runs before any field is destroyed, so the launcher lets go while the board and the fakes it
  // refers to still exist.
  ~CompletionShow() { launcher->Dispose(); }

  // The win, the step's launch and the switch to the completion window.
  void WinAndLaunch() {
    // The win comes first because the coins are counted at that moment, with all moves still
    // unspent. The switch names the window now shown first and the one it replaced second.
    victory.ForceWin();
    launcher->Launch();
    launcher->OnAfterWindowSwitch(ui::EWindowType::LevelCompletion, ui::EWindowType::MainWindow);
  }
  // The completion window has shown its time: the firing starts.
  void CloseCompletion() {
    // The order follows the real flow: the window asks to close, the launcher opens TapToContinue,
    // and only the finished switch starts the firing.
    window.OnCloseSelect.Raise();
    launcher->OnAfterWindowSwitch(ui::EWindowType::TapToContinue, ui::EWindowType::LevelCompletion);
  }
  // Returns the number of frames stepped. It also stops at the limit, so callers check done
  // afterwards.
  int StepUntilDone(int limit = 3000) {
    return b.StepWhile([&] { return done == 0; }, limit);
  }

  // Declared first because rewards is built from its model, and fields are initialised in the
  // order of their declaration.
  BoosterBoard b;
  fakes::SaveLayer layer;
  economy::SaveRewardStorage pending;
  LevelGoalModel goals;
  board::testing::FakeVictoryController victory;
  board::testing::FakeProgress progress;
  StoryLevelRewardProvider rewards{b.board.board.model};
  board::testing::RecordingWindows ui;
  board::testing::FakeLauncherData data;
  board::testing::CountingEffectsController effects;
  board::testing::CountingField field;
  board::testing::ScriptedPointer pointer;
  FakeCompletionWindow window;
  std::unique_ptr<board::testing::AnimatorRegistry> registry;
  std::unique_ptr<CoinsRewardProvider> coins;
  std::unique_ptr<CompletionLauncher> launcher;
  engine::SubscriptionBag subs;
  int fired = 0;
  std::set<const IBlockModel*> firedBlocks;
  std::size_t queued = 0;
  int done = 0;
  bool busyAtDone = true;
  std::vector<int> completed;
};

// Six by four cells without a ready match. The two lower-case letters are the specials, one rocket
// and one rainbow, that the expected counts below start from.
const std::vector<std::string> kBoard = {"RGBYRG", "YBwGYB", "GRBYGR", "BYRGhY"};

TEST(Completion, LeftoverMovesBecomeRocketsThenEverySpecialFiresOnceAndTheCoinGoalCountsUp) {
  CompletionShow show(kBoard, 3);
  int rockets = 0;
  auto sub = show.b.spawner->OnSpawn.Subscribe([&] { ++rockets; });
  show.WinAndLaunch();
  EXPECT_EQ(show.ui.opened, (std::vector<ui::EWindowType>{ui::EWindowType::LevelCompletion}));
  EXPECT_EQ(show.queued, 3u) << "one rocket per move left, nothing placed yet";
  EXPECT_EQ(rockets, 0);
  // 1 rocket + 5 x 1 rainbow + 3 moves + 50 for NORMAL.
  EXPECT_EQ(show.coins->GetCoins(), 59);

  show.CloseCompletion();
  EXPECT_EQ(show.ui.opened.back(), ui::EWindowType::TapToContinue);
  EXPECT_EQ(show.goals.Goals(), (std::vector<EGoalType>{EGoalType::Coin}));
  EXPECT_EQ(show.goals.GetGoalAmountLeft(EGoalType::Coin), 50) << "the counter starts at the level's coins";
  show.StepUntilDone();

  ASSERT_EQ(show.done, 1);
  EXPECT_EQ(rockets, 3);
  EXPECT_EQ(show.goals.Moves(), 0) << "each rocket spent one move";
  EXPECT_EQ(show.goals.UsedMoves(), 3);
  EXPECT_FALSE(show.busyAtDone) << "the show ends only once nothing waits to be fired";
  EXPECT_EQ(show.fired, static_cast<int>(show.firedBlocks.size())) << "no special fired twice";
  // Specials created by the explosions vary with what falls, so their number is taken from the
  // coins added since the win, when the total was 59. The checks below then hold for any number of
  // them.
  const int cascades = show.coins->GetCoins() - 59;
  EXPECT_EQ(show.fired, 2 + 3 + cascades) << "the rocket, the rainbow, the three new rockets and what they made";
  // The counter starts at 50; the rainbow adds 5, the first rocket 1 and the three new rockets 3,
  // which makes 59 before cascades.
  EXPECT_EQ(show.goals.GetGoalAmountLeft(EGoalType::Coin), 50 + 5 + 1 + 3 + cascades);
  // The completion event carries the level's own 50 coins, while the pending record checked below
  // holds the 59 counted at the win, with specials and moves.
  EXPECT_EQ(show.completed, (std::vector<int>{50}));
  EXPECT_EQ(show.field.hides, 1);
  EXPECT_FALSE(show.b.board.scope.Resolve<IStateMechanicController>().IsRun()) << "the move loop is stopped";
  EXPECT_EQ(show.pending.RewardCoin(), 59) << "the pending record keeps the coins of the win";
}

TEST(Completion, RocketsFallOnPlainChipsOnlyAndSurplusMovesAreDroppedButSpent) {
  // Two plain chips; the rest boxes and an iced chip.
  CompletionShow show({"RXX", "XIG"}, 3);
  show.WinAndLaunch();
  show.CloseCompletion();
  show.StepUntilDone();
  ASSERT_EQ(show.done, 1);
  EXPECT_EQ(show.goals.Moves(), 1) << "3 moves, 2 rockets";
  EXPECT_EQ(show.fired, 2);
  // 53 in all. The third move found no chip to turn into a rocket, but its coin was already
  // counted.
  EXPECT_EQ(show.coins->GetCoins(), 3 + 50) << "every move left was counted at the win";
}

TEST(Completion, AnyNumberOfMovesLeftQueuesNoMoreRocketsThanTheBoardHasCells) {
  CompletionShow show(kBoard, 100000);
  show.WinAndLaunch();
  // The queue is capped by the number of cells, 6 x 4 = 24, so a huge move count cannot make it or
  // the show grow without end.
  EXPECT_EQ(show.queued, 24u) << "a 6 by 4 board";
  show.CloseCompletion();
  show.StepUntilDone();
  ASSERT_EQ(show.done, 1);
}

TEST(Completion, ATapWhileTheRocketsArePutEndsTheShowAtOnce) {
  CompletionShow show(kBoard, 5);
  int rockets = 0;
  auto sub = show.b.spawner->OnSpawn.Subscribe([&] { ++rockets; });
  show.WinAndLaunch();
  show.CloseCompletion();
  // Stops once the first rocket has been placed, with four of the five still waiting, so the tap
  // falls in the middle of the placing.
  show.b.StepWhile([&] { return rockets < 1; });
  // Held for a single frame and then released, so the launcher sees one tap.
  show.pointer.up = true;
  show.b.Step();
  show.pointer.up = false;
  EXPECT_EQ(show.done, 1);
  // 300 frames are 6 s, longer than the 4 s after which an idle show ends, so a second report or a
  // late rocket would show up.
  show.b.Step(300);
  EXPECT_EQ(show.done, 1) << "reported once";
  EXPECT_EQ(rockets, 1) << "placing stopped";
  EXPECT_EQ(show.fired, 0) << "nothing fired";
  EXPECT_TRUE(show.b.spawner->BoostsToSpawn().empty());
  EXPECT_EQ(show.registry->stops, 1);
  EXPECT_EQ(show.effects.forced, 1);
  EXPECT_EQ(show.field.hides, 1);
  EXPECT_EQ(show.completed, (std::vector<int>{50})) << "a fresh reward";
}

TEST(Completion, SkippedInTheCompletionWindowPlacesAndFiresNothing) {
  CompletionShow show(kBoard, 3);
  show.WinAndLaunch();
  // Set before the window closes because the launcher looks at it then. The step ends on the spot,
  // and TapToContinue is never opened.
  show.data.skipped = true;  // the window's tap
  show.window.OnCloseSelect.Raise();
  EXPECT_EQ(show.done, 1);
  show.b.Step(300);
  EXPECT_EQ(show.fired, 0);
  EXPECT_EQ(show.goals.Moves(), 3);
  EXPECT_EQ(show.goals.Goals(), (std::vector<EGoalType>{EGoalType::ChipRed})) << "the goals stay";
  EXPECT_EQ(show.ui.opened, (std::vector<ui::EWindowType>{ui::EWindowType::LevelCompletion}));
}

TEST(Completion, WithoutARewardTheStepEndsAtOnceAndTouchesNothing) {
  // 3 is a difficulty for which the provider gives no reward. The coins are then 1 + 5 + 3 = 9,
  // without the 50 a NORMAL level adds.
  CompletionShow show(kBoard, 3, static_cast<ELevelDifficulty>(3));
  show.WinAndLaunch();
  EXPECT_EQ(show.queued, 0u) << "no rockets without a reward";
  EXPECT_EQ(show.coins->GetCoins(), 1 + 5 + 3) << "the specials and moves still count";
  EXPECT_EQ(show.pending.RewardStars(), 0);
  show.window.OnCloseSelect.Raise();
  EXPECT_EQ(show.done, 1);
  EXPECT_EQ(show.completed, (std::vector<int>{-1}));
  EXPECT_EQ(show.goals.Goals(), (std::vector<EGoalType>{EGoalType::ChipRed}));
}

TEST(Completion, NothingToPlaceOrFireEndsFourSecondsAfterTheFiringStart) {
  CompletionShow show({"RGB", "GBR"}, 0);
  show.WinAndLaunch();
  show.CloseCompletion();
  const int steps = show.StepUntilDone();
  EXPECT_EQ(show.done, 1);
  // 4 / 0.02 = 200 frames, counted from the switch that starts the firing. The tolerance allows
  // for the frames on which the start and the end are noticed.
  EXPECT_NEAR(steps, 200, 3) << "4 s of 0.02 s frames";
  EXPECT_EQ(show.goals.GetGoalAmountLeft(EGoalType::Coin), 50);
}

// Any other key comes back between # signs, so a window that asks for the wrong key shows it in
// the title.
struct Texts : contracts::ILocalization {
  std::string Get(std::string_view key) const override {
    return key == "UI/CORE_LEVEL_COMPLETE" ? "Level Complete!" : "#" + std::string(key) + "#";
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};

// The completion window over its shipped template, opened directly.
class CompletionWindowTest : public ::testing::Test {
 protected:
  // The components have to be known before the template is built from them. The view is lazy, so
  // that happens at its first use, after this constructor.
  CompletionWindowTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterLevelRewardComponents(templates);
    Level(ELevelDifficulty::EXPERT);
  }
  // Loads a level of one cell, enough for the reward provider, which needs only the difficulty.
  // Call it before Open to change what the window will show.
  void Level(ELevelDifficulty difficulty) {
    LevelData data;
    data.Frame = {{0, 0}};
    data.Difficulty = difficulty;
    model.InitializeLevel(data);
  }
  // Until the window has opened (its pop-in done).
  void Open() {
    // Compares with the count before the call, so it also works for a second opening. It gives up
    // after 60 frames without failing by itself.
    const int opened = listener.opened;
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    for (int i = 0; i < 60 && listener.opened == opened; ++i) app.Step(1);
  }
  // Looks before it steps, so a window that closed during Open or by a tap gives 0. It returns -1
  // if the limit passes without a close.
  int FramesUntilClose(int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (closes > 0) return i;
      app.Step(1);
    }
    return -1;
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  ui::LazyView<PreWinView> view{[this]() -> PreWinView& {
    return ui::InstantiateTemplateView<PreWinView>(templates, "ui/windows/level_completion", root);
  }};
  LevelModel model;
  StoryLevelRewardProvider rewards{model};
  board::testing::FakeLauncherData data;
  board::testing::RecordingAudio audio;
  Texts texts;
  // Runs on the application's scene, so app.Step also advances the window's timer.
  app::FiberManager fibers{app.GetScene()};
  ui::test::CountingWindowListener listener;
  CompletionWindow window{view, rewards, data, audio, texts, model, fibers};
  int closes = 0;
  // Declared after window and closes, so it unsubscribes before either of them is gone.
  engine::Subscription closeSub = window.OnCloseSelect.Subscribe([this] { ++closes; });
};

TEST_F(CompletionWindowTest, ShowsTheTitleAndTheLevelsDifficultyThenGoesOnAfterTwoSeconds) {
  data.skipped = true;  // left from an earlier level
  Open();
  EXPECT_EQ(view.Get().Title(), "Level Complete!");
  // Checks every panel, so the wrong ones must be hidden as well as the EXPERT one shown.
  for (const DifficultyViewData& d : view.Get().DifficultyViews())
    EXPECT_EQ(d.Panel()->ActiveSelf(), d.LevelDifficulty() == ELevelDifficulty::EXPERT);
  EXPECT_FALSE(data.skipped);
  EXPECT_TRUE(window.IsAbleToSkip());
  EXPECT_EQ(audio.played, (std::vector<ECoreAudio>{ECoreAudio::LEVEL_COMPLETE}));
  EXPECT_NEAR(FramesUntilClose(), 2.0f / engine::Application::kFixedStep, 3);
  app.Step(200);
  EXPECT_EQ(closes, 1) << "once per opening, though the view's own end comes later";
  EXPECT_EQ(listener.backs, 0) << "the window stays until the next one replaces it";
}

TEST_F(CompletionWindowTest, TheViewsEndOrATapComeBeforeTheTimer) {
  struct Case {
    const char* name;
    bool tap;
    bool skipped;
    int backs;
  };
  // Both cases share one window, so the second pass also shows that it can be opened again. Only
  // the tap marks the level as skipped and sends the window back.
  const Case cases[] = {{"the view's animation ends first", false, false, 0}, {"a tap", true, true, 1}};
  for (const Case& c : cases) {
    closes = 0;
    listener.backs = 0;
    // Makes the view's animation end before the window's own two seconds are over, so the timer is
    // not what closes it.
    view.Get().SetAnimationTime(1.0f);
    Open();
    if (c.tap) view.Get().Skip();
    const int frames = FramesUntilClose();
    // A tap closes within the call itself, so the count must be 0. The animation gets up to 59
    // frames.
    EXPECT_LT(frames, c.tap ? 1 : 60) << c.name;
    app.Step(200);
    EXPECT_EQ(closes, 1) << c.name << ": the timer was cancelled";
    EXPECT_EQ(data.skipped, c.skipped) << c.name;
    EXPECT_EQ(listener.backs, c.backs) << c.name;
    window.WindowStartClosing(listener, ui::EWindowType::TapToContinue);
    // Lets the closing play out, so the tap that follows reaches a window that is fully closed.
    app.Step(30);
    view.Get().Skip();
    EXPECT_EQ(closes, 1) << c.name << ": a closed window takes no tap";
  }
}

TEST_F(CompletionWindowTest, WithoutARewardTheWindowGoesOnAndBackAtOnce) {
  // Replaces the EXPERT level from the constructor. With no reward to show, closing and going back
  // have both happened by the time Open returns.
  Level(static_cast<ELevelDifficulty>(3));
  Open();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(listener.backs, 1);
}

}  // namespace
