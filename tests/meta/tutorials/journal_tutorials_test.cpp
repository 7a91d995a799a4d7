/*
 * Plays the journal tutorial and the automatic journal opening through their launcher, with fakes
 * for the overlay, windows, quests, currencies and analytics. A typical test launches, then
 * alternates presses on the outline with window switches, and checks that the tutorial moves on
 * only for the event it is waiting for. Two results are kept apart throughout: whether the
 * tutorial is saved as finished, and whether the launcher has released its queue and the camera. A
 * tutorial that breaks off must still release both, or the player would be stuck, but it stays
 * unfinished and is due again.
 */
#include "meta/tutorials/presentation/journal_tutorials.h"

#include <gtest/gtest.h>

#include <functional>

#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_config.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "meta/tutorials/meta_tutorial_fakes.h"
#include "meta/tutorials/presentation/soft_tutorials.h"
#include "storage/player_records.h"

namespace meta {
namespace {

using contracts::EHardTutorialType;
using economy::ECurrencyType;
using testing::SwitchWindow;
using ui::EWindowType;

// Never starts by itself and just counts forced completions, which shows whether the launcher
// ended the soft tutorial.
class MetaTutorialSoftJournal : public ISoftTutorialController {
 public:
  ESoftTutorialType SoftTutorialType() const override { return ESoftTutorialType::SoftJournal; }
  bool CheckCanStart() override { return false; }
  void Start() override {}
  void ForceComplete() override { ++forced; }
  int forced = 0;
};

// The launcher over both journal behaviours on the first day, with a star, at story
// level 2, the tutorials switched on.
struct JournalTutorialsScene {
  // Meets the start conditions of the journal tutorial, so a test can take away one and see its
  // effect. Level 2 equals journalFromLevel and is enough for that tutorial, but is below level 3,
  // where the automatic opening begins.
  JournalTutorialsScene() {
    config.EnableAll();
    config.journalFromLevel = 2;
    config.autoJournalMaxLevel = 5;
    day.SetDayNumber(1);
    progress.SetLevel(2);
    currencies.balances[ECurrencyType::Star] = 1;
    // Counts how often the launcher releases the queue. The handler keeps this, so a scene must
    // not be moved after construction.
    doneSub = launcher.OnDone.Subscribe([this] { ++done; });
  }
  // Tests call this themselves after a window has been requested, so the wait between the request
  // and the window's arrival can be examined as a step of its own.
  void Switch(EWindowType window) { SwitchWindow(windows, listeners, window); }
  // Reads the saved flags and not the launcher, so it can be false although the queue has already
  // been released.
  bool Finished(EHardTutorialType type) const { return HasFlag(state.TutorialState(), type); }

  // Declaration order carries the lifetimes: fakes and storages come before the behaviours
  // constructed from them, and the behaviours before the launcher that gets their addresses. The
  // subscription is last and so is destroyed first, while the launcher still exists.
  testing::MetaTutorialOverlay overlay;
  testing::MetaTutorialText text;
  MetaHardTutorialStateStorage state;
  testing::MetaTutorialConfig config;
  testing::MetaTutorialAnalytics analyticsSink;
  HardTutorialAnalyticsController analytics{analyticsSink, analyticsSink};
  DayStateStorage day;
  testing::MetaTutorialCurrencies currencies;
  storage::PlayerProgressStorage progress;
  storage::QuitCoreContextStorage quitCore;
  testing::MetaTutorialWindows windows;
  testing::MetaTutorialQuestPanel questPanel;
  testing::MetaTutorialQuestList questList;
  testing::MetaTutorialJournalWindow journal;
  MetaTutorialSoftJournal softJournal;

  JournalHardTutorialBehaviour journalTutorial{overlay,    &text,    state,   config,      analytics, day,
                                               currencies, progress, windows, &questPanel, &questList};
  JournalOpenTutorialBehaviour autoOpen{state, config, analytics, progress, quitCore, windows, &journal};
  QuestTutorialLauncher launcher{{&journalTutorial, &autoOpen}, {&softJournal}};
  std::vector<ui::IAfterWindowSwitchListener*> listeners{&journalTutorial, &autoOpen};
  int done = 0;
  engine::Subscription doneSub;
};

// Lets a TEST_F use the scene's members directly. Table tests create a JournalTutorialsScene for
// each row instead, so no state carries over between rows.
class JournalTutorialsTest : public ::testing::Test, public JournalTutorialsScene {};

TEST_F(JournalTutorialsTest, TheJournalTutorialWalksFromTheButtonThroughTheFirstQuestToTheNameEntry) {
  launcher.Launch();
  EXPECT_EQ(softJournal.forced, 1);
  EXPECT_TRUE(launcher.IsBlockCamera());
  EXPECT_EQ(journalTutorial.State(), EJournalHardTutorialState::WaitJournalPanelClicked);
  // The overlay fake keeps the outline as an optional pair, position first and size second, and
  // empty while nothing is framed. Here the frame sits on the quest panel and is 256 wide.
  ASSERT_TRUE(overlay.outline);
  EXPECT_FLOAT_EQ(overlay.outline->first.x, questPanel.position.x);
  EXPECT_FLOAT_EQ(overlay.outline->second.x, 256.0f);
  ASSERT_EQ(overlay.arrows.size(), 1u);
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Down);
  ASSERT_TRUE(text.shown);
  EXPECT_EQ(text.shown->first, EHardTutorialType::Journal);

  // A window switch before the press moves nothing on.
  Switch(EWindowType::Journal);
  EXPECT_EQ(journalTutorial.State(), EJournalHardTutorialState::WaitJournalPanelClicked);
  // Set directly and not through Switch, so the listeners hear of no further change before the
  // press.
  windows.current = EWindowType::MainWindow;

  overlay.OnOutlineClick.Raise();
  EXPECT_EQ(windows.opened, (std::vector<EWindowType>{EWindowType::Journal}));
  // The press takes away the frame, arrow and text at once, while the journal is merely requested.
  // The blocker covers that gap, so no tap gets in before the window arrives.
  EXPECT_TRUE(overlay.blocker);
  EXPECT_FALSE(overlay.outline);
  EXPECT_TRUE(overlay.arrows.empty());
  EXPECT_FALSE(text.shown);
  overlay.OnOutlineClick.Raise();  // another tutorial's press while waiting for the journal
  EXPECT_EQ(windows.opened.size(), 1u);

  // The journal's arrival is what moves the tutorial on: the frame goes to the first quest item,
  // and the blocker has to be lifted or the press on that frame would be swallowed.
  Switch(EWindowType::Journal);
  EXPECT_EQ(journalTutorial.State(), EJournalHardTutorialState::WaitQuestButtonClicked);
  ASSERT_TRUE(overlay.outline);
  EXPECT_FLOAT_EQ(overlay.outline->first.x, questList.item.position.x);
  EXPECT_FLOAT_EQ(overlay.outline->second.x, 392.0f);
  EXPECT_FLOAT_EQ(overlay.outline->second.y, 137.0f);
  ASSERT_EQ(overlay.arrows.size(), 1u);
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Left);
  EXPECT_FALSE(overlay.blocker);

  overlay.OnOutlineClick.Raise();
  EXPECT_EQ(questList.item.activated, 1);
  EXPECT_FALSE(overlay.outline);
  overlay.OnOutlineClick.Raise();
  EXPECT_EQ(questList.item.activated, 1) << "presses in the cutscene state are not the tutorial's";

  Switch(EWindowType::Cutscene);
  Switch(EWindowType::Rename);
  // Reaching the name entry finishes nothing yet. Leaving it does: the switch from Rename back to
  // Cutscene saves the flag, raises done from 0 to 1 and frees the camera.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(launcher.IsBlockCamera());
  Switch(EWindowType::Cutscene);
  EXPECT_TRUE(Finished(EHardTutorialType::Journal));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(launcher.IsBlockCamera());
  // The whole list is compared, so an extra report, such as one from a press that should have been
  // ignored, fails here as well.
  EXPECT_EQ(analyticsSink.Actions(),
            (std::vector<std::string>{"TutorialStart", "JournalOpen", "QuestStart", "TutorialFinish"}));

  Switch(EWindowType::MainWindow);
  EXPECT_EQ(journalTutorial.State(), EJournalHardTutorialState::None);
  EXPECT_EQ(done, 1) << "a later release reaches no one";
  EXPECT_FALSE(journalTutorial.CheckCanStart()) << "finished for good";
}

TEST_F(JournalTutorialsTest, LeavingTheNameEntryStraightForTheMainWindowFinishesAndOpensTheStarsWindow) {
  config.starsWindow = true;
  launcher.Launch();
  overlay.OnOutlineClick.Raise();
  Switch(EWindowType::Journal);
  overlay.OnOutlineClick.Raise();
  // No cutscene follows the name entry this time, so the switch to the main window has to finish
  // the tutorial and release the queue in one go.
  Switch(EWindowType::Rename);
  Switch(EWindowType::MainWindow);
  EXPECT_TRUE(Finished(EHardTutorialType::Journal));
  // The journal was opened earlier in this test, so the last entry is the one that shows what
  // finishing opened.
  EXPECT_EQ(windows.opened.back(), EWindowType::GameCycle);
  EXPECT_EQ(done, 1);
}

TEST_F(JournalTutorialsTest, BackOnTheMainWindowWithoutTheNameEntryTheQueueAndCameraAreReleasedUnfinished) {
  launcher.Launch();
  overlay.OnOutlineClick.Raise();
  Switch(EWindowType::Journal);
  overlay.OnOutlineClick.Raise();
  // The quest was pressed but Rename never appeared. Queue and camera are released all the same,
  // while the missing flag keeps the tutorial due.
  Switch(EWindowType::MainWindow);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(launcher.IsBlockCamera());
  EXPECT_FALSE(Finished(EHardTutorialType::Journal));
}

// Left by another way than the frame, the journal takes the frame along; the tutorial
// goes on from the task's cutscene, or releases the queue unfinished.
TEST(JournalTutorials, TheJournalLeftWithoutThePressOnItsFrameDoesNotHoldTheQueue) {
  // With Cutscene next, done is 0 at first and becomes 1 on the later switch to the main window.
  // With MainWindow next it is 1 at once, and the second switch to the main window must not raise
  // it to 2.
  const struct {
    EWindowType next;
    int doneAtOnce;
  } cases[] = {{EWindowType::Cutscene, 0}, {EWindowType::MainWindow, 1}};
  for (const auto& c : cases) {
    JournalTutorialsScene scene;
    scene.launcher.Launch();
    scene.overlay.OnOutlineClick.Raise();
    scene.Switch(EWindowType::Journal);
    ASSERT_EQ(scene.journalTutorial.State(), EJournalHardTutorialState::WaitQuestButtonClicked);
    scene.Switch(c.next);
    // The frame belonged to an item in the journal; left up, it would point at nothing and keep
    // taking presses in the next window.
    EXPECT_FALSE(scene.overlay.outline) << static_cast<int>(c.next);
    EXPECT_TRUE(scene.overlay.arrows.empty());
    EXPECT_EQ(scene.done, c.doneAtOnce) << static_cast<int>(c.next);
    EXPECT_EQ(scene.questList.item.activated, 0) << "the tutorial does not pay the task itself";
    scene.Switch(EWindowType::MainWindow);
    EXPECT_EQ(scene.done, 1) << "released on the home screen";
    EXPECT_FALSE(scene.launcher.IsBlockCamera());
    EXPECT_FALSE(scene.Finished(EHardTutorialType::Journal)) << "due again without the name entry";
  }
}

TEST_F(JournalTutorialsTest, AnEmptyQuestListGivesTheJournalBackAndReleasesTheQueue) {
  // With no quest item there is nothing to frame, so the tutorial cannot wait for a press and has
  // to end as soon as the journal arrives. The blocker switched on by the first press must go with
  // it.
  questList.empty = true;
  launcher.Launch();
  overlay.OnOutlineClick.Raise();
  ASSERT_TRUE(overlay.blocker);
  Switch(EWindowType::Journal);
  EXPECT_FALSE(overlay.blocker) << "no touch is swallowed for good";
  EXPECT_FALSE(overlay.outline);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Finished(EHardTutorialType::Journal));
}

TEST(JournalTutorials, TheJournalTutorialsStartConditions) {
  struct Case {
    const char* what;
    // Applied to a fresh scene that would start, so each row after the first changes one
    // condition. Level 1, for example, is below the journalFromLevel of 2 and gives false.
    std::function<void(JournalTutorialsScene&)> set;
    bool journalStarts;
  };
  const Case cases[] = {
      {"as set up", [](JournalTutorialsScene&) {}, true},
      {"level one below the bound", [](JournalTutorialsScene& t) { t.progress.SetLevel(1); }, false},
      {"no star", [](JournalTutorialsScene& t) { t.currencies.balances[ECurrencyType::Star] = 0; }, false},
      {"day two", [](JournalTutorialsScene& t) { t.day.SetDayNumber(2); }, false},
      {"a quest passed today", [](JournalTutorialsScene& t) { t.day.SetDayProgress(1); }, false},
      {"switched off", [](JournalTutorialsScene& t) { t.config.enabled[EHardTutorialType::Journal] = false; }, false},
      {"finished", [](JournalTutorialsScene& t) { t.state.SetTutorialState(EHardTutorialType::Journal); }, false},
  };
  for (const Case& c : cases) {
    JournalTutorialsScene t;
    c.set(t);
    // Asks the behaviour itself and not the launcher, so the automatic opening cannot affect the
    // answer.
    EXPECT_EQ(t.journalTutorial.CheckCanStart(), c.journalStarts) << c.what;
  }
}

TEST_F(JournalTutorialsTest, WithoutTheJournalTheTutorialsDoNotStartAndTheLauncherGoesOnAtOnce) {
  JournalHardTutorialBehaviour noJournal{overlay,    &text,    state,   config,  analytics, day,
                                         currencies, progress, windows, nullptr, nullptr};
  JournalOpenTutorialBehaviour noWindow{state, config, analytics, progress, quitCore, windows, nullptr};
  // Level 3 and the return from a level meet the other conditions of the automatic opening, so the
  // null journal window is what keeps it from starting.
  progress.SetLevel(3);
  quitCore.SetQuittedCore(true);
  EXPECT_FALSE(noJournal.CheckCanStart());
  EXPECT_FALSE(noWindow.CheckCanStart());
  QuestTutorialLauncher bare{{&noJournal, &noWindow}, {&softJournal}};
  int bareDone = 0;
  // Subscribed before Launch because, with nothing to start, the launcher raises OnDone during
  // that very call.
  auto sub = bare.OnDone.Subscribe([&] { ++bareDone; });
  bare.Launch();
  EXPECT_EQ(bareDone, 1);
  // The soft tutorial is ended only when a journal tutorial really starts; here it must be left
  // alone.
  EXPECT_EQ(softJournal.forced, 0);
  EXPECT_FALSE(bare.IsBlockCamera());
}

TEST_F(JournalTutorialsTest, WithoutAStarTheAutomaticOpeningIsTriedAndOpensTheJournalAfterEachLevelBelowTheBound) {
  // At level 3 the journal tutorial could start as well, so the star is taken away to let the
  // automatic opening have its turn.
  currencies.balances[ECurrencyType::Star] = 0;
  progress.SetLevel(3);
  quitCore.SetQuittedCore(true);
  launcher.Launch();
  EXPECT_EQ(softJournal.forced, 1) << "any journal tutorial ends the soft one";
  EXPECT_EQ(windows.opened, (std::vector<EWindowType>{EWindowType::Journal}));
  EXPECT_EQ(analyticsSink.Actions(), (std::vector<std::string>{"JournalShowAfterCore"}));
  EXPECT_EQ(std::get<std::int64_t>(analyticsSink.reports[0].parameters.at("Step")), 0);
  // The journal has been requested but has not arrived, so the queue is still held; the switch
  // below releases it.
  EXPECT_EQ(done, 0);
  Switch(EWindowType::Journal);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Finished(EHardTutorialType::AutoOpenJournal)) << "due again after the next level";
  EXPECT_TRUE(autoOpen.CheckCanStart());
}

TEST(JournalTutorials, TheAutomaticOpeningByLevel) {
  struct Case {
    std::int32_t level;
    bool quitted;
    bool starts;
    bool opensJournal;
  };
  // With a bound of 5, levels 3 and 4 open the journal. Level 5 still starts, but saves the
  // tutorial as finished and releases the queue without opening anything. Level 2, and level 3
  // without coming back from a level, do not start at all.
  const Case cases[] = {
      {2, true, false, false},                                                  // below level 3
      {3, false, false, false},                                                 // not back from a level
      {3, true, true, true},    {4, true, true, true}, {5, true, true, false},  // the bound: ends for good at once
  };
  for (const Case& c : cases) {
    JournalTutorialsScene t;
    // Without a star the journal tutorial stays out of the way, so whatever happens after Launch
    // comes from the automatic opening.
    t.currencies.balances[ECurrencyType::Star] = 0;
    t.progress.SetLevel(c.level);
    t.quitCore.SetQuittedCore(c.quitted);
    EXPECT_EQ(t.autoOpen.CheckCanStart(), c.starts) << c.level;
    t.launcher.Launch();
    EXPECT_EQ(!t.windows.opened.empty(), c.opensJournal) << c.level;
    // Of the rows above, the one at level 5 gets here. The finished flag is what separates it from
    // levels 3 and 4, where the opening stays due after the next level.
    if (c.starts && !c.opensJournal) {
      EXPECT_TRUE(t.Finished(EHardTutorialType::AutoOpenJournal));
      EXPECT_EQ(t.done, 1);
    }
  }
}

}  // namespace
}  // namespace meta
