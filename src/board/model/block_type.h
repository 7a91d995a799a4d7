#pragma once
// The enumerations of the block model that the whole board shares: the kind of a block or
// layer (numbered in kind_ids.h), chip colours, special kinds, capability flags,
// spawner overlays and layer ranks. All are stored as their numbers in level files and
// designer data.

#include <cstdint>

#include "board/model/kind_ids.h"

namespace board {

#define DINER_BLOCK_TYPE_MEMBER(name, number) name = number,
enum class EBlockType : std::int32_t { DINER_BLOCK_TYPES(DINER_BLOCK_TYPE_MEMBER) };
#undef DINER_BLOCK_TYPE_MEMBER

// The highest member of EBlockType: the kinds run from 0 to it without a gap.
#define DINER_BLOCK_TYPE_ONE(name, number) +1
inline constexpr std::int32_t kLastBlockType = 0 DINER_BLOCK_TYPES(DINER_BLOCK_TYPE_ONE) - 1;
#undef DINER_BLOCK_TYPE_ONE

// Chip colour; NONE where a block has no colour or a layer hides it.
enum class EChipType : std::int32_t {
  NONE = -1,
  BLUE = 0,
  CYAN = 1,
  GREEN = 2,
  ORANGE = 3,
  PURPLE = 4,
  RED = 5,
  YELLOW = 6,
};

// The special kind of a BOMB block; NONE for everything that is not a special.
enum class EBombType : std::int32_t {
  NONE = -1,
  VERTICAL = 0,
  HORIZONTAL = 1,
  SMALL = 2,
  BIG = 3,
  AIRPLANE = 4,
};

// Capability flags of a block, combined bit by bit (2, 256 and 1024 name no flag).
enum class EBlockState : std::int32_t {
  NONE = 0,
  CAN_BE_ACTIVATED = 1,
  ALLOW_SELECTION_FROM_INPUT = 4,
  CAN_BE_SWAPPED = 8,
  USES_GRAVITY = 16,
  MATCH_MERGING_NOW = 32,
  ALLOW_DOUBLE_TOUCH_FROM_INPUT = 64,
  SWAP_WITH_COLLECTOR = 128,
  FROM_MATCH_NEARBY = 512,
  CAN_BE_FREEZE = 2048,
};

constexpr EBlockState operator|(EBlockState a, EBlockState b) {
  return static_cast<EBlockState>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr EBlockState operator&(EBlockState a, EBlockState b) {
  return static_cast<EBlockState>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr EBlockState operator~(EBlockState a) { return static_cast<EBlockState>(~static_cast<std::int32_t>(a)); }
constexpr EBlockState& operator|=(EBlockState& a, EBlockState b) { return a = a | b; }
constexpr EBlockState& operator&=(EBlockState& a, EBlockState b) { return a = a & b; }
// True when every flag of `flags` is set in `state`.
constexpr bool HasFlags(EBlockState state, EBlockState flags) { return (state & flags) == flags; }

// The overlay a spawner may put on a block it spawns (not the reward modifier kind).
enum class EModifierType : std::int32_t {
  None = 0,
  Ice1 = 1,
  Ice2 = 2,
  Ice3 = 3,
  Chain = 4,
  Mark = 5,
  Chain2 = 6,
};

// The rank of a layer kind in a block's stack, bottom first; the level builders put
// overlays on blocks in this order too.
enum class EConvertBuilderOrder : std::int32_t {
  None = -1,
  Mark = 0,
  Ice = 1,
  Chain = 2,
  BoxWithItem = 3,
  Roulette = 4,
  Plaid = 5,
};

}  // namespace board
