// Box with an item: an overlay hiding the block below until broken.
#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"

namespace board {

// BuildConvert of the base class calls this to learn which cells to cover. The result is a
// reference that it keeps while reading the entries, so the list must outlive that call.
const std::vector<HpBlockData>& BoxWithItemLevelModelBuilder::Entries(const LevelData& data) const {
  return data.Of<BoxWithItemLevelData>().BoxWithItem;
}

const BoardKind& BoxWithItemKind() {
  static const auto& kind = *new BoardKind{
      .name = "box with item",
      .levelLists = {LevelListOf<&BoxWithItemLevelData::BoxWithItem>("BoxWithItem", 12)},
      .blocks = {{.type = EBlockType::BOX_WITH_ITEM,
                  .layerToken = [](const IBlockModelBehaviour& layer) { return HealthToken("+Bwi", layer); },
                  .goal = EGoalType::None,
                  .overlay = [](std::int32_t health, const IBlockKindStates&) -> std::unique_ptr<IBlockModelBehaviour> {
                    // Each call makes a new behaviour owned by the caller and starting at the
                    // given health. The kind states parameter is unnamed because this layer takes
                    // nothing from it.
                    return std::make_unique<BlockModelBoxWithItemBehaviour>(health);
                  },
                  .spawnsAlone = false}},
      .recordDrawings = {{15,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>& layers) {
                            // Draws from the level record, the same list that Entries returns, and
                            // not from the built blocks.
                            DrawLayerTokens(level.Of<BoxWithItemLevelData>().BoxWithItem, "Bwi", base, layers);
                          }}},
  };
  return kind;
}

}  // namespace board
