/*
 * Wires the train event into the game's dependency scopes: its saved state and configuration for
 * the whole project, then the services, windows and trackers of the scenes that show or play the
 * train. EventTrainFeatureInstaller is the entry point; it adds the event's storage and project
 * bindings and registers each scene installer under a name, to be run later. Bound objects resolve
 * their dependencies when they are built, so call order matters chiefly where a function loads
 * something at once or tests what is already bound.
 */
#include "events/train/event_train_installer.h"

#include <memory>
#include <typeinfo>

#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/level_reward.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/settings_window.h"
#include "board/sequences/level_finish.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/coins_bonus.h"
#include "contracts/analytics/level_analytics.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/notifications/notifications.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/common/event_camera_zoom.h"
#include "events/common/event_level_analytics.h"
#include "events/train/analytics/event_train_analytics.h"
#include "events/train/home/event_train_home.h"
#include "events/train/level/presentation/train_level_installer.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_cutscenes.h"
#include "events/train/model/event_train_notifications.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/train_launchers.h"
#include "events/train/scene/train_panels.h"
#include "events/train/scene/train_scene_installer.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "services/analytics/analytics_installer.h"
#include "services/analytics/home_trackers.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/resource_analytics.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

namespace {

constexpr const char* kCutscenesAsset = "events/train/cutscenes";

// A missing asset gives an empty database without a log line, while text that can't be read is
// logged with its file name and gives an empty one too. Callers get a database either way.
MetaTrainCutsceneDatabaseAsset LoadCutscenes(app::IAmbitResourceProvider& resources) {
  const auto asset = resources.LoadAsset<app::TextAsset>(kCutscenesAsset);
  if (!asset) return {};
  auto read = ReadMetaTrainCutsceneDatabase(asset->text);
  if (!read) {
    engine::Log::Error(
        "MetaEventTrainInstaller: " + read.Error().InFile(std::string(kCutscenesAsset) + ".json").Text() +
        "; the train plays no cutscene");
    return {};
  }
  return std::move(*read);
}

// Each scene that shows the train holds its own provider over the one asset.
void BindEventTrainCutsceneDatabase(Scope& scope) {
  // The asset is read here, while the installer runs, and not at first use, so the resource
  // provider must already be resolvable from this scope.
  scope.BindInstance(
      std::make_unique<MetaTrainCutsceneDatabaseAsset>(LoadCutscenes(scope.Resolve<app::IAmbitResourceProvider>())));
}

void BindEventTrainCutsceneProvider(Scope& scope) {
  // The database must be bound by the time the provider is built, since Resolve demands it. The
  // graph loader is optional: TryResolve lets a scope without one still build the provider.
  scope.Bind<EventTrainCutsceneProvider>().As<IEventTrainCutsceneProvider>().FromFactory([](Scope& s) {
    return std::make_unique<EventTrainCutsceneProvider>(s.Resolve<MetaTrainCutsceneDatabaseAsset>(),
                                                        s.TryResolve<EventTrainCutsceneProvider::GraphLoader>());
  });
}

}  // namespace

void BindEventTrainStorage(Scope& scope) {
  scope.Bind<EventTrainStorage>().As<IEventTrainStorage, storage::IDataStorage>();
  // The type of the saved record is registered under the storage's own key, the same constant that
  // AddStorages uses, so one change to it moves both.
  config::BindGameDataFieldType(scope, EventTrainStorage::StorageKey, typeid(EventTrainStorageData));
}

void GlobalEventTrainInstaller(Scope& scope) {
  // MetaEventTrainInstaller resolves IEventTrainDataProvider without binding it, so its start
  // controller relies on this project binding.
  scope.Bind<EventTrainDataProvider>().As<IEventTrainDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<EventTrainNotificationCollector>()
      .As<EventTrainNotificationCollector, contracts::INotificationCollector, contracts::INotificationInitialazable>();
}

void MetaEventTrainInstaller(Scope& scope, engine::GameObject& root) {
  RegisterEventTrainHomeComponents(scope.Resolve<engine::TemplateLibrary>());
  RegisterEventTrainPanelComponents(scope.Resolve<engine::TemplateLibrary>());
  BindEventTrainCutsceneDatabase(scope);
  ui::BindSingleElement<EventTrainStartWindowView>(scope, root, "ui/event_train/start_window");
  // The event's explanation opens at home too, with a view of its own.
  ui::BindSingleElement<EventTrainTutorWindowView>(scope, root, "ui/event_train/tutor_window");
  ui::BindSingleElement<EventTrainPanelView>(scope, root, "ui/event_train/panel");
  scope.Bind<EventTrainSceneSwitchEntry>().As<IEventTrainSceneEntry>();
  scope.Bind<EventTrainLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<EventTrainInfoProvider>().As<IEventTrainInfoProvider>();
  // One object serves as the regular start of the event, the console's forced start and a source
  // of state changes, so a forced start lands on the same controller as a regular one.
  scope.Bind<NewEventStartController>()
      .As<INewEventStartController, IEventTrainForceStartController, IEventTrainStateNotifier, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<NewEventStartController>(
            s.Resolve<IEventTrainInfoProvider>(), s.Resolve<IEventTrainDataProvider>(), s.Resolve<IEventTrainStorage>(),
            s.Resolve<IEventTrainCutsceneProvider>(), s.Resolve<contracts::ICutscenesController>(),
            s.Resolve<IEventTrainTimerController>(), s.Resolve<ui::IUiController>(),
            s.Resolve<storage::IPlayerProgressStorage>(), s.Resolve<app::IDateTimeProvider>(),
            s.Resolve<storage::IStorageTransactions>());
      });
  scope.Bind<EventTrainStartWindow>()
      .As<IEventTrainStartWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<EventTrainTutorWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  scope.Bind<EventTrainTimerController>().As<IEventTrainTimerController, app::IUpdatable, engine::IDisposable>();
  scope.Bind<EventTrainPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventTrainPanel>(
            s.Resolve<ui::LazyView<EventTrainPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<IEventTrainTimerController>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventTrainStorage>(),
            s.Resolve<IEventTrainSceneEntry>(), s.Resolve<app::IDateTimeProvider>());
      });
  scope.Bind<EventTrainController>().As<app::ICommonInitializable, IEventTrainStateNotifier, engine::IDisposable>();
  scope.Bind<EventTrainLevelNameProvider>().As<IEventTrainLevelNameProvider, board::ILevelNameProvider>();
  // EventTrainDebugModel takes this type for its forced end, as it takes the start controller
  // above for its forced start, so the console tab depends on these two bindings.
  scope.Bind<EventTrainForceEndController>().As<IEventForceEndController>();
  BindEventTrainCutsceneProvider(scope);
  // The mediator takes a list, hence the factory: ResolveAll collects the bound notifiers, here
  // the start controller and EventTrainController. Another class that changes the run's state
  // reaches the mediator by being bound as IEventTrainStateNotifier.
  scope.Bind<EventTrainStateMediator>().As<IEventTrainStateMediator, engine::IDisposable>().FromFactory(
      [](Scope& s) { return std::make_unique<EventTrainStateMediator>(s.ResolveAll<IEventTrainStateNotifier>()); });
  scope.Bind<EventTrainAnalyticsHelper>().As<IEventTrainAnalyticsHelper>();
  // Bound as IDisposable alone, the tracker can't be asked for by its own type, so NonLazy is what
  // gets it built; without that it would report nothing. The trackers below bound in this way
  // follow the same rule.
  scope.Bind<EventTrainActivityTracker>().As<engine::IDisposable>().NonLazy();
}

// The run's state reports of a scene that raises the run's states, the train's coin,
// purchase and shop reports (each checks the scene itself).
void CommonEventTrainAnalyticsInstaller(Scope& scope) {
  // The check sees only what was bound before it. An installer that brings its own helper, such as
  // MetaEventTrainInstaller or CoreTrainAnalyticsInstaller, has to run first for that helper to
  // stay the single one.
  if (!scope.HasBinding<IEventTrainAnalyticsHelper>())
    scope.Bind<EventTrainAnalyticsHelper>().As<IEventTrainAnalyticsHelper>();
  // Only a mediator bound in this very scope counts, not one inherited from a parent, so a scope
  // that raises no run states of its own gets no tracker here.
  if (scope.HasBinding<IEventTrainStateMediator>(/*includeParents=*/false))
    scope.Bind<EventTrainActivityTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<EventTrainIAPTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The two offer helpers and the coins bonus helper are optional, so the tracker can be
        // built where the shop lacks them. The five dependencies taken with Resolve are required,
        // and NonLazy means they are needed even if no purchase is made.
        return std::make_unique<EventTrainIAPTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<shop::IIAPController>(),
            s.Resolve<IEventTrainAnalyticsHelper>(), s.Resolve<services::ICommonIAPAnalyticsHelper>(),
            s.Resolve<app::IContextSwitcherController>(), s.TryResolve<shop::ISpecialOffersAnalyticsTracker>(),
            s.TryResolve<shop::ICombineOffersAnalyticsHelper>(),
            s.TryResolve<contracts::IPurchaseCoinsBonusAnalyticsHelper>(),
            s.ResolveAll<contracts::IEventProgressAnalyticsHelper>());
      })
      .NonLazy();
  scope.Bind<EventTrainCoinSpendTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<EventTrainShopTracker>().As<engine::IDisposable>().NonLazy();
}

// The train scene's reward-box report and its key windows'.
void MetaEventTrainAnalyticsInstaller(Scope& scope) {
  scope.Bind<EventTrainRewardTracker>().As<engine::IDisposable>().NonLazy();
  services::BindMetaUIWindowTracker(scope);
}

// The train level scene's reports: the shared event level trackers over the train's keys, with
// the level statistics and the spend, price, booster and balance helpers.
void CoreTrainAnalyticsInstaller(Scope& scope) {
  services::BindLevelAnalyticsHelpers(scope, storage::ECoreType::Train);
  scope.Bind<services::CoreSettingsTracker>().As<engine::IDisposable>().NonLazy();
  services::BindWindowNoInternetTracker(scope);
  scope.Bind<services::ResourceAnalyticsHelper>().As<services::IResourceAnalyticsHelper>();
  // The level scene binds a different helper class from the home scene's under the same interface,
  // so the shared train trackers work with either. This one is also bound as ILevelLoadingEnd.
  scope.Bind<EventTrainCoreAnalyticsHelper>().As<IEventTrainAnalyticsHelper, board::ILevelLoadingEnd>();
  scope.Bind<EventTrainLevelAnalyticsKeys>().As<IEventLevelAnalyticsKeys>();
  scope.Bind<EventTrainLevelContinueTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<EventTrainLevelFinishTracker>().As<app::IApplicationPauseListener, engine::IDisposable>().NonLazy();
  scope.Bind<EventTrainLevelStartTracker>().As<engine::IDisposable>().NonLazy();
  // Unlike its neighbours this one has no NonLazy: it is built when the window-switch listeners
  // are resolved.
  scope.Bind<EventTrainTakePreboostTracker>().As<ui::IAfterWindowSwitchListener>();
  scope.Bind<EventTrainSpendResourceTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<EventTrainPassAttemptController>().As<app::IApplicationPauseListener, engine::IDisposable>().NonLazy();
}

void EventTrainFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterMetaTrainComponents(templates);
}

void EventTrainFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The binding function is passed, not called, so nothing is bound until the list's owner runs it
  // against a scope.
  storages.Add(EventTrainStorage::StorageKey, BindEventTrainStorage);
}

void EventTrainFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalEventTrainInstaller(scope);
}

// Registering runs no installer: each lambda is kept under its name and called later with a scope
// and a scene root. Paths are therefore captured by value, as the context and the local strings
// may be gone by then. Lambdas that leave the root unnamed wrap installers that take none.
void EventTrainFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                         const app::FeatureContext& context) {
  registry.Register("MetaEventTrainInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventTrainInstaller(s, root); });
  registry.Register("MetaTrainInstaller", [](Scope& s, engine::GameObject& root) { MetaTrainInstaller(s, root); });
  registry.Register("MetaTrainSceneInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaTrainSceneInstaller(s, root); });
  registry.Register("MetaTrainPlayCoreInstaller", [dir = context.contentDir](Scope& s, engine::GameObject& root) {
    MetaTrainPlayCoreInstaller(s, root, dir);
  });
  // For a contentDir of "content" this gives content/events/train, and the navigation file below
  // becomes content/events/train/navigation.json.
  const std::string train = context.contentDir + "/events/train";
  // The fields are filled by position from plain strings, so a swapped pair would still compile
  // and point at the wrong content. The animators differ from the rest: they lie under
  // meta/characters, outside the train's own folder.
  const TrainCharactersContent characters{train + "/character_blueprints.json",
                                          train + "/navigation.json",
                                          context.contentDir + "/meta/characters/animators",
                                          train + "/character_groups.json",
                                          train + "/trigger_groups.json",
                                          train + "/trigger_points.json"};
  registry.Register("MetaTrainCharactersInstaller", [characters](Scope& s, engine::GameObject& root) {
    MetaTrainCharactersInstaller(s, root, characters);
  });
  registry.Register("EventTrainCameraZoomingInstaller",
                    [file = train + "/camera_zooming.json"](Scope& s, engine::GameObject& root) {
                      // The name is passed on as well as registered, as two separate literals, so
                      // a rename has to touch both.
                      EventCameraZoomingInstaller(s, root, file, "EventTrainCameraZoomingInstaller");
                    });
  registry.Register("MetaTrainCutsceneInstaller",
                    [points = train + "/cutscene_points.json"](Scope& s, engine::GameObject&) {
                      // The database comes first, so it is there for whatever the next calls bind.
                      // The provider's factory runs only when a provider is asked for, so bindings
                      // added after it, up to the last call here, are still seen by its lookups.
                      BindEventTrainCutsceneDatabase(s);
                      MetaTrainCutsceneInstaller(s, points);
                      BindEventTrainCutsceneProvider(s);
                      meta::CutsceneGraphLoaderInstaller(s);
                    });
  registry.Register("MetaTrainRewardInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaTrainRewardInstaller(s, root); });
  registry.Register("CoreTrainInstaller", [](Scope& s, engine::GameObject&) { CoreTrainInstaller(s); });
  registry.Register("CoreTrainHealthInstaller", [](Scope& s, engine::GameObject&) { CoreTrainHealthInstaller(s); });
  registry.Register("CoreTrainLevelBackgroundInstaller",
                    [dir = context.contentDir](Scope& s, engine::GameObject& root) {
                      CoreTrainLevelBackgroundInstaller(s, root, dir);
                    });
  registry.Register("CoreEventTrainLevelLoadingInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventTrainLevelLoadingInstaller(s); });
  registry.Register("CoreTrainQuitInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreTrainQuitInstaller(s, root); });
  registry.Register("CoreTrainCompletionLaunchersInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreTrainCompletionLaunchersInstaller(s, root); });
  registry.Register("CoreTrainProgressLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { CoreTrainProgressLauncherInstaller(s); });
  // The analytics installers have separate names, so a scene can combine the common reports with
  // its own. Where the level's installer is used too, the common one belongs after it, because it
  // tests whether a helper is already bound.
  registry.Register("CommonEventTrainAnalyticsInstaller",
                    [](Scope& s, engine::GameObject&) { CommonEventTrainAnalyticsInstaller(s); });
  registry.Register("MetaEventTrainAnalyticsInstaller",
                    [](Scope& s, engine::GameObject&) { MetaEventTrainAnalyticsInstaller(s); });
  registry.Register("CoreTrainAnalyticsInstaller",
                    [](Scope& s, engine::GameObject&) { CoreTrainAnalyticsInstaller(s); });
}

}  // namespace events
