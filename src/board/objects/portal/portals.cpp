/*
 * Passes resting blocks through portals only when something may have opened a way: a cell turning
 * free, a damage state leaving a living block, or the end of loading raises _isNeedExecute, and
 * Execute then tries the current level's portals and lowers it. A passage locks both cells, starts
 * the animation and files the block at the exit. It stays recorded, by portal and by block, until
 * the animator reports that block finished, and the cells are then freed.
 */
#include "board/objects/portal/portals.h"

#include <algorithm>

#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/model/portal_level_data.h"

namespace board {

BlockPortalMechanic::BlockPortalMechanic(ILevelModel& level, IInteractionContext& interactionContext,
                                         IBlockPortalAnimator& animator, IBlockStateDamageController& stateDamage)
    : _level(level), _interactionContext(interactionContext), _animator(animator) {
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe([this](Vector2Int, EModelState state) {
    if (state == EModelState::Free) _isNeedExecute = true;
  });
  _subscriptions += animator.OnAnimationFinish.Subscribe([this](IBlockModel& block) { HandleAnimationFinish(block); });
  _subscriptions += stateDamage.OnRemoveBlockStateDamage.Subscribe([this](IBlockModel& block) {
    if (!block.Destroyed()) _isNeedExecute = true;
  });
}

void BlockPortalMechanic::Execute() {
  if (!_isNeedExecute) return;
  if (const LevelData* data = _level.CurrentData())
    for (const BlockPortalData& portal : data->Of<PortalLevelData>().Portals) TryPass(portal);
  _isNeedExecute = false;
}

void BlockPortalMechanic::TryPass(const BlockPortalData& portal) {
  const std::int32_t water = _level.PositionYWater();
  // Water closes a portal when either end lies below its row: with PositionYWater at 3, an end at
  // y 2 is refused and one at y 3 passes. At LevelWater 0 the row is ignored.
  if (_level.LevelWater() > 0 && (portal.PositionIn.y < water || portal.PositionOut.y < water)) return;
  IBlockModel* block = _level.GetBlockOrDefault(portal.PositionIn);
  if (block == nullptr || !UsesGravity(*block)) return;
  if (_activePortals.count(&portal) != 0 || _activeBlockInPortals.count(block) != 0) return;
  if (_interactionContext.GetFrameState(portal.PositionIn) != EModelState::Free ||
      _interactionContext.GetFrameState(portal.PositionOut) != EModelState::Free)
    return;
  if (_level.GetBlockOrDefault(portal.PositionOut) != nullptr || block->CurrentType() == EBlockType::COCOS) return;
  _activePortals.insert(&portal);
  _activeBlockInPortals[block] = &portal;
  _interactionContext.SetFrameState(portal.PositionIn, EModelState::Lock, this);
  _interactionContext.SetFrameState(portal.PositionOut, EModelState::Lock, this);
  _animator.AnimateMovement(*block, portal);
  block->SetPosition(portal.PositionOut);
}

void BlockPortalMechanic::HandleAnimationFinish(IBlockModel& block) {
  const auto it = _activeBlockInPortals.find(&block);
  if (it == _activeBlockInPortals.end()) return;
  // Refers to the level's record, not into the map, so it outlives the erase calls below.
  const BlockPortalData& portal = *it->second;
  _activePortals.erase(it->second);
  _activeBlockInPortals.erase(it);
  _interactionContext.SetFrameState(portal.PositionIn, EModelState::Free, this);
  _interactionContext.SetFrameState(portal.PositionOut, EModelState::Free, this);
}

void BlockPortalMechanic::OnLevelLoadingEnd() {
  // Passages left from before the load must not hold back the new level's portals; the raised flag
  // makes the next Execute try them.
  _isNeedExecute = true;
  _activePortals.clear();
  _activeBlockInPortals.clear();
}

BlockList PortalLevelModelBuilder::Build(const LevelData& data) {
  if (!data.Of<PortalLevelData>().Portals.empty() && _softTutorialController != nullptr)
    _softTutorialController->SetTutorialMechanica(EMechanicaType::Portal);
  return {};
}

}  // namespace board
