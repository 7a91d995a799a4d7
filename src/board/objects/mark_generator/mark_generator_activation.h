#pragma once
// Firing a ready mark generator: the chips it marks, chosen through the board's seeded
// random so a replay marks the same ones, each replaced by a chip of the same colour under a
// mark. Beside it, the idle timer of each generator.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/main_loop.h"
#include "board/objects/mark_generator/mark_generator_model.h"
#include "board/ports/block_animator.h"
#include "engine/core/event.h"

namespace app {
class ISeedRandom;
}
namespace engine {
class IRandomSource;
}

namespace board {

class IInteractionContext;
class IMarkGeneratorViewController;

class IMarkGeneratorIdleController {
 public:
  virtual ~IMarkGeneratorIdleController() = default;
  virtual void Add(IMarkGeneratorModel& generator) = 0;
  virtual void Remove(IMarkGeneratorModel& generator) = 0;
};

class MarkGeneratorIdleController : public IMarkGeneratorIdleController, public app::IUpdatable {
 public:
  static constexpr float IdleMinTime = 2.0f;
  static constexpr float IdleMaxTime = 25.0f;

  MarkGeneratorIdleController(IMarkGeneratorViewController& viewController, engine::IRandomSource& random)
      : _viewController(viewController), _random(random) {}

  // Registers it with a fresh delay.
  void Add(IMarkGeneratorModel& generator) override;
  // Stops its view's clip and forgets it.
  void Remove(IMarkGeneratorModel& generator) override;
  void CustomUpdate(float deltaTime) override;

  bool IsIdle(const IMarkGeneratorModel& generator) const { return _idle.count(&generator) != 0; }

 private:
  void LaunchIdle(IMarkGeneratorModel& generator);
  float DrawDelay();

  IMarkGeneratorViewController& _viewController;
  engine::IRandomSource& _random;
  // Kept in registration order, so the per-frame pass is the same on every run.
  std::vector<IMarkGeneratorModel*> _generators;
  std::unordered_set<const IMarkGeneratorModel*> _idle;
};

class IMarkGeneratorActivationAnimator : public engine::IDisposable {
 public:
  // Once per marked chip, after the chip is on the board.
  engine::Event<IMarkGeneratorModel&, IBlockModel&> OnBlockGenerated;
  virtual void Activate(IMarkGeneratorModel& generator) = 0;
};

class MarkGeneratorActivationAnimator : public IMarkGeneratorActivationAnimator, public IBlockAnimator {
 public:
  MarkGeneratorActivationAnimator(IMarkGeneratorViewController& viewController,
                                  IMarkGeneratorIdleController& idleController, ILevelModel& levelModel,
                                  IBlockModelFactory& blockModelFactory, IInteractionContext& interactionContext,
                                  app::ISeedRandom& seedRandom);

  // A generator without a view marks nothing.
  void Activate(IMarkGeneratorModel& generator) override;
  void Dispose() override { OnBlockGenerated.Clear(); }

  // The marks are placed within Activate: busy only while it runs.
  bool HaveAnimations() const override { return _activationCount > 0; }
  bool IsAnimating(const IBlockModel&) const override { return false; }
  void StopAllAnimations() override {}

 private:
  IMarkGeneratorViewController& _viewController;
  IMarkGeneratorIdleController& _idleController;
  ILevelModel& _levelModel;
  IBlockModelFactory& _blockModelFactory;
  IInteractionContext& _interactionContext;
  app::ISeedRandom& _seedRandom;
  // The chips of the activation under way.
  std::vector<std::shared_ptr<IBlockModel>> _usedChips;
  std::int32_t _activationCount = 0;
};

}  // namespace board
