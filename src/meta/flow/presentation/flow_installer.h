#pragma once
// The entry of the home scene's flow: the intro of each start, the launch queue, the
// way into a level (play panel, opening behaviour, play-level window) and the run
// controller that hands the level over to the level scene.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace meta {

struct EventsLaunchData;
struct IntroCutscenesAsset;

// Template component types "MetaPlayLevelPanelView" (the level reward window has its own
// "PlayLevelPanelView") and "PlayPanelVariantView".
void RegisterFlowComponents(engine::TemplateLibrary& library);

// Home scenes: IntroSelector (made with the scene, so it hears the end of the
// initialisation), NoIntroController and NotEndedCutsceneShower. Needs
// IInitializeMediator and IEventsLaunchController; takes IQuestBuilder and
// IQuestCutscenesController when bound.
void CommonIntroInstaller(engine::di::Scope& scope);
// The story home scene, beside CommonIntroInstaller: FirstPlayIntroController and
// DayStartIntroController (which takes IMissedDayRewardController when bound). Needs
// IPlayerProgressStorage, IHardTutorialStateStorage, IContextSwitcherController,
// ICurtainsController; the opening plays from `introCutscenes` through
// ICutscenesController and the cutscene graph loader, named by IHardTutorialConfigProvider.
void MetaIntroInstaller(engine::di::Scope& scope, IntroCutscenesAsset introCutscenes);

// Home scenes: EventsLaunchDataProvider over `defaultSettings`, EventsLaunchController
// (over every IEventLauncher of the scene) and the WaitCurtainsLauncher. Needs
// IConfigDatabase, ILauncherController, ICurtainsController, IScreenTouchBlocker.
void EventsLaunchInstaller(engine::di::Scope& scope, EventsLaunchData defaultSettings);

// Home scenes: RunCoreController over every ICoreDataController of the scene. Needs
// IContextSwitcherController and the project's RunCoreData.
void MetaRunCoreContextInstaller(engine::di::Scope& scope);

// The story home scene: StoryCoreDataController, over the IEventStoryProgressController
// when one is bound (without it the story's runs are not cut short). Needs
// IMainStoryLevelNameProvider.
void MetaStoryCoreDataContextInstaller(engine::di::Scope& scope);

// A scene that starts the next story level (the diner, the event room): the goal icons
// (from `goalsContent` when the scope has no IGoalIconProvider), the play-level window's
// views (`levelWindowView`, made under `root` on first use), PlayLevelWindow, the shared
// view builders and pre-boost controller, PlayLevelWindowContextFactory,
// PlayLevelWindowOpeningBehaviour and PlayLevelStoryContextBuilder. Needs what
// PlayLevelWindowViewsInstaller needs, IRunCoreController, IPlayerProgressStorage,
// IContentLimitDataProvider, IHealthController, IUiController, ILevelDataProvider,
// IMainStoryLevelNameProvider, ICurtainsController.
void MetaPlayLevelWindowInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& goalsContent,
                                  std::string levelWindowView = "ui/windows/play_level_window");
// The goal icons read from `goalsContent` (a file that does not read leaves none), as
// one GoalIconDatabaseAsset instance.
void GoalIconDatabaseInstaller(engine::di::Scope& scope, const std::string& goalsContent);

// The story home scene: the play panel's view (`playLevelPanelView`) and the window's
// views, made under `root` on first use; what MetaPlayLevelWindowInstaller binds; then
// PlayLevelPanel, which needs IPanelAttachSettingsProvider too.
void MetaPlayCoreInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& goalsContent,
                           std::string playLevelPanelView = "ui/panels/play_level_panel",
                           std::string levelWindowView = "ui/windows/play_level_window");

// The project's installer of the home scene's stand-ins: the stand-ins are the scene's
// own, so it binds nothing in the project scope.
void MetaStubsInstaller(engine::di::Scope& scope);

class FlowFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterFlowComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // GlobalMissDayRewardInstaller, MetaStubsInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "CommonIntroInstaller", "MetaIntroInstaller" (the openings from
  // "<contentDir>/meta/intro_cutscenes.json"; unreadable: logged, empty, so the first
  // visit goes straight into level 1), "EventsLaunchInstaller" (its default
  // list from "<contentDir>/meta/events_launch.json"; unreadable: logged, empty),
  // "MetaMissDayRewardInstaller" and "MetaSingleTriggersInstaller" (their cutscene
  // databases from "<contentDir>/meta/miss_day_cutscenes.json" and
  // "<contentDir>/meta/single_trigger_cutscenes.json"; unreadable: logged, empty),
  // "MetaRunCoreContextInstaller", "MetaStoryCoreDataContextInstaller" and
  // "MetaPlayCoreInstaller" (goal icons from
  // "<contentDir>/board/goals.json").
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
