#pragma once
// The registry of the board's kinds: one line per kind in board_kinds.cpp.

#include <vector>

#include "board/model/board_kind.h"

namespace board {

// Every kind, in registry order.
const std::vector<const BoardKind*>& BoardKinds();

// The kind entry of a block kind; null for a block kind no kind registers.
const BoardBlockKind* FindBlockKind(EBlockType type);

// The block lists of every kind that take part in a check (`order` 0 or more), in its order.
std::vector<const LevelBlockList*> LevelBlockLists(std::int32_t LevelBlockList::*order);

}  // namespace board
