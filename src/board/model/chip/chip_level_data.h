#pragma once
// The chips' lists of the level file. ChipFillColors is the one list of the file where
// absent and [] differ: absent means the default colours, [] means no random colours at all.

#include <optional>
#include <vector>

#include "board/model/level_data.h"

namespace board {

struct ChipData {
  Vector2Int Position;
  EChipType Color = EChipType::NONE;
  bool IsRandomColor = false;  // colour drawn from ChipFillColors at build time
  bool operator==(const ChipData&) const = default;
};

struct RandomChipData {
  Vector2Int Position;
  EChipType Color = EChipType::NONE;  // the editor writes NONE; unused
  std::int32_t GeneratorID = 0;       // index into LevelData::Generators
  bool operator==(const RandomChipData&) const = default;
};

struct ChipLevelData {
  std::vector<ChipData> Chips;
  // Nothing only in a record made in code and not yet repaired; reading repairs it (absent
  // or null in the file: BLUE, CYAN, GREEN).
  std::optional<std::vector<EChipType>> ChipFillColors;
  std::vector<RandomChipData> RandomChips;
  bool operator==(const ChipLevelData&) const = default;
};

// The colours of a file without ChipFillColors: BLUE, CYAN, GREEN.
const std::vector<EChipType>& DefaultChipFillColors();

// The chip colours a level names (its chips, fill colours and generators), each once in
// colour order: what its board can show unless a kind brings another colour in play.
std::vector<EChipType> ChipColoursOf(const LevelData& level);

}  // namespace board
