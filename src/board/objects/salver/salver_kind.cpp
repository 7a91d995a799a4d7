// Salvers: one block over several cells sharing one health.
#include "board/kinds/board_kind.h"

namespace board {

template <>
struct LevelRecord<SalverData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Health", d.Health);
    v("Parts", d.Parts);
  }
};

const BoardKind& SalverKind() {
  static const auto& kind = *new BoardKind{
      .name = "salver",
      .levelLists = {LevelListOf<&LevelData::Salvers>("Salvers", 19)},
      .blocks = {{.type = EBlockType::SALVER, .goal = EGoalType::SalverCoin, .coversCell = true}},
  };
  return kind;
}

}  // namespace board
