/*
 * Wires the buildings feature into the dependency container: the saved store at project scope,
 * then patches, the store proxy with its switcher, visibility chains and windows per scene.
 * AddStorages and RegisterSceneInstallers are the entry points; they hand the free functions below
 * on as callables under installer names. Within a scene the parts lean on each other: the window
 * and the switcher both take the proxy that MetaBuildingInstaller binds. Parts given
 * IProxyBuildingStateStorage can follow a cutscene's overlay, while those given
 * IBuildingsStateStorage work on the saved record itself.
 */
#include "meta/buildings/buildings_installer.h"

#include <typeinfo>
#include <utility>

#include "app/input_blockers.h"
#include "app/resource_provider.h"
#include "config/patches/patch_installer.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/building_design_interaction.h"
#include "meta/buildings/building_design_window.h"
#include "meta/buildings/building_quest_progress.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_patches.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/decor_storage.h"
#include "meta/buildings/item_visibility_chains.h"
#include "meta/buildings/preview_window.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/data_storage.h"
#include "storage/save_layer.h"
#include "storage/storage_installer.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace meta {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

// One store object answers two contracts: the features reach it as IBuildingsStateStorage, the
// save layer as IDataStorage.
void BindBuildingsStateStorage(Scope& scope) {
  scope.Bind<BuildingsStateStorage>().As<IBuildingsStateStorage, storage::IDataStorage>();
  // Uses the same key constant as the store itself, so the field of the saved-state view and the
  // saved record can't drift apart.
  config::BindGameDataFieldType(scope, BuildingsStateStorage::StorageKey, typeid(BuildingsStateStorageData));
}

// Patch2045 needs nothing but the saved store, so it can be bound here without the building data
// that Patch2038 depends on.
void PreloaderBuildingsPatchesInstaller(Scope& scope) {
  scope.Bind<Patch2045>().As<config::IPatch>().With<IBuildingsStateStorage>();
}

void BuildingsPatchesInstaller(Scope& scope) {
  scope.Bind<Path2024>().As<config::IPatch>().With<IBuildingsStateStorage>();
  // The second contract lets a caller run this patch through ForcePatch. IBuildingDataProvider
  // comes from MetaBuildingInstaller, so a scope that binds this patch needs that installer too.
  scope.Bind<Patch2038>()
      .As<config::IPatch, config::IForceBuildingPatch>()
      .With<IBuildingsStateStorage, IBuildingDataProvider>();
  scope.Bind<Patch2045>().As<config::IPatch>().With<IBuildingsStateStorage>();
}

// Binds the overlay side of the proxy. The proxy itself comes from MetaBuildingInstaller, so a
// scene needs both installers before the switcher can be built.
void MetaBuildingStorageInstaller(Scope& scope) {
  scope.Bind<TemporaryBuildingStateStorage>().As<ITemporaryBuildingStateStorage>().With<IBuildingsStateStorage>();
  // Collects the triggers bound by the features, so a new cutscene feature joins by binding an
  // IBuildingStorageSwitchTrigger, with no change here.
  scope.Bind<BuildingStorageSwitchMediator>()
      .As<IBuildingStorageSwitchMediator>()
      .With<All<IBuildingStorageSwitchTrigger>>();
  // Nothing asks for the switcher: it must listen from the start of the scene.
  scope.Bind<BuildingProxyStorageSwitcher>()
      .With<IProxyBuildingStateStorage, IBuildingsStateStorage, ITemporaryBuildingStateStorage,
            IBuildingStorageSwitchMediator, Optional<storage::IStorageTransactions>>()
      .NonLazy();
}

// Binds what the scene needs to show buildings: proxy, design data, quest progress and the
// visibility chains.
void MetaBuildingInstaller(Scope& scope) {
  // The proxy is built on the saved store, which therefore is the current one until the switcher
  // points it elsewhere.
  scope.Bind<ProxyBuildingStateStorage>().As<IProxyBuildingStateStorage>().With<IBuildingsStateStorage>();
  // A factory is used because two constructor arguments, the database and the season icons, are
  // loaded from resources and not resolved from the scope. The loading happens when the provider
  // is built, not when it is bound.
  scope.Bind<BuildingDataProvider>().As<IBuildingDataProvider>().FromFactory([](Scope& s) {
    auto& resources = s.Resolve<app::IAmbitResourceProvider>();
    return std::make_unique<BuildingDataProvider>(LoadBuildingDatabase(resources), LoadBuildingSeasonsIcons(resources),
                                                  s.Resolve<contracts::IFetchablesAtlasedController>(),
                                                  s.Resolve<IBuildingsStateStorage>());
  });
  // The quest database and the completed-quest provider are optional, so a scope without them can
  // still build the progress.
  scope.Bind<QuestServicesBuildingProgress>()
      .As<IBuildingQuestProgress>()
      .With<IQuestStorage, DayStateStorage, Optional<IQuestDatabase>, Optional<IQuestCompletedProvider>>();
  // This chain and the two after it get the proxy, not the saved store, so what they read can
  // follow the overlay during a cutscene.
  scope.Bind<SimpleBuildingVisibilityChain>()
      .As<IItemVisibilityChain>()
      .With<IProxyBuildingStateStorage, storage::IDataStorageMediator, IBuildingQuestProgress>();
  scope.Bind<SimpleGarbageVisibilityChain>()
      .As<IItemVisibilityChain>()
      .With<IProxyBuildingStateStorage, storage::IDataStorageMediator, IBuildingQuestProgress>();
  scope.Bind<EventGarbageVisibilityChain>()
      .As<IItemVisibilityChain>()
      .With<IProxyBuildingStateStorage, storage::IDataStorageMediator, IBuildingQuestProgress,
            Optional<IDecorStorage>>();
  scope.Bind<ItemDefaultVisibilityController>()
      .As<IItemDefaultVisibilityController>()
      .With<engine::di::Own<IItemVisibilityChain>, Optional<storage::IStorageTransactions>>();
}

// Registers all three view components as one set. The window and preview installers each test for
// one of these names and register the whole set when it is missing, so a name changed here must
// change in their guards and view bindings too.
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

// Resolves the template library at once, while installing, so the library must already be bound in
// this scope or a parent.
void MetaBuildingWindowInstaller(Scope& scope, engine::GameObject& root, std::string buildingWindowView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // Skips the set when RegisterComponents has already filled this library.
  if (!templates.HasComponentType("BuildingWindowView")) RegisterBuildingsComponents(templates);
  ui::BindSingleElement<BuildingWindowView>(scope, root, std::move(buildingWindowView));
  // The window takes the proxy, so a design picked while a cutscene runs can go to the overlay.
  // Both tutorial services are optional.
  scope.Bind<BuildingWindow>()
      .As<IBuildingWindow, ui::IWindow, ui::IAttachableUiElement>()
      .With<ui::LazyView<BuildingWindowView>, IBuildingDataProvider, IProxyBuildingStateStorage,
            contracts::ILocalization, contracts::ICommonAudioController, Optional<IHardTutorialConfigProvider>,
            Optional<IHardTutorialStateStorage>>();
  // One object is both the touch blocker and the listener for window switches, so the two roles
  // share its state.
  scope.Bind<TouchUiBlocker>().As<app::ITouchBlocker, ui::IBeforeWindowSwitchListener>().With<IBuildingWindow>();
  // Unlike the window, the executor is given the saved store and does not follow the proxy.
  scope.Bind<BuildingDesignInteractionExecutor>()
      .As<IObjectInteractionExecutor>()
      .With<IBuildingWindow, ui::IUiController, IBuildingsStateStorage>();
}

// Follows the same steps as the building window but takes no building store: the preview depends
// only on its view and localization.
void MetaPreviewInstaller(Scope& scope, engine::GameObject& root, std::string previewWindowView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  if (!templates.HasComponentType("PreviewWindowView")) RegisterBuildingsComponents(templates);
  ui::BindSingleElement<PreviewWindowView>(scope, root, std::move(previewWindowView));
  scope.Bind<PreviewWindow>()
      .As<IPreviewWindow, ui::IWindow, ui::IAttachableUiElement>()
      .With<ui::LazyView<PreviewWindowView>, contracts::ILocalization>();
}

void BuildingsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterBuildingsComponents(templates);
}

void BuildingsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The store and its default record are bound in the same callable, so a scope that has the one
  // also has the other, and a new player's state can be found.
  storages.Add(BuildingsStateStorage::StorageKey, [](Scope& scope) {
    BindBuildingsStateStorage(scope);
    storage::BindDefaultRecordSource(scope, BuildingsStateDefaultRecordSource());
  });
}

void BuildingsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("PreloaderInstaller", [](Scope& s, engine::GameObject&) { PreloaderBuildingsPatchesInstaller(s); });
  registry.Register("MetaBuildingStorageInstaller",
                    [](Scope& s, engine::GameObject&) { MetaBuildingStorageInstaller(s); });
  // One installer name covers two steps: the window needs the data provider and the proxy bound by
  // the first. Only the installers that bind a view use the root object.
  registry.Register("MetaBuildingInstaller", [](Scope& s, engine::GameObject& root) {
    MetaBuildingInstaller(s);
    MetaBuildingWindowInstaller(s, root);
  });
  registry.Register("MetaPreviewInstaller", [](Scope& s, engine::GameObject& root) { MetaPreviewInstaller(s, root); });
  // The home scene's building patches join "PatchInstaller" when the scene template
  // lists "MetaBuildingInstaller", which binds the building data Patch2038 reads.
}

}  // namespace meta
