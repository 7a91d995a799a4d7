#pragma once
// Items in boxes: once the hits of the player have taken every cover off an item, it is
// released: its cell is held while the item shows off for a designer-set moment, then the
// item takes its last point through the damage door, which destroys it and lets the goals
// count it. Ending a level finishes every release at once.

#include <memory>
#include <vector>

#include "app/main_loop.h"
#include "board/ports/block_animator.h"
#include "engine/core/event.h"

namespace board {

class IBlockDamageController;
class IBlockModel;
class IInteractionContext;
struct BlockModelSettingsDatabaseAsset;

class ItemInBoxController : public IBlockAnimator, public engine::IDisposable {
 public:
  ItemInBoxController(IBlockDamageController& damage, IInteractionContext& interactionContext,
                      app::IAmbitEventFixedUpdate& timers, const BlockModelSettingsDatabaseAsset& settings);

  // An item lies bare and starts its release; what shows it plays the release clip.
  engine::Event<IBlockModel&> OnItemReleased;

  bool HaveAnimations() const override { return !_animatedModels.empty(); }
  bool IsAnimating(const IBlockModel& block) const override;
  // Every running release takes its last hit now and lets its cell go; the pending timers
  // then find nothing to do.
  void StopAllAnimations() override;
  void Dispose() override { _subscription.Reset(); }

 private:
  void OnBlockDamage(IBlockModel& block);

  IBlockDamageController& _damage;
  IInteractionContext& _interactionContext;
  app::IAmbitEventFixedUpdate& _timers;
  const BlockModelSettingsDatabaseAsset& _settings;
  std::vector<std::shared_ptr<IBlockModel>> _animatedModels;
  engine::Subscription _subscription;
};

}  // namespace board
