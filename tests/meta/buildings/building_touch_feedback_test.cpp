/*
 * Drives the icon that fills during a long touch on a building, then the random placing of
 * location objects. A press raises the touch events on a scripted controller, the icon controller
 * looks up the touched building through the picker and the store, and each late update passes the
 * current progress to a recording icon. Tests read the icon's last state and the fills it was
 * given. The last test needs none of this and draws positions straight from a database asset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_icon.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/presentation/location_objects.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "meta/interaction/touch_controller.h"
#include "ui/windows/canvas_ui_provider.h"

namespace {

using meta::EBuildingId;

class ScriptedTouches : public meta::ITouchController {
 public:
  float LongTouchProgress() const override { return progress; }
  // One fixed point for every touch, so expected positions can be worked out by hand.
  engine::Vec3 LastTouchPosition() const override { return {100.0f, 200.0f, 0.0f}; }
  bool IsEnabled() const override { return true; }
  float progress = 0.0f;
};

class RecordingIcon : public meta::IBuildingIconView {
 public:
  void SetVisible(bool isVisible) override { visible = isVisible; }
  void SetParent(engine::GameObject* p) override { parent = p; }
  void SetPosition(engine::Vec3 p) override { position = p; }
  void SetProgress(float p) override { fills.push_back(p); }
  // Starts visible, so a test that finds the icon hidden proves that the controller hid it.
  bool visible = true;
  engine::GameObject* parent = nullptr;
  engine::Vec3 position;
  std::vector<float> fills;
};

class OneViewPicker : public meta::IBuildingIconPicker {
 public:
  // Ignores the point and answers with the one view set, or with an empty list when it is null.
  std::vector<meta::IInteractableObjectView*> ViewsAt(engine::Vec3) override {
    return view ? std::vector<meta::IInteractableObjectView*>{view} : std::vector<meta::IInteractableObjectView*>{};
  }
  // Divides by 100 and puts screen y on world z: the scripted touch at (100, 200) becomes (1, 0,
  // 2).
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 s) override { return {s.x / 100.0f, 0.0f, s.y / 100.0f}; }
  meta::IInteractableObjectView* view = nullptr;
};

class BuildingIconTest : public ::testing::Test {
 protected:
  BuildingIconTest() {
    auto& object = scene.CreateObject("Jukebox");
    tappable = &object.AddComponent<meta::InteractableObjectView>();
    // The tapped view and the building type sit on the same object, which ties the picked view to
    // a slot.
    object.AddComponent<meta::BuildingInteractionModel>().SetBuildingType(kSlot);
    picker.view = tappable;
  }
  // Shown, with two unlocked designs: a design the player can change.
  void MakeEligible() {
    saved.SetBuildingVisible(kSlot, true);
    saved.AddBuildingVariant(kSlot, 0, 0);
    saved.AddBuildingVariant(kSlot, 1, 0);
  }
  void Press() {
    // Progress goes back to 0 before the events, so a new press does not start from the last one's
    // value. The touch start comes before the long touch start.
    touches.progress = 0.0f;
    touches.OnTouchStart.Raise(touches.LastTouchPosition());
    touches.OnLongTouchStart.Raise(touches.LastTouchPosition());
  }
  void Frame(float progress) {
    // Set before the late update, which is where the controller reads it.
    touches.progress = progress;
    controller.CustomLateUpdate(1.0f / 60.0f);
  }

  static constexpr EBuildingId kSlot = EBuildingId::SmallHallJukeBox;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  meta::InteractableObjectView* tappable = nullptr;
  meta::BuildingsStateStorage saved;
  ScriptedTouches touches;
  RecordingIcon icon;
  OneViewPicker picker;
  // Declared last because it is built from the members above and must be destroyed before them.
  meta::BuildingIconController controller{icon, saved, touches, picker};
};

TEST_F(BuildingIconTest, FillsAtThePressWhileTheProgressGrowsAndGoesWithTheLongTouch) {
  MakeEligible();
  EXPECT_FALSE(icon.visible);
  Press();
  EXPECT_TRUE(icon.visible);
  EXPECT_EQ(icon.position.x, 1.0f);
  EXPECT_EQ(icon.position.z, 2.0f);
  Frame(0.25f);
  Frame(0.6f);
  // The leading 0 comes from the press itself, and the other two from one frame each.
  EXPECT_EQ(icon.fills, (std::vector<float>{0.0f, 0.25f, 0.6f}));
  touches.OnLongTouch.Raise(touches.LastTouchPosition());
  EXPECT_FALSE(icon.visible);
  EXPECT_FALSE(controller.LongTouchInProgress());
}

class PanelsCanvas : public ui::ICanvasUIProvider {
 public:
  explicit PanelsCanvas(engine::GameObject& panels) : panels(panels) {}
  float PlaneDistance() const override { return 90.0f; }
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType type) override {
    // Panel is the one attach point offered, so a request for another type gets null.
    return type == ui::EAttachableUiElementType::Panel ? &panels : nullptr;
  }
  engine::GameObject& panels;
};

// On the interface: the icon moves under the panels' attach point when the scene starts
// and stands at the press's screen point at the canvas's plane distance.
TEST_F(BuildingIconTest, OnTheCanvasItSitsUnderThePanelsAtThePressAtThePlaneDistance) {
  engine::GameObject& panels = scene.CreateObject("Panels");
  PanelsCanvas canvas(panels);
  RecordingIcon onCanvas;
  // Shares the touches with the fixture's own controller, so a press reaches both. Passing the
  // canvas is what changes the placing.
  meta::BuildingIconController placed(onCanvas, saved, touches, picker, &canvas);
  placed.Initialize();
  EXPECT_EQ(onCanvas.parent, &panels);
  EXPECT_FALSE(onCanvas.visible);
  // Made eligible only after the controller was set up: the store is consulted at the press.
  MakeEligible();
  Press();
  EXPECT_TRUE(onCanvas.visible);
  // With a canvas the screen point is used as it is, (100, 200), without the picker's division by
  // 100, and z is the plane distance of 90.
  EXPECT_EQ(onCanvas.position.x, 100.0f);
  EXPECT_EQ(onCanvas.position.y, 200.0f);
  EXPECT_EQ(onCanvas.position.z, 90.0f);
}

TEST_F(BuildingIconTest, EndsOnLiftOrWhenTheProgressStopsGrowing) {
  MakeEligible();
  Press();
  Frame(0.3f);
  touches.OnTouchEnd.Raise(touches.LastTouchPosition());
  EXPECT_FALSE(icon.visible);

  Press();
  Frame(0.3f);
  Frame(0.0f);  // blocked: the progress reads 0, the best seen stays
  EXPECT_FALSE(icon.visible);
}

TEST_F(BuildingIconTest, ShowsNothingOverABuildingThatCannotChangeOrOverNothing) {
  struct Case {
    const char* what;
    bool visible;
    int variants;
    bool onView;
  };
  // Each case breaks one condition and meets the other two, so a failure names the check that was
  // missed.
  for (const Case& c : {Case{"one design", true, 1, true}, Case{"hidden slot", false, 2, true},
                        Case{"no tappable object", true, 2, false}}) {
    meta::BuildingsStateStorage store;
    store.SetBuildingVisible(kSlot, c.visible);
    for (int v = 0; v < c.variants; ++v) store.AddBuildingVariant(kSlot, v, 0);
    RecordingIcon quiet;
    OneViewPicker nothing;
    nothing.view = c.onView ? tappable : nullptr;
    // A controller of its own per case. The fixture's controller hears the same press but has an
    // empty store.
    meta::BuildingIconController other(quiet, store, touches, nothing);
    Press();
    EXPECT_FALSE(quiet.visible) << c.what;
    EXPECT_FALSE(other.LongTouchInProgress()) << c.what;
  }
}

TEST(LocationObjectsDraw, UsesEachPositionOnceAndNeverMoreThanThereArePositions) {
  engine::SharedRandom random(7);
  struct Case {
    std::int32_t asked;
    std::size_t placed;
  };
  for (const Case& c : {Case{3, 3}, Case{9, 3}, Case{0, 0}, Case{-2, 0}}) {
    meta::LocationObjectsDatabaseAsset asset;
    // One template for three points: a template may repeat in a draw, a position may not.
    asset.pictures = {"meta/location/picture_coffee"};
    asset.picturesPoints = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    // The number asked for is cut to the number of points and to no less than zero: 9 gives 3 and
    // -2 gives 0.
    asset.generatePictures = c.asked;
    const auto draw = asset.GetRandomPictures(random);
    ASSERT_EQ(draw.size(), c.placed) << c.asked;
    std::vector<float> xs;
    for (const auto& entry : draw) xs.push_back(entry.locationPosition.x);
    // Sorted first because std::unique only finds equal neighbours. It returns the end when there
    // were no duplicates.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(std::unique(xs.begin(), xs.end()), xs.end());
    // The asset's own field is checked after the draw: where 9 was asked for, it now holds at most
    // 3.
    EXPECT_LE(asset.generatePictures, 3);
  }
  meta::LocationObjectsDatabaseAsset noTemplates;
  noTemplates.birdsPoints = {{0, 0, 0}};
  // One bird is asked for and one point exists, but without a template the draw is empty.
  noTemplates.generateBirds = 1;
  EXPECT_TRUE(noTemplates.GetRandomBirds(random).empty());
}

}  // namespace
