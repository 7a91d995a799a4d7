/*
 * Turns two buttons of the level scene into forced level results. The view finds the buttons and
 * raises its own events; the panel subscribes to these in its constructor and calls the board's
 * controllers until Dispose drops the subscriptions.
 */
#include "debug/console/core_quick_buttons.h"

#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "debug/console/debug_console_gate.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"

namespace debug {

void CoreDebugConsolePanelView::BindView(std::string_view templateName) {
  _buttons += engine::BindChildComponent<engine::Button>(Owner(), "ButtonWin", templateName).OnClick.Subscribe([this] {
    onWinButtonClick.Raise();
  });
  _buttons += engine::BindChildComponent<engine::Button>(Owner(), "ButtonFail", templateName).OnClick.Subscribe([this] {
    onLoseButtonClick.Raise();
  });
}

CoreDebugConsolePanel::CoreDebugConsolePanel(CoreDebugConsolePanelView& view,
                                             board::IVictoryController& victoryController,
                                             board::IBlockTipAnalyzer& blockTipSearcher,
                                             board::IBlockTipVisualController& blockTipVisualController)
    : _view(view) {
  // The search is switched off before the shown tip is stopped, so that it has no chance to start
  // another one before the win. The handlers refer to the board's objects themselves, which must
  // outlive these subscriptions.
  _listening += _view.onWinButtonClick.Subscribe([&] {
    blockTipSearcher.SetEnable(false);
    blockTipVisualController.StopTip();
    victoryController.ForceWin();
  });
  _listening += _view.onLoseButtonClick.Subscribe([&] { victoryController.ForceLose(); });
}

void BindCoreDebugConsolePanel(engine::di::Scope& scope, engine::GameObject& root) {
  // The view is bound first because the panel's constructor takes it by reference.
  BindDebugConsoleTabView<CoreDebugConsolePanelView>(scope, root, "debug/core_quick_buttons");
  scope.Bind<CoreDebugConsolePanel>().As<IDebugConsoleAttachableUiElement, IDebugConsoleHidableUiElement>();
}

}  // namespace debug
