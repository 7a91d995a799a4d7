// The day's progress bar: boxes ahead of the progress are laid out, the box at the new
// progress pays through the reward window exactly once and then goes.

#include "meta/quests/presentation/quest_progress_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contracts/audio/common_audio.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/rewards/rewards.h"
#include "meta/audio/meta_audio.h"
#include "meta/quests/quest_test_support.h"

namespace {

using namespace quest_support;
using economy::CurrencyItemData;
using economy::ECurrencyType;

// Wiggles end inside the call: PlayWiggle runs its callback before it returns, so no test has to
// wait for an animation.
struct Box : meta::IRewardProgressBoxItem {
  engine::Vec3 Position() const override { return {}; }
  void SetParent(engine::GameObject*, engine::Vec3) override {}
  void SetRotation(engine::Vec3) override {}
  void Listen() override {}
  void UnListen() override {}
  void Destroy() override { destroyed = true; }
  void Hide() override {}
  void PlayWiggle(std::function<void()> onDone) override {
    if (onDone) onDone();
  }
  // Set by Destroy and still readable afterwards, because Boxes::made keeps a share of each box
  // after the controller lets go of it.
  bool destroyed = false;
};

// Keeps the boxes in the order they were asked for and ignores the index passed in. With BarDays,
// made[0] is the box at progress 2, made[1] the one at 3 and made[2] the one at 9.
struct Boxes : meta::IRewardProgressBoxFactory {
  std::shared_ptr<meta::IRewardProgressBoxItem> Create(std::size_t) override {
    made.push_back(std::make_shared<Box>());
    return made.back();
  }
  std::vector<std::shared_ptr<Box>> made;
};

// Both ways of showing a reward land in one list, so its size is the number of payouts whichever
// way was taken.
struct Rewards : economy::IRewardsController {
  void ShowRewardEnqueue(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  void ShowRewardSingle(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  std::vector<economy::RewardInfoPtr> shown;
};

struct Bubbles : economy::IRewardBubbleController {
  void ShowBubble(const std::vector<CurrencyItemData>& rewards, engine::Vec3) override { shown.push_back(rewards); }
  void ShowBubbleWithText(const std::vector<CurrencyItemData>*, engine::Vec3, const std::string&,
                          const std::string&) override {}
  std::vector<std::vector<CurrencyItemData>> shown;
};

// Stands in for two audio interfaces at once. The enum type picks the overload, so common sounds
// count as taps and meta sounds as fills; the controller therefore takes the same object twice.
struct Sounds : contracts::ICommonAudioController, meta::IMetaAudioController {
  void PlaySound(contracts::ECommonAudio) override { ++taps; }
  void PlaySound(meta::EMetaAudio) override { ++fills; }
  int taps = 0;
  int fills = 0;
};

// BoxAt(2, 50) is a box named "Box2" at progress 2 that holds a single reward of 50 coins.
meta::ProgressRewardItem BoxAt(int progress, int coins) {
  return {progress,
          "Box" + std::to_string(progress),
          economy::EVisualDataTypeId::QuestReward,
          {CurrencyItemData(ECurrencyType::Coin, coins)}};
}

// The quests have no exits, since the tests pass them by hand. Two boxes share progress 3 to show
// that the first one (70 coins) wins over the second (90). The box at 9 lies beyond the day's five
// quests, so it stays ahead in these tests.
Days BarDays() {
  Days days;
  days.Add(1, 1, 5,
           Graph({Node(1, 1, TaskOf(1, "A")), Node(2, 2, TaskOf(1, "B")), Node(3, 3, TaskOf(1, "C")),
                  Node(4, 4, TaskOf(1, "D")), Node(5, 5, TaskOf(1, "END_DAY"))}),
           {BoxAt(2, 50), BoxAt(3, 70), BoxAt(3, 90), BoxAt(9, 10)});
  return days;
}

// The fixture builds the day's quests but leaves barController.Initialize to each test, so that a
// test can first put its own bar into the proxy.
class ProgressBarTest : public ::testing::Test {
 protected:
  ProgressBarTest() {
    dayState.SetDayNumber(1);
    builder.Build(1, nullptr);
  }
  // A quest passes and the journal comes back: the bar fills and pays what stands there.
  void Pass(int id) {
    // Writes the stores directly instead of going through controller.QuestFinish, so the progress
    // has to be raised by hand. It goes up by one per pass whatever the id: the second pass
    // reaches the box at 2.
    questStorage.AddPassedQuest(id);
    dayState.SetDayProgress(dayState.DayProgress() + 1);
    behaviour.ShowRewards();
  }
  void RewardWindowCloses() {
    // The window now open comes first and the one just left second.
    behaviour.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
  }

  // Members are built in this order and the later ones take references to the earlier ones, so a
  // new member must stand below all that it uses.
  Days days = BarDays();
  meta::DaySettingsProvider daySettings{days.database, days};
  meta::QuestDatabase database;
  meta::QuestBuilder builder{daySettings, database};
  meta::DayStateStorage dayState;
  meta::QuestStorage questStorage;
  meta::QuestController controller{dayState, builder, daySettings, questStorage, database};
  // Left empty unless a test replaces the bar. With no bar inside, a payout is already in
  // rewards.shown when ShowRewards returns.
  meta::RewardProgressBarProxy bar;
  Boxes boxes;
  Rewards rewards;
  Bubbles bubbles;
  Sounds sounds;
  meta::RewardProgressBarController barController{daySettings,  bar,     dayState, boxes, database,
                                                  questStorage, bubbles, sounds,   sounds};
  meta::QuestProgressBarBehaviour behaviour{dayState, daySettings, barController, rewards, nullptr, controller};
};

TEST_F(ProgressBarTest, EachBoxPaysOnceWhenTheProgressReachesItAndThenGoes) {
  barController.Initialize();
  // Boxes at 2, 3 (once, with its first reward) and 9.
  ASSERT_EQ(boxes.made.size(), 3u);
  EXPECT_TRUE(barController.HaveRewardBox(2));
  EXPECT_EQ(barController.RewardAt(3)->Rewards()[0].IntField(), 70);

  Pass(1);
  EXPECT_TRUE(rewards.shown.empty());
  Pass(2);
  ASSERT_EQ(rewards.shown.size(), 1u);
  EXPECT_EQ((*rewards.shown[0]->Items())[0].IntField(), 50);
  // Pass leaves the controller out, and the reason carries 0. In the scene test below, where quest
  // 1 is finished through the controller, it reads Quest1Progress.
  EXPECT_EQ(rewards.shown[0]->Reason(), std::optional<std::string>("Quest0Progress"));
  // The journal shown again before the window closed pays nothing more.
  behaviour.ShowRewards();
  EXPECT_EQ(rewards.shown.size(), 1u);
  // Closing the reward window is what removes the paid box; until then it is still laid out,
  // though it does not pay twice.
  RewardWindowCloses();
  EXPECT_FALSE(barController.HaveRewardBox(2));
  EXPECT_TRUE(boxes.made[0]->destroyed);
  behaviour.ShowRewards();
  EXPECT_EQ(rewards.shown.size(), 1u);

  Pass(3);
  ASSERT_EQ(rewards.shown.size(), 2u);
  EXPECT_EQ((*rewards.shown[1]->Items())[0].IntField(), 70);
  RewardWindowCloses();
  // A later layout makes no box again for a progress already reached.
  barController.Initialize();
  // The progress is 3 by now, so the boxes at 2 and 3 are behind it. The count also shows that the
  // box at 9, still ahead, is not made a second time.
  EXPECT_EQ(boxes.made.size(), 3u);
  EXPECT_FALSE(barController.HaveRewardBox(3));
  // Starts as true so that the check also fails if the callback is never called.
  bool waits = true;
  behaviour.IsHaveReward([&](bool answer) { waits = answer; });
  EXPECT_FALSE(waits);
}

TEST_F(ProgressBarTest, ATapOnABoxAheadShowsItsContent) {
  barController.Initialize();
  // The progress is still 0 here, and the box clicked is the one at 9 with its 10 coins.
  boxes.made[2]->OnClick.Raise(*boxes.made[2]);
  ASSERT_EQ(bubbles.shown.size(), 1u);
  EXPECT_EQ(bubbles.shown[0][0].IntField(), 10);
  EXPECT_EQ(sounds.taps, 1);
}

}  // namespace

namespace {

// Rewards are told apart by pointer, not by content: two rewards of 40 coins are two entries,
// while adding the same pointer again changes nothing. Forgetting a reward that is not held does
// nothing.
struct Memory : economy::IRewardMemoryStorage {
  const std::vector<economy::RewardInfoPtr>& RecordedRewards() const override { return held; }
  void ForgetReward(const economy::RewardInfoPtr& reward) override { std::erase(held, reward); }
  void AddReward(const economy::RewardInfoPtr& reward) override {
    if (!ContainsReward(reward)) held.push_back(reward);
  }
  bool ContainsReward(const economy::RewardInfoPtr& reward) const override {
    return std::find(held.begin(), held.end(), reward) != held.end();
  }
  std::vector<economy::RewardInfoPtr> held;
};

// Quests 1 to 4 open one after the other, boxes at progress 1 and 2.
Days ChainDays() {
  Days days;
  days.Add(1, 1, 4,
           Graph({Node(1, 1, TaskOf(1, "A"), {2}), Node(2, 2, TaskOf(1, "B"), {3}), Node(3, 3, TaskOf(1, "C"), {4}),
                  Node(4, 4, TaskOf(1, "END_DAY"))}),
           {BoxAt(1, 40), BoxAt(2, 60)});
  return days;
}

// One home scene over saved records that outlive it.
// A bar whose fill takes its time: the fill's end comes only when the test says.
struct SlowFillBar : ui::IRewardProgressBar {
  void Initialize(float, float) override {}
  void SetValue(float) override {}
  // Keeps only the latest callback; a new fill replaces the one before it without running it.
  void SetAnimateValue(float, std::function<void()> onFinish) override { filling = std::move(onFinish); }
  void SetTitle(const std::string&) override {}
  engine::GameObject* RewardParent() const override { return nullptr; }
  engine::Vec3 GetPosition(float) const override { return {}; }
  bool ReadyToFill(float) const override { return true; }
  bool IsBarActive() const override { return true; }
  // Refers to a variable of the test, which can then end the fill itself after the bar has been
  // moved into the proxy.
  std::function<void()>& filling;
  explicit SlowFillBar(std::function<void()>& slot) : filling(slot) {}
};

TEST_F(ProgressBarTest, AJournalClosedBeforeItsBarHasFilledPaysTheBoxReachedAsItClosesAndOnce) {
  std::function<void()> filling;
  bar.ReplaceProgressBar(std::make_unique<SlowFillBar>(filling));
  barController.Initialize();
  Pass(1);
  Pass(2);
  ASSERT_TRUE(filling);
  EXPECT_TRUE(rewards.shown.empty()) << "not before the bar has filled";
  // Leaving the journal pays the box at 2 without waiting for the fill, whose callback is still
  // held in filling.
  behaviour.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Journal);
  ASSERT_EQ(rewards.shown.size(), 1u);
  EXPECT_EQ((*rewards.shown[0]->Items())[0].IntField(), 50);
  RewardWindowCloses();
  EXPECT_FALSE(barController.HaveRewardBox(2));
  // The fill's end, late (the journal shown again), pays nothing more.
  filling();
  behaviour.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Journal);
  EXPECT_EQ(rewards.shown.size(), 1u);
}

// The day state, quest storage and memory come in by reference and carry over from scene to scene.
// The doubles belong to the scene, so rewards.shown starts empty in each new one.
struct BarScene {
  BarScene(Days& days, meta::DayStateStorage& dayState, meta::QuestStorage& questStorage, Memory& memory)
      : daySettings(days.database, days),
        builder(daySettings, database),
        controller(dayState, builder, daySettings, questStorage, database),
        barController(daySettings, bar, dayState, boxes, database, questStorage, bubbles, sounds, sounds),
        behaviour(dayState, daySettings, barController, rewards, nullptr, controller, &memory) {
    // Nothing here calls builder.Build as the fixture does; the quests come from the controller's
    // Initialize, which reads the day from dayState. The day number must therefore be set before a
    // scene is made.
    controller.Initialize();
    barController.Initialize();
  }
  meta::DaySettingsProvider daySettings;
  meta::QuestDatabase database;
  meta::QuestBuilder builder;
  meta::QuestController controller;
  meta::RewardProgressBarProxy bar;
  Boxes boxes;
  Rewards rewards;
  Bubbles bubbles;
  Sounds sounds;
  meta::RewardProgressBarController barController;
  meta::QuestProgressBarBehaviour behaviour;
};

TEST(ProgressBarReward, AReachedBoxWaitsInTheRewardMemoryUntilPaidAndIsPaidOnce) {
  Days days = ChainDays();
  meta::DayStateStorage dayState;
  meta::QuestStorage questStorage;
  Memory memory;
  dayState.SetDayNumber(1);
  {
    BarScene scene(days, dayState, questStorage, memory);
    // The box at 1 is reached with the quest's pass, and the scene is left before the
    // journal shows it.
    questStorage.AddOpenQuest({1, 0, false, false});
    // Finishing quest 1 brings the progress to 1, which puts the 40 coins of the first box into
    // the memory at once, before any ShowRewards.
    scene.controller.QuestFinish(1);
    ASSERT_EQ(memory.held.size(), 1u);
    EXPECT_EQ((*memory.held[0]->Items())[0].IntField(), 40);
    EXPECT_EQ(memory.held[0]->Reason(), std::optional<std::string>("Quest1Progress"));
    EXPECT_TRUE(scene.rewards.shown.empty());
  }
  {
    // The next start: the memory's launcher pays it (the window reports it obtained);
    // the journal, with its box reached, pays nothing of it again.
    BarScene scene(days, dayState, questStorage, memory);
    memory.ForgetReward(memory.held[0]);
    scene.behaviour.ShowRewards();
    EXPECT_TRUE(scene.rewards.shown.empty());

    // Reached and shown in the same scene: the journal pays the remembered reward itself.
    questStorage.AddOpenQuest({2, 0, false, false});
    scene.controller.QuestFinish(2);
    ASSERT_EQ(memory.held.size(), 1u);
    scene.behaviour.ShowRewards();
    ASSERT_EQ(scene.rewards.shown.size(), 1u);
    // The same pointer, not an equal reward: ForgetReward compares pointers, so a copy shown here
    // could not be struck from the memory afterwards.
    EXPECT_EQ(scene.rewards.shown[0], memory.held[0]);
    memory.ForgetReward(scene.rewards.shown[0]);
    // This time the reward window gives way to the journal rather than the main window, and the
    // box at 2 goes all the same.
    scene.behaviour.OnAfterWindowSwitch(ui::EWindowType::Journal, ui::EWindowType::RewardUniversal);
    scene.behaviour.ShowRewards();
    EXPECT_EQ(scene.rewards.shown.size(), 1u);
    EXPECT_FALSE(scene.barController.HaveRewardBox(2));
  }
}

}  // namespace
