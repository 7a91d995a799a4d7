/*
 * Hits donuts and marshmallows that rest on matching despawner cells, working from a flag instead
 * of scanning on each pass. A cell turning Free, or a state coming off a donut or marshmallow,
 * sets the flag, and the next Execute reads the level's despawner lists and deals the damage.
 */
#include "board/loop/movement/despawners.h"

#include "board/model/block_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"

namespace board {

BlockDespawnMechanic::BlockDespawnMechanic(ILevelModel& level, IBlockDamageController& damage,
                                           IInteractionContext& interactionContext, BoardAnnouncements& announcements,
                                           IBlockStateDamageController& stateDamage)
    : _level(level), _damage(damage), _interactionContext(interactionContext), _announcements(announcements) {
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe([this](Vector2Int, EModelState state) {
    if (state == EModelState::Free) _isNeedExecute = true;
  });
  _subscriptions += stateDamage.OnRemoveBlockStateDamage.Subscribe([this](IBlockModel& block) {
    const EBlockType type = block.CurrentType();
    if (type == EBlockType::MARSHMALLOW || type == EBlockType::DONUT) _isNeedExecute = true;
  });
}

IBlockModel* BlockDespawnMechanic::RestingOn(Vector2Int cell, EBlockType type) const {
  IBlockModel* block = _level.GetBlockOrDefault(cell);
  if (block == nullptr || block->CurrentType() != type) return nullptr;
  // A block whose cell is still locked does not count as resting; when the cell turns Free, the
  // subscription asks for another pass.
  return _interactionContext.GetFrameState(cell) == EModelState::Free ? block : nullptr;
}

void BlockDespawnMechanic::Execute() {
  if (!_isNeedExecute) return;
  // Cleared before the hits, so a request raised while damage is being dealt survives for the next
  // pass.
  _isNeedExecute = false;
  const LevelData* data = _level.CurrentData();
  if (data == nullptr) return;
  for (Vector2Int cell : data->Despawners)
    if (IBlockModel* donut = RestingOn(cell, EBlockType::DONUT)) {
      _damage.DealDamage(donut, 1);
      _announcements.OnSound.Raise(ECoreAudio::BEAR_DROP);
    }
  // Each list takes one type only: a donut on an upward cell is left alone.
  for (Vector2Int cell : data->DespawnersUP)
    if (IBlockModel* marshmallow = RestingOn(cell, EBlockType::MARSHMALLOW)) _damage.DealDamage(marshmallow, 1);
}

}  // namespace board
