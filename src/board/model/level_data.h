#pragma once
// The level file record. Every level is one compact JSON text of LevelData whose keys are
// the member names below, written in declaration order (the quick difficulty and goal
// scan depends on that form). Cells are absolute board cells: x the column to the right,
// y the row upwards; the board is the set of cells in Frame.
//
// Lists: a list that is null, absent or [] in a file reads as an empty vector, and the
// writer writes an empty list as null (the chips' fill colours aside: chip_level_data.h).

#include <cstdint>
#include <optional>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/kind_level_data.h"
#include "board/model/level_enums.h"
#include "board/model/vector2_int.h"

namespace board {

// One goal of the level; the quick scan finds these by their exact compact form
// {"Type":N,"Amount":M}, so the member order is part of the format.
struct GoalData {
  EGoalType Type = EGoalType::None;
  std::int32_t Amount = 0;
  bool operator==(const GoalData&) const = default;
};

struct SpawnerData {
  Vector2Int Position;
  std::int32_t GeneratorID = 0;  // index into LevelData::Generators
  bool gravitationUP = false;    // feeds blocks upwards, for water rows
  bool operator==(const SpawnerData&) const = default;
};

struct BlockModifierData {
  EModifierType ModifierType = EModifierType::None;
  std::int32_t Value = 0;  // a weight or a board limit, by where it is used
  bool operator==(const BlockModifierData&) const = default;
};

struct BlockSpawningData {
  std::vector<BlockModifierData> ModifierData;  // weights of the overlays drawn with the block
  EBlockType BlockType = EBlockType::CHIP;
  EChipType ChipType = EChipType::NONE;
  EBombType BombType = EBombType::NONE;
  std::int32_t Health = 0;
  std::int32_t RandomWeight = 0;    // 0 or less: never drawn
  std::int32_t RequiredAmount = 0;  // above 0: kept in the draw only below that many on the board
  std::int32_t CountInGame = 0;     // above 0: left out once that many have appeared
  bool operator==(const BlockSpawningData&) const = default;
};

struct GeneratorData {
  std::vector<BlockSpawningData> Blocks;            // the weighted table
  std::vector<BlockModifierData> ModifierMaxDatas;  // board limits of overlays
  bool operator==(const GeneratorData&) const = default;
};

struct HpBlockData {
  Vector2Int Position;
  std::int32_t Hp = 0;
  bool operator==(const HpBlockData&) const = default;
};

// Health first: the order of the file.
struct BoxData {
  std::int32_t Health = 0;
  Vector2Int Position;
  bool operator==(const BoxData&) const = default;
};

struct ConveyorData {
  std::vector<Vector2Int> Segments;  // in belt order
  bool operator==(const ConveyorData&) const = default;
};

// Editor bookkeeping; the game does not use it.
struct GoalAutomationData {
  std::vector<EGoalType> Level;
  std::vector<Vector2Int> Plaids;
  bool operator==(const GoalAutomationData&) const = default;
};

struct BoosterSpawnerData {
  Vector2Int Position;
  bool BlockSpawnBooster = false;  // true: start boosters go here first; false: here last
  bool operator==(const BoosterSpawnerData&) const = default;
};

struct SpecialSpawningData {
  EIconType Icon = EIconType::None;
  Vector2Int Position;
  std::int32_t SpecialGeneratorID = 0;  // index into LevelData::SpecialGenerators
  std::int32_t CountCircle = 0;         // runs through the sequence; 0: without end
  bool EnableGenerator = false;         // after the runs: the ordinary spawner takes over
  bool operator==(const SpecialSpawningData&) const = default;
};

struct BlockSpecialSpawningData {
  EBlockType BlockType = EBlockType::CHIP;
  EChipType ChipType = EChipType::NONE;
  EBombType BombType = EBombType::NONE;
  std::int32_t Health = 0;
  bool operator==(const BlockSpecialSpawningData&) const = default;
};

struct SpecialGeneratorData {
  std::vector<BlockSpecialSpawningData> Blocks;  // spawned in list order
  bool operator==(const SpecialGeneratorData&) const = default;
};

struct LevelData {
  std::vector<GoalData> Goals;
  std::vector<SpawnerData> Spawners;
  std::vector<GeneratorData> Generators;
  std::int32_t Moves = 0;
  std::int32_t Width = 0;         // the editor's canvas; the game does not use it
  std::int32_t Height = 0;        // the editor's canvas; the game does not use it
  std::int32_t LevelCoffee = -1;  // water rows from the lowest Frame row; -1 or 0: none
  std::int32_t LevelSeed = -1;    // below 1: a fresh random seed for every play
  ELevelDifficulty Difficulty = ELevelDifficulty::NORMAL;
  std::vector<Vector2Int> Frame;  // the playable cells; at least one
  std::vector<ConveyorData> Conveyors;
  std::vector<Vector2Int> Despawners;
  std::vector<Vector2Int> DespawnersUP;
  std::optional<GoalAutomationData> AutomatedGoals;
  std::vector<BoosterSpawnerData> BoostersSpawning;
  std::vector<SpecialSpawningData> SpecialSpawning;
  std::vector<SpecialGeneratorData> SpecialGenerators;
  // The lists of the kinds that keep their records in their own folders.
  KindLevelData Kinds;

  template <typename T>
  T& Of() {
    return Kinds.Of<T>();
  }
  template <typename T>
  const T& Of() const {
    return Kinds.Of<T>();
  }

  // Every cell of the Width by Height canvas from (0, 0), x in the outer loop; nothing
  // when either is 0 or less.
  std::vector<Vector2Int> IteratePositions() const;

  bool operator==(const LevelData&) const = default;
};

}  // namespace board
