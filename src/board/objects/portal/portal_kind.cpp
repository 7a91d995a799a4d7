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

namespace {

// A block would pass into the cell it stands in, again on every frame.
void CheckPortals(const LevelData& level, std::int64_t, LevelFilePath& path) {
  const auto& portals = level.Of<PortalLevelData>().Portals;
  for (std::size_t i = 0; i < portals.size(); ++i)
    if (portals[i].PositionIn == portals[i].PositionOut)
      path.Fail("Portals[" + std::to_string(i) + "]: the entry and the exit are the same cell (" +
                std::to_string(portals[i].PositionIn.x) + ", " + std::to_string(portals[i].PositionIn.y) + ")");
}

}  // namespace

const BoardKind& PortalKind() {
  static const auto& kind = *new BoardKind{
      .name = "portal",
      .levelLists = {LevelListOf<&PortalLevelData::Portals>("Portals", 22)},
      .check = CheckPortals,
  };
  return kind;
}

}  // namespace board
