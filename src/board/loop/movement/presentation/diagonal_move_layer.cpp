/*
 * Moves a block's view to the diagonal sorting layer and remembers the layer it had, keyed by the
 * block model, until RemoveBlock or the end of level loading gives it back.
 */
#include "board/loop/movement/presentation/diagonal_move_layer.h"

#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"

namespace board {

void BlockDiagonalMoveBehaviour::RaiseBlock(IBlockModel& block) {
  if (_raisedModels.count(&block) != 0) return;
  IBlockView* view = _levelView.GetBlockView(block);
  if (view == nullptr) return;
  // Remembered before the change: a view on layer 2 is restored to 2.
  _raisedModels.emplace(&block, Raised{view, view->SortingLayerID()});
  view->SetSortingLayerID(_diagonalLayer);
}

void BlockDiagonalMoveBehaviour::RemoveBlock(IBlockModel& block) {
  const auto it = _raisedModels.find(&block);
  if (it == _raisedModels.end()) return;
  it->second.View->SetSortingLayerID(it->second.Layer);
  _raisedModels.erase(it);
}

void BlockDiagonalMoveBehaviour::OnLevelLoadingEnd() {
  for (const auto& [block, raised] : _raisedModels) raised.View->SetSortingLayerID(raised.Layer);
  _raisedModels.clear();
}

}  // namespace board
