/*
 * Connects the chest event to the game's scopes and scenes. EventChestFeatureInstaller is the
 * entry: it hands over the storage binding, installs the project-wide configuration and analytics,
 * and registers the scene installers under string names. The home scene is put together from
 * separate window, rules and panel steps, while the room scene has one installer that binds its
 * own full set. Factories resolve their parts when they run, so the panel may be bound before or
 * after the window it uses, as long as both end up in reach of the scope.
 */
#include "events/chest/event_chest_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/time_texts.h"
#include "board/loading/level_abx.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_model.h"
#include "board/sequences/so_launcher_context.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "config/patches/patch_installer.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/health.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/reward_generator.h"
#include "economy/rewards/rewards.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/chest/analytics/event_chest_analytics_installer.h"
#include "events/chest/home/event_chest_home.h"
#include "events/chest/level/event_chest_level.h"
#include "events/chest/model/event_chest_config.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/common/event_level_reward.h"
#include "events/common/ports/room_event.h"
#include "meta/flow/core_data_controllers.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

// Handed to the storage list by AddStorages rather than called from InstallProject, so its place
// is set by that list.
void BindEventChestStorage(Scope& scope) {
  scope.Bind<EventChestStorage>()
      .As<IEventChestStorage, meta::IEventChestStorage, economy::ISaveRewardProgressCounter, storage::IDataStorage>();
  // Ties the storage key to the type of the saved record. AddStorages uses the same constant, so
  // the two cannot drift apart.
  config::BindGameDataFieldType(scope, EventChestStorage::StorageKey, typeid(EventChestStorageData));
}

// These bindings hold for the whole game because both home and level code resolve them, for
// instance the level name provider in the home trackers.
void GlobalEventChestInstaller(Scope& scope) {
  scope.Bind<EventChestConfigProvider>()
      .As<IEventChestConfigProvider, meta::IEventChestConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<EventChestLevelNameProvider>().As<IEventChestLevelNameProvider>();
  scope.Bind<PlayLevelChestContextBuilder>().As<meta::IPlayLevelWindowContextBuilder>();
}

void MetaEventChestInstaller(Scope& scope, engine::GameObject& root) {
  // Brings in the controller that the panel's factory resolves. The window and its opening
  // behaviour are not bound here, so MetaEventChestWindowInstaller has to run for the same scene.
  MetaEventChestRulesInstaller(scope);
  ui::BindSingleElement<EventChestPanelView>(scope, root, "ui/chest/panel");
  scope.Bind<EventChestPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, app::IUpdatable, app::IUnloaded,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Get is called right here, so the panel's view is fetched as the panel is built. The
        // window below is given the LazyView itself and can put that off.
        return std::make_unique<EventChestPanel>(
            s.Resolve<ui::LazyView<EventChestPanelView>>().Get(), s.Resolve<ui::IUiController>(),
            s.Resolve<IEventChestController>(), s.Resolve<IEventChestStorage>(), s.Resolve<IEventChestConfigProvider>(),
            s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventChestWindow>(),
            s.Resolve<IPlayChestWindowOpenningBehaviour>(), s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  // Bound here and not among the rules, so a scene that takes just the rules gets no launch step.
  scope.Bind<EventChestLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

namespace {

// The chest window over the scene's view, with the chest's opening timings where the scene
// binds them.
void BindEventChestWindow(Scope& scope) {
  // Built on the same lazy view type as the window, so both rely on the caller having bound
  // EventChestWindowView first.
  scope.Bind<EventChestWindowViewBuilder>().As<IEventChestWindowViewBuilder>().FromFactory([](Scope& s) {
    return std::make_unique<EventChestWindowViewBuilder>(
        s.Resolve<ui::LazyView<EventChestWindowView>>(), s.Resolve<IEventChestConfigProvider>(),
        s.Resolve<IEventChestStorage>(), s.Resolve<IEventChestController>(),
        s.Resolve<economy::ICurrencyIconProvider>(), s.Resolve<economy::ICurrencyBehaviourModelProvider>());
  });
  scope.Bind<EventChestWindow>()
      .As<IEventChestWindow, ui::IWindow, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The room installer binds these timings and the home window installer does not, so a null
        // result is a normal case and falls back to a default-built config.
        const auto* timings = s.TryResolve<EventChestRewardAnimationConfig>();
        return std::make_unique<EventChestWindow>(
            s.Resolve<ui::LazyView<EventChestWindowView>>(), s.Resolve<ui::IUiController>(),
            s.Resolve<meta::IPlayLevelWindow>(), s.Resolve<meta::IPlayLevelWindowContextFactory>(),
            s.Resolve<IEventChestController>(), s.Resolve<IEventChestStorage>(),
            s.Resolve<IEventChestWindowViewBuilder>(), s.Resolve<ui::IScreenTouchBlocker>(),
            s.Resolve<economy::IRewardsController>(), s.Resolve<economy::ICurrencyObtainHandler>(),
            s.Resolve<economy::IRewardMemoryStorage>(), s.Resolve<storage::IStorageTransactions>(),
            timings ? *timings : EventChestRewardAnimationConfig{});
      });
}

}  // namespace

// Repeats the controller, launcher, opening behaviour, reporter and data controller bindings of
// the home installers instead of calling them. A change to one of those has to be made in both
// places, and running both sets in one scope would bind them twice.
void EventRoomChestInstaller(Scope& scope, engine::GameObject& root) {
  // Comes before the views are bound, so that the chest's components are known to the template
  // library by the time their templates are needed.
  RegisterEventChestHomeComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventChestPanelView>(scope, root, "ui/chest/panel");
  ui::BindSingleElement<EventChestWindowView>(scope, root, "ui/chest/window");
  // Found by the TryResolve in BindEventChestWindow. Without this line the window would still be
  // built, with default timings.
  scope.BindInstance(std::make_unique<EventChestRewardAnimationConfig>());
  // The room has a panel class of its own, which also takes the room's timer controller. That
  // controller is not bound here and must come from elsewhere in the scope.
  scope.Bind<EventRoomChestPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, app::IUpdatable, app::IUnloaded,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomChestPanel>(
            s.Resolve<ui::LazyView<EventChestPanelView>>().Get(), s.Resolve<ui::IUiController>(),
            s.Resolve<IEventRoomTimerController>(), s.Resolve<IEventChestController>(), s.Resolve<IEventChestStorage>(),
            s.Resolve<IEventChestConfigProvider>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventChestWindow>(),
            s.Resolve<IPlayChestWindowOpenningBehaviour>(), s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  BindEventChestWindow(scope);
  scope.Bind<EventChestController>()
      .As<IEventChestController, app::IUpdatable, ui::IAfterWindowSwitchListener, app::ICommonInitializable,
          engine::IDisposable>();
  scope.Bind<EventChestLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<PlayChestWindowOpenningBehaviour>()
      .As<IPlayChestWindowOpenningBehaviour, ui::IAfterWindowSwitchListener>();
  scope.Bind<EventChestConditionReporter>().As<config::IEventConditionReporter>();
  scope.Bind<meta::ChestCoreDataController>().As<meta::ICoreDataController>();
}

// Binds no animation timings of its own, so the window uses the defaults unless an enclosing scope
// supplies them.
void MetaEventChestWindowInstaller(Scope& scope, engine::GameObject& root) {
  RegisterEventChestHomeComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventChestWindowView>(scope, root, "ui/chest/window");
  BindEventChestWindow(scope);
  scope.Bind<PlayChestWindowOpenningBehaviour>()
      .As<IPlayChestWindowOpenningBehaviour, ui::IAfterWindowSwitchListener>();
}

// Needs neither a root object nor a view, which lets the rules be installed without the panel or
// the window.
void MetaEventChestRulesInstaller(Scope& scope) {
  // The controller has to be bound under each of these interfaces, as it is updated per frame,
  // told of window switches and initialised through them as well as called directly.
  scope.Bind<EventChestController>()
      .As<IEventChestController, app::IUpdatable, ui::IAfterWindowSwitchListener, app::ICommonInitializable,
          engine::IDisposable>();
  scope.Bind<EventChestConditionReporter>().As<config::IEventConditionReporter>();
  scope.Bind<meta::ChestCoreDataController>().As<meta::ICoreDataController>();
}

// Kept apart from the reward and progress steps, and registered under its own name, so a scene can
// take one without the others.
void CoreEventChestLevelLoadingInstaller(Scope& scope) {
  scope.Bind<EventChestLevelContextProvider>().As<board::ILevelContextProvider>();
}

// This is the provider that the level finish tracker looks up as optional, so leaving this step
// out changes what that tracker is given.
void CoreEventChestLevelRewardProviderInstaller(Scope& scope) {
  scope.Bind<EventChestLevelRewardProvider>().As<board::ICoreCurrentLevelRewardProvider>();
}

void CoreChestProgressLauncherInstaller(Scope& scope) {
  // One binding covers both the progress step and the end step of a level. The string repeats the
  // name under which this installer is registered.
  board::BindSOLauncher<CoreChestProgressLauncher>(scope, "CoreChestProgressLauncherInstaller")
      .As<board::ICoreProviderProgressLauncher, board::ICoreEndLauncher, engine::IDisposable>();
}

void EventChestFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventChestHomeComponents(templates);
}

void EventChestFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // Passes the function without calling it; the storage is bound when the list is worked through.
  storages.Add(EventChestStorage::StorageKey, BindEventChestStorage);
}

void EventChestFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  // Configuration and analytics both go in at project scope, so scene installers can resolve them
  // whichever scene is loaded.
  GlobalEventChestInstaller(scope);
  GlobalEventChestAnalyticsInstaller(scope);
}

// The names are plain strings that the compiler cannot check, so renaming a function leaves its
// registered name as it was, and the two must be changed with care.
void EventChestFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // One registered name runs two installers in the same scope. The window part binds the window
  // and its opening behaviour, both of which the panel's factory resolves.
  registry.Register("MetaEventChestInstaller", [](Scope& s, engine::GameObject& root) {
    MetaEventChestWindowInstaller(s, root);
    MetaEventChestInstaller(s, root);
  });
  registry.Register("EventRoomChestInstaller", EventRoomChestInstaller);
  registry.Register("MetaEventChestAnalyticsInstaller", MetaEventChestAnalyticsInstaller);
  registry.Register("CoreEventChestAnalyticsInstaller", CoreEventChestAnalyticsInstaller);
  // Wrapped in a lambda because the installer takes a scope alone, while the registry passes a
  // root object too.
  registry.Register("CoreEventChestLevelLoadingInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventChestLevelLoadingInstaller(s); });
  registry.Register("CoreEventChestLevelRewardProviderInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventChestLevelRewardProviderInstaller(s); });
  registry.Register("CoreChestProgressLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { CoreChestProgressLauncherInstaller(s); });
  // The chest's progress in a level is its end step, which the launcher installer above binds.
  registry.Register("CoreEventChestProgressInstaller", [](Scope&, engine::GameObject&) {});
}

}  // namespace events
