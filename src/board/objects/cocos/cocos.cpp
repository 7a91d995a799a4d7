/*
 * Makes the level's coconut blocks by handing its Cocoses list to the shared HpBlocks helper.
 */
#include "board/objects/cocos/cocos.h"

#include "board/model/level_data.h"
#include "board/objects/cocos/cocos_level_data.h"

namespace board {

BlockList CocosLevelModelBuilder::Build(const LevelData& data) {
  return HpBlocks(_factory, data.Of<CocosLevelData>().Cocoses, EBlockType::COCOS);
}

}  // namespace board
