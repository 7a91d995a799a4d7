#pragma once
// The touch input's entry: the gesture detector of the primary pointer with its input
// rules, as the object interaction of a scene binds it.

#include "app/feature_installer.h"
#include "meta/interaction/touch_controller.h"

namespace meta {

// TouchControllerInputRules (over every app::ITouchBlocker of the scene and the project)
// and TouchController (ITouchController, app::IUpdatable, app::ICameraBlocker). Needs
// engine::IInput and engine::Application; the interface hit test is the event system's
// when it is bound.
void BindTouchInput(engine::di::Scope& scope, TouchControllerConfig config);

class TouchFeatureInstaller : public app::FeatureInstaller {
 public:
  // The touch part of "MetaObjectInteractionInstaller", read from
  // content/meta/camera/touch_input.json; a file that does not load is logged with its
  // file, field and reason, and no touch is detected.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
