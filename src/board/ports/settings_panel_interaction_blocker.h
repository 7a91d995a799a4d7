#pragma once
// Anything of the level scene that may keep the settings button inert (a scripted tutorial).

#include "engine/core/event.h"

namespace board {

class ISettingsPanelInteractionBlocker {
 public:
  virtual ~ISettingsPanelInteractionBlocker() = default;
  // Its answer may have changed.
  engine::Event<> OnBlockChange;
  virtual bool IsBlocking() const = 0;
};

}  // namespace board
