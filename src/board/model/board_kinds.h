#pragma once
// The registry of the board's kinds: one line per kind in board_kinds.cpp.

#include <vector>

#include "board/model/board_kind.h"

namespace board {

// Every kind, in registry order.
const std::vector<const BoardKind*>& BoardKinds();

// The kind entry of a block kind; null for a block kind no kind registers.
const BoardBlockKind* FindBlockKind(EBlockType type);

}  // namespace board
