#pragma once
// Board generators: cells that emit a fixed list of blocks in order, one each time the
// cell is empty and free, a set number of rounds (or without end). When the rounds are
// done the cell becomes a working spawner cell or is closed, as the level says. Second in
// the mechanic loop, right after the spawners, and the level-loading step after theirs.

#include <memory>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/loop/spawning/landed_blocks.h"
#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "board/model/level_model_builders.h"
#include "engine/core/event.h"

namespace board {

class IBlockAnimationBuilder;
class IBlockModelFactory;
class IBlockSpecialSpawningAnimator;
class ILevelModel;
class ISoftTutorialDataController;
class IStateSpawnersController;

class BlockSpecialSpawningMechanic : public IMechanic,
                                     public IStateContextMechanic,
                                     public ILevelLoaderInitializationOrder,
                                     public IContextClient,
                                     public engine::IDisposable {
 public:
  // The run-time progress of one generator.
  struct WorkSpawningData {
    bool Infinity = false;
    std::int32_t Index = 0;
    std::int32_t CountTurn = 0;
    bool Stoped = false;
  };

  BlockSpecialSpawningMechanic(IBlockModelFactory& blockModelFactory, IBlockAnimationBuilder& blockAnimationBuilder,
                               ILevelModel& levelModel, IBlockSpecialSpawningAnimator& spawnAnimator,
                               IStateSpawnersController& stateSpawnersController,
                               IInteractionContext& interactionContext);

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::SpecialSpawnBlocks; }
  void Execute() override;
  bool IsWorkContext() const override { return _isNeedExecute; }
  ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const override {
    return ELevelLoaderInitializationOrder::BlockSpecialSpawners;
  }
  void InitializeLevel(const LevelData& levelData) override;
  void Dispose() override { _subscriptions.Clear(); }

  // The progress of the generator at `index` of the level's list.
  const WorkSpawningData& Work(std::size_t index) const { return _dataSpawners[index]; }

 private:
  void OnChangeStateFrame(Vector2Int position, EModelState state);
  void TrySpawnBlocks();
  // The next block of the generator, if any; stops the generator after its last round.
  const BlockSpecialSpawningData* TryGetBlock(std::size_t generator);

  IBlockModelFactory& _blockModelFactory;
  IBlockAnimationBuilder& _blockAnimationBuilder;
  ILevelModel& _levelModel;
  IBlockSpecialSpawningAnimator& _spawnAnimator;
  IStateSpawnersController& _stateSpawnersController;
  IInteractionContext& _interactionContext;

  std::vector<SpecialSpawningData> _spawners;
  std::vector<SpecialGeneratorData> _generators;
  std::vector<WorkSpawningData> _dataSpawners;  // one per generator, at its index
  bool _isNeedExecute = false;
  LandedBlocks _stopedBlock;
  engine::SubscriptionBag _subscriptions;
};

// Asks for the board generators' one-screen tutorial when a level has one; adds no blocks.
class SpecialSpawningLevelModelBuilder : public ILevelModelBuilder {
 public:
  explicit SpecialSpawningLevelModelBuilder(ISoftTutorialDataController* softTutorialDataController)
      : _softTutorialDataController(softTutorialDataController) {}
  BlockList Build(const LevelData& data) override;

 private:
  ISoftTutorialDataController* _softTutorialDataController;
};

}  // namespace board
