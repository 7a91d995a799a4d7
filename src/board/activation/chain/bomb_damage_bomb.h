#pragma once
// The chain reaction of specials: a special whose own layer takes a hit fires at once. A
// rocket hit by a line running along its own axis is first swapped for a rocket of the other
// direction, which fires when its quarter turn is over, so a chain of rockets sweeps across
// the line that set it off.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/block_activation.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "engine/di/container.h"

namespace board {

// What shows a rocket's quarter turn: the new rocket's view turning as the turn goes on. The
// turn's pace is the rules'.
class IRocketTurnView {
 public:
  virtual ~IRocketTurnView() = default;
  // The turn of `rocket` stands at `progress`, from 0 (just swapped) to 1 (over).
  virtual void ShowTurn(const IBlockModel& rocket, float progress) = 0;
  // The turn is over or dropped; the view keeps what it shows.
  virtual void EndTurn(const IBlockModel& rocket) = 0;
  virtual void EndAllTurns() = 0;
};

// No operations: it acts on the damage door's hits.
class IBombDamageBombController {
 public:
  virtual ~IBombDamageBombController() = default;
};

class IBombRotationController {
 public:
  virtual ~IBombRotationController() = default;
  // Replaces the rocket by one of the other direction and hands the new rocket to onDone
  // when its turn is over; a rocket that is itself turning gets onDone(nullptr) at once.
  virtual void TryRotate(IBlockModel& blockModel, std::function<void(IBlockModel*)> onDone) = 0;
};

class BombDamageBombController : public IBombDamageBombController, public engine::IDisposable {
 public:
  // The firing services are reached at the first hit on a special: the listener exists from
  // the scene's build without needing the board's views and effects by then.
  BombDamageBombController(engine::di::Lazy<IBlockSingleActivationController> activation,
                           engine::di::Lazy<IBombRotationController> rotation, IBlockDamageController& damage);
  void Dispose() override { _onDamage.Reset(); }

 private:
  void OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info);

  engine::di::Lazy<IBlockSingleActivationController> _activation;
  engine::di::Lazy<IBombRotationController> _rotation;
  engine::Subscription _onDamage;
};

class BombRotationController : public IBombRotationController,
                               public app::IOrderUpdatable,
                               public app::IUpdatable,
                               public IBlockAnimator,
                               public ILevelLoadingStart,
                               public IContextClient {
 public:
  static constexpr std::int32_t kOrder = 10;
  static constexpr float RotationTime = 0.2f;

  BombRotationController(IBlockModelFactory& factory, ILevelModel& level, IRocketTurnView& turnView,
                         IInteractionContext& context)
      : _factory(factory), _level(level), _turnView(turnView), _context(context) {}

  void TryRotate(IBlockModel& blockModel, std::function<void(IBlockModel*)> onDone) override;

  std::int32_t Order() const override { return kOrder; }
  // Advances the turns by the fixed step and ends those that are over.
  void CustomFixedUpdate(float deltaTime) override;
  // Turns the views to where their turns stand.
  void CustomUpdate(float deltaTime) override;

  bool HaveAnimations() const override { return !_modelsInRotation.empty(); }
  bool IsAnimating(const IBlockModel& block) const override { return _modelsInRotation.count(&block) != 0; }
  // Drops every turn: nothing fires and no cell is freed.
  void StopAllAnimations() override;
  // A turn left from the last level would free a cell of the new one when it ends.
  void OnLevelLoadingStart() override { StopAllAnimations(); }

 private:
  struct BlockAnimation {
    float PassedTime = 0.0f;
    std::function<void(IBlockModel*)> onDone;
    bool FirstLock = false;
    std::shared_ptr<IBlockModel> BlockModel;
    std::shared_ptr<IBlockModel> NewBlock;
  };

  void TurnView(BlockAnimation& turn);
  // The turn holds its cell however often other work frees it meanwhile: the explosion that
  // hit the rocket frees its wave's cells at its next wave, and a turning rocket in a free
  // cell would fall out of it before it fires.
  void HoldCell(BlockAnimation& turn);

  IBlockModelFactory& _factory;
  ILevelModel& _level;
  IRocketTurnView& _turnView;
  IInteractionContext& _context;
  std::unordered_set<const IBlockModel*> _modelsInRotation;
  std::vector<BlockAnimation> _animations;
};

}  // namespace board
