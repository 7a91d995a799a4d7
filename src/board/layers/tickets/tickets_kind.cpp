// Tickets: layers under groups of cells, collected when every cell is cleared.
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/board_kind.h"

namespace board {

template <>
struct LevelRecord<TicketData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Parts", d.Parts);
  }
};

const BoardKind& TicketsKind() {
  static const auto& kind = *new BoardKind{
      .name = "tickets",
      .levelLists = {LevelListOf<&TicketsLevelData::Tickets>("Tickets", 24)},
      .blocks = {{.type = EBlockType::TICKET, .goal = EGoalType::Ticket}},
  };
  return kind;
}

}  // namespace board
