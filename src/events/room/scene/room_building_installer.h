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

// Room scene ("EventRoomObjectInteractionInstaller"): the touch input with `touchConfig`
// (over the input rules MetaEventRoomInstaller binds), EventRoomInteractableObjectViewStorage,
// ObjectTouchController and ObjectTouchHandler with `handlerConfig`, and the scene-object
// executor where the scene has its audio. Needs IEventRoomSceneController and
// meta::IMetaCameraView (MetaEventRoomSceneInstaller) and contracts::ICommonAudioController.
void EventRoomObjectInteractionInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                         meta::TouchControllerConfig touchConfig,
                                         meta::ObjectTouchHandlerConfig handlerConfig);

// Room scene ("EventRoomBuildingInstaller"): the building factory over the shown room's
// designs (content/events/room/buildings/<room>), the room shown as the building state the
// shared building code reads (meta::IBuildingsStateStorage) with the room's cutscene
// overlay, the diner's proxy and switcher over it and the switch that settles each
// cutscene's payment with its redecoration; the room's designs as
// meta::IBuildingDataProvider (read from the saved room), the design window's view and
// EventRoomBuildingWindow, the touch blocker of windows,
// EventRoomBuildDesignInteractionExecutor and, where the scene has the touch road,
// EventRoomBuildingIconController with its ring made under `root`. Needs ILocalization,
// ICommonAudioController, ui::IUiController, app::IFiberManager,
// contracts::ICutscenesController and the rooms' settings database (MetaEventRoomInstaller).
// Takes storage::IStorageTransactions where bound.
void EventRoomBuildingInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace events
