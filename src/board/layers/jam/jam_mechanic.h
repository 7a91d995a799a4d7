#pragma once
// Jam: a block that fills its cell and spreads. The builder puts the level file's jam; the
// mechanic, after every counted move during which no jam was destroyed, grows the jam onto
// one free neighbour (drawn with the level's seeded generator) once the board has settled;
// the growth animator holds the cell for the growth's 0.4 seconds.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/fibers.h"
#include "board/loop/mechanic.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/level_loading.h"
#include "board/model/level_model_builders.h"
#include "board/ports/block_animator.h"
#include "engine/core/event.h"

namespace app {
class ISeedRandom;
}

namespace board {

// This kind's place in the mechanic loop's step.
inline constexpr OrderExecuteMechanic kJamMechanicOrder = OrderExecuteMechanic::BlockJamMechanic;

class IInteractionContext;
class BoardAnnouncements;

class JamLevelModelBuilder : public ILevelModelBuilder {
 public:
  explicit JamLevelModelBuilder(IBlockModelFactory& factory) : _factory(factory) {}
  // One jam block per cell of the level's Foam list, in list order.
  BlockList Build(const LevelData& data) override;

 private:
  IBlockModelFactory& _factory;
};

class IJamAnimator : public IBlockAnimator {
 public:
  // Plays the growth at the cell and calls back after `Time` seconds.
  virtual void Animate(Vector2Int choosed, float Time, std::function<void()> onFinish) = 0;
};

class JamAnimator : public IJamAnimator, public engine::IDisposable {
 public:
  JamAnimator(app::IFiberManager& fiberManager, BoardAnnouncements& announcements)
      : _fiberManager(fiberManager), _announcements(announcements) {}

  void Animate(Vector2Int choosed, float Time, std::function<void()> onFinish) override;
  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel&) const override { return false; }
  // Forgets every growth without calling it back.
  void StopAllAnimations() override;
  void Dispose() override {}

 private:
  struct Animation {
    std::uint64_t id = 0;
    Vector2Int Postion;
    std::function<void()> OnFinish;
    app::RoutineHandle routine;
  };

  app::IFiberManager& _fiberManager;
  BoardAnnouncements& _announcements;
  std::vector<Animation> _animations;
  std::uint64_t _nextId = 0;
};

class BlockJamMechanic : public IMechanic,
                         public IStateContextMechanic,
                         public IBlockJamMechanic,
                         public ILevelLoadingEnd,
                         public IContextClient,
                         public engine::IDisposable {
 public:
  static constexpr float DELAY = 0.4f;

  BlockJamMechanic(ILevelModel& level, IBlockModelFactory& factory, IJamAnimator& foamAnimator,
                   IInteractionContext& interactionContext, app::ISeedRandom& seedRandom);

  OrderExecuteMechanic OrderExecute() const override { return kJamMechanicOrder; }
  void Execute() override;
  // A growth is due or running.
  bool IsWorkContext() const override { return _isNeedExecute || _animating; }
  void OnLevelLoadingEnd() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnActionInput(bool action);
  void OnFreeContext(bool action);
  void TryGrow();
  void Grow(Vector2Int cell);

  ILevelModel& _level;
  IBlockModelFactory& _factory;
  IJamAnimator& _foamAnimator;
  IInteractionContext& _interactionContext;
  app::ISeedRandom& _seedRandom;
  std::vector<Vector2Int> _freeFoam;
  bool _isNeedExecute = false;
  bool _waiteFreeContext = false;
  bool _action = false;
  bool _canGrow = true;
  bool _animating = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
