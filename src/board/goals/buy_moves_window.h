#pragma once
// The buy-moves window of a level that ran out of moves (least form: what the level
// finish listens to).

#include "engine/core/event.h"

namespace board {

class IBuyMovesWindow {
 public:
  virtual ~IBuyMovesWindow() = default;
  // The player closed the offer without buying; the window stays until another
  // window replaces it.
  engine::Event<> OnCancel;
};

}  // namespace board
