/*
 * Checks the tutorials that point at things inside an open window: two for the play-level window,
 * picked by a chooser, and one for the building window. Each test builds a fresh scene struct that
 * wires the real controllers to fakes, then plays the user by raising events such as an outline
 * press or a variant change. Results are read from the overlay, the text box, the finished flags
 * and the reported actions. The play-level tutorials react within the call, while the building one
 * needs a frame before its first arrows.
 */
#include "meta/tutorials/presentation/window_tutorials.h"

#include <gtest/gtest.h>

#include "app/fibers.h"
#include "engine/app/application.h"
#include "meta/buildings/building_window.h"
#include "meta/tutorials/hard_tutorial_config.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "meta/tutorials/meta_tutorial_fakes.h"

namespace meta {
namespace {

using contracts::EHardTutorialType;
using economy::ECurrencyType;
using ui::EWindowType;

// Both play-level window tutorials and their chooser, switched on, with one PreBoost1.
struct WindowTutorialsScene {
  // One PreBoost1 and everything switched on is the state in which the pre-booster tutorial is
  // ready, so a test changes just what should make a difference.
  WindowTutorialsScene() {
    config.EnableAll();
    currencies.balances[ECurrencyType::PreBoost1] = 1;
  }
  // Calls the chooser directly with the main window as the old one; no window stack takes part.
  void OpenPlayLevel() { chooser.OnAfterWindowSwitch(EWindowType::PlayLevel, EWindowType::MainWindow); }
  bool Finished(EHardTutorialType type) const { return HasFlag(state.TutorialState(), type); }

  testing::MetaTutorialOverlay overlay;
  testing::MetaTutorialText text;
  MetaHardTutorialStateStorage state;
  testing::MetaTutorialConfig config;
  testing::MetaTutorialAnalytics analyticsSink;
  // The same fake is passed twice, since it both receives the events and writes the common
  // parameters.
  HardTutorialAnalyticsController analytics{analyticsSink, analyticsSink};
  testing::MetaTutorialCurrencies currencies;
  testing::MetaTutorialUnlocks unlocks;
  testing::MetaTutorialInfiniteBoosters infinite;
  testing::MetaTutorialPreboosts preboosts;
  PlayLevelPreboostTutorialController preboost{overlay,    &text,   state,    analytics,
                                               currencies, unlocks, infinite, &preboosts};
  PlayLevelInfinitePreboostTutorialController infinitePreboost{overlay, &text, state, infinite, &preboosts};
  // Declared last because it takes the two tutorials and the state, which have to be built before
  // it.
  PlayLevelWindowTutorialController chooser{{&preboost, &infinitePreboost}, config, state};
};

TEST(PlayLevelWindowTutorials, ThePreboostTutorialFramesTheFirstSlotAndItsPressSelectsItOnce) {
  WindowTutorialsScene s;
  s.OpenPlayLevel();
  ASSERT_TRUE(s.overlay.outline);
  // Slot 0 of the fake lies at x -300 and y -200, so a frame left at the origin would fail both
  // comparisons.
  const engine::Vec2 slot = s.preboosts.GetPreboostPosition(0);
  EXPECT_FLOAT_EQ(s.overlay.outline->first.x, slot.x);
  EXPECT_FLOAT_EQ(s.overlay.outline->first.y, slot.y);
  EXPECT_FLOAT_EQ(s.overlay.outline->second.x, 256.0f);
  ASSERT_EQ(s.overlay.arrows.size(), 1u);
  EXPECT_EQ(s.overlay.arrows[0].direction, EArrowDirection::Down);
  EXPECT_FLOAT_EQ(s.overlay.arrows[0].offset, 128.0f);
  ASSERT_TRUE(s.text.shown);
  EXPECT_EQ(s.text.shown->first, EHardTutorialType::PlayLevelPreboost);

  // One press does the whole ending: it selects slot 0, clears frame, arrow and text, sets the
  // finished flag and sends the last two reports.
  s.overlay.OnOutlineClick.Raise();
  EXPECT_EQ(s.preboosts.selected, (std::vector<std::int32_t>{0}));
  EXPECT_FALSE(s.overlay.outline);
  EXPECT_TRUE(s.overlay.arrows.empty());
  EXPECT_FALSE(s.text.shown);
  EXPECT_TRUE(s.Finished(EHardTutorialType::PlayLevelPreboost));
  EXPECT_EQ(s.analyticsSink.Actions(), (std::vector<std::string>{"TutorialStart", "PreboostClick", "TutorialFinish"}));

  // The fake raises the event even with no frame up. The count staying at 1 shows that the
  // finished tutorial no longer answers presses.
  s.overlay.OnOutlineClick.Raise();
  EXPECT_EQ(s.preboosts.selected.size(), 1u) << "a later press is not the tutorial's";
  s.OpenPlayLevel();
  EXPECT_FALSE(s.overlay.outline) << "not shown again";
}

// Table of openings. In each row the columns from running to finished are the situation; shows and
// slot are the expected outcome, with None meaning no frame at all.
TEST(PlayLevelWindowTutorials, WhichTutorialAnOpeningShows) {
  struct Case {
    const char* what;
    std::vector<ECurrencyType> running;
    // Replaces the one PreBoost1 the scene starts with.
    std::int32_t preBoosts;
    bool preboostOn;
    bool locked;
    // Written as the whole saved state before the opening, so None means nothing has been finished
    // yet.
    EHardTutorialType finished;
    EHardTutorialType shows;
    // Index of the framed slot, one less than the booster's number. With boosters 3 and 2 running,
    // listed in that order, 1 is expected: the lowest running one wins, whatever the order. Not
    // looked at when nothing is shown.
    std::int32_t slot;
  };
  const Case cases[] = {
      {"owned booster", {}, 1, true, false, EHardTutorialType::None, EHardTutorialType::PlayLevelPreboost, 0},
      {"owned but an infinite one runs",
       {ECurrencyType::InfinitePreBoost1},
       1,
       true,
       false,
       EHardTutorialType::None,
       EHardTutorialType::PlayLevelInfinitePreboost,
       0},
      {"second and third infinite run",
       {ECurrencyType::InfinitePreBoost3, ECurrencyType::InfinitePreBoost2},
       0,
       true,
       false,
       EHardTutorialType::None,
       EHardTutorialType::PlayLevelInfinitePreboost,
       1},
      {"pre-booster tutorial switched off",
       {ECurrencyType::InfinitePreBoost3},
       0,
       false,
       false,
       EHardTutorialType::None,
       EHardTutorialType::PlayLevelInfinitePreboost,
       2},
      {"none owned, none infinite", {}, 0, true, false, EHardTutorialType::None, EHardTutorialType::None, 0},
      {"booster still locked", {}, 3, true, true, EHardTutorialType::None, EHardTutorialType::None, 0},
      {"pre-booster tutorial finished, an infinite one runs",
       {ECurrencyType::InfinitePreBoost1},
       1,
       true,
       false,
       EHardTutorialType::PlayLevelPreboost,
       EHardTutorialType::PlayLevelInfinitePreboost,
       0},
  };
  for (const Case& c : cases) {
    // A new scene per row, so a tutorial finished or shown in one row cannot affect the next.
    WindowTutorialsScene s;
    s.infinite.running = c.running;
    s.currencies.balances[ECurrencyType::PreBoost1] = c.preBoosts;
    s.config.enabled[EHardTutorialType::PlayLevelPreboost] = c.preboostOn;
    if (c.locked) s.unlocks.locked[ECurrencyType::PreBoost1] = true;
    s.state.SetTutorialState(c.finished);
    s.OpenPlayLevel();
    const bool shown = s.overlay.outline.has_value();
    EXPECT_EQ(shown, c.shows != EHardTutorialType::None) << c.what;
    // Nothing more to compare, and the lines below dereference optionals that are empty when no
    // tutorial is shown.
    if (!shown) continue;
    EXPECT_EQ(s.text.shown->first, c.shows) << c.what;
    // The slots differ in x, so x alone identifies the slot: 0 is at -300, 1 at 0 and 2 at 300.
    EXPECT_FLOAT_EQ(s.overlay.outline->first.x, s.preboosts.GetPreboostPosition(c.slot).x) << c.what;
  }
}

// Unlike the pre-booster tutorial, this one takes the press as an acknowledgement: it sets its own
// finished flag but selects no slot and sends no report.
TEST(PlayLevelWindowTutorials, TheInfiniteTutorialEndsOnItsPressSelectingAndReportingNothing) {
  WindowTutorialsScene s;
  s.infinite.running = {ECurrencyType::InfinitePreBoost2};
  s.OpenPlayLevel();
  ASSERT_TRUE(s.overlay.outline);
  s.overlay.OnOutlineClick.Raise();
  EXPECT_TRUE(s.Finished(EHardTutorialType::PlayLevelInfinitePreboost));
  EXPECT_FALSE(s.Finished(EHardTutorialType::PlayLevelPreboost));
  EXPECT_TRUE(s.preboosts.selected.empty());
  EXPECT_TRUE(s.analyticsSink.reports.empty());
  EXPECT_FALSE(s.overlay.outline);

  // Once the infinite time is over, a later opening gets the pre-booster tutorial.
  s.infinite.running.clear();
  s.OpenPlayLevel();
  ASSERT_TRUE(s.text.shown);
  EXPECT_EQ(s.text.shown->first, EHardTutorialType::PlayLevelPreboost);
}

TEST(PlayLevelWindowTutorials, WithoutTheWindowsBoosterSlotsNeitherTutorialIsReady) {
  WindowTutorialsScene s;
  s.infinite.running = {ECurrencyType::InfinitePreBoost1};
  // Built beside the scene's own controllers, which do have slots; these two get null and are
  // asked directly, without the chooser.
  PlayLevelPreboostTutorialController preboost{s.overlay,    &s.text,   s.state,    s.analytics,
                                               s.currencies, s.unlocks, s.infinite, nullptr};
  PlayLevelInfinitePreboostTutorialController infinitePreboost{s.overlay, &s.text, s.state, s.infinite, nullptr};
  EXPECT_FALSE(infinitePreboost.IsReady());
  // Cleared so that the missing slots are the one obstacle left for the pre-booster tutorial: a
  // booster is owned, none is locked and no infinite one runs.
  s.infinite.running.clear();
  EXPECT_FALSE(preboost.IsReady());
}

// The first call opens a different window, the second leaves the play-level window. The chooser
// has to look at the new window, since reacting to the old one would show a tutorial on closing.
TEST(PlayLevelWindowTutorials, OnlyTheOpeningOfThePlayLevelWindowShowsATutorial) {
  WindowTutorialsScene s;
  s.chooser.OnAfterWindowSwitch(EWindowType::Shop, EWindowType::MainWindow);
  s.chooser.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::PlayLevel);
  EXPECT_FALSE(s.overlay.outline);
}

// Three slots at y 100 and a confirm button at y -300, so the number of arrows and their y tell
// which step is pointing. The tests raise the window's events themselves.
class TutorialBuildingWindow : public IBuildingWindow {
 public:
  bool ForcedEditMode() const override { return forced; }
  engine::Vec3 ConfirmButtonPosition() const override { return {0.0f, -300.0f, 0.0f}; }
  std::vector<engine::Vec3> GetSlotPositions() const override {
    return {{-200.0f, 100.0f, 0.0f}, {0.0f, 100.0f, 0.0f}, {200.0f, 100.0f, 0.0f}};
  }
  bool forced = true;
};

// The building window's tutorial over a running scene (its pointing step waits a frame).
struct BuildingTutorialScene {
  BuildingTutorialScene() { config.EnableAll(); }
  void Frame() { app.Step(1); }
  bool Finished() const { return HasFlag(state.TutorialState(), EHardTutorialType::BuildingWindow); }

  // Comes first because the fiber manager below takes its scene, and is therefore destroyed last.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  testing::MetaTutorialOverlay overlay;
  testing::MetaTutorialText text;
  MetaHardTutorialStateStorage state;
  testing::MetaTutorialConfig config;
  testing::MetaTutorialAnalytics analyticsSink;
  HardTutorialAnalyticsController analytics{analyticsSink, analyticsSink};
  TutorialBuildingWindow window;
  // Takes all the fakes above, so it stays the last member.
  BuildingWindowTutorialController tutorial{overlay, &text, state, config, analytics, fibers, &window};
};

TEST(BuildingWindowTutorial, PointsAtTheVariantsThenAtConfirmAndFinishesOnClosing) {
  BuildingTutorialScene s;
  // Sets the step at once, but the arrows wait for the next frame, when the slot positions can be
  // relied on. Without the Frame call below the list would stay empty.
  s.window.OnAfterShow.Raise();
  EXPECT_EQ(s.tutorial.Step(), EBuildingWindowTutorialStep::WaitDesignSelection);
  EXPECT_TRUE(s.overlay.arrows.empty()) << "the slots are laid out in the window's first frame";
  s.Frame();
  ASSERT_EQ(s.overlay.arrows.size(), 3u);
  EXPECT_FLOAT_EQ(s.overlay.arrows[2].position.x, 200.0f);
  EXPECT_EQ(s.overlay.arrows[0].direction, EArrowDirection::Down);
  EXPECT_FLOAT_EQ(s.overlay.arrows[0].offset, 64.0f);
  ASSERT_TRUE(s.text.shown);
  EXPECT_EQ(s.text.shown->first, EHardTutorialType::BuildingWindow);

  // The first choice swaps the three slot arrows for a single one at the confirm button and hides
  // the text.
  s.window.OnVariantChanged.Raise(1);
  ASSERT_EQ(s.overlay.arrows.size(), 1u);
  EXPECT_FLOAT_EQ(s.overlay.arrows[0].position.y, -300.0f);
  EXPECT_FALSE(s.text.shown);
  // A second choice finds the tutorial already waiting for confirmation. It adds no arrow and, as
  // the list of actions further down shows, no second "DesignChange".
  s.window.OnVariantChanged.Raise(2);
  EXPECT_EQ(s.overlay.arrows.size(), 1u) << "later choices leave the one confirm arrow";
  EXPECT_EQ(s.tutorial.Step(), EBuildingWindowTutorialStep::WaitConfirm);

  s.window.OnBeforeHide.Raise();
  EXPECT_TRUE(s.overlay.arrows.empty());
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(s.analyticsSink.Actions(), (std::vector<std::string>{"TutorialStart", "DesignChange", "TutorialFinish"}));

  s.window.OnAfterShow.Raise();
  s.Frame();
  EXPECT_TRUE(s.overlay.arrows.empty()) << "finished for good";
}

// The window closes in the same frame it was shown, while the pointing routine is still waiting.
TEST(BuildingWindowTutorial, ClosingBeforeAChoiceFinishesItAndLeavesNoLateArrows) {
  BuildingTutorialScene s;
  s.window.OnAfterShow.Raise();
  s.window.OnBeforeHide.Raise();
  // Gives that routine its chance to run; had closing not cancelled it, three arrows would appear
  // here over a closed window.
  s.Frame();
  EXPECT_TRUE(s.overlay.arrows.empty());
  EXPECT_FALSE(s.text.shown);
  EXPECT_TRUE(s.Finished());
  // The same three actions as in a full run: closing early still passes through the step that
  // reports "DesignChange", although no variant was chosen.
  EXPECT_EQ(s.analyticsSink.Actions(), (std::vector<std::string>{"TutorialStart", "DesignChange", "TutorialFinish"}));
}

// Each pass breaks one condition and keeps the other: first the tutorial is enabled but edit mode
// is not forced, then edit mode is forced but the tutorial is switched off.
TEST(BuildingWindowTutorial, StaysQuietOutsideTheForcedEditModeOrWhenSwitchedOff) {
  for (const bool forced : {false, true}) {
    BuildingTutorialScene s;
    s.window.forced = forced;
    if (forced) s.config.enabled[EHardTutorialType::BuildingWindow] = false;
    s.window.OnAfterShow.Raise();
    s.Frame();
    s.window.OnVariantChanged.Raise(0);
    // The full sequence of events is played, closing included, because closing is what finishes a
    // running tutorial; one that never began must neither set its flag nor report.
    s.window.OnBeforeHide.Raise();
    EXPECT_TRUE(s.overlay.arrows.empty()) << forced;
    EXPECT_FALSE(s.Finished()) << forced;
    EXPECT_TRUE(s.analyticsSink.reports.empty()) << forced;
  }
}

}  // namespace
}  // namespace meta
