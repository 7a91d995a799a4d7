#pragma once
// The rocket obstacles of the scene: one pooled ROCKET_COLLIDER effect on every cup, under
// "_ColliderContainer", at the world position of the cup's cell and following its moves, so
// that a rocket's flight can end where its line does. The rules only switch one off for a
// while.

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/explosion/rocket_lines.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace board {

class IBlockDamageController;
class IInteractionContext;
class ILevelModel;
class ILevelViewTransform;
class IVisualEffectsFactory;
class PoolableVisualEffect;

// Obstacles appear a little after their cup settles and go a little after it.
class RocketExplosionObstacleController : public IRocketExplosionObstacleController,
                                          public app::IUpdatable,
                                          public engine::IDisposable {
 public:
  static constexpr float SPAWN_ACTION_DELAY = 0.2f;
  static constexpr float DESPAWN_ACTION_DELAY = 0.1f;
  static constexpr float DISABLE_DELAY = 0.5f;

  RocketExplosionObstacleController(engine::Scene& scene, ILevelModel& levelModel,
                                    IBlockDamageController& damageController, IInteractionContext& interactionContext,
                                    IVisualEffectsFactory* effects = nullptr, ILevelViewTransform* levelView = nullptr);
  ~RocketExplosionObstacleController() override;

  void DisableTime(IBlockModel& block) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  // The obstacle of a block, or none.
  engine::GameObject* ObstacleOf(const IBlockModel& block) const;

 private:
  struct Pending {
    std::shared_ptr<IBlockModel> block;
    float waited = 0.0f;
  };
  struct Collider {
    engine::WeakRef<engine::GameObject> object;
    engine::Subscription onMove;
  };
  void QueueSpawn(IBlockModel& block);
  void Spawn(IBlockModel& block);
  void Despawn(IBlockModel& block);
  void Enable(IBlockModel& block);
  static void Advance(std::vector<Pending>& queue, float deltaTime, float delay,
                      void (RocketExplosionObstacleController::*action)(IBlockModel&),
                      RocketExplosionObstacleController& self);

  engine::Scene& _scene;
  ILevelModel& _levelModel;
  // A scene without effects (rule runs, benchmarks) places no obstacle.
  IVisualEffectsFactory* _effects;
  ILevelViewTransform* _levelView;
  std::unordered_map<const IBlockModel*, Collider> _colliders;
  std::vector<Pending> _collidersToSpawn;
  std::vector<Pending> _collidersToDespawn;
  std::vector<Pending> _collidersToDisable;
  engine::WeakRef<engine::GameObject> _colliderParent;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
