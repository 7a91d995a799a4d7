// Carpet: a layer under the cells that spreads where matches touch it.
#include "board/layers/carpet/carpet_level_data.h"
#include "board/model/board_kind.h"

namespace board {

const BoardKind& CarpetKind() {
  static const auto& kind = *new BoardKind{
      .name = "carpet",
      .levelLists = {LevelListOf<&CarpetLevelData::Carpet>("Carpet", 34)},
      .blocks = {{.type = EBlockType::CARPET}},
  };
  return kind;
}

}  // namespace board
