/*
 * Two installers bind into a room scene's scope what lets the player press, hold and redesign the
 * room's items. Most bindings are factories that run when the type is asked for, so they may name
 * services a later installer adds, while the HasBinding checks and the plain Resolve calls look at
 * the scope at once. The saved room is bound as the building state that the slots, the press and
 * the ring read, and the design window itself writes to the proxy store. The second installer adds
 * the ring only if the touch road is already bound, so EventRoomObjectInteractionInstaller has to
 * run before it.
 */
#include "events/room/scene/room_building_installer.h"

#include <memory>
#include <string>
#include <utility>

#include "app/fibers.h"
#include "app/input_blockers.h"
#include "app/main_loop.h"
#include "app/resource_provider.h"
#include "contracts/audio/common_audio.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_building.h"
#include "events/room/scene/room_cutscene_storage.h"
#include "events/room/scene/room_scene_controller.h"
#include "events/room/scene/room_scene_installer.h"
#include "events/room/scene/room_settings.h"
#include "meta/audio/meta_audio.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_scene_ports.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/cutscenes/presentation/steps/menu_steps.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "meta/interaction/presentation/touch_installer.h"
#include "storage/change_scope.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

namespace {

constexpr const char* kBuildingWindowView = "meta/ui/building_window";
constexpr const char* kLongPressIcon = "meta/buildings/long_press_icon";

}  // namespace

void EventRoomObjectInteractionInstaller(Scope& scope, engine::GameObject& root,
                                         meta::TouchControllerConfig touchConfig,
                                         meta::ObjectTouchHandlerConfig handlerConfig) {
  // Kept as a pointer because the factory below runs after this function has returned. The scene
  // has to live as long as the touch controller that holds it.
  engine::Scene* scene = &root.GetScene();
  meta::BindTouchInput(scope, touchConfig);
  // Made with the scene: the room's designs are attached while the room is placed, before
  // anything asks for a tappable object.
  scope.Bind<EventRoomInteractableObjectViewStorage>()
      .As<meta::IInteractableObjectViewStorage, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomInteractableObjectViewStorage>(s.Resolve<IEventRoomSceneController>());
      })
      .NonLazy();
  // Not marked NonLazy itself: it is made when the handler below, which is NonLazy, resolves
  // IObjectTouchController.
  scope.Bind<meta::ObjectTouchController>().As<meta::IObjectTouchController, engine::IDisposable>().FromFactory(
      [scene](Scope& s) {
        return std::make_unique<meta::ObjectTouchController>(s.Resolve<meta::IInteractableObjectViewStorage>(),
                                                             s.Resolve<meta::ITouchController>(),
                                                             s.Resolve<meta::IMetaCameraView>(), *scene);
      });
  // Looked up while installing, not when the scene is made: an audio controller bound after this
  // call leaves the scene-object executor out, and presses then go only to the other executors.
  if (scope.HasBinding<meta::IMetaAudioController>())
    scope.Bind<meta::SceneObjectInteractionExecutor>().As<meta::IObjectInteractionExecutor>();
  // The executors are gathered when the handler is made, so one bound by a later installer, such
  // as the design press of EventRoomBuildingInstaller, is still in its list. One added after the
  // handler exists is not.
  scope.Bind<meta::ObjectTouchHandler>()
      .As<engine::IDisposable>()
      .FromFactory([config = std::move(handlerConfig)](Scope& s) {
        return std::make_unique<meta::ObjectTouchHandler>(s.ResolveAll<meta::IObjectInteractionExecutor>(), config,
                                                          s.Resolve<meta::IObjectTouchController>(),
                                                          s.Resolve<contracts::ICommonAudioController>());
      })
      .NonLazy();
}

void EventRoomBuildingInstaller(Scope& scope, engine::GameObject& root) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // One type stands for the whole set: once BuildingWindowView is known to the library, the
  // registration is skipped. The check comes before the ring's template is instantiated further
  // down.
  if (!templates.HasComponentType("BuildingWindowView")) meta::RegisterBuildingsComponents(templates);
  engine::GameObject* sceneRoot = &root;
  scope.Bind<meta::LocalBlueprintFactory>().FromFactory([sceneRoot](Scope& s) {
    return std::make_unique<meta::LocalBlueprintFactory>(s.Resolve<engine::TemplateLibrary>(), sceneRoot->GetScene());
  });
  // The room id is read when the factory runs, so the current room has to be chosen by then. A
  // later change of room does not reload the designs of a factory already made.
  scope.Bind<meta::BuildingFactory>().As<meta::IBuildingFactory, engine::IDisposable>().FromFactory([](Scope& s) {
    return std::make_unique<meta::BuildingFactory>(
        LoadRoomBuildingDatabase(s.Resolve<app::IAmbitResourceProvider>(), s.Resolve<EventRoomSettingsDatabaseAssets>(),
                                 s.Resolve<IEventRoomItemsStorage>().CurrentEventRoomId()),
        s.Resolve<meta::LocalBlueprintFactory>());
  });
  // Inside the room scene the building state is the room shown.
  meta::IBuildingsStateStorage& shownRoom = scope.Resolve<IEventRoomItemsStorage>();
  // The reference is typed as the shared contract so that the store is bound under
  // meta::IBuildingsStateStorage, the name the factories below resolve. The store itself is
  // resolved right here and has to be bound before this installer runs.
  scope.BindInstance(shownRoom);
  // The shared steps and windows ask for the shared contracts; the room's own ask for the
  // room's names of the same stores.
  scope.Bind<EventRoomProxyBuildingStateStorage>()
      .As<IEventRoomProxyBuildingStateStorage, meta::IProxyBuildingStateStorage>();
  scope.Bind<EventRoomCutsceneStorageSwitch>()
      .As<meta::IBuildingStorageSwitchTrigger, IEventRoomCutsceneSettlement>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomCutsceneStorageSwitch>(s.Resolve<contracts::ICutscenesController>(),
                                                                s.TryResolve<storage::IStorageTransactions>());
      });
  scope.Bind<TemporaryEventRoomBuildingStateStorage>()
      .As<ITemporaryEventRoomBuildingStateStorage, meta::ITemporaryBuildingStateStorage, engine::IDisposable>();
  scope.Bind<meta::BuildingStorageSwitchMediator>().As<meta::IBuildingStorageSwitchMediator>();
  // Nothing asks for the switcher: it must listen from the start of the scene.
  scope.Bind<EventRoomBuildingProxyStorageSwitcher>().NonLazy();
  // The window's slots are the saved room's unlocked designs, as the tap counts them.
  scope.Bind<meta::BuildingDataProvider>().As<meta::IBuildingDataProvider>().FromFactory([](Scope& s) {
    auto& resources = s.Resolve<app::IAmbitResourceProvider>();
    // The same database call as in the building factory, so the slots offer designs of the room
    // that is built as long as both are made for the same current room. The last argument is the
    // saved room, which keeps a cutscene's overlay out of the slots.
    return std::make_unique<meta::BuildingDataProvider>(
        LoadRoomBuildingDatabase(resources, s.Resolve<EventRoomSettingsDatabaseAssets>(),
                                 s.Resolve<IEventRoomItemsStorage>().CurrentEventRoomId()),
        meta::LoadBuildingSeasonsIcons(resources), s.Resolve<contracts::IFetchablesAtlasedController>(),
        s.Resolve<meta::IBuildingsStateStorage>());
  });
  // Supplies the LazyView that the window's factory resolves next.
  ui::BindSingleElement<meta::BuildingWindowView>(scope, root, kBuildingWindowView);
  scope.Bind<EventRoomBuildingWindow>()
      .As<meta::IBuildingWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomBuildingWindow>(
            s.Resolve<ui::LazyView<meta::BuildingWindowView>>(), s.Resolve<meta::IBuildingDataProvider>(),
            s.Resolve<meta::IProxyBuildingStateStorage>(), s.Resolve<contracts::ILocalization>(),
            s.Resolve<contracts::ICommonAudioController>());
      });
  // The scene controller comes with a later installer of the scene.
  scope.Bind<EventRoomBuildingController>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // TryResolve passes null when no scene controller is bound, which the controller accepts.
        // The tappable objects' storage above uses Resolve instead and cannot do without one.
        return std::make_unique<EventRoomBuildingController>(s.TryResolve<IEventRoomSceneController>());
      })
      .NonLazy();
  // Presses on the room go nowhere while another window is in front.
  scope.Bind<meta::TouchUiBlocker>().As<app::ITouchBlocker, ui::IBeforeWindowSwitchListener>();
  // IBuildingsStateStorage is the saved room here: a cutscene's overlay unlocks nothing.
  scope.Bind<EventRoomBuildDesignInteractionExecutor>().As<meta::IObjectInteractionExecutor>().FromFactory(
      [](Scope& s) {
        // Bound under the same contract as the scene-object executor, so ObjectTouchHandler
        // receives both through ResolveAll and needs no knowledge of designs.
        return std::make_unique<EventRoomBuildDesignInteractionExecutor>(s.Resolve<meta::IBuildingWindow>(),
                                                                         s.Resolve<ui::IUiController>(),
                                                                         s.Resolve<meta::IBuildingsStateStorage>());
      });

  // Without the touch road there is no held object for a ring to follow. Everything bound so far
  // stays, so the design window still works in such a scene.
  if (!scope.HasBinding<meta::IObjectTouchController>()) return;
  meta::BuildingIconView* icon = nullptr;
  // A template that fails to load costs the scene its ring and nothing else: the error is logged,
  // `icon` stays null and the installer returns below. A template without the BuildingIconView
  // component ends the same way, without a log line. Code that must run regardless belongs above
  // this block.
  try {
    icon = templates.Instantiate(kLongPressIcon, root).GetComponent<meta::BuildingIconView>();
  } catch (const engine::TemplateError& error) {
    engine::Log::Error(std::string("EventRoomBuildingInstaller: ") + error.what());
  }
  if (!icon) return;
  // The ring exists from this moment, before its controller is made, so it is hidden here and does
  // not show before an item is held.
  icon->SetVisible(false);
  scope.Bind<meta::ObjectTouchIconPicker>().As<meta::IBuildingIconPicker>();
  scope.Bind<EventRoomBuildingIconController>()
      .As<app::ILateUpdatable, engine::IDisposable, app::ICommonInitializable>()
      .FromFactory([icon](Scope& s) {
        // The dereference relies on the null check above. The ring belongs to the scene under
        // `root`, so the controller only borrows it.
        return std::make_unique<EventRoomBuildingIconController>(
            *icon, s.Resolve<meta::IBuildingsStateStorage>(), s.Resolve<meta::ITouchController>(),
            s.Resolve<meta::IBuildingIconPicker>(), s.TryResolve<ui::ICanvasUIProvider>());
      })
      .NonLazy();
}

}  // namespace events
