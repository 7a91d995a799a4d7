#pragma once
// The catalogue of blocks the generator tools offer, one button per entry in list order
// (designer data: content/editor/block_spawn_info.json), and which picture stands for a
// block in the tools' panels.

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/level_data.h"
#include "engine/core/load_result.h"

namespace editor {

struct BlockSpawnInfoDatabaseAsset {
  // Only the kind of each entry counts: BlockType, ChipType, BombType, Health.
  std::vector<board::BlockSpawningData> SpawnInfo;
};

engine::Result<BlockSpawnInfoDatabaseAsset> ParseBlockSpawnInfo(const std::string& text, const std::string& source);
engine::Result<BlockSpawnInfoDatabaseAsset> LoadBlockSpawnInfo(const std::string& contentDir);

// A block icon: a chip or an ice time bomb by its colour, a special by its kind, any other
// block by its hit points less one.
struct BlockIconKey {
  board::EBlockType BlockType = board::EBlockType::CHIP;
  std::int32_t Variant = 0;
  bool operator==(const BlockIconKey&) const = default;
};

BlockIconKey IconKeyFor(board::EBlockType blockType, board::EChipType chipType, board::EBombType bombType,
                        std::int32_t health);
inline BlockIconKey IconKeyFor(const board::BlockSpawningData& entry) {
  return IconKeyFor(entry.BlockType, entry.ChipType, entry.BombType, entry.Health);
}

}  // namespace editor
