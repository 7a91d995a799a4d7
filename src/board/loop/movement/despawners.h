#pragma once
// Despawners: cells where donuts (and, on upward despawners, marshmallows) leave the board.
// A donut or marshmallow that stands still on such a cell takes one hit per pass through
// the damage door until it is gone; markers show the cells, upward ones turned over.

#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/block_type.h"
#include "board/model/level_loading.h"
#include "board/ports/level_view.h"
#include "engine/core/event.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class IBlockDamageController;
class IBlockStateDamageController;
class BoardAnnouncements;
class ILevelModel;

class BlockDespawnMechanic : public IMechanic,
                             public ILevelLoadingEnd,
                             public IStateContextMechanic,
                             public engine::IDisposable {
 public:
  BlockDespawnMechanic(ILevelModel& level, IBlockDamageController& damage, IInteractionContext& interactionContext,
                       BoardAnnouncements& announcements, IBlockStateDamageController& stateDamage);

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::BlockDespawnMechanic; }
  void Execute() override;
  void OnLevelLoadingEnd() override { _isNeedExecute = true; }
  bool IsWorkContext() const override { return _isNeedExecute; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // The block of `type` resting on `cell`, or none.
  IBlockModel* RestingOn(Vector2Int cell, EBlockType type) const;

  ILevelModel& _level;
  IBlockDamageController& _damage;
  IInteractionContext& _interactionContext;
  BoardAnnouncements& _announcements;
  bool _isNeedExecute = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
