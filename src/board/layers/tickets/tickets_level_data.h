#pragma once
// The tickets' list of the level file.

#include <vector>

#include "board/model/vector2_int.h"

namespace board {

struct TicketData {
  std::vector<Vector2Int> Parts;
  bool operator==(const TicketData&) const = default;
};

struct TicketsLevelData {
  std::vector<TicketData> Tickets;
  bool operator==(const TicketsLevelData&) const = default;
};

}  // namespace board
