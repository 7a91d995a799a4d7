/*
 * Assembles the room scene by binding its controllers, panels, windows, cutscene player, quests
 * and rewards into a scope. RegisterSceneInstallers stores the installers under names, and they do
 * their work later, when they are called with a scope and a root object. Many objects are made by
 * factories that take their dependencies from the scope, with Resolve for what must be bound and
 * TryResolve for what may be absent and then arrives as null. The installers lean on each other:
 * the scene controller bound in MetaEventRoomInstaller needs the EventRoomSceneView that
 * MetaEventRoomSceneInstaller binds.
 */
#include "events/room/scene/room_scene_installer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/curtains.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/input_blockers.h"
#include "app/launcher.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/lives/lives_installer.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/common/event_camera_zoom.h"
#include "events/room/analytics/event_room_meta_analytics_installer.h"
#include "events/room/home/event_room_cutscenes.h"
#include "events/room/home/event_room_start.h"
#include "events/room/home/presentation/event_room_panels.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_config.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_building.h"
#include "events/room/scene/room_building_installer.h"
#include "events/room/scene/room_completion.h"
#include "events/room/scene/room_cutscene_executor.h"
#include "events/room/scene/room_cutscene_steps.h"
#include "events/room/scene/room_cutscene_storage.h"
#include "events/room/scene/room_home_panel.h"
#include "events/room/scene/room_launch_views.h"
#include "events/room/scene/room_launchers.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_play_level.h"
#include "events/room/scene/room_preview.h"
#include "events/room/scene/room_progress_bar.h"
#include "events/room/scene/room_quest_views.h"
#include "events/room/scene/room_quests.h"
#include "events/room/scene/room_rewards.h"
#include "events/room/scene/room_scene_controller.h"
#include "events/room/scene/room_settings.h"
#include "events/room/scene/room_special_offers.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/building_window.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "meta/cutscenes/presentation/steps/building_steps.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"
#include "meta/cutscenes/presentation/steps/flow_steps.h"
#include "meta/cutscenes/presentation/steps/menu_steps.h"
#include "meta/interaction/touch_controller.h"
#include "meta/profile/presentation/rename_window.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "meta/quests/presentation/quests_installer.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "ui/panels/panels.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/simple_windows/simple_windows_installer.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace events {

using engine::di::Scope;

namespace {

// Each of these paths goes to BindSingleElement together with one view type, so the template at
// the path has to carry the component of the view it is paired with.
constexpr const char* kRoomHomePanelView = "ui/event_room/room_home_panel";
constexpr const char* kRoomValuePanelView = "ui/event_room/value_panel";
constexpr const char* kRoomTimerPanelView = "ui/event_room/timer_panel";
constexpr const char* kRoomPreviewPanelView = "ui/event_room/preview_panel";
constexpr const char* kRoomProgressBarView = "ui/event_room/progress_bar_panel";
constexpr const char* kRoomTutorWindowView = "ui/event_room/tutor_window";
constexpr const char* kRoomPreviewWindowView = "ui/event_room/preview_window";
constexpr const char* kRoomAlertWindowView = "ui/event_room/alert_window";
constexpr const char* kRoomQuestConfirmWindowView = "ui/event_room/quest_confirm_window";
constexpr const char* kAllLevelsCompleteWindowView = "ui/windows/all_levels_complete";

// Home with the curtains once the switch into the room has ended: a switch asked while
// the curtains still open is dropped.
std::function<void()> LeaveRoomForHome(Scope& scope) {
  // All three are looked up once, when the function is made. The returned function keeps them as
  // plain pointers, so it must not be called after those objects are gone.
  auto* switcher = scope.TryResolve<app::IContextSwitcherController>();
  auto* curtains = scope.TryResolve<app::ICurtainsController>();
  auto* fibers = scope.TryResolve<app::IFiberManager>();
  // An empty function stands for having no way home; the scene controller tests it before calling.
  if (!switcher) return nullptr;
  return [switcher, curtains, fibers] {
    // Without curtains or fibers there is nothing to wait with, so the switch is asked for at
    // once.
    if (!curtains || !fibers) {
      switcher->Activate(app::ESceneType::MetaStory);
      return;
    }
    // The lambda captures nothing and takes the pointers as arguments because a coroutine keeps
    // copies of its parameters, while captures would live in this temporary lambda, which is gone
    // by the time the wait resumes.
    fibers->StartFiber([](app::IContextSwitcherController* s, app::ICurtainsController* c) -> engine::Routine {
      // Both conditions must clear. With the curtains at rest but the current scene not yet
      // MetaRoom, or in MetaRoom with the curtains still moving, the wait goes on.
      co_await engine::WaitWhile([s, c] { return c->IsPlaying() || s->CurrentScene() != app::ESceneType::MetaRoom; });
      s->Activate(app::ESceneType::MetaStory);
    }(switcher, curtains));
  };
}

}  // namespace

// The room's id comes from the saved record, so only a plain name becomes part of the folder.
meta::BuildingDatabaseAsset LoadRoomBuildingDatabase(app::IAmbitResourceProvider& resources,
                                                     const EventRoomSettingsDatabaseAssets& rooms,
                                                     const std::string& roomId) {
  // A room that repeats another shows that room's designs.
  const std::string& room = rooms.DesignsOf(roomId);
  // all_of is true for an empty range, so emptiness is tested apart. For example room_2 passes,
  // while room-2 and a/b are refused, because the hyphen and the slash are outside the letters,
  // digits and underscore allowed here.
  const bool plain = !room.empty() && std::all_of(room.begin(), room.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  // A refused name gives an empty database and a log line instead of an exception, so the caller
  // goes on without designs.
  if (!plain) {
    engine::Log::Error("MetaEventRoomInstaller: room '" + room + "' is not a room name; its designs are not loaded");
    return {};
  }
  // The check ran on the name after DesignsOf, the one that ends up in the path: a room_5 that
  // repeats room_2 reads events/room/buildings/room_2.
  return meta::LoadBuildingDatabase(resources, "events/room/buildings/" + room);
}

// Binds the bulk of the room scene. The room's component types are registered before its views are
// bound, since a template can be built only from types the library knows. The factories run when
// an object is created, not here, which lets them ask for types bound further down or by another
// installer. Several classes may be bound to one interface, as the cutscene steps are to
// ICutsceneStepExecutor.
void MetaEventRoomInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  RegisterEventRoomSceneComponents(templates);
  RegisterEventRoomQuestViewComponents(templates);
  // The room's dialogs name an unnamed duck as home does.
  meta::NameDatabasesInstaller(scope, contentDir);
  // The room's play button past the last level opens this window, as at home.
  if (!templates.HasComponentType("AllLevelsCompleteWindowView")) ui::RegisterSimpleWindowComponents(templates);
  ui::BindSingleElement<ui::AllLevelsCompleteWindowView>(scope, root, kAllLevelsCompleteWindowView);
  scope.Bind<ui::AllLevelsCompleteWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  BindEventRoomSettingsDatabase(scope);
  BindEventRoomStartCutScenes(scope);

  ui::BindSingleElement<EventRoomHomePanelView>(scope, root, kRoomHomePanelView);
  ui::BindSingleElement<EventRoomValuePanelView>(scope, root, kRoomValuePanelView);
  ui::BindSingleElement<EventRoomTimerPanelView>(scope, root, kRoomTimerPanelView);
  ui::BindSingleElement<EventRoomPreviewPanelView>(scope, root, kRoomPreviewPanelView);
  ui::BindSingleElement<EventRoomProgressBarView>(scope, root, kRoomProgressBarView);
  ui::BindSingleElement<EventRoomTutorWindowView>(scope, root, kRoomTutorWindowView);
  ui::BindSingleElement<EventRoomPreviewWindowView>(scope, root, kRoomPreviewWindowView);
  ui::BindSingleElement<EventRoomAlertWindowView>(scope, root, kRoomAlertWindowView);

  scope.Bind<MetaEventRoomController>().As<IMetaStoryEventRoomController, IEventRoomMetaController>();
  // The room's own runner: it goes with the scene, so a step still pending when the player
  // leaves is dropped with it.
  scope.Bind<app::LauncherController>().As<app::ILauncherController>();
  // ResolveAll gathers the objects bound as IEventRoomMetaLauncher, among them the curtains
  // launcher and the meta launcher below. Another step joins by being bound to that interface,
  // without a change to this factory.
  scope.Bind<EventRoomMetaLaunchersController>().As<app::ICommonInitializable>().FromFactory([](Scope& s) {
    return std::make_unique<EventRoomMetaLaunchersController>(
        s.ResolveAll<IEventRoomMetaLauncher>(), s.Resolve<app::ILauncherController>(), s.Resolve<app::IFiberManager>());
  });
  // The touch blocker comes through TryResolve and may be null, while the curtains and the fibers
  // have to be bound.
  scope.Bind<EventRoomCurtainsLauncher>().As<IEventRoomMetaLauncher, engine::IDisposable>().FromFactory([](Scope& s) {
    return std::make_unique<EventRoomCurtainsLauncher>(s.Resolve<app::ICurtainsController>(),
                                                       s.Resolve<app::IFiberManager>(),
                                                       s.TryResolve<ui::IScreenTouchBlocker>());
  });
  // Bound as a window switch listener besides being a launcher, so it takes part in the room's
  // start and also hears when windows have changed. The progress bar, the reward boxes and the
  // panel storage are optional and arrive as null when they are not bound.
  scope.Bind<EventRoomMetaLauncher>()
      .As<IEventRoomMetaLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomMetaLauncher>(
            s.Resolve<IEventRoomStorage>(), s.Resolve<IEventRoomCutSceneController>(), s.Resolve<ui::IUiController>(),
            s.Resolve<app::IFiberManager>(), s.TryResolve<meta::IRewardProgressBarController>(),
            s.TryResolve<IEventRoomRewardBoxController>(), s.TryResolve<ui::IPanelsStorage>());
      });
  // One binding serves both IMetaCameraController and IUICamera, so the two sides work on the same
  // camera.
  scope.Bind<EventRoomCamera>().As<meta::IMetaCameraController, ui::IUICamera, engine::IDisposable>();

  scope.Bind<EventRoomHomePanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomHomePanel>(
            s.Resolve<ui::LazyView<EventRoomHomePanelView>>().Get(), s.Resolve<app::IContextSwitcherController>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>(), s.Resolve<ui::IUiController>(),
            s.Resolve<IEventRoomStorage>(), s.Resolve<IEventRoomQuestStorage>(), s.Resolve<economy::ICurrencyStorage>(),
            s.Resolve<app::IDateTimeProvider>(), s.TryResolve<IEventRoomQuestTaskShowController>(),
            s.Resolve<IEventRoomAlertWindow>());
      });
  scope.Bind<EventRoomPreviewPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, app::ICommonInitializable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomPreviewPanel>(s.Resolve<ui::LazyView<EventRoomPreviewPanelView>>().Get(),
                                                       s.Resolve<ui::IPanelAttachSettingsProvider>(),
                                                       s.Resolve<ui::IUiController>(), s.Resolve<IEventRoomStorage>());
      });
  // The bar's panel over the bar MetaEventRoomRewardInstaller binds.
  scope.Bind<EventRoomProgressBar>().As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel>().FromFactory(
      [](Scope& s) {
        return std::make_unique<EventRoomProgressBar>(
            s.Resolve<ui::LazyView<EventRoomProgressBarView>>().Get(), s.Resolve<IEventRoomQuestState>(),
            s.Resolve<meta::IRewardProgressBarBuilder>(), s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  BindEventRoomValuePanel(scope, true);
  scope.Bind<EventRoomTimerPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, app::ICommonInitializable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomTimerPanel>(s.Resolve<ui::LazyView<EventRoomTimerPanelView>>().Get(),
                                                     s.Resolve<IEventRoomTimerController>(),
                                                     s.Resolve<app::ITimeFormatter>(), s.Resolve<IEventRoomStorage>(),
                                                     s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  // The room scene's own clock of the event.
  scope.Bind<EventRoomTimerController>().As<IEventRoomTimerController, app::IUpdatable, engine::IDisposable>();
  scope.Bind<EventRoomMetaHardTutorialConfigProvider>().As<meta::IHardTutorialConfigProvider>();

  // The shared cutscene player with the room's runner.
  scope.Bind<meta::CutsceneStepExecutorStorage>().As<meta::ICutsceneStepExecutorStorage, engine::IDisposable>();
  scope.Bind<meta::CutsceneModelStorage>().As<meta::ICutsceneModelStorage, engine::IDisposable>();
  scope.Bind<meta::CutsceneWindow>().As<ui::IWindow>();
  // The cutscene player is bound as a camera blocker and a touch blocker too, so input code can
  // consult it through those interfaces without knowing about cutscenes.
  scope.Bind<meta::CutscenesController>()
      .As<contracts::ICutscenesController, app::ICameraBlocker, app::ITouchBlocker, engine::IDisposable>();
  scope.Bind<meta::CutsceneUtil>().As<meta::ICutsceneUtil>();
  scope.Bind<EventRoomCutSceneController>().As<IEventRoomCutSceneController, engine::IDisposable>();
  scope.Bind<EventRoomCutSceneExecutor>().As<meta::ICutsceneExecutor, engine::IDisposable>();

  scope.Bind<EventRoomTutorWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  scope.Bind<EventRoomPreviewWindow>().As<ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<EventRoomAlertWindow>()
      .As<IEventRoomAlertWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  BindEventRoomSettingsProvider(scope);
  meta::BindNameProvider(scope);

  // The room's own steps: its dialog lines, items shown and clutter (animated on the room's
  // own views), the dialog's hiding over the room's overlay.
  scope.Bind<EventRoomDialogStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<EventRoomDisableObjectStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<EventRoomEnableObjectStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<EventRoomSetObjectVariantStepExecution>().As<meta::ICutsceneStepExecutor>();
  // Besides being a step it is bound to hear finished window switches, as
  // ShowBuildMenuStepExecutor is below. Dropping that interface would leave it without those
  // calls.
  scope.Bind<EventRoomHideDialogWindowExecutor>().As<meta::ICutsceneStepExecutor, ui::IAfterWindowSwitchListener>();
  scope.Bind<EventRoomHideGarbageStepExecutor>().As<meta::ICutsceneStepExecutor>();
  // The scene controller is optional for this step and may be null; the temporary building state
  // is required.
  scope.Bind<EventRoomPlayGarbageAnimation>().As<meta::ICutsceneStepExecutor>().FromFactory([](Scope& s) {
    return std::make_unique<EventRoomPlayGarbageAnimation>(s.TryResolve<IEventRoomSceneController>(),
                                                           s.Resolve<ITemporaryEventRoomBuildingStateStorage>());
  });
  scope.Bind<EventRoomShowGarbageStepExecutor>().As<meta::ICutsceneStepExecutor>();
  // The shared steps a room's cutscene plays beside its own: title cards, the letterbox,
  // sounds, the design window and pauses.
  scope.Bind<meta::FrontScreenBlockerExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::CinemaViewStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::PlaySoundStepExecutor>().As<meta::ICutsceneStepExecutor>();
  scope.Bind<meta::ShowBuildMenuStepExecutor>().As<meta::ICutsceneStepExecutor, ui::IAfterWindowSwitchListener>();
  scope.Bind<meta::WaitForSecondsStepExecutor>().As<meta::ICutsceneStepExecutor>();

  // The scene view comes from MetaEventRoomSceneInstaller. LeaveRoomForHome gives an empty
  // function when there is no scene switcher, and a null building window means that the first-edit
  // effect is not wired; the controller checks for both.
  scope.Bind<EventRoomSceneController>().As<IEventRoomSceneController, app::ICommonInitializable>().FromFactory(
      [](Scope& s) {
        return std::make_unique<EventRoomSceneController>(
            s.Resolve<EventRoomSceneView>(), s.Resolve<IEventRoomSettingsProvider>(),
            s.Resolve<meta::IBuildingFactory>(), s.Resolve<IEventRoomItemsStorage>(),
            s.Resolve<IEventRoomProxyBuildingStateStorage>(), LeaveRoomForHome(s),
            s.TryResolve<meta::IBuildingWindow>());
      });
  // NonLazy has it made with the scene instead of at its first use. Only the meta story controller
  // may be absent; the other six dependencies must be bound.
  scope.Bind<MetaEventRoomCompleteController>()
      .As<IEventRoomCompleteController, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<MetaEventRoomCompleteController>(
            s.Resolve<IEventRoomStorage>(), s.Resolve<IEventRoomItemsStorage>(),
            s.Resolve<IEventRoomSettingsProvider>(), s.Resolve<app::IDateTimeProvider>(),
            s.Resolve<IEventRoomTimerController>(), s.Resolve<IEventRoomQuestController>(),
            s.TryResolve<IMetaStoryEventRoomController>());
      })
      .NonLazy();
  scope.Bind<EventRoomStartController>().As<IEventRoomStartController, engine::IDisposable>();

  // The days and the quests the room's tasks are made of; the room's graphs hold the home
  // scene's step kinds.
  meta::MetaDaySettingsInstaller(scope);
  meta::BindCutsceneStepKinds(scope, meta::HomeSceneCutsceneStepKinds);
  scope.Bind<meta::BuiltinCutsceneGraphLoader>()
      .As<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>, engine::IDisposable>();
  meta::MetaQuestInstaller(scope);

  ui::BindSingleElement<EventRoomQuestConfirmWindowView>(scope, root, kRoomQuestConfirmWindowView);
  // The progress bar panel and the reward box controller both resolve this interface, so they work
  // from one source of progress.
  scope.Bind<EventRoomQuestStateView>().As<IEventRoomQuestState>();
  scope.Bind<EventRoomQuestExecutor>().As<IEventRoomQuestExecutor>();
  scope.Bind<EventRoomQuestDatabase>().As<EventRoomQuestDatabase, IEventRoomQuestDatabase>();
  scope.Bind<EventRoomQuestController>().As<IEventRoomQuestController, app::IOrderedInitializable>();
  scope.Bind<EventRoomQuestBuilder>().As<IEventRoomQuestBuilder>();
  scope.Bind<EventRoomQuestConfirmWindow>()
      .As<IEventRoomQuestConfirmWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();

  // The quest bubbles under the canvas's EventRoomQuests point.
  scope.Bind<EventRoomQuestTaskShowController>()
      .As<IEventRoomQuestTaskShowController, ui::IBeforeWindowSwitchListener, engine::IDisposable>()
      .NonLazy();
  BindEventRoomQuestPanelFactories(scope, root);
  // The constructor subscribes to the bar's update event, so an update raised before the
  // controller exists would not reach it; NonLazy creates it without waiting for a first resolve.
  // With no reward memory bound the reward is shown but not stored, and with no transactions the
  // writes are not grouped.
  scope.Bind<EventRoomRewardBoxController>()
      .As<IEventRoomRewardBoxController, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomRewardBoxController>(
            s.Resolve<IEventRoomSettingsProvider>(), s.Resolve<IEventRoomQuestState>(),
            s.Resolve<IEventRoomProgressBarController>(), s.Resolve<economy::IRewardsController>(),
            s.TryResolve<economy::IRewardMemoryStorage>(), s.TryResolve<storage::IStorageTransactions>());
      })
      .NonLazy();
  scope.Bind<meta::TouchControllerInputRules>().As<meta::ITouchControllerInputRules>();
}

// Binds the two components that the scene's own objects must supply. A missing one throws here
// with the name of the root object, so the scene fails while it is installed and not later, when a
// factory asks for the component.
void MetaEventRoomSceneInstaller(Scope& scope, engine::GameObject& root) {
  auto* view = root.GetComponent<EventRoomSceneView>();
  if (!view)
    throw std::runtime_error("MetaEventRoomSceneInstaller: the scene's object \"" + root.Name() +
                             "\" has no EventRoomSceneView component");
  scope.BindInstance(*view);
  // Unlike the scene view, which has to be on the root itself, the camera view is searched for
  // among the children.
  auto* camera = root.GetComponentInChildren<EventRoomCameraView>();
  if (!camera)
    throw std::runtime_error("MetaEventRoomSceneInstaller: the scene's object \"" + root.Name() +
                             "\" has no EventRoomCameraView in its children");
  // The platform is handed over before the camera view is bound, so whoever resolves the view
  // finds it set. With no Application in the scope the view goes without one.
  if (auto* app = scope.TryResolve<engine::Application>()) camera->SetPlatform(&app->Platform());
  scope.BindInstance(*camera).As<EventRoomCameraView, meta::IMetaCameraView>();
}

// Called both by the feature installer and by MetaEventRoomInstaller, so it can run twice on one
// library. The checks by type name keep the components registered directly here from being
// registered again.
void RegisterEventRoomSceneComponents(engine::TemplateLibrary& templates) {
  if (!templates.HasComponentType("EventRoomLocationView")) RegisterEventRoomLocationComponents(templates);
  // The string is the name by which a template refers to the component, and the function attaches
  // it to the object being built. The template's properties are ignored, as this view has none to
  // read.
  if (!templates.HasComponentType("EventRoomSceneView"))
    templates.RegisterComponent("EventRoomSceneView",
                                [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                  return o.AddComponent<EventRoomSceneView>();
                                });
  if (!templates.HasComponentType("EventRoomCameraView"))
    templates.RegisterComponent("EventRoomCameraView",
                                [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                  return o.AddComponent<EventRoomCameraView>();
                                });
  RegisterEventRoomPanelComponents(templates);
  if (!templates.HasComponentType("EventRoomHomePanelView"))
    templates.RegisterComponent("EventRoomHomePanelView",
                                [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                  return o.AddComponent<EventRoomHomePanelView>();
                                });
  RegisterEventRoomLaunchComponents(templates);
  RegisterEventRoomPreviewComponents(templates);
}

void EventRoomSceneFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventRoomSceneComponents(templates);
  RegisterEventRoomQuestViewComponents(templates);
}

// Each name here is the key by which an installer is found, so renaming one breaks whatever lists
// it. Registering only stores the functions; they run later, with the scope and the root of the
// scene being set up.
void EventRoomSceneFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                             const app::FeatureContext& context) {
  // contentDir is copied into the lambda because context is a reference to the caller's object,
  // which need not live until the installer runs.
  registry.Register("MetaEventRoomInstaller", [dir = context.contentDir](Scope& s, engine::GameObject& root) {
    MetaEventRoomInstaller(s, root, dir);
  });
  // The path is put together now and kept in the lambda: a contentDir of content gives
  // content/events/room/camera_zooming.json.
  registry.Register("EventRoomCameraZoomingInstaller", [file = context.contentDir + "/events/room/camera_zooming.json"](
                                                           Scope& s, engine::GameObject& root) {
    EventCameraZoomingInstaller(s, root, file, "EventRoomCameraZoomingInstaller");
  });
  registry.Register("MetaEventRoomSceneInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventRoomSceneInstaller(s, root); });
  // The progress panel bound in MetaEventRoomInstaller asks for the bar's builder with Resolve,
  // not TryResolve, so a scene that uses that installer needs this one as well.
  registry.Register("MetaEventRoomRewardInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventRoomRewardInstaller(s, root); });
  // The diner's lives and their window, in the room.
  registry.Register("MetaEventRoomHealthInstaller", [](Scope& s, engine::GameObject& root) {
    economy::SceneHealthInstaller(s);
    economy::HealthWindowInstaller(s, root, "ui/windows/health_window");
  });
  registry.Register("EventRoomSpecialOffersInstaller", [dir = context.contentDir](Scope& s, engine::GameObject& root) {
    EventRoomSpecialOffersInstaller(s, root, dir);
  });
  // Only the paths are fixed here. The files are read each time the installer runs, so a bad file
  // shows up when the scene is installed and not at registration.
  const std::string touchFile = context.contentDir + "/meta/camera/touch_input.json";
  const std::string handlerFile = context.contentDir + "/meta/interaction/object_touch_handler.json";
  registry.Register("EventRoomObjectInteractionInstaller", [touchFile, handlerFile](Scope& s,
                                                                                    engine::GameObject& root) {
    auto touch = engine::LoadFile(touchFile, meta::ReadTouchControllerConfig);
    auto handler = engine::LoadFile(handlerFile, meta::ReadObjectTouchHandlerConfig);
    // Both files have been read before either is tested, but the message carries one error: if
    // both fail, it is the one for touch_input.json. Returning here adds nothing to the scope and
    // does not throw.
    if (!touch || !handler) {
      engine::Log::Error("EventRoomObjectInteractionInstaller: " + (!touch ? touch.Error() : handler.Error()).Text() +
                         "; no room item can be pressed");
      return;
    }
    // The two configs are moved out of their results, which is why this comes after the error
    // check: a failed result has no value to give.
    EventRoomObjectInteractionInstaller(s, root, std::move(*touch), std::move(*handler));
  });
  registry.Register("EventRoomBuildingInstaller",
                    [](Scope& s, engine::GameObject& root) { EventRoomBuildingInstaller(s, root); });
  // The goals come from the board's folder, not from events/room. Only the path is handed on;
  // nothing is opened here.
  const std::string goals = context.contentDir + "/board/goals.json";
  registry.Register("EventRoomPlayCoreInstaller",
                    [goals](Scope& s, engine::GameObject& root) { EventRoomPlayCoreInstaller(s, root, goals); });
  registry.Register("EventRoomMetaAnalyticsInstaller",
                    [](Scope& s, engine::GameObject&) { EventRoomMetaAnalyticsInstaller(s); });
}

}  // namespace events
