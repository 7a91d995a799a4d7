#pragma once
// The in-level settings window (least form: what the level finish listens to).

#include "engine/core/event.h"

namespace board {

class ISettingsWindow {
 public:
  virtual ~ISettingsWindow() = default;
  // The player tapped its quit button.
  engine::Event<> OnQuitClick;
};

}  // namespace board
