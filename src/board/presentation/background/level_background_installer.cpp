/*
 * Wires the level background into a scene scope: the picture database and the view are bound at
 * once, while the controller is built later from them. The general installer leaves the progress
 * provider to its caller; the story-level one loads the database from JSON and binds that provider
 * itself. The feature class hands the template component and the story installer to the app.
 */
#include "board/presentation/background/level_background_installer.h"

#include <memory>

#include "board/input/presentation/game_camera.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/player_records.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/windows/template_view.h"

namespace board {

using engine::di::Scope;

void RegisterLevelBackgroundComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "LevelBackgroundView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        const int type = p.GetInt("backgroundType", static_cast<int>(EBackgroundType::Core));
        // The range is tested on the plain int, before the cast and before the component is added:
        // 0 or 5 goes to p.Fail. A missing property reads as Core and passes.
        if (type < 1 || type > 4) p.Fail("backgroundType", "expected 1 (Core) to 4 (EventTrain)");
        const float aspect = p.GetFloat("pictureAspect", 0.0f);
        if (aspect < 0.0f) p.Fail("pictureAspect", "must not be negative");
        auto& view = object.AddComponent<LevelBackgroundView>();
        view.SetBackgroundPath(p.GetString("background", "Background"));
        view.SetBackgroundType(static_cast<EBackgroundType>(type));
        view.SetPictureAspect(aspect);
        return view;
      });
}

void LevelBackgroundInstaller(Scope& scope, engine::GameObject& root, CoreBackgroundDatabase database,
                              const std::string& viewTemplate, EBackgroundType backgroundType) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The view's component type must be known before the template is instantiated below; the check
  // avoids a second registration when the feature has already made it.
  if (!templates.HasComponentType("LevelBackgroundView")) RegisterLevelBackgroundComponents(templates);
  scope.BindInstance(std::make_unique<CoreBackgroundDatabase>(std::move(database)));
  scope.BindInstance(ui::InstantiateTemplateView<LevelBackgroundView>(templates, viewTemplate, root));
  // The factory runs when the controller is built, not here, so the progress provider may be bound
  // after this call, as CoreLevelBackgroundInstaller does. Without an IGameCamera the controller
  // gets null.
  scope.Bind<LevelBackgroundController>().As<app::ICommonInitializable, engine::IDisposable>().FromFactory(
      [backgroundType](Scope& s) {
        return std::make_unique<LevelBackgroundController>(
            s.Resolve<LevelBackgroundView>(), s.TryResolve<IGameCamera>(), s.Resolve<ui::ICanvasMatch>(),
            s.Resolve<CoreBackgroundDatabase>(), s.Resolve<contracts::IFetchablesAtlasedController>(),
            s.Resolve<IBackgroundProgressProvider>(), s.Resolve<engine::IRandomSource>(), backgroundType);
      });
}

void CoreLevelBackgroundInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  LevelBackgroundInstaller(scope, root,
                           engine::LoadOrDefault("CoreLevelBackgroundInstaller", contentDir + "/board/backgrounds.json",
                                                 ReadCoreBackgroundDatabase),
                           kLevelBackgroundView, EBackgroundType::Core);
  scope.Bind<BackgroundStoryProgressProvider>().As<IBackgroundProgressProvider>();
}

void BoardBackgroundFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterLevelBackgroundComponents(templates);
}

void BoardBackgroundFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                              const app::FeatureContext& context) {
  // The lambda keeps its own copy of contentDir, since context is only a reference and the lambda
  // is called later, with a scene's scope.
  registry.Register("CoreLevelBackgroundInstaller",
                    [contentDir = context.contentDir](Scope& s, engine::GameObject& root) {
                      CoreLevelBackgroundInstaller(s, root, contentDir);
                    });
}

}  // namespace board
