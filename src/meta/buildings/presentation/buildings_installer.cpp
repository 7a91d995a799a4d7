/*
 * Wires the buildings feature into the dependency container: saved state, patches, windows, the
 * home world's objects and the controllers that drive them. BuildingsFeatureInstaller is the way
 * in; it registers component types, the storage and the scene installers by name. Many bindings
 * are factories that resolve their needs only when they run, so an installer can refer to things a
 * later one binds. Order does matter where an installer reads the scope at once:
 * MetaBuildingSceneInstaller needs the LocationRoot that LocationObjectsSceneInstaller binds. A
 * home world, fallback camera or icon whose template fails is logged, and the scene goes on
 * without it.
 */
#include "meta/buildings/presentation/buildings_installer.h"

#include <typeinfo>
#include <utility>

#include "app/fibers.h"
#include "app/input_blockers.h"
#include "app/main_loop.h"
#include "app/resource_provider.h"
#include "config/patches/patch_installer.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_patches.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/decor_storage.h"
#include "meta/buildings/item_visibility_chains.h"
#include "meta/buildings/presentation/building_controller.h"
#include "meta/buildings/presentation/building_design_interaction.h"
#include "meta/buildings/presentation/building_design_window.h"
#include "meta/buildings/presentation/building_effects.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_icon.h"
#include "meta/buildings/presentation/building_scene_ports.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/presentation/location_objects.h"
#include "meta/buildings/presentation/preview_window.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/camera/meta_camera.h"
#include "meta/camera/presentation/location_zones.h"
#include "meta/camera/presentation/zoom_hiding_view.h"
#include "meta/camera/zoom_hiding.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/interaction/touch_controller.h"
#include "meta/quests/building_quest_progress.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/data_storage.h"
#include "storage/save_layer.h"
#include "storage/storage_installer.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace meta {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

void BindBuildingsStateStorage(Scope& scope) {
  scope.Bind<BuildingsStateStorage>().As<IBuildingsStateStorage, storage::IDataStorage>();
  // Ties the storage key to the type of its data. AddStorages registers the storage under the same
  // key, so the key and the data type have to change together.
  config::BindGameDataFieldType(scope, BuildingsStateStorage::StorageKey, typeid(BuildingsStateStorageData));
}

// Path2024 and Patch2038 are left to BuildingsPatchesInstaller. Patch2038 could not work from
// here, since it reads building data that this installer does not bind.
void PreloaderBuildingsPatchesInstaller(Scope& scope) { scope.Bind<Patch2045>().As<config::IPatch>(); }

void BuildingsPatchesInstaller(Scope& scope) {
  scope.Bind<Path2024>().As<config::IPatch>();
  // The second interface lets a caller ask for this patch alone, apart from the other IPatch
  // bindings.
  scope.Bind<Patch2038>().As<config::IPatch, config::IForceBuildingPatch>();
  scope.Bind<Patch2045>().As<config::IPatch>();
}

void MetaBuildingStorageInstaller(Scope& scope) {
  scope.Bind<TemporaryBuildingStateStorage>().As<ITemporaryBuildingStateStorage>();
  scope.Bind<BuildingStorageSwitchMediator>().As<IBuildingStorageSwitchMediator>();
  // Nothing asks for the switcher: it must listen from the start of the scene.
  scope.Bind<BuildingProxyStorageSwitcher>().NonLazy();
}

void RegisterBuildingsComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("BuildingWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<BuildingWindowView>();
                              });
  templates.RegisterComponent("BuildingWindowSlotView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<BuildingWindowSlotView>();
                              });
  templates.RegisterComponent("PreviewWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<PreviewWindowView>();
                              });
}

void MetaPreviewInstaller(Scope& scope, engine::GameObject& root, std::string previewWindowView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The three window component types are registered together, so finding one means the others are
  // there too. The check avoids a second registration when
  // BuildingsFeatureInstaller::RegisterComponents has already run on this library.
  if (!templates.HasComponentType("PreviewWindowView")) RegisterBuildingsComponents(templates);
  ui::BindSingleElement<PreviewWindowView>(scope, root, std::move(previewWindowView));
  scope.Bind<PreviewWindow>().As<IPreviewWindow, ui::IWindow, ui::IAttachableUiElement>();
}

namespace {
constexpr const char* kHomeWorldTemplate = "meta/home_world";
// Stands in for the meta camera's view until a scene binds one.
constexpr const char* kHomeWorldFallbackCamera = "meta/home_world_camera";
// A type of its own lets the container find this camera object with TryResolve. The reference is
// weak, so it does not keep the object alive, and users must check what Get() returns.
struct HomeWorldFallbackCamera {
  engine::WeakRef<engine::GameObject> object;
};

// The long-press ring, where the scene has touches and a picker over its tappable objects.
class BuildingIconHost : public app::ILateUpdatable, public engine::IDisposable, public app::ICommonInitializable {
 public:
  BuildingIconHost(IBuildingIconView* icon, IBuildingsStateStorage& storage, ITouchController* touches,
                   IBuildingIconPicker* picker, ui::ICanvasUIProvider* canvas) {
    // The controller takes the icon, touches and picker by reference, so it is made only when all
    // three exist. An icon without the other two is hidden, since nothing would drive it. The
    // canvas may be null and is passed on as it is.
    if (icon && touches && picker)
      _controller = std::make_unique<BuildingIconController>(*icon, storage, *touches, *picker, canvas);
    else if (icon)
      icon->SetVisible(false);
  }
  void Initialize() override {
    // The host is bound whether or not it has a controller, so each of its calls has to do nothing
    // when there is none.
    if (_controller) _controller->Initialize();
  }
  void CustomLateUpdate(float deltaTime) override {
    if (_controller) _controller->CustomLateUpdate(deltaTime);
  }
  void Dispose() override {
    if (_controller) _controller->Dispose();
  }

 private:
  std::unique_ptr<BuildingIconController> _controller;
};
}  // namespace

void LocationObjectsSceneInstaller(Scope& scope, engine::GameObject& sceneRoot) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  engine::GameObject* world = nullptr;
  // On failure world stays null, the object lists below are handed on empty, and the location
  // controller is not bound.
  try {
    world = &templates.Instantiate(kHomeWorldTemplate, sceneRoot);
  } catch (const engine::TemplateError& error) {
    engine::Log::Error(std::string("LocationObjectsSceneInstaller: ") + error.what());
  }
  // Bound even when world is null, because MetaBuildingSceneInstaller resolves LocationRoot
  // unconditionally and tests the pointer inside it.
  scope.BindInstance(std::make_unique<LocationRoot>(LocationRoot{world}));
  std::vector<InteractableObjectView*> tappables;
  std::vector<BuildingView*> slots;
  std::vector<IBuildingGarbageView*> clutterViews;
  if (world) {
    world->GetComponentsInChildren(tappables);
    world->GetComponentsInChildren(slots);
    clutterViews = CollectGarbageViews(*world);
  }
  ValidateAndBindObjects(scope, "InteractableObjectView", std::move(tappables));
  ValidateAndBindObjects(scope, "BuildingView", std::move(slots));
  auto zones =
      std::make_unique<std::vector<std::unique_ptr<LocationZoneView>>>(MakeLocationZoneViews(templates, sceneRoot));
  std::vector<LocationZoneView*> zoneViews;
  // The scope will own the zone views and zoneViews only borrows them. The raw pointers have to be
  // gathered before zones is moved from; the move leaves the views at the same addresses, so the
  // pointers stay good as long as the bound vector lives.
  for (const auto& zone : *zones) zoneViews.push_back(zone.get());
  scope.BindInstance(std::move(zones));
  ValidateAndBindObjects(scope, "LocationZoneView", std::move(zoneViews));
  auto* locations = world ? world->GetComponentInChildren<LocationObjectsDatabase>() : nullptr;
  if (locations) {
    scope.BindInstance(locations->asset);
    // Copied into a local so that the factory can capture it by value; locations itself is gone
    // once this function returns. The object belongs to the home world, which has to be alive when
    // the factory runs.
    engine::GameObject* locationRoot = &locations->Owner();
    scope.Bind<LocationObjectsController>()
        .As<ILocationObjectsController>()
        .FromFactory([locationRoot](Scope& s) {
          return std::make_unique<LocationObjectsController>(
              *locationRoot, s.Resolve<LocationObjectsDatabaseAsset>(), s.Resolve<engine::TemplateLibrary>(),
              s.Resolve<engine::IRandomSource>(), s.TryResolve<IInteractableObjectViewStorage>());
        })
        .NonLazy();
  }
  ValidateAndBindObjects(scope, "IBuildingGarbageView", std::move(clutterViews));
}

void MetaBuildingInstaller(Scope& scope, engine::GameObject& root, std::string buildingWindowView,
                           std::string buildingIconView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  if (!templates.HasComponentType("BuildingWindowView")) RegisterBuildingsComponents(templates);
  ui::BindSingleElement<BuildingWindowView>(scope, root, std::move(buildingWindowView));
  // Moved to the panels' attach point when the scene starts.
  ui::BindSingleElement<BuildingIconView>(scope, root, std::move(buildingIconView));
  // The database is loaded when something first asks for it, not while the scene is being
  // installed. The season icons below work the same way.
  scope.Bind<BuildingDatabaseAsset>().FromFactory([](Scope& s) {
    return std::make_unique<BuildingDatabaseAsset>(LoadBuildingDatabase(s.Resolve<app::IAmbitResourceProvider>()));
  });
  scope.Bind<BuildingSeasonsIconsDatabase>().FromFactory([](Scope& s) {
    return std::make_unique<BuildingSeasonsIconsDatabase>(
        LoadBuildingSeasonsIcons(s.Resolve<app::IAmbitResourceProvider>()));
  });
  scope.Bind<ProxyBuildingStateStorage>().As<IProxyBuildingStateStorage, engine::IDisposable>();
  // The slot and clutter lists come from the home world, which a later installer makes;
  // everything here reads them when it is first made.
  scope.Bind<BuildingGarbageViewStorage>().As<IBuildingGarbageViewStorage, engine::IDisposable>().FromFactory(
      [](Scope& s) {
        return std::make_unique<BuildingGarbageViewStorage>(s.Resolve<SceneObjectList<IBuildingGarbageView>>().objects);
      });
  scope.Bind<BuildingWindow>().As<IBuildingWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  // LocalBlueprintFactory is bound by MetaBuildingSceneInstaller. Resolving it inside the factory
  // lets that installer run after this one.
  scope.Bind<BuildingFactory>().As<IBuildingFactory, engine::IDisposable>().FromFactory([](Scope& s) {
    return std::make_unique<BuildingFactory>(s.Resolve<BuildingDatabaseAsset>(), s.Resolve<LocalBlueprintFactory>());
  });
  scope.Bind<BuildingController>()
      .As<IBuildingController, app::ICommonInitializable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The camera controller is asked for only when a camera view is bound. Otherwise it stays
        // null here, even if the controller itself has a binding, and the fallback camera is used.
        auto* cameraController = s.HasBinding<IMetaCameraView>() ? s.TryResolve<IMetaCameraController>() : nullptr;
        engine::WeakRef<engine::GameObject> camera;
        if (auto* fallback = s.TryResolve<HomeWorldFallbackCamera>()) camera = fallback->object;
        // The position is worked out at each call, so it follows a moving camera. The camera
        // controller comes first, then the fallback object while it is alive, then the origin.
        // Both sources are captured by value because the function outlives this factory.
        std::function<engine::Vec3()> cameraPosition = [cameraController, camera] {
          if (cameraController) return cameraController->Position();
          if (auto* object = camera.Get()) return engine::WorldPoint(*object);
          return engine::Vec3{};
        };
        // The services taken with Resolve must be bound. Those taken with TryResolve, here and
        // below, are null in a scope that does not bind them.
        BuildingController::Services services{s.Resolve<IBuildingGarbageViewStorage>(),
                                              s.Resolve<IBuildingFactory>(),
                                              s.Resolve<IProxyBuildingStateStorage>(),
                                              s.Resolve<IItemDefaultVisibilityController>(),
                                              s.Resolve<app::IFiberManager>(),
                                              s.TryResolve<IQuestBuilder>(),
                                              std::move(cameraPosition)};
        services.interactableObjectViewStorage = s.TryResolve<IInteractableObjectViewStorage>();
        services.hideItemsRelativeToZoomController = s.TryResolve<IHideItemsRelativeToZoomController>();
        services.decorStorage = s.TryResolve<IDecorStorage>();
        services.firstEditSource = s.TryResolve<IBuildingFirstEditSource>();
        services.maskedMaterialProvider = s.TryResolve<IMaskedMaterialProvider>();
        // Clutter standing in a locked zone takes its shade from the start.
        if (services.maskedMaterialProvider)
          for (IBuildingGarbageView* item : s.Resolve<SceneObjectList<IBuildingGarbageView>>().objects) {
            // IBuildingGarbageView is not a Component, so the cast crosses over to the other base
            // of the concrete view. Any new kind of clutter view must also derive from
            // engine::Component, or this step has no object to work on.
            engine::GameObject& object = dynamic_cast<engine::Component*>(item)->Owner();
            // Only clutter that carries a MaskedMaterialTarget is touched; the rest keeps its own
            // material.
            if (const auto* zone = object.GetComponent<MaskedMaterialTarget>())
              zone->Apply(*services.maskedMaterialProvider, object);
          }
        // services is moved from here, so the clutter loop, which reads its material provider, has
        // to come first.
        return std::make_unique<BuildingController>(s.Resolve<SceneObjectList<BuildingView>>().objects,
                                                    std::move(services));
      })
      .NonLazy();
  // The chains are the three IItemVisibilityChain bindings at the end of this installer; a new
  // visibility rule is added by binding one more. Storage transactions are optional, so the
  // controller can be made in a scope without them.
  scope.Bind<ItemDefaultVisibilityController>()
      .As<IItemDefaultVisibilityController>()
      .With<engine::di::Own<IItemVisibilityChain>, Optional<storage::IStorageTransactions>>();
  scope.Bind<BuildingDesignInteractionExecutor>().As<IObjectInteractionExecutor>();
  scope.Bind<BuildingDataProvider>().As<IBuildingDataProvider, engine::IDisposable>().FromFactory([](Scope& s) {
    return std::make_unique<BuildingDataProvider>(
        s.Resolve<BuildingDatabaseAsset>(), s.Resolve<BuildingSeasonsIconsDatabase>(),
        s.Resolve<contracts::IFetchablesAtlasedController>(), s.Resolve<IBuildingsStateStorage>());
  });
  scope.Bind<BuildingIconHost>()
      .As<app::ILateUpdatable, app::ICommonInitializable>()
      .FromFactory([](Scope& s) {
        IBuildingIconView* icon = nullptr;
        try {
          // Get() makes the view from its template and can throw. The icon then stays null, and
          // the host is still made but has no controller, so a broken icon template costs only the
          // long-press ring.
          icon = &s.Resolve<ui::LazyView<BuildingIconView>>().Get();
        } catch (const engine::TemplateError& error) {
          engine::Log::Error(std::string("MetaBuildingInstaller: ") + error.what());
        }
        return std::make_unique<BuildingIconHost>(icon, s.Resolve<IBuildingsStateStorage>(),
                                                  s.TryResolve<ITouchController>(), s.TryResolve<IBuildingIconPicker>(),
                                                  s.TryResolve<ui::ICanvasUIProvider>());
      })
      .NonLazy();
  scope.Bind<SimpleBuildingVisibilityChain>().As<IItemVisibilityChain>();
  scope.Bind<SimpleGarbageVisibilityChain>().As<IItemVisibilityChain>();
  scope.Bind<EventGarbageVisibilityChain>().As<IItemVisibilityChain>();
}

void MetaBuildingSceneInstaller(Scope& scope, engine::GameObject& sceneRoot) {
  // Read at once rather than in a factory, so LocationObjectsSceneInstaller must have run before
  // this.
  engine::GameObject* world = scope.Resolve<LocationRoot>().object;
  // The fallback is made only for a world that exists and has no camera view bound so far; an
  // installer that binds the real view has to run earlier to prevent it. If the fallback's
  // template fails, nothing is bound and the building controller's camera position is the origin.
  if (world && !scope.HasBinding<IMetaCameraView>()) {
    try {
      scope.BindInstance(std::make_unique<HomeWorldFallbackCamera>(HomeWorldFallbackCamera{
          scope.Resolve<engine::TemplateLibrary>().Instantiate(kHomeWorldFallbackCamera, *world).Weak()}));
    } catch (const engine::TemplateError& error) {
      engine::Log::Error(std::string("MetaBuildingSceneInstaller: ") + error.what());
    }
  }
  scope.Bind<QuestServicesBuildingProgress>().As<IBuildingQuestProgress>();
  // Both are needed for picking. When either is absent no picker is bound,
  // TryResolve<IBuildingIconPicker> gives null in MetaBuildingInstaller, and BuildingIconHost
  // hides the ring. The test runs at install time, so both bindings must already be in place.
  if (scope.HasBinding<IObjectTouchController>() && scope.HasBinding<IMetaCameraView>())
    scope.Bind<ObjectTouchIconPicker>().As<IBuildingIconPicker>();
  scope.Bind<BuildingWindowFirstEdits>().As<IBuildingFirstEditSource>();
  // The factory runs after this function has returned, so it captures a pointer to the root object
  // rather than the reference parameter. The root has to be alive at that time.
  engine::GameObject* root = &sceneRoot;
  scope.Bind<LocalBlueprintFactory>().FromFactory([root](Scope& s) {
    return std::make_unique<LocalBlueprintFactory>(s.Resolve<engine::TemplateLibrary>(), root->GetScene());
  });
}

void BuildingsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // This name and the next differ by one letter: RegisterBuildingsComponents covers the window
  // views, RegisterBuildingComponents the slots, variants, tap models and clutter. Templates can
  // name these types only once they are registered, so this has to run before the scene installers
  // instantiate any.
  RegisterBuildingsComponents(templates);
  RegisterBuildingComponents(templates);
  RegisterBuildingEffectComponents(templates);
  RegisterInteractableObjectView(templates);
  RegisterZoomHidingViews(templates);
  RegisterLocationObjectsDatabase(templates);
  RegisterBuildingIconView(templates);
}

void BuildingsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The storage and its default record source are bound in one callback, so a scope that gets the
  // first also gets the second.
  storages.Add(BuildingsStateStorage::StorageKey, [](Scope& scope) {
    BindBuildingsStateStorage(scope);
    storage::BindDefaultRecordSource(scope, BuildingsStateDefaultRecordSource());
  });
}

void BuildingsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("PreloaderPatchInstaller",
                    [](Scope& s, engine::GameObject&) { PreloaderBuildingsPatchesInstaller(s); });
  registry.Register("MetaBuildingStorageInstaller",
                    [](Scope& s, engine::GameObject&) { MetaBuildingStorageInstaller(s); });
  // The lambda lets the view template names take their default arguments, which a plain function
  // pointer would lose. LocationObjectsSceneInstaller and MetaBuildingSceneInstaller already have
  // the two-parameter form and are passed directly.
  registry.Register("MetaBuildingInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaBuildingInstaller(s, root); });
  registry.Register("MetaPreviewInstaller", [](Scope& s, engine::GameObject& root) { MetaPreviewInstaller(s, root); });
  registry.Register("LocationObjectsSceneInstaller", LocationObjectsSceneInstaller);
  registry.Register("MetaBuildingSceneInstaller", MetaBuildingSceneInstaller);
  // The home scene lists "MetaBuildingInstaller", which binds the building data Patch2038 reads.
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject&) { BuildingsPatchesInstaller(s); });
}

}  // namespace meta
