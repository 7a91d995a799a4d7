// Ice cream: a block of health hit away by matches beside it.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"

namespace board {

// Builds the ice cream blocks from the level's RubbishCups list and describes their kind to the
// board; the builder, the level list and the drawing all read that same list, so they agree on
// cells and health.
BlockList IceCreamLevelModelBuilder::Build(const LevelData& data) {
  return HpBlocks(_factory, data.Of<IceCreamLevelData>().RubbishCups, EBlockType::ICE_CREAM);
}

const BoardKind& IceCreamKind() {
  // Made on the first call and kept until the program ends, so callers may hold the reference.
  static const auto& kind = *new BoardKind{
      .name = "ice cream",
      .levelLists = {LevelListOf<&IceCreamLevelData::RubbishCups>("RubbishCups", 17)},
      .blocks = {{.type = EBlockType::ICE_CREAM,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Icr", base); },
                  .goal = EGoalType::RubbishCup,
                  .ownDestroyClip = true}},
      .recordDrawings = {{7,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            // An entry of health 3 is drawn "Icr3", over whatever the base map
                            // held for its cell.
                            for (const auto& entry : level.Of<IceCreamLevelData>().RubbishCups)
                              base[entry.Position] = "Icr" + std::to_string(entry.Health);
                          }}},
  };
  return kind;
}

}  // namespace board
