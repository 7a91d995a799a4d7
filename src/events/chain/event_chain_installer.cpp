/*
 * Binds the chain event into the game's dependency container, from its saved data to its panels,
 * windows, level rules and reports. EventChainFeatureInstaller at the end is the way in: it adds
 * the storage, binds the project-wide services and registers the scene installers under string
 * names. A scene installer runs later, when its lambda is called with a scope and mostly a root
 * object for its views. Factories resolve what they need when the object is made, so bindings may
 * stand in any order within a function, but component registration, eager loading and decorating
 * follow the written order.
 */
#include "events/chain/event_chain_installer.h"

#include <memory>
#include <typeinfo>

#include "app/curtains.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/presentation/goals_panel.h"
#include "board/goals/redorev_bubble.h"
#include "board/goals/victory_controller.h"
#include "board/loading/level_abx.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/settings_window.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/so_launcher_context.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/level_analytics.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/hud/coins_panel_binding.h"
#include "economy/lives/health_panel.h"
#include "economy/lives/lives_installer.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_visuals.h"
#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/chain/analytics/event_chain_analytics.h"
#include "events/chain/home/event_chain_home.h"
#include "events/chain/level/event_chain_level.h"
#include "events/chain/level/presentation/event_chain_level_windows.h"
#include "events/chain/level/presentation/event_chain_progress_bar.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_camera.h"
#include "events/chain/scene/event_chain_lives.h"
#include "events/chain/scene/event_chain_scene.h"
#include "events/common/event_camera_zoom.h"
#include "events/common/event_characters.h"
#include "events/common/event_level_reward.h"
#include "meta/audio/meta_audio.h"
#include "meta/characters/character_factory.h"
#include "meta/characters/presentation/character_tap.h"
#include "meta/flow/presentation/flow_installer.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "meta/interaction/touch_controller.h"
#include "services/analytics/analytics_installer.h"
#include "services/analytics/home_trackers.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/resource_analytics.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "ui/simple_windows/simple_windows_installer.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

// The storage answers under three interfaces: the chain's own, the one for saved data and the one
// for first-start events. Those who save it and those who play the chain therefore go through the
// same binding.
void BindEventChainStorage(Scope& scope) {
  scope.Bind<EventChainStorage>().As<IEventChainStorage, storage::IDataStorage, config::IFirstStartEvent>();
  // Ties the field's name to its C++ type. The type's name, in this spelling, also stands among
  // the saved fields of the chain's event kind, so a rename has to reach both places.
  config::BindGameDataFieldType(scope, EventChainStorage::GameDataField, typeid(EventChaintStorageData));
}

// Bound for the whole project through InstallProject, because home, chain and level scenes all
// resolve the configuration and the level names from here.
void CommonEventChainInstaller(Scope& scope) {
  scope.Bind<EventChainConfigProvider>().As<IEventChainConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<EventChainLevelNameProvider>().As<IEventChainLevelNameProvider>();
  // The second interface puts the chain's keys into the reports of other features. The chain's own
  // trackers filter this helper out of the list they receive, since they write the chain's keys
  // themselves.
  scope.Bind<EventChainAnalyticsHelper>().As<IEventChainAnalyticsHelper, contracts::IEventProgressAnalyticsHelper>();
  scope.Bind<EventChainSaveRewardProgressCounter>().As<economy::ISaveRewardProgressCounter>();
  scope.Bind<EventChainRunAnalyticsKeys>().As<services::IChainRunAnalyticsKeys>();
}

// Both trackers work through subscriptions they hold, and no binding here asks for them. NonLazy
// has them made with the scene; otherwise a purchase or a coin spend could pass before anything
// listens.
void CommonEventChainCurrencyAnalyticsInstaller(Scope& scope) {
  scope.Bind<EventChainIAPTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<EventChainCoinSpendTracker>().As<engine::IDisposable>().NonLazy();
}

// The reports of the chain's level scene. The shared level trackers do the work, and the helper
// bound here supplies the chain's keys to them.
void CoreEventChainAnalyticsInstaller(Scope& scope) {
  services::BindLevelAnalyticsHelpers(scope, storage::ECoreType::Chain);
  services::BindWindowNoInternetTracker(scope);
  scope.Bind<services::CoreSettingsTracker>().As<engine::IDisposable>().NonLazy();
  // The key writer is also the loading listener: it takes the level's number and name once the
  // level has loaded and writes those afterwards. Without the listener interface OnLevelLoaded
  // would not be reached and the reports would carry number 0 and an empty name.
  scope.Bind<EventChainLevelAnalyticsHelper>()
      .As<IEventChainLevelAnalyticsHelper, IEventLevelAnalyticsKeys, contracts::IAnalyticsLevelLoadingListener>();
  scope.Bind<EventChainLevelContinueAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
  // Besides its clean-up this tracker is bound as a pause listener, so it hears when the
  // application is paused during a level.
  scope.Bind<EventChainLevelFinishAnalyticsTracker>()
      .As<app::IApplicationPauseListener, engine::IDisposable>()
      .NonLazy();
  scope.Bind<EventChainLevelStartAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
  // Bound as a window listener and without NonLazy, unlike its neighbours: it is reached through
  // the window switches it listens to.
  scope.Bind<EventChainTakePreboostAnalyticsTracker>().As<ui::IAfterWindowSwitchListener>();
  scope.Bind<EventChainSpendResourcesAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<EventChainPassAttemptController>();
}

// The reward tracker takes ICollectRewardController in its constructor and is made at once, so a
// scene that uses this installer must also use EventChainCollectRewardInstaller.
void EventChainAnalitycsInstaller(Scope& scope) {
  scope.Bind<EventChainRewardTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<services::MetaMinimizeTracker>().As<app::IApplicationFocusListener>();
}

namespace {

// The scene's camera: the world camera with the chain's camera component.
constexpr const char* kChainCameraTemplate = "events/chain/world_camera";

// The pre-level and retry windows of the chain's scenes head their level in the chain's
// words.
void DecorateChainTitle(Scope& scope) {
  // The formatter already bound is passed in but not used, so the chain's title replaces the
  // ordinary one and does not extend it. Both callers run the window's own installer first and
  // decorate after it.
  scope.Decorate<board::IPlayLevelWindowTitleFormatter>([](board::IPlayLevelWindowTitleFormatter&, Scope& s) {
    return std::make_unique<ChainEventPlayLevelWindowTitleFormatter>(
        s.Resolve<contracts::ILocalization>(), s.Resolve<IEventChainConfigProvider>(), s.Resolve<IEventChainStorage>());
  });
}

}  // namespace

// The core of the chain's own scene: the controller that follows the run, and two launchers. The
// panels of this scene resolve IEventChainEventSceneController from here, so they cannot be made
// in a scope without this installer.
void EventChainEventInstaller(Scope& scope) {
  // Components are registered before a template that names them is instantiated. Several
  // installers repeat this call so that none depends on another having run first, which means the
  // registration must stay repeatable.
  RegisterEventChainSceneComponents(scope.Resolve<engine::TemplateLibrary>());
  // The scene's own touch rules: the common tap road binds none.
  scope.Bind<meta::TouchControllerInputRules>().As<meta::ITouchControllerInputRules>();
  scope.Bind<EventChainSceneLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IBeforeWindowSwitchListener, engine::IDisposable>();
  // Bound as updatable as well, which lets the controller check the run's time while the scene is
  // open.
  scope.Bind<EventChainEventSceneController>()
      .As<IEventChainEventSceneController, app::IUpdatable, app::ICommonInitializable, engine::IDisposable>();
  scope.Bind<EventChainWindowTutorialLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

// The pattern of the chain's panels: the view is bound from a template under the root, and the
// panel is then made by a factory around that view.
void EventChainGoHomeInstaller(Scope& scope, engine::GameObject& root) {
  RegisterEventChainSceneComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<GoHomePanelView>(scope, root, "ui/event_chain/go_home_panel");
  scope.Bind<GoHomePanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The panel's constructor takes the view itself while the scope holds a LazyView, so the
        // factory unwraps it with Get when the panel is made.
        return std::make_unique<GoHomePanel>(s.Resolve<ui::LazyView<GoHomePanelView>>().Get(),
                                             s.Resolve<ui::IPanelAttachSettingsProvider>(),
                                             s.Resolve<app::IContextSwitcherController>());
      });
}

// Built like the go-home panel, but it receives the UI controller, which works with windows, in
// place of the context switcher.
void EventChainInfoPanelInstaller(Scope& scope, engine::GameObject& root) {
  RegisterEventChainSceneComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<InfoPanelView>(scope, root, "ui/event_chain/info_panel");
  scope.Bind<InfoPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<InfoPanel>(s.Resolve<ui::LazyView<InfoPanelView>>().Get(),
                                           s.Resolve<ui::IPanelAttachSettingsProvider>(),
                                           s.Resolve<ui::IUiController>());
      });
}

// The panel is updatable so that the time shown can move on. It resolves the scene controller, the
// saved run and the clock, and is not clickable.
void EventChainTimerInstaller(Scope& scope, engine::GameObject& root) {
  RegisterEventChainSceneComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventChainTimerPanelView>(scope, root, "ui/event_chain/timer_panel");
  scope.Bind<EventChainTimerPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChainTimerPanel>(
            s.Resolve<ui::LazyView<EventChainTimerPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<IEventChainStorage>(), s.Resolve<app::ITimeFormatter>(),
            s.Resolve<IEventChainEventSceneController>(), s.Resolve<IEventChainConfigProvider>(),
            s.Resolve<app::IDateTimeProvider>());
      });
}

// Builds the chain's path: its points, level buttons, reward boxes and the controller that joins
// them. Both content files are read while this function runs, not when the first button appears.
void EventChainSceneLevelInstaller(Scope& scope, engine::GameObject& root, const std::string& pointsFile,
                                   const std::string& rewardBoxesFile) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  RegisterEventChainSceneComponents(templates);
  scope
      .BindInstance(std::make_unique<SceneLevelRewardBoxesDatabaseAsset>(
          engine::LoadOrDefault("EventChainSceneLevelInstaller", rewardBoxesFile, ReadSceneLevelRewardBoxesDatabase)))
      .As<ISceneLevelRewardBoxesDatabaseAsset>();
  // One object is bound under the chain's interface and under the common location-point interface,
  // so code that knows nothing of the chain works with the same points.
  scope
      .BindInstance(std::make_unique<SceneLevelPointDataProvider>(
          engine::LoadOrDefault("EventChainSceneLevelInstaller", pointsFile, meta::ReadLocationPointsDatabaseAsset)))
      .As<ISceneLevelPointDataProvider, meta::IAbstractLocationPointDatabase>();
  scope.Bind<SceneButtonFactory>().As<ISceneButtonFactory>();
  scope.Bind<SceneButtonStorage>().As<ISceneButtonStorage>();
  // The reward factory and storage that this controller needs are bound further down. That works
  // because the lambda runs when the controller is resolved, after the function has finished.
  scope.Bind<SceneLevelController>()
      .As<ISceneLevelController, app::ICommonInitializable, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The last four dependencies are looked up with TryResolve and may be null, so the path
        // can be built in a scene without characters, touch or meta audio. Those before them are
        // required.
        return std::make_unique<SceneLevelController>(
            s.Resolve<engine::TemplateLibrary>(), s.Resolve<ui::ICanvasUIProvider>(),
            s.Resolve<ISceneLevelPointDataProvider>(), s.Resolve<IEventChainStorage>(),
            s.Resolve<IEventChainConfigProvider>(),
            SceneLevelController::Path{s.Resolve<ISceneButtonFactory>(), s.Resolve<ISceneButtonStorage>(),
                                       s.Resolve<ISceneRewardFactory>(), s.Resolve<ISceneRewardStorage>()},
            s.TryResolve<meta::ICharacterFactory>(), s.TryResolve<contracts::ICharacterDatabase>(),
            s.TryResolve<meta::IInteractableObjectViewStorage>(), s.TryResolve<meta::IMetaAudioController>());
      });
  // The reward factory's lambda runs after this function has returned, so it carries a pointer to
  // the root object. That object must live for as long as the scope can still make the factory.
  engine::GameObject* parent = &root;
  scope.Bind<SceneRewardFactory>().As<ISceneRewardFactory, meta::ISceneRewardFactory>().FromFactory([parent](Scope& s) {
    return std::make_unique<SceneRewardFactory>(
        s.Resolve<engine::TemplateLibrary>(), *parent, s.Resolve<ISceneLevelRewardBoxesDatabaseAsset>(),
        SceneLevelController::BoxTemplate, s.TryResolve<economy::IRewardBoxIconProvider>());
  });
  scope.Bind<SceneRewardStorage>().As<ISceneRewardStorage>();
  // The boxes and characters of the path join the tap table as they are made.
  if (scope.HasBinding<meta::IInteractableObjectViewStorage>() && scope.HasBinding<meta::ICharacterFactory>())
    scope.Bind<meta::SceneObjectInteractionRegistrator>().As<engine::IDisposable>().NonLazy();
  // This factory is built at once, with the template library and the root its buttons belong to,
  // and the scope takes ownership of it.
  scope.BindInstance(
      std::make_unique<SceneButtonView::SceneButtonViewFactory>(templates, root, SceneLevelController::ButtonTemplate));
}

// The chain's reward tracker depends on the controller bound here, so the two installers belong in
// the same scene.
void EventChainCollectRewardInstaller(Scope& scope) {
  scope.Bind<CollectRewardController>().As<ICollectRewardController, engine::IDisposable>();
}

// Listed before the interface's blueprint, whose canvases then draw with this camera.
void EventChainCameraInstaller(Scope& scope, engine::GameObject& root) {
  // Makes the camera during installation, not on first use, so that it is there for whatever is
  // installed next.
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The component has to be known before the template is instantiated, since the search below
  // looks for exactly that component in the new object.
  RegisterEventChainCameraComponent(templates);
  EventChainCamera* camera = nullptr;
  // A template error is logged and not passed on. The pointer then stays null and the installation
  // of the scene continues without the chain's camera.
  try {
    camera = templates.Instantiate(kChainCameraTemplate, root).GetComponentInChildren<EventChainCamera>();
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("EventChainCameraInstaller: ") + e.what());
  }
  // Also skipped when the template was built but holds no EventChainCamera. The instance is bound
  // by reference: the object tree under the root owns the camera, not the scope. Canvases reach it
  // as the UI camera, and zooming reaches it as the zoomable one.
  if (camera) scope.BindInstance(*camera).As<ui::IUICamera, board::IZoomableGameCamera>();
}

// Uses the common coins panel and its template as they are; the chain adds nothing of its own.
void EventChainCoinInstaller(Scope& scope, engine::GameObject& root) {
  economy::BindCoinsPanel<economy::CoinsPanel>(scope, root, "ui/panels/coins_panel");
}

// Adds the pre-level window and the play button's panel to the chain's scene. The panel's factory
// also resolves the scene controller and the lives controller, so EventChainEventInstaller and
// EventChainHealthInstaller have to be in the same scene.
void EventChainPlayCoreInstaller(Scope& scope, engine::GameObject& root, const std::string& goalsContent) {
  RegisterEventChainSceneComponents(scope.Resolve<engine::TemplateLibrary>());
  // Comes before DecorateChainTitle, which swaps the title formatter that belongs to this window.
  // The context builder bound next supplies the chain's level to the same window.
  meta::MetaPlayLevelWindowInstaller(scope, root, goalsContent);
  scope.Bind<PlayLevelChainContextBuilder>().As<meta::IPlayLevelWindowContextBuilder>();
  DecorateChainTitle(scope);
  ui::BindSingleElement<PlayCorePanelView>(scope, root, "ui/event_chain/play_panel");
  // Being a reward target as well as a panel, it can be the place that collected items fly to.
  scope.Bind<PlayCorePanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, app::ICommonInitializable,
          economy::IRewardItemTargetPanel, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<PlayCorePanel>(
            s.Resolve<ui::LazyView<PlayCorePanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<ui::IUiController>(), s.Resolve<meta::IPlayLevelWindowContextFactory>(),
            s.Resolve<meta::IPlayLevelWindow>(), s.Resolve<IEventChainStorage>(),
            s.Resolve<IEventChainConfigProvider>(), s.Resolve<contracts::ILocalization>(),
            s.Resolve<IEventChainEventSceneController>(), s.Resolve<IEventChainHealthController>(),
            s.Resolve<app::IContextSwitcherController>());
      });
}

// Puts the row of reward boxes into the play-level window. The controller resolves that window's
// lazy view, so the scope needs an installer that binds the window, either the meta one or the
// level scene's.
void CommonEventChainRewardProgressBarInstaller(Scope& scope, engine::GameObject& root,
                                                const std::string& progressBoxesFile) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  RegisterEventChainSceneComponents(templates);
  // Bound under its concrete type too, so it can be resolved without going through the interface.
  scope.Bind<PlayCoreProgressController>()
      .As<PlayCoreProgressController, IPlayCoreProgressController, ui::IBeforeWindowSwitchListener,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<PlayCoreProgressController>(
            s.Resolve<engine::TemplateLibrary>(), s.Resolve<board::PlayLevelWindowLazyView>(),
            s.Resolve<IProgressBarRewardWithTickFactory>(), s.Resolve<IEventChainStorage>(),
            s.Resolve<IEventChainConfigProvider>(), s.Resolve<economy::IRewardBubbleController>(),
            s.Resolve<contracts::ICommonAudioController>());
      });
  scope
      .BindInstance(std::make_unique<ProgressBarRewardBoxDatabaseAsset>(engine::LoadOrDefault(
          "CommonEventChainRewardProgressBarInstaller", progressBoxesFile, ReadRewardBoxBlueprints)))
      .As<IProgressBarRewardBoxDatabaseAsset>();
  // Needs the view factory that is bound last in this function; it is resolved only when this
  // lambda runs. The icon provider is optional and may be null.
  scope.Bind<ProgressBarRewardWithTickFactory>().As<IProgressBarRewardWithTickFactory>().FromFactory([](Scope& s) {
    return std::make_unique<ProgressBarRewardWithTickFactory>(
        s.Resolve<IProgressBarRewardBoxDatabaseAsset>(),
        s.Resolve<RewardBoxWithTickView::RewardBoxWithTickViewFactory>(), PlayCoreProgressController::BoxTemplate,
        s.TryResolve<economy::IRewardBoxIconProvider>());
  });
  scope.BindInstance(std::make_unique<RewardBoxWithTickView::RewardBoxWithTickViewFactory>(templates, root));
}

// The chain's lives in its own scene: a controller that keeps the count, a panel, a window and the
// launcher for it. These are separate from the player's ordinary lives.
void EventChainHealthInstaller(Scope& scope, engine::GameObject& root) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The common lives components are registered along with the chain's own, before the two views
  // are bound to their templates.
  economy::RegisterLivesComponents(templates);
  RegisterEventChainLivesComponents(templates);
  ui::BindSingleElement<EventChainHealthPanelView>(scope, root, "ui/event_chain/lives_panel");
  ui::BindSingleElement<EventChainHealthWindowView>(scope, root, "ui/event_chain/lives_window");
  // Updatable, because lives come back with time while the player stays in the scene.
  scope.Bind<EventChainHealthController>()
      .As<IEventChainHealthController, app::IUpdatable, app::ICommonInitializable>();
  scope.Bind<EventChainHealthPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IBeforeWindowSwitchListener, app::IUpdatable,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChainHealthPanel>(
            s.Resolve<ui::LazyView<EventChainHealthPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<ui::IUiController>(), s.Resolve<IEventChainEventSceneController>(),
            s.Resolve<IEventChainHealthController>(), s.Resolve<app::ITimeFormatter>(),
            s.Resolve<IEventChainConfigProvider>(), s.Resolve<IEventChainStorage>());
      });
  // No factory is given here, so the container builds the window from its constructor, whereas the
  // panel above needs its view unwrapped first.
  scope.Bind<EventChainHealthWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>();
  scope.Bind<HealthWindowViewBuilder>().As<IHealthWindowViewBuilder>();
  scope.Bind<EventChainHealthWindowLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

// The level scene's counterpart of the play installer: the window first, then the chain's title
// over it. The context provider bound last tells the board which level to play.
void CoreEventChainLevelLoadingInstaller(Scope& scope, engine::GameObject& root) {
  board::CorePlayLevelWindowInstaller(scope, root);
  DecorateChainTitle(scope);
  scope.Bind<EventChainLevelContextProvider>().As<board::ILevelContextProvider>();
}

// The quit window and its view are the board's own. The chain replaces the controller, which
// decides what quitting does, and the builder, which fills the window.
void CoreEventChainQuitInstaller(Scope& scope, engine::GameObject& root) {
  ui::BindSingleElement<board::CoreQuitWindowView>(scope, root, "board/core_quit_window");
  scope.Bind<board::CoreQuitWindow>().As<ui::IWindow, ui::IAttachableUiElement, board::ICoreQuitWindow>();
  scope.Bind<CoreEventChainQuitController>().As<board::ICoreQuitController>();
  scope.Bind<CoreEventChainQuitWindowViewBuilder>().As<board::ICoreQuitWindowViewBuilder>();
}

// One launcher stands for both the progress step and the end step of a level. This is why the
// separate progress installer registered below has an empty body.
void CoreChainProgressLauncherInstaller(Scope& scope) {
  board::BindSOLauncher<CoreChainProgressLauncher>(scope, "CoreChainProgressLauncherInstaller")
      .As<board::ICoreProviderProgressLauncher, board::ICoreEndLauncher, engine::IDisposable>();
}

// The provider is shared between events and holds no chain type; it works on whatever the scope
// binds.
void CoreEventChainLevelRewardProviderInstaller(Scope& scope) {
  scope.Bind<EventLevelRewardProvider>().As<board::ICoreCurrentLevelRewardProvider>();
}

// Sets up lives for a level of the chain. The common scene health comes first, then the chain's
// record of lives, and the controller that the board asks is placed over that record.
void CoreEventChainHealthInstaller(Scope& scope) {
  economy::SceneHealthInstaller(scope);
  scope.Bind<EventChainLivesRecord>().As<IEventLivesRecord>();
  // The chain's lives apart from the ordinary IHealthController of the scene.
  scope.Bind<CoreEventChainHealthController>()
      .As<board::ICoreHealthController, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The lives are resolved by their concrete type, so this line cannot pick up the ordinary
        // health controller by mistake.
        auto& health = s.Resolve<EventHealthController>();
        return std::make_unique<CoreEventChainHealthController>(health, s.Resolve<board::ILevelGoalModel>(),
                                                                s.Resolve<board::IVictoryController>());
      })
      .NonLazy();
  // Bound without an interface for the same reason: a request for IHealthController still gets the
  // ordinary lives. Adding that interface here would mix the two.
  scope.Bind<EventHealthController>();
}

// The chain in the home scene: the panel, the window, the launcher and the controller that starts
// and ends runs. It needs the project-wide bindings but none of the chain scene's.
void MetaEventChainInstaller(Scope& scope, engine::GameObject& root) {
  RegisterEventChainHomeComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventChainPanelView>(scope, root, "ui/event_chain/panel");
  ui::BindSingleElement<EventChainWindowView>(scope, root, "ui/event_chain/window");
  scope.Bind<EventChainPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChainPanel>(
            s.Resolve<ui::LazyView<EventChainPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<IEventChainController>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<ui::IUiController>(),
            s.Resolve<app::ICurtainsController>(), s.Resolve<app::IContextSwitcherController>());
      });
  // Listens before the switch of windows, so its report goes out while the chain's window is about
  // to open and not yet shown.
  scope.Bind<EventChainAvailableTracker>().As<ui::IBeforeWindowSwitchListener>();
  scope.Bind<EventChainLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  // Written as a factory because the storage transactions are optional: TryResolve gives null
  // where none are bound, and the other four arguments must be present.
  scope.Bind<EventChainController>().As<IEventChainController, engine::IDisposable>().FromFactory([](Scope& s) {
    return std::make_unique<EventChainController>(
        s.Resolve<IEventChainStorage>(), s.Resolve<IEventChainConfigProvider>(), s.Resolve<app::IDateTimeProvider>(),
        s.Resolve<config::IConditionsChecker>(), s.TryResolve<storage::IStorageTransactions>());
  });
  scope.Bind<EventChainWindow>().As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>();
  scope.Bind<EventChainConditionReporter>().As<config::IEventConditionReporter>();
}

// Makes the chain's components known without installing a scene. The scene installers repeat these
// calls for themselves.
void EventChainFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventChainHomeComponents(templates);
  RegisterEventChainSceneComponents(templates);
  RegisterEventChainLivesComponents(templates);
  RegisterEventChainCameraComponent(templates);
}

// Passes the binding function on without calling it; the storage list decides when it runs.
void EventChainFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(EventChainStorage::StorageKey, BindEventChainStorage);
}

// The storage is not bound here but through AddStorages, and the analytics helpers bound by this
// call take it in their constructors.
void EventChainFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  CommonEventChainInstaller(scope);
}

// The names are the contract with whoever picks installers for a scene, so changing one breaks the
// lookup even though the code still compiles. Content paths are put together now and copied into
// the lambdas, which therefore do not touch the context when they run later. With a contentDir of
// "content" the points come from "content/events/chain/path_points.json".
void EventChainFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                         const app::FeatureContext& context) {
  registry.Register("MetaEventChainInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventChainInstaller(s, root); });
  // Characters use the installer shared between events; the chain contributes the paths of its
  // blueprints and of the common animators.
  registry.Register("MetaChainCharactersInstaller",
                    [characters = EventCharactersContent{context.contentDir + "/events/chain/character_blueprints.json",
                                                         "", context.contentDir + "/meta/characters/animators", ""}](
                        Scope& s, engine::GameObject& root) { EventCharactersInstaller(s, root, characters); });
  // The installer's name is passed a second time as an argument, because the zoom installer is
  // shared and cannot know under which name it was registered.
  registry.Register(
      "EventChainCameraZoomingInstaller",
      [file = context.contentDir + "/events/chain/camera_zooming.json"](Scope& s, engine::GameObject& root) {
        EventCameraZoomingInstaller(s, root, file, "EventChainCameraZoomingInstaller");
      });
  registry.Register("EventChainCameraInstaller",
                    [](Scope& s, engine::GameObject& root) { EventChainCameraInstaller(s, root); });
  registry.Register("EventChainCoinInstaller",
                    [](Scope& s, engine::GameObject& root) { EventChainCoinInstaller(s, root); });
  registry.Register("EventChainCollectRewardInstaller",
                    [](Scope& s, engine::GameObject&) { EventChainCollectRewardInstaller(s); });
  registry.Register("EventChainEventInstaller", [](Scope& s, engine::GameObject&) { EventChainEventInstaller(s); });
  registry.Register("EventChainGoHomeInstaller",
                    [](Scope& s, engine::GameObject& root) { EventChainGoHomeInstaller(s, root); });
  registry.Register("EventChainInfoPanelInstaller",
                    [](Scope& s, engine::GameObject& root) { EventChainInfoPanelInstaller(s, root); });
  registry.Register("EventChainTimerInstaller",
                    [](Scope& s, engine::GameObject& root) { EventChainTimerInstaller(s, root); });
  registry.Register("EventChainSceneLevelInstaller",
                    [points = context.contentDir + "/events/chain/path_points.json",
                     boxes = context.contentDir + "/events/chain/reward_boxes.json"](
                        Scope& s, engine::GameObject& root) { EventChainSceneLevelInstaller(s, root, points, boxes); });
  // The goals file belongs to the board, not to the chain. The lambda copies the string, as this
  // local is gone by the time it runs.
  const std::string goals = context.contentDir + "/board/goals.json";
  registry.Register("EventChainPlayCoreInstaller",
                    [goals](Scope& s, engine::GameObject& root) { EventChainPlayCoreInstaller(s, root, goals); });
  registry.Register(
      "CommonEventChainRewardProgressBarInstaller",
      [file = context.contentDir + "/events/chain/progress_boxes.json"](Scope& s, engine::GameObject& root) {
        CommonEventChainRewardProgressBarInstaller(s, root, file);
      });
  registry.Register("EventChainHealthInstaller",
                    [](Scope& s, engine::GameObject& root) { EventChainHealthInstaller(s, root); });
  // The info window needs no function above: the common installer does everything from the chain's
  // template.
  registry.Register("EventChainInfoWindowInstaller", [](Scope& s, engine::GameObject& root) {
    ui::CommonInfoWindowInstaller(s, root, "ui/event_chain/info_window");
  });
  registry.Register("CoreEventChainLevelLoadingInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreEventChainLevelLoadingInstaller(s, root); });
  registry.Register("CoreEventChainQuitInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreEventChainQuitInstaller(s, root); });
  registry.Register("CoreChainProgressLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { CoreChainProgressLauncherInstaller(s); });
  // The chain's progress in a level is its end step, which the launcher installer above binds.
  registry.Register("CoreEventChainProgressInstaller", [](Scope&, engine::GameObject&) {});
  registry.Register("CoreEventChainLevelRewardProviderInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventChainLevelRewardProviderInstaller(s); });
  registry.Register("CoreEventChainHealthInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventChainHealthInstaller(s); });
  // Has a name of its own because its two trackers take nothing from the level or from the reward
  // collection, so it suits any scene where coins are spent or offers bought.
  registry.Register("CommonEventChainCurrencyAnalyticsInstaller",
                    [](Scope& s, engine::GameObject&) { CommonEventChainCurrencyAnalyticsInstaller(s); });
  registry.Register("CoreEventChainAnalyticsInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventChainAnalyticsInstaller(s); });
  // The key is spelled like the function it calls and must be asked for in exactly this spelling.
  registry.Register("EventChainAnalitycsInstaller",
                    [](Scope& s, engine::GameObject&) { EventChainAnalitycsInstaller(s); });
}

}  // namespace events
