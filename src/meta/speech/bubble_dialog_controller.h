#pragma once
// The speech bubbles as the cutscene rules see them: switched off while a story
// cutscene plays.

namespace meta {

class IBubbleDialogController {
 public:
  virtual ~IBubbleDialogController() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace meta
