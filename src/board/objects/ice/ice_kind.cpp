// Ice: an overlay that holds the block below in place.
#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/ports/core_audio.h"

namespace board {

// Hands the level file's ice entries to the shared layer builder, and describes ice to the board
// as a layer over another block and not as a block of its own. That is why the kind sets a layer
// token and an overlay maker, and is marked as not spawning alone.
const std::vector<HpBlockData>& IceLevelModelBuilder::Entries(const LevelData& data) const {
  return data.Of<IceLevelData>().Ice;
}

const BoardKind& IceKind() {
  // Made once on the first call and never deleted, so the returned reference holds until the
  // program ends.
  static const auto& kind = *new BoardKind{
      .name = "ice",
      .levelLists = {LevelListOf<&IceLevelData::Ice>("Ice", 11)},
      .blocks = {{.type = EBlockType::ICE,
                  .layerToken = [](const IBlockModelBehaviour& layer) { return HealthToken("+Ice", layer); },
                  .goal = EGoalType::Ice,
                  .overlay = [](std::int32_t health, const IBlockKindStates&) -> std::unique_ptr<IBlockModelBehaviour> {
                    // The new layer takes only its health; the kind states passed in are not used
                    // for ice.
                    return std::make_unique<BlockModelIceBehaviour>(health);
                  },
                  .spawnsAlone = false,
                  .tapSound = ECoreAudio::ICE_TAP}},
      .recordDrawings = {{13,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>& layers) {
                            DrawLayerTokens(level.Of<IceLevelData>().Ice, "Ice", base, layers);
                          }}},
  };
  return kind;
}

}  // namespace board
