#include "board/objects/item_in_box/item_in_box_controller.h"

#include <algorithm>

#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"

namespace board {

ItemInBoxController::ItemInBoxController(IBlockDamageController& damage, IInteractionContext& interactionContext,
                                         app::IAmbitEventFixedUpdate& timers,
                                         const BlockModelSettingsDatabaseAsset& settings)
    : _damage(damage), _interactionContext(interactionContext), _timers(timers), _settings(settings) {
  _subscription =
      _damage.OnBlockDamage.Subscribe([this](IBlockModel& block, const BlockDamageInfo&) { OnBlockDamage(block); });
}

bool ItemInBoxController::IsAnimating(const IBlockModel& block) const {
  return std::any_of(_animatedModels.begin(), _animatedModels.end(), [&](const auto& b) { return b.get() == &block; });
}

void ItemInBoxController::OnBlockDamage(IBlockModel& block) {
  // The item lies bare with its single point.
  if (block.CurrentType() != EBlockType::ITEM_IN_BOX || block.TotalHealth() != 1 || IsAnimating(block)) return;
  const Vector2Int cell = block.Position();
  if (_interactionContext.GetFrameState(cell) != EModelState::Free)
    _interactionContext.SetFrameState(cell, EModelState::Free, nullptr);
  _interactionContext.SetFrameState(cell, EModelState::Lock, nullptr);
  auto keep = block.shared_from_this();
  _animatedModels.push_back(keep);
  OnItemReleased.Raise(block);
  _timers.StartAfterTimeout(_settings._targetAfterMarmaladeTime, [this, keep, cell] {
    const auto it = std::find(_animatedModels.begin(), _animatedModels.end(), keep);
    if (it == _animatedModels.end()) return;
    _interactionContext.SetFrameState(cell, EModelState::Free, nullptr);
    _damage.DealDamage(keep.get(), 1);
    // Looked up again: the damage may have stopped every release already.
    if (const auto at = std::find(_animatedModels.begin(), _animatedModels.end(), keep); at != _animatedModels.end())
      _animatedModels.erase(at);
  });
}

void ItemInBoxController::StopAllAnimations() {
  auto released = std::move(_animatedModels);
  _animatedModels.clear();
  for (const auto& block : released) {
    // Its cell is let go with it: nothing is left to hold it for, and a held cell would keep
    // the board from ever settling.
    _interactionContext.SetFrameState(block->Position(), EModelState::Free, nullptr);
    _damage.DealDamage(block.get(), 1);
  }
}

}  // namespace board
