#include "meta/flow/intro.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "meta/flow/events_launch.h"
#include "meta/flow/flow_fakes.h"
#include "meta/flow/missed_day_reward.h"
#include "meta/quests/quest_services.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/player_records.h"
#include "meta/quest_test_bases.h"

namespace {

using namespace meta_flow_fakes;

struct FlowMissedDay : meta::IMissedDayRewardController {
  bool available = false;
  std::function<void()> pending;
  bool IsAvailable() override { return available; }
  void Start(std::function<void()> onDone) override { pending = std::move(onDone); }
};

struct FlowLaunch : meta::IEventsLaunchController {
  int starts = 0;
  void StartLaunch() override { ++starts; }
};

struct FlowQuestBuilder : quest_test_bases::QuestBuilderBase {
  void GetQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
  void FindQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
};

// One home-scene start with the story scene's three intros, bound in the order the
// installers bind them (the empty intro first).
struct HomeStart {
  storage::PlayerProgressStorage progress;
  meta::MetaHardTutorialStateStorage tutorials;
  FlowSwitcher switcher;
  FlowCurtains curtains;
  FlowMissedDay missedDay;
  FlowLaunch launch;
  meta::NotEndedCutsceneShower shower;
  app::IInitializeMediator mediator;
  meta::NoIntroController none{launch, shower};
  meta::FirstPlayIntroController firstPlay{progress, tutorials, switcher, curtains};
  meta::DayStartIntroController dayStart{&missedDay, launch, shower};

  std::unique_ptr<meta::IntroSelector> Selector(meta::IQuestBuilder* quests = nullptr) {
    return std::make_unique<meta::IntroSelector>(std::vector<meta::IIntroController*>{&none, &firstPlay, &dayStart},
                                                 mediator, quests);
  }
};

TEST(IntroSelector, StartsTheFirstReadyIntroByPriority) {
  enum class EStarted { FirstPlay, DayStart, NoIntro };
  const struct {
    const char* name;
    std::int32_t level;
    bool playedCore;
    bool skipStartCutscene;
    bool missedDay;
    EStarted expected;
  } cases[] = {
      {"a new player", 1, false, false, true, EStarted::FirstPlay},
      {"left the first level", 1, true, false, true, EStarted::DayStart},
      {"opening skipped", 1, false, true, false, EStarted::NoIntro},
      {"further on, after an absence", 7, true, false, true, EStarted::DayStart},
      {"further on, no absence", 7, true, false, false, EStarted::NoIntro},
  };
  for (const auto& c : cases) {
    HomeStart home;
    home.progress.SetLevel(c.level);
    home.progress.SetIsPlayedCore(c.playedCore);
    home.tutorials.SetIsSkipStartCS(c.skipStartCutscene);
    home.missedDay.available = c.missedDay;
    auto selector = home.Selector();
    home.mediator.OnDone.Raise();
    home.curtains.Finish();
    switch (c.expected) {
      case EStarted::FirstPlay:
        // Straight into the first level: no play-level window, no launch queue.
        EXPECT_EQ(home.switcher.activated, (std::vector{app::ESceneType::CoreStory})) << c.name;
        EXPECT_TRUE(home.progress.IsPlayedCore()) << c.name;
        EXPECT_EQ(home.launch.starts, 0) << c.name;
        EXPECT_FALSE(home.missedDay.pending) << c.name;
        break;
      case EStarted::DayStart:
        ASSERT_TRUE(home.missedDay.pending) << c.name;
        EXPECT_EQ(home.launch.starts, 0) << c.name << ": the queue waits for the reward";
        home.missedDay.pending();
        EXPECT_EQ(home.launch.starts, 1) << c.name;
        EXPECT_TRUE(home.switcher.activated.empty()) << c.name;
        break;
      case EStarted::NoIntro:
        EXPECT_EQ(home.launch.starts, 1) << c.name;
        EXPECT_FALSE(home.missedDay.pending) << c.name;
        EXPECT_TRUE(home.switcher.activated.empty()) << c.name;
        break;
    }
  }
}

TEST(IntroSelector, WaitsForBothTheInitialisationAndTheQuestsWhicheverComesSecond) {
  for (const bool questsFirst : {true, false}) {
    HomeStart home;
    home.progress.SetLevel(5);
    FlowQuestBuilder quests;
    auto selector = home.Selector(&quests);
    (questsFirst ? quests.OnInitialQuestsBuild : home.mediator.OnDone).Raise();
    EXPECT_EQ(home.launch.starts, 0) << (questsFirst ? "quests first" : "initialisation first");
    (questsFirst ? home.mediator.OnDone : quests.OnInitialQuestsBuild).Raise();
    EXPECT_EQ(home.launch.starts, 1) << (questsFirst ? "quests first" : "initialisation first");
  }
}

TEST(IntroSelector, ADisposedSelectorStartsNothing) {
  HomeStart home;
  home.progress.SetLevel(5);
  auto selector = home.Selector();
  selector->Dispose();
  home.mediator.OnDone.Raise();
  EXPECT_EQ(home.launch.starts, 0);
}

TEST(FirstPlayIntro, SwitchesToTheFirstLevelOnlyOnceTheCurtainsHaveOpenedOnTheHomeScene) {
  HomeStart home;
  home.progress.SetLevel(1);
  ASSERT_TRUE(home.firstPlay.IsReady());
  home.firstPlay.Start();
  EXPECT_TRUE(home.switcher.activated.empty()) << "a switch asked for behind closed curtains would be lost";
  home.curtains.Start();
  home.curtains.Finish();
  EXPECT_EQ(home.switcher.activated, (std::vector{app::ESceneType::CoreStory}));
  home.curtains.Finish();
  EXPECT_EQ(home.switcher.activated.size(), 1u) << "one switch";
  EXPECT_FALSE(home.firstPlay.IsReady()) << "the next home start is no first visit";
}

}  // namespace
