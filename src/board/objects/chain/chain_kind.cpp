// Chains: an overlay that holds the block below.
#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/ports/core_audio.h"

namespace board {

// Feeds the shared BuildConvert, which wraps the block at each listed cell in a CHAIN layer with
// the entry's Hp. An empty list ends that pass at once.
const std::vector<HpBlockData>& ChainLevelModelBuilder::Entries(const LevelData& data) const {
  return data.Of<ChainLevelData>().Chain;
}

const BoardKind& ChainKind() {
  // The static reference is initialised once, on the first call, and later calls return the same
  // object; it is deliberately const, as all callers share it.
  static const auto& kind = *new BoardKind{
      .name = "chain",
      .levelLists = {LevelListOf<&ChainLevelData::Chain>("Chain", 13)},
      .blocks = {{.type = EBlockType::CHAIN,
                  .layerToken = [](const IBlockModelBehaviour& layer) { return HealthToken("+Chn", layer); },
                  .goal = EGoalType::Chain,
                  .overlay = [](std::int32_t health, const IBlockKindStates&) -> std::unique_ptr<IBlockModelBehaviour> {
                    // The health comes from the caller, so one kind record serves chains of
                    // different strength, and every layer gets its own behaviour object.
                    return std::make_unique<BlockModelChainBehaviour>(health);
                  },
                  .spawnsAlone = false,
                  .tapSound = ECoreAudio::CHAIN_TAP}},
      .recordDrawings = {{14,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>& layers) {
                            // Both maps are handed on, since a chain is drawn as a layer over a
                            // cell that may have a base token of its own.
                            DrawLayerTokens(level.Of<ChainLevelData>().Chain, "Chn", base, layers);
                          }}},
  };
  return kind;
}

}  // namespace board
