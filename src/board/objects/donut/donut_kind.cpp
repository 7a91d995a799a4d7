// Donuts: blocks that fall to the bottom row to be collected.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/ports/core_audio.h"

namespace board {

// Turns the cells of the level file's `Bears` list into DONUT blocks, and describes the kind to
// the board. The entries are bare positions, so no health is read for a donut.
BlockList DonutLevelModelBuilder::Build(const LevelData& data) {
  return CellBlocks(_factory, data.Of<DonutLevelData>().Bears, EBlockType::DONUT);
}

const BoardKind& DonutKind() {
  // Made once on the first call and never deleted, so the returned reference holds until the
  // program ends.
  static const auto& kind = *new BoardKind{
      .name = "donut",
      .levelLists = {LevelListOf<&DonutLevelData::Bears>("Bears", 29)},
      .blocks = {{.type = EBlockType::DONUT,
                  .token = [](const IBlockModelBehaviour&) { return std::string("Dnut"); },
                  .goal = EGoalType::Bear,
                  .tapSound = ECoreAudio::BEAR_TAP}},
      .recordDrawings = {{2,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            // The same text as the block's token above; the two must change
                            // together to stay alike.
                            for (auto c : level.Of<DonutLevelData>().Bears) base[c] = "Dnut";
                          }}},
  };
  return kind;
}

}  // namespace board
