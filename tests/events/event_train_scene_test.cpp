// The train's own scenes, piece by piece: the start sequence's order, the reward box due
// at the progress paid once with its record, the run set back when the lives' refill
// countdown starts, Play without lives going on to the briefing once lives are bought,
// and a won train level's coins and count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/fakes/host_fakes.h"
#include "economy/reward_state/reward_memory.h"
#include "events/battle_pass_test_support.h"
#include "events/common/event_level_reward.h"
#include "events/event_train_test_support.h"
#include "events/train/level/train_level.h"
#include "events/train/model/event_train_lives.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/presentation/event_train_lives_window.h"
#include "events/train/scene/train_launchers.h"
#include "events/train/scene/train_play_level.h"
#include "fakes/storage_transactions.h"
#include "fakes/texts.h"

namespace event_train_scene_test {

using namespace events;

using event_train_testing::Windows;

// A bar whose boxes wiggle to their end at once.
class Bar : public meta::IRewardProgressBarController {
 public:
  void Initialize() override {}
  bool HaveRewardBox(std::int32_t index) const override { return boxes.count(index) > 0; }
  bool TryRemoveRewardBox(std::int32_t index) override { return boxes.erase(index) > 0; }
  void ResetProgresBar() override {}
  // The callback runs inside the call, so a step waiting for the animation goes on without any
  // frame.
  void AnimateProgress(float, std::function<void()> onFinish) override { onFinish(); }
  void LockRewards() override {}
  void UnlockRewards() override {}
  void HideRewards() override {}
  void WiggleBox(std::int32_t, std::function<void()> onDone) override { onDone(); }
  const meta::ProgressRewardItem* RewardAt(std::int32_t) const override { return nullptr; }
  // The boxes still on the bar, keyed by the progress they stand at and not by their place in the
  // reward list.
  std::set<std::int32_t> boxes;
};

// Both ways of showing a reward land in one list, so its size counts every payment whichever way
// the step chooses.
class Rewards : public economy::IRewardsController {
 public:
  void ShowRewardEnqueue(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  void ShowRewardSingle(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  std::vector<economy::RewardInfoPtr> shown;
};

// A stored run of eight levels with boxes at 2 and 5 (twice at 5).
void StoreRun(EventTrainStorage& storage, std::int32_t progress, std::int32_t rewarded) {
  // Lives are left untouched here; a test that depends on them sets them itself after this call.
  storage.SetIsStarted(true);
  storage.SetLevels({"A", "B", "C", "D", "E", "F", "G", "H"});
  using economy::CurrencyItemData;
  using economy::ECurrencyType;
  // The sums differ so that the coins paid name the box: 100 for the one at 2, 150 for the first
  // at 5, and 999 for the second at 5, which must not be the one paid.
  storage.SetRewardDatas({{2, std::vector<CurrencyItemData>{{ECurrencyType::Coin, 100}}},
                          {5, std::vector<CurrencyItemData>{{ECurrencyType::Coin, 150}}},
                          {5, std::vector<CurrencyItemData>{{ECurrencyType::Coin, 999}}}});
  storage.SetProgress(progress);
  storage.SetLastRewardedProgress(rewarded);
}

class Step : public TrainInstantLauncher {
 public:
  explicit Step(EMetaTrainLauncher type) : _type(type) {}
  EMetaTrainLauncher LauncherType() const override { return _type; }
  void Launch() override { OnDone.Raise(); }

 private:
  EMetaTrainLauncher _type;
};

// Hands out empty handles and drops every callback, so nothing put off to a later frame or timeout
// ever runs in these tests.
class NoFibers : public app::IFiberManager {
 public:
  engine::RoutineHandle StartFiber(engine::Routine) override { return {}; }
  void StopAllFibers() override {}
  void StopFiber(const engine::RoutineHandle&) override {}
  engine::RoutineHandle StartAfterTimeout(float, std::function<void()>) override { return {}; }
  void StartOnNextFrame(std::function<void()>) override {}
};

class Runner : public app::ILauncherController {
 public:
  using ILauncherController::Launch;
  // Neither runs the launchers nor calls the finish callback. The using line above keeps the
  // base's other Launch overloads visible, which this override would otherwise hide.
  void Launch(std::vector<app::ILauncher*>&, std::function<void()>, std::function<bool()>) override {}
  void StopLaunch() override {}
};

TEST(TrainStartSequence, StepsRunInTheOrderOfTheirPlaceWhateverTheBinding) {
  using E = EMetaTrainLauncher;
  // Bound in a shuffled order, so a sorted result can only come from the sequence itself.
  const std::vector<E> bound = {E::TrainTableChange, E::TrainHealthIsOver,  E::TrainWaitCurtains,
                                E::TrainOver,        E::TrainOpenRewardBox, E::TrainHideUI,
                                E::TrainProgressBar, E::TrainAutoTutorial,  E::TrainProgressCutscene};
  std::vector<std::unique_ptr<Step>> steps;
  std::vector<IMetaTrainLauncher*> list;
  for (E type : bound) {
    // The steps are owned here and the list only borrows them. Because each is held by pointer,
    // growing this vector does not move a step that the list already points to.
    steps.push_back(std::make_unique<Step>(type));
    list.push_back(steps.back().get());
  }
  Runner runner;
  NoFibers fibers;
  MetaTrainLauncher sequence(runner, list, fibers);
  std::vector<int> order;
  for (const IMetaTrainLauncher* step : sequence.OrderedLaunchers())
    order.push_back(static_cast<int>(step->LauncherType()));
  // No bound step has place 7. The gap shows that places are only compared with one another and
  // need not be consecutive.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9}));
}

TEST(TrainStartSequence, TheBoxAtTheProgressIsPaidOnceTogetherWithItsRecord) {
  struct Case {
    std::int32_t progress;
    std::int32_t rewarded;
    std::int32_t paidCoins;  // 0: no box opens
  };
  // The first box in list order at the progress, only above the last paid; a box the
  // progress skipped is not caught up.
  const std::vector<Case> cases = {{2, 0, 100}, {5, 2, 150}, {5, 5, 0}, {3, 0, 0}, {6, 0, 0}, {2, -1, 100}};
  // Traced through: at 2 with 0 paid the box at 2 is due; at 5 with 5 paid it is not above the
  // last paid; at 3 no box stands and the one at 2 stays skipped; 6 has none either. The record -1
  // lies below every progress and so holds nothing back.
  for (const Case& c : cases) {
    SCOPED_TRACE("progress " + std::to_string(c.progress) + ", paid up to " + std::to_string(c.rewarded));
    EventTrainStorage storage;
    StoreRun(storage, c.progress, c.rewarded);
    Bar bar;
    // The bar shows both boxes in every case, so when nothing is paid that comes from the stored
    // record and the reward list, not from a box missing on the bar.
    bar.boxes = {2, 5};
    Rewards rewards;
    economy::RewardMemoryStorage memory;
    fakes::CountingTransactions transactions;
    int done = 0;
    {
      TrainOpenRewardBoxLauncher step(storage, bar, rewards, &memory, &transactions);
      step.OnDone.Subscribe([&] { ++done; }).Detach();
      bool seenInScope = false;
      // Subscribed after StoreRun, so the writes of the setup do not count. The flag takes the
      // scope state at the moment of the change, which a check after Launch could no longer see.
      storage.OnDataChanged.Subscribe([&] { seenInScope = transactions.InScope(); }).Detach();
      step.Launch();
      if (c.paidCoins == 0) {
        // With nothing due the step reports done inside Launch and leaves the record alone:
        // progress 6 with 0 paid still reads 0, not 6.
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(rewards.shown.empty());
        EXPECT_EQ(storage.LastRewardedProgress(), c.rewarded);
        // The continue below leaves the block and also skips the second visit, so the step is
        // disposed here.
        step.Dispose();
        continue;
      }
      // Fatal on purpose: the next line takes the front of the list, which must not be empty.
      ASSERT_EQ(rewards.shown.size(), 1u);
      const auto& reward = *rewards.shown.front();
      // The reason carries the progress, so the payment at 5 reads "EventTrain5Progress".
      EXPECT_EQ(reward.Reason(), "EventTrain" + std::to_string(c.progress) + "Progress");
      ASSERT_NE(reward.Items(), nullptr);
      EXPECT_EQ(reward.Items()->front().IntField(), c.paidCoins);
      EXPECT_EQ(storage.LastRewardedProgress(), c.progress);
      EXPECT_TRUE(seenInScope) << "the box's record and the reward kept for its window go together";
      EXPECT_EQ(memory.RecordedRewards().size(), 1u);
      EXPECT_FALSE(bar.HaveRewardBox(c.progress));
      // Done once the reward window has gone.
      EXPECT_EQ(done, 0);
      // The first argument is the window now shown, the second the one just left. It is the reward
      // window's leaving that ends the step.
      step.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
      EXPECT_EQ(done, 1);
      step.Dispose();
    }
    // The next visit pays nothing more.
    TrainOpenRewardBoxLauncher again(storage, bar, rewards, &memory, &transactions);
    // A new step knows nothing of the first, so only the record saved in the storage can keep it
    // from paying again.
    again.Launch();
    EXPECT_EQ(rewards.shown.size(), 1u);
    again.Dispose();
  }
}

TEST(TrainStartSequence, TheRunIsClosedOnceItsLastLevelIsWonAndTheLivesWindowOpensWithoutLives) {
  struct Case {
    std::int32_t progress;
    std::int32_t lives;
    bool over;
  };
  // The stored run has eight levels, so a progress of 8 means all are won while 7 leaves the last
  // to play. The case with no lives at 3 shows that running out of lives opens the window but does
  // not close the run.
  for (const Case& c : std::vector<Case>{{8, 3, true}, {7, 3, false}, {3, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.progress) + " won, " + std::to_string(c.lives) + " lives");
    EventTrainStorage storage;
    StoreRun(storage, c.progress, 0);
    storage.SetLives(c.lives);
    Windows windows;
    bp_testing::Clock clock;
    EventTrainTimerController timer(clock);
    TrainOverLauncher over(storage, windows, timer, clock);
    std::vector<ETrainEventState> states;
    over.OnEventStateChanged.Subscribe([&](ETrainEventState s) { states.push_back(s); }).Detach();
    TrainHealthIsOverLauncher lives(storage, windows);
    int done = 0;
    over.OnDone.Subscribe([&] { ++done; }).Detach();
    lives.OnDone.Subscribe([&] { ++done; }).Detach();
    over.Launch();
    lives.Launch();
    // One from each step. The lives step does not wait for its window to be closed before it
    // reports done.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(storage.IsStarted(), !c.over);
    EXPECT_EQ(states.size(), c.over ? 1u : 0u);
    // Two truths are compared, so the check fails both when the window is missing and when it
    // opens although lives are left.
    EXPECT_EQ(windows.current == ui::EWindowType::Health, c.lives == 0);
    over.Dispose();
    timer.Dispose();
  }
}

TEST(TrainLives, ARefillCountdownThatStartsSetsTheRunBackToItsFirstTableInOneChange) {
  EventTrainStorage storage;
  StoreRun(storage, 5, 5);
  // All three progress values start at 5, so below it is plain which were set back to 0 and which
  // was left.
  storage.SetLastAnimatedProgress(5);
  fakes::CountingTransactions transactions;
  IEventTrainHealthRestoreController restore;
  EventTrainResetController reset(restore, storage, &transactions);
  bool inScope = true;
  // The result is carried from change to change, so a single write outside a transaction leaves it
  // false for good. No change at all would leave it true, which the progress checks above it rule
  // out.
  storage.OnDataChanged.Subscribe([&] { inScope = inScope && transactions.InScope(); }).Detach();
  // Raised by hand: the reset hangs on this event alone, and the test needs no clock and no lost
  // lives.
  restore.OnTimerStarted.Raise();
  EXPECT_EQ(storage.Progress(), 0);
  EXPECT_EQ(storage.LastAnimatedProgress(), 0);
  EXPECT_EQ(storage.LastRewardedProgress(), 5) << "the boxes paid stay paid";
  EXPECT_TRUE(inScope);
  reset.Dispose();
}

// Its context is empty but never null, so a test that uses it cannot fail to open the briefing for
// want of a level. The scenes asked for are kept in order.
class ContextFactory : public meta::IPlayLevelWindowContextFactory {
 public:
  meta::PlayLevelWindowContextPtr CreateContext(app::ESceneType type) override {
    asked.push_back(type);
    return std::make_shared<board::PlayLevelWindowContext>();
  }
  std::vector<app::ESceneType> asked;
};

// Counts how often a context was handed over, which tells a briefing that was prepared from a
// window that was merely opened.
class Briefing : public meta::IPlayLevelWindow {
 public:
  void SetData(meta::PlayLevelWindowContextPtr) override { ++set; }
  app::ESceneType GetLevelContextScene() const override { return app::ESceneType::CoreTrain; }
  engine::GameObject* GetPlayButtonTransform() const override { return nullptr; }
  int set = 0;
};

TEST(TrainPlayLevel, WithoutLivesPlayOpensTheLivesWindowAndTheirPurchaseGoesOnToTheBriefing) {
  EventTrainStorage storage;
  StoreRun(storage, 1, 0);
  storage.SetLives(0);
  ContextFactory contexts;
  Briefing briefing;
  Windows windows;
  EventTrainAfterPurchaseController afterPurchase;
  EventTrainPlayLevelController play(contexts, briefing, windows, storage, afterPurchase);
  // With no lives Play does two things: it opens the lives window and leaves the way on with the
  // purchase controller. No context reaches the briefing yet.
  play.PlayCore();
  EXPECT_EQ(windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::Health});
  EXPECT_EQ(briefing.set, 0);
  // The lives bought: the purchase runs what Play left behind.
  storage.SetLives(5);
  afterPurchase.Execute();
  EXPECT_EQ(windows.opened.back(), ui::EWindowType::PlayLevel);
  // A single request in all, so the first Play without lives did not ask for a context.
  EXPECT_EQ(contexts.asked, std::vector<app::ESceneType>{app::ESceneType::CoreTrain});
  // From the lives panel nothing follows a purchase.
  afterPurchase.SetBehaviour(nullptr);
  // With a null behaviour Execute does nothing, so the list stays at the two windows opened
  // before: the lives window and the briefing.
  afterPurchase.Execute();
  EXPECT_EQ(windows.opened.size(), 2u);
}

// A run is loaded as saved; a level it cannot play opens no briefing and spends nothing.
TEST(TrainPlayLevel, ALevelTheRunCannotPlayOpensNoBriefing) {
  class LevelFiles : public board::ILevelDataProvider {
   public:
    std::shared_ptr<board::LevelData> LoadData(const std::string& name) override {
      // "C" stands at index 2 of the stored chain, so a run at progress 2 asks for a level without
      // data.
      return name == "C" ? nullptr : std::make_shared<board::LevelData>();
    }
    board::ELevelDifficulty GetDifficulty(const std::string&) override { return {}; }
    std::vector<board::GoalData> GetGoals(const std::string&) override { return {}; }
  };
  // Passes the real builder's answer on unchanged, a null included, so the controller under test
  // has to deal with it.
  class BuilderContexts : public meta::IPlayLevelWindowContextFactory {
   public:
    explicit BuilderContexts(meta::IPlayLevelWindowContextBuilder& builder) : _builder(builder) {}
    meta::PlayLevelWindowContextPtr CreateContext(app::ESceneType) override { return _builder.CreateWindowContext(); }

   private:
    meta::IPlayLevelWindowContextBuilder& _builder;
  };
  struct Case {
    const char* what;
    std::int32_t progress;
    bool opens;
  };
  // Progress is an index from 0 into eight levels: 1 is "B" and loads, 2 is "C" and has no data,
  // and 9 lies past the end and has no level name.
  for (const Case& c : {Case{"a level with its file", 1, true}, Case{"a level without its file", 2, false},
                        Case{"a saved progress past the chain", 9, false}}) {
    EventTrainStorage storage;
    StoreRun(storage, c.progress, 0);
    // Lives are in hand, so the lives window has no cause to open, and zero opened windows means
    // that Play stopped at the level.
    storage.SetLives(3);
    EventTrainLevelNameProvider names(storage);
    LevelFiles files;
    PlayLevelTrainContextBuilder builder(names, files);
    BuilderContexts contexts(builder);
    Briefing briefing;
    Windows windows;
    EventTrainAfterPurchaseController afterPurchase;
    EventTrainPlayLevelController play(contexts, briefing, windows, storage, afterPurchase);
    play.PlayCore();
    EXPECT_EQ(briefing.set, c.opens ? 1 : 0) << c.what;
    EXPECT_EQ(windows.opened.size(), c.opens ? 1u : 0u) << c.what;
    EXPECT_TRUE(storage.IsStarted()) << c.what;
    EXPECT_EQ(storage.Lives(), 3) << c.what;
  }
}

// The briefing's header puts "level/levels" into every placeholder of its text.
TEST(TrainPlayLevel, TheBriefingHeaderShowsTheLevelOfTheRunsLevels) {
  EventTrainStorage storage;
  StoreRun(storage, 2, 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Level {0}", "Level 3/8"}, {"{0} ({0})", "3/8 (3/8)"}, {"Level", "Level"}, {"Level {1}", "Level {1}"}};
  // Every {0} is replaced, so "{0} ({0})" becomes "3/8 (3/8)". A text without a placeholder and
  // one with {1} come out as they went in.
  for (const auto& [format, shown] : cases) {
    fakes::Texts texts{{EventTrainPlayLevelWindowTitleFormatter::HeaderLocalization, format}};
    EventTrainPlayLevelWindowTitleFormatter title(texts, storage);
    EXPECT_EQ(title.FormatTitle(3), shown) << format;
  }
}

TEST(TrainLevel, AWonLevelPaysCoinsByDifficultyAndCountsOnceInTheRun) {
  using board::ELevelDifficulty;
  struct Case {
    ELevelDifficulty difficulty;
    std::int32_t coins;
  };
  board::testing::RecordLevelModel level;
  EventLevelRewardProvider reward(level);
  // The provider can be asked at any time: before a level is set it answers null, which a caller
  // has to check.
  EXPECT_EQ(reward.TryGetReward(), nullptr) << "no level loaded";
  for (const Case& c : std::vector<Case>{
           {ELevelDifficulty::NORMAL, 50}, {ELevelDifficulty::HARD, 100}, {ELevelDifficulty::EXPERT, 150}}) {
    // The same provider is kept while the model's level changes, so it has to read the difficulty
    // at each request and not once when it is built.
    level.SetLevel(c.difficulty, {});
    const auto got = reward.TryGetReward();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Coins, c.coins);
    EXPECT_EQ(got->Stars, 0);
  }

  EventTrainStorage storage;
  StoreRun(storage, 3, 0);
  CoreTrainProgressLauncher progress(storage);
  EXPECT_EQ(progress.GetProgress(), 3);
  // Counted with the win's record, then the end step only reports done.
  progress.CountWin();
  EXPECT_EQ(storage.Progress(), 4);
  // The stored progress has moved on to 4 while this stays at 3, so code that asks after the win
  // still learns which level was played.
  EXPECT_EQ(progress.GetProgress(), 3) << "the progress the win was played at";
  int done = 0;
  progress.OnDone.Subscribe([&] { ++done; }).Detach();
  progress.Launch();
  EXPECT_EQ(storage.Progress(), 4);
  EXPECT_EQ(done, 1);
  progress.Dispose();
}

}  // namespace event_train_scene_test
