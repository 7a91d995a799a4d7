/*
 * Emits blocks from fixed lists, keeping each generator's progress apart from the level data.
 * Loading resets that progress and closes the cells to the ordinary spawners. When the flag is up,
 * Execute makes one pass in which an empty, free cell takes its next block from TryGetBlock, which
 * also advances the progress and, after the last round, settles the cell's working state. The cell
 * stays locked until the animator's callback frees it, and that change can raise the flag for the
 * next block.
 */
#include "board/loop/spawning/block_special_spawning_mechanic.h"

#include <algorithm>

#include "board/loop/spawning/spawners.h"
#include "board/model/block_model_factory.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/block_animation_builder.h"
namespace board {

BlockSpecialSpawningMechanic::BlockSpecialSpawningMechanic(IBlockModelFactory& blockModelFactory,
                                                           IBlockAnimationBuilder& blockAnimationBuilder,
                                                           ILevelModel& levelModel,
                                                           IBlockSpecialSpawningAnimator& spawnAnimator,
                                                           IStateSpawnersController& stateSpawnersController,
                                                           IInteractionContext& interactionContext)
    : _blockModelFactory(blockModelFactory),
      _blockAnimationBuilder(blockAnimationBuilder),
      _levelModel(levelModel),
      _spawnAnimator(spawnAnimator),
      _stateSpawnersController(stateSpawnersController),
      _interactionContext(interactionContext) {
  _subscriptions += _interactionContext.OnChangeStateFrame.Subscribe(
      [this](Vector2Int position, EModelState state) { OnChangeStateFrame(position, state); });
}

void BlockSpecialSpawningMechanic::InitializeLevel(const LevelData& levelData) {
  _spawners = levelData.SpecialSpawning;
  _generators = levelData.SpecialGenerators;
  _dataSpawners.assign(_spawners.size(), WorkSpawningData{});
  for (std::size_t i = 0; i < _spawners.size(); ++i) {
    // A CountCircle of 0 means no end, so the rounds done do not stop such a generator.
    _dataSpawners[i].Infinity = _spawners[i].CountCircle == 0;
    // A spawner on the same cell waits until this generator is done.
    _stateSpawnersController.SetStateWork(_spawners[i].Position, false, false);
  }
  _stopedBlock.Clear();
  _isNeedExecute = true;
}

void BlockSpecialSpawningMechanic::OnChangeStateFrame(Vector2Int position, EModelState state) {
  if (_stopedBlock.OnCellChanged(_levelModel, position, state) &&
      std::any_of(_spawners.begin(), _spawners.end(),
                  [position](const SpecialSpawningData& s) { return s.Position == position; }))
    _isNeedExecute = true;
}

void BlockSpecialSpawningMechanic::Execute() {
  _stopedBlock.PlayAll(_blockAnimationBuilder);
  if (_isNeedExecute) TrySpawnBlocks();
}

void BlockSpecialSpawningMechanic::TrySpawnBlocks() {
  _isNeedExecute = false;
  for (std::size_t i = 0; i < _spawners.size(); ++i) {
    if (_dataSpawners[i].Stoped) continue;
    // No water line and no working state: a generator runs until it is done.
    const Vector2Int cell = _spawners[i].Position;
    if (_levelModel.GetBlockOrDefault(cell) != nullptr) continue;
    if (_interactionContext.GetFrameState(cell) != EModelState::Free) continue;
    // Comes after both cell checks because it moves the index on: called for a full cell, it would
    // lose a block of the list.
    const BlockSpecialSpawningData* entry = TryGetBlock(i);
    if (entry == nullptr) continue;
    auto block =
        _blockModelFactory.CreateBlock(entry->BlockType, cell, entry->Health, entry->ChipType, entry->BombType);
    // Locked before the drop starts, because the drop's callback may run at once and its Free has
    // to come last.
    _interactionContext.SetFrameState(cell, EModelState::Lock, this);
    _levelModel.PutBlock(block);
    _stateSpawnersController.SpawnPostion(cell);
    _blockAnimationBuilder.AnimateBlockSpawn(*block, false);
    _spawnAnimator.AnimateMovement(*block, false, [this, cell, block](IBlockModel&) {
      _interactionContext.SetFrameState(cell, EModelState::Free, this);
      _stopedBlock.Add(block);
    });
  }
}

// With three blocks and CountCircle 2, calls one and two return blocks 0 and 1; call three returns
// block 2, sets Index back to 0 and CountTurn to 1. Call six raises CountTurn to 2, stops the
// generator and still returns block 2.
const BlockSpecialSpawningData* BlockSpecialSpawningMechanic::TryGetBlock(std::size_t generator) {
  const SpecialSpawningData& spawner = _spawners[generator];
  WorkSpawningData& work = _dataSpawners[generator];
  // A spawner naming no list spawns nothing.
  if (spawner.SpecialGeneratorID < 0 || static_cast<std::size_t>(spawner.SpecialGeneratorID) >= _generators.size())
    return nullptr;
  const auto& list = _generators[static_cast<std::size_t>(spawner.SpecialGeneratorID)].Blocks;
  const auto length = static_cast<std::int32_t>(list.size());
  const BlockSpecialSpawningData* entry = nullptr;
  if (work.Index < length && (work.CountTurn < spawner.CountCircle || work.Infinity))
    entry = &list[static_cast<std::size_t>(work.Index++)];
  if (work.Index < length) return entry;
  // A round is complete; the last block of the last round comes with the stop.
  work.Index = 0;
  ++work.CountTurn;
  if (work.Infinity || work.CountTurn < spawner.CountCircle) return entry;
  // The two flags are opposites: EnableGenerator true opens the cell to a spawner there, false
  // closes it.
  _stateSpawnersController.SetStateWork(spawner.Position, spawner.EnableGenerator, !spawner.EnableGenerator);
  // From here on TrySpawnBlocks passes this generator over until a level load resets its progress.
  work.Stoped = true;
  return entry;
}

// The controller may be null; a level with generators then loads without the tutorial request.
BlockList SpecialSpawningLevelModelBuilder::Build(const LevelData& data) {
  if (!data.SpecialSpawning.empty() && _softTutorialDataController != nullptr)
    _softTutorialDataController->SetTutorialMechanica(EMechanicaType::SpecialSpawning);
  return {};
}

}  // namespace board
