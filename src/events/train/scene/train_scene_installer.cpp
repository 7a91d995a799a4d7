/*
 * Wires the train scene's object graph into a DI scope, one installer for each area: panels and
 * launch sequence, scene view, characters with their triggers, cutscenes, the play button with its
 * briefing, and the reward bar. The installers mostly record bindings and factories, so a service
 * may be named in one and bound in another, as long as both have run on the same scope before it
 * is resolved. Component registration, view instantiation and some content files are handled at
 * once, so the order inside an installer matters there. Broken box or trigger content is logged
 * and replaced by an empty set.
 */
#include "events/train/scene/train_scene_installer.h"

#include <memory>
#include <string>

#include "app/curtains.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/launcher.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "board/goals/presentation/goal_presentation_installer.h"
#include "board/goals/presentation/goals_panel.h"
#include "board/loading/level_data_sources.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/hud/coins_panel_binding.h"
#include "economy/lives/health.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/common/event_characters.h"
#include "events/common/event_lives.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_cutscenes.h"
#include "events/train/model/event_train_lives.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/presentation/event_train_lives_window.h"
#include "events/train/scene/train_characters.h"
#include "events/train/scene/train_launchers.h"
#include "events/train/scene/train_panels.h"
#include "events/train/scene/train_play_level.h"
#include "events/train/scene/train_progress_bar.h"
#include "events/train/scene/train_tables.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_data.h"
#include "meta/characters/character_factory.h"
#include "meta/characters/character_jobs.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "meta/cutscenes/presentation/steps/animation_steps.h"
#include "meta/cutscenes/presentation/steps/character_steps.h"
#include "meta/cutscenes/presentation/steps/flow_steps.h"
#include "meta/cutscenes/presentation/steps/job_steps.h"
#include "meta/cutscenes/presentation/steps/speech_steps.h"
#include "meta/flow/presentation/flow_installer.h"
#include "meta/interaction/touch_controller.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_behaviours.h"
#include "meta/triggers/trigger_data.h"
#include "meta/triggers/trigger_zone_model.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "services/analytics/analytics_installer.h"
#include "storage/change_scope.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

namespace {

constexpr const char* kSceneView = "events/train/scene";
constexpr const char* kCameraView = "events/train/world_camera";
// Named without an extension, as the resource provider is asked for it; ".json" is added only for
// the error text.
constexpr const char* kRewardBoxTemplates = "events/train/reward_box_templates";

// No home-scene tutorial runs in the train's scene.
class EventTrainHardTutorialConfigProvider : public meta::IHardTutorialConfigProvider {
 public:
  // The largest value of a 32-bit int, so no level number can lie above this limit.
  int GetAutoJournalMaxLevel() const override { return 2147483647; }
  bool CheckTutorialEnabled(contracts::EHardTutorialType) const override { return false; }
  const std::string& StartCutsceneId() const override { return _none; }
  bool IsStarsWindowEnabled() const override { return false; }
  int StartHardTutorJournalAfterCompleteLevels() const override { return 0; }
  int SoftTutorialStartDelaySec() const override { return 0; }

 private:
  // StartCutsceneId returns a reference, so the string has to live as long as the provider; a
  // local one would dangle.
  std::string _none;
};

// A missing asset is turned into a failed Result by hand, so that a missing file and an unreadable
// one share the single error branch below.
meta::RewardProgressBoxItemBlueprintsDatabaseAssets LoadBoxTemplates(app::IAmbitResourceProvider& resources) {
  const auto asset = resources.LoadAsset<app::TextAsset>(kRewardBoxTemplates);
  auto read = asset ? meta::ReadRewardProgressBoxTemplates(asset->text)
                    : engine::Result<meta::RewardProgressBoxItemBlueprintsDatabaseAssets>(
                          engine::LoadError::At({}, "no such file in the content"));
  if (!read) {
    engine::Log::Error(
        "MetaTrainRewardInstaller: " + read.Error().InFile(std::string(kRewardBoxTemplates) + ".json").Text() +
        "; the train's bar has no boxes");
    // An empty database in place of a failure lets the bar and its factory still be built, only
    // without box templates.
    return meta::RewardProgressBoxItemBlueprintsDatabaseAssets(std::vector<std::string>{});
  }
  // The value is moved out of the local Result; a plain return of *read would copy the database.
  return std::move(*read);
}

// The car's one trigger group: the file's only group (the first by name if it lists more).
meta::CharacterTriggersDatabaseAsset LoadTrainTriggers(const TrainCharactersContent& content) {
  const char* owner = "MetaTrainCharactersInstaller";
  // The groups come first because the trigger reader takes them as its second argument. The lambda
  // holds them by reference, so they have to outlive the LoadFile call.
  const auto groups = engine::LoadOrDefault(owner, content.characterGroupsFile, meta::ReadCharacterGroups);
  const auto read = engine::LoadFile(
      content.triggersFile, [&groups](const std::string& text) { return meta::ReadTriggerGroups(text, groups); });
  if (!read) {
    engine::Log::Error(std::string(owner) + ": " + read.Error().Text() + "; the train's character stands still");
    return {};
  }
  // A readable file without groups is no error: it gives an empty asset and no log line. The test
  // also keeps begin() below from being dereferenced on an empty collection.
  if (read->empty()) return {};
  // Returned as a copy, since the loaded collection ends with this function.
  return *read->begin()->second;
}

// The steps a train cutscene may hold; those without an executor here are passed over.
meta::CutsceneStepKinds TrainCutsceneStepKinds() {
  // Each call adds its family of steps to the same set. A new kind of train step needs its family
  // here and also an executor in MetaTrainCutsceneInstaller.
  meta::CutsceneStepKinds kinds;
  meta::AddFlowStepKinds(kinds);
  meta::AddCharacterStepKinds(kinds);
  meta::AddAnimationStepKinds(kinds);
  meta::AddSpeechStepKinds(kinds);
  meta::AddJobStepKinds(kinds);
  return kinds;
}

}  // namespace

// Gathers the component registrations behind the templates the train's panels and windows use. The
// scene components are registered again by MetaTrainSceneInstaller, so a registration has to bear
// being repeated, as the progress bar's does by testing for its component name.
void RegisterMetaTrainComponents(engine::TemplateLibrary& templates) {
  RegisterEventTrainHomeComponents(templates);
  RegisterEventTrainSceneComponents(templates);
  RegisterEventTrainPanelComponents(templates);
  RegisterEventTrainLivesComponents(templates);
  RegisterEventTrainProgressBarComponents(templates);
}

// Binds the train's HUD, windows, lives, start sequence and state tracking. Factories are written
// out where a constructor needs a lazy view, an optional service or a list of implementations; the
// other types are left to the container. A constructor changed in one of the former has to be
// followed by its factory here.
void MetaTrainInstaller(Scope& scope, engine::GameObject& root) {
  // Has to precede the element bindings below, whose templates name these components.
  RegisterMetaTrainComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventTrainHomePanelView>(scope, root, "ui/event_train/home_panel");
  ui::BindSingleElement<EventTrainInfoPanelView>(scope, root, "ui/event_train/info_panel");
  ui::BindSingleElement<EventTrainTimerPanelView>(scope, root, "ui/event_train/timer_panel");
  ui::BindSingleElement<EventTrainHeartsPanelView>(scope, root, "ui/event_train/hearts_panel");
  ui::BindSingleElement<EventTrainTutorWindowView>(scope, root, "ui/event_train/tutor_window");
  ui::BindSingleElement<EventTrainLivesWindowView>(scope, root, "ui/event_train/lives_window");
  ui::BindSingleElement<EventTrainProgressBarView>(scope, root, "ui/event_train/progress_bar_panel");
  economy::BindCoinsPanelView(scope, root, "ui/panels/coins_panel");
  // The camera factory runs later and keeps this raw pointer, so the scene must outlive the
  // scope's use of it.
  const engine::Scene* scene = &root.GetScene();
  scope.Bind<EventTrainCamera>()
      .As<ui::IUICamera, meta::IMetaCameraController, board::IZoomableGameCamera, engine::IDisposable>()
      .FromFactory([scene](Scope& s) {
        // The camera view may not be bound in this scope, hence TryResolve, which hands on a
        // pointer where Resolve would demand a binding.
        return std::make_unique<EventTrainCamera>(s.TryResolve<EventTrainCameraView>(), *scene);
      });

  // The scene's own runner: a step still pending when the player leaves goes with it.
  scope.Bind<app::LauncherController>().As<app::ILauncherController>();
  // The button panels are also bound as IDisposable, because their Dispose drops the click
  // subscription. The lazy view is asked for inside the factory, so it is not needed before the
  // panel itself is made.
  scope.Bind<EventTrainHomePanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventTrainHomePanel>(s.Resolve<ui::LazyView<EventTrainHomePanelView>>().Get(),
                                                     s.Resolve<ui::IPanelAttachSettingsProvider>(),
                                                     s.Resolve<app::IContextSwitcherController>());
      });
  scope.Bind<EventTrainInfoPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventTrainInfoPanel>(s.Resolve<ui::LazyView<EventTrainInfoPanelView>>().Get(),
                                                     s.Resolve<ui::IPanelAttachSettingsProvider>(),
                                                     s.Resolve<ui::IUiController>());
      });
  // Not bound as IDisposable, unlike its neighbours: the timer panel does not implement it and has
  // OnBeforeDisposable for its own end.
  scope.Bind<EventTrainTimerPanel>().As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel>().FromFactory(
      [](Scope& s) {
        return std::make_unique<EventTrainTimerPanel>(
            s.Resolve<ui::LazyView<EventTrainTimerPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<IEventTrainTimerController>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventTrainStorage>(),
            s.Resolve<ui::IUiController>());
      });
  scope.Bind<EventTrainHeartsPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventTrainHeartsPanel>(
            s.Resolve<ui::LazyView<EventTrainHeartsPanelView>>().Get(), s.Resolve<ui::IUiController>(),
            s.Resolve<IEventTrainTimerController>(), s.Resolve<economy::IHealthController>(),
            s.Resolve<IEventTrainStorage>(), s.Resolve<IEventTrainAfterPurchaseController>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  economy::BindCoinsPanelAs<EventTrainCoinsPanel>(scope);
  scope.Bind<EventTrainTutorWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  // One object under two roles: the timer and hearts panels read it through its own interface,
  // while IUpdatable lets the update loop drive it.
  scope.Bind<EventTrainTimerController>().As<IEventTrainTimerController, app::IUpdatable, engine::IDisposable>();
  scope.Bind<EventTrainLivesRecord>().As<IEventLivesRecord>();
  // In this scope IHealthController means the train's lives; the hearts panel resolves that
  // interface and so shows these.
  scope.Bind<EventTrainHealthController>().As<economy::IHealthController>();
  scope.Bind<EventTrainLivesWindow>().As<ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  // The context builder asks through the train's interface, while shared board code can ask the
  // same provider through the board's.
  scope.Bind<EventTrainLevelNameProvider>().As<IEventTrainLevelNameProvider, board::ILevelNameProvider>();
  // ResolveOwn supplies the implementations of IMetaTrainLauncher, which is why this needs a
  // factory. A step of the start sequence takes part only if its binding below lists that
  // interface.
  scope.Bind<MetaTrainLauncher>().As<app::ICommonInitializable>().FromFactory([](Scope& s) {
    return std::make_unique<MetaTrainLauncher>(s.Resolve<app::ILauncherController>(),
                                               s.ResolveOwn<IMetaTrainLauncher>(), s.Resolve<app::IFiberManager>());
  });
  scope.Bind<EventTrainHealthRestoreController>()
      .As<IEventTrainHealthRestoreController, app::IOrderedInitializable, app::IUpdatable, engine::IDisposable>();
  // Storage transactions are optional and are passed on as a pointer that may be null; the other
  // services are required.
  scope.Bind<EventTrainHealthPurchaseController>().As<IEventTrainHealthPurchaseController>().FromFactory([](Scope& s) {
    return std::make_unique<EventTrainHealthPurchaseController>(
        s.Resolve<economy::ICurrencyStorage>(), s.Resolve<ui::IUiController>(), s.Resolve<IEventTrainStorage>(),
        s.Resolve<contracts::IShopAnalyticsHelper>(), s.Resolve<IEventTrainDataProvider>(),
        s.Resolve<IEventTrainAfterPurchaseController>(), s.TryResolve<storage::IStorageTransactions>());
  });
  // The hearts panel, the purchase controller and the play-level controller all depend on this
  // binding. They have to share its object: a behaviour set by PlayCore is of use only if the
  // purchase side sees the same one.
  scope.Bind<EventTrainAfterPurchaseController>().As<IEventTrainAfterPurchaseController>();
  // Bound under IDisposable alone, so no other service asks for it by a role of its own. NonLazy
  // has it created all the same; without that it might never exist.
  scope.Bind<EventTrainResetController>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventTrainResetController>(s.Resolve<IEventTrainHealthRestoreController>(),
                                                           s.Resolve<IEventTrainStorage>(),
                                                           s.TryResolve<storage::IStorageTransactions>());
      })
      .NonLazy();
  // The bar's builder is bound by MetaTrainRewardInstaller, so that installer has to run on this
  // scope too before the panel is resolved.
  scope.Bind<EventTrainProgressBarPanel>().As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel>().FromFactory(
      [](Scope& s) {
        return std::make_unique<EventTrainProgressBarPanel>(s.Resolve<ui::LazyView<EventTrainProgressBarView>>().Get(),
                                                            s.Resolve<meta::IRewardProgressBarBuilder>(),
                                                            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  // The one window here without a bound element: it reports itself opened or closed as soon as it
  // is asked to.
  scope.Bind<EventTrainProgressBarWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  // PlayCore hands this object on as an IAfterPurchaseBehaviour, so the same controller serves the
  // play button and the step that follows a purchase.
  scope.Bind<EventTrainPlayLevelController>().As<IEventTrainPlayLevelController, IAfterPurchaseBehaviour>();

  // The start sequence; the order of the binding does not matter, their keys do.
  scope.Bind<TrainWaitCurtainsLauncher>().As<IMetaTrainLauncher, engine::IDisposable>();
  // The launchers that also list IAfterWindowSwitchListener can be told of window changes; left
  // out of the list, that interface would not lead to them.
  scope.Bind<TrainAutoTutorialLauncher>().As<IMetaTrainLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<TrainProgressBarLauncher>().As<IMetaTrainLauncher, engine::IDisposable>();
  // Reward memory and transactions may be absent from the scope, so both are tried; the storage,
  // the bar's controller and the rewards controller are required.
  scope.Bind<TrainOpenRewardBoxLauncher>()
      .As<IMetaTrainLauncher, ui::IAfterWindowSwitchListener, IEventTrainCollectRewardNotifier, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<TrainOpenRewardBoxLauncher>(
            s.Resolve<IEventTrainStorage>(), s.Resolve<meta::IRewardProgressBarController>(),
            s.Resolve<economy::IRewardsController>(), s.TryResolve<economy::IRewardMemoryStorage>(),
            s.TryResolve<storage::IStorageTransactions>());
      });
  scope.Bind<TrainTableChangeLauncher>().As<IMetaTrainLauncher, engine::IDisposable>();
  scope.Bind<TrainTriggersLauncher>().As<IMetaTrainLauncher, engine::IDisposable>();
  scope.Bind<TrainProgressCutsceneLauncher>().As<IMetaTrainLauncher, engine::IDisposable>();
  // This step is also a source of run states: through IEventTrainStateNotifier it reaches the
  // mediator bound at the end of this installer.
  scope.Bind<TrainOverLauncher>()
      .As<IMetaTrainLauncher, IEventForceEndController, IEventTrainStateNotifier, engine::IDisposable>();
  scope.Bind<TrainHideUILauncher>().As<IMetaTrainLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<TrainHealthIsOverLauncher>().As<IMetaTrainLauncher, engine::IDisposable>();

  scope.Bind<EventTrainSceneController>().As<IEventTrainSceneController, app::ICommonInitializable>();
  scope.Bind<EventTrainTablesController>().As<IEventTrainTablesController, engine::IDisposable>();
  scope.Bind<MetaTrainForceStartStub>().As<IEventTrainForceStartController>();
  // A purchase or a download that loses the connection here reports its notice too.
  services::BindWindowNoInternetTracker(scope);
  scope.Bind<PlayLevelTrainContextBuilder>().As<meta::IPlayLevelWindowContextBuilder>();
  // The second source of run states, beside the launcher that ends the run.
  scope.Bind<EventTrainOverNotifier>().As<IEventTrainStateNotifier, engine::IDisposable>();
  scope.Bind<meta::TouchControllerInputRules>().As<meta::ITouchControllerInputRules>();
  // The mediator gathers the state notifiers of this scope, so a listener such as the play panel
  // subscribes in one place. A new notifier is heard once it is bound as IEventTrainStateNotifier.
  scope.Bind<EventTrainStateMediator>().As<IEventTrainStateMediator, engine::IDisposable>().FromFactory(
      [](Scope& s) { return std::make_unique<EventTrainStateMediator>(s.ResolveOwn<IEventTrainStateNotifier>()); });
}

// Creates the scene's view at once, not on first use, and binds it together with its camera fit
// and the guests.
void MetaTrainSceneInstaller(Scope& scope, engine::GameObject& root) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // Repeated here so that this installer does not depend on MetaTrainInstaller having run before;
  // the template below cannot be built without these components.
  RegisterEventTrainSceneComponents(templates);
  auto& view = ui::InstantiateTemplateView<EventTrainSceneView>(templates, kSceneView, root);
  // Bound by reference, as the object belongs to the scene tree under the root. The camera fit
  // below comes in a unique_ptr and so passes to the scope.
  scope.BindInstance(view);
  // Lily's places are the car's, at any screen shape.
  scope.BindInstance(std::make_unique<WorldCameraCanvasFit>(view.Owner())).As<app::IUpdatable>();
  scope.Bind<EventTrainGuestsController>().As<IEventTrainGuestsController, app::IUpdatable>();
}

// Sets up the train's characters, their trigger zones and the idle behaviour from the content
// files. Trigger data and points are read during the call, so a faulty file shows in the log at
// install time and not when a zone is first used.
void MetaTrainCharactersInstaller(Scope& scope, engine::GameObject& root, const TrainCharactersContent& content) {
  // Has to come before EventCharactersInstaller, which is given the camera's template name.
  RegisterEventTrainCameraComponents(scope.Resolve<engine::TemplateLibrary>());
  EventCharactersInstaller(scope, root,
                           {content.blueprintsFile, content.navigationFile, content.animatorsFolder, kCameraView});
  // The scene is still being built, its objects not yet active.
  if (auto* view = root.GetComponentInChildren<EventTrainCameraView>()) scope.BindInstance(*view);
  // Bound under its concrete type, with no interface, because the zone provider below resolves
  // exactly that type.
  scope.BindInstance(std::make_unique<meta::CharacterTriggersDatabaseAsset>(LoadTrainTriggers(content)));
  // The points are read here and handed over as a finished object; consumers see them only through
  // ITriggersPointDatabase.
  scope
      .BindInstance(std::make_unique<meta::TriggersPointDatabase>(engine::LoadOrDefault(
          "MetaTrainCharactersInstaller", content.triggerPointsFile, meta::ReadLocationPointsDatabaseAsset)))
      .As<meta::ITriggersPointDatabase>();
  // ICharactersManager is a shared contract, so code that knows nothing of the train reaches its
  // characters through this controller.
  scope.Bind<EventTrainCharacterController>()
      .As<contracts::ICharactersManager, app::ICommonInitializable, engine::IDisposable>();
  scope.Bind<EventTrainTriggerController>().As<IEventTrainTriggerController, app::IUpdatable>();
  scope.Bind<meta::IdleTriggerBehaviour>().As<meta::ITriggerBehaviour>();
  // Takes the asset loaded above, so an empty one from a failed load reaches the provider as a
  // valid object and not as null.
  scope.Bind<EventTrainZoneProvider>().As<IEventTrainZoneProvider>().FromFactory([](Scope& s) {
    return std::make_unique<EventTrainZoneProvider>(s.Resolve<meta::CharacterTriggersDatabaseAsset>(),
                                                    s.Resolve<meta::ITriggerZoneModelProvider>(),
                                                    s.Resolve<engine::IRandomSource>());
  });
  // The zone controller, storage and character database are required. The two cutscene services
  // are tried, so characters can also be installed in a scope without a cutscene player.
  scope.Bind<EventTrainTriggerSceneController>().As<meta::ITriggerSceneController, engine::IDisposable>().FromFactory(
      [](Scope& s) {
        return std::make_unique<EventTrainTriggerSceneController>(
            s.Resolve<meta::ICharacterZoneController>(), s.Resolve<meta::ITriggerSceneStorage>(),
            s.Resolve<contracts::ICharacterDatabase>(), s.TryResolve<meta::ICutsceneExecutor>(),
            s.TryResolve<meta::ICutsceneUtil>());
      });
  // The zone model factory below resolves this interface without a fallback, so the binding is
  // needed even though the train has no story quests of its own.
  scope.Bind<EventTrainQuestComplitedProvider>().As<meta::IQuestIntervalProvider>();
  scope.Bind<meta::BuiltinCutSceneGroupLoader>().As<meta::CutSceneGroupLoader, engine::IDisposable>();
  // The graph loader and the group loader are optional to the factory; the clock, the random
  // source and the quest intervals are not.
  scope.Bind<meta::TriggerZoneModelFactory>().As<meta::ITriggerZoneModelFactory>().FromFactory([](Scope& s) {
    return std::make_unique<meta::TriggerZoneModelFactory>(
        s.Resolve<meta::IQuestIntervalProvider>(), s.Resolve<app::IDateTimeProvider>(),
        s.Resolve<engine::IRandomSource>(), s.TryResolve<meta::CutsceneGraphLoader>(),
        s.TryResolve<meta::CutSceneGroupLoader>());
  });
  // No story quest finishes here: the train's zones keep the queues they were made with.
  scope.Bind<EventTrainZoneModelRuntimeStorage>()
      .As<EventTrainZoneModelRuntimeStorage, meta::IZoneModelRuntimeStorage, engine::IDisposable>()
      .FromFactory([](Scope&) { return std::make_unique<EventTrainZoneModelRuntimeStorage>(); });
  // The zone provider above depends on this interface. It may be bound later in the function
  // because its factory does not run until it is resolved.
  scope.Bind<meta::TriggerZoneModelProvider>().As<meta::ITriggerZoneModelProvider>();
  scope.Bind<meta::CharacterCharacterZoneController>().As<meta::ICharacterZoneController, engine::IDisposable>();
  scope.Bind<meta::CharacterZoneStorage>().As<meta::ICharacterZoneStorage>();
  scope.Bind<meta::TriggerSceneStorage>().As<meta::ITriggerSceneStorage, engine::IDisposable>();
}

// Gives the train scene its cutscene points, the step kinds it can read, the executors that play
// them and the player itself.
void MetaTrainCutsceneInstaller(Scope& scope, const std::string& cutscenePointsFile) {
  scope
      .BindInstance(std::make_unique<meta::CutscenesPointDatabase>(engine::LoadOrDefault(
          "MetaTrainCutsceneInstaller", cutscenePointsFile, meta::ReadLocationPointsDatabaseAsset)))
      .As<meta::ICutscenesPointDatabase>();
  // The function itself is passed, not a finished set, so the kinds are put together when the
  // callee calls it.
  meta::BindCutsceneStepKinds(scope, TrainCutsceneStepKinds);
  // All executors share one interface and together form the set the player can draw on. Removing a
  // binding does not stop the step from being read; it only leaves nobody to carry it out.
  scope.Bind<meta::PlayCharAnimationStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::ProbsStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::RemoveCharacterStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::SetBoolAnimationStepExecutor>().As<meta::ICutsceneStepExecutor>();
  // The bubble needs the scene's speech bubbles (BubbleDialogBlueprintInstaller).
  scope.Bind<meta::ShowBubbleStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::WaitForSecondsStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::WatchToStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::ShowEmojiStepExecutor>().As<meta::ICutsceneStepExecutor>();
  meta::CutscenePlayerInstaller(scope);
  // Code that asks for the home scene's tutorial settings gets answers here too, each of them
  // switching the tutorial off.
  scope.Bind<EventTrainHardTutorialConfigProvider>().As<meta::IHardTutorialConfigProvider>();
}

// Adds the play button and the shared briefing, with the train's own panel template and title. The
// level's goals are read from the board content under contentDir: with "content" the file is
// "content/board/goals.json".
void MetaTrainPlayCoreInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The library may already hold the flow components; the test on one of them keeps the whole
  // group from being registered twice.
  if (!templates.HasComponentType("MetaPlayLevelPanelView")) meta::RegisterFlowComponents(templates);
  ui::BindSingleElement<meta::PlayLevelPanelView>(scope, root, "ui/event_train/play_level_panel");
  // Comes before the Decorate call below, which needs a title formatter already bound.
  meta::MetaPlayLevelWindowInstaller(scope, root, contentDir + "/board/goals.json");
  board::BindGoalPanelAnimations(scope, contentDir);
  // The formatter bound so far is passed in but left unused: the train's replaces it entirely and
  // does not wrap it. The shared window needs no change, as it still asks for the same interface.
  scope.Decorate<board::IPlayLevelWindowTitleFormatter>([](board::IPlayLevelWindowTitleFormatter&, Scope& s) {
    return std::make_unique<EventTrainPlayLevelWindowTitleFormatter>(s.Resolve<contracts::ILocalization>(),
                                                                     s.Resolve<IEventTrainStorage>());
  });
  // IClickablePanel exposes the tap to listeners outside the panel. IDisposable has to stay in the
  // list, since Dispose releases the callbacks that capture the panel.
  scope.Bind<EventTrainPlayCorePanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventTrainPlayCorePanel>(
            s.Resolve<ui::LazyView<meta::PlayLevelPanelView>>().Get(), s.Resolve<IEventTrainStorage>(),
            s.Resolve<contracts::ILocalization>(), s.Resolve<app::IContextSwitcherController>(),
            s.Resolve<IEventTrainPlayLevelController>(), s.Resolve<IEventTrainStateMediator>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
}

// Binds the parts behind the reward bar: box templates, the bar with its proxy and builder, and
// the factories that make the boxes.
void MetaTrainRewardInstaller(Scope& scope, engine::GameObject& root) {
  engine::Scene* scene = &root.GetScene();
  // The templates are read inside the factory, so the file is loaded, and an error logged, only
  // once the database is wanted.
  scope.Bind<meta::RewardProgressBoxItemBlueprintsDatabaseAssets>()
      .As<meta::IRewardProgressBoxItemBlueprintsDatabase>()
      .FromFactory([](Scope& s) {
        return std::make_unique<meta::RewardProgressBoxItemBlueprintsDatabaseAssets>(
            LoadBoxTemplates(s.Resolve<app::IAmbitResourceProvider>()));
      });
  // The controller also owns the boxes, which its Dispose releases; hence the second interface.
  scope.Bind<TrainProgressBarController>().As<meta::IRewardProgressBarController, engine::IDisposable>();
  scope.Bind<ui::RewardProgressBarFactory>().As<ui::IRewardProgressBarFactory>();
  // The controller takes an IRewardProgressBar when it is constructed, yet the bar's view is built
  // only when the panel first shows. The proxy is what it gets, under a second interface meant for
  // the proxy itself.
  scope.Bind<meta::RewardProgressBarProxy>().As<ui::IRewardProgressBar, meta::IRewardProgressBarProxy>();
  scope.Bind<meta::RewardProgressBarBuilder>().As<meta::IRewardProgressBarBuilder>();
  // The view factory is resolved by its concrete type, so the binding below needs no interface.
  scope.Bind<meta::RewardProgressBoxFactory>().As<meta::IRewardProgressBoxFactory>().FromFactory([](Scope& s) {
    return std::make_unique<meta::RewardProgressBoxFactory>(s.Resolve<meta::IRewardProgressBoxItemBlueprintsDatabase>(),
                                                            s.Resolve<meta::RewardProgressBoxItemViewFactory>(),
                                                            s.Resolve<app::IFiberManager>());
  });
  // Keeps the raw scene pointer taken at the top, so the scene has to be alive whenever this
  // factory runs.
  scope.Bind<meta::RewardProgressBoxItemViewFactory>().FromFactory([scene](Scope& s) {
    return std::make_unique<meta::RewardProgressBoxItemViewFactory>(s.Resolve<engine::TemplateLibrary>(), *scene);
  });
}

}  // namespace events
