#pragma once
// The take-a-pre-level-booster offer after a failed level (least form: what the level
// flow calls).

namespace board {

class ITakePreBoostController {
 public:
  virtual ~ITakePreBoostController() = default;
  // Counts a fail for the offer; opens the offer's window and answers true when its
  // conditions allow.
  virtual bool TryShowPreboost() = 0;
  // Resets the offer's closing and fail counts.
  virtual void ResetAfterWin() = 0;
};

}  // namespace board
