#pragma once
// The in-level settings window: what the level finish and the analytics listen to.

#include "engine/core/event.h"

namespace board {

class ISettingsWindow {
 public:
  virtual ~ISettingsWindow() = default;
  // The player tapped its quit button.
  engine::Event<> OnQuitClick;
  // The player turned the music or the sounds on (true) or off.
  engine::Event<bool> OnToggleMusic;
  engine::Event<bool> OnToggleSounds;
};

}  // namespace board
