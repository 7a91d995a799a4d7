/*
 * Binds the home scene's flow and registers the functions that do it under fixed names.
 * FlowFeatureInstaller is the way in: it registers template components, binds project services and
 * gives the registry one lambda per scene installer, which loads the installer's content file,
 * where it has one, before binding. The play panel's installer builds on the play-level window's,
 * because the panel opens that window through the opening behaviour bound there. Intros,
 * launchers, core data controllers and context builders are bound apart from the class that
 * gathers them.
 */
#include "meta/flow/presentation/flow_installer.h"

#include <memory>
#include <utility>

#include "app/curtains.h"
#include "app/launcher.h"
#include "app/scene_switching.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/presentation/goal_icons.h"
#include "board/loading/level_data_sources.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/lives/health.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/flow/core_data_controllers.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/intro.h"
#include "meta/flow/missed_day_reward.h"
#include "meta/flow/missed_day_reward_installer.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/flow/run_core.h"
#include "meta/flow/single_triggers_installer.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_task_execution.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"

namespace meta {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

// The names are what templates refer to, so renaming one here means renaming it in the templates.
// Each callback adds the component to the object being built and returns it.
void RegisterFlowComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("MetaPlayLevelPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<PlayLevelPanelView>();
                            });
  library.RegisterComponent("PlayPanelVariantView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<PlayPanelVariantView>();
                            });
}

void CommonIntroInstaller(Scope& scope) {
  scope.Bind<NotEndedCutsceneShower>().As<INotEndedCutsceneShower, engine::IDisposable>();
  scope.Bind<NoIntroController>().As<IIntroController>();
  // Own collects every IIntroController of the scope, so an intro joins the choice by being bound
  // under that interface and the selector needs no change. Nothing here resolves the selector,
  // hence NonLazy.
  scope.Bind<IntroSelector>()
      .With<Own<IIntroController>, app::IInitializeMediator, Optional<IQuestBuilder>>()
      .NonLazy();
}

void MetaIntroInstaller(Scope& scope, IntroCutscenesAsset introCutscenes) {
  // The factory separates what the intro must have from what it can lack: Resolve is used for
  // progress, tutorial state, the context switcher and the curtains, TryResolve for the tutorial
  // config, the cutscenes controller and the graph loader. A scene without cutscene services can
  // therefore still build this intro.
  scope.Bind<FirstPlayIntroController>()
      .As<IIntroController, contracts::ICutsceneAnalyticsEventSender, engine::IDisposable>()
      .FromFactory([introCutscenes = std::move(introCutscenes)](Scope& s) {
        return std::make_unique<FirstPlayIntroController>(
            s.Resolve<storage::IPlayerProgressStorage>(), s.Resolve<IHardTutorialStateStorage>(),
            s.TryResolve<IHardTutorialConfigProvider>(), s.TryResolve<contracts::ICutscenesController>(),
            s.TryResolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>(),
            s.Resolve<app::IContextSwitcherController>(), s.Resolve<app::ICurtainsController>(), introCutscenes);
      });
  scope.Bind<DayStartIntroController>().As<IIntroController>();
}

void EventsLaunchInstaller(Scope& scope, EventsLaunchData defaultSettings) {
  // The factory carries the defaults because they are a plain value read from a file, not
  // something the scope could resolve. They reach the provider together with the configuration
  // database.
  scope.Bind<EventsLaunchDataProvider>().As<IEventsLaunchDataProvider, app::IDataInitializable>().FromFactory(
      [defaultSettings = std::move(defaultSettings)](Scope& s) {
        return std::make_unique<EventsLaunchDataProvider>(s.Resolve<config::IConfigDatabase>(), defaultSettings);
      });
  // The window-switch interface is bound as well, so the controller hears of window changes, not
  // only of direct calls. CutscenesController is optional here: a scene that does not bind it can
  // still run the launch queue.
  scope.Bind<EventsLaunchController>()
      .As<IEventsLaunchController, ui::IAfterWindowSwitchListener>()
      .With<IEventsLaunchDataProvider, app::ILauncherController, ui::IUiController, Own<app::IEventLauncher>,
            storage::IDebugConsoleStorage, Optional<CutscenesController>>();
  scope.Bind<WaitCurtainsLauncher>().As<app::IEventLauncher, app::ILauncher>();
}

void MetaRunCoreContextInstaller(Scope& scope) {
  // A further kind of level scene plugs in by binding another ICoreDataController; the run
  // controller receives it through Own.
  scope.Bind<RunCoreController>()
      .As<IRunCoreController>()
      .With<app::IContextSwitcherController, Own<ICoreDataController>, storage::RunCoreData>();
}

void MetaStoryCoreDataContextInstaller(Scope& scope) {
  scope.Bind<StoryCoreDataController>()
      .As<ICoreDataController>()
      .With<Optional<IEventStoryProgressController>, board::IMainStoryLevelNameProvider>();
}

void GoalIconDatabaseInstaller(Scope& scope, const std::string& goalsContent) {
  // Only the icons of the goals content are kept. They are moved out into an asset that the scope
  // owns from then on.
  auto content = engine::LoadOrDefault("MetaPlayCoreInstaller", goalsContent, board::ReadGoalsContent);
  scope.BindInstance(std::make_unique<board::GoalIconDatabaseAsset>(std::move(content.Icons)));
}

void MetaPlayLevelWindowInstaller(Scope& scope, engine::GameObject& root, const std::string& goalsContent,
                                  std::string levelWindowView) {
  // A provider that is already bound wins: the goals file is then not even read, and no second
  // IGoalIconProvider is added to the scope.
  if (!scope.HasBinding<board::IGoalIconProvider>()) {
    GoalIconDatabaseInstaller(scope, goalsContent);
    scope.Bind<board::GoalIconProvider>().As<board::IGoalIconProvider>();
  }
  board::PlayLevelWindowViewsInstaller(scope, root, std::move(levelWindowView));
  scope.Bind<PlayLevelWindow>().As<IPlayLevelWindow, ui::IWindow, ui::IAttachableUiElement>();
  scope.Bind<PlayLevelWindowContextFactory>().As<IPlayLevelWindowContextFactory>();
  scope.Bind<PlayLevelWindowOpeningBehaviour>()
      .As<ui::IPlayLevelWindowOpeningBehaviour, ui::IAfterWindowSwitchListener>();
  // This builder is what gives the context factory its entry for the story scene. Without it
  // CreateContext would return nullptr for CoreStory, and a tap on play would open no window.
  scope.Bind<PlayLevelStoryContextBuilder>().As<IPlayLevelWindowContextBuilder>();
}

void MetaPlayCoreInstaller(Scope& scope, engine::GameObject& root, const std::string& goalsContent,
                           std::string playLevelPanelView, std::string levelWindowView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The feature's RegisterComponents may have filled the library already. Both component types are
  // registered together, so finding the first one shows that the second is there too.
  if (!templates.HasComponentType("MetaPlayLevelPanelView")) RegisterFlowComponents(templates);
  ui::BindSingleElement<PlayLevelPanelView>(scope, root, std::move(playLevelPanelView));
  MetaPlayLevelWindowInstaller(scope, root, goalsContent, std::move(levelWindowView));
  scope.Bind<PlayLevelPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel,
          economy::IRewardItemTargetPanel, app::ICommonInitializable>()
      .FromFactory([](Scope& s) {
        // Get() is called while the panel is being built, because the panel keeps a plain
        // reference to its view and hands the view's address to its base class. Making the panel
        // therefore makes the view.
        return std::make_unique<PlayLevelPanel>(
            s.Resolve<ui::LazyView<PlayLevelPanelView>>().Get(), s.Resolve<storage::IPlayerProgressStorage>(),
            s.Resolve<contracts::ILocalization>(), s.Resolve<config::IContentLimitDataProvider>(),
            s.Resolve<board::ILevelDataProvider>(), s.Resolve<board::IMainStoryLevelNameProvider>(),
            s.Resolve<ui::IPlayLevelWindowOpeningBehaviour>(), s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
}

void FlowFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) { RegisterFlowComponents(templates); }

void MetaStubsInstaller(Scope&) {}

// Both calls bind into the project scope, so what they add must not depend on services that a home
// scene binds.
void FlowFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalMissDayRewardInstaller(scope);
  MetaStubsInstaller(scope);
}

// Paths are put together once, at registration, and captured by value, so the lambdas do not
// depend on `context` staying alive. The files are read when an installer runs, so each run reads
// its file again. With a contentDir of "data", the intro file is "data/meta/intro_cutscenes.json".
void FlowFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                   const app::FeatureContext& context) {
  registry.Register("CommonIntroInstaller", [](Scope& s, engine::GameObject&) { CommonIntroInstaller(s); });
  const std::string introCutscenes = context.contentDir + "/meta/intro_cutscenes.json";
  registry.Register("MetaIntroInstaller", [introCutscenes](Scope& s, engine::GameObject&) {
    MetaIntroInstaller(s, engine::LoadOrDefault("MetaIntroInstaller", introCutscenes, ReadIntroCutscenesAsset));
  });
  const std::string launchList = context.contentDir + "/meta/events_launch.json";
  registry.Register("EventsLaunchInstaller", [launchList](Scope& s, engine::GameObject&) {
    EventsLaunchInstaller(s, engine::LoadOrDefault("EventsLaunchInstaller", launchList, ReadEventsLaunchData));
  });
  const std::string missDayCutscenes = context.contentDir + "/meta/miss_day_cutscenes.json";
  registry.Register("MetaMissDayRewardInstaller", [missDayCutscenes](Scope& s, engine::GameObject&) {
    MetaMissDayRewardInstaller(s, engine::LoadOrDefault("MetaMissDayRewardInstaller", missDayCutscenes,
                                                        contracts::ReadCutsceneGraphDatabaseAsset));
  });
  const std::string triggerCutscenes = context.contentDir + "/meta/single_trigger_cutscenes.json";
  registry.Register("MetaSingleTriggersInstaller", [triggerCutscenes](Scope& s, engine::GameObject&) {
    MetaSingleTriggersInstaller(s, engine::LoadOrDefault("MetaSingleTriggersInstaller", triggerCutscenes,
                                                         contracts::ReadCutsceneGraphDatabaseAsset));
  });
  registry.Register("MetaRunCoreContextInstaller",
                    [](Scope& s, engine::GameObject&) { MetaRunCoreContextInstaller(s); });
  registry.Register("MetaStoryCoreDataContextInstaller",
                    [](Scope& s, engine::GameObject&) { MetaStoryCoreDataContextInstaller(s); });
  const std::string goals = context.contentDir + "/board/goals.json";
  // The view names are left out, so the defaults declared in the header apply to both the panel
  // and the window.
  registry.Register("MetaPlayCoreInstaller",
                    [goals](Scope& s, engine::GameObject& root) { MetaPlayCoreInstaller(s, root, goals); });
}

}  // namespace meta
