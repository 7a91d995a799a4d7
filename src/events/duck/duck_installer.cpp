/*
 * Binds the duck event's objects into the game's scopes. The feature class is the entry: it offers
 * the saved record as a storage, installs the services of the whole game, and registers three
 * named installers that are later run with a scene's scope and root. The booster asset is loaded
 * once at that registration and shared by the home and level installers. Factories resolve their
 * arguments when an object is made, not when it is bound, so a binding may ask for an interface
 * that is bound further down.
 */
#include "events/duck/duck_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "app/time_texts.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/so_launcher_context.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/notifications/notifications.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/duck/analytics/duck_analytics.h"
#include "events/duck/home/duck_home.h"
#include "events/duck/level/duck_level.h"
#include "events/duck/model/duck_boosters.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_notifications.h"
#include "events/duck/model/duck_storage.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "storage/change_scope.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"
#include "ui/panels/panels.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

namespace {

constexpr const char* kWindowView = "ui/duck/window";
constexpr const char* kTrayPanelView = "ui/duck/tray_panel";
constexpr const char* kBriefingPanelView = "ui/duck/briefing_panel";
constexpr const char* kLevelBriefingPanelView = "ui/duck/level_briefing_panel";
constexpr const char* kBonusSpawnView = "ui/duck/bonus_spawn";
constexpr const char* kBubbleContentView = "ui/duck/bubble_content";

// One instance per scope over the one saved record.
void BindController(Scope& scope, bool nonLazy = false) {
  // The project, home and level installers each call this, so more than one controller can exist.
  // What they must agree on has to live in the storage: a value kept in a field of one controller
  // would not be seen by another.
  auto binding = scope.Bind<EventDuckController>();
  binding.As<IEventDuckController, app::IOrderedInitializable, engine::IDisposable>().FromFactory([](Scope& s) {
    return std::make_unique<EventDuckController>(
        s.Resolve<IEventDuckConfigProvider>(), s.Resolve<IEventDuckStateStorage>(),
        s.Resolve<storage::IPlayerProgressStorage>(), s.Resolve<storage::IDebugConsoleStorage>(),
        s.Resolve<app::IDateTimeProvider>(), s.Resolve<storage::IStorageTransactions>());
  });
  // Without this the controller is made when it is first resolved, which is how the home and level
  // scopes leave it.
  if (nonLazy) binding.NonLazy();
}

void BindBoostersFactory(Scope& scope, const EventDuckBoostersDatabaseAsset& boosters) {
  // The factory function runs after this call has returned, so it owns a copy of the asset through
  // the shared pointer instead of relying on the caller's reference.
  auto asset = std::make_shared<EventDuckBoostersDatabaseAsset>(boosters);
  scope.Bind<EventDuckBoostersFactory>().As<IEventDuckBoostersFactory>().FromFactory([asset](Scope& s) {
    return std::make_unique<EventDuckBoostersFactory>(s.Resolve<IEventDuckConfigProvider>(), *asset);
  });
}

template <typename Window>
void BindWindow(Scope& scope, engine::GameObject& root) {
  // The home and level windows share one view class and one template; just the window class on top
  // differs.
  ui::BindSingleElement<EventDuckWindowView>(scope, root, kWindowView);
  scope.Bind<Window>()
      .template As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable, ui::IBeforeWindowSwitchListener>()
      .FromFactory([](Scope& s) {
        // The home window takes one argument more, the behaviour that opens the play-level window,
        // which its Continue uses. The choice has to be made at compile time: with a plain if,
        // both constructor calls would have to compile for either window class.
        if constexpr (std::is_same_v<Window, EventDuckWindow>)
          return std::make_unique<Window>(
              s.Resolve<ui::LazyView<EventDuckWindowView>>(), s.Resolve<IEventDuckController>(),
              s.Resolve<contracts::ILocalization>(), s.Resolve<app::ITimeFormatter>(),
              s.Resolve<IEventDuckConfigProvider>(), s.Resolve<IEventDuckBoostersFactory>(),
              s.Resolve<contracts::IFetchablesAtlasedController>(), s.Resolve<ui::IPlayLevelWindowOpeningBehaviour>());
        else
          return std::make_unique<Window>(s.Resolve<ui::LazyView<EventDuckWindowView>>(),
                                          s.Resolve<IEventDuckController>(), s.Resolve<contracts::ILocalization>(),
                                          s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventDuckConfigProvider>(),
                                          s.Resolve<IEventDuckBoostersFactory>(),
                                          s.Resolve<contracts::IFetchablesAtlasedController>());
      });
}

EventDuckBoostersDatabaseAsset LoadBoosters(const app::FeatureContext& context) {
  return engine::LoadOrDefault("EventDuckBoostersDatabaseAsset", context.contentDir + "/events/duck_boosters.json",
                               ReadEventDuckBoostersDatabase);
}

}  // namespace

void BindEventDuckStateStorage(Scope& scope) {
  // One object stands behind all three interfaces, so what the event writes through its own
  // interface is what the saving side sees as IDataStorage.
  scope.Bind<EventDuckStateStorage>().As<IEventDuckStateStorage, storage::IDataStorage, config::IFirstStartEvent>();
  // Ties the storage key to the record's C++ type. AddStorages passes the same constant, so the
  // two cannot drift apart.
  config::BindGameDataFieldType(scope, EventDuckStateStorage::StorageKey, typeid(EventDuckStateStorageData));
}

void GlobalEventDuckInstaller(Scope& scope) {
  scope.Bind<EventDuckConfigProvider>()
      .As<IEventDuckConfigProvider, config::IAfterConfigDatabaseInitializable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The last argument is asked for with TryResolve, so the provider can be made where no
        // ICommonFetchablesController is bound; the other arguments are required.
        return std::make_unique<EventDuckConfigProvider>(
            s.Resolve<config::IConfigDatabase>(), s.Resolve<app::ITimeParser>(), s.Resolve<app::IDateTimeProvider>(),
            s.Resolve<IEventDuckStateStorage>(), s.Resolve<storage::IPlayerProgressStorage>(),
            s.TryResolve<contracts::ICommonFetchablesController>());
      });
  // Bound under the shared progress interface too, so other features' reports can reach the duck's
  // streak without knowing this class.
  scope.Bind<EventDuckAnalyticsHelper>()
      .As<IEventDuckAnalyticsHelper, contracts::IEventProgressAnalyticsHelper>()
      .FromFactory([](Scope& s) {
        // The scope is captured, not the list of helpers. This helper is itself one of them, so
        // resolving them all here would ask for it while it is still being made. The lookup
        // happens at each report instead, and the scope must outlive the helper.
        Scope* scope = &s;
        return std::make_unique<EventDuckAnalyticsHelper>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<contracts::ICommonAnalyticsHelper>(),
            s.Resolve<IEventDuckStateStorage>(), s.Resolve<IEventDuckController>(),
            [scope] { return scope->ResolveAll<contracts::IEventProgressAnalyticsHelper>(); });
      });
  scope.Bind<EventDuckStartBonuses>().As<services::IWinStreakStartBonuses>();
  // Made with the scope, so a loss left in reserve is counted when the configuration is taken.
  BindController(scope, true);
  scope.Bind<EventDuckNotificationCollector>()
      .As<EventDuckNotificationCollector, contracts::INotificationCollector, contracts::INotificationInitialazable>();
}

void MetaEventDuckInstaller(Scope& scope, engine::GameObject& root, const EventDuckBoostersDatabaseAsset& boosters) {
  // Comes before the views whose templates use these components. The level installers and
  // RegisterComponents make the same call, so it has to bear being repeated.
  RegisterDuckComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventDuckTrayPanelView>(scope, root, kTrayPanelView);
  ui::BindSingleElement<EventDuckBriefingPanelView>(scope, root, kBriefingPanelView);
  BindBoostersFactory(scope, boosters);
  BindController(scope);
  scope.Bind<EventDuckTrayPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, app::IUpdatable>()
      .FromFactory([](Scope& s) {
        // Get() asks for the view as soon as the panel is made, whereas the windows are handed the
        // LazyView itself and can put that off.
        return std::make_unique<EventDuckTrayPanel>(
            s.Resolve<ui::LazyView<EventDuckTrayPanelView>>().Get(), s.Resolve<IEventDuckController>(),
            s.Resolve<ui::IUiController>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventDuckAnalyticsHelper>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  BindWindow<EventDuckWindow>(scope, root);
  // Meta and Core each have a class of this name, so the namespace must be written out. This one
  // belongs to home; the level's is bound by the bonus spawn installer over another template.
  scope.Bind<Meta::EventDuckBriefingPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::ISetSortAttachableUiElement, ui::IAppearablePanel,
          app::IUpdatable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<Meta::EventDuckBriefingPanel>(
            s.Resolve<ui::LazyView<EventDuckBriefingPanelView>>().Get(), s.Resolve<IEventDuckController>(),
            s.Resolve<ui::IUiController>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventDuckBoostersFactory>(),
            s.Resolve<contracts::IFetchablesAtlasedController>(), s.Resolve<IEventDuckAnalyticsHelper>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  // The launcher and the window listener must be the same object: it opens the window as a launch
  // step and learns from the later window switch that the step is over.
  scope.Bind<EventDuckLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  // Its whole work is a subscription made in Initialize and no other class here takes it as an
  // argument, so it is made with the scope.
  scope.Bind<EventDuckPanelOpenningBehaviour>().As<app::ICommonInitializable, engine::IDisposable>().NonLazy();
}

void CoreEventDuckInstaller(Scope& scope, engine::GameObject& root, const EventDuckBoostersDatabaseAsset& boosters) {
  RegisterDuckComponents(scope.Resolve<engine::TemplateLibrary>());
  // The level scope gets its own booster factory over the same loaded asset as home.
  BindBoostersFactory(scope, boosters);
  BindController(scope);
  BindWindow<CoreEventDuckWindow>(scope, root);
  scope.Bind<CoreEventDuckController>().As<app::IApplicationQuitListener>();
  scope.Bind<EventDuckLevelFailWarning>().As<board::ILevelFinishFailWarning>();
  // The factory below keeps this pointer and uses it when the object is made, so the root must
  // still exist then.
  engine::GameObject* parent = &root;
  scope.Bind<EventDuckBubbleContentViewFactory>().FromFactory([parent](Scope& s) {
    return std::make_unique<EventDuckBubbleContentViewFactory>(s.Resolve<engine::TemplateLibrary>(), *parent,
                                                               kBubbleContentView);
  });
  // Made with the scope, since it works by listening: created at a first request, it could miss
  // the level's loading or finish.
  scope.Bind<EventDuckLevelFinishHandler>()
      .As<app::IApplicationPauseListener, board::ILevelLoadingStart, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The coins provider is optional, so a level that binds none still gets its handler. The
        // other arguments must be bound.
        return std::make_unique<EventDuckLevelFinishHandler>(
            s.Resolve<IEventDuckController>(), s.Resolve<board::ILevelFinishController>(),
            s.Resolve<board::ILevelGoalModel>(), s.Resolve<storage::IPlayerProgressStorage>(),
            s.Resolve<board::IVictoryController>(), s.TryResolve<board::ICoinsRewardProvider>());
      })
      .NonLazy();
}

void EventDuckBonusSpawnLauncherInstaller(Scope& scope, engine::GameObject& root) {
  // No booster factory is bound here, yet the briefing panel below resolves one, so this installer
  // relies on CoreEventDuckInstaller's bindings being reachable from its scope.
  RegisterDuckComponents(scope.Resolve<engine::TemplateLibrary>());
  // Same view class as at home, but built from the level's own template.
  ui::BindSingleElement<EventDuckBriefingPanelView>(scope, root, kLevelBriefingPanelView);
  scope.Bind<EventDuckPanelController>().As<IEventDuckPanelController, engine::IDisposable>();
  // Bound under its own class and IEventDuckBriefingPanel as well as the general panel interfaces,
  // so level code can reach the panel directly. Unlike the home panel it also takes the fiber
  // manager and is disposed with the scope.
  scope.Bind<Core::EventDuckBriefingPanel>()
      .As<Core::EventDuckBriefingPanel, IEventDuckBriefingPanel, ui::IPanel, ui::IAttachableUiElement,
          ui::ISetSortAttachableUiElement, ui::IAppearablePanel, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<Core::EventDuckBriefingPanel>(
            s.Resolve<ui::LazyView<EventDuckBriefingPanelView>>().Get(), s.Resolve<IEventDuckController>(),
            s.Resolve<ui::IUiController>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventDuckBoostersFactory>(),
            s.Resolve<contracts::IFetchablesAtlasedController>(), s.Resolve<IEventDuckAnalyticsHelper>(),
            s.Resolve<app::IFiberManager>(), s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  // May stand before its view's binding, because the view is looked up when the window is made.
  scope.Bind<EventDuckBonusSpawnWindow>()
      .As<IEventDuckBonusSpawnWindow, ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>();
  ui::BindSingleElement<EventDuckBonusSpawnWindowView>(scope, root, kBonusSpawnView);
  // Like the home launcher, it is a begin step and a window listener in one object. The name
  // passed here is the one under which RegisterSceneInstallers registers this installer.
  board::BindSOLauncher<EventDuckBonusSpawnLauncher>(scope, "EventDuckBonusSpawnLauncherInstaller")
      .As<board::ICoreBeginLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

void EventDuckFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterDuckComponents(templates);
}

void EventDuckFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // Hands over the binding function instead of calling it, so the list of storages decides when
  // the record is bound.
  storages.Add(EventDuckStateStorage::StorageKey, BindEventDuckStateStorage);
}

void EventDuckFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalEventDuckInstaller(scope);
}

void EventDuckFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  // Read once here, not at each scene. Both lambdas below hold a share, so the asset lives for as
  // long as either is registered, and each scene's BindBoostersFactory then takes its own copy.
  auto boosters = std::make_shared<EventDuckBoostersDatabaseAsset>(LoadBoosters(context));
  // The names are what a scene's installer is looked up by, so renaming one here needs the same
  // change wherever it is asked for.
  registry.Register("MetaEventDuckInstaller",
                    [boosters](Scope& s, engine::GameObject& root) { MetaEventDuckInstaller(s, root, *boosters); });
  registry.Register("CoreEventDuckInstaller",
                    [boosters](Scope& s, engine::GameObject& root) { CoreEventDuckInstaller(s, root, *boosters); });
  // Captures no asset, as this installer makes no booster factory of its own.
  registry.Register("EventDuckBonusSpawnLauncherInstaller",
                    [](Scope& s, engine::GameObject& root) { EventDuckBonusSpawnLauncherInstaller(s, root); });
}

}  // namespace events
