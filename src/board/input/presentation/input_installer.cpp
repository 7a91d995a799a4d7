/*
 * Binds the board's input classes to the contracts that other code asks for, in three installers
 * registered by name. Most classes are bound by type alone; the camera and the selection
 * controller are built by factories, since they need values picked by hand. The selection
 * controller resolves the block input and the highlight that CoreInputInstaller binds, so the
 * scope needs both bindings by the time that factory runs.
 */
#include "board/input/presentation/input_installer.h"

#include "app/fibers.h"
#include "app/initialization.h"
#include "board/activation/block_activation.h"
#include "board/activation/swap_chains.h"
#include "board/boosters/tool_controller.h"
#include "board/input/block_input_controller.h"
#include "board/input/block_selection_controller.h"
#include "board/input/block_selection_highlight.h"
#include "board/input/core_input_rules.h"
#include "board/input/mouse_index_provider.h"
#include "board/input/presentation/block_selection_highlight_view.h"
#include "board/input/presentation/game_camera.h"
#include "board/input/swipe_mechanics.h"
#include "board/input/tool_input.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/loop/match/block_match.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "board/ports/core_audio.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::All;
using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

void CoreInputInstaller(Scope& scope, engine::GameObject& root) {
  scope.Bind<engine::Input>().As<engine::IInput>();
  // The factory copies this pointer and uses it when it is invoked, so the root object must still
  // exist then.
  engine::GameObject* parent = &root;
  // The interface draws with it too.
  scope.Bind<GameCamera>().As<IGameCamera, ICamera, ui::IUICamera, IZoomableGameCamera>().FromFactory(
      [parent](Scope& s) {
        // The view is created under the root and GameCamera takes only a weak hold on it. The
        // template's name is passed along so that the constructor can report it when no engine
        // camera is found.
        auto& view = s.Resolve<engine::TemplateLibrary>().Instantiate(kGameCameraTemplate, *parent);
        return std::make_unique<GameCamera>(view, s.Resolve<engine::Application>().Platform(), kGameCameraTemplate);
      });
  scope.Bind<BlockInputController>().As<IBlockInputController, app::IUpdatable>();
  // Nothing asks for the rules: they act through the events they follow.
  scope.Bind<CoreInputRules>().As<ui::IBeforeWindowSwitchListener, ui::IAfterWindowSwitchListener>().NonLazy();
  // This object follows the same window events as CoreInputRules but keeps flags of its own; it
  // too is made without being asked for, as it acts only through events.
  scope.Bind<ToolControllerActivityRules>()
      .As<ui::IBeforeWindowSwitchListener, ui::IAfterWindowSwitchListener>()
      .NonLazy();
  scope.Bind<MouseIndexProvider>().As<IMouseIndexProvider>();
  // Bound as an updatable as well, because its press event is raised from CustomUpdate; without
  // those calls its listeners would hear nothing.
  scope.Bind<FrameInputController>().As<IFrameInputController, app::IUpdatable>();
  scope.Bind<BlockSelectionHighlightView>().As<IBlockSelectionHighlight>();
}

void BlockSelectionInstaller(Scope& scope) {
  // The highlight's delay is the block views' designer data.
  scope.Bind<BlockSelectionController>().As<IBlockSelectionController, app::ICommonInitializable>().FromFactory(
      [](Scope& s) {
        // The last argument is a plain float, read from the block view data when the controller is
        // made; a later change to that data does not reach it through this value.
        return std::make_unique<BlockSelectionController>(
            s.Resolve<IBlockInputController>(), s.Resolve<ILevelModel>(), s.Resolve<IBlockSelectionHighlight>(),
            s.Resolve<app::IFiberManager>(), s.Resolve<BlockViewDatabaseAsset>().DelaySelectBlockTime());
      });
}

void CoreSwapChainsInstaller(Scope& scope) {
  scope.Bind<DoubleTouchMechanic>().As<IMechanic, IStateContextMechanic>();
  scope.Bind<SwipeMechanic>().As<IMechanic, IStateContextMechanic, IContextClient>();
  scope.Bind<RainbowAndChipChecker>().As<IRainbowAndChipChecker>();
  // Three classes share the ISwapCompleteChain contract and two share ISwapChain. Each handler
  // asks for its own set through Own, so a new link has to be bound under the matching contract.
  scope.Bind<ActivationAndCombinationChain>().As<ISwapCompleteChain>();
  scope.Bind<RainbowAndChipChain>().As<ISwapCompleteChain>();
  scope.Bind<ReverseSwapChain>().As<ISwapCompleteChain>();
  scope.Bind<SwapCompleteHandler>().As<ISwapCompleteHandler>().With<Own<ISwapCompleteChain>>();
  scope.Bind<SwapMovementHandler>().As<ISwapMovementHandler>().With<Own<ISwapChain>>();
  scope.Bind<SwapInteractionChain>().As<ISwapChain>();
  scope.Bind<SwapMovementChain>().As<ISwapChain>();
}

// Only stores callbacks under their names; the bindings are made when a callback is run with a
// scope. The names are lookup keys and need not match the function called:
// "CoreBlockCommonInstaller" runs BlockSelectionInstaller. Only the first callback uses the root
// object, as the parent of the camera's view.
void BoardInputFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CoreInputInstaller", [](Scope& s, engine::GameObject& root) { CoreInputInstaller(s, root); });
  registry.Register("CoreBlockCommonInstaller", [](Scope& s, engine::GameObject&) { BlockSelectionInstaller(s); });
  registry.Register("CoreSwapChainsInstaller", [](Scope& s, engine::GameObject&) { CoreSwapChainsInstaller(s); });
}

}  // namespace board
