/*
 * Switches the views of blocks and salvers off and on as the plaid controller reports that a plaid
 * covers or uncovers its cells. It follows the salver list through put and destroy events, because
 * salvers are matched by shared cells at the moment of each report.
 */
#include "board/objects/plaid/presentation/plaid_cover_views.h"

#include <algorithm>

#include "board/model/level_model.h"
#include "board/objects/plaid/plaid_model.h"
#include "board/objects/salver/salver_view_port.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"

namespace board {

namespace {

// Compares every pair of cells, which suits short lists; an empty list shares nothing.
bool SharesCell(const std::vector<Vector2Int>& a, const std::vector<Vector2Int>& b) {
  return std::any_of(a.begin(), a.end(),
                     [&b](Vector2Int cell) { return std::find(b.begin(), b.end(), cell) != b.end(); });
}

}  // namespace

PlaidCoverViews::PlaidCoverViews(PlaidController& plaids, ILevelModel& levelModel, ILevelViewController& levelView,
                                 ILevelDataModel<ISalverModel>* salvers, ISalverViewController* salverViews)
    : _levelModel(levelModel), _levelView(levelView), _salverViews(salverViews) {
  // The flag is inverted on the way: covering means not visible.
  _subscriptions +=
      plaids.OnCover.Subscribe([this](const IPlaidModel& plaid, bool covers) { SetCoveredVisible(plaid, !covers); });
  if (salvers) {
    _subscriptions += salvers->OnPut.Subscribe([this](ISalverModel& salver) { _salvers.push_back(&salver); });
    _subscriptions += salvers->OnDestroy.Subscribe([this](ISalverModel& salver) { std::erase(_salvers, &salver); });
  }
}

void PlaidCoverViews::Dispose() {
  _subscriptions.Clear();
  // The salver pointers are not owned, and once the subscriptions are gone nothing would remove a
  // destroyed one, so the list is emptied too.
  _salvers.clear();
}

void PlaidCoverViews::SetCoveredVisible(const IPlaidModel& plaid, bool visible) {
  // Cells without a block, and blocks without a view, are skipped.
  for (const Vector2Int cell : plaid.Parts())
    if (IBlockModel* block = _levelModel.GetBlockOrDefault(cell))
      if (IBlockView* view = _levelView.GetBlockView(*block)) view->SetVisible(visible);
  if (_salverViews == nullptr) return;
  for (const ISalverModel* salver : _salvers)
    if (SharesCell(salver->Parts(), plaid.Parts()))
      if (ISalverView* view = _salverViews->GetSalverView(*salver)) view->SetVisible(visible);
}

}  // namespace board
