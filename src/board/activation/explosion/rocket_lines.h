#pragma once
// Rocket lines: straight sweeps of the board, one cell per wave, that stop after the first
// explosion blocker (a cup). Several lines run side by side as one sequence of waves. Cups
// carry a rocket obstacle in the scene so that a rocket's flight can end where its line does.

#include <optional>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/explosion/explosion_pattern.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"
#include "engine/scene/scene.h"

namespace board {

class RocketExplosionPatternController;

// One line, advanced one step at a time. Its first step gives no cell, so every line's first
// cell comes one wave after the line was started; each cell's block is read at its step.
class RocketLine {
 public:
  RocketLine(const RocketExplosionPatternController& lines, Vector2Int start, Vector2Int direction, bool checkBlockers)
      : _lines(&lines), _start(start), _direction(direction), _checkBlockers(checkBlockers) {}

  // False once the line has ended.
  bool MoveNext();
  // The entry of the last step; none for the first step.
  const std::optional<BlockExplosionData>& Current() const { return _current; }

 private:
  const RocketExplosionPatternController* _lines;
  Vector2Int _start;
  Vector2Int _direction;
  bool _checkBlockers;
  bool _started = false;
  std::int32_t _index = -1;
  bool _lastWasBlocker = false;
  std::optional<BlockExplosionData> _current;
};

class IRocketExplosionPatternController {
 public:
  virtual ~IRocketExplosionPatternController() = default;
  // The lines side by side: each wave advances every running line once, the last line
  // first. The first wave is empty, and so is the wave in which the last line ends.
  virtual ExplosionWaves IterateLines(std::vector<RocketLine> lines) const = 0;
  // A line that stops after a blocker.
  virtual RocketLine CreateLine(Vector2Int start, Vector2Int direction) const = 0;
  // A line that ends only at the edge of the board.
  virtual RocketLine CreateLineIgnoringBlockers(Vector2Int start, Vector2Int direction) const = 0;
};

class RocketExplosionPatternController : public IRocketExplosionPatternController {
 public:
  RocketExplosionPatternController(ILevelModel& level, std::vector<EBlockType> explosionBlockers,
                                   IBlockStateDamageController& blockStateDamageController)
      : _level(level),
        _explosionBlockers(std::move(explosionBlockers)),
        _blockStateDamageController(blockStateDamageController) {}

  ExplosionWaves IterateLines(std::vector<RocketLine> lines) const override;
  RocketLine CreateLine(Vector2Int start, Vector2Int direction) const override;
  RocketLine CreateLineIgnoringBlockers(Vector2Int start, Vector2Int direction) const override;

  const ILevelModel& Level() const { return _level; }
  const std::vector<EBlockType>& ExplosionBlockers() const { return _explosionBlockers; }
  // A blocker-type block stops lines unless it is held under another type (a layer above it
  // was the one hit).
  bool IsBlocker(const IBlockModel& block) const;

 private:
  ILevelModel& _level;
  std::vector<EBlockType> _explosionBlockers;
  IBlockStateDamageController& _blockStateDamageController;
};

class IRocketExplosionObstacleController {
 public:
  virtual ~IRocketExplosionObstacleController() = default;
  // Switches the block's obstacle off for DISABLE_DELAY; a block without one is ignored.
  virtual void DisableTime(IBlockModel& block) = 0;
};

// Keeps one obstacle object on every cup, under "_ColliderContainer", at the cup's cell (one
// board unit per cell) and following its moves.
class RocketExplosionObstacleController : public IRocketExplosionObstacleController,
                                          public app::IUpdatable,
                                          public engine::IDisposable {
 public:
  static constexpr float SPAWN_ACTION_DELAY = 0.2f;
  static constexpr float DESPAWN_ACTION_DELAY = 0.1f;
  static constexpr float DISABLE_DELAY = 0.5f;

  RocketExplosionObstacleController(engine::Scene& scene, ILevelModel& levelModel,
                                    IBlockDamageController& damageController, IInteractionContext& interactionContext);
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
  std::unordered_map<const IBlockModel*, Collider> _colliders;
  std::vector<Pending> _collidersToSpawn;
  std::vector<Pending> _collidersToDespawn;
  std::vector<Pending> _collidersToDisable;
  engine::WeakRef<engine::GameObject> _colliderParent;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
