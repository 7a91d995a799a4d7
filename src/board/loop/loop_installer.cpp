/*
 * Binds the board loop into a level scene: the mechanic loop with its lock table on one side, the
 * match search and its controller on the other. CoreBlockMatchInstaller runs
 * CoreBlockMatchSearchInstaller first and adds the controller with its grid and cell view, so a
 * scene picks one of the two. The halves depend on each other: the search resolves the interaction
 * context bound by the loop, and the loop's match mechanic needs the match controller.
 */
#include "board/loop/loop_installer.h"

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/board_cell_view.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match_controller.h"
#include "board/loop/match/block_match_finder.h"
#include "board/loop/match/block_match_grid.h"
#include "board/loop/match/match_block_mechanic.h"
#include "board/loop/match/match_patterns.h"
#include "board/loop/mechanic_controller.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

void CoreMechanicLoopInstaller(Scope& scope) {
  scope.Bind<BoardAnnouncements>();
  scope.Bind<StateMechanicController>().As<IStateMechanicController>();
  // One instance must serve all these roles: the locks set through IInteractionContext are the
  // ones counted down on the fixed step and the ones that make IsWorkContext report a busy board.
  scope.Bind<InteractionContext>()
      .As<IInteractionContext, IStateContextMechanic, app::IOrderUpdatable, ILevelLoaderClearData>();
  // Mechanics and busy components are the level scene's own, in binding order.
  scope.Bind<MechanicController>()
      .As<app::IOrderUpdatable, ILevelLoadingStart, ILevelLoadingEnd>()
      .With<Own<IMechanic>, Own<IStateContextMechanic>, IInteractionContext, IStateMechanicController>();
  // Bound under both interfaces so that it enters both lists of MechanicController, the mechanics
  // and the busy components.
  scope.Bind<MatchBlockMechanic>().As<IMechanic, IStateContextMechanic, IContextClient>();
}

void CoreBlockMatchInstaller(Scope& scope) {
  CoreBlockMatchSearchInstaller(scope);
  scope.Bind<BlockMatchController>().As<IBlockMatchController, IContextClient>();
  scope.Bind<BoardCellView>();
  // On the level's own cell view, not a view of its own.
  scope.Bind<BlockMatchGrid>().With<BoardCellView>();
}

void CoreBlockMatchSearchInstaller(Scope& scope) {
  // The shape table is a plain value rather than a binding, so a factory hands it over and
  // resolves the rest.
  scope.Bind<BlockMatchPatternMediator>().As<IBlockMatchPatternMediator>().FromFactory([](Scope& s) {
    return std::make_unique<BlockMatchPatternMediator>(
        PrepareData(), s.Resolve<IBlockMatchLineDetector>(), s.Resolve<IBlockMatchPatternStorage>(),
        s.Resolve<IInteractionContext>(), s.Resolve<IBlockStateDamageController>());
  });
  scope.Bind<BlockMatchPatternStorage>().As<IBlockMatchPatternStorage>().With<Own<IBlockMatchPattern>>();
  scope.Bind<BlockMatchChecker>().As<IBlockMatchChecker>();
  scope.Bind<BlockMatchLineDetector>().As<IBlockMatchLineDetector>();
  // A shape needs a pattern bound here and a row in PrepareData: the mediator skips a row without
  // a pattern and never asks for a pattern without a row. Rank comes from the rows, not from this
  // order.
  scope.Bind<Match3Pattern>().As<IBlockMatchPattern>();
  scope.Bind<HorizontalMatch4Pattern>().As<IBlockMatchPattern>();
  scope.Bind<VerticalMatch4Pattern>().As<IBlockMatchPattern>();
  scope.Bind<Match5Pattern>().As<IBlockMatchPattern>();
  scope.Bind<TMatchPattern>().As<IBlockMatchPattern>();
  scope.Bind<SquareMatchPattern>().As<IBlockMatchPattern>();
}

void BoardLoopFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  using engine::di::Scope;
  registry.Register("CoreBlockMatchInstaller", [](Scope& s, engine::GameObject&) { CoreBlockMatchInstaller(s); });
}

}  // namespace board
