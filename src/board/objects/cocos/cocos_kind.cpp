// Coconuts: blocks of health that hits crack open.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/objects/cocos/cocos_level_data.h"

namespace board {

// Created on first use and never deleted, so references to it hold until the process ends.
const BoardKind& CocosKind() {
  static const auto& kind = *new BoardKind{
      .name = "cocos",
      .levelLists = {LevelListOf<&CocosLevelData::Cocoses>("Cocoses", 38)},
      .blocks = {{.type = EBlockType::COCOS,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Coc", base); },
                  .goal = EGoalType::CocosMark}},
      .recordDrawings = {{12,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            // Hp 2 gives "Coc2". Writing through the map's index replaces an
                            // earlier drawing on the same cell, so the last entry for a position
                            // wins.
                            for (const auto& entry : level.Of<CocosLevelData>().Cocoses)
                              base[entry.Position] = "Coc" + std::to_string(entry.Hp);
                          }}},
  };
  return kind;
}

}  // namespace board
