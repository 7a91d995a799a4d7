/*
 * Exercises the tutorial overlay, made of an outline, an invisible blocker and arrows, in real
 * engine scenes built from the content templates. TestOverlay is the shared core: it creates the
 * views under a scene root and initialises the controller, which moves them onto a canvas obtained
 * from the factory. The tests go from the arrow's geometry, through the controller's state, to
 * taps sent through the event system and finally to colours in a rendered frame. World positions
 * go into the controller, while sizes are given in canvas units. Templates need their components
 * registered before an overlay is built from them.
 */
#include "meta/tutorials/presentation/hard_tutorial_ui.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui_fixture.h"
#include "fakes/game_view.h"
#include "ui/canvas/canvas.h"
#include "ui/windows/template_view.h"

namespace meta {
namespace {

// Builds the same canvas template whatever type is asked for and notes the type, so a test can
// check both which canvas was requested and how often.
class MetaTutorialCanvasFactory : public ui::ICanvasFactory {
 public:
  MetaTutorialCanvasFactory(engine::TemplateLibrary& templates, engine::Scene& scene)
      : _templates(templates), _scene(scene) {}
  ui::CanvasView& Create(ui::ECanvasType canvasType) override {
    created.push_back(canvasType);
    return ui::InstantiateTemplateView<ui::CanvasView>(_templates, "ui/canvas_view", _scene, nullptr);
  }
  std::vector<ui::ECanvasType> created;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
};

// Registers the component sets before anything is instantiated from the library. Render and
// animation components are not among them; the test that draws a frame adds those itself.
engine::TemplateLibrary OverlayTemplates() {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  fakes::UseGameLayers(templates);
  engine::RegisterUiComponents(templates);
  ui::RegisterCanvasComponents(templates);
  RegisterHardTutorialUiComponents(templates);
  return templates;
}

// The overlay over the shipped blueprints, initialised: its views made under a scene
// root, its canvas from the factory.
struct TestOverlay {
  // Initialize runs in the constructor body, when the members have been built, so a finished
  // TestOverlay already has its views on the canvas.
  TestOverlay(engine::TemplateLibrary& library, engine::Scene& scene)
      : templates(library), root(scene.CreateObject("SceneRoot")), canvasFactory{library, scene} {
    controller.Initialize();
  }
  // Finds the canvas as the outline's parent, which holds only after Initialize has moved the
  // outline and for as long as the outline exists. After Unload, a weak reference taken earlier
  // has to be used instead.
  engine::GameObject& Canvas() const { return *outline.Owner().Parent(); }

  // The order of these members matters: the default initialisers of the outline and the blocker
  // use templates and root, and the controller takes the factory, both views and the arrow
  // factory, so it comes last.
  engine::TemplateLibrary& templates;
  engine::GameObject& root;
  MetaTutorialCanvasFactory canvasFactory;
  HardTutorialUiOutlineView& outline =
      ui::InstantiateTemplateView<HardTutorialUiOutlineView>(templates, "meta/tutorials/outline", root);
  HardTutorialInvisibleBlockerView& blocker = ui::InstantiateTemplateView<HardTutorialInvisibleBlockerView>(
      templates, "meta/tutorials/invisible_blocker", root);
  // Each call makes a new arrow under the scene root, and the controller then moves it to the
  // canvas, where ArrowObjects looks for it. The lambda keeps this, so a TestOverlay must stay
  // where it was constructed.
  HardTutorialArrowViewFactory arrowFactory{[this]() -> IHardTutorialArrowView& {
    return ui::InstantiateTemplateView<HardTutorialArrowView>(templates, "meta/tutorials/arrow", root);
  }};
  HardTutorialUiController controller{canvasFactory, outline, blocker, arrowFactory};
};

TEST(HardTutorialArrowView, AnArrowStandsBackFromItsTargetOnTheSideItPointsFromAndTurnsToIt) {
  // The arrow stands on the side opposite to where it points: Right puts it at x -166, left of the
  // target. Up and Down also use half the width of 100, not half the height of 60, which would
  // give 146. Angle 0 belongs to Up, so an unturned arrow points up.
  struct Case {
    EArrowDirection direction;
    engine::Vec2 standsAt;  // from the target
    float angle;
  };
  // A 100 x 60 arrow with offset 100 stands 100 / 2 + 100 + 16 = 166 units back.
  const Case cases[] = {
      {EArrowDirection::Right, {-166.0f, 0.0f}, -90.0f},
      {EArrowDirection::Left, {166.0f, 0.0f}, 90.0f},
      {EArrowDirection::Down, {0.0f, 166.0f}, 180.0f},
      {EArrowDirection::Up, {0.0f, -166.0f}, 0.0f},
  };
  engine::Application app{fakes::GameWindow()};
  engine::GameObject& parent = app.GetScene().CreateObject("Parent");
  parent.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
  // The parent is moved off the origin so that local and world coordinates differ. With the parent
  // at zero, mixing them up would go unnoticed.
  parent.GetTransform().localPosition = {40.0f, -25.0f, 0.0f};
  const engine::Vec2 target{300.0f, -120.0f};
  for (const Case& c : cases) {
    engine::GameObject& object = parent.CreateChild("Arrow");
    object.AddComponent<engine::RectTransform>().SetSizeDelta({100.0f, 60.0f});
    auto& arrow = object.AddComponent<HardTutorialArrowView>();
    // The component is added by hand here and not from a template, so the test binds it itself
    // before using it.
    arrow.BindView("test");
    arrow.SetPosition({target.x, target.y, 0.0f}, c.direction, 100.0f);
    arrow.SetDirection(c.direction);
    const engine::Vec2 at = object.WorldPosition();
    EXPECT_NEAR(at.x - target.x, c.standsAt.x, 0.01f) << static_cast<int>(c.direction);
    EXPECT_NEAR(at.y - target.y, c.standsAt.y, 0.01f) << static_cast<int>(c.direction);
    EXPECT_FLOAT_EQ(object.GetTransform().localEulerAngles.z, c.angle);
    // The next layout pass keeps it there.
    engine::LayoutSubtree(parent, parent.GetComponent<engine::RectTransform>()->GetRect());
    EXPECT_NEAR(object.WorldPosition().x, at.x, 0.01f);
    EXPECT_NEAR(object.WorldPosition().y, at.y, 0.01f);
    // Clears the arrow away before the next direction is tried under the same parent.
    object.Destroy();
  }
}

// Holds the canvas through a weak reference taken once the overlay is built. Unload destroys the
// outline along with the canvas, so asking the overlay for its canvas afterwards would go through
// a dead view, while the weak reference simply reads null.
class HardTutorialUiControllerTest : public ::testing::Test {
 protected:
  HardTutorialUiControllerTest() { canvasObject = overlay.Canvas().Weak(); }

  // Lists the arrows directly under the canvas in child order, so the first one placed is at index
  // 0. Objects marked for destruction are skipped because they can remain among the children until
  // a later frame, and a canvas that is gone gives an empty list.
  std::vector<engine::GameObject*> ArrowObjects() const {
    std::vector<engine::GameObject*> arrows;
    if (engine::GameObject* canvas = Canvas())
      for (const auto& child : canvas->Children())
        if (child->GetComponent<HardTutorialArrowView>() && !child->IsDestroying()) arrows.push_back(child.get());
    return arrows;
  }
  engine::GameObject* Canvas() const { return canvasObject.Get(); }

  engine::Application app{fakes::GameWindow()};
  engine::TemplateLibrary templates = OverlayTemplates();
  TestOverlay overlay{templates, app.GetScene()};
  MetaTutorialCanvasFactory& canvasFactory = overlay.canvasFactory;
  HardTutorialUiOutlineView& outline = overlay.outline;
  HardTutorialInvisibleBlockerView& blocker = overlay.blocker;
  HardTutorialUiController& controller = overlay.controller;
  engine::WeakRef<engine::GameObject> canvasObject;
};

TEST_F(HardTutorialUiControllerTest, AfterInitialisationTheOverlaySitsOnItsOwnCanvasWithNothingShown) {
  EXPECT_EQ(canvasFactory.created, (std::vector<ui::ECanvasType>{ui::ECanvasType::TutorialOutline}));
  ASSERT_NE(Canvas(), nullptr);
  // The blocker was created under the scene root, so finding it on the canvas shows that
  // Initialize moved it.
  EXPECT_EQ(blocker.Owner().Parent(), Canvas());
  EXPECT_FALSE(outline.IsVisible());
  EXPECT_FALSE(blocker.Owner().ActiveSelf());
  EXPECT_FALSE(controller.IsOutlineActivated());
  EXPECT_FALSE(controller.IsArrowActive());
}

TEST_F(HardTutorialUiControllerTest, TheOutlineFramesTheTargetAndOnePressReachesEverySubscriberOnce) {
  // The point is chosen in canvas coordinates and turned into a world position, which is what
  // ShowOutline takes. The size is not converted: 392 x 137 arrives unchanged as the frame's size.
  const engine::Vec2 target = Canvas()->WorldMatrix().Apply({120.0f, -340.0f});
  controller.ShowOutline({target.x, target.y, 0.0f}, {392.0f, 137.0f});
  EXPECT_TRUE(controller.IsOutlineActivated());
  EXPECT_TRUE(outline.IsVisible());
  engine::RectTransform& frame = *outline.OutlineTransform();
  EXPECT_NEAR(frame.Owner().WorldPosition().x, target.x, 0.01f);
  EXPECT_NEAR(frame.Owner().WorldPosition().y, target.y, 0.01f);
  EXPECT_FLOAT_EQ(frame.SizeDelta().x, 392.0f);
  EXPECT_FLOAT_EQ(frame.SizeDelta().y, 137.0f);

  int first = 0, second = 0;
  // Both subscriptions are kept in locals so that the handlers stay connected while the button is
  // pressed.
  auto a = controller.OnOutlineClick.Subscribe([&] { ++first; });
  auto b = controller.OnOutlineClick.Subscribe([&] { ++second; });
  // Raises the button's event directly, without a tap or hit test; the touch test further down
  // covers that route.
  outline.OutlineButton()->OnClick.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  controller.HideOutline();
  EXPECT_FALSE(controller.IsOutlineActivated());
  EXPECT_FALSE(outline.IsVisible());
  // Dispose only stops the press.
  controller.Dispose();
  // The button still raises its own click, but the controller no longer passes it on, so the count
  // stays at 1.
  outline.OutlineButton()->OnClick.Raise();
  EXPECT_EQ(first, 1);
}

TEST_F(HardTutorialUiControllerTest, ArrowsAddUpUntilRemovedAndHidingLeavesLaterArrowsShown) {
  controller.PlaceArrow({0, 0, 0}, EArrowDirection::Down, 128.0f);
  // Hiding applies to the arrows that exist at this moment. The second arrow, placed afterwards,
  // is shown, and one hidden arrow does not make IsArrowActive false.
  controller.SetArrowVisible(false);
  controller.PlaceArrow({100, 0, 0}, EArrowDirection::Left, 128.0f);
  auto arrows = ArrowObjects();
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_FALSE(arrows[0]->ActiveSelf());
  EXPECT_TRUE(arrows[1]->ActiveSelf());
  EXPECT_TRUE(controller.IsArrowActive());

  controller.RemoveAllArrows();
  EXPECT_FALSE(controller.IsArrowActive());
  // No frame has run since the removal; the arrows count as gone because ArrowObjects leaves out
  // those marked for destruction.
  EXPECT_TRUE(ArrowObjects().empty()) << "every arrow's object is destroyed";
  // With nothing placed or shown, removing and hiding change nothing.
  controller.RemoveAllArrows();
  controller.HideOutline();
  EXPECT_FALSE(controller.IsOutlineActivated());
}

TEST_F(HardTutorialUiControllerTest, AFrameLeavesTheArrowsAnotherTutorialPlaced) {
  controller.PlaceArrow({0, 0, 0}, EArrowDirection::Right, 100.0f);  // a hint pointing at Play
  // Showing an outline must not clear arrows, since the controller is shared between tutorials.
  // One arrow before the frame and one after it therefore make two.
  controller.ShowOutline({300, 0, 0}, {200, 200});
  EXPECT_TRUE(controller.IsArrowActive());
  controller.PlaceArrow({300, 0, 0}, EArrowDirection::Left, 195.0f);
  EXPECT_EQ(ArrowObjects().size(), 2u);
}

TEST_F(HardTutorialUiControllerTest, UnloadTakesTheCanvasWithEverythingOnItAndLaterCallsDoNothing) {
  controller.ShowOutline({0, 0, 0}, {256, 256});
  controller.PlaceArrow({0, 0, 0}, EArrowDirection::Up, 10.0f);
  controller.Unload();
  // Running a frame lets the destruction take effect, after which the weak reference reads null.
  app.Step(1);
  EXPECT_EQ(Canvas(), nullptr);
  EXPECT_FALSE(controller.IsArrowActive());
  // The views went with the canvas, so from here on the controller has to ignore calls instead of
  // reaching for them. It must not record them either: the outline still reads as inactive after
  // ShowOutline.
  controller.ShowOutline({0, 0, 0}, {256, 256});
  controller.PlaceArrow({0, 0, 0}, EArrowDirection::Up, 10.0f);
  controller.RemoveAllArrows();
  controller.SetInvisibleBlockerEnabled(true);
  controller.SetArrowVisible(false);
  EXPECT_FALSE(controller.IsOutlineActivated());
  EXPECT_FALSE(controller.IsArrowActive());
}

}  // namespace
}  // namespace meta

namespace meta {
namespace {

// Real taps through the event system: a window's button under the overlay.
TEST(HardTutorialOverlayTouches, TheBlockerSwallowsTapsAndTheOutlineTakesThePressOnTheFramedControl) {
  uitest::UiFixture ui;
  engine::TemplateLibrary templates = OverlayTemplates();
  TestOverlay overlay{templates, ui.Scene()};
  HardTutorialUiController& controller = overlay.controller;
  engine::Canvas* overlayCanvas = overlay.Canvas().GetComponent<engine::Canvas>();
  ASSERT_NE(overlayCanvas, nullptr);

  // The window's canvas is put on the overlay's own sorting layer with order 0, so the layer alone
  // does not settle which of the two gets a tap.
  engine::GameObject& windowCanvas = ui.MakeCanvas("Window", overlayCanvas->SortingLayer(), 0);
  windowCanvas.AddComponent<engine::RectTransform>();
  engine::GameObject& buttonObject = uitest::UiFixture::Box(windowCanvas, "Play", {0, -300}, {300, 150});
  int buttonTaps = 0, outlinePresses = 0;
  auto tap = buttonObject.AddComponent<engine::Button>().OnClick.Subscribe([&] { ++buttonTaps; });
  auto press = controller.OnOutlineClick.Subscribe([&] { ++outlinePresses; });
  ui.App().Step(1);

  // This first tap is the baseline. Without it, a count that stays unchanged later could just as
  // well mean that taps never reach the button at all.
  ui.Tap({0, -300});
  EXPECT_EQ(buttonTaps, 1) << "the overlay lets taps through while nothing is shown";

  controller.SetInvisibleBlockerEnabled(true);
  ui.Tap({0, -300});
  EXPECT_EQ(buttonTaps, 1) << "the blocker swallows the tap";

  controller.SetInvisibleBlockerEnabled(false);
  const engine::Vec2 at = buttonObject.WorldPosition();
  // The frame is 320 x 170 around a 300 x 150 button with the same centre, so it reaches 10 units
  // past each edge and the tap on the button's centre falls inside it.
  controller.ShowOutline({at.x, at.y, 0.0f}, {320, 170});
  ui.App().Step(1);
  ui.Tap({0, -300});
  EXPECT_EQ(outlinePresses, 1) << "a press on the framed control is the outline's";
  EXPECT_EQ(buttonTaps, 1);
  // The frame reaches 85 units above its centre at y -300, so a tap at y 400 is well outside.
  ui.Tap({0, 400});
  EXPECT_EQ(outlinePresses, 1) << "a tap away from the frame is not a press";

  controller.HideOutline();
  // The same tap as at the start reaches the button again, taking its count from 1 to 2, so hiding
  // the outline also stops it from taking presses.
  ui.Tap({0, -300});
  EXPECT_EQ(buttonTaps, 2);
}

}  // namespace
}  // namespace meta

#include <cstdlib>
#include <filesystem>

#include "engine/anim/anim_templates.h"
#include "engine/render/render_templates.h"
#include "fakes/software_window.h"

namespace meta {
namespace {

// The SDL renderer draws the overlay over a window's button: the butter frame rings the
// button and the coral arrow stands above it, pointing down. DINER_META_TUTORIAL_SHOT
// names a file to keep the frame as a picture.
TEST(HardTutorialOverlayFrame, TheFrameRingsTheButtonAndTheArrowStandsAboveIt) {
  // The colour checks below need the arrow's sprite, which is a build product, so without it the
  // test is skipped and does not fail.
  if (!std::filesystem::exists(std::string(DINER_GENERATED_CONTENT_DIR) + "/sprites/meta_tutorials/arrow.png"))
    GTEST_SKIP() << "sprites not generated (build the generated_content target)";
  std::string error;
  auto platform = fakes::SoftwareGameWindow(error);
  ASSERT_TRUE(platform) << error;
  // The raw pointer is taken before the platform is moved into the application, which leaves the
  // local pointer empty. It stays valid for as long as the application lives.
  engine::SdlPlatform* sdl = platform.get();
  engine::Application app(std::move(platform));
  fakes::UseGameView(app);
  engine::TemplateLibrary templates = OverlayTemplates();
  // Drawing needs these two sets on top of those from OverlayTemplates, and they have to be
  // registered before TestOverlay instantiates its views.
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);

  engine::GameObject& canvas = fakes::AddGameCanvas(app.GetScene());
  engine::GameObject& backdrop = canvas.CreateChild("Backdrop");
  backdrop.AddComponent<engine::RectTransform>().ApplyPreset("stretch");
  backdrop.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
  backdrop.AddComponent<engine::UiImage>().SetColor(engine::Color{235, 219, 194, 255});
  engine::GameObject& button = canvas.CreateChild("Play");
  button.AddComponent<engine::RectTransform>().SetSizeDelta({300, 150});
  button.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -300});
  button.AddComponent<engine::UiImage>().SetColor(engine::Color{92, 196, 90, 255});

  TestOverlay overlay{templates, app.GetScene()};
  HardTutorialUiController& controller = overlay.controller;
  // A frame runs before the button's world position is read, so that the position already reflects
  // its layout.
  app.Step(1);
  const engine::Vec2 at = button.WorldPosition();
  controller.ShowOutline({at.x, at.y, 0.0f}, {340, 190});
  controller.PlaceArrow({at.x, at.y, 0.0f}, EArrowDirection::Down, 60.0f);
  app.Step(2);

  engine::Image frame = sdl->CaptureFrame(app.GetScene());
  // The frame to be checked has already been captured, so asking for a picture does not change
  // what is tested.
  if (const char* shot = std::getenv("DINER_META_TUTORIAL_SHOT")) {
    sdl->RequestScreenshot(shot);
    sdl->Render(app.GetScene());
  }
  // The pixel coordinates below are worked out for this width, so at another width they would
  // sample the wrong places.
  ASSERT_EQ(frame.width, 540);
  // 540 px show 1080 units; the button's centre is 300 units below the middle.
  const engine::Color middle = frame.At(270, 630);
  // The button was painted with green 196 and red 92, a difference of 104, so the margin of 40
  // leaves room for blending but fails if something covers the button.
  EXPECT_GT(middle.g, middle.r + 40) << "the frame leaves the button visible";
  // The arrow: 75 + 60 + 16 = 151 units above the button's centre.
  const engine::Color arrow = frame.At(270, 630 - 151 / 2);
  // The integer division turns 151 units into 75 pixels, so the sample is taken at row 555.
  EXPECT_GT(arrow.r, arrow.g + 50) << "coral arrow";
  // The frame's butter rim, just inside its right edge (170 units right of the centre).
  bool butter = false;
  // At half a pixel per unit the button ends at 270 + 75 = 345 and the frame at 270 + 85 = 355, so
  // the scan from 330 to 358 crosses the rim, and one matching pixel is enough. The backdrop
  // cannot pass for butter because its blue of 194 is above 150, nor can the button with its red
  // of 92.
  for (int x = 270 + 60; x <= 270 + 88 && !butter; ++x) {
    const engine::Color rim = frame.At(x, 630);
    butter = rim.r > 215 && rim.g > 165 && rim.b < 150;
  }
  EXPECT_TRUE(butter) << "butter rim around the button";
}

}  // namespace
}  // namespace meta
