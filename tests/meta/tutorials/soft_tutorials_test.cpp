/*
 * Runs the two soft tutorials, journal and play-level, through whole sessions without a display.
 * The fixture wires steps into controllers and controllers into a launcher; a test then sets
 * balances or saved state, passes time with Seconds, changes windows with Switch, and checks the
 * overlay's arrows and the stored state number. In these tests that number is 1 once started, 3
 * after the tutorial's window has opened and 4, together with a finished flag, at the end. Stars
 * decide which tutorial can run: the journal one needs some, the play-level one needs none.
 */
#include "meta/tutorials/presentation/soft_tutorials.h"

#include <gtest/gtest.h>

#include "app/fibers.h"
#include "board/flow/presentation/play_level_window.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewards/reward_target.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "meta/tutorials/meta_tutorial_fakes.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"
#include "ui/windows/windows_installer.h"

namespace meta {
namespace {

using contracts::EHardTutorialType;
using economy::ECurrencyType;
using testing::SwitchWindow;
using ui::EWindowType;

// Its x of 380 and the arrow offset of 100 are what the tests use to recognise the arrow at the
// play panel.
class MetaTutorialPlayPanel : public economy::IRewardItemTargetPanel {
 public:
  ui::EPanelType Type() const override { return ui::EPanelType::PlayLevel; }
  engine::Vec3 RewardTargetPosition() const override { return {380.0f, -820.0f, 0.0f}; }
  engine::GameObject* RewardTargetTransform() const override { return nullptr; }
  engine::Vec2 RewardTargetSize() const override { return {100.0f, 100.0f}; }
  void Show() override {}
};

class MetaTutorialRewardTargets : public economy::IRewardItemTargetController {
 public:
  void MakeTargetVisible(ECurrencyType) override {}
  engine::Vec2 GetTargetSize(ECurrencyType) const override { return {1, 1}; }
  engine::Vec3 GetTargetPosition(ECurrencyType) const override { return {}; }
  engine::GameObject* GetTargetTransform(ECurrencyType) const override { return nullptr; }
  economy::IRewardItemTargetPanel* GetPanelFromType(ui::EPanelType type) const override {
    // The cast is needed because a const method has to hand out a non-const pointer to its own
    // member. The panel belongs to this object, and other panel types, or hasPanel set to false,
    // give null.
    return hasPanel && type == ui::EPanelType::PlayLevel ? const_cast<MetaTutorialPlayPanel*>(&panel) : nullptr;
  }
  MetaTutorialPlayPanel panel;
  bool hasPanel = true;
};

// Registers the component kinds before handing the library out, so they are known by the time the
// play-level window is instantiated from it.
engine::TemplateLibrary PlayWindowTemplates() {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  board::RegisterPlayLevelWindowComponents(templates);
  return templates;
}

// Both soft tutorials with their steps in binding order, on a real routine runner, on
// the first day with the tutorials switched on and a quiet moment of 5 seconds.
class SoftTutorialsTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the steps and controllers already exist when the
  // tutorials are switched on and the delay is set. A test can likewise change config, day or
  // balances before its first action.
  SoftTutorialsTest() {
    config.EnableAll();
    config.delaySeconds = 5;
    day.SetDayNumber(1);
  }

  // Turns seconds into a whole number of fixed steps. The added 0.5 makes the cast round to the
  // nearest number: a quotient of 239.9999 becomes 240, where plain truncation would give 239 and
  // run one step short.
  void Seconds(float seconds) { app.Step(static_cast<int>(seconds / engine::Application::kFixedStep + 0.5f)); }
  void Switch(EWindowType window) { SwitchWindow(windows, listeners, window); }
  std::int32_t SoftState(EHardTutorialType type) const { return state.GetSoftTutorialState(type); }
  bool Finished(EHardTutorialType type) const { return HasFlag(state.TutorialState(), type); }

  // Declaration order matters from here down, because members are built in this order and
  // destroyed in reverse: the fiber manager takes the application's scene, the steps take the
  // fakes, the controllers take the steps, and the launcher takes the controllers.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  engine::TemplateLibrary templates = PlayWindowTemplates();
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The lambda runs when the view is asked for, and reads templates and root at that moment; both
  // are declared above and so outlive playWindow.
  board::PlayLevelWindowLazyView playWindow{[this]() -> board::PlayLevelWindowView& {
    return ui::InstantiateTemplateView<board::PlayLevelWindowView>(templates, "ui/windows/play_level_window", root);
  }};

  testing::MetaTutorialOverlay overlay;
  MetaHardTutorialStateStorage state;
  testing::MetaTutorialConfig config;
  DayStateStorage day;
  testing::MetaTutorialCurrencies currencies;
  testing::MetaTutorialWindows windows;
  testing::MetaTutorialQuestPanel questPanel;
  testing::MetaTutorialJournalWindow journal;
  testing::MetaTutorialQuestList questList;
  MetaTutorialRewardTargets targets;
  testing::MetaTutorialScenes scenes;

  QuestSoftTutorialBehavior questStep{overlay, state, config, currencies, windows, fibers, &questPanel, &journal};
  JournalSoftTutorialBehavior journalStep{overlay, state, config, fibers, &questList};
  OpenBriefingSoftTutorialBehaviour briefingStep{overlay, state, config, currencies, fibers, &targets};
  PlayLevelSoftTutorialBehaviour playStep{overlay, state, scenes, &playWindow};
  MetaOpenJournalSoftTutorialController softJournal{{&questStep, &journalStep}, state, config, day, currencies};
  MetaPlayLevelSoftTutorialController softPlayLevel{{&briefingStep, &playStep}, state, config, day, currencies};
  SoftTutorialsLauncher launcher{{&softJournal, &softPlayLevel}};
  // The steps are told of a window switch in this order, journal steps before play-level steps.
  // They are the same objects the controllers hold, so a switch reaches steps and controllers
  // alike.
  std::vector<ui::IAfterWindowSwitchListener*> listeners{&questStep, &journalStep, &briefingStep, &playStep};
};

TEST_F(SoftTutorialsTest, TheLauncherStartsBothAndLetsTheQueueGoOnAtOnce) {
  int done = 0;
  auto sub = launcher.OnDone.Subscribe([&] { ++done; });
  // The balance is still 0, so the journal tutorial has no star to work with, yet both states
  // become 1. The single OnDone arrives inside this call, without any frame being stepped.
  launcher.Launch();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(SoftState(EHardTutorialType::SoftJournal), 1) << "started whether or not it can run";
  EXPECT_EQ(SoftState(EHardTutorialType::SoftPlayLevel), 1);
}

// With a delay of 5 seconds, the first 4 seconds are lost by leaving for Settings. The 4.5 seconds
// after the return are still too few, though a clock that had merely paused would stand at 8.5;
// one more second makes 5.5 and brings the arrow.
TEST_F(SoftTutorialsTest, ThePlayPanelArrowWaitsForTheQuietMomentCountedFromTheLastReturnToTheMainWindow) {
  launcher.Launch();  // no star: the soft play-level tutorial can run
  Seconds(4.0f);
  EXPECT_TRUE(overlay.arrows.empty());
  Switch(EWindowType::Settings);
  Seconds(3.0f);
  Switch(EWindowType::MainWindow);
  Seconds(4.5f);
  EXPECT_TRUE(overlay.arrows.empty()) << "the delay started again on the way back";
  // Raised by hand so that the check below proves the step lowers the blocker when it shows its
  // arrow; the fake starts with it off.
  overlay.blocker = true;
  Seconds(1.0f);
  ASSERT_EQ(overlay.arrows.size(), 1u);
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Right);
  EXPECT_FLOAT_EQ(overlay.arrows[0].offset, 100.0f);
  EXPECT_FLOAT_EQ(overlay.arrows[0].position.x, 380.0f);
  EXPECT_FALSE(overlay.blocker);
  Seconds(10.0f);
  EXPECT_EQ(overlay.arrows.size(), 1u) << "one show per quiet moment";
}

TEST_F(SoftTutorialsTest, ThePlayPanelArrowComesAfterItsDelayWhileAFramedTutorialShows) {
  launcher.Launch();
  // Put on the overlay directly, as if another tutorial were showing. The soft arrow neither waits
  // for the frame to go nor removes it.
  overlay.ShowOutline({0, 0, 0}, {200, 200});  // the room's icon framed
  Seconds(5.5f);
  ASSERT_EQ(overlay.arrows.size(), 1u);
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Right);
  EXPECT_TRUE(overlay.IsOutlineActivated()) << "the frame stays";
}

// Follows the play-level tutorial through 1, 3 and 4. Both of its arrows point right, so the
// offset tells them apart: 100 at the panel, 250 at the Play button.
TEST_F(SoftTutorialsTest, ThePlayLevelTutorialPointsAtPlayAndEndsForGoodWhenTheWindowCloses) {
  launcher.Launch();
  Seconds(6.0f);
  playWindow.Get();  // the window's view, made as the window opens
  Switch(EWindowType::PlayLevel);
  EXPECT_EQ(SoftState(EHardTutorialType::SoftPlayLevel), 3);
  ASSERT_EQ(overlay.arrows.size(), 1u) << "the panel arrow went; the Play arrow came in the same switch";
  // Read from the instantiated template instead of a constant, so moving the button in the
  // template does not break the check.
  const engine::Vec2 play = playWindow.Get().CurrentVariant().ButtonPlay()->Owner().WorldPosition();
  EXPECT_FLOAT_EQ(overlay.arrows[0].position.x, play.x);
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Right);
  EXPECT_FLOAT_EQ(overlay.arrows[0].offset, 250.0f);

  Switch(EWindowType::MainWindow);
  EXPECT_TRUE(overlay.arrows.empty());
  EXPECT_EQ(SoftState(EHardTutorialType::SoftPlayLevel), 4);
  EXPECT_TRUE(Finished(EHardTutorialType::SoftPlayLevel));
  // Twice the delay is allowed to pass on the main window before reopening, so a panel arrow that
  // came back would also be caught by the empty list below.
  Seconds(10.0f);
  Switch(EWindowType::PlayLevel);
  EXPECT_TRUE(overlay.arrows.empty()) << "not shown again";
}

// The window is still PlayLevel when the tutorial ends: the step hears of the scene change through
// the switcher it was given, with no window switch in between.
TEST_F(SoftTutorialsTest, StartingTheStoryLevelFromThePlayLevelWindowEndsTheTutorial) {
  launcher.Launch();
  Switch(EWindowType::PlayLevel);
  scenes.Activate(app::ESceneType::CoreStory);
  EXPECT_TRUE(Finished(EHardTutorialType::SoftPlayLevel));
  EXPECT_TRUE(overlay.arrows.empty());
}

TEST_F(SoftTutorialsTest, TheJournalTutorialPointsAtTheButtonThenAtTheFirstQuestAndEndsWhenTheJournalCloses) {
  // Written straight into the map, so no change event fires and Launch is what starts the
  // tutorial. One star also keeps the play-level arrow away, which is why a single arrow is
  // expected.
  currencies.balances[ECurrencyType::Star] = 1;
  launcher.Launch();
  Seconds(5.5f);
  ASSERT_EQ(overlay.arrows.size(), 1u);
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Down);
  EXPECT_FLOAT_EQ(overlay.arrows[0].position.y, questPanel.position.y);
  EXPECT_FLOAT_EQ(overlay.arrows[0].offset, 128.0f);

  // Opening the journal removes the button arrow in the same call. The quest arrow comes from a
  // routine, so the list is empty until frames are stepped.
  Switch(EWindowType::Journal);
  EXPECT_EQ(SoftState(EHardTutorialType::SoftJournal), 3);
  EXPECT_TRUE(overlay.arrows.empty());
  overlay.blocker = true;
  app.Step(2);
  ASSERT_EQ(overlay.arrows.size(), 1u) << "the quest arrow follows on the next frame";
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Left);
  EXPECT_FLOAT_EQ(overlay.arrows[0].position.x, questList.item.position.x);
  EXPECT_FALSE(overlay.blocker);

  // Showing the designs hides the quest arrow without removing it, so index 0 stays valid, and
  // going back to the quests makes the same arrow visible again.
  journal.OnShowContainer.Raise(EJournalWindowType::Designs);
  EXPECT_FALSE(overlay.arrows[0].visible);
  journal.OnShowContainer.Raise(EJournalWindowType::Quests);
  EXPECT_TRUE(overlay.arrows[0].visible);

  // Leaving through a window opened on top of the journal counts as leaving it.
  Switch(EWindowType::Shop);
  EXPECT_EQ(SoftState(EHardTutorialType::SoftJournal), 4);
  EXPECT_TRUE(Finished(EHardTutorialType::SoftJournal));
  EXPECT_TRUE(overlay.arrows.empty());
  Switch(EWindowType::MainWindow);
  Seconds(10.0f);
  EXPECT_TRUE(overlay.arrows.empty()) << "not shown again";
}

// The journal opens after 2 of the 5 seconds, while the button arrow is still pending. The state
// goes straight to 3, and the last 6 seconds run well past the moment the arrow was due, so a
// routine left running would add a second one.
TEST_F(SoftTutorialsTest, OpeningTheJournalBeforeTheQuietMomentSkipsTheButtonArrow) {
  currencies.balances[ECurrencyType::Star] = 2;
  launcher.Launch();
  Seconds(2.0f);
  Switch(EWindowType::Journal);
  EXPECT_EQ(SoftState(EHardTutorialType::SoftJournal), 3);
  app.Step(2);
  ASSERT_EQ(overlay.arrows.size(), 1u);
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Left);
  Seconds(6.0f);
  EXPECT_EQ(overlay.arrows.size(), 1u) << "the cancelled button arrow never comes";
}

TEST_F(SoftTutorialsTest, AForceCompletedJournalTutorialPointsNowhereEvenWithStars) {
  currencies.balances[ECurrencyType::Star] = 3;
  // Done before Launch, so the launcher meets a tutorial that is already finished and must not
  // bring it back. The three stars keep the play-level tutorial out as well, so an empty arrow
  // list speaks for both.
  softJournal.ForceComplete();
  EXPECT_EQ(SoftState(EHardTutorialType::SoftJournal), 4);
  EXPECT_TRUE(Finished(EHardTutorialType::SoftJournal));
  launcher.Launch();
  Switch(EWindowType::Settings);
  Switch(EWindowType::MainWindow);
  Seconds(10.0f);
  EXPECT_TRUE(overlay.arrows.empty());
}

TEST_F(SoftTutorialsTest, OnALaterDayTheLastStarStartsNothingButTheMainWindowStillGetsThePanelArrow) {
  day.SetDayNumber(2);
  currencies.balances[ECurrencyType::Star] = 1;
  // Goes through AddCurrency because the event is the point: the balance drops from 1 to 0 and the
  // controller hears of it. Launch is not called in this test.
  currencies.AddCurrency(ECurrencyType::Star, -1);
  EXPECT_EQ(SoftState(EHardTutorialType::SoftPlayLevel), 1) << "the balance at 0 calls Start, which only records it";
  // The trip to Settings and back gives the step its return to the main window, from which the 5
  // seconds are counted; 5.5 seconds later the arrow is there.
  Switch(EWindowType::Settings);
  Switch(EWindowType::MainWindow);
  Seconds(5.5f);
  ASSERT_EQ(overlay.arrows.size(), 1u);
  EXPECT_EQ(overlay.arrows[0].direction, EArrowDirection::Right);
}

// The counterpart of the later-day test, on the fixture's day 1. Without a launch or a window
// switch, the event for the last star is enough to start the delay, and opening the window then
// moves the state to 3.
TEST_F(SoftTutorialsTest, ASpentLastStarOnTheFirstDayStartsThePlayLevelTutorial) {
  currencies.balances[ECurrencyType::Star] = 1;
  currencies.AddCurrency(ECurrencyType::Star, -1);
  Seconds(5.5f);
  ASSERT_EQ(overlay.arrows.size(), 1u);
  Switch(EWindowType::PlayLevel);
  EXPECT_EQ(SoftState(EHardTutorialType::SoftPlayLevel), 3);
}

// Separates showing from ending. The saved 3 is enough for the step to show its arrow when the
// window opens, but closing the window finishes the tutorial only after the controller has really
// started its steps, which four stars prevent at first.
TEST_F(SoftTutorialsTest, WithASavedPlayStateOfThreeThePlayArrowShowsAtEveryOpeningButOnlyAStartedTutorialEnds) {
  state.SetSoftTutorialState(EHardTutorialType::SoftPlayLevel, 3);
  currencies.balances[ECurrencyType::Star] = 4;
  playWindow.Get();
  launcher.Launch();  // with stars the play-level tutorial cannot start its steps
  Switch(EWindowType::PlayLevel);
  EXPECT_EQ(overlay.arrows.size(), 1u);
  Switch(EWindowType::MainWindow);
  EXPECT_FALSE(Finished(EHardTutorialType::SoftPlayLevel));
  Switch(EWindowType::PlayLevel);
  EXPECT_EQ(overlay.arrows.size(), 1u);

  // A direct write raises no change event, so Start is called by hand. The play-level window is
  // still open at this point, and the next switch closes it and ends the tutorial.
  currencies.balances[ECurrencyType::Star] = 0;
  softPlayLevel.Start();
  Switch(EWindowType::MainWindow);
  EXPECT_TRUE(Finished(EHardTutorialType::SoftPlayLevel));
  EXPECT_EQ(SoftState(EHardTutorialType::SoftPlayLevel), 4);
}

TEST_F(SoftTutorialsTest, TheSoftTutorialsShowNothingWhileSwitchedOff) {
  // An empty map means switched off for each type. Launch still records state 1, but the return to
  // the main window brings no arrow and opening the play-level window does not move the state to
  // 3.
  config.enabled.clear();
  launcher.Launch();
  Switch(EWindowType::Settings);
  Switch(EWindowType::MainWindow);
  Seconds(10.0f);
  Switch(EWindowType::PlayLevel);
  EXPECT_TRUE(overlay.arrows.empty());
  EXPECT_EQ(SoftState(EHardTutorialType::SoftPlayLevel), 1);
}

// A step that reports a number outside the tutorial's states.
class MetaTutorialStrayStep : public ISoftTutorialPlayLevelStep {
 public:
  // Reports a valid state of its own and is ready at once, while Start does nothing, so the
  // numbers the controller receives are exactly those the test raises through OnDone.
  EPlayLevelSoftTutorialState State() const override { return EPlayLevelSoftTutorialState::PlayLevel; }
  bool CheckAvailable() override { return true; }
  void Start() override {}
};

TEST(SoftTutorialController, AStateOutsideTheEnumerationIsLoggedAndIgnored) {
  MetaHardTutorialStateStorage state;
  testing::MetaTutorialConfig config;
  config.EnableAll();
  DayStateStorage day;
  testing::MetaTutorialCurrencies currencies;
  MetaTutorialStrayStep step;
  MetaPlayLevelSoftTutorialController controller{{&step}, state, config, day, currencies};
  // Declared before the subscription that writes to it, so it is destroyed after it.
  std::vector<std::string> lines;
  auto log =
      engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  controller.Start();
  step.OnDone.Raise(9);
  EXPECT_EQ(state.GetSoftTutorialState(EHardTutorialType::SoftPlayLevel), 1);
  // Exactly one line also means that Start itself logged nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "EPlayLevelSoftTutorialState not have state 9");
  // The stray 9 has not stopped the controller from listening: with this one step, a valid 3 still
  // finishes the tutorial.
  step.OnDone.Raise(3);
  EXPECT_TRUE(HasFlag(state.TutorialState(), EHardTutorialType::SoftPlayLevel));
}

}  // namespace
}  // namespace meta
