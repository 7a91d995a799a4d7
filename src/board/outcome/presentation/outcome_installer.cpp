/*
 * Wires buying moves, quitting and level lives into a level scene's container, in two stages.
 * RegisterComponents teaches the template library the component types that the window templates
 * name. RegisterSceneInstallers stores callbacks under string names; each one runs later with a
 * scene's scope and root and forwards to the matching free function above it. The bindings are
 * split so that a scene can take them separately, but the buy-moves controller draws on chains
 * that another installer binds.
 */
#include "board/outcome/presentation/outcome_installer.h"

#include <stdexcept>

#include "app/scene_switching.h"
#include "app/seed_random.h"
#include "board/boosters/tool_controller.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/redorev_bubble.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/outcome/buy_moves.h"
#include "board/outcome/core_story_health.h"
#include "board/outcome/presentation/buy_moves_window.h"
#include "board/outcome/presentation/core_quit.h"
#include "board/ports/goal_panel.h"
#include "board/sequences/so_launcher_context.h"
#include "config/config_database.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/hud/coins_panel.h"
#include "economy/lives/health.h"
#include "economy/lives/lives_installer.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace board {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

void CoreBuyMovesInstaller(Scope& scope, engine::GameObject& root, BuyMovesDatabaseAsset database,
                           std::string buyMovesWindowView) {
  ui::BindSingleElement<BuyMovesWindowView>(scope, root, std::move(buyMovesWindowView));
  // The asset is already loaded, so it is moved to the heap and bound as a finished instance
  // instead of being constructed by the container.
  scope.BindInstance(std::make_unique<BuyMovesDatabaseAsset>(std::move(database))).As<IBuyMovesDatabase>();
  scope.Bind<BuyMovesWindow>().As<ui::IWindow, ui::IAttachableUiElement, IBuyMovesWindow>();
  scope.Bind<BuyMovesDataProvider>().As<IBuyMovesDataProvider, app::IDataInitializable>();
  scope.Bind<BuyMovesWindowViewBuilder>().As<IBuyMovesWindowViewBuilder>();
  scope.Bind<BuyMovesSpawnController>().As<IBuyMovesSpawnController>();
  // The two IBuyMovesController interfaces are distinct types, the unqualified one being the
  // board's; one object answers both.
  scope.Bind<BuyMovesController>()
      .As<IBuyMovesController, economy::IBuyMovesController, ILevelLoadingStart>()
      .With<IBuyMovesDataProvider, ILevelGoalModel, IVictoryController, IBuyMovesSpawnController,
            Own<IBuyMovesChain>>();
}

void CoreBuyMovesChainInstaller(Scope& scope) {
  scope.Bind<CoinsBuyMoveChain>().As<IBuyMovesChain>();
  scope.Bind<TokensBuyMoveChain>().As<IBuyMovesChain>();
}

// The window and the quit controller bound here do not know each other: one raises OnQuitConfirm,
// the other waits for Quit, so another service has to link them.
void CoreStoryQuitInstaller(Scope& scope, engine::GameObject& root, std::string coreQuitWindowView) {
  ui::BindSingleElement<CoreQuitWindowView>(scope, root, std::move(coreQuitWindowView));
  scope.Bind<CoreQuitWindow>().As<ui::IWindow, ui::IAttachableUiElement, ICoreQuitWindow>();
  scope.Bind<CoreStoryQuitController>().As<ICoreQuitController>();
  scope.Bind<CoreStoryQuitWindowViewBuilder>().As<ICoreQuitWindowViewBuilder>();
}

void CoreQuitLauncherInstaller(Scope& scope) {
  // The string is the key for the step's order in the sequence list, so it must match the list's
  // spelling exactly.
  BindSOLauncher<CoreQuitLauncher>(scope, "CoreQuitLauncherInstaller").As<ICoreEndLauncher>();
}

void CoreStoryHealthInstaller(Scope& scope) {
  economy::SceneHealthInstaller(scope);
  // NonLazy creates the controller with the scene, even when nothing has asked for it yet.
  scope.Bind<CoreStoryHealthController>().As<ICoreHealthController>().NonLazy();
}

void OutcomeFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // The goal slots are the play-level window's, whose feature registers them only when
  // its window is installed.
  if (!templates.HasComponentType("PlayLevelGoalView")) RegisterPlayLevelWindowComponents(templates);
  RegisterBuyMovesWindowComponents(templates);
  RegisterCoreQuitComponents(templates);
}

void OutcomeFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                      const app::FeatureContext& context) {
  // Built now and copied into the callback, since `context` is only a reference and may be gone
  // when a scene runs the installer. A contentDir of "content" gives
  // "content/board/buy_moves.json".
  const std::string databaseFile = context.contentDir + "/board/buy_moves.json";
  registry.Register("CoreBuyMovesInstaller", [databaseFile](Scope& s, engine::GameObject& root) {
    // Read on each run of the installer, not at registration, so a bad file surfaces only when a
    // scene that uses it is built.
    auto database = LoadBuyMovesDatabase(databaseFile);
    if (!database) throw std::runtime_error("CoreBuyMovesInstaller: " + database.Error().Text());
    CoreBuyMovesInstaller(s, root, std::move(*database));
  });
  registry.Register("CoreBuyMovesChainInstaller", [](Scope& s, engine::GameObject&) { CoreBuyMovesChainInstaller(s); });
  registry.Register("CoreStoryQuitInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreStoryQuitInstaller(s, root); });
  registry.Register("CoreQuitLauncherInstaller", [](Scope& s, engine::GameObject&) { CoreQuitLauncherInstaller(s); });
  registry.Register("CoreStoryHealthInstaller", [](Scope& s, engine::GameObject&) { CoreStoryHealthInstaller(s); });
}

}  // namespace board
