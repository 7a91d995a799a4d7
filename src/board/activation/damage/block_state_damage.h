#pragma once
// The hold of damaged blocks and the two services that end it on time: the release after the
// hit layer's hold time (fixed-step timers) and the short timed lock of a surviving block's
// cell.

#include <unordered_map>

#include "app/main_loop.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/ports/block_view_progress.h"

namespace board {

class BlockStateDamageController : public IBlockStateDamageController,
                                   public IStateContextMechanic,
                                   public engine::IDisposable {
 public:
  void AddBlockDamage(IBlockModel& block, EBlockType type) override;
  void RemoveBlockDamage(IBlockModel& block) override;
  bool IsBlockDamage(const IBlockModel& block) const override { return _lockBlocks.count(&block) != 0; }
  bool IsBlockTypeDamage(const IBlockModel& block, EBlockType type) const override;
  // The destroy subscriptions stay: a forgotten block destroyed later is still reported as
  // released.
  void Clear() override;
  std::vector<Vector2Int> LockPositionBlocks() const override;

  // A held block keeps the board busy.
  bool IsWorkContext() const override { return !_lockBlocks.empty(); }
  void Dispose() override;

 private:
  struct Hold {
    std::shared_ptr<IBlockModel> block;
    EBlockType type;
    engine::Subscription onDestroy;
  };
  void Release(IBlockModel& block);
  void OnHeldDestroyed(IBlockModel& block);

  std::unordered_map<const IBlockModel*, Hold> _lockBlocks;
  // The destroy subscriptions of blocks forgotten by Clear.
  std::unordered_multimap<const IBlockModel*, engine::Subscription> _forgotten;
};

// The hold releaser's marker: it has no operation of its own.
class IUnlockDamageController {
 public:
  virtual ~IUnlockDamageController() = default;
};

// Releases each new hold after the hold time of the hit layer's type.
class UnlockDamageController : public IUnlockDamageController, public engine::IDisposable {
 public:
  // Without `views` every block counts as shown and waits its time.
  UnlockDamageController(IBlockStateDamageController& holds, app::IAmbitEventFixedUpdate& timers,
                         const BlockModelSettingsDatabaseAsset& settings, IBlockViewProgress* views = nullptr);
  void Dispose() override { _subscription.Reset(); }

 private:
  float TimeOf(EBlockType type) const;

  IBlockStateDamageController& _holds;
  app::IAmbitEventFixedUpdate& _timers;
  IBlockViewProgress* _views;
  std::unordered_map<EBlockType, float> _blockTime;
  float _lockDamageTimeDefault;
  engine::Subscription _subscription;
};

// Locks the free cell of a block that survived a hit, for the lock time of the hit layer's
// type; types without a time lock nothing.
class UnlockPositionController : public IContextClient, public engine::IDisposable {
 public:
  UnlockPositionController(IBlockStateDamageController& holds, IInteractionContext& context,
                           const BlockModelSettingsDatabaseAsset& settings);
  void Dispose() override { _subscription.Reset(); }

 private:
  void HandleAdd(IBlockModel& block, EBlockType type);

  IInteractionContext& _context;
  std::unordered_map<EBlockType, float> _blockPostionTime;
  engine::Subscription _subscription;
};

}  // namespace board
