/*
 * Wires the story-progress event into the dependency container at three levels: the whole project,
 * the home scene and the level scene. The feature installer is the entry point: it adds the
 * event's storage, runs the project bindings and registers the scene installers by name, to be run
 * with a scope and a root object. Storage and config come from the storage and project bindings,
 * and the home and level classes both resolve them, so the two scenes work through the same
 * interfaces. Most bindings use factories that resolve their dependencies only when they run,
 * which lets one installer rely on what another binds.
 */
#include "events/story_progress/story_progress_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/time_texts.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/ports/core_audio.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/sequences/so_launcher_context.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/notifications/notifications.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/common/ports/duck_panel.h"
#include "events/story_progress/analytics/story_progress_analytics.h"
#include "events/story_progress/home/story_progress_home.h"
#include "events/story_progress/home/story_progress_run.h"
#include "events/story_progress/level/story_progress_level.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_notifications.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "meta/audio/meta_audio.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "ui/panels/panels.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

namespace {

// Used by the home and the level window alike, so a change to this template shows in both scenes.
constexpr const char* kWindowView = "ui/story_progress/window";
// The level's panel only; the home panel binds the play-level template below with the same view
// class.
constexpr const char* kPanelView = "ui/story_progress/panel";
// Over the home's play-level window the panel has a place of its own, below the window.
constexpr const char* kPlayLevelPanelView = "ui/story_progress/play_level_panel";

// Returned by value, so each window owns a painter with its own map from gifts to milestones.
// Storage, config, localization and box icons are required; the bubble controller and the fiber
// manager are looked up with TryResolve and handed on as pointers that may be null.
EventStoryProgressWindowPainter MakePainter(Scope& s) {
  return EventStoryProgressWindowPainter(
      s.Resolve<IEventStoryProgressStorage>(), s.Resolve<IEventStoryProgressConfigProvider>(),
      s.Resolve<contracts::ILocalization>(), s.Resolve<economy::IRewardBoxIconProvider>(),
      s.TryResolve<economy::IRewardBubbleController>(), s.TryResolve<app::IFiberManager>());
}

// Shared by the home tracker and the level's reward tracker, so both report the same set of keys.
EventStoryProgressSharedKeys MakeSharedKeys(Scope& s) {
  // The other events' keys, without this event's own, which the keys write first.
  std::vector<contracts::IEventProgressAnalyticsHelper*> others;
  // Asked for by the event's own interface, which gives a different base of the object than the
  // list below does.
  auto& own = s.Resolve<IEventStoryProgressAnalyticsHelper>();
  // The event's helper is also bound as IEventProgressAnalyticsHelper, so it turns up in this
  // list. The dynamic_cast crosses from one interface to the other on the same object, which makes
  // the two pointers comparable. With three helpers bound, this event's among them, two end up in
  // `others`. If the helper stopped implementing the common interface, the cast would give null
  // and filter nothing.
  for (auto* helper : s.ResolveAll<contracts::IEventProgressAnalyticsHelper>())
    if (helper != dynamic_cast<contracts::IEventProgressAnalyticsHelper*>(&own)) others.push_back(helper);
  // The own helper goes in as a separate argument, apart from the list, which is moved because it
  // is not needed here again.
  return EventStoryProgressSharedKeys(s.Resolve<contracts::ICommonAnalyticsHelper>(), own, std::move(others));
}

// Called by both the home and the level installer, so the binding stays the same in the two
// scenes.
void BindEnoughLevelsChecker(Scope& scope) {
  scope.Bind<EventStoryProgressEnoughLevelsChecker>().As<IEventStoryProgressEnoughLevelsChecker>();
}

}  // namespace

// Kept apart from the project installer because it is handed to the storage list as a function,
// together with its key.
void BindEventStoryProgressStorage(Scope& scope) {
  scope.Bind<EventStoryProgressStorage>()
      .As<IEventStoryProgressStorage, storage::IDataStorage, config::IFirstStartEvent>();
  // Ties the storage key to the C++ type of its data. AddStorages registers the storage under the
  // same key, so key and data type have to be changed together.
  config::BindGameDataFieldType(scope, EventStoryProgressStorage::StorageKey, typeid(EventStoryProgressStorageData));
}

// Binds what both scenes share. The config provider resolves the event's storage, so
// BindEventStoryProgressStorage must have been applied to a scope this one can see before the
// provider is created.
void GlobalEventStoryProgressInstaller(Scope& scope) {
  scope.Bind<EventStoryProgressConfigProvider>()
      .As<IEventStoryProgressConfigProvider, config::IAfterConfigDatabaseInitializable>()
      .FromFactory([](Scope& s) {
        // The factory captures nothing and works only on the scope it is given, so it can run long
        // after the installer has returned. The fetchables controller is the one optional
        // dependency.
        return std::make_unique<EventStoryProgressConfigProvider>(
            s.Resolve<config::IConfigDatabase>(), s.Resolve<app::ITimeParser>(), s.Resolve<app::IDateTimeProvider>(),
            s.Resolve<IEventStoryProgressStorage>(), s.Resolve<storage::IPlayerProgressStorage>(),
            s.TryResolve<contracts::ICommonFetchablesController>());
      });
  // The second interface puts this helper among those that ResolveAll returns, which is why
  // MakeSharedKeys has to leave it out.
  scope.Bind<EventStoryProgressAnalyticsHelper>()
      .As<IEventStoryProgressAnalyticsHelper, contracts::IEventProgressAnalyticsHelper>();
  // Listed under its own class too, so it can be resolved directly as well as through the
  // notification interfaces.
  scope.Bind<EventStoryProgressNotificationCollector>()
      .As<EventStoryProgressNotificationCollector, contracts::INotificationCollector,
          contracts::INotificationInitialazable>();
}

// Home scene bindings for the window, the controller, the launcher and the trackers. The home
// panel has an installer of its own.
void MetaEventStoryProgressInstaller(Scope& scope, engine::GameObject& root) {
  // The view's component types are registered before the view is bound. Every scene installer that
  // binds a view here makes this call, as does RegisterComponents, so it has to tolerate being
  // repeated on one library.
  RegisterStoryProgressComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventStoryProgressWindowView>(scope, root, kWindowView);
  // Two interfaces differ only in the case of their namespace: Meta:: is the event's own, used by
  // the window, panel and tracker here, while meta:: is the one outside the event.
  scope.Bind<Meta::EventStoryProgressController>()
      .As<Meta::IEventStoryProgressController, meta::IEventStoryProgressController, app::IUpdatable,
          app::ICommonInitializable, engine::IDisposable>();
  // No class here asks for the tracker, so NonLazy is what brings it to life. Its factory needs
  // IEventStoryProgressNewEventController, bound only further down, so it must not run before this
  // installer has finished.
  scope.Bind<EventStoryProgressTracker>()
      .As<ui::IAfterWindowSwitchListener, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventStoryProgressTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<IEventStoryProgressStorage>(),
            s.Resolve<IEventStoryProgressNewEventController>(), s.Resolve<Meta::IEventStoryProgressController>(),
            MakeSharedKeys(s));
      })
      .NonLazy();
  // Bound under lifecycle interfaces alone, hence NonLazy again.
  scope.Bind<EventStoryProgressPanelOpenningBehaviour>().As<app::ICommonInitializable, engine::IDisposable>().NonLazy();
  scope.Bind<EventStoryProgressWindow>().As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>().FromFactory(
      [](Scope& s) {
        // The window receives the LazyView itself and not the view, so creating the window does
        // not call Get() on it.
        return std::make_unique<EventStoryProgressWindow>(
            s.Resolve<ui::LazyView<EventStoryProgressWindowView>>(), MakePainter(s),
            s.Resolve<Meta::IEventStoryProgressController>(), s.Resolve<app::ITimeFormatter>(),
            s.Resolve<ui::IPlayLevelWindowOpeningBehaviour>(), s.Resolve<contracts::ICommonAudioController>());
      });
  scope.Bind<EventStoryProgressConditionReporter>().As<config::IEventConditionReporter>();
  // One of four after-window-switch listeners bound in this installer, with the tracker, the
  // previous-reward controller and the new-event controller. No explicit order is set among them
  // here.
  scope.Bind<EventStoryProgressLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<EventStoryProgressPreviousRewardController>()
      .As<IEventStoryProgressPreviousRewardController, ui::IAfterWindowSwitchListener>();
  BindEnoughLevelsChecker(scope);
  scope.Bind<EventStoryProgressNewEventController>()
      .As<IEventStoryProgressNewEventController, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

// Needs MetaEventStoryProgressInstaller in a scope it can see, because the panel resolves the
// event's home controller, which is bound there.
void MetaEventStoryProgressPanelInstaller(Scope& scope, engine::GameObject& root) {
  RegisterStoryProgressComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventStoryProgressPanelView>(scope, root, kPlayLevelPanelView);
  scope.Bind<Meta::EventStoryProgressPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::ISetSortAttachableUiElement,
          ui::IAppearablePanel, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Get() fetches the view right away, so the panel cannot be created without it, unlike the
        // window, which holds on to the LazyView.
        return std::make_unique<Meta::EventStoryProgressPanel>(
            s.Resolve<ui::LazyView<EventStoryProgressPanelView>>().Get(), s.Resolve<ui::IUiController>(),
            s.Resolve<IEventStoryProgressStorage>(), s.Resolve<app::ITimeFormatter>(),
            s.Resolve<IEventStoryProgressConfigProvider>(), s.Resolve<Meta::IEventStoryProgressController>(),
            s.Resolve<economy::IRewardBoxIconProvider>(), s.Resolve<meta::IMetaAudioController>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
}

// Level bindings for the controller, the trackers and the window. It leans on
// CoreEventStoryRewardWindowInstaller, which binds the panel and the reward window that the
// controller resolves.
void CoreEventStoryProgressInstaller(Scope& scope, engine::GameObject& root) {
  RegisterStoryProgressComponents(scope.Resolve<engine::TemplateLibrary>());
  BindEnoughLevelsChecker(scope);
  scope.Bind<Core::EventStoryProgressController>()
      .As<Core::IEventStoryProgressController, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Resolved by its concrete class because the controller takes the same panel for two of
        // its parameters. The panel's binding must therefore keep naming the class itself.
        auto& panel = s.Resolve<Core::EventStoryProgressPanel>();
        // IRewardWindow is required, while the event's own reward window interface is optional and
        // may arrive as null. CoreEventStoryRewardWindowInstaller binds one class under both.
        return std::make_unique<Core::EventStoryProgressController>(
            s.Resolve<IEventStoryProgressStorage>(), s.Resolve<IEventStoryProgressConfigProvider>(),
            s.Resolve<board::IVictoryController>(), s.Resolve<board::ICoinsRewardProvider>(),
            s.Resolve<economy::IRewardsController>(), s.Resolve<economy::IRewardWindow>(), panel, panel,
            s.Resolve<app::IDateTimeProvider>(), s.Resolve<app::IFiberManager>(),
            s.Resolve<IEventStoryProgressEnoughLevelsChecker>(), s.Resolve<storage::IStorageTransactions>(),
            s.TryResolve<IEventStoryProgressRewardWindow>());
      })
      .NonLazy();
  // The reward memory holds a milestone's reward from its window's start until obtained.
  scope.Bind<EventStoryRewardMemoryController>().NonLazy();
  // Only IDisposable is exposed, so nothing would resolve the tracker by need; NonLazy creates it.
  scope.Bind<EventStoryProgressRewardTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventStoryProgressRewardTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<IEventStoryProgressStorage>(),
            s.Resolve<Core::IEventStoryProgressController>(), s.Resolve<economy::IRewardWindow>(), MakeSharedKeys(s));
      })
      .NonLazy();
  ui::BindSingleElement<EventStoryProgressWindowView>(scope, root, kWindowView);
  scope.Bind<CoreEventStoryProgressWindow>().As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>().FromFactory(
      [](Scope& s) {
        // Same view and painter as at home, but driven by the level's controller and without the
        // play-level opening behaviour the home window takes.
        return std::make_unique<CoreEventStoryProgressWindow>(
            s.Resolve<ui::LazyView<EventStoryProgressWindowView>>(), MakePainter(s),
            s.Resolve<Core::IEventStoryProgressController>(), s.Resolve<app::ITimeFormatter>(),
            s.Resolve<contracts::ICommonAudioController>());
      });
}

void CoreEventStoryRewardWindowInstaller(Scope& scope, engine::GameObject& root) {
  RegisterStoryProgressComponents(scope.Resolve<engine::TemplateLibrary>());
  // The level's universal reward window is the one of the other scenes, showing each
  // milestone's own chest: it grants the items in one change and reports them obtained;
  // it also plays the chest's flight from the panel.
  economy::RewardWindowViewInstaller(scope, root, "ui/windows/reward_window");
  // The general interface serves the controller and the reward tracker, the event's own one serves
  // the controller's optional last argument. Dropping the first would leave required dependencies
  // unmet.
  scope.Bind<EventStoryProgressRewardWindow>()
      .As<economy::IRewardWindow, IEventStoryProgressRewardWindow, ui::IWindow, ui::IAttachableUiElement,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The pet, decor and level audio controllers are optional; a missing one of the others is
        // not allowed for here.
        return std::make_unique<EventStoryProgressRewardWindow>(
            s.Resolve<ui::LazyView<economy::RewardWindowView>>(), s.Resolve<economy::IRewardWindowViewBuilder>(),
            s.Resolve<app::IFiberManager>(), s.Resolve<economy::IRewardVisualDataProvider>(),
            s.Resolve<economy::ICurrencyObtainHandler>(), s.Resolve<ui::IScreenTouchBlocker>(),
            s.Resolve<contracts::ICommonAudioController>(), s.TryResolve<economy::IPetBuyController>(),
            s.TryResolve<economy::IDecorBuyController>(), s.Resolve<storage::IStorageTransactions>(),
            s.Resolve<ui::IUiController>(), s.TryResolve<board::ICoreAudioController>());
      });
  ui::BindSingleElement<EventStoryProgressPanelView>(scope, root, kPanelView);
  // Unlike the home panel, this one is not bound as IClickablePanel.
  scope.Bind<Core::EventStoryProgressPanel>()
      .As<Core::EventStoryProgressPanel, IEventStoryProgressPanel, ui::IPanel, ui::IAttachableUiElement,
          ui::ISetSortAttachableUiElement, ui::IAppearablePanel, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The panel does not ask for the level controller. That controller's factory resolves the
        // panel, so a dependency back to it would close a circle.
        return std::make_unique<Core::EventStoryProgressPanel>(
            s.Resolve<ui::LazyView<EventStoryProgressPanelView>>().Get(), s.Resolve<IEventStoryProgressStorage>(),
            s.Resolve<IEventStoryProgressConfigProvider>(), s.Resolve<ui::IUiController>(),
            s.Resolve<app::ITimeFormatter>(), s.Resolve<app::IDateTimeProvider>(),
            s.TryResolve<board::ICoreAudioController>(), s.Resolve<economy::IRewardBoxIconProvider>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
}

void EventStoryProgressFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterStoryProgressComponents(templates);
}

// Passes the bind function itself without calling it; the list decides when and on which scope it
// runs.
void EventStoryProgressFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(EventStoryProgressStorage::StorageKey, BindEventStoryProgressStorage);
}

void EventStoryProgressFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalEventStoryProgressInstaller(scope);
}

// Scenes pick installers by these strings, so renaming a function is harmless but changing a
// string breaks the match with the scenes that list it.
void EventStoryProgressFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                                 const app::FeatureContext&) {
  registry.Register("MetaEventStoryProgressInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventStoryProgressInstaller(s, root); });
  registry.Register("MetaEventStoryProgressPanelInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventStoryProgressPanelInstaller(s, root); });
  registry.Register("CoreEventStoryProgressInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreEventStoryProgressInstaller(s, root); });
  registry.Register("CoreEventStoryRewardWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreEventStoryRewardWindowInstaller(s, root); });
  // The story level scene lists it with the event's other installers; the event's level steps
  // come with their own launcher installers.
  registry.Register("CoreStoryEventLauncherInstaller", [](Scope&, engine::GameObject&) {});
  // The launcher is bound under the same name it is registered with, so the two strings have to
  // stay equal. The root object is not needed, as no view is bound.
  registry.Register("DuckEventLauncherInstaller", [](Scope& s, engine::GameObject&) {
    board::BindSOLauncher<DuckEventLauncher>(s, "DuckEventLauncherInstaller")
        .As<board::ICoreEndLauncher, engine::IDisposable>()
        .FromFactory([](Scope& scope) {
          // Needs the level's event controller, so CoreEventStoryProgressInstaller has to serve
          // the same scene. The duck panel and the level reward window may be absent and are then
          // passed as null.
          return std::make_unique<DuckEventLauncher>(
              scope.Resolve<Core::IEventStoryProgressController>(), scope.Resolve<IEventStoryProgressStorage>(),
              scope.TryResolve<IEventDuckPanelController>(), scope.TryResolve<board::ILevelRewardWindow>());
        });
  });
  registry.Register("DuckEventRewardingLauncherInstaller", [](Scope& s, engine::GameObject&) {
    board::BindSOLauncher<DuckEventRewardingLauncher>(s, "DuckEventRewardingLauncherInstaller")
        .As<board::ICoreEndLauncher, engine::IDisposable>()
        .FromFactory([](Scope& scope) {
          // Takes neither the storage nor the level reward window, only the controller and the
          // optional duck panel.
          return std::make_unique<DuckEventRewardingLauncher>(scope.Resolve<Core::IEventStoryProgressController>(),
                                                              scope.TryResolve<IEventDuckPanelController>());
        });
  });
}

}  // namespace events
