#pragma once
// The train level's level-complete step: the window, then on.

#include <cstdint>

#include "board/sequences/so_launcher.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace board {
class ICompletionWindow;
class IStateMechanicController;
}  // namespace board
namespace ui {
class IUiController;
}

namespace events {

// The level-complete window, then on; the leftover moves are not fired as boosters.
class CoreTrainCompletionLauncher : public board::ICoreEndLauncher, public engine::IDisposable {
 public:
  CoreTrainCompletionLauncher(board::IStateMechanicController& stateMechanic, ui::IUiController& ui,
                              board::ICompletionWindow& completionWindow);
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Launch() override;
  void Dispose() override;

 private:
  board::IStateMechanicController& _stateMechanicController;
  ui::IUiController& _uiController;
  std::int32_t _order = 0;
  engine::Subscription _closeSelect;
};

}  // namespace events
