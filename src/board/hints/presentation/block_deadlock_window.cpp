/*
 * Runs the short notice window shown for a block deadlock, and turns a failed reshuffle into a
 * lost level. Opening the window sets a countdown and asks the shuffle controller for a reshuffle;
 * the per-frame update then closes the window. The loss arrives separately, through the
 * controller's OnNotRegenerated event, so it does not depend on the window still being open.
 */
#include "board/hints/presentation/block_deadlock_window.h"

#include "board/goals/victory_controller.h"
#include "engine/scene/template_library.h"

namespace board {

void BlockDeadlockWindowView::BindView(std::string_view /*templateName*/) { HideQuick(); }

void RegisterBlockDeadlockComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("BlockDeadlockWindowView",
                              [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                                return object.AddComponent<BlockDeadlockWindowView>();
                              });
}

void BlockDeadlockWindow::OnBeforeOpen() {
  BlockDeadlockWindowView& view = _view.Get();
  SetView(view);
}

void BlockDeadlockWindow::OnAfterOpen() {
  _countdown = ShowTime;
  _shuffleController.TryShuffle();
}

void BlockDeadlockWindow::CustomUpdate(float deltaTime) {
  // Zero means idle, so Back runs once per opening: with frames of 0.25 s, 0.4 becomes 0.15, then
  // -0.1 and the window closes.
  if (_countdown <= 0.0f) return;
  _countdown -= deltaTime;
  if (_countdown <= 0.0f) Back();
}

NoMovesController::NoMovesController(IBlockShuffleController& shuffleController, ui::IUiController& uiController,
                                     IVictoryController& victoryController)
    : _uiController(uiController), _victoryController(victoryController) {
  // The handler captures this, so the subscription is kept in a member that Dispose resets.
  _onNotRegenerated = shuffleController.OnNotRegenerated.Subscribe([this] { OnMovesNotFound(); });
}

void NoMovesController::OnMovesNotFound() {
  _victoryController.SetState(EGameState::LOST);
  _uiController.OpenSingle(ui::EWindowType::PlayLevel);
}

}  // namespace board
