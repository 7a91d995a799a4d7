// Coconuts: blocks of health that hits crack open.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/objects/cocos/cocos_level_data.h"

namespace board {

const BoardKind& CocosKind() {
  static const auto& kind = *new BoardKind{
      .name = "cocos",
      .levelLists = {LevelListOf<&CocosLevelData::Cocoses>("Cocoses", 38)},
      .blocks = {{.type = EBlockType::COCOS,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Coc", base); },
                  .goal = EGoalType::CocosMark}},
      .blockLists = {BlockListOf<&CocosLevelData::Cocoses>("Cocoses", true, 9, 6)},
      .recordDrawings = {{12,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            for (const auto& entry : level.Of<CocosLevelData>().Cocoses)
                              base[entry.Position] = "Coc" + std::to_string(entry.Hp);
                          }}},
      .check =
          [](const LevelData& level, std::int64_t, LevelFilePath& path) {
            for (std::size_t i = 0; i < level.Of<CocosLevelData>().Cocoses.size(); ++i)
              CheckLevelHealth("Cocoses[" + std::to_string(i) + "].Hp", level.Of<CocosLevelData>().Cocoses[i].Hp, path);
          },
  };
  return kind;
}

}  // namespace board
