#pragma once
// Refilling the board: whenever a spawner's cell is empty and free, a new block is drawn
// from the spawner's generator, put in the cell and dropped in from the cell outside, with
// the cell locked until the drop ends. Goal blocks the goals still need come first, and the
// draw avoids repeating the entry last spawned at the cell or beside it. First in the
// mechanic loop, and the level-loading step after the tips.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/loop/spawning/landed_blocks.h"
#include "board/loop/spawning/weighted_random_block_generator.h"
#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"

namespace app {
class ISeedRandom;
}

namespace board {

class IBlockAnimationBuilder;
class IBlockModelFactory;
class IBlockSpawnAnimator;
class IGoalDataController;
class ILevelBlocksController;
class ILevelModel;
class IStateSpawnersController;

class BlockSpawnersMechanic : public IMechanic,
                              public IStateContextMechanic,
                              public ILevelLoaderInitializationOrder,
                              public IContextClient,
                              public engine::IDisposable {
 public:
  // Without goals (goalDataController null) no goal block is ever required.
  BlockSpawnersMechanic(app::ISeedRandom& seedRandom, IGoalDataController* goalDataController,
                        IBlockModelFactory& blockModelFactory, ILevelBlocksController& levelBlocksController,
                        ILevelModel& levelModel, IBlockAnimationBuilder& blockAnimationBuilder,
                        IStateSpawnersController& stateSpawnersController, IBlockSpawnAnimator& spawnAnimator,
                        IInteractionContext& interactionContext);

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::SpawnBlocks; }
  void Execute() override;
  bool IsWorkContext() const override { return _isNeedExecute; }
  ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const override {
    return ELevelLoaderInitializationOrder::BlockSpawners;
  }
  void InitializeLevel(const LevelData& levelData) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnChangeStateFrame(Vector2Int position, EModelState state);
  void TrySpawnBlocks();
  bool TrySpawnRequiredBlock(Vector2Int cell, const GeneratorData& generatorData, const SpawnerData& spawnerData);
  void SpawnWeighted(const SpawnerData& spawner, WeightedRandomBlockGenerator& generator);
  const BlockSpawningData* CachedAt(Vector2Int cell) const;
  bool CanSpawnAt(const SpawnerData& spawner) const;

  app::ISeedRandom& _seedRandom;
  IGoalDataController* _goalDataController;
  IBlockModelFactory& _blockModelFactory;
  ILevelBlocksController& _levelBlocksController;
  ILevelModel& _levelModel;
  IBlockAnimationBuilder& _blockAnimationBuilder;
  IStateSpawnersController& _stateSpawnersController;
  IBlockSpawnAnimator& _spawnAnimator;
  IInteractionContext& _interactionContext;

  // Copies of the level's lists: the generators and the spawn cache point into them.
  std::vector<SpawnerData> _spawners;
  std::vector<GeneratorData> _generators;
  std::vector<std::unique_ptr<WeightedRandomBlockGenerator>> _randomGenerators;
  std::unordered_map<Vector2Int, const BlockSpawningData*> _spawnCache;
  std::vector<const BlockSpawningData*> _blackList;
  bool _isNeedExecute = false;
  LandedBlocks _stopedBlock;
  engine::SubscriptionBag _subscriptions;
};

// The overlay layer a spawned block wears for an overlay kind; none for None and kinds
// without a layer.
struct SpawnOverlay {
  EBlockType type;
  std::int32_t health;
};
std::optional<SpawnOverlay> OverlayOf(EModifierType modifier);

}  // namespace board
