// The label at a tapped spot and the small interactions that use it or open windows.
#include "meta/interaction/presentation/interaction_text.h"

#include <gtest/gtest.h>

#include "board/tutorial/presentation/hard_tutorial_views.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "meta/audio/meta_audio.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_design_interaction.h"
#include "meta/characters/fake_character.h"
#include "meta/interaction/interaction_fakes.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "meta/speech/bubble_dialogs.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace {

using engine::Vec3;

// Keeps the last value handed to it and counts the plays and hides. It has no clock: a label that
// starts playing stays so until Hide is called or the test clears `playing`, which is how a test
// says that the clip has run out.
class FakeTextView : public meta::IObjectInteractionTextView {
 public:
  void SetParent(engine::GameObject& p) override { parent = &p; }
  void SetText(const std::string& t) override { text = t; }
  void SetPosition(engine::Vec2 p) override { position = p; }
  bool IsAnimationPlaying() const override { return playing; }
  void PlayHide() override {
    playing = true;
    ++plays;
  }
  void Hide() override {
    playing = false;
    ++hides;
  }
  Reach LabelReach() const override { return reach; }
  Reach reach;
  engine::GameObject* parent = nullptr;
  // Starts as a word, not empty, so the test can tell that Initialize really cleared the label.
  std::string text = "unset";
  engine::Vec2 position;
  bool playing = false;
  int plays = 0;
  int hides = 0;
};

// The interface canvas: its panels' attach point and two screen pixels a canvas unit.
class PanelsOnlyCanvas : public ui::ICanvasUIProvider {
 public:
  // At this scale a reach of {20, 20, 30} units becomes 40 pixels to either side of the label's
  // foot and 60 above it.
  float ScaleFactor() const override { return 2.0f; }
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType type) override {
    // Other element types get null, so a controller that asked for the wrong attach point would
    // not end up with `panels` as the label's parent.
    return type == ui::EAttachableUiElementType::Panel ? panels : nullptr;
  }
  engine::GameObject* panels = nullptr;
};

// `text` is given neither bubbles nor a scene, so only the screen's edges and the counters can
// push its label. It is declared last because it is built from the members above it, which must
// exist before it and are destroyed after it.
struct InteractionText : ::testing::Test {
  InteractionText() {
    camera.position = {0, 10, 0};
    // Filled in after `text` has been built, so the attach point is there for Initialize but not
    // yet for the constructor.
    canvas.panels = &app.GetScene().CreateObject("Panel");
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  meta_camera_test::FakeCameraView camera;
  FakeTextView view;
  PanelsOnlyCanvas canvas;
  meta::ObjectInteractionTextController text{view, &canvas, camera};
};

TEST_F(InteractionText, SitsOnThePanelsShowsAtTheTouchedSpotDropsASecondRequestAndFollowsTheSpot) {
  text.Initialize();
  EXPECT_EQ(view.parent, canvas.panels) << "moved onto the panels' attach point";
  EXPECT_EQ(view.text, "") << "emptied at start";
  text.ShowText({330, 220}, "Area is locked");
  EXPECT_EQ(view.text, "Area is locked");
  EXPECT_EQ(view.position.x, 330.0f);
  EXPECT_EQ(view.position.y, 220.0f);
  text.ShowText({100, 100}, "second");
  EXPECT_EQ(view.text, "Area is locked") << "a request while the label plays is dropped";
  EXPECT_EQ(view.plays, 1);

  // Ten pixels stand for one world unit here: moving the camera 5 units along x and z takes the
  // label from 330 to 280 and from 220 to 270. The place is therefore worked out again from the
  // spot in the world, not kept as the touched pixels.
  camera.position = {5, 10, 5};  // the camera moves: the label stays on the touched spot of the world
  text.CustomUpdate(0.5f);
  EXPECT_NEAR(view.position.x, 280.0f, 1e-3f);
  EXPECT_NEAR(view.position.y, 270.0f, 1e-3f);
  // The cleared flag has two effects: CustomUpdate leaves the position at 280, though the camera
  // is back where 330 would be right, and the next ShowText is let through.
  view.playing = false;  // the clip has ended
  camera.position = {0, 10, 0};
  text.CustomUpdate(0.5f);
  EXPECT_NEAR(view.position.x, 280.0f, 1e-3f) << "an ended label is left alone";
  text.ShowText({320, 240}, "again");
  EXPECT_EQ(view.text, "again");
  EXPECT_EQ(view.plays, 2);

  // The label at {320, 240} is playing when Unload runs. Without it, the camera move below would
  // take the label 50 pixels left, to 270.
  text.Unload();
  camera.position = {5, 10, 5};
  text.CustomUpdate(0.1f);
  EXPECT_EQ(view.position.x, 320.0f) << "after unload a playing label stays where it is";
}

TEST_F(InteractionText, ATouchByTheEdgesOrUnderTheCountersMovesTheLabelInwards) {
  view.reach = {20.0f, 20.0f, 30.0f};  // canvas units, two pixels each
  const float margin = meta::ObjectInteractionTextController::kEdgeMarginPixels;
  // A position is the label's foot, its lowest point, so the highest foot allowed is the counters'
  // share of the 480 pixel height plus the label's own 60 pixels.
  const float top = 480.0f * meta::ObjectInteractionTextController::kCountersStrip + 60.0f;
  // `touch` is where the finger lands and `shown` where the foot should end. In the corner both
  // axes move: x from 10 to the label's left half of 40 plus the margin, y from 20 to `top`. At
  // the right edge only x moves, from 639 to 640 less 40 less the margin.
  struct Case {
    engine::Vec2 touch, shown;
  } cases[] = {
      {{320, 300}, {320, 300}},              // room all round: on the finger
      {{10, 20}, {40.0f + margin, top}},     // top-left corner, under the lives
      {{639, 400}, {600.0f - margin, 400}},  // right edge
  };
  for (const Case& c : cases) {
    // The previous pass left its label playing, and a request made meanwhile would be dropped, so
    // the flag is cleared before each case.
    view.playing = false;
    text.ShowText(c.touch, "locked");
    EXPECT_NEAR(view.position.x, c.shown.x, 1e-3f) << c.touch.x << "," << c.touch.y;
    EXPECT_NEAR(view.position.y, c.shown.y, 1e-3f) << c.touch.x << "," << c.touch.y;
  }
}

// A speech bubble as the label sees it: the window box its shape covers while shown.
struct HintNeighbourBubble : meta::IBubbleDialogView {
  engine::Vec2 SizeWindow() const override { return {}; }
  engine::Vec2 SizeScreen() const override { return {}; }
  float ScaleFactor() const override { return 1.0f; }
  engine::Vec2 ParentOffset() const override { return {}; }
  engine::Vec2 PositionOffset() const override { return {}; }
  bool IsAtTheBorder() const override { return false; }
  void SetAnchorePosition(engine::Vec2) override {}
  void SetText(const std::string&) override {}
  void SetVisible(bool) override {}
  void SetSortIndex(int) override {}
  void SetState(meta::EBubbleType) override {}
  // The one answer a test can set: nullopt stands for a hidden bubble, a box for the screen pixels
  // a shown one covers.
  std::optional<engine::ScreenBox> ShownBox() const override { return box; }
  std::optional<engine::ScreenBox> box;
};

// The host's line in its bubble stays readable: a label that would cover the bubble
// stands above it, or below it where the counters leave no room above, also when the
// bubble comes after the label.
TEST(InteractionTextBesideABubble, TheLabelStandsClearOfAShownBubble) {
  meta_camera_test::FakeCameraView camera;
  camera.position = {0, 10, 0};
  FakeTextView view;
  view.reach = {20.0f, 20.0f, 30.0f};  // a label 80 x 60 pixels over its foot
  PanelsOnlyCanvas canvas;
  meta::BubbleDialogStorage bubbles;
  test_characters::FakeCharacter host;
  HintNeighbourBubble bubble;
  bubbles.Add(bubble);
  // The controller below is handed the storage, not the bubble, so whatever it learns of the
  // bubble comes through these entries.
  bubbles.AddBubbleToCharacter(host, bubble);
  meta::ObjectInteractionTextController text{view, &canvas, camera, &bubbles};
  const float margin = meta::ObjectInteractionTextController::kEdgeMarginPixels;
  // With its foot at {320, 300} the label covers x 280 to 360 and y 240 to 300. A bubble that
  // starts at x 400 leaves it alone; one over y 200 to 280 lifts the foot to 200 less the margin.
  // When the bubble's top is at 90, a label above it would reach up to 30 less the margin, among
  // the counters, so it hangs below: its top at 280 plus the margin, its foot 60 lower.
  const struct {
    const char* what;
    std::optional<engine::ScreenBox> bubble;
    float footY;
  } cases[] = {
      {"no bubble shown", std::nullopt, 300.0f},
      {"a bubble beside the label", engine::ScreenBox{400, 200, 550, 280}, 300.0f},
      {"a bubble over the spot, room above it", engine::ScreenBox{250, 200, 400, 280}, 200.0f - margin},
      {"a bubble over the spot under the counters", engine::ScreenBox{250, 90, 400, 280}, 280.0f + margin + 60.0f},
  };
  for (const auto& c : cases) {
    bubble.box = c.bubble;
    view.playing = false;
    text.ShowText({320, 300}, "hint");
    EXPECT_NEAR(view.position.x, 320.0f, 1e-3f) << c.what;
    EXPECT_NEAR(view.position.y, c.footY, 1e-3f) << c.what;
  }

  // The bubble is hidden first so that the label starts on the finger. The 300 is asserted because
  // the move checked below would prove nothing if the label had begun elsewhere.
  bubble.box.reset();
  view.playing = false;
  text.ShowText({320, 300}, "hint");
  ASSERT_NEAR(view.position.y, 300.0f, 1e-3f);
  // No new ShowText follows: the box appears while the label plays, and CustomUpdate alone has to
  // find the place that a fresh request would have given.
  bubble.box = engine::ScreenBox{250, 200, 400, 280};
  text.CustomUpdate(0.1f);
  EXPECT_NEAR(view.position.y, 200.0f - margin, 1e-3f) << "a bubble shown after the label moves it";
}

// A window opened over the scene (the journal, a front window) hides the world under it:
// a label still playing there goes, and the next tap shows one again; going back to the
// scene, or a label already over, changes nothing.
TEST_F(InteractionText, AWindowOpeningOverTheSceneTakesThePlayingLabelAway) {
  // The window being opened decides, together with whether a label plays. Journal and Settings
  // each cost one Hide, even though Settings names None as the window left, while MainWindow,
  // reached from the journal, costs none.
  const struct {
    const char* what;
    ui::EWindowType opened, from;
    bool playing;
    int hides;
  } cases[] = {
      {"the journal opened over the scene", ui::EWindowType::Journal, ui::EWindowType::MainWindow, true, 1},
      {"a front window", ui::EWindowType::Settings, ui::EWindowType::None, true, 1},
      {"back to the scene", ui::EWindowType::MainWindow, ui::EWindowType::Journal, true, 0},
      {"a window after the label ended", ui::EWindowType::Journal, ui::EWindowType::MainWindow, false, 0},
  };
  for (const auto& c : cases) {
    view.playing = false;
    view.hides = 0;
    text.ShowText({330, 220}, "Area is locked");
    // ShowText has just set the fake playing through PlayHide. The case's own value replaces that,
    // so the last row can have a label whose clip is already over.
    view.playing = c.playing;
    text.OnBeforeWindowSwitch(c.opened, c.from);
    EXPECT_EQ(view.hides, c.hides) << c.what;
    // True only in the row that goes back to the scene, where the label was playing and nothing
    // hid it.
    EXPECT_EQ(view.playing, c.playing && c.hides == 0) << c.what;
  }
  // The last case left no label playing, so this switch has nothing to hide. The tap after it must
  // still go through: a switch takes away the current label and does not block later ones.
  text.OnBeforeWindowSwitch(ui::EWindowType::Journal, ui::EWindowType::MainWindow);
  const int plays = view.plays;
  text.ShowText({100, 300}, "Opens later in the story");
  EXPECT_EQ(view.plays, plays + 1) << "a tap after the window shows its label";
}

// The scene's interface as the label sees it: a canvas of one pixel a unit over the
// camera's 640 x 480 screen, with the play panel at the bottom right, a tutorial's text
// box across the middle and its arrow over the box.
struct PanelsAndTutorialText {
  explicit PanelsAndTutorialText(engine::Scene& scene) : canvas(scene.CreateObject("UICanvas")) {
    auto& c = canvas.AddComponent<engine::Canvas>();
    c.SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    c.SetScreenSize(640, 480);
    c.SetWindowSize(640, 480);
    canvas.AddComponent<engine::RectTransform>();
    play = &Box(canvas, "PlayLevelPanel", {440, 380}, {600, 440});
    play->AddComponent<ui::AbstractPanelView>();
    tutorial = &canvas.CreateChild("HardTutorialText");
    // The tutorial's root stretches from corner to corner of the canvas with no extra size, so its
    // own rectangle is the entire screen. The text's real place is that of the child box, y 200 to
    // 260.
    auto& whole = tutorial->AddComponent<engine::RectTransform>();
    whole.SetAnchors({0, 0}, {1, 1});
    whole.SetSizeDelta({0, 0});
    tutorial->AddComponent<board::HardTutorialTextView>();
    Box(*tutorial, "Box", {100, 200}, {500, 260});
    arrow = &Box(canvas, "HardTutorialArrow", {280, 130}, {340, 190});
    arrow->AddComponent<meta::HardTutorialArrowView>();
    // Comes after the last child is added, so that the layout covers the whole tree before any box
    // is read.
    c.UpdateLayout();
  }
  // A box of the screen (y down) as a child anchored at the canvas's top-left corner.
  static engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vec2 from, engine::Vec2 to) {
    engine::GameObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // Canvas y grows upwards from the anchor at the top, hence the minus sign. The play panel from
    // {440, 380} to {600, 440} gets the position {440, -380} and the size {160, 60}.
    rect.SetAnchoredPosition({from.x, -from.y});
    rect.SetSizeDelta({to.x - from.x, to.y - from.y});
    return o;
  }
  engine::GameObject& canvas;
  engine::GameObject* play = nullptr;
  engine::GameObject* tutorial = nullptr;
  engine::GameObject* arrow = nullptr;
};

// A label tapped under the play panel or a tutorial's text rises above it, clear of the
// panel's button and the tutorial's line, or goes below where the tutorial's arrow and the
// counters leave no room above; a hidden panel or tutorial holds no place.
TEST_F(InteractionText, TheLabelStandsClearOfTheShownPanelsAndATutorialsTextAndArrow) {
  PanelsAndTutorialText ui(app.GetScene());
  const std::vector<engine::ScreenBox> shown = meta::ShownPanelsAndTutorials(app.GetScene());
  // An assertion, because the entries are read by index below. The panel comes first and the
  // tutorial second; its lower edge of 260 shows that it counts by its box, as the stretched root
  // would end at 480.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NEAR(shown[0].x0, 440.0f, 1e-3f);
  EXPECT_NEAR(shown[0].y0, 380.0f, 1e-3f);
  EXPECT_NEAR(shown[1].y1, 260.0f, 1e-3f);

  view.reach = {20.0f, 20.0f, 30.0f};  // a label 80 x 60 pixels over its foot
  // A second controller on the fixture's view, this one with the scene and without bubbles. The
  // fixture's `text` has to stay idle here, since both would write to the same fake.
  meta::ObjectInteractionTextController label{view, &canvas, camera, nullptr, &app.GetScene()};
  const float margin = meta::ObjectInteractionTextController::kEdgeMarginPixels;
  // A foot at {300, 300} covers x 260 to 340 and y 240 to 300, which runs into the text box. Just
  // above the box the label would span y 140 to 200, less the margin, and meet the arrow at 130 to
  // 190; above the arrow it would reach 70 less the margin, among the counters. So it goes below,
  // its foot at 260 plus the margin plus 60. With the arrow hidden, the place just above the box
  // is free.
  const struct {
    const char* what;
    engine::Vec2 touch;
    bool playShown, tutorialShown, arrowShown;
    float footY;
  } cases[] = {
      {"beside them all", {300, 360}, true, true, true, 360.0f},
      {"just under the play panel", {520, 470}, true, true, true, 380.0f - margin},
      {"under the tutorial's text, its arrow above", {300, 300}, true, true, true, 260.0f + margin + 60.0f},
      {"under the tutorial's text alone", {300, 300}, true, true, false, 200.0f - margin},
      {"the play panel hidden", {520, 470}, false, true, true, 470.0f},
      {"the tutorial gone", {300, 300}, true, false, false, 300.0f},
  };
  for (const auto& c : cases) {
    // One controller serves every row while the objects are switched on and off, so the boxes have
    // to be read afresh for each request.
    ui.play->SetActive(c.playShown);
    ui.tutorial->SetActive(c.tutorialShown);
    ui.arrow->SetActive(c.arrowShown);
    view.playing = false;
    label.ShowText(c.touch, "Area is locked");
    EXPECT_NEAR(view.position.x, c.touch.x, 1e-3f) << c.what;
    EXPECT_NEAR(view.position.y, c.footY, 1e-3f) << c.what;
  }
}

// Keeps only the calls to OpenSingle. The other ways to open a window do nothing and leave no
// trace, so an executor that used one would show up as a missing entry in `opened`.
class RecordingWindows : public ui::IWindowsController {
 public:
  void OpenReplace(ui::EWindowType) override {}
  void BackOnce() override {}
  void BackFull() override {}
  ui::EWindowType Current() const override { return ui::EWindowType::None; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType w) override { opened.push_back(w); }
  std::vector<ui::EWindowType> opened;
};

class RecordingMetaAudio : public meta::IMetaAudioController {
 public:
  void PlaySound(meta::EMetaAudio a) override { played.push_back(a); }
  std::vector<meta::EMetaAudio> played;
};

TEST(SmallInteractions, EachExecutorActsOnlyOnItsOwnModelKind) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& object = app.GetScene().CreateObject("Tapped");
  interaction_test::FakeText text;
  RecordingWindows windows;
  // The custom handler owns the common one and wraps it. The leaderboard window ends as a request
  // event on the outer handler, while the settings window reaches the windows controller.
  meta::CustomWindowInteractionHandler chain(std::make_unique<meta::CommonWindowInteractionHandler>(windows));
  RecordingMetaAudio audio;
  meta::LockedAreaInteractionExecutor locked(text);
  meta::OpenWindowInteractionExecutor opener(chain);
  meta::SceneObjectInteractionExecutor sceneObject(audio);

  meta::LockedAreaInteractionModel lockedModel;
  meta::OpenWindowInteractionModel settingsModel(ui::EWindowType::Settings);
  meta::OpenWindowInteractionModel leaderboardModel(ui::EWindowType::EventCompetitionLeaderboards);
  meta::SceneObjectInteractionModel chest(meta::ESceneObjectType::Chest);
  // A bare number cast to the enum, to see what happens with a kind the executor does not know.
  meta::SceneObjectInteractionModel unknown(static_cast<meta::ESceneObjectType>(7));

  // Each executor first gets a model of another kind, and has to answer false without acting on
  // it.
  EXPECT_FALSE(locked.TryExecute(settingsModel, {}, object));
  EXPECT_FALSE(opener.TryExecute(lockedModel, {}, object));
  EXPECT_FALSE(sceneObject.TryExecute(lockedModel, {}, object));
  EXPECT_TRUE(text.shown.empty());

  EXPECT_TRUE(locked.TryExecute(lockedModel, {40, 50}, object));
  ASSERT_EQ(text.shown.size(), 1u);
  EXPECT_EQ(text.shown[0].second, "Area is locked");
  EXPECT_EQ(text.shown[0].first.x, 40.0f);

  EXPECT_TRUE(opener.TryExecute(settingsModel, {}, object));
  // The listener is added only after the first leaderboard call, so `requested` ends with one
  // entry for two calls. `opened` holds Settings alone, which shows that the leaderboard request
  // does not also open a window directly.
  std::vector<ui::EWindowType> requested;
  EXPECT_TRUE(opener.TryExecute(leaderboardModel, {}, object)) << "handled even with nobody listening";
  auto sub = chain.OnWindowOpenRequest.Subscribe([&](ui::EWindowType w) { requested.push_back(w); });
  EXPECT_TRUE(opener.TryExecute(leaderboardModel, {}, object));
  EXPECT_EQ(windows.opened, (std::vector<ui::EWindowType>{ui::EWindowType::Settings}));
  EXPECT_EQ(requested, (std::vector<ui::EWindowType>{ui::EWindowType::EventCompetitionLeaderboards}));

  EXPECT_TRUE(sceneObject.TryExecute(chest, {}, object));
  EXPECT_TRUE(sceneObject.TryExecute(unknown, {}, object)) << "an unknown kind counts as done";
  // Two calls answered true but only one sound was played, so the unknown kind is accepted in
  // silence.
  EXPECT_EQ(audio.played, (std::vector<meta::EMetaAudio>{meta::EMetaAudio::TAP_CHEST}));
}

// ---- the hint at the long press ----

class HintWindows : public RecordingWindows {
 public:
  // Replaces the base's fixed None, so each case can choose which window is open at the moment of
  // the tap.
  ui::EWindowType Current() const override { return current; }
  ui::EWindowType current = ui::EWindowType::MainWindow;
};

class FakeTouches : public meta::IObjectTouchController {
 public:
  // Finds nothing: the test builds the list of touched objects itself and raises OnTouch with it.
  void Raycast(engine::Vec3,
               std::vector<std::pair<engine::GameObject*, meta::IInteractableObjectView*>>&) const override {}
};

class HintLocalization : public contracts::ILocalization {
 public:
  // The brackets let a test tell a text that went through localization from a bare key.
  std::string Get(std::string_view key) const override { return "<" + std::string(key) + ">"; }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};

// A tappable object whose one interaction is a building slot's design.
class BuildingView : public meta::IInteractableObjectView {
 public:
  BuildingView(engine::GameObject& object, meta::EBuildingId type) : object(object), model(type) {}
  const std::vector<engine::Component*>& Colliders() const override { return colliders; }
  std::vector<meta::IObjectInteractionModel*> Interactions() const override {
    // The pointer leads to the view's own model, so it holds as long as the view does. The cast is
    // needed because this method is const and the interface asks for plain pointers.
    return {const_cast<meta::BuildingInteractionModel*>(&model)};
  }
  engine::GameObject& ActorObject() const override { return object; }
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  engine::GameObject& object;
  meta::BuildingInteractionModel model;
  std::vector<engine::Component*> colliders;
};

TEST(BuildingDesignTapHint, AQuickTapOnABuildingWithAChoiceSaysHoldOnlyThere) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& machineObject = app.GetScene().CreateObject("CoffeeMachine");
  auto& wallObject = app.GetScene().CreateObject("Wall");
  auto& hostObject = app.GetScene().CreateObject("Host");
  BuildingView machine(machineObject, meta::EBuildingId::SmallHallCoffeeMachine);
  BuildingView wall(wallObject, meta::EBuildingId::KitchenWall);
  interaction_test::FakeView host(hostObject);
  host.models.emplace_back(meta::EObjectInteractionType::RedorevTalk);
  meta::BuildingsStateStorage buildings;
  // Two variants against one is the difference under test: the machine offers a choice, the wall
  // does not.
  buildings.AddBuildingVariant(meta::EBuildingId::SmallHallCoffeeMachine, 0, 1);
  buildings.AddBuildingVariant(meta::EBuildingId::SmallHallCoffeeMachine, 1, 1);
  buildings.AddBuildingVariant(meta::EBuildingId::KitchenWall, 0, 1);
  ASSERT_EQ(buildings.GetBuildingVariantCount(meta::EBuildingId::SmallHallCoffeeMachine), 2);

  FakeTouches touches;
  interaction_test::FakeText text;
  HintWindows windows;
  HintLocalization localization;
  // Listens from its construction on; no start call comes before the touches are raised.
  meta::BuildingDesignTapHint hint(touches, text, buildings, windows, localization);

  // Raises one touch with the objects in the order given, the front one first. The flag beside the
  // info repeats the touch type: true for Quick, false for Long.
  const auto touch = [&](meta::ETouchType type, std::vector<meta::IInteractableObjectView*> under) {
    meta::InteractionObjectTouchInfo info;
    info.TouchType = type;
    info.TouchPosition = {120, 340, 0};
    for (auto* view : under) info.TouchObjects.push_back({&view->ActorObject(), view});
    touches.OnTouch.Raise(type == meta::ETouchType::Quick, info);
  };
  // Only the first row meets every condition: a quick tap, a building with more than one design in
  // front, and the main window open. Each later row breaks one of them. In the host's row the
  // machine is still in the list, but the object ahead of it has no building interaction, so no
  // hint appears.
  const struct {
    const char* what;
    meta::ETouchType type;
    std::vector<meta::IInteractableObjectView*> under;
    ui::EWindowType window;
    bool hinted;
  } cases[] = {
      {"a tap on the machine, which has two designs",
       meta::ETouchType::Quick,
       {&machine},
       ui::EWindowType::MainWindow,
       true},
      {"the long press itself", meta::ETouchType::Long, {&machine}, ui::EWindowType::MainWindow, false},
      {"a wall with one design", meta::ETouchType::Quick, {&wall}, ui::EWindowType::MainWindow, false},
      {"the host in front of the machine",
       meta::ETouchType::Quick,
       {&host, &machine},
       ui::EWindowType::MainWindow,
       false},
      {"the design window open", meta::ETouchType::Quick, {&machine}, ui::EWindowType::Building, false},
      {"nothing under the finger", meta::ETouchType::Quick, {}, ui::EWindowType::MainWindow, false},
  };
  for (const auto& c : cases) {
    text.hints.clear();
    windows.current = c.window;
    touch(c.type, c.under);
    // Stops the test on a wrong count, because the lines below read hints[0].
    ASSERT_EQ(text.hints.size(), c.hinted ? 1u : 0u) << c.what;
    if (c.hinted) {
      EXPECT_EQ(text.hints[0].second, "<UI/BUILDING_HOLD_HINT>");
      EXPECT_EQ(text.hints[0].first.x, 120);
    }
    EXPECT_TRUE(text.shown.empty()) << c.what << ": a hint shows no lock";
  }
  // Repeats the one row that gave a hint, now after Dispose. The last case left the list empty, so
  // an entry here could only come from this touch.
  hint.Dispose();
  windows.current = ui::EWindowType::MainWindow;
  touch(meta::ETouchType::Quick, {&machine});
  EXPECT_TRUE(text.hints.empty()) << "nothing after the scene ends";
}

}  // namespace
