// Portals: pairs of cells a block at rest passes between, entry to exit.
#include "board/model/board_kind.h"
#include "board/model/portal_level_data.h"

namespace board {

template <>
struct LevelRecord<BlockPortalData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("PositionIn", d.PositionIn);
    v("PositionOut", d.PositionOut);
  }
};

const BoardKind& PortalKind() {
  static const auto& kind = *new BoardKind{
      .name = "portal",
      .levelLists = {LevelListOf<&PortalLevelData::Portals>("Portals", 22)},
  };
  return kind;
}

}  // namespace board
