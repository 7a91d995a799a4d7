#pragma once
// The duck event's briefing panel in a story level, as the story progress's level steps
// drive it beside their own (the duck event answers it where it runs).

#include <functional>

namespace events {

class IEventDuckPanelController {
 public:
  virtual ~IEventDuckPanelController() = default;
  virtual void TryShowPanel() = 0;
  virtual void HidePanel() = 0;
  // onFinish (may be empty) once the won level's step has been shown, or at once.
  virtual void HandleVictory(std::function<void()> onFinish) = 0;
};

}  // namespace events
