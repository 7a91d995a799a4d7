/*
 * Covers what the player meets when the home scene starts: the choice among three intros, the
 * opening cutscene of a first visit and the replay of a day's cutscene that was broken off. The
 * selector waits for initialisation, and for the quests when it has a builder, then starts one
 * ready intro. The first-play intro leads into the first level, while the other two end by
 * starting the launch queue. The fakes keep callbacks and count starts, so a test decides when a
 * reward, a cutscene or the curtains finish. The replay test builds several scene starts over one
 * saved state.
 */
#include "meta/flow/intro.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/flow_fakes.h"
#include "meta/flow/missed_day_reward.h"
#include "meta/quest_test_bases.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/quests/quest_task_execution.h"
#include "meta/quests/quest_test_support.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/player_records.h"

namespace {

using namespace meta_flow_fakes;

struct FlowMissedDay : meta::IMissedDayRewardController {
  bool available = false;
  // Holds the callback until the test calls it, as if the player had taken the reward. That it is
  // set at all also shows that Start was called.
  std::function<void()> pending;
  bool IsAvailable() override { return available; }
  void Start(std::function<void()> onDone) override { pending = std::move(onDone); }
};

struct FlowLaunch : meta::IEventsLaunchController {
  int starts = 0;
  void StartLaunch() override { ++starts; }
};

// The callbacks are never called; the tests need the builder for its OnInitialQuestsBuild event.
struct FlowQuestBuilder : quest_test_bases::QuestBuilderBase {
  void GetQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
  void FindQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
};

struct FlowTutorialConfig : meta::IHardTutorialConfigProvider {
  // The one setting that varies here: the name of the opening cutscene, as opposed to the
  // reference it is loaded by.
  std::string startCutsceneId;
  int GetAutoJournalMaxLevel() const override { return 0; }
  bool CheckTutorialEnabled(contracts::EHardTutorialType) const override { return true; }
  const std::string& StartCutsceneId() const override { return startCutsceneId; }
  bool IsStarsWindowEnabled() const override { return false; }
  int StartHardTutorJournalAfterCompleteLevels() const override { return 0; }
  int SoftTutorialStartDelaySec() const override { return 0; }
};

// Hands each reference's graph at once; a reference it was not given reads as a graph
// that did not load.
struct FlowGraphs : contracts::IAssetReferenceLoadController<contracts::CutsceneGraph> {
  std::map<std::string, contracts::CutsceneDataPtr> cutscenes;
  // The callback runs before Load returns, so an intro that asks for a graph has its answer within
  // Start.
  void Load(const std::string& reference, Callback callback) override {
    const auto it = cutscenes.find(reference);
    callback(it == cutscenes.end()
                 ? nullptr
                 : std::make_shared<contracts::CutsceneGraph>(contracts::CutsceneGraph{reference, it->second}));
  }
};

// One home-scene start with the story scene's three intros, bound in the order the
// installers bind them (the empty intro first). Without opening graphs the first visit
// goes straight into the first level.
struct HomeStart {
  // The intros below are built from references and pointers to the members above them, so the
  // declaration order has to stay.
  storage::PlayerProgressStorage progress;
  meta::MetaHardTutorialStateStorage tutorials;
  FlowSwitcher switcher;
  FlowCurtains curtains;
  FlowMissedDay missedDay;
  FlowLaunch launch;
  // With no quest cutscenes behind it there is nothing to replay, and the intros that use it go on
  // to the launch queue without waiting.
  meta::NotEndedCutsceneShower shower{nullptr};
  app::IInitializeMediator mediator;
  meta::NoIntroController none{launch, shower};
  // The null configuration, cutscenes and graphs together with the empty list mean that there is
  // no opening to play.
  meta::FirstPlayIntroController firstPlay{progress, tutorials, nullptr, nullptr, nullptr, switcher, curtains, {}};
  meta::DayStartIntroController dayStart{&missedDay, launch, shower};

  // Without a builder the selector waits for the mediator alone.
  std::unique_ptr<meta::IntroSelector> Selector(meta::IQuestBuilder* quests = nullptr) {
    return std::make_unique<meta::IntroSelector>(std::vector<meta::IIntroController*>{&none, &firstPlay, &dayStart},
                                                 mediator, quests);
  }
};

// The first-play intro comes before the day start, and the empty intro is last although it is
// bound first. The new player has a missed-day reward waiting too, yet goes to the level. Having
// played the core or skipped the opening rules the first-play intro out even at level 1.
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
    // Must exist before the mediator raises OnDone, and must stay alive while the event is
    // handled.
    auto selector = home.Selector();
    home.mediator.OnDone.Raise();
    // The first-play intro switches scenes only after this; in the other rows it changes nothing.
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
        // Stops the test when the callback is empty, because calling an empty std::function below
        // would throw.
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
    // Past the first level and with no reward available, the empty intro is chosen. It starts the
    // queue at once, so the counter shows the moment of the choice.
    home.progress.SetLevel(5);
    FlowQuestBuilder quests;
    // Passing the builder is what adds the second condition. After one of the two events the count
    // must still be 0, and the other event brings it to 1 in either order.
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
  // The selector object still exists when the event is raised, so it is Dispose, not destruction,
  // that has to cut the connection.
  selector->Dispose();
  home.mediator.OnDone.Raise();
  EXPECT_EQ(home.launch.starts, 0);
}

TEST(FirstPlayIntro, SwitchesToTheFirstLevelOnlyOnceTheCurtainsHaveOpenedOnTheHomeScene) {
  HomeStart home;
  home.progress.SetLevel(1);
  ASSERT_TRUE(home.firstPlay.IsReady());
  // Start only arms the switch. The next end of a curtain movement carries it out, and the one
  // after that must not repeat it.
  home.firstPlay.Start();
  EXPECT_TRUE(home.switcher.activated.empty()) << "a switch asked for behind closed curtains would be lost";
  home.curtains.Start();
  home.curtains.Finish();
  EXPECT_EQ(home.switcher.activated, (std::vector{app::ESceneType::CoreStory}));
  home.curtains.Finish();
  EXPECT_EQ(home.switcher.activated.size(), 1u) << "one switch";
  // Starting the level marks the core as played in the progress, and that mark makes the intro
  // unavailable from then on.
  EXPECT_FALSE(home.firstPlay.IsReady()) << "the next home start is no first visit";
}

// The opening cutscenes of the story scene: the configured one plays at once, its own
// StartLevel step takes the player on; one that does not load still sends a new player
// into the first level once the curtains have opened.
struct FirstVisit {
  storage::PlayerProgressStorage progress;
  meta::MetaHardTutorialStateStorage tutorials;
  FlowTutorialConfig config;
  quest_support::FakeCutscenes cutscenes;
  FlowGraphs graphs;
  FlowSwitcher switcher;
  FlowCurtains curtains;
  // Kept as members so that tests can compare the very objects handed to the cutscene player.
  contracts::CutsceneDataPtr welcome = quest_support::Cutscene("Welcome");
  contracts::CutsceneDataPtr opening = quest_support::Cutscene("StartCutscene");
  std::unique_ptr<meta::FirstPlayIntroController> intro;

  // The identifier is matched against the name of a graph, while the list holds the references to
  // load. A reference not entered here, such as the Broken one, loads as null.
  FirstVisit(std::string startCutsceneId, std::vector<std::string> list) {
    config.startCutsceneId = std::move(startCutsceneId);
    graphs.cutscenes = {{"cutscenes/story/Welcome", welcome}, {"cutscenes/story/StartCutscene", opening}};
    // Built last, once the configuration and the graphs hold their values.
    intro =
        std::make_unique<meta::FirstPlayIntroController>(progress, tutorials, &config, &cutscenes, &graphs, switcher,
                                                         curtains, meta::IntroCutscenesAsset{std::move(list)});
  }
};

// StartCutscene is second in the list, so playing it shows that the name decides and not the
// position. Nowhere matches no graph and falls back to the first entry, Welcome. In both rows the
// curtains never move, so the cutscene does not wait for them, unlike the direct switch to the
// level.
TEST(FirstPlayIntro, RaisesItsStartAndPlaysTheConfiguredOpeningAtOnce) {
  const std::vector<std::string> list{"cutscenes/story/Welcome", "cutscenes/story/StartCutscene"};
  const struct {
    const char* name;
    std::string startCutsceneId;
    bool expectOpening;
  } cases[] = {{"named by the configuration", "StartCutscene", true},
               {"a name no graph bears: the list's first", "Nowhere", false}};
  for (const auto& c : cases) {
    FirstVisit visit(c.startCutsceneId, list);
    int starts = 0, finishes = 0;
    auto onStart = visit.intro->OnCutSceneStart.Subscribe([&] { ++starts; });
    auto onFinish = visit.intro->OnCutSceneFinish.Subscribe([&] { ++finishes; });
    visit.intro->Start();
    const auto& expected = c.expectOpening ? visit.opening : visit.welcome;
    ASSERT_EQ(visit.cutscenes.started, (std::vector{expected})) << c.name;
    EXPECT_EQ(starts, 1) << c.name;
    EXPECT_TRUE(visit.switcher.activated.empty()) << c.name << ": the cutscene's own step switches";
    // While an opening plays, the intro leaves the progress unmarked; it sets the mark when it
    // switches to the level itself.
    EXPECT_FALSE(visit.progress.IsPlayedCore()) << c.name;
    // The end of a cutscene is announced for whichever one ended, so the intro has to compare it
    // with its own before it reports a finish.
    visit.cutscenes.OnFinish.Raise(visit.welcome == expected ? visit.opening : visit.welcome);
    EXPECT_EQ(finishes, 0) << c.name << ": another cutscene's end";
    visit.cutscenes.OnFinish.Raise(expected);
    EXPECT_EQ(finishes, 1) << c.name;
    EXPECT_FALSE(visit.intro->RunningIntro()) << c.name;
  }
}

TEST(FirstPlayIntro, AnOpeningThatCannotBePlayedStillStartsTheFirstLevel) {
  const struct {
    const char* name;
    std::vector<std::string> list;
  } cases[] = {{"a graph that does not load", {"cutscenes/story/Broken"}}, {"an empty list", {}}};
  for (const auto& c : cases) {
    FirstVisit visit("Broken", c.list);
    int starts = 0;
    auto onStart = visit.intro->OnCutSceneStart.Subscribe([&] { ++starts; });
    // The curtains have finished before the intro starts and do not move again. The intro must
    // have noticed this earlier, or the switch would wait for an event that never comes.
    visit.curtains.Finish();
    visit.intro->Start();
    EXPECT_TRUE(visit.cutscenes.started.empty()) << c.name;
    // Listeners hear of a start even though no cutscene plays in these rows.
    EXPECT_EQ(starts, 1) << c.name << ": raised before the opening is chosen";
    EXPECT_EQ(visit.switcher.activated, (std::vector{app::ESceneType::CoreStory})) << c.name;
    EXPECT_TRUE(visit.progress.IsPlayedCore()) << c.name;
  }
}

// The saved day state, kept between starts of the home scene, with one open quest whose
// task has a start cutscene.
struct SavedStory {
  // Owned outside the scene start, so what one start records is there for the next. The cutscene
  // shown last is part of this state.
  meta::DayStateStorage dayState;
  meta::QuestStorage questStorage;
  quest_support::Days days;
  SavedStory() {
    days.Add(1, 1, 2,
             quest_support::Graph({quest_support::Node(1, 1, quest_support::TaskOf(1, "CLEAR_BOXES"), {2}),
                                   quest_support::Node(2, 2, quest_support::TaskOf(1, "END_DAY"))}));
    (*days.settings["day_1"]->Graph().MutableNodes()[0].Task)[0].SetStartSceneData(
        quest_support::Cutscene("day_1_start"));
    // Points the saved state at the day just built, so that a scene start finds its quest.
    dayState.SetDayNumber(1);
  }
};

// One start of the home scene over the saved story: its quests and quest cutscenes.
struct StoryStart {
  // Members are built in declaration order, whatever the order of this list. The database and the
  // builder are declared before the controller and are ready when it receives them.
  explicit StoryStart(SavedStory& saved)
      : daySettings(saved.days.database, saved.days),
        controller(saved.dayState, builder, daySettings, saved.questStorage, database),
        questCutscenes(cutscenes, windows, saved.dayState, database, daySettings, toasts, progress, nullptr, fibers,
                       nullptr, {}) {
    // Runs after all members exist, so the quest cutscenes are in place before the controller
    // starts its work.
    controller.Initialize();
  }
  struct Toasts : meta::IQuestNotification {
    void Show(std::int32_t) override {}
    void Skip() override {}
  };
  meta::DaySettingsProvider daySettings;
  meta::QuestDatabase database;
  meta::QuestBuilder builder{daySettings, database};
  meta::QuestController controller;
  quest_support::FakeCutscenes cutscenes;
  quest_support::Windows windows;
  Toasts toasts;
  storage::PlayerProgressStorage progress;
  app::testing::FiberTestDouble fibers;
  meta::QuestCutscenesController questCutscenes;
  // Unlike the home start above, this one has quest cutscenes behind it and can replay one.
  meta::NotEndedCutsceneShower shower{&questCutscenes};
};

TEST(NotEndedCutsceneShower, AStartCutsceneBrokenOffPlaysAgainAtTheNextStartAndNotOnceEnded) {
  SavedStory saved;
  // Counts over all three starts: 0 after the first, 1 when the replay ends, 2 after a later
  // cutscene, and 3 when the third start finds nothing due.
  int done = 0;
  {
    // Leaving the block destroys the scene while its cutscene is still playing. No end was
    // reported, so the saved state does not count it as shown.
    StoryStart first(saved);
    first.shower.Show([&] { ++done; });
    ASSERT_EQ(first.cutscenes.started.size(), 1u);
    EXPECT_EQ(first.cutscenes.started[0]->Name(), "day_1_start");
    EXPECT_EQ(done, 0) << "the launch queue waits for the replay";
    // The game is quit while it plays.
  }
  {
    StoryStart second(saved);
    second.shower.Show([&] { ++done; });
    ASSERT_EQ(second.cutscenes.started.size(), 1u) << "it did not end, so it plays again";
    EXPECT_EQ(second.cutscenes.started[0]->Name(), "day_1_start");
    // Ending the cutscene does two things: it calls the waiting callback and records the name in
    // the saved state. The third start relies on that record to play nothing.
    second.cutscenes.End(second.cutscenes.started[0]);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(saved.dayState.LastShownStartCutscene(), "day_1_start");
    second.questCutscenes.OnCutSceneFinish.Raise();
    EXPECT_EQ(done, 2) << "a later quest cutscene's end starts the launch queue again";
    // Until now the shower has kept its callback for later cutscenes. Disposal drops it, so the
    // next finish leaves the count at 2.
    second.shower.Dispose();
    second.questCutscenes.OnCutSceneFinish.Raise();
    EXPECT_EQ(done, 2) << "the scene gone, nothing follows";
  }
  StoryStart third(saved);
  third.shower.Show([&] { ++done; });
  EXPECT_TRUE(third.cutscenes.started.empty());
  EXPECT_EQ(done, 3) << "nothing due: done at once";
  // The shower follows later cutscenes only after a replay. Here there was none, so this finish
  // must not call the callback a second time.
  third.questCutscenes.OnCutSceneFinish.Raise();
  EXPECT_EQ(done, 3) << "a start that replayed nothing leaves later cutscenes to themselves";
}

}  // namespace
