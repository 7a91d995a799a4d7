#pragma once
// The entry of how a story-level attempt that is not won goes on or ends: buying extra
// moves and its window, leaving the level (the quit controller, the quit window, the
// end step named after quitting) and the life an attempt costs.

#include <string>

#include "app/feature_installer.h"

namespace board {

class BuyMovesDatabaseAsset;

// Level scene: LazyView<BuyMovesWindowView> from `buyMovesWindowView` (made under `root`
// on the first opening), `database` as IBuyMovesDatabase, then BuyMovesWindow (IWindow,
// IAttachableUiElement, IBuyMovesWindow), BuyMovesDataProvider (IBuyMovesDataProvider, a
// data initialisable), BuyMovesWindowViewBuilder, BuyMovesSpawnController and
// BuyMovesController (IBuyMovesController, economy::IBuyMovesController, a level-loading
// start hook), each one instance. Needs IConfigDatabase, ICurrencyStorage,
// ILevelGoalModel, IVictoryController, ISeedRandom, ILevelModel, IUiController,
// IShopAnalyticsHelper, IFetchablesAtlasedController and every IBuyMovesChain;
// optionally IAddBoostsOnFieldController, ILevelRemainingGoalsViewBuilder,
// IRedorevBubbleController and ICoinsPanel.
void CoreBuyMovesInstaller(engine::di::Scope& scope, engine::GameObject& root, BuyMovesDatabaseAsset database,
                           std::string buyMovesWindowView = "board/buy_moves_window");

// Level scene: CoinsBuyMoveChain and TokensBuyMoveChain as IBuyMovesChain.
void CoreBuyMovesChainInstaller(engine::di::Scope& scope);

// Story level scene: LazyView<CoreQuitWindowView> from `coreQuitWindowView` (made under
// `root`), CoreQuitWindow (IWindow, IAttachableUiElement, ICoreQuitWindow),
// CoreStoryQuitController (ICoreQuitController) and CoreStoryQuitWindowViewBuilder, each
// one instance. Needs IQuitCoreContextStorage, IContextSwitcherController,
// ICoreHealthController, ILocalization and ILevelModel; optionally
// ILevelRemainingGoalsViewBuilder and IRedorevBubbleController.
void CoreStoryQuitInstaller(engine::di::Scope& scope, engine::GameObject& root,
                            std::string coreQuitWindowView = "board/core_quit_window");

// Level scene: CoreQuitLauncher as an end step, its Order from the sequence list under
// "CoreQuitLauncherInstaller".
void CoreQuitLauncherInstaller(engine::di::Scope& scope);

// Story level scene: the scene's own lives service (economy::SceneHealthInstaller: lives
// keep refilling while the level runs) and CoreStoryHealthController as
// ICoreHealthController. Needs ILevelGoalModel, IPlayerProgressStorage and
// IVictoryController, and what the lives service needs.
void CoreStoryHealthInstaller(engine::di::Scope& scope);

class OutcomeFeatureInstaller : public app::FeatureInstaller {
 public:
  // The buy-moves and quit windows' component types, and the play-level window's (their
  // goal slots) when not registered yet.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreBuyMovesInstaller" (database "<contentDir>/board/buy_moves.json"; one that does
  // not read, or lacks a booster kind, stops the scene with the file and the reason),
  // "CoreBuyMovesChainInstaller", "CoreStoryQuitInstaller", "CoreQuitLauncherInstaller"
  // and "CoreStoryHealthInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
