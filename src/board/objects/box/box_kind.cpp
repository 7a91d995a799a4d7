// Boxes: blocks broken by matches beside them.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/box/box_level_data.h"

namespace board {

// Boxes holds BoxData, which selects the HpBlocks overload that reads Health instead of Hp.
BlockList BoxLevelModelBuilder::Build(const LevelData& data) {
  return HpBlocks(_factory, data.Of<BoxLevelData>().Boxes, EBlockType::BOX);
}

const BoardKind& BoxKind() {
  // Created on the first call and never deleted, so the returned reference stays valid until the
  // process ends, even during static destruction.
  static const auto& kind = *new BoardKind{
      .name = "box",
      .levelLists = {LevelListOf<&BoxLevelData::Boxes>("Boxes", 15)},
      .blocks = {{.type = EBlockType::BOX,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Box", base); },
                  .goal = EGoalType::Box}},
      .recordDrawings = {{5,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            // Assignment replaces what the cell's token was: if two entries name
                            // one cell, the later one shows, for example "Box2" for Health 2.
                            for (const auto& entry : level.Of<BoxLevelData>().Boxes)
                              base[entry.Position] = "Box" + std::to_string(entry.Health);
                          }}},
  };
  return kind;
}

}  // namespace board
