/*
 * Puts the tickets' collection, builder, controller and views into a level scene's scope, offers
 * that step to scenes under an installer name, and hands the ticket components to the template
 * library.
 */
#include "board/layers/tickets/presentation/tickets_installer.h"

#include "board/layers/tickets/presentation/ticket_view.h"
#include "board/layers/tickets/ticket_model.h"
#include "board/model/goal_data_controller.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

void CoreTicketInstaller(Scope& scope, const CoreTicketInstallerData& data) {
  scope.Bind<LevelDataModel<ITicketModel>>().As<ILevelDataModel<ITicketModel>, ILevelLoaderClearData>();
  // Made at once: it learns the tickets only as they are put, from the first level on.
  scope.Bind<TicketController>().As<ITicketController>().NonLazy();
  scope.Bind<TicketLevelModelBuilder>().As<ILevelModelBuilder>();
  // Built by hand because the template name is a plain string argument. It is captured by copy:
  // data may be the default temporary, which ends with the call, while the factory can run later.
  scope.Bind<TicketViewController>().As<ITicketViewController, ILevelViewInitialize>().FromFactory(
      [view = data._ticketView](Scope& s) {
        return std::make_unique<TicketViewController>(s.Resolve<ILevelDataModel<ITicketModel>>(),
                                                      s.Resolve<IBlockViewFactory>(),
                                                      s.TryResolve<IAnimatedLayerController>(), view);
      });
}

void TicketsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterTicketComponents(templates);
}

void TicketsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // No data is passed, so a scene that installs by this name uses the default view template.
  registry.Register("CoreTicketInstaller", [](Scope& s, engine::GameObject&) { CoreTicketInstaller(s); });
}

}  // namespace board
