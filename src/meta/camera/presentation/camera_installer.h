#pragma once
// The home camera's entry: the camera controller with its input rules and blockers, the
// default position by quest progress, the items hidden by zoom, and the zoom by screen
// aspect of the scenes whose camera only zooms.

#include <string>

#include "app/feature_installer.h"
#include "meta/camera/camera_data.h"

namespace meta {

// Home scene: the home camera object from its template under `root`, then in this order
// MetaCameraDataProvider, the camera's MetaCameraView, engine::Input (as engine::IInput),
// MetaDefaultCameraController (made with the scene), MetaCameraController (also the
// scene's ui::IUICamera and app::IUpdatable), MetaCameraInputRules (app::IUpdatable, after
// the controller, so a change of the blockers takes effect from the next frame),
// MetaCameraViewController (IMetaCameraView) and MetaCameraUIBlocker. Binds nothing,
// with an error in the log, when the template has no world camera. Needs
// app::IFiberManager, engine::Application, IQuestBuilder, IQuestDatabase, IQuestStorage
// and app::IContextSwitcherController.
void MetaCameraInstaller(engine::di::Scope& scope, engine::GameObject& root, MetaCameraData data);
// HideItemsRelativeToZoomController (made with the scene) over the zoom views placed in
// the home world (LocationRoot, where the scene binds one); the building variants register
// theirs. Needs IMetaCameraView and app::IFiberManager.
void HideItemsRelativeToZoomSceneInstaller(engine::di::Scope& scope);
// CameraZoomingController (app::IUpdatable, app::IUnloaded). Needs
// board::IZoomableGameCamera and engine::Application.
void CommonCameraZoomingInstaller(engine::di::Scope& scope, CameraZoomingConfig config);

class CameraFeatureInstaller : public app::FeatureInstaller {
 public:
  // "MetaLocationZoneInstaller" (the water zones, after the characters),
  // "MetaCameraInstaller" (content/meta/camera/meta_camera.json and the home camera object
  // from content/templates/meta/home_camera.json),
  // "HideItemsRelativeToZoomSceneInstaller", "CommonCameraZoomingInstaller"
  // (content/meta/camera/camera_zooming.json). A data file that does not load is logged
  // with its file, field and reason, and its installer binds nothing: the scene runs with
  // a camera that stands still.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
