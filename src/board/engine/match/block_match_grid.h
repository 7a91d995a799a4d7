#pragma once
// A compact copy of what matching reads of the board, one byte per cell (the colour a block
// can match with, and whether its cell is locked), for the scans that ask the whole board
// many times: is any match ready, would a swap make one. Its answers are those of the match
// search through the block objects (FindMatches through every origin), except that a block
// held under damage counts as one that cannot match (no such scan runs while blocks are held).
// The copy is marked stale by the board's, the locks' and the damage events and refreshed on
// the next question.

#include <cstdint>
#include <vector>

#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class ILevelModel;
class IInteractionContext;
class IBlockDamageController;
class IBlockStateDamageController;

class BlockMatchGrid : public engine::IDisposable {
 public:
  BlockMatchGrid(ILevelModel& levelModel, IInteractionContext& interactionContext,
                 IBlockDamageController& damageController, IBlockStateDamageController& stateDamageController);

  // Some block of the board would match now.
  bool HasReadyMatch();
  // A match runs through the block in the cell now.
  bool HasMatchThrough(Vector2Int cell);
  // Exchanging the two cells' blocks would make a match through one of them (the board
  // itself is not touched).
  bool MakesMatchBySwap(Vector2Int cell, Vector2Int direction);
  // Rebuilds the copy now (the events only mark it stale).
  void Refresh();
  void Dispose() override { _subscriptions.Clear(); }

 private:
  static constexpr std::uint8_t kNone = 0xFF;
  // A border of two cells lets every neighbour and square lookup skip bounds checks.
  static constexpr std::int32_t kPad = 2;

  void EnsureFresh() {
    if (_stale) Refresh();
  }
  std::int32_t Index(Vector2Int cell) const {
    return (cell.y - _origin.y + kPad) * _stride + (cell.x - _origin.x + kPad);
  }
  bool Inside(Vector2Int cell) const;
  bool Joinable(std::int32_t index, std::uint8_t colour) const {
    return _colour[static_cast<std::size_t>(index)] == colour && _locked[static_cast<std::size_t>(index)] == 0;
  }
  bool MatchThrough(std::int32_t origin);
  bool SquareMatchThrough(std::int32_t origin, std::uint8_t colour);
  bool AnyRunOfThree() const;
  // A run of three along a row or column through the cell's block.
  bool RunThrough(std::int32_t cell) const;
  // A 2x2 of the cell's colour that holds the cell, locks not looked at.
  bool SquareOfColourAt(std::int32_t cell) const;
  bool AnySquareOfColour() const;

  ILevelModel& _levelModel;
  IInteractionContext& _interactionContext;
  IBlockStateDamageController& _stateDamageController;
  Vector2Int _origin;
  std::int32_t _width = 0;
  std::int32_t _height = 0;
  std::int32_t _stride = 0;
  std::vector<std::uint8_t> _colour;
  std::vector<std::uint8_t> _locked;
  // Scratch of one search.
  std::vector<std::int32_t> _group;
  std::vector<std::uint8_t> _inGroup;
  std::vector<std::int32_t> _stack;
  bool _stale = true;
  // No run and no square anywhere: a swap can only make one through its two cells.
  bool _settled = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
