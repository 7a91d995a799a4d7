/*
 * Binds the classes of block movement and despawning into a level scope and registers the
 * installers by name. The feature installer captures the content folder; when a registered
 * installer runs, it reads its JSON file from there and passes the values to the overload or
 * function that does the binding. Bad movement settings stop the installation with an exception,
 * while a missing sorting layer is logged and replaced by layer 0.
 */
#include "board/loop/movement/presentation/movement_installer.h"

#include <stdexcept>

#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/interaction_context.h"
#include "board/loop/movement/block_movement_animator.h"
#include "board/loop/movement/despawners.h"
#include "board/loop/movement/gravity_mechanics.h"
#include "board/loop/movement/movement_chains.h"
#include "board/loop/movement/movement_settings.h"
#include "board/loop/movement/presentation/despawner_views.h"
#include "board/loop/movement/presentation/diagonal_move_layer.h"
#include "board/loop/movement/swap_movement.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/block_animation_builder.h"
#include "board/ports/block_animator.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/view_blueprints.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Own;
using engine::di::Scope;

namespace {

constexpr const char* kDiagonalLayer = "DiagonalMove";

// Looks the layer up by name. The test is whether a layer was found, not its value, so a layer
// whose id is 0 counts as found and logs nothing.
std::int32_t DiagonalLayer(Scope& scope) {
  const auto& layers = scope.Resolve<engine::TemplateLibrary>().SortingLayers();
  if (auto layer = layers.ByName(kDiagonalLayer)) return *layer;
  engine::Log::Error(std::string("BlockDiagonalMoveBehaviour: no sorting layer \"") + kDiagonalLayer + "\" among " +
                     layers.NameList() + "; sliding blocks stay on layer 0");
  return 0;
}

}  // namespace

void CoreBlockMovementInstaller(Scope& scope, BlockMovementSettingDatabaseAsset settings) {
  // The scope takes over this copy of the settings. SwapMovementController keeps a reference to
  // the asset rather than a copy, so the instance has to live as long as the controllers that use
  // it.
  scope.BindInstance(std::make_unique<BlockMovementSettingDatabaseAsset>(settings));
  // Several classes here are bound under the same interfaces, such as IMechanic and
  // ILevelLoadingEnd. Dropping an interface from an As list still compiles, but the class is then
  // no longer reached through it.
  scope.Bind<BlockGravityDownMechanic>().As<IMechanic, IStateContextMechanic, ILevelLoadingEnd, IContextClient>();
  scope.Bind<BlockGravityWaterMechanic>().As<IMechanic, IStateContextMechanic, ILevelLoadingEnd, IContextClient>();
  scope.Bind<BlockMovementDataMechanic>().As<IMechanic, ILevelLoadingStart>();
  // Needs a factory because the constructor takes a plain integer for the layer, which has to be
  // looked up by name first.
  scope.Bind<BlockDiagonalMoveBehaviour>().As<IBlockDiagonalMoveBehaviour, ILevelLoadingEnd>().FromFactory(
      [](Scope& s) {
        return std::make_unique<BlockDiagonalMoveBehaviour>(s.Resolve<ILevelViewController>(), DiagonalLayer(s));
      });
  scope.Bind<BlockMovementController>().As<IBlockMovementController>();
  scope.Bind<BlockMovementDataController>().As<IBlockMovementDataController>();
  scope.Bind<BlockMovementAnimator>()
      .As<IBlockMovementAnimator, app::IOrderUpdatable, app::IUpdatable, IContextClient>();
  // The storage asks for IBlockMovementPredicateChain, the interface under which the three chains
  // below are bound. A new chain has to be bound under it as well.
  scope.Bind<BlockMovementPredicateChainStorage>()
      .As<IBlockMovementPredicateChainStorage>()
      .With<Own<IBlockMovementPredicateChain>>();
  scope.Bind<VerticalGravityChain>().As<IBlockMovementPredicateChain>();
  scope.Bind<DiagonalGravityChain>().As<IBlockMovementPredicateChain>();
  scope.Bind<SwapChain>().As<IBlockMovementPredicateChain>();
  scope.Bind<SwapMovementController>().As<ISwapMovementController, IContextClient>();
  scope.Bind<MoveDistanceCalculator>().As<IMoveDistanceCalculator>();
}

void CoreBlockDespawnInstaller(Scope& scope, const std::string& blockDespawnerView) {
  // The name is captured by value: the factory can run after the installer has returned, and the
  // caller's string may be a local that is gone by then, as in
  // CoreBlockDespawnInstallerFromContent.
  scope.Bind<BlockDespawnerViewFactory>().As<IBlockDespawnerViewFactory>().FromFactory([blockDespawnerView](Scope& s) {
    return std::make_unique<BlockDespawnerViewFactory>(s.Resolve<engine::TemplateLibrary>(), s.Resolve<engine::Scene>(),
                                                       blockDespawnerView);
  });
  scope.Bind<BlockDespawnMechanic>().As<IMechanic, ILevelLoadingEnd, IStateContextMechanic>();
  // ILevelViewInitialize is the interface that carries InitView and StartDraw;
  // IDespawnViewController has no operations, so the markers are drawn through the former.
  scope.Bind<DespawnViewController>().As<IDespawnViewController, ILevelViewInitialize>();
}

void CoreBlockDespawnInstallerFromContent(Scope& scope, const std::string& contentDir) {
  std::string blockDespawnerView;
  // Writes the template name into the local string through the pointer, so this has to finish
  // before the binding below uses it.
  LoadBlueprints("CoreBlockDespawnInstaller", contentDir + "/board/despawners.json", "CoreBlockDespawnInstaller",
                 {{"_blockDespawnerView", &blockDespawnerView}});
  CoreBlockDespawnInstaller(scope, blockDespawnerView);
}

void CoreBlockMovementInstaller(Scope& scope, const std::string& contentDir) {
  auto settings = LoadBlockMovementSettingDatabaseAsset(contentDir + "/board/movement.json");
  if (!settings) throw std::runtime_error("CoreBlockMovementInstaller: " + settings.Error().Text());
  // The dereferenced Result is a settings asset, not a string, so this calls the overload that
  // binds and does not recurse.
  CoreBlockMovementInstaller(scope, *settings);
}

void BoardMovementFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // A template that names this component gets its view here, with its properties read.
  // BlockDespawnerViewFactory::CreateView then finds that view and adds none of its own.
  templates.RegisterComponent(
      "BlockDespawnerView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<BlockDespawnerView>();
        ReadMarkerViewProperties(view, object, p);
        return view;
      });
}

void BoardMovementFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext& context) {
  // The folder is copied into the lambda because the context is just a reference, while the
  // registry keeps the installer for later. The scene object passed in is not used.
  registry.Register("CoreBlockMovementInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreBlockMovementInstaller(s, contentDir);
  });
  registry.Register("CoreBlockDespawnInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreBlockDespawnInstallerFromContent(s, contentDir);
  });
}

}  // namespace board
