/*
 * Runs the steps that open the building menu or the preview window, announce a new quest, or move
 * the camera to a point. The two window steps wait for any switch in progress, queue their window
 * and then hold the cutscene until OnAfterWindowSwitch reports that it was left. The camera step
 * takes its timing and speed curve from a motion asset loaded from content, which falls back to
 * defaults when it cannot be read. On a skipped run the windows still open without being waited
 * for, and the camera jumps instead of gliding, if the step allows it.
 */
#include "meta/cutscenes/presentation/steps/menu_steps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "app/fibers.h"
#include "app/resource_provider.h"
#include "config/content_limit.h"
#include "engine/anim/anim_json.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "meta/buildings/building_window.h"
#include "meta/buildings/location_points.h"
#include "meta/buildings/presentation/preview_window.h"
#include "meta/camera/meta_camera.h"
#include "meta/cutscenes/steps/step_kinds.h"
#include "meta/quests/presentation/quest_notification.h"
#include "meta/quests/quest_storages.h"

namespace meta {

namespace {

constexpr const char* kCameraMotionAsset = "meta/camera/cutscene_camera_motion";

// Absorbs float noise around zero: 0.000001 counts as zero, 0.001 does not.
bool MenuStepApproximatelyZero(float value) { return std::fabs(value) < 1e-5f; }

float MenuStepDistance(engine::Vec3 a, engine::Vec3 b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return std::sqrt(x * x + y * y + z * z);
}

// The curve is handled in the reading direction only: its writer gives null, so a record written
// with this codec would not carry the curve.
const codec::Record<CutsceneCameraMotionDatabaseAsset>& CameraMotionCodec() {
  static const auto& codec =
      *new auto(codec::Record<CutsceneCameraMotionDatabaseAsset>(codec::Rules::Content)
                    // Taken as written; a distance of 0 adds no time to a glide (see TransitionTime).
                    .Field("maxDistance", &CutsceneCameraMotionDatabaseAsset::maxDistance)
                    .Field("distanceRatio", &CutsceneCameraMotionDatabaseAsset::distanceRatio)
                    // A curve that does not read leaves the default one: the distances still hold.
                    .Field("speedCurve", &CutsceneCameraMotionDatabaseAsset::speedCurve,
                           codec::Custom<engine::AnimationCurve>{
                               [](const codec::json& value, engine::AnimationCurve& out, const codec::Context&) {
                                 if (auto curve = engine::ReadAnimationCurve(value)) out = std::move(*curve);
                                 return engine::Result<void>();
                               },
                               [](const engine::AnimationCurve&) -> codec::ordered_json { return nullptr; }}));
  return codec;
}

// Neither a missing nor an unreadable asset stops the scene: each is logged and gives a
// default-constructed database, so focus steps still run.
CutsceneCameraMotionDatabaseAsset LoadCameraMotion(app::IAmbitResourceProvider& resources) {
  const auto asset = resources.LoadAsset<app::TextAsset>(kCameraMotionAsset);
  if (!asset) {
    engine::Log::Error(std::string("FocusCameraStepExecutor: no camera motion '") + kCameraMotionAsset +
                       "' in the content; the camera glides linearly");
    return {};
  }
  auto read = ReadCutsceneCameraMotionDatabaseAsset(asset->text);
  if (!read) {
    engine::Log::Error(
        "FocusCameraStepExecutor: " + std::move(read.Error()).InFile(std::string(kCameraMotionAsset) + ".json").Text() +
        "; the camera glides linearly");
    return {};
  }
  return std::move(*read);
}

// Waits while a window switch is in progress.
engine::Routine MenuStepWaitForWindows(ui::IUiController& ui) {
  ui::IUiController* controller = &ui;
  co_await engine::WaitWhile([controller] { return controller->IsWindowSwitching(); });
}

}  // namespace

// Hands a read error back to the caller; LoadCameraMotion is the one that adds the file name and
// falls back to defaults.
engine::Result<CutsceneCameraMotionDatabaseAsset> ReadCutsceneCameraMotionDatabaseAsset(const std::string& text) {
  return CameraMotionCodec().ReadText(text);
}

void AddMenuStepKinds(CutsceneStepKinds& kinds) {
  using step_kinds::BuildingIdKind;
  static const auto& build = *new auto(codec::Record<ShowBuildMenuStepData>(codec::Rules::Content)
                                           .Field("BuildSlot", &ShowBuildMenuStepData::BuildSlot, BuildingIdKind()));
  static const auto& preview = *new auto(
      codec::Record<ShowPreviewStepData>(codec::Rules::Content).Field("UILocal", &ShowPreviewStepData::UILocal));
  static const auto& popup = *new auto(codec::Record<ShowNewQuestPopupStepData>(codec::Rules::Content)
                                           .Field("QuestID", &ShowNewQuestPopupStepData::QuestID));
  static const auto& focus = *new auto(codec::Record<FocusCameraStepData>(codec::Rules::Content)
                                           .Field("PointId", &FocusCameraStepData::PointId)
                                           .Field("ZoomLevel", &FocusCameraStepData::ZoomLevel)
                                           .Field("TransitionDuration", &FocusCameraStepData::TransitionDuration)
                                           .Field("ApplyFocusOnSkip", &FocusCameraStepData::ApplyFocusOnSkip)
                                           .Field("Continue", &FocusCameraStepData::Continue));
  // These strings are the node names content uses, and they need not follow the struct names: the
  // quest popup's has an extra "Menu". Changing one breaks the nodes already authored under it.
  kinds.Add(step_kinds::Of("ShowBuildMenuNode", build));
  kinds.Add(step_kinds::Of("ShowPreviewNode", preview));
  kinds.Add(step_kinds::Of("ShowNewQuestPopupMenuNode", popup));
  kinds.Add(step_kinds::Of("FocusCameraNode", focus));
}

engine::Routine ShowBuildMenuStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<ShowBuildMenuStepData*>(&stepData);
  if (!data) co_return;
  // Copied before the first wait, so the rest of the routine no longer needs stepData.
  const EBuildingId slot = data->BuildSlot;
  co_await MenuStepWaitForWindows(_uiController);
  // The slot is set before the window is queued, so the window has its building by the time it
  // opens.
  _buildingWindow.SetData(slot, /*forceEditMode=*/true);
  _uiController.OpenEnqueue(ui::EWindowType::Building);
  // Cleared only now, after the wait above, so that an earlier closing of the same window does not
  // end this step at once. The flag belongs to the executor, not to a run.
  _windowClosed = false;
  const bool* closed = &_windowClosed;
  co_await engine::WaitWhile([closed] { return !*closed; });
}

// The menu is not dropped by a skip: it opens on a fiber of its own while the cutscene goes on
// without waiting for it.
void ShowBuildMenuStepExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  (void)_fibers.StartFiber(Execute(stepData, cutsceneInfo));
}

// Any switch away from the building window ends the wait, whichever window comes next.
void ShowBuildMenuStepExecutor::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow == ui::EWindowType::Building) _windowClosed = true;
}

engine::Routine ShowGoodPreviewExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<ShowPreviewStepData*>(&stepData);
  if (!data) co_return;
  // Like the slot of the building step, the caption is copied so that stepData is not needed after
  // the wait.
  const std::string caption = data->UILocal;
  co_await MenuStepWaitForWindows(_uiController);
  _uiController.OpenEnqueue(ui::EWindowType::Preview);
  _previewWindow.SetCaption(caption);
  _windowClosed = false;
  const bool* closed = &_windowClosed;
  co_await engine::WaitWhile([closed] { return !*closed; });
}

// As with the building menu, a skip still opens the preview but does not wait for it to close.
void ShowGoodPreviewExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  (void)_fibers.StartFiber(Execute(stepData, cutsceneInfo));
}

void ShowGoodPreviewExecutor::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow == ui::EWindowType::Preview) _windowClosed = true;
}

// Stays silent for a quest beyond the content limit, and for every quest once the last one in the
// content has been passed. With a last quest of 40, quest 41 is never announced; quest 40 is,
// until 40 itself is among the passed quests. The search is for the last quest, not for
// questNumber.
void ShowNewQuestPopupStepExecutor::TryShow(std::int32_t questNumber) {
  const std::int32_t last = _contentLimitDataProvider.LastQuestId();
  if (last < questNumber) return;
  const auto& passed = _questStorage.GetQuestsPassed();
  if (std::find(passed.begin(), passed.end(), last) != passed.end()) return;
  _questNotification.Show(questNumber);
}

void ShowNewQuestPopupStepExecutor::Apply(ShowNewQuestPopupStepData& data, CutsceneInfo&) { TryShow(data.QuestID); }

engine::Vec3 FocusCameraStepExecutor::Point(const std::string& pointId) const {
  return _cutscenesPointsProvider.GetPoint(pointId);
}

// The authored duration plus a share for the distance from the camera's present target. With a
// duration of 1, a distance of 10, a maximum distance of 20 and a ratio of 0.5, the glide takes 1
// + 10 / 20 * 0.5 = 1.25 seconds. A duration of zero means no glide time at all, however far the
// point is.
float FocusCameraStepExecutor::TransitionTime(const FocusCameraStepData& data) const {
  if (MenuStepApproximatelyZero(data.TransitionDuration)) return 0.0f;
  const float distance = MenuStepDistance(_cameraController.TargetPosition(), Point(data.PointId));
  // With a maximum distance of 0, this float division gives infinity for a real distance and NaN
  // for 0 / 0; the finite check below turns both away.
  const float travel = distance / _motionDatabase.MaxDistance() * _motionDatabase.DistanceRatio();
  // A motion distance of 0 would make the glide endless and hold the cutscene for good
  // (or give it no length at all): the travel then adds no time.
  return std::isfinite(travel) ? data.TransitionDuration + travel : data.TransitionDuration;
}

// Jumps to the point and zoom without a glide. A step without ApplyFocusOnSkip leaves the camera
// where it is, so a skipped run passes over it.
void FocusCameraStepExecutor::ApplyFocus(const FocusCameraStepData& data) {
  if (!data.ApplyFocusOnSkip) return;
  _cameraController.SetPosition(Point(data.PointId));
  _cameraController.SetZoom(data.ZoomLevel);
}

engine::Routine FocusCameraStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<FocusCameraStepData*>(&stepData);
  if (!data) co_return;
  if (cutsceneInfo.Skip) {
    ApplyFocus(*data);
    co_await engine::NextFrame{};
    co_return;
  }
  // Worked out before the move starts, because it measures from where the camera is aimed now.
  const float duration = TransitionTime(*data);
  // The shape function holds a pointer into the motion database, not a copy of the curve, so the
  // database must outlive the glide.
  const engine::AnimationCurve* curve = &_motionDatabase.SpeedCurve();
  std::function<float(float)> shape;
  // A curve without keys glides straight.
  if (!curve->Empty()) shape = [curve](float t) { return curve->Evaluate(t); };
  _cameraController.PlayMoveAnimation(Point(data->PointId), data->ZoomLevel, duration, std::move(shape));
  // With Continue set, the step ends after one frame and the next steps play while the camera is
  // still moving; otherwise the cutscene waits out the full glide.
  if (!data->Continue && duration > 0.0f) co_await engine::WaitForSeconds{duration};
  co_await engine::NextFrame{};
}

void FocusCameraStepExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo&) {
  if (auto* data = dynamic_cast<FocusCameraStepData*>(&stepData)) ApplyFocus(*data);
}

void BindMenuStepExecutors(engine::di::Scope& scope) {
  // The listener binding is what lets these two executors hear of window switches; without it
  // _windowClosed would stay false and their steps would never end.
  scope.Bind<ShowBuildMenuStepExecutor>().As<ICutsceneStepExecutor, ui::IAfterWindowSwitchListener>();
  scope.Bind<ShowGoodPreviewExecutor>().As<ICutsceneStepExecutor, ui::IAfterWindowSwitchListener>();
  // Only a scene with the toast queue announces quests (the room scene and tests have none).
  if (scope.HasBinding<IQuestNotification>()) scope.Bind<ShowNewQuestPopupStepExecutor>().As<ICutsceneStepExecutor>();
  // The asset is loaded when the scope creates this object, not while the bindings are being made.
  scope.Bind<CutsceneCameraMotionDatabaseAsset>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<CutsceneCameraMotionDatabaseAsset>(
        LoadCameraMotion(s.Resolve<app::IAmbitResourceProvider>()));
  });
  scope.Bind<FocusCameraStepExecutor>().As<ICutsceneStepExecutor>();
}

}  // namespace meta
