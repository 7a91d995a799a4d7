#pragma once
// The room scene's design changes: the design window (window Building) over the room's
// proxy store, the cutscene step that forces it open, the room's tappable objects with
// the touch road to them, the press that opens the window and the ring over a held item.

#include "meta/interaction/object_touch.h"
#include "meta/interaction/touch_controller.h"

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace events {

// Room scene ("EventRoomObjectInteractionInstaller"): the touch input with `touchConfig`,
// EventRoomCamera as meta::IMetaCameraController and ui::IUICamera over the scene's camera
// view (unless the scene has a camera controller), EventRoomInteractableObjectViewStorage, ObjectTouchController and
// ObjectTouchHandler with `handlerConfig`, and the scene-object executor where the scene has its audio. Needs
// IEventRoomSceneController and meta::IMetaCameraView (MetaEventRoomSceneInstaller) and
// contracts::ICommonAudioController.
void EventRoomObjectInteractionInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                         meta::TouchControllerConfig touchConfig,
                                         meta::ObjectTouchHandlerConfig handlerConfig);

// Room scene ("EventRoomBuildingInstaller", after the room's quests and cutscenes): the
// room's designs as meta::IBuildingDataProvider (read from the saved room), the design
// window's view and EventRoomBuildingWindow, the touch blocker of windows,
// EventRoomBuildDesignInteractionExecutor, the "showBuildMenu" cutscene step and, where
// the scene has the touch road, EventRoomBuildingIconController with its ring made under
// `root`. Needs ILocalization, ICommonAudioController, ui::IUiController, app::IFiberManager
// and what MetaEventRoomQuestsInstaller binds.
void EventRoomBuildingInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace events
