#pragma once
// Reading the designer timings of block movement (content/board/movement.json).

#include <string>

#include "board/loop/movement/block_movement.h"
#include "engine/core/load_result.h"

namespace board {

// The record under the key "BlockMovementSettingDatabaseAsset". A field the file leaves
// out keeps its initial value; a field that is not a number, a speed that is not above 0,
// a negative acceleration or delay, or a key the record does not have is an error naming
// the field.
engine::Result<BlockMovementSettingDatabaseAsset> ParseBlockMovementSettingDatabaseAsset(const std::string& text,
                                                                                         const std::string& source);
engine::Result<BlockMovementSettingDatabaseAsset> LoadBlockMovementSettingDatabaseAsset(const std::string& path);

}  // namespace board
