/*
 * Tests two shared components: one that copies parts of a target's local transform onto its own
 * object, and one that hands a sorting mode to a camera. They are first built directly in a scene,
 * then from JSON templates loaded through a template library. The copying works frame by frame, so
 * those tests set flags, step the application and then read the follower.
 */
#include "app/shared_components.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "fakes/log_capture.h"

namespace {

class CopyValuesTest : public ::testing::Test {
 protected:
  // The numbers differ per axis and per property, so a value copied from the wrong place shows in
  // the result. The body may use the references because the members below are set up before it
  // runs.
  CopyValuesTest() {
    target.GetTransform().localPosition = {1, 2, 3};
    target.GetTransform().localEulerAngles = {10, 20, 30};
    target.GetTransform().localScale = {2, 3, 4};
    follower.GetTransform().localPosition = {-1, -2, -3};
    follower.GetTransform().localEulerAngles = {-10, -20, -30};
    follower.GetTransform().localScale = {5, 6, 7};
    copy.SetTarget(&target);
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::GameObject& parent = app.GetScene().CreateObject("Parent");
  engine::GameObject& target = parent.CreateChild("Target");
  // Stands outside the target's parent, so moving or hiding that parent reaches the follower only
  // through the component.
  engine::GameObject& follower = app.GetScene().CreateObject("Follower");
  app::CopyValuesComponent& copy = follower.AddComponent<app::CopyValuesComponent>();
};

TEST_F(CopyValuesTest, EveryFlagOffKeepsTheOwnPlacement) {
  // An offset counts only on an axis whose flag is on, so this one has no effect.
  copy._offsetPos = {100, 100, 100};
  app.Step(2);
  EXPECT_EQ(follower.GetTransform().localPosition, (engine::Vec3{-1, -2, -3}));
  EXPECT_EQ(follower.GetTransform().localEulerAngles, (engine::Vec3{-10, -20, -30}));
  EXPECT_EQ(follower.GetTransform().localScale, (engine::Vec3{5, 6, 7}));
}

TEST_F(CopyValuesTest, CopiesChosenLocalComponentsWithOffsets) {
  parent.GetTransform().localPosition = {50, 50, 0};  // world placement is not used
  copy._posX = copy._posZ = true;
  // The x position becomes 1 + 0.5 = 1.5 and z becomes 3 + 1 = 4. The 100 must not appear, because
  // y is not copied. The z rotation becomes 30 + 5 = 35.
  copy._offsetPos = {0.5f, 100, 1};
  copy._rotZ = true;
  copy._offsetRot = {0, 0, 5};
  copy._scaleY = true;
  app.Step(1);
  EXPECT_EQ(follower.GetTransform().localPosition, (engine::Vec3{1.5f, -2, 4}));
  EXPECT_EQ(follower.GetTransform().localEulerAngles, (engine::Vec3{-10, -20, 35}));
  EXPECT_EQ(follower.GetTransform().localScale, (engine::Vec3{5, 3, 7}));

  // The copy is made anew on a later frame, giving 7 + 0.5. It is not a single copy at the start.
  target.GetTransform().localPosition.x = 7;
  app.Step(1);
  EXPECT_EQ(follower.GetTransform().localPosition.x, 7.5f);
}

TEST_F(CopyValuesTest, ActivateFollowsTargetOffButNotBackOn) {
  copy._activate = true;
  app.Step(1);
  EXPECT_TRUE(follower.ActiveSelf());
  // The target's own flag stays on. The follower must look at the state that includes its parents.
  parent.SetActive(false);  // the target is inactive in the hierarchy
  app.Step(1);
  EXPECT_FALSE(follower.ActiveSelf());
  parent.SetActive(true);
  app.Step(3);
  // The component sits on the object it switched off, so it cannot bring that object back by
  // itself; other code has to do so.
  EXPECT_FALSE(follower.ActiveSelf());  // an inactive object gets no frame callbacks
}

TEST_F(CopyValuesTest, WithoutTargetStaysIdle) {
  copy.SetTarget(nullptr);
  copy._posX = copy._activate = true;
  app.Step(1);
  // With no target the flags have nothing to copy from, and the old position stays.
  EXPECT_EQ(follower.GetTransform().localPosition.x, -1);
  target.Destroy();
  copy.SetTarget(&target);
  app.Step(2);  // the target is gone after the first frame
  // A destroyed target is treated as no target and not as an inactive one, so the follower is not
  // switched off.
  EXPECT_TRUE(follower.ActiveSelf());
}

}  // namespace

namespace {

TEST(SetTransparencySortMode, CustomAxisDrawsHigherObjectsBehindAmongEqualOrders) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  auto& scene = app.GetScene();
  auto& camObj = scene.CreateObject("Camera");
  auto& camera = camObj.AddComponent<engine::Camera>();
  // Created before High, so it comes first in tree order. The custom axis has to reverse that for
  // the test to show anything.
  auto& low = scene.CreateObject("Low");
  low.GetTransform().localPosition.y = -100;
  auto& high = scene.CreateObject("High");
  high.GetTransform().localPosition.y = 100;
  auto& lowSprite = low.AddComponent<engine::SpriteRenderer>();
  auto& highSprite = high.AddComponent<engine::SpriteRenderer>();

  // Collects and sorts again on each call, so later changes are seen. The front of the list is
  // drawn first and thus lies behind the rest.
  auto order = [&] { return engine::CollectRenderables(scene); };
  EXPECT_EQ(order().front(), &lowSprite) << "by default equal keys keep tree order";
  camObj.AddComponent<app::SetTransparencySortMode>(&camera, engine::TransparencySortMode::CustomAxis,
                                                    engine::Vec3{0, 1, 0});
  // No frame has been run: adding the component is enough to pass the mode to the camera.
  EXPECT_EQ(camera.SortMode(), engine::TransparencySortMode::CustomAxis);
  EXPECT_EQ(order().front(), &highSprite);
  highSprite.SetSortingOrder(-1);
  EXPECT_EQ(order().front(), &highSprite);
  // With orders -2 and -1 the low sprite goes first, although the axis alone would put the high
  // one there.
  lowSprite.SetSortingOrder(-2);
  EXPECT_EQ(order().front(), &lowSprite) << "the order still comes first";
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A template library over a temporary folder that knows the shared components.
class SharedComponentTemplates : public ::testing::Test {
 protected:
  SharedComponentTemplates() {
    // The folder must exist before Write is used, and the component types must be registered
    // before a template naming them is instantiated.
    fs::create_directories(folder);
    app::RegisterSharedComponents(library);
  }
  ~SharedComponentTemplates() override { fs::remove_all(folder); }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a test loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".json")) << text; }

  // The process id keeps test processes that run at the same time out of each other's folder. It
  // is declared before the library, which is built from its path.
  const fs::path folder = fs::temp_directory_path() / ("diner_shared_" + std::to_string(::getpid()));
  engine::TemplateLibrary library{folder.string()};
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
};

TEST_F(SharedComponentTemplates, SceneDataSetsTheFollowedTargetAndTheCameraSorting) {
  // The root's component names a camera that sits in a child listed after it, and the follower
  // names a sibling. References are therefore looked up by name within the finished tree.
  Write("rig", R"({ "name": "Rig",
    "components": [ { "type": "SetTransparencySortMode", "camera": "View", "mode": 3, "sortAxis": [0, 1, 0] } ],
    "children": [
      { "name": "View", "components": [ { "type": "Camera" } ] },
      { "name": "Target", "position": [4, 5, 0] },
      { "name": "Follower", "position": [-1, -2, 0], "components": [ { "type": "CopyValuesComponent",
          "target": "Target", "posY": true, "offsetPos": [0, 0.5, 0], "activate": true } ] } ] })");
  engine::GameObject& rig = library.Instantiate("rig", app.GetScene());
  const auto* camera = rig.Find("View")->GetComponent<engine::Camera>();
  EXPECT_EQ(camera->SortMode(), engine::TransparencySortMode::CustomAxis);
  EXPECT_EQ(camera->SortAxis(), (engine::Vec3{0, 1, 0}));

  app.Step(1);
  engine::GameObject& follower = *rig.Find("Follower");
  // Only y is copied: 5 + 0.5 = 5.5, while x keeps the follower's own -1.
  EXPECT_EQ(follower.GetTransform().localPosition, (engine::Vec3{-1, 5.5f, 0}));
  rig.Find("Target")->SetActive(false);
  app.Step(1);
  EXPECT_FALSE(follower.ActiveSelf());
}

TEST_F(SharedComponentTemplates, MissingTargetAndCameraLeaveTheComponentsIdleAndReportNothing) {
  Write("lost", R"({ "name": "Lost",
    "components": [ { "type": "SetTransparencySortMode", "camera": "NoCamera", "mode": 3, "sortAxis": [0, 1, 0] } ],
    "children": [
      { "name": "Follower", "position": [-1, -2, 0], "components": [ { "type": "CopyValuesComponent",
          "target": "NoTarget", "posY": true, "activate": true } ] } ] })");
  // Captures from Info upwards, so even a harmless note about the missing names would fail the
  // test.
  fakes::LogCapture log(engine::LogLevel::Info);
  engine::GameObject& rig = library.Instantiate("lost", app.GetScene());
  app.Step(2);
  engine::GameObject& follower = *rig.Find("Follower");
  EXPECT_EQ(follower.GetTransform().localPosition, (engine::Vec3{-1, -2, 0}));
  EXPECT_TRUE(follower.ActiveSelf());
  // The front line is read only if the check fails, when there is at least one line.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SharedComponentTemplates, SceneDataOutOfShapeIsALoadError) {
  // The offset has two numbers where a vector needs three. The load fails instead of filling in
  // the third.
  Write("bad", R"({ "name": "A", "components": [ { "type": "CopyValuesComponent", "offsetScale": [1, 2] } ] })");
  EXPECT_THROW(library.Instantiate("bad", app.GetScene()), engine::TemplateError);
}

// A sorting mode the camera has no name for is handed over as written; the camera sorts
// by it as by the default.
TEST_F(SharedComponentTemplates, AnUnnamedSortingModeReachesTheCameraAsWritten) {
  Write("odd", R"({ "name": "Odd",
    "components": [ { "type": "SetTransparencySortMode", "camera": "View", "mode": 4 } ],
    "children": [ { "name": "View", "components": [ { "type": "Camera" } ] } ] })");
  engine::GameObject& rig = library.Instantiate("odd", app.GetScene());
  // The number is compared as an integer, since the enum has no name to compare with.
  EXPECT_EQ(static_cast<int>(rig.Find("View")->GetComponent<engine::Camera>()->SortMode()), 4);
}

}  // namespace
