#pragma once
// The touch input's entry: the gesture detector of the primary pointer with its input
// rules, as the object interaction of a scene binds it.

#include <functional>

#include "app/feature_installer.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/touch_controller.h"

namespace engine {
class EventSystem;
}

namespace meta {

// The touch controller's interface hit test: a pixel lies over the interface when a
// raycast target is there now, or when the press that began there landed on one (which
// may have closed on that press before the scene's frame looks).
std::function<bool(engine::Vec2)> InterfaceHitTest(engine::EventSystem& events);

// The touch settings as an instance and TouchController (ITouchController, app::IUpdatable,
// app::ICameraBlocker, over the ITouchControllerInputRules the scene's own installer
// binds), and engine::Input as engine::IInput when the scope has none. Needs
// engine::Application; the interface hit test is the event system's when it is bound.
void BindTouchInput(engine::di::Scope& scope, TouchControllerConfig config);

// The tap road of the home scene: both configs as instances, the interaction text (its view from
// content/templates/meta/interaction/interaction_text.json), ObjectTouchController,
// TouchController, ObjectTouchHandler (made with the scene, over every
// IObjectInteractionExecutor of the scope), ObjectInteractionTextController, the
// locked-area executor, InteractableObjectViewStorage, TouchControllerInputRules, the home
// scene's TouchUiBlocker (where the scene binds the building design window), the
// window-opening chain and its executor. Needs IMetaCameraView,
// contracts::ICommonAudioController and ui::IUiController.
void BindObjectInteraction(engine::di::Scope& scope, TouchControllerConfig touchConfig, ObjectTouchHandlerConfig config,
                           engine::TemplateLibrary& templates, engine::GameObject& root);

// The tap road of the event scenes: both configs as instances, TouchController (over the
// ITouchControllerInputRules the scene's own installer binds), ObjectTouchController,
// ObjectTouchHandler, InteractableObjectViewStorage and the scene-object executor (a tap
// sound for characters and chests). Needs IMetaCameraView, IMetaAudioController and
// contracts::ICommonAudioController.
void CommonObjectInteractionInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                      TouchControllerConfig touchConfig, ObjectTouchHandlerConfig handlerConfig);

class TouchFeatureInstaller : public app::FeatureInstaller {
 public:
  // "PlayTapAnimationInteractionModel", "ActivateParticlesInteractionModel",
  // "LockedAreaInteractionModel", "OpenWindowInteractionModel" {"window": "<window type's
  // name>"}, "SceneObjectInteractionModel" {"object": "Character" | "Chest"},
  // "MaskedMaterialTarget" {"material"}.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "MetaObjectInteractionInstaller": the touch input (content/meta/camera/touch_input.json)
  // and the object interaction (content/meta/interaction/object_touch_handler.json);
  // "CommonObjectInteractionInstaller": the event scenes' tap road from the same two files;
  // "MaskedZoneSceneInstaller": the masked zones (content/meta/zones/masked_zones.json,
  // after "MetaObjectInteractionInstaller"). A file that does not load is logged with its
  // file, field and reason, and its part binds nothing.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
