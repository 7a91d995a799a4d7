/*
 * Turns a level record into the blocks on the board in one pass of InitializeLevel, with helpers
 * shared by builders of a single kind. Chips are laid out in a grid first, where a cell can be
 * looked up by its coordinates, and are then moved to a flat list that the other blocks join.
 * Overlay builders work on that whole list and match blocks by cell, so they run after all
 * building and before the blocks reach the level.
 */
#include "board/model/level_model_builders.h"

#include <algorithm>
#include <unordered_map>

#include "board/model/level_data.h"

namespace board {

// ---- controller ----

LevelModelBuilderController::LevelModelBuilderController(
    std::vector<ILevelModelChipBuilder*> levelModelChipBuilders, std::vector<ILevelModelBuilder*> levelModelBuilders,
    std::vector<ILevelModelConvertBuilder*> levelModelConvertBuilders, ILevelModel& level)
    : _levelModelChipBuilders(std::move(levelModelChipBuilders)),
      _levelModelBuilders(std::move(levelModelBuilders)),
      _levelModelConvertBuilders(std::move(levelModelConvertBuilders)),
      _level(level) {
  // Sorts the member, because the parameter has already been moved from.
  std::stable_sort(_levelModelConvertBuilders.begin(), _levelModelConvertBuilders.end(),
                   [](const ILevelModelConvertBuilder* a, const ILevelModelConvertBuilder* b) {
                     return a->BuilderOrder() < b->BuilderOrder();
                   });
}

void LevelModelBuilderController::InitializeLevel(const LevelData& data) {
  // max() is origin plus size, so it equals the column and row counts only for a board with its
  // origin at (0, 0): 9 by 9 gives W = H = 9 and a last index of 8.
  const std::int32_t W = _level.Size().max().x;
  const std::int32_t H = _level.Size().max().y;
  BlockList blocks;
  BlockGrid grid(W, H);
  for (auto* builder : _levelModelChipBuilders) builder->FillChipBuild(data, grid, W, H);
  // A second loop, so that the fixed chips of every builder are in the grid before the first
  // random colour is picked.
  for (auto* builder : _levelModelChipBuilders) builder->FillRandomChipBuild(data, grid, W, H);
  for (std::int32_t x = 0; x < W; ++x)
    for (std::int32_t y = 0; y < H; ++y)
      if (grid.At(x, y)) blocks.push_back(grid.At(x, y));
  for (auto* builder : _levelModelBuilders) {
    BlockList built = builder->Build(data);
    blocks.insert(blocks.end(), built.begin(), built.end());
  }
  // Each builder gets the list as the previous one left it, which is how the sorted order becomes
  // the stacking order.
  for (auto* builder : _levelModelConvertBuilders) builder->BuildConvert(data, blocks);
  for (auto& block : blocks) _level.PutBlock(block);
}

// ---- blocks ----

BlockList CellBlocks(IBlockModelFactory& factory, const std::vector<Vector2Int>& cells, EBlockType type) {
  BlockList out;
  out.reserve(cells.size());
  for (const Vector2Int& cell : cells)
    out.push_back(factory.CreateBlock(type, cell, 1, EChipType::NONE, EBombType::NONE));
  return out;
}

BlockList HpBlocks(IBlockModelFactory& factory, const std::vector<BoxData>& boxes, EBlockType type) {
  BlockList out;
  out.reserve(boxes.size());
  for (const BoxData& box : boxes)
    out.push_back(factory.CreateBlock(type, box.Position, box.Health, EChipType::NONE, EBombType::NONE));
  return out;
}

BlockList HpBlocks(IBlockModelFactory& factory, const std::vector<HpBlockData>& entries, EBlockType type) {
  BlockList out;
  out.reserve(entries.size());
  for (const HpBlockData& entry : entries)
    out.push_back(factory.CreateBlock(type, entry.Position, entry.Hp, EChipType::NONE, EBombType::NONE));
  return out;
}

// ---- overlays ----

void HpOverlayLevelModelBuilder::BuildConvert(const LevelData& data, BlockList& Blocks) {
  const auto& entries = Entries(data);
  if (entries.empty()) return;
  std::unordered_map<Vector2Int, std::int32_t> firstHp;
  // emplace keeps an existing key: entries for one cell with Hp 2 and then Hp 1 leave 2.
  for (const HpBlockData& entry : entries) firstHp.emplace(entry.Position, entry.Hp);
  for (auto& block : Blocks) {
    // The search goes from blocks to entries, so an entry whose cell has no block adds nothing.
    const auto it = firstHp.find(block->Position());
    if (it != firstHp.end()) _factory.CreateBlockWithModel(block, _layer, it->second);
  }
}

}  // namespace board
