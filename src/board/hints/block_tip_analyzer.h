#pragma once
// The search for a possible move: it feeds the move hints, the reshuffle's deadlock
// check, the scripted tutorial's prepared hints and the autoplay.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;

// Numbers are the designer's pattern data.
enum class EBlockTipType : std::int32_t {
  None = 0,
  Match3 = 1,
  BoosterMerge = 2,
  RainbowChip = 3,
  BombActivation = 4,
  RocketCombo = 5,
  DynamiteCombo = 6,
  BombCombo = 7,
  RainbowCombo = 8,
};

// How many kinds the enumeration names (numbered 0 up).
constexpr std::size_t kTipKindCount = static_cast<std::size_t>(EBlockTipType::RainbowCombo) + 1;
// A set of kinds of tip: bit k for the kind numbered k.
using TipKinds = std::uint32_t;
constexpr TipKinds kEveryTipKind = (TipKinds{1} << kTipKindCount) - 1;
// None for a number outside the enumeration.
constexpr TipKinds TipKindBit(EBlockTipType type) {
  const auto kind = static_cast<std::uint32_t>(type);
  return kind < kTipKindCount ? TipKinds{1} << kind : TipKinds{0};
}

// One possible move. The record does not own the blocks it names.
struct BlockTipData {
  BlockTipData() = default;
  BlockTipData(IBlockModel* mainBlock, Vector2Int swipeDirection)
      : MainBlock(mainBlock), SwipeDirection(swipeDirection) {}
  template <typename Blocks>
  BlockTipData(IBlockModel* mainBlock, Vector2Int swipeDirection, const Blocks& secondBlocks)
      : MainBlock(mainBlock), SwipeDirection(swipeDirection), SecondBlocks(secondBlocks.begin(), secondBlocks.end()) {}

  // The block the player moves or taps.
  IBlockModel* MainBlock = nullptr;
  // The unit step to the cell it moves to; (0, 0) for a tap.
  Vector2Int SwipeDirection;
  // The chips that match with the moved one, or the partner of a swap.
  std::vector<IBlockModel*> SecondBlocks;
  EBlockTipType TipType = EBlockTipType::None;
};

class IBlockTipAnalyzer {
 public:
  virtual ~IBlockTipAnalyzer() = default;
  // A finished search's chosen move.
  engine::Event<const BlockTipData&> OnTipFound;
  // A finished search found no move at all.
  engine::Event<> OnDeadlock;
  // Switches the search on or off; either way a search still queued is dropped.
  virtual void SetEnable(bool enabled) = 0;
  // While on: starts the search over every block of the board again, a few blocks per
  // fixed step.
  virtual void CheckPossibleCombines() = 0;
  // Drops a search under way, raising nothing.
  virtual void StopCheckPossibleCombines() = 0;
  // The whole board at once, on or off, raising nothing: is there any move?
  virtual bool CheckExistsPossibleCombines() = 0;
  // The whole board at once, on or off, raising nothing and leaving a scan under way
  // alone: the move a scan would hand out now, or none on a deadlocked board. Among
  // equally good moves it takes the first found, so a bot playing it repeats for a seed.
  virtual std::optional<BlockTipData> FindBestMoveNow() = 0;
};

}  // namespace board
