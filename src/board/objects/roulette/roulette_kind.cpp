// Roulettes: a tape laid from a head over a straight run of cells, covering each.
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "board/objects/roulette/roulette.h"
#include "board/objects/roulette/roulette_layer.h"
#include "board/objects/roulette/roulette_level_data.h"

namespace board {

template <>
struct LevelRecord<ListBlockData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Direct", d.Direct, kNotABoardCell);  // a step, not a cell
    v("Position", d.Position);
    v("Positions", d.Positions);
  }
};

namespace {

// A roulette's tape runs straight from its head, one cell per step. Where two roulettes
// cross, a hit pulls the one listed first.
void CheckRoulettes(const LevelData& level, std::int64_t, LevelFilePath& path) {
  for (std::size_t i = 0; i < level.Of<RouletteLevelData>().Curtains.size(); ++i) {
    const ListBlockData& roulette = level.Of<RouletteLevelData>().Curtains[i];
    const std::string at = "Curtains[" + std::to_string(i) + "]";
    if (roulette.Positions.empty()) continue;  // places nothing
    if (std::abs(roulette.Direct.x) + std::abs(roulette.Direct.y) != 1)
      path.Fail(at + ".Direct: " + LevelFileCellText(roulette.Direct) + " is no step to a side neighbour");
    for (std::size_t j = 0; j < roulette.Positions.size(); ++j) {
      const auto step = static_cast<std::int32_t>(j + 1);
      const Vector2Int expected{roulette.Position.x + step * roulette.Direct.x,
                                roulette.Position.y + step * roulette.Direct.y};
      const std::string field = at + ".Positions[" + std::to_string(j) + "]";
      if (roulette.Positions[j] != expected)
        path.Fail(field + ": the cell " + LevelFileCellText(roulette.Positions[j]) + " is not " +
                  LevelFileCellText(expected) + ", the next cell of the tape");
    }
  }
}

}  // namespace

const BoardKind& RouletteKind() {
  static const auto& kind = *new BoardKind{
      .name = "roulette",
      .levelLists = {LevelListOf<&RouletteLevelData::Curtains>("Curtains", 45)},
      .blocks = {{.type = EBlockType::ROULETTE,
                  .token = [](const IBlockModelBehaviour&) { return std::string("Tape"); },
                  .layerToken = [](const IBlockModelBehaviour&) { return std::string("+Tape"); },
                  .goal = EGoalType::Roulette,
                  .overlay = [](std::int32_t, const IBlockKindStates& states) -> std::unique_ptr<IBlockModelBehaviour> {
                    return std::make_unique<BlockModelRouletteBehaviour>(states.StateOf(EBlockType::ROULETTE));
                  },
                  .coversCell = true}},
      .check = CheckRoulettes,
      .effects = {{kRouletteDestroyEffect, "ROULETTE_DESTROY"}, {kRouletteGoalEffect, "ROULETTE_GOAL"}},
      // How long a pulled cell stays locked, and how long a hit roulette (and the block a pull
      // uncovered) ignores further damage.
      .settingsTimes = {{"_rouletteTime", &BlockModelSettingsDatabaseAsset::_rouletteTime},
                        {"_lockDamageRoulette", &BlockModelSettingsDatabaseAsset::_lockDamageRoulette}},
  };
  return kind;
}

}  // namespace board
