/*
 * Binds the move search, its ranking, the reshuffle and the no-moves handling into a level scene.
 * The feature registers two closures by name; the hint closure reads and parses its JSON when it
 * runs and passes the result on to be bound. Search behaviours and priority filters are bound one
 * by one under a shared interface, and the analyzer and priority controller gather them as lists
 * when they are built, so adding one means adding a bind here and not changing either class.
 */
#include "board/hints/presentation/hints_installer.h"

#include <stdexcept>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/activation/swap_chains.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_shuffle.h"
#include "board/hints/block_tip_controller.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/hints/move_analyzer.h"
#include "board/hints/presentation/block_deadlock_window.h"
#include "board/loop/board_cell_view.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_model_factory.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/model/position_patterns.h"
#include "board/outcome/buy_moves.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "contracts/analytics/level_analytics.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace board {

using engine::LoadError;
using engine::di::Optional;
using engine::di::Scope;

void CoreBlockTipInstaller(Scope& scope, engine::GameObject& root, const CoreBlockTipInstallerData& data) {
  scope.BindInstance(std::make_unique<ChipTipPatternDatabaseAsset>(data._chipTipPatternDatabase));
  ui::BindSingleElement<BlockDeadlockWindowView>(scope, root, data._tipDeadlockWindowView);
  scope.Bind<BlockTipController>().As<IBlockTipController, engine::IDisposable>().NonLazy();
  scope.Bind<BlockDeadlockWindow>().As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>();
  scope.Bind<BlockTipGrid>();
  // Copied out because `data` belongs to the registered closure and is gone once that closure
  // returns, while the factory below may run later.
  const bool logging = data._enableLogging;
  scope.Bind<BlockTipAnalyzer>().As<IBlockTipAnalyzer, app::IFixedUpdatable, engine::IDisposable>().FromFactory(
      [logging](Scope& s) {
        // The list is gathered when the analyzer is built, not at this bind, so the behaviours
        // bound further down are included. A behaviour bound without IBlockTipSearchBehaviour
        // would not reach the search.
        std::vector<IBlockTipSearchBehaviour*> behaviours = s.ResolveAll<IBlockTipSearchBehaviour>();
        return std::make_unique<BlockTipAnalyzer>(s.Resolve<ILevelModel>(), s.Resolve<BlockTipGrid>(),
                                                  s.Resolve<IBlockTipDataPool>(), std::move(behaviours),
                                                  s.Resolve<IBlockTipPriorityController>(), logging);
      });
  scope.Bind<BlockTipDataPool>().As<IBlockTipDataPool>();
  const std::vector<EBlockTipType> priority = data._tipPriority;
  // The priority list is captured by value for the same lifetime reason as the logging flag. It is
  // passed on as a copy, so the factory keeps its own list intact if it is run again.
  scope.Bind<BlockTipPriorityController>().As<IBlockTipPriorityController>().FromFactory([priority](Scope& s) {
    return std::make_unique<BlockTipPriorityController>(s.Resolve<engine::IRandomSource>(), priority,
                                                        s.ResolveAll<IBlockTipPriorityFilter>());
  });
  scope.Bind<ChipTipSearchBehaviour>().As<IBlockTipSearchBehaviour>();
  scope.Bind<BoosterMergeTipSearchBehaviour>().As<IBlockTipSearchBehaviour>();
  scope.Bind<RainbowChipTipSearchBehaviour>().As<IBlockTipSearchBehaviour>();
  scope.Bind<BombActivationTipSearchBehaviour>().As<IBlockTipSearchBehaviour>();
  // These filters reach the priority controller only through ResolveAll on this interface;
  // dropping one of these binds removes its rule without any error at the point where the list is
  // gathered.
  scope.Bind<Match3PriorityFilter>().As<IBlockTipPriorityFilter>();
  scope.Bind<BombActivationPriorityFilter>().As<IBlockTipPriorityFilter>();
  scope.Bind<DynamiteComboPriorityFilter>().As<IBlockTipPriorityFilter>();
  scope.Bind<BlockShuffleController>().As<IBlockShuffleController, engine::IDisposable>();
}

// Bound under IDisposable alone, the controller offers no role of its own for others to request,
// so NonLazy is what gets it created.
void NoMovesInstaller(Scope& scope) { scope.Bind<NoMovesController>().As<engine::IDisposable>().NonLazy(); }

void HintsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterBlockDeadlockComponents(templates);
}

void HintsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/hints.json";
  // Only the path is captured, so the file is read each time the installer runs, and a missing or
  // malformed file shows up there and not at registration.
  registry.Register("CoreBlockTipInstaller", [path](Scope& s, engine::GameObject& root) {
    // Without its patterns every board would look deadlocked and be lost: refuse to start.
    auto data = engine::LoadFile(path, [](const std::string& text) { return ParseBlockTipInstallerData(text); });
    if (!data) throw std::runtime_error("CoreBlockTipInstaller: " + data.Error().Text());
    // `*data` lives only until this closure ends, so whatever a binding needs later has to be
    // copied out of it during the call.
    CoreBlockTipInstaller(s, root, *data);
  });
  registry.Register("NoMovesInstaller", [](Scope& s, engine::GameObject&) { NoMovesInstaller(s); });
}

}  // namespace board
