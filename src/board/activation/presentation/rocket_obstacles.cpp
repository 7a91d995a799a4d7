/*
 * Gives cups their rocket obstacles with a delay: board events put blocks into queues, and
 * CustomUpdate ages the queues and then spawns, removes or switches obstacles back on. Spawn is
 * where an obstacle enters _colliders, and Despawn or Dispose takes it out. The map is keyed by
 * the block's bare address, while each queue entry owns its block, so a block outlives its wait.
 * Without regular CustomUpdate calls nothing appears, goes or comes back on.
 */
#include "board/activation/presentation/rocket_obstacles.h"

#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"

namespace board {

RocketExplosionObstacleController::RocketExplosionObstacleController(engine::Scene& scene, ILevelModel& levelModel,
                                                                     IBlockDamageController& damageController,
                                                                     IInteractionContext& interactionContext,
                                                                     IVisualEffectsFactory* effects,
                                                                     ILevelViewTransform* levelView)
    : _scene(scene), _levelModel(levelModel), _effects(effects), _levelView(levelView) {
  _colliderParent = _scene.CreateObject("_ColliderContainer").Weak();
  _subscriptions += _levelModel.OnBlockPut.Subscribe([this](IBlockModel& block) {
    if (block.CurrentType() == EBlockType::CUP) QueueSpawn(block);
  });
  _subscriptions += _levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) {
    const auto it = _colliders.find(&block);
    if (it == _colliders.end()) return;
    // The obstacle stops following at once and stays where it is for the despawn delay. The queued
    // pointer keeps the block alive meanwhile, so no new block can take its address while the map
    // still uses it as a key.
    it->second.onMove.Reset();
    _collidersToDespawn.push_back({block.shared_from_this(), 0.0f});
  });
  _subscriptions += damageController.OnBlockDamage.Subscribe([this](IBlockModel& block, const BlockDamageInfo& info) {
    // The hit took a layer off the cup.
    if (block.CurrentType() == EBlockType::CUP && info.DamagedModule != EBlockType::CUP) QueueSpawn(block);
  });
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe([this](Vector2Int cell, EModelState state) {
    // A freed cell is a second chance for a cup that has no obstacle yet. The same cup may already
    // be waiting in the queue; Spawn drops the repeat when it finds the block in the map.
    if (state != EModelState::Free) return;
    IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
    if (block != nullptr && block->CurrentType() == EBlockType::CUP && ObstacleOf(*block) == nullptr)
      QueueSpawn(*block);
  });
}

RocketExplosionObstacleController::~RocketExplosionObstacleController() { Dispose(); }

engine::GameObject* RocketExplosionObstacleController::ObstacleOf(const IBlockModel& block) const {
  const auto it = _colliders.find(&block);
  return it != _colliders.end() ? it->second.object.Get() : nullptr;
}

void RocketExplosionObstacleController::QueueSpawn(IBlockModel& block) {
  _collidersToSpawn.push_back({block.shared_from_this(), 0.0f});
}

// Acts only on an obstacle that already exists: a cup still waiting for its spawn is left alone,
// and nothing is queued for it.
void RocketExplosionObstacleController::DisableTime(IBlockModel& block) {
  engine::GameObject* obstacle = ObstacleOf(block);
  if (obstacle == nullptr) return;
  obstacle->SetActive(false);
  _collidersToDisable.push_back({block.shared_from_this(), 0.0f});
}

void RocketExplosionObstacleController::Advance(std::vector<Pending>& queue, float deltaTime, float delay,
                                                void (RocketExplosionObstacleController::*action)(IBlockModel&),
                                                RocketExplosionObstacleController& self) {
  // Walks from the back so that an erase doesn't shift entries still to be visited; entries due in
  // the same tick run newest first. With a delay of 0.2 and ticks of 0.1, the first tick stores
  // 0.1 and the second reaches 0.2, which is no longer below the delay, so the action runs.
  for (std::size_t i = queue.size(); i-- > 0;) {
    if (queue[i].waited + deltaTime < delay) {
      queue[i].waited += deltaTime;
      continue;
    }
    // The entry leaves the queue before the action runs, and this local pointer keeps the block
    // alive through the call.
    const std::shared_ptr<IBlockModel> block = std::move(queue[i].block);
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    (self.*action)(*block);
  }
}

void RocketExplosionObstacleController::CustomUpdate(float deltaTime) {
  Advance(_collidersToSpawn, deltaTime, SPAWN_ACTION_DELAY, &RocketExplosionObstacleController::Spawn, *this);
  // Runs before the enabling queue: when both fall due in one tick, the map entry is already gone
  // and Enable finds nothing to switch on.
  Advance(_collidersToDespawn, deltaTime, DESPAWN_ACTION_DELAY, &RocketExplosionObstacleController::Despawn, *this);
  Advance(_collidersToDisable, deltaTime, DISABLE_DELAY, &RocketExplosionObstacleController::Enable, *this);
}

void RocketExplosionObstacleController::Spawn(IBlockModel& block) {
  // A cup destroyed during the wait would keep an obstacle that no removal takes away.
  if (block.Destroyed() || _colliders.count(&block) != 0 || !_colliderParent) return;
  PoolableVisualEffect* effect =
      _effects ? _effects->CreateFromPool(EVisualEffectType::ROCKET_COLLIDER, false) : nullptr;
  // The cup stays out of the map here, so the next time its cell turns free it is queued again.
  if (effect == nullptr) return;
  engine::GameObject& obstacle = effect->Owner();
  obstacle.SetParent(_colliderParent.Get(), true);
  // Holds the obstacle weakly, so a move reported after the object is gone does nothing. Without a
  // level view the cell itself serves as the position: cell (3, 5) lands at x 3, y 5.
  const auto place = [this, weak = obstacle.Weak()](Vector2Int cell) {
    if (auto* object = weak.Get()) {
      const engine::Vec3 p = _levelView ? _levelView->TransformPosition(cell)
                                        : engine::Vec3{static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f};
      object->SetWorldPosition({p.x, p.y});
    }
  };
  // Places it once by hand, since the subscription below reports only later moves.
  place(block.Position());
  Collider collider{obstacle.Weak(), {}};
  collider.onMove =
      block.OnPositionChanged.Subscribe([place](IBlockModel& moved, Vector2Int) { place(moved.Position()); });
  _colliders.emplace(&block, std::move(collider));
}

void RocketExplosionObstacleController::Despawn(IBlockModel& block) {
  const auto it = _colliders.find(&block);
  if (it == _colliders.end()) return;
  // Switched off, the effect goes back to its pool.
  if (auto* object = it->second.object.Get()) object->SetActive(false);
  _colliders.erase(it);
}

// Looks the obstacle up again instead of remembering it from DisableTime, because it may have been
// despawned during the wait and its pooled object given away.
void RocketExplosionObstacleController::Enable(IBlockModel& block) {
  if (engine::GameObject* obstacle = ObstacleOf(block)) obstacle->SetActive(true);
}

// The destructor calls this too, so it must bear a second run: by then the containers and the
// parent reference are empty. Subscriptions go first, so that no board event can refill a queue.
// The emptied parent reference also makes any later Spawn return early.
void RocketExplosionObstacleController::Dispose() {
  _subscriptions.Clear();
  _colliders.clear();
  _collidersToSpawn.clear();
  _collidersToDespawn.clear();
  _collidersToDisable.clear();
  if (auto* parent = _colliderParent.Get()) parent->Destroy();
  _colliderParent = {};
}

}  // namespace board
