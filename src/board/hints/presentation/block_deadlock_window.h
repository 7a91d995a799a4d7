#pragma once
// The window a reshuffle shows for a moment when no move is left, and the loss it
// leads to when the reshuffle gives up.

#include <string_view>

#include "app/main_loop.h"
#include "board/hints/block_shuffle.h"
#include "engine/core/event.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class IVictoryController;

// The window has no parts of its own beyond its look.
class BlockDeadlockWindowView : public ui::AbstractWindowView {
 public:
  void BindView(std::string_view templateName);
};

void RegisterBlockDeadlockComponents(engine::TemplateLibrary& templates);

class BlockDeadlockWindow : public ui::AbstractWindow, public app::IUpdatable {
 public:
  // Seconds the window stays before it closes itself; the reshuffle goes on.
  static constexpr float ShowTime = 0.4f;

  BlockDeadlockWindow(ui::LazyView<BlockDeadlockWindowView>& view, IBlockShuffleController& shuffleController)
      : _view(view), _shuffleController(shuffleController) {}
  ui::EWindowType Type() const override { return ui::EWindowType::BlockDeadlock; }
  void CustomUpdate(float deltaTime) override;

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;

 private:
  ui::LazyView<BlockDeadlockWindowView>& _view;
  IBlockShuffleController& _shuffleController;
  float _countdown = 0.0f;
};

// A reshuffle that gives up loses the level (without the loss event) and shows the
// play-level window.
class NoMovesController : public engine::IDisposable {
 public:
  NoMovesController(IBlockShuffleController& shuffleController, ui::IUiController& uiController,
                    IVictoryController& victoryController);
  void Dispose() override { _onNotRegenerated.Reset(); }

 private:
  void OnMovesNotFound();

  ui::IUiController& _uiController;
  IVictoryController& _victoryController;
  engine::Subscription _onNotRegenerated;
};

}  // namespace board
