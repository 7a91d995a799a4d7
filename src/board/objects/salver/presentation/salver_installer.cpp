/*
 * Binds the salver collection, block builder, tray controller and coin mechanic into a level
 * scope, and registers the view component and the scene installer by name. Resolving the mechanic
 * at once also puts it in place before the first level is built.
 */
#include "board/objects/salver/presentation/salver_installer.h"

#include "board/loop/interaction_context.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "board/objects/salver/presentation/salver_view.h"
#include "board/objects/salver/salver_model.h"
#include "board/ports/board_announcements.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

void CoreSalverInstaller(Scope& scope, const CoreSalverInstallerData& data) {
  scope.Bind<LevelDataModel<ISalverModel>>().As<ILevelDataModel<ISalverModel>, ILevelLoaderClearData>();
  scope.Bind<SalverLevelModelBuilder>().As<ILevelModelBuilder>();
  // The template path is copied into the factory, because data may be the default temporary, gone
  // by the time the factory runs. TryResolve may give null, which the controller checks before
  // use.
  scope.Bind<SalverViewController>().As<ISalverViewController, ILevelViewInitialize>().FromFactory(
      [view = data._salverView](Scope& s) {
        return std::make_unique<SalverViewController>(
            s.Resolve<ILevelDataModel<ISalverModel>>(), s.Resolve<IBlockViewFactory>(),
            s.TryResolve<IVisualEffectsFactory>(), s.TryResolve<IAnimatedLayerController>(), view);
      });
  // Made at once: it learns the salvers only as they are put, from the first level on.
  scope.Bind<SalverController>().As<ISalverController>().NonLazy();
}

void SalverFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterSalverComponents(templates);
}

void SalverFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // Called without data, so a scene gets the default template path.
  registry.Register("CoreSalverInstaller", [](Scope& s, engine::GameObject&) { CoreSalverInstaller(s); });
}

}  // namespace board
