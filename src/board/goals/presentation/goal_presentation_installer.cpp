/*
 * Fills a level scene's scope with what shows the goals, and stops the scene's build by exception
 * when a designer file is bad. CoreGoalPresentationInstaller reads both files first, then makes
 * the panel view at once, because the later bindings hand that one instance around. The pools, the
 * effects factory, the slot builder and the panel are bound as factories that resolve their needs
 * from the scope when they run, so the order among those bindings is free. The goal model and the
 * other level services must come from other installers of the same scope.
 */
#include "board/goals/presentation/goal_presentation_installer.h"

#include <stdexcept>

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/presentation/goal_movement_effects.h"
#include "board/goals/presentation/goal_panel_view.h"
#include "board/goals/presentation/goals_panel.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/visual_effects.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/canvas/ui_camera.h"
#include "ui/windows/template_view.h"

namespace board {

using engine::di::Scope;

namespace {

// A level scene cannot show its goals without its looks: a bad file stops the build, named.
template <typename T, typename Parse>
T Load(const std::string& path, Parse&& parse) {
  // The parser gets the path beside the text so that its own errors can name the file, just as a
  // failed read does.
  auto read = engine::LoadFile(path, [&](const std::string& text) { return parse(text, path); });
  if (!read) throw std::runtime_error("CoreGoalPresentationInstaller: " + read.Error().Text());
  return std::move(*read);
}

}  // namespace

void RegisterGoalPresentationComponents(engine::TemplateLibrary& templates) {
  RegisterGoalPanelComponents(templates);
  RegisterGoalMovementEffectComponents(templates);
}

GoalPanelMovesAnimationConfig BindGoalPanelAnimations(Scope& scope, const std::string& contentDir) {
  // The file holds two records: the reaction clips go into the scope here, while the moves record
  // is returned for the caller to bind. Only the animations member is moved out, so moves is still
  // whole at the return.
  GoalPanelSettings panel = Load<GoalPanelSettings>(contentDir + "/board/goal_panel.json", ParseGoalPanelSettings);
  scope.BindInstance(std::make_unique<GoalPanelAnimationsDatabaseAsset>(std::move(panel.animations)))
      .As<IGoalPanelAnimationsDataProvider>();
  return panel.moves;
}

void CoreGoalPresentationInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir,
                                   const std::string& panelView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The effects parser needs the template library, which is why that is resolved first. Loading
  // comes before binding, so a bad file here throws before this installer has bound anything.
  scope.BindInstance(std::make_unique<GoalVisualEffectDatabaseAsset>(Load<GoalVisualEffectDatabaseAsset>(
      contentDir + "/board/goal_effects.json", [&](const std::string& text, const std::string& path) {
        return ParseGoalVisualEffectDatabase(text, path, templates);
      })));
  // The argument is evaluated first, so the clip provider is bound before the moves config.
  scope.BindInstance(std::make_unique<GoalPanelMovesAnimationConfig>(BindGoalPanelAnimations(scope, contentDir)));

  // The panel's view is one copy of its template for the scene's life; the lazy holder
  // destroys it with the scope.
  ui::BindSingleElement<CoreLevelGoalsPanelView>(scope, root, panelView);
  // Resolving the holder and calling Get makes the view now, during the build, so that it can be
  // given its screen and be bound by reference under both of its types.
  CoreLevelGoalsPanelView& view = scope.Resolve<ui::LazyView<CoreLevelGoalsPanelView>>().Get();
  // Without an application the view keeps a null screen, and a canvas not drawn yet then answers
  // positions in its own world.
  if (auto* app = scope.TryResolve<engine::Application>()) view.SetScreen(&app->Platform());
  scope.BindInstance(view).As<CoreLevelGoalsPanelView, ICoreLevelGoalsPanelView>();

  // Both pool factories capture this pointer, so the object has to outlive their last run; as a
  // child of the root it shares the scene's life.
  engine::GameObject* pool = &root.CreateChild("GoalPool");
  scope.Bind<app::PoolsManagerSceneBehaviour<GoalCustomMovementEffect>>()
      .As<app::IPoolsManager<GoalCustomMovementEffect>, app::IUpdatable>()
      .FromFactory([pool](Scope&) {
        return std::make_unique<app::PoolsManagerSceneBehaviour<GoalCustomMovementEffect>>(*pool);
      });
  scope.Bind<app::PoolsManagerSceneBehaviour<GoalPathMovementEffect>>()
      .As<app::IPoolsManager<GoalPathMovementEffect>, app::IUpdatable>()
      .FromFactory(
          [pool](Scope&) { return std::make_unique<app::PoolsManagerSceneBehaviour<GoalPathMovementEffect>>(*pool); });
  scope.Bind<GoalVisualEffectsFactory>().As<IGoalVisualEffectsFactory, app::IOrderedInitializable>().FromFactory(
      [](Scope& s) {
        engine::Application* app = s.TryResolve<engine::Application>();
        return std::make_unique<GoalVisualEffectsFactory>(
            s.Resolve<IVisualEffectsController>(), s.Resolve<app::IPoolsManager<GoalCustomMovementEffect>>(),
            s.Resolve<app::IPoolsManager<GoalPathMovementEffect>>(), s.Resolve<GoalVisualEffectDatabaseAsset>(),
            app ? &app->Platform() : nullptr);
      });

  // Until a scene lists the goals' own icon atlas, the slots show the drawn icons.
  scope.Bind<BuiltinGoalIconProvider>();
  scope.Bind<LevelRemainingGoalsViewBuilder>().As<ILevelRemainingGoalsViewBuilder>().FromFactory([](Scope& s) {
    // The choice falls when the builder is made, not at install time, so a provider bound by a
    // later installer still wins over the drawn icons.
    IGoalIconProvider* icons = s.TryResolve<IGoalIconProvider>();
    return std::make_unique<LevelRemainingGoalsViewBuilder>(icons ? *icons : s.Resolve<BuiltinGoalIconProvider>(),
                                                            s.Resolve<ILevelGoalModel>());
  });
  scope.Bind<CoreLevelGoalsPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, ILevelGoalPanel, IGoalPanel, ILevelLoadingEnd>()
      .FromFactory([](Scope& s) {
        // Only the camera may be missing here; a null one makes the panel answer positions in the
        // canvas's own world.
        return std::make_unique<CoreLevelGoalsPanel>(
            s.Resolve<CoreLevelGoalsPanelView>(), s.Resolve<ILevelModel>(), s.Resolve<ILevelContextProvider>(),
            s.Resolve<ILevelGoalModel>(), s.Resolve<ILevelRemainingGoalsViewBuilder>(),
            s.Resolve<ICoreLevelGoalsPanelViewMovesAnimator>(), s.Resolve<IGoalPanelAnimationsDataProvider>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>(), s.TryResolve<ui::IUICamera>());
      });
  scope.Bind<CoreLevelGoalsPanelViewMovesAnimator>().As<ICoreLevelGoalsPanelViewMovesAnimator>();
}

void GoalPresentationFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterGoalPresentationComponents(templates);
}

void GoalPresentationFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                               const app::FeatureContext& context) {
  const std::string dir = context.contentDir;
  // The directory is captured by value because the installer runs later, when the context may be
  // gone. The panel template is left at its default.
  registry.Register("CoreGoalInstaller",
                    [dir](Scope& s, engine::GameObject& root) { CoreGoalPresentationInstaller(s, root, dir); });
}

}  // namespace board
