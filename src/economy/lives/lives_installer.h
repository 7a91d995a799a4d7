#pragma once
// The lives' entry: lives with their refill, infinite lives, infinite pre-level
// boosters, the lives window and its launch step, and the lives counter of the HUD.

#include <functional>
#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
template <typename... Args>
class Event;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace economy {

// Project scope, among the saved storages: HealthStateStorage ("HealthStateStorageData")
// as IHealthStateStorage and IDataStorage. Made without arguments.
void BindHealthStateStorage(engine::di::Scope& scope);
// Project scope, among the saved storages: InfinitePreBoostStorage
// ("InfinitePreBoostStorageData") as IInfinitePreBoostStorage and IDataStorage.
void BindInfinitePreBoostStorage(engine::di::Scope& scope);

// Project scope: HealthConfigProvider (IHealthConfigProvider,
// IAfterConfigDatabaseInitializable; needs IConfigDatabase), InfiniteLifeObtainBehaviour
// (ICurrencyBehaviourModel; needs IHealthStateStorage, IHealthConfigProvider,
// ICurrencyStorage, IDateTimeProvider, ICurrencyToViewFormatter),
// HealthModifierModelBehaviour (IHealthModifierBehaviour, IModifierModelBehaviour;
// needs IHealthConfigProvider, ICurrencyStorage) and LivesFullNotificationCollector
// (INotificationCollector, INotificationInitialazable, itself; needs IHealthStateStorage,
// IHealthConfigProvider, ICurrencyStorage, ILocalization, INotificationDataProvider).
void GlobalHealthInstaller(engine::di::Scope& scope);

// Project scope: the three infinite pre-boost obtain behaviours (ICurrencyBehaviourModel;
// need IInfinitePreBoostStorage, IDateTimeProvider, ICurrencyToViewFormatter),
// InfiniteBoosterTimeProvider (needs ITimeFacade, IInfinitePreBoostStorage) and
// PreBoostsVirtualStorage.
void GlobalInfinitePreBoostInstaller(engine::di::Scope& scope);

// Every scene that shows or uses lives: its HealthController (IHealthController,
// IUpdatable, IOrderedInitializable, IDisposable).
void SceneHealthInstaller(engine::di::Scope& scope);

// Registers the lives window's and the lives counter's template components
// ("HealthPanelView") once per library.
void RegisterLivesComponents(engine::TemplateLibrary& library);

// Home and room-event scenes, after SceneHealthInstaller and the window system: the
// lives window's view (made from `healthWindowView` under `root` on first use),
// HealthWindow (IWindow, IAttachableUiElement, IUpdatable; needs IUiController,
// ITimeFormatter, IShopAnalyticsHelper, IHealthConfigProvider, ICurrencyStorage) and
// HealthWindowLauncher (IEventLauncher, ILauncher, IAfterWindowSwitchListener; needs
// IQuitCoreContextStorage, IFiberManager).
void HealthWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                           std::string healthWindowView = "ui/windows/health_window");

// The home scene's lives, the first part of "MetaHealthInstaller" (the journal adds
// MetaHealthController): the lives window's view, the scene's HealthController, then
// HealthWindow and HealthWindowLauncher as HealthWindowInstaller binds them.
void MetaHealthWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                               std::string healthWindowView = "ui/windows/health_window");

// Scene scope, in this order: the HealthPanelIconsDatabase read from
// `healthIconsDatabase` (a missing or unreadable file is logged and names no icons),
// IHealthIconsProvider to it, LazyView<HealthPanelView> from `healthPanelView`, and
// HealthPanel under IPanel, IClickablePanel, IAttachableUiElement, IAppearablePanel,
// IRewardItemTargetPanel, IUpdatable and ICommonInitializable. Needs bound:
// TemplateLibrary, IHealthController, ILocalization, ITimeFormatter, IUiController,
// IFetchablesAtlasedController, IPanelAttachSettingsProvider.
void CommonHealthPanelInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                const std::string& healthIconsDatabase,
                                std::string healthPanelView = "ui/panels/lives_panel");

// Home scene only, the journal's part of "MetaHealthInstaller": MetaHealthController over the journal's day-finished
// event, which `onDayFinish` finds in the scope; created at once.
void MetaHealthControllerInstaller(engine::di::Scope& scope,
                                   std::function<engine::Event<>&(engine::di::Scope&)> onDayFinish);

class LivesFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterLivesComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The infinite pre-boosts and the lives, each at its place.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // GlobalHealthInstaller, GlobalInfinitePreBoostInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "SceneHealthInstaller", "HealthWindowInstaller", the lives' part of
  // "MetaHealthInstaller", "CommonHealthPanelInstaller" (icons from
  // "<contentDir>/ui/health_panel_icons.json"). MetaHealthControllerInstaller waits for the
  // journal's day-finished event.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
