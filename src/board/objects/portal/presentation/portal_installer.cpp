/*
 * Binds the portal objects into a level scene and registers the names by which content reaches
 * them. The scene installer reads the two marker templates from the designer file, then hands them
 * to the overload that makes the bindings, where interfaces lead the mechanic to the animator and
 * the animator to the marker controller. The component registration lets templates carry a marker
 * view.
 */
#include "board/objects/portal/presentation/portal_installer.h"

#include "app/main_loop.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/objects/portal/portals.h"
#include "board/objects/portal/presentation/portal_views.h"
#include "board/ports/block_animator.h"
#include "board/ports/level_view.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/view_blueprints.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

void CoreBlockPortalInstaller(Scope& scope, const CoreBlockPortalInstallerData& data) {
  scope.Bind<PortalLevelModelBuilder>().As<ILevelModelBuilder>();
  scope.Bind<BlockPortalAnimator>().As<IBlockPortalAnimator, app::IOrderUpdatable, app::IUpdatable, IBlockAnimator>();
  scope.Bind<BlockPortalMechanic>().As<IMechanic, ILevelLoadingEnd, IStateContextMechanic, IContextClient>();
  // The two template names are plain strings, so a factory passes them beside the resolved library
  // and scene. It captures data by value because the other overload passes a local that is gone
  // once it returns.
  scope.Bind<BlockPortalViewFactory>().As<IBlockPortalViewFactory>().FromFactory([data](Scope& s) {
    return std::make_unique<BlockPortalViewFactory>(s.Resolve<engine::TemplateLibrary>(), s.Resolve<engine::Scene>(),
                                                    data._portalInView, data._portalOutView);
  });
  scope.Bind<PortalViewController>().As<IPortalViewController, ILevelViewInitialize>();
}

void CoreBlockPortalInstaller(Scope& scope, const std::string& contentDir) {
  CoreBlockPortalInstallerData data;
  LoadBlueprints("CoreBlockPortalInstaller", contentDir + "/board/portals.json", "CoreBlockPortalInstaller",
                 {{"_portalInView", &data._portalInView}, {"_portalOutView", &data._portalOutView}});
  CoreBlockPortalInstaller(scope, data);
}

void PortalFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "BlockPortalView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<BlockPortalView>();
        ReadMarkerViewProperties(view, object, p);
        // Without an "effect" property the view keeps its own default, the child named Effect.
        view.effectName = p.GetString("effect", view.effectName);
        return view;
      });
}

void PortalFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                     const app::FeatureContext& context) {
  // Copies the content path into the callback, which then does not depend on the context still
  // existing when a scene is built.
  registry.Register("CoreBlockPortalInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreBlockPortalInstaller(s, contentDir);
  });
}

}  // namespace board
