// Cutscene steps that open the design and preview windows, announce a new quest and
// glide the camera.
#include "meta/cutscenes/presentation/steps/menu_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "config/content_limit.h"
#include "meta/buildings/building_window.h"
#include "meta/buildings/location_points.h"
#include "meta/buildings/presentation/preview_window.h"
#include "meta/camera/meta_camera.h"
#include "meta/quests/presentation/quest_notification.h"
#include "meta/quests/quest_storages.h"

namespace {

using contracts::CutsceneInfo;
using engine::Vec3;
using meta::EBuildingId;
using ui::EWindowType;

// Checks the steps that open windows, announce quests and move the camera by logging what they ask
// of the UI, the toasts and the camera. Window steps start in a fiber, wait for a running switch,
// open their window and then hold until OnAfterWindowSwitch reports that it was left. Toast and
// camera steps are run both played and skipped, with the frames they last counted. The camera
// tests share FocusWorld, whose start position and single point fix the distance from which glide
// times are worked out. The last two tests read records and the camera motion from JSON, down to
// missing and odd values.
struct MenuStepUi : ui::IUiController {
  EWindowType Current() const override { return EWindowType::Cutscene; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(EWindowType window) override { opened.push_back(window); }
  void OpenSingle(EWindowType) override {}
  void BackOnce() override {}
  bool switching = false;
  std::vector<EWindowType> opened;
};

// Keeps the slot and the forced flag of SetData apart from the window opening, so a test can tell
// that the step both prepared the window and asked the UI to open it.
struct MenuStepBuildingWindow : meta::IBuildingWindow {
  bool ForcedEditMode() const override { return forced; }
  Vec3 ConfirmButtonPosition() const override { return {}; }
  std::vector<Vec3> GetSlotPositions() const override { return {}; }
  void SetData(EBuildingId slot, bool forceEditMode) override {
    edited.push_back(slot);
    forced = forceEditMode;
  }
  std::vector<EBuildingId> edited;
  bool forced = false;
};

struct MenuStepPreviewWindow : meta::IPreviewWindow {
  void SetCaption(const std::string& key) override { captions.push_back(key); }
  std::vector<std::string> captions;
};

struct MenuStepToasts : meta::IQuestNotification {
  void Show(std::int32_t questNumber) override { shown.push_back(questNumber); }
  void Skip() override {}
  std::vector<std::int32_t> shown;
};

// Each case sets the last quest of the content itself.
struct MenuStepLimit : config::IContentLimitDataProvider {
  std::int32_t LastQuestId() const override { return lastQuest; }
  std::int32_t LastLevelNumber() const override { return 0; }
  std::int32_t lastQuest = 0;
};

// SetPosition and SetZoom take effect at once, while PlayMoveAnimation only records the move. The
// camera therefore stays where it was after a glide, and repeated steps in one test all start from
// the same distance.
struct MenuStepCamera : meta::IMetaCameraController {
  Vec3 TargetPosition() const override { return position; }
  Vec3 Position() const override { return position; }
  float Zoom() const override { return zoom; }
  void SetEnabled(bool) override {}
  void FocusCamera(float, Vec3) override {}
  void SetPosition(Vec3 p) override { position = p; }
  void SetDefaultPosition(Vec3) override {}
  void SetZoom(float z) override { zoom = z; }
  Vec3 WorldToScreenPoint(Vec3 p) const override { return p; }
  void PlayMoveAnimation(Vec3 to, float zoomLevel, float duration, std::function<float(float)> curve) override {
    // The curve is sampled halfway, as functions cannot be compared; -1 marks a glide given
    // without a curve.
    moves.push_back({to, zoomLevel, duration, curve ? curve(0.5f) : -1.0f});
  }
  struct Move {
    Vec3 to;
    float zoom;
    float duration;
    float halfway;
  };
  // The grill point at (3, 0, 5) is (3, 0, 4) away from here, a distance of exactly 5.
  Vec3 position{0, 0, 1};
  float zoom = 5.0f;
  std::vector<Move> moves;
};

// Runs the routine up to `limit` frames and tells how many it lasted.
int MenuStepFrames(app::testing::FiberTestDouble& fibers, engine::Routine routine, int limit = 400) {
  auto handle = fibers.StartFiber(std::move(routine));
  int frames = 0;
  // A result equal to the limit means the routine may still be running, so callers compare against
  // a smaller number.
  while (handle.IsRunning() && frames < limit) {
    fibers.Frame(1);
    ++frames;
  }
  return frames;
}

// Both executors stay alive through the whole test and are told of window switches by hand, in
// place of a real UI controller.
TEST(MenuSteps, DesignAndPreviewWindowsOpenAfterASwitchAndHoldTheCutsceneUntilTheirWindowIsLeft) {
  app::testing::FiberTestDouble fibers;
  MenuStepUi ui;
  MenuStepBuildingWindow buildingWindow;
  MenuStepPreviewWindow previewWindow;
  meta::ShowBuildMenuStepExecutor build(buildingWindow, ui, fibers);
  meta::ShowGoodPreviewExecutor preview(ui, fibers, previewWindow);
  EXPECT_FALSE(build.IsCanSkip());
  EXPECT_FALSE(preview.IsCanSkip());
  CutsceneInfo info(true);
  info.Skip = true;  // never skipped: the run plays them even so

  meta::ShowBuildMenuStepData buildData;
  buildData.BuildSlot = EBuildingId::Grill;
  ui.switching = true;
  auto handle = fibers.StartFiber(build.Execute(buildData, info));
  // Three frames pass with the switch on; nothing may open in them.
  fibers.Frame(3);
  EXPECT_TRUE(ui.opened.empty()) << "waits for the switch in progress";
  ui.switching = false;
  fibers.Frame(1);
  EXPECT_EQ(buildingWindow.edited, std::vector<EBuildingId>{EBuildingId::Grill});
  EXPECT_TRUE(buildingWindow.forced);
  EXPECT_EQ(ui.opened, std::vector<EWindowType>{EWindowType::Building});
  // The window entered comes first, the one left second. This call reports arriving at the design
  // window, which must not end the step.
  build.OnAfterWindowSwitch(EWindowType::Building, EWindowType::Cutscene);
  // Leaving the preview is reported to the other executor while none of its steps runs. It must
  // neither end the design step nor be remembered: the preview step started later still has to
  // wait.
  preview.OnAfterWindowSwitch(EWindowType::Cutscene, EWindowType::Preview);
  fibers.Frame(5);
  EXPECT_TRUE(handle.IsRunning()) << "only a switch that leaves the design window ends it";
  // The same two windows as before in the other order: now the design window is the one left.
  build.OnAfterWindowSwitch(EWindowType::Cutscene, EWindowType::Building);
  fibers.Frame(1);
  EXPECT_FALSE(handle.IsRunning());

  meta::ShowPreviewStepData previewData;
  previewData.UILocal = "UI/PREVIEW_GRILL";
  auto shown = fibers.StartFiber(preview.Execute(previewData, info));
  // No switch is in progress this time, so the window is opened while the fiber starts, before any
  // frame passes.
  EXPECT_EQ(ui.opened.back(), EWindowType::Preview);
  EXPECT_EQ(previewWindow.captions, std::vector<std::string>{"UI/PREVIEW_GRILL"});
  fibers.Frame(3);
  EXPECT_TRUE(shown.IsRunning());
  // Going to the main window instead of back to the cutscene ends the step too; only the window
  // left counts.
  preview.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::Preview);
  fibers.Frame(1);
  EXPECT_FALSE(shown.IsRunning());

  // A record of another kind ends at once and opens nothing.
  EXPECT_EQ(MenuStepFrames(fibers, preview.Execute(buildData, info)), 0);
  // Two windows in all, one for each real step.
  EXPECT_EQ(ui.opened.size(), 2u);
}

// A toast needs a quest number no greater than the last quest of the content, and that last quest
// must not have been passed yet.
TEST(MenuSteps, NewQuestToastOnlyWithinThisVersionsContentAlsoWhenSkipped) {
  struct Case {
    std::int32_t quest;
    std::int32_t lastQuest;
    bool lastPassed;
    bool shown;
  };
  // Quest 12 lies beyond a last quest of 10, but within 20. Quest 20 of 20 shows that the bound
  // itself is included. In the last case quest 20 is already passed, so quest 12 is not announced
  // although it is within the bound.
  for (const Case& c :
       {Case{12, 10, false, false}, Case{12, 20, false, true}, Case{20, 20, false, true}, Case{12, 20, true, false}}) {
    for (bool skipped : {false, true}) {
      app::testing::FiberTestDouble fibers;
      MenuStepToasts toasts;
      MenuStepLimit limit;
      limit.lastQuest = c.lastQuest;
      meta::QuestStorage quests;
      // A passed quest that no case uses, so the storage is not empty and having passed some quest
      // is not enough to hold the toast back.
      quests.AddPassedQuest(3);
      if (c.lastPassed) quests.AddPassedQuest(c.lastQuest);
      meta::ShowNewQuestPopupStepExecutor popup(toasts, limit, quests);
      meta::ShowNewQuestPopupStepData data;
      data.QuestID = c.quest;
      CutsceneInfo info(true);
      if (skipped)
        popup.ExecuteSkipped(data, info);
      else
        EXPECT_EQ(MenuStepFrames(fibers, popup.Execute(data, info)), 1);
      // A list is compared, so a toast shown twice fails as well as a missing one. A played step
      // lasts one frame whether or not it shows anything.
      EXPECT_EQ(toasts.shown, c.shown ? std::vector<std::int32_t>{c.quest} : std::vector<std::int32_t>{})
          << "quest " << c.quest << " last " << c.lastQuest << (skipped ? " skipped" : "");
    }
  }
}

meta::LocationPointsDatabaseAsset MenuStepPoints() {
  meta::LocationPointsDatabaseAsset asset;
  asset.SetPoints({{"grill", {3, 0, 5}, -1}});
  return asset;
}

// One camera, one known point and a motion with round numbers. The executor is built by each test
// on top of these, so they have to outlive it.
struct FocusWorld {
  app::testing::FiberTestDouble fibers;
  meta::CutscenesPointDatabase points{MenuStepPoints()};
  MenuStepCamera camera;
  meta::CutsceneCameraMotionDatabaseAsset motion;
  CutsceneInfo info{true};
  // With these values a glide lasts its base time plus distance / 10 * 2 seconds.
  FocusWorld() {
    motion.maxDistance = 10.0f;
    motion.distanceRatio = 2.0f;
  }
};

TEST(MenuSteps, CameraGlideGrowsWithTheDistanceAndTheStepWaitsForItUnlessTheCutsceneGoesOn) {
  FocusWorld w;
  meta::FocusCameraStepExecutor focus(w.camera, w.points, w.motion);
  meta::FocusCameraStepData data;
  data.PointId = "grill";  // 5 units from the camera
  data.ZoomLevel = 3.0f;
  data.TransitionDuration = 1.0f;
  // The data leaves Continue at its default, so the step stays until the glide's time has passed.
  const int frames = MenuStepFrames(w.fibers, focus.Execute(data, w.info));
  ASSERT_EQ(w.camera.moves.size(), 1u);
  EXPECT_EQ(w.camera.moves[0].to, (Vec3{3, 0, 5}));
  EXPECT_FLOAT_EQ(w.camera.moves[0].zoom, 3.0f);
  EXPECT_FLOAT_EQ(w.camera.moves[0].duration, 2.0f) << "1 s plus 5 / 10 of 2 s";
  EXPECT_FLOAT_EQ(w.camera.moves[0].halfway, 0.5f) << "the motion's curve shapes the glide";
  // Two seconds of 0.02 s frames, then one more frame.
  EXPECT_GE(frames, 101);
  EXPECT_LE(frames, 102);

  // Only the wait changes: the glide is still asked for, but the step ends after one frame instead
  // of about a hundred.
  data.Continue = true;
  EXPECT_EQ(MenuStepFrames(w.fibers, focus.Execute(data, w.info)), 1) << "the cutscene goes on while it glides";
  data.Continue = false;
  // A base time of 0 makes it a jump. The point is still 5 units away, but the distance adds no
  // time, or the duration would be 1 s.
  data.TransitionDuration = 0.0f;
  EXPECT_EQ(MenuStepFrames(w.fibers, focus.Execute(data, w.info)), 1) << "a jump still waits one frame";
  EXPECT_FLOAT_EQ(w.camera.moves.back().duration, 0.0f);

  // A point the cutscene's points lack is the zero point, whatever its name.
  for (const char* unknown : {"nowhere", "camera"}) {
    data.PointId = unknown;
    (void)MenuStepFrames(w.fibers, focus.Execute(data, w.info));
    // "camera" is a name like any other here: it does not stand for the camera's own position,
    // which is (0, 0, 1).
    EXPECT_EQ(w.camera.moves.back().to, (Vec3{0, 0, 0})) << unknown;
  }
}

// Four runs: with and without ApplyFocusOnSkip, each through ExecuteSkipped and through Execute
// with Skip set. Both ways must leave the camera in the same state.
TEST(MenuSteps, SkippedCameraStepJumpsOnlyWhenAskedTo) {
  for (bool apply : {false, true}) {
    for (bool throughExecute : {false, true}) {
      FocusWorld w;
      meta::FocusCameraStepExecutor focus(w.camera, w.points, w.motion);
      meta::FocusCameraStepData data;
      data.PointId = "grill";
      data.ZoomLevel = 3.0f;
      data.ApplyFocusOnSkip = apply;
      w.info.Skip = true;
      if (throughExecute)
        EXPECT_EQ(MenuStepFrames(w.fibers, focus.Execute(data, w.info)), 1);
      else
        focus.ExecuteSkipped(data, w.info);
      // A skipped step plays no glide, not even when it applies the focus; it sets position and
      // zoom directly.
      EXPECT_TRUE(w.camera.moves.empty());
      // Without the flag the camera keeps its starting place and its zoom of 5.
      EXPECT_EQ(w.camera.position, (apply ? Vec3{3, 0, 5} : Vec3{0, 0, 1}));
      EXPECT_FLOAT_EQ(w.camera.zoom, apply ? 3.0f : 5.0f);
    }
  }
}

TEST(MenuSteps, RecordsAndCameraMotionReadAndBadValuesNameTheField) {
  meta::CutsceneStepKinds kinds;
  meta::AddMenuStepKinds(kinds);
  auto build = kinds.FindNode("ShowBuildMenuNode")->read(R"({"BuildSlot": "Grill"})");
  ASSERT_TRUE(build) << build.Error().Text();
  EXPECT_EQ(static_cast<meta::ShowBuildMenuStepData&>(**build).BuildSlot, EBuildingId::Grill);
  auto focus = kinds.FindNode("FocusCameraNode")->read(R"({"PointId": "grill", "ZoomLevel": 4})");
  ASSERT_TRUE(focus) << focus.Error().Text();
  // The JSON gives no TransitionDuration, so this is the record's default of 1 second.
  EXPECT_FLOAT_EQ(static_cast<meta::FocusCameraStepData&>(**focus).TransitionDuration, 1.0f);
  struct Bad {
    const char* node;
    const char* data;
    const char* field;
  };
  // A name no building has, a number no building has, and text where a number belongs. Each must
  // fail and name its own field.
  for (const Bad& bad : {Bad{"ShowBuildMenuNode", R"({"BuildSlot": "Castle"})", "BuildSlot"},
                         Bad{"ShowBuildMenuNode", R"({"BuildSlot": 4000})", "BuildSlot"},
                         Bad{"FocusCameraNode", R"({"ZoomLevel": "near"})", "ZoomLevel"}}) {
    auto failed = kinds.FindNode(bad.node)->read(bad.data);
    ASSERT_FALSE(failed) << bad.node << " " << bad.data;
    EXPECT_EQ(failed.Error().field, bad.field) << bad.node;
  }
  EXPECT_NE(kinds.FindNode("ShowPreviewNode"), nullptr);
  // A camera step's numbers are taken as written; the camera itself keeps its size for a zoom of 0 or less.
  struct Focus {
    const char* data;
    float zoom;
    float duration;
  };
  // The first two carry negative numbers, which reading neither refuses nor raises to 0. The third
  // leaves out the zoom and gets 0.
  for (const Focus& c : {Focus{R"({"ZoomLevel": 4, "TransitionDuration": -1})", 4.0f, -1.0f},
                         Focus{R"({"ZoomLevel": -2})", -2.0f, 1.0f}, Focus{R"({"PointId": "grill"})", 0.0f, 1.0f}}) {
    auto read = kinds.FindNode("FocusCameraNode")->read(c.data);
    ASSERT_TRUE(read) << c.data << " " << read.Error().Text();
    EXPECT_FLOAT_EQ(static_cast<meta::FocusCameraStepData&>(**read).ZoomLevel, c.zoom) << c.data;
    EXPECT_FLOAT_EQ(static_cast<meta::FocusCameraStepData&>(**read).TransitionDuration, c.duration) << c.data;
  }

  auto motion = meta::ReadCutsceneCameraMotionDatabaseAsset(
      R"({"maxDistance": 8, "distanceRatio": 0.5, "speedCurve": {"keys": [[0, 0], [1, 1]], "tangents": "flat"}})");
  ASSERT_TRUE(motion) << motion.Error().Text();
  EXPECT_FLOAT_EQ(motion->MaxDistance(), 8.0f);
  // A straight line from (0, 0) to (1, 1) would give 0.2 here. A lower value shows that the flat
  // tangents were read and make the start slow.
  EXPECT_LT(motion->SpeedCurve().Evaluate(0.2f), 0.2f) << "eases in";
}

TEST(MenuSteps, RecordsAndCameraMotionAreReadAsWrittenAndAMotionDistanceOfZeroAddsNoTime) {
  meta::CutsceneStepKinds kinds;
  meta::AddMenuStepKinds(kinds);
  auto build = kinds.FindNode("ShowBuildMenuNode")->read("{}");
  ASSERT_TRUE(build) << build.Error().Text();
  EXPECT_EQ(static_cast<meta::ShowBuildMenuStepData&>(**build).BuildSlot, EBuildingId::None);
  auto popup = kinds.FindNode("ShowNewQuestPopupMenuNode")->read("{}");
  ASSERT_TRUE(popup) << popup.Error().Text();
  EXPECT_EQ(static_cast<meta::ShowNewQuestPopupStepData&>(**popup).QuestID, 0);

  // Expected duration is 1 + 5 / maxDistance * distanceRatio, with a maxDistance of 0 adding
  // nothing.
  struct Motion {
    const char* text;
    float maxDistance;
    float distanceRatio;
    float duration;  // of a step with base time 1 to a point 5 units away
  };
  // Supplies the values expected for fields the text leaves out. The durations below are fixed
  // numbers, though, and hold only for a default distance of 10 and a default ratio of 1.
  const meta::CutsceneCameraMotionDatabaseAsset defaults;
  // A ratio of -1 over 10 units shortens the glide: 1 - 5 / 10 = 0.5 s. A distance of 5 with the
  // default ratio gives 1 + 5 / 5 = 2 s. The last two texts have a curve that cannot be read; the
  // read still succeeds, keeps maxDistance and falls back to the default curve.
  for (const Motion& c :
       {Motion{R"({"maxDistance": 0, "distanceRatio": 1})", 0.0f, 1.0f, 1.0f},
        Motion{R"({"maxDistance": 10, "distanceRatio": -1})", 10.0f, -1.0f, 0.5f},
        Motion{R"({"distanceRatio": 2})", defaults.maxDistance, 2.0f, 2.0f},
        Motion{R"({"maxDistance": 5})", 5.0f, defaults.distanceRatio, 2.0f},
        Motion{R"({"maxDistance": 5, "speedCurve": "fast"})", 5.0f, defaults.distanceRatio, 2.0f},
        Motion{R"({"maxDistance": 5, "speedCurve": {"keys": [[0, "a"]]}})", 5.0f, defaults.distanceRatio, 2.0f}}) {
    auto motion = meta::ReadCutsceneCameraMotionDatabaseAsset(c.text);
    ASSERT_TRUE(motion) << c.text << " " << motion.Error().Text();
    EXPECT_FLOAT_EQ(motion->MaxDistance(), c.maxDistance) << c.text;
    EXPECT_FLOAT_EQ(motion->DistanceRatio(), c.distanceRatio) << c.text;
    EXPECT_NEAR(motion->SpeedCurve().Evaluate(0.2f), 0.2f, 1e-5f) << c.text << ": the default curve glides straight";
    // A new world for each text keeps `moves` at one entry. Its own motion is left aside; the
    // executor gets the one just read.
    FocusWorld w;
    meta::FocusCameraStepExecutor focus(w.camera, w.points, *motion);
    meta::FocusCameraStepData data;
    data.PointId = "grill";
    const int frames = MenuStepFrames(w.fibers, focus.Execute(data, w.info));
    ASSERT_EQ(w.camera.moves.size(), 1u) << c.text;
    EXPECT_FLOAT_EQ(w.camera.moves[0].duration, c.duration) << c.text;
    // The longest glide here is 2 s, about 101 frames of 0.02 s, so reaching 400 would mean a step
    // that does not end.
    EXPECT_LT(frames, 400) << c.text << ": the step ends";
  }
}

}  // namespace
