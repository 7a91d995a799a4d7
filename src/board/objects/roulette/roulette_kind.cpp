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
      .effects = {{kRouletteDestroyEffect, "ROULETTE_DESTROY"}, {kRouletteGoalEffect, "ROULETTE_GOAL"}},
      // How long a pulled cell stays locked, and how long a hit roulette (and the block a pull
      // uncovered) ignores further damage.
      .settingsTimes = {{"_rouletteTime", &BlockModelSettingsDatabaseAsset::_rouletteTime},
                        {"_lockDamageRoulette", &BlockModelSettingsDatabaseAsset::_lockDamageRoulette}},
  };
  return kind;
}

}  // namespace board
