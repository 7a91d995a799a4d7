// The room event's tap-the-icon tutorial in the home scene: switched on by configuration,
// once per event run, waiting for the icon panel, and a tap on its frame entering the room.
#include "events/room/home/event_room_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "events/battle_pass_test_support.h"
#include "events/event_room_level_support.h"
#include "events/room/scene/room_settings.h"
#include "fakes/texts.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"

namespace event_room_tutorial_test {

using events::EEventRoomTutorialType;

// Keeps the last values it was given and can raise the outline click itself, so a test plays both
// the screen and the player's finger.
class RecordingTutorialUi : public meta::IHardTutorialUIController {
 public:
  bool IsArrowActive() const override { return arrows > 0; }
  bool IsOutlineActivated() const override { return outline; }
  void ShowOutline(engine::Vec3 position, engine::Vec2 size) override {
    outline = true;
    outlineAt = position;
    outlineSize = size;
  }
  void HideOutline() override { outline = false; }
  void PlaceArrow(engine::Vec3, meta::EArrowDirection direction, float offset) override {
    // Arrows are counted, not flagged, so an arrow placed twice without a removal in between shows
    // up as 2.
    ++arrows;
    arrowDirection = direction;
    arrowOffset = offset;
  }
  void RemoveAllArrows() override { arrows = 0; }
  void SetInvisibleBlockerEnabled(bool enabled) override { blocker = enabled; }
  void SetArrowVisible(bool) override {}
  bool outline = false;
  // Starts as true, so a check that the blocker is off passes only if the tutorial switched it
  // off.
  bool blocker = true;
  int arrows = 0;
  engine::Vec3 outlineAt;
  engine::Vec2 outlineSize;
  // Starts as Up, so finding Left later proves that the direction was passed in.
  meta::EArrowDirection arrowDirection = meta::EArrowDirection::Up;
  float arrowOffset = 0.0f;
};

// The text and its anchor are pushed together, so entry i of one list belongs to entry i of the
// other, and the list's size tells how often a text was shown.
class RecordingText : public board::IHardTutorialText {
 public:
  void Show(const std::string& text, engine::Vec2 anchor, bool) override {
    shown.push_back(text);
    anchors.push_back(anchor);
  }
  void Show(contracts::EHardTutorialType, int) override {}
  void Hide() override { ++hidden; }
  void HideAtOnce() override { ++hiddenAtOnce; }
  void ShowCoreTutorial(const std::string&, int) override {}
  std::vector<std::string> shown;
  std::vector<engine::Vec2> anchors;
  // The two ways of hiding have separate counters, because a test has to tell a text that fades
  // from one that is gone at once.
  int hidden = 0;
  int hiddenAtOnce = 0;
};

class IconPanel : public events::IEventRoomPanel {
 public:
  engine::Vec3 Position() const override { return position; }
  bool IsShow() const override { return shown; }
  void UpdateMarker(bool) override {}
  engine::Vec3 position{120, 640, 0};
  // Hidden at first, so a started tutorial has to wait until the test shows the panel.
  bool shown = false;
};

class RecordingSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  // Records the request without switching anything, so the home scene stays in place after the tap
  // and can be examined.
  void Activate(app::ESceneType sceneType) override { activated.push_back(sceneType); }
  std::vector<app::ESceneType> activated;
};

// Wraps the entries in the list object the configuration provider reads. Several entries are
// passed as one string with the commas already between them.
std::string Steps(const std::string& entries) { return R"({"_stepList":[)" + entries + "]}"; }

struct HomeScene {
  explicit HomeScene(const std::string& config) {
    // The provider was built with the database while it was still empty, so the text has to be put
    // in before Initialize reads it.
    database.texts[config::EConfigType::Event2DLocationTutorial] = config;
    provider.Initialize();
    // The tutorial behaviour already exists when this binding is made. It takes the text through a
    // Lazy on the scope, so binding here is early enough as long as no tutorial has run.
    scope.BindInstance(text).As<board::IHardTutorialText>();
    room.SetStarted(true);
  }
  // The members are built from top to bottom and hold references to one another, so their order
  // matters: the fibers need this application's scene, and the behaviour needs nearly everything
  // declared above it.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  bp_testing::TextConfigDatabase database;
  events::EventRoomHardTutorialConfigProvider provider{database};
  engine::di::Scope scope{"home"};
  RecordingText text;
  RecordingTutorialUi ui;
  IconPanel panel;
  fakes::Texts localization;
  app::FiberManager fibers{app.GetScene()};
  RecordingSwitcher switcher;
  testing_room::RoomEventStandIn room;
  events::EventRoomTapIconTutorialBehavior tapIcon{
      provider,      ui, engine::di::Lazy<board::IHardTutorialText>(scope), panel, localization, fibers, switcher,
      room.Storage()};
  // The controller holds the behaviour by pointer. Declared after it, the controller is destroyed
  // first and does not outlive what it points to.
  events::EventRoomTutorialController controller{provider, room.Storage(), {&tapIcon}};
};

TEST(EventRoomTutorialConfig, AKindIsOnByItsLatestEntryAndUnknownNamesArePassedOver) {
  struct Case {
    const char* name;
    std::string config;
    bool enabled;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"no record", "", false, ""},
      {"no list", "{}", false, ""},
      {"by name", Steps(R"({"Name":"TapIcon","Description":"EventRoom/T","Enabled":true})"), true, "EventRoom/T"},
      {"by number", Steps(R"({"Name":"1","Description":"","Enabled":true})"), true, ""},
      {"the later entry wins",
       Steps(
           R"({"Name":"TapIcon","Description":"A","Enabled":true},{"Name":"TapIcon","Description":"B","Enabled":false})"),
       false, "B"},
      {"case matters", Steps(R"({"Name":"tapicon","Description":"A","Enabled":true})"), false, ""},
  };
  for (const auto& c : cases) {
    bp_testing::TextConfigDatabase database;
    // An empty string in a case means that no text is stored at all, which is a different
    // situation from the stored "{}"; both must leave the tutorial off.
    if (!c.config.empty()) database.texts[config::EConfigType::Event2DLocationTutorial] = c.config;
    events::EventRoomHardTutorialConfigProvider provider{database};
    provider.Initialize();
    // With A enabled and then B disabled under the same name, the answer is off with text "B": the
    // later entry replaces the earlier one whole. The number 1 written as a name also finds
    // TapIcon, while "tapicon" does not.
    EXPECT_EQ(provider.CheckTutorialEnabled(EEventRoomTutorialType::TapIcon), c.enabled) << c.name;
    // The text is answered even for a kind that is switched off, as with "B", so a text alone does
    // not mean that the tutorial may run.
    EXPECT_EQ(provider.GetTutorialLocale(EEventRoomTutorialType::TapIcon), c.text) << c.name;
  }
}

// The text stands at six tenths across and up, flipped, wherever the icon is.
TEST(EventRoomTapIconTutorial, TheTextStandsAtItsPlaceWhereverTheIconIs) {
  for (const float iconHeight : {0.73f, 0.6f, 0.55f, 0.3f}) {
    HomeScene home(Steps(R"({"Name":"TapIcon","Description":"EventRoom/TUTORIAL_TAP_ICON","Enabled":true})"));
    // The icon's height runs from 0.73 * 1920 = 1401.6 down to 0.3 * 1920 = 576, so the anchor is
    // checked with the icon above and below the text's own place.
    home.panel.position.y = iconHeight * 1920.0f;
    home.panel.shown = true;
    home.controller.TryRunTutorial(EEventRoomTutorialType::TapIcon);
    home.app.Step(2);
    ASSERT_EQ(home.text.anchors.size(), 1u) << iconHeight;
    EXPECT_FLOAT_EQ(home.text.anchors[0].x, 0.6f) << iconHeight;
    EXPECT_FLOAT_EQ(home.text.anchors[0].y, 0.6f) << iconHeight;
    // No tap has ended the tutorial here, so it is disposed by hand before this pass's scene goes
    // away.
    home.tapIcon.Dispose();
  }
}

TEST(EventRoomTapIconTutorial, WaitsForTheIconThenATapOnItsFrameEntersTheRoomOnce) {
  HomeScene home(Steps(R"({"Name":"TapIcon","Description":"EventRoom/TUTORIAL_TAP_ICON","Enabled":true})"));
  ASSERT_TRUE(home.controller.IsTutorialAvailable(EEventRoomTutorialType::TapIcon));
  home.controller.TryRunTutorial(EEventRoomTutorialType::None);
  EXPECT_FALSE(home.tapIcon.IsShowing()) << "no behaviour has that kind";

  home.controller.TryRunTutorial(EEventRoomTutorialType::TapIcon);
  // Elsewhere two steps are enough for the frame to appear, so five steps with nothing shown prove
  // that it is really waiting for the icon.
  home.app.Step(5);
  EXPECT_TRUE(home.tapIcon.IsBlockCamera()) << "the camera is held while it waits";
  EXPECT_FALSE(home.ui.outline) << "nothing shown while the icon is hidden";
  home.ui.OnOutlineClick.Raise();
  EXPECT_TRUE(home.switcher.activated.empty()) << "a tap before the frame shows is another tutorial's";

  home.panel.shown = true;
  home.app.Step(2);
  ASSERT_TRUE(home.ui.outline);
  EXPECT_FLOAT_EQ(home.ui.outlineAt.x, 120.0f);
  EXPECT_FLOAT_EQ(home.ui.outlineSize.x, 200.0f);
  EXPECT_EQ(home.ui.arrowDirection, meta::EArrowDirection::Left);
  EXPECT_FLOAT_EQ(home.ui.arrowOffset, 195.0f);
  ASSERT_EQ(home.text.shown.size(), 1u);
  EXPECT_FLOAT_EQ(home.text.anchors[0].x, 0.6f);
  EXPECT_FLOAT_EQ(home.text.anchors[0].y, 0.6f);

  // Makes the player's last viewed room differ from the running one, so that the check after the
  // tap can tell whether the tutorial set the room or merely left it.
  home.room.Storage().SetCurrentEventRoomId("older_room");
  home.ui.OnOutlineClick.Raise();
  // The tap does several things in one go: it points the storage at the running room, asks for the
  // room scene, takes down the frame and arrow, frees the camera and marks the tutorial as done.
  EXPECT_EQ(home.switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaRoom});
  EXPECT_EQ(home.room.Storage().CurrentEventRoomId(), "back_garden") << "the running event's room";
  EXPECT_FALSE(home.ui.outline);
  EXPECT_EQ(home.ui.arrows, 0);
  EXPECT_FALSE(home.ui.blocker);
  EXPECT_FALSE(home.tapIcon.IsBlockCamera());
  EXPECT_TRUE(home.room.Storage().CheckCompleteTutorial(EEventRoomTutorialType::TapIcon));
  EXPECT_FALSE(home.controller.IsTutorialAvailable(EEventRoomTutorialType::TapIcon)) << "once per event run";
  // The click event still fires for the second tap, but the finished tutorial no longer reacts, so
  // the number of scene requests stays at 1.
  home.ui.OnOutlineClick.Raise();
  EXPECT_EQ(home.switcher.activated.size(), 1u);

  // A new event run clears the done tutorials: it comes back.
  home.room.Storage().ClearCompleteTutorials();
  // Availability is asked of the storage anew each time, so clearing the done list is enough and
  // neither the controller nor the behaviour has to be rebuilt.
  EXPECT_TRUE(home.controller.IsTutorialAvailable(EEventRoomTutorialType::TapIcon));
  home.tapIcon.Dispose();
}

TEST(EventRoomTapIconTutorial, WithoutAHelpingTextOnlyTheFrameAndArrowShow) {
  // The empty description comes back from the provider as an empty text, and the tutorial then
  // skips the text but still shows the rest.
  HomeScene home(Steps(R"({"Name":"TapIcon","Description":"","Enabled":true})"));
  home.panel.shown = true;
  home.controller.TryRunTutorial(EEventRoomTutorialType::TapIcon);
  // Both runs come before the first step, so the second one arrives while the first is still
  // waiting for its turn to draw.
  home.controller.TryRunTutorial(EEventRoomTutorialType::TapIcon);
  home.app.Step(2);
  EXPECT_TRUE(home.ui.outline);
  EXPECT_EQ(home.ui.arrows, 1) << "a second run while it shows is ignored";
  EXPECT_TRUE(home.text.shown.empty());
  home.tapIcon.Dispose();
}

TEST(EventRoomTapIconTutorial, AWindowOverTheIconTakesTheFrameAwayUntilTheIconShowsAgain) {
  HomeScene home(Steps(R"({"Name":"TapIcon","Description":"EventRoom/TUTORIAL_TAP_ICON","Enabled":true})"));
  home.panel.shown = true;
  home.controller.TryRunTutorial(EEventRoomTutorialType::TapIcon);
  home.app.Step(2);
  ASSERT_TRUE(home.ui.outline);

  // An offer opens over the home screen: the icon hides, and so does everything framing it.
  home.panel.shown = false;
  // Hide may already have been called while the tutorial was being set up, so the count is noted
  // here and compared later instead of being expected to be 0.
  const int fades = home.text.hidden;
  home.app.Step(1);
  EXPECT_FALSE(home.ui.outline);
  EXPECT_EQ(home.ui.arrows, 0);
  EXPECT_EQ(home.text.hiddenAtOnce, 1) << "its text is gone at once, not fading over the window";
  EXPECT_EQ(home.text.hidden, fades);
  // The blocker and the camera hold are separate: the blocker goes off so the window on top can be
  // used, while the camera stays held because the tutorial has not ended.
  EXPECT_FALSE(home.ui.blocker);
  EXPECT_TRUE(home.tapIcon.IsBlockCamera()) << "still waiting for its tap";
  home.ui.OnOutlineClick.Raise();
  EXPECT_TRUE(home.switcher.activated.empty()) << "a tap while the icon is covered is not the tutorial's";

  home.panel.shown = true;
  home.app.Step(2);
  EXPECT_TRUE(home.ui.outline);
  EXPECT_EQ(home.ui.arrows, 1) << "one arrow again, not a second one";
  // The text is shown anew each time the icon comes back, so the list has two entries: one from
  // before the window and one from after it.
  EXPECT_EQ(home.text.shown.size(), 2u);
  home.ui.OnOutlineClick.Raise();
  EXPECT_EQ(home.switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaRoom});
  // The panel is still shown, and two steps were enough to draw the frame before, so an absent
  // outline means that the waiting has ended for good.
  home.app.Step(2);
  EXPECT_FALSE(home.ui.outline) << "done: the icon shown again frames nothing";
  home.tapIcon.Dispose();
}

// The invitation asks only the configuration and the event's done list: a room the player
// restored whole in an earlier run does not withhold it.
TEST(EventRoomTapIconTutorial, OnlyTheConfigurationAndTheDoneListDecideTheInvitation) {
  struct Case {
    const char* what;
    bool enabled;
    bool done;
    bool earlierRoomRestored;
    bool invited;
  };
  // The last case has the same settings as the first apart from the restored room, so a difference
  // between their results could come only from that room.
  const Case cases[] = {
      {"enabled, not done", true, false, false, true},
      {"enabled, done this run", true, true, false, false},
      {"not enabled", false, false, false, false},
      {"the room was restored whole before", true, false, true, true},
  };
  for (const Case& c : cases) {
    HomeScene home(
        Steps(std::string(R"({"Name":"TapIcon","Description":"","Enabled":)") + (c.enabled ? "true" : "false") + "}"));
    auto& storage = home.room.Storage();
    if (c.earlierRoomRestored) {
      // The event runs a room again that the player restored whole in an earlier run.
      storage.TryAddRoom("Parlor");
      // The room has to be added first, because the storage ignores a state change for a room it
      // does not know.
      storage.ChangeStateRoom("Parlor", events::ERoomState::FullCompleted);
      storage.SetEventRoomId("Parlor");
    }
    if (c.done) storage.AddCompleteTutorial(EEventRoomTutorialType::TapIcon);
    // Availability and the run itself are both checked, so that a tutorial reported as unavailable
    // cannot be started by asking the controller directly.
    EXPECT_EQ(home.controller.IsTutorialAvailable(EEventRoomTutorialType::TapIcon), c.invited) << c.what;
    home.controller.TryRunTutorial(EEventRoomTutorialType::TapIcon);
    // The icon is hidden and no step has been made, so IsShowing means that the run was accepted,
    // not that a frame is already on the screen.
    EXPECT_EQ(home.tapIcon.IsShowing(), c.invited) << c.what;
    home.tapIcon.Dispose();
  }
}

}  // namespace event_room_tutorial_test
