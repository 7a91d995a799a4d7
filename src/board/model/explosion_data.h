#pragma once
// The records of one activation (a special that fires, a tool blow) and of each cell its
// blast reaches. The activating code creates them; damage, mechanics and effects read them.

#include <memory>

#include "board/model/block_type.h"
#include "board/model/tool_type.h"
#include "board/model/vector2_int.h"

namespace board {

class IBlockModel;

// Shared by reference (std::shared_ptr) with everything that reacts to the explosion.
class StartExplosionData {
 public:
  StartExplosionData(Vector2Int startPosition, std::shared_ptr<IBlockModel> activeted,
                     EToolType toolActivatedType = EToolType::NONE,
                     EBlockType finishAirplaneBlocType = EBlockType::CHIP)
      : FinishAirplaneBlocType(finishAirplaneBlocType),
        StartPosition(startPosition),
        Activeted(std::move(activeted)),
        ToolActivatedType(toolActivatedType) {}

  // The block an airplane landed on for the explosion at the end of its flight; BOMB for its
  // start and for a flight without target; CHIP for every other activation.
  EBlockType FinishAirplaneBlocType = EBlockType::CHIP;
  Vector2Int StartPosition;
  // The activated block (the dug block for the shovel); none for the hammer.
  std::shared_ptr<IBlockModel> Activeted;
  EToolType ToolActivatedType = EToolType::NONE;
  // True for the rainbow, whose blocks are hit by its orbs rather than by a blast.
  bool IsNotExplosionDirect = false;
};

// One cell reached by an explosion pattern.
class BlockExplosionData {
 public:
  BlockExplosionData(Vector2Int startPosition, Vector2Int position, std::shared_ptr<IBlockModel> blockModel,
                     Vector2Int direction)
      : StartPosition(startPosition), Position(position), BlockModel(std::move(blockModel)), Direction(direction) {}

  Vector2Int StartPosition;
  Vector2Int Position;
  // The block standing in the cell when the pattern ran; none for an empty cell.
  std::shared_ptr<IBlockModel> BlockModel;
  // The unit step of the blast through this cell; (0, 0) at the centre.
  Vector2Int Direction;
};

}  // namespace board
