#pragma once
// The rulebook of what may share a cell, which every edit tool consults so the level keeps
// the game's shape: one block per cell, with layers on it and under it. It sorts a cell's
// contents into the frame, solid blocks (the cell's block), solid multi-blocks (objects
// over several cells), augmentations (layers on the block: ice, chains, marks, boxes with
// item) and blocks that stop the fall of what lies above. Floor layers, paths, spawners
// and spawn points are none of these; the tools that own them look after them.

#include "board/model/level_data.h"
#include "board/model/vector2_int.h"

namespace editor {

class IBlockEditHelper {
 public:
  virtual ~IBlockEditHelper() = default;
  virtual bool CheckAnyFrameAt(const board::LevelData& level, board::Vector2Int atIndex) const = 0;
  // A solid block or a solid multi-block: no second block may be placed here.
  virtual bool CheckAnySolidBlockAt(const board::LevelData& level, board::Vector2Int atIndex) const = 0;
  virtual bool CheckAnySolidMultiBlockAt(const board::LevelData& level, board::Vector2Int atIndex) const = 0;
  virtual bool CheckAnyBlockAugmentationAt(const board::LevelData& level, board::Vector2Int atIndex) const = 0;
  // Deletes the cell's solid blocks with their augmentations, a multi-cell object as a whole
  // record; holes, roulettes and plaids stay. Each list loses at most one record.
  virtual void RemoveSolidBlocksAt(board::LevelData& level, board::Vector2Int atIndex) const = 0;
  virtual bool CheckNotGravityBlockAt(const board::LevelData& level, board::Vector2Int atIndex) const = 0;
};

class BlockEditHelper : public IBlockEditHelper {
 public:
  bool CheckAnyFrameAt(const board::LevelData& level, board::Vector2Int atIndex) const override;
  bool CheckAnySolidBlockAt(const board::LevelData& level, board::Vector2Int atIndex) const override;
  bool CheckAnySolidMultiBlockAt(const board::LevelData& level, board::Vector2Int atIndex) const override;
  bool CheckAnyBlockAugmentationAt(const board::LevelData& level, board::Vector2Int atIndex) const override;
  void RemoveSolidBlocksAt(board::LevelData& level, board::Vector2Int atIndex) const override;
  bool CheckNotGravityBlockAt(const board::LevelData& level, board::Vector2Int atIndex) const override;
};

}  // namespace editor
