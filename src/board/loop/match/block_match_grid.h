#pragma once
// The match questions that scan the whole board, asked of the board's compact cell view:
// is any match ready, does one run through a cell, would a swap make one. Its answers are
// those of the match search through the block objects (FindMatches through every origin),
// except that a block held under damage counts as one that cannot match; the two questions
// the match controller asks before that search leave it to the search while any block is
// held, so the controller's answers are the search's own.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/loop/board_cell_view.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class ILevelModel;
class IInteractionContext;
class IBlockModel;
class IBlockDamageController;
class IBlockStateDamageController;

class BlockMatchGrid : public engine::IDisposable {
 public:
  // Reads the level scene's view.
  explicit BlockMatchGrid(BoardCellView& view);
  // Keeps a view of its own (a peeled layer reaches it as a change of the block, so the
  // damage door is not listened to).
  BlockMatchGrid(ILevelModel& levelModel, IInteractionContext& interactionContext,
                 IBlockDamageController& damageController, IBlockStateDamageController& stateDamageController);
  // Ends the own view's subscriptions.
  void Dispose() override;

  // Some block of the board would match now.
  bool HasReadyMatch();
  // A match runs through the block in the cell now.
  bool HasMatchThrough(Vector2Int cell);
  // Exchanging the two cells' blocks would make a match through one of them (the board
  // itself is not touched).
  bool MakesMatchBySwap(Vector2Int cell, Vector2Int direction);
  // True only when the search through the blocks finds no match through any block now (kept
  // for one version of the view).
  bool RulesOutAnyMatch();
  // True only when the search through the blocks finds no match through the origin now.
  bool RulesOutMatchThrough(const IBlockModel& origin);
  // The line detector's block to wait for (CheckFindLinesWait), into `waited`; false when
  // the origin is not the block the view holds in its cell, and then only the search can tell.
  bool WaitThrough(const IBlockModel& origin, IBlockModel*& waited);
  // Reads what changed on the board since the last question.
  void Refresh();

 private:
  static constexpr std::uint8_t kNone = BoardCellView::NoChip;
  static constexpr std::uint8_t kLock = 1;

  void EnsureFresh();
  // No run of three and no square anywhere (kept for one version of the view).
  bool Settled();
  bool AnyMatchNow();
  // The origin stands in its cell as the view last read it.
  bool InView(const IBlockModel& origin, std::int32_t& index);
  std::int32_t Index(Vector2Int cell) const { return _view.Index(cell); }
  bool Inside(Vector2Int cell) const { return _view.Inside(cell); }
  bool Joinable(std::int32_t index, std::uint8_t colour) const {
    return _colour[index] == colour && _frameState[index] != kLock;
  }
  bool MatchThrough(std::int32_t origin);
  bool SquareMatchThrough(std::int32_t origin, std::uint8_t colour);
  bool AnyRunOfThree() const;
  // A run of three along a row or column through the cell's block.
  bool RunThrough(std::int32_t cell) const;
  // A 2x2 of the cell's colour that holds the cell, locks not looked at.
  bool SquareOfColourAt(std::int32_t cell) const;
  bool AnySquareOfColour() const;

  std::unique_ptr<BoardCellView> _ownView;
  BoardCellView& _view;
  std::int32_t _width = 0;
  std::int32_t _height = 0;
  std::int32_t _stride = 0;
  // The view's arrays, as of the last refresh.
  const std::uint8_t* _colour = nullptr;
  const std::uint8_t* _frameState = nullptr;
  // Scratch of one search.
  template <typename Take>
  void FloodGroup(std::int32_t origin, Take take);
  std::vector<std::int32_t> _group;
  std::vector<std::uint8_t> _inGroup;
  std::vector<std::int32_t> _stack;
  // The cells one wait search has looked at: those holding the search's stamp.
  std::vector<std::uint32_t> _seen;
  std::uint32_t _stamp = 0;
  std::uint64_t _layout = ~std::uint64_t{0};
  std::uint64_t _settledVersion = ~std::uint64_t{0};
  bool _settled = false;
  std::uint64_t _readyVersion = ~std::uint64_t{0};
  bool _ready = false;
};

}  // namespace board
