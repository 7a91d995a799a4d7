// Ice bombs: chips with a counter that end the level when it runs out.
#include "board/kinds/board_kind.h"
#include "board/model/block_model.h"

namespace board {

template <>
struct LevelRecord<IceBombTimeData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Position", d.Position);
    v("Color", d.Color);
    v("Time", d.Time);
    v("Health", d.Health);
    v("IsRandomColor", d.IsRandomColor);
  }
};

const BoardKind& IceBombKind() {
  static const auto& kind = *new BoardKind{
      .name = "ice bomb",
      .levelLists = {LevelListOf<&LevelData::IceChipFillColors>("IceChipFillColors", 28),
                     LevelListOf<&LevelData::IceBombs>("IceBombs", 44)},
      .blocks = {{.type = EBlockType::ICETIMEBOMB,
                  .token = [](const IBlockModelBehaviour& base) { return "Tb" + ChipToken(base.Chip()); }}},
      .recordDrawings = {{10,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            for (const auto& bomb : level.IceBombs)
                              base[bomb.Position] =
                                  "Tb" + (bomb.IsRandomColor ? std::string("?") : ChipToken(bomb.Color));
                          }}},
  };
  return kind;
}

}  // namespace board
