/*
 * Checks that a reward which was announced but not collected is remembered and shown again at a
 * later home-scene start. Showing a reward through RewardsController makes the memory controller
 * store it, and collecting it in the window makes the controller forget it. The launcher goes
 * through the stored rewards one at a time, waits for the switch back to the home screen after
 * each, and raises OnDone when none is left for the scene. Each HomeScene is a new set of objects,
 * so what passes from one start to the next is the SaveLayer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "currency_test_support.h"
#include "economy/reward_state/reward_memory.h"
#include "engine/app/application.h"
#include "reward_state_test_support.h"

namespace economy {
namespace {

using namespace reward_state_test;

// Current and next scene share one field, so setting next puts the launcher in that scene at once,
// without a transition.
class Switcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return next; }
  app::ESceneType NextScene() const override { return next; }
  void Activate(app::ESceneType sceneType) override { next = sceneType; }
  app::ESceneType next = app::ESceneType::MetaStory;
};

// Each call makes a new object, and so a new identity, even for equal arguments. The visual type
// is the same for all; the reason is what tells rewards apart by scene.
RewardInfoPtr Reward(std::string reason, std::int32_t coins) {
  return std::make_shared<const RewardInfo>(std::move(reason), EVisualDataTypeId::MissDay,
                                            std::vector<CurrencyItemData>{{ECurrencyType::Coin, coins}});
}

// One home-scene start over the shared device store: the storage loads its record,
// the scene builds the rewards controller, the memory's controller and launcher.
struct HomeScene {
  // The storage is loaded in the body, after the controller and launcher have been built on it,
  // and before a test can call Launch.
  HomeScene(app::FiberManager& runner, currency_test::SaveLayer& save) : fibers(runner) { save.Load({&storage}); }
  ~HomeScene() {
    // Taken down in the reverse order of building, so each object lets go while those it works
    // with are still there.
    launcher.Dispose();
    memory.Dispose();
    rewards.Dispose();
  }
  // Runs the launch step; each reward it shows is collected and the home screen
  // comes back. Returns the coins of the rewards shown, in order.
  std::vector<std::int32_t> RunLauncher(engine::Application& app, bool collect = true) {
    std::vector<std::int32_t> shown;
    bool done = false;
    auto subscription = launcher.OnDone.Subscribe([&] { done = true; });
    launcher.Launch();
    // The limit of 10 rounds, or 5 s of steps, keeps a launcher that never finishes from hanging
    // the test; the check on done after the loop then fails.
    for (int guard = 0; guard < 10 && !done; ++guard) {
      // More requests than rewards noted means that a new reward is waiting in the window. It is
      // noted before Collect, while the window still holds it.
      if (ui.requests.size() > shown.size()) {
        shown.push_back(window.held->Items()->at(0).IntField());
        // With collect off, the reward stays open and remembered, as when the application ends at
        // that moment, so done is not checked.
        if (!collect) return shown;
        window.Collect();
        launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
      }
      app.Step(25);  // 0.5 s
    }
    EXPECT_TRUE(done);
    return shown;
  }

  app::FiberManager& fibers;
  RewardMemoryStorage storage;
  currency_test::FakeUi ui;
  CollectingWindow window;
  RewardsController rewards{ui, window};
  RewardMemoryController memory{storage, rewards, window};
  Switcher switcher;
  RewardMemoryLauncher launcher{storage, rewards, switcher, fibers};
};

class RewardMemory : public ::testing::Test {
 protected:
  // Several starts in one test share the fixture's save, which outlives every HomeScene. The
  // previous one should be gone first, since both would write to the same store.
  std::unique_ptr<HomeScene> Start() { return std::make_unique<HomeScene>(fibers, save); }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  currency_test::SaveLayer save;
};

TEST_F(RewardMemory, TwoRememberedRewardsAreShownOneAfterTheOtherThenTheStepEnds) {
  auto home = Start();
  home->storage.AddReward(Reward("MissDay", 10));
  home->storage.AddReward(Reward("SocialConnect", 20));
  bool done = false;
  auto subscription = home->launcher.OnDone.Subscribe([&] { done = true; });
  home->launcher.Launch();
  // A single request is expected although two rewards are stored: the second waits until the first
  // is collected and its window is left.
  ASSERT_EQ(home->ui.requests, std::vector<std::string>{"single 111"});
  EXPECT_EQ(home->window.held->Items()->at(0).IntField(), 10) << "the oldest first";
  home->window.Collect();
  home->launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
  ASSERT_EQ(home->ui.requests.size(), 2u) << "the next one at once";
  EXPECT_EQ(home->window.held->Items()->at(0).IntField(), 20);
  home->window.Collect();
  home->launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
  // With nothing more to show, the step ends after a pause and not at the switch. 15 steps make
  // 0.3 s and are too early; 10 more make 0.5 s, past the 0.4 s.
  app.Step(15);  // 0.3 s
  EXPECT_FALSE(done);
  app.Step(10);
  EXPECT_TRUE(done) << "0.4 s after the home screen is back";
  EXPECT_TRUE(home->storage.RecordedRewards().empty());
}

TEST_F(RewardMemory, NothingRememberedEndsTheStepAtOnce) {
  auto home = Start();
  bool done = false;
  auto subscription = home->launcher.OnDone.Subscribe([&] { done = true; });
  home->launcher.Launch();
  EXPECT_TRUE(done);
  EXPECT_TRUE(home->ui.requests.empty());
}

// In the chain scene the reward with the reason EventChain is shown, while the MissDay one is
// passed over. It must stay stored, or the player would lose it before its own scene comes.
TEST_F(RewardMemory, ChainHomeSceneShowsOnlyItsOwnRewards) {
  auto home = Start();
  home->switcher.next = app::ESceneType::MetaChain;
  home->storage.AddReward(Reward("MissDay", 10));
  home->storage.AddReward(Reward("EventChain", 30));
  EXPECT_EQ(home->RunLauncher(app), std::vector<std::int32_t>{30});
  ASSERT_EQ(home->storage.RecordedRewards().size(), 1u);
  EXPECT_EQ(home->storage.RecordedRewards()[0]->Reason(), std::optional<std::string>("MissDay"));
}

TEST_F(RewardMemory, RewardsAreToldApartByIdentity) {
  auto home = Start();
  const auto reward = Reward("Ads3Count", 5);
  // The storage is not called here: the memory controller adds the reward when it is announced,
  // and the second announcement of the same object adds nothing.
  home->rewards.ShowRewardSingle(reward);
  home->rewards.ShowRewardSingle(reward);
  EXPECT_EQ(home->storage.RecordedRewards().size(), 1u) << "the same object is held once";
  home->storage.AddReward(Reward("MissDay", 5));
  home->storage.AddReward(Reward("MissDay", 5));
  EXPECT_EQ(home->storage.RecordedRewards().size(), 3u) << "equal content, two entries";
  home->storage.ForgetReward(Reward("Ads3Count", 5));
  EXPECT_TRUE(home->storage.ContainsReward(reward)) << "an equal copy is another reward";
  // The reward is put into the window by hand, so that Collect reports this very object as
  // obtained; forgetting goes by pointer.
  home->window.held = reward;
  home->window.Collect();
  EXPECT_FALSE(home->storage.ContainsReward(reward)) << "forgotten once obtained";
}

// However a record comes back in (a copy of the list with the reward appended again,
// a null), the memory holds each reward object once.
TEST_F(RewardMemory, ARewardRecordedAgainIsHeldOnce) {
  RewardMemoryStorage storage;
  const auto reward = Reward("MissDay", 5);
  const auto other = Reward("MissDay", 5);
  for (int i = 0; i < 3; ++i) storage.AddReward(reward);
  auto record = storage.Data().Clone();
  // The record now holds reward, other, reward and null. Loading it must leave reward and other in
  // that order: other stays despite equal content, as it is a separate object.
  record.RecordedRewards.push_back(other);
  record.RecordedRewards.push_back(reward);
  record.RecordedRewards.push_back(nullptr);
  // Each round loads the list with reward appended once more, so a copy that slipped through would
  // add up over the rounds.
  for (int i = 0; i < 3; ++i) {
    storage.SetData(std::any(record));
    record = storage.Data().Clone();
    record.RecordedRewards.push_back(reward);
  }
  EXPECT_EQ(storage.RecordedRewards(), (std::vector<RewardInfoPtr>{reward, other}));
}

TEST_F(RewardMemory, RewardAnnouncedButNotCollectedIsShownAgainAtTheNextStartAndCreditedOnce) {
  {
    auto home = Start();
    home->rewards.ShowRewardSingle(Reward("SocialConnect", 250));
    EXPECT_EQ(home->storage.RecordedRewards().size(), 1u) << "saved before its window opens";
  }  // the application ends while the window is open: nothing was credited

  std::vector<CurrencyItemData> credited;
  {
    auto home = Start();
    EXPECT_EQ(home->RunLauncher(app), std::vector<std::int32_t>{250});
    // Copied out because the window goes away with this start; the amount is compared after a
    // third start has shown nothing.
    credited = home->window.credited;
    EXPECT_TRUE(home->storage.RecordedRewards().empty());
  }
  {
    auto home = Start();
    EXPECT_TRUE(home->RunLauncher(app).empty()) << "collected rewards are not shown again";
  }
  EXPECT_EQ(credited, std::vector<CurrencyItemData>({{ECurrencyType::Coin, 250}}));
}

TEST_F(RewardMemory, SavedFormRoundTripsAndDropsWhatDoesNotRead) {
  currency_test::LogCapture log;
  RewardMemoryStorageData record;
  record.RecordedRewards.push_back(std::make_shared<const RewardInfo>(
      std::nullopt, EVisualDataTypeId::Daily, std::vector<CurrencyItemData>{{ECurrencyType::Coin, 5}}, "gold"));
  // The search with rfind from position 0 tests that the text starts with the expected part, which
  // leaves the form of the item lines open.
  const std::string text = WriteRecord(record);
  // The reward's keys in their saved order; the item lines in the currencies' own form.
  EXPECT_EQ(
      text.rfind(R"({"RecordedRewards":[{"_reason":null,"_visualDataId":"Daily","_chestId":"gold","_items":[{)", 0), 0u)
      << text;
  RewardMemoryStorageData back;
  ASSERT_TRUE(ReadRecord(text, back));
  ASSERT_EQ(back.RecordedRewards.size(), 1u);
  EXPECT_NE(back.RecordedRewards[0], record.RecordedRewards[0]) << "a new object";
  EXPECT_EQ(back.RecordedRewards[0]->VisualDataTypeId(), EVisualDataTypeId::Daily);
  EXPECT_EQ(back.RecordedRewards[0]->ChestId(), std::optional<std::string>("gold"));

  // Reading drops bad parts at two levels: the 7 goes as a whole element, while the reward beside
  // it loses just its -9 line and keeps the 3 coins.
  ASSERT_TRUE(ReadRecord(
      R"({"RecordedRewards":[7,{"_reason":"MissDay","_visualDataId":"MissDay","_items":[{"_type":5,"_intField":-9},{"_type":5,"_intField":3}]}]})",
      back));
  ASSERT_EQ(back.RecordedRewards.size(), 1u) << "an element that is no reward is dropped";
  EXPECT_EQ(*back.RecordedRewards[0]->Items(), std::vector<CurrencyItemData>({{ECurrencyType::Coin, 3}}))
      << "a negative line is never credited";
  EXPECT_FALSE(log.lines.empty());
  // Here the list itself is not an array, so the whole read fails instead of giving an empty
  // memory.
  EXPECT_FALSE(ReadRecord(R"({"RecordedRewards": 5})", back));

  RewardMemoryStorage storage;
  // The any holds an int and not a record. SetData has to pass over it without throwing, leaving
  // the list as it was.
  storage.SetData(std::any(5));
  EXPECT_TRUE(storage.RecordedRewards().empty()) << "a record of the wrong type is ignored";
}

}  // namespace
}  // namespace economy
