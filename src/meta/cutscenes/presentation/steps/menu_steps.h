#pragma once
// Steps that hand a cutscene over to the interface or move the camera: the design window
// of one slot, the preview window with a caption, the new-quest toast and the camera's
// glide to a named point. The two window steps are never skipped: a skipped cutscene
// still stops at them until the player has left the window.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/core/load_result.h"
#include "meta/buildings/building_id.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/steps/step_data.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IFiberManager;
}
namespace config {
class IContentLimitDataProvider;
}
namespace engine::di {
class Scope;
}

namespace meta {

class IBuildingWindow;
class ICutscenesPointDatabase;
class IMetaCameraController;
class IPreviewWindow;
class IQuestNotification;
class IQuestStorage;

struct ShowBuildMenuStepData : SimpleStepData<contracts::ECutsceneStepType::showBuildMenu, ShowBuildMenuStepData> {
  EBuildingId BuildSlot = EBuildingId::None;
};

struct ShowPreviewStepData : SimpleStepData<contracts::ECutsceneStepType::ShowPreviewWindow, ShowPreviewStepData> {
  // Text key of the caption.
  std::string UILocal;
};

struct ShowNewQuestPopupStepData
    : SimpleStepData<contracts::ECutsceneStepType::ShowNewQuestPopup, ShowNewQuestPopupStepData> {
  // The number of the quest to announce.
  std::int32_t QuestID = 0;
};

struct FocusCameraStepData : SimpleStepData<contracts::ECutsceneStepType::FocusCamera, FocusCameraStepData> {
  // A cutscene point; the zero position for a name the points lack.
  std::string PointId;
  float ZoomLevel = 0.0f;
  // The base time of the glide in seconds; 0 jumps.
  float TransitionDuration = 1.0f;
  // A skipped step still puts the camera on the point.
  bool ApplyFocusOnSkip = false;
  // The cutscene goes on while the camera glides.
  bool Continue = false;
};

// How the camera glides in cutscenes: every `maxDistance` units of travel add
// `distanceRatio` seconds to a step's base time; `speedCurve` shapes the glide over
// normalised time. content/meta/camera/cutscene_camera_motion.json.
struct CutsceneCameraMotionDatabaseAsset {
  float maxDistance = 10.0f;
  float distanceRatio = 1.0f;
  engine::AnimationCurve speedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  float MaxDistance() const { return maxDistance; }
  float DistanceRatio() const { return distanceRatio; }
  const engine::AnimationCurve& SpeedCurve() const { return speedCurve; }
};

// The numbers are taken as written; the curve is a key list or {"keys", "tangents"}, and
// one that does not read leaves the default straight glide.
engine::Result<CutsceneCameraMotionDatabaseAsset> ReadCutsceneCameraMotionDatabaseAsset(const std::string& text);

// Nodes "ShowBuildMenuNode", "ShowPreviewNode", "ShowNewQuestPopupMenuNode", "FocusCameraNode".
void AddMenuStepKinds(CutsceneStepKinds& kinds);

// Opens the design window of the slot in forced edit mode and waits until a switch
// leaves it.
class ShowBuildMenuStepExecutor : public ICutsceneStepExecutor, public ui::IAfterWindowSwitchListener {
 public:
  ShowBuildMenuStepExecutor(IBuildingWindow& buildingWindow, ui::IUiController& uiController,
                            app::IFiberManager& fibers)
      : _buildingWindow(buildingWindow), _uiController(uiController), _fibers(fibers) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::showBuildMenu; }
  bool IsCanSkip() const override { return false; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  // Only reached if the kind were made skippable: the window still opens, unwaited.
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  IBuildingWindow& _buildingWindow;
  ui::IUiController& _uiController;
  app::IFiberManager& _fibers;
  // One per executor, shared by every run.
  bool _windowClosed = false;
};

// Opens the preview window with its caption and waits until a switch leaves it.
class ShowGoodPreviewExecutor : public ICutsceneStepExecutor, public ui::IAfterWindowSwitchListener {
 public:
  ShowGoodPreviewExecutor(ui::IUiController& uiController, app::IFiberManager& fibers, IPreviewWindow& previewWindow)
      : _uiController(uiController), _fibers(fibers), _previewWindow(previewWindow) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::ShowPreviewWindow; }
  bool IsCanSkip() const override { return false; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  ui::IUiController& _uiController;
  app::IFiberManager& _fibers;
  IPreviewWindow& _previewWindow;
  bool _windowClosed = false;
};

// The toast of a new quest, also while skipping; never for a quest beyond this version's
// content, nor once the version's last quest is among the passed ones.
class ShowNewQuestPopupStepExecutor : public InstantStepExecutor<ShowNewQuestPopupStepData> {
 public:
  ShowNewQuestPopupStepExecutor(IQuestNotification& questNotification,
                                config::IContentLimitDataProvider& contentLimitDataProvider,
                                IQuestStorage& questStorage)
      : _questNotification(questNotification),
        _contentLimitDataProvider(contentLimitDataProvider),
        _questStorage(questStorage) {}

 private:
  void Apply(ShowNewQuestPopupStepData& data, CutsceneInfo& cutsceneInfo) override;
  void TryShow(std::int32_t questNumber);
  IQuestNotification& _questNotification;
  config::IContentLimitDataProvider& _contentLimitDataProvider;
  IQuestStorage& _questStorage;
};

// Glides the camera to the point and zoom over the base time plus the travel's share; a
// glide already under way is replaced, and one left running when a cutscene is broken
// off goes on.
class FocusCameraStepExecutor : public ICutsceneStepExecutor {
 public:
  FocusCameraStepExecutor(IMetaCameraController& cameraController, ICutscenesPointDatabase& cutscenesPointsProvider,
                          const CutsceneCameraMotionDatabaseAsset& motionDatabase)
      : _cameraController(cameraController),
        _cutscenesPointsProvider(cutscenesPointsProvider),
        _motionDatabase(motionDatabase) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::FocusCamera; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}

  // The glide's length in seconds for a step from where the camera stands now.
  float TransitionTime(const FocusCameraStepData& data) const;

 private:
  engine::Vec3 Point(const std::string& pointId) const;
  void ApplyFocus(const FocusCameraStepData& data);
  IMetaCameraController& _cameraController;
  ICutscenesPointDatabase& _cutscenesPointsProvider;
  const CutsceneCameraMotionDatabaseAsset& _motionDatabase;
};

// The four executors in the home scene, the window ones also as after-switch listeners,
// with the camera motion of content/meta/camera/cutscene_camera_motion.json. The toast
// step is bound only where the scene has the toast queue (IQuestNotification).
void BindMenuStepExecutors(engine::di::Scope& scope);

}  // namespace meta
