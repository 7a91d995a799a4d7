#pragma once
// Speech bubbles over the home scene's characters. The controller shows what it is
// given (callers localise the line) and never removes a bubble by itself: ShowBubble
// answers how long the bubble should stay and the caller removes it then.

#include <string>

#include "engine/core/event.h"

namespace contracts {
class ICharacter;
}

namespace meta {

// Where the bubble hangs relative to its anchor, and its shape.
enum class EBubbleType : int { Center = 0, LeftUp = 1, LeftDown = 2, RightUp = 3, RightDown = 4 };

class IBubbleDialogController {
 public:
  virtual ~IBubbleDialogController() = default;
  // Raised by every SetEnabled call, also without a change.
  engine::Event<bool> OnEnableChange;

  // Shows or hides every attached bubble; the cutscene rules switch them off while a
  // story cutscene plays.
  virtual void SetEnabled(bool enabled) = 0;
  // Seconds the bubble should stay: `duration` when above 0, else the text-length time.
  // A controller that draws no bubbles answers 0.
  virtual float ShowBubble(contracts::ICharacter& character, const std::string& text, float duration,
                           EBubbleType bubbleType) {
    (void)character, (void)text, (void)duration, (void)bubbleType;
    return 0.0f;
  }
  // False when the character had no bubble.
  virtual bool RemoveBubble(contracts::ICharacter& character) {
    (void)character;
    return false;
  }
};

}  // namespace meta
