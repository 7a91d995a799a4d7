#pragma once
// The confirmation window for leaving a level after moves were made (least form).

#include "engine/core/event.h"

namespace board {

class ICoreQuitWindow {
 public:
  virtual ~ICoreQuitWindow() = default;
  // The player confirmed leaving.
  engine::Event<> OnQuitConfirm;
};

}  // namespace board
