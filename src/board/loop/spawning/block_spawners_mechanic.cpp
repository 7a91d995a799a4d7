/*
 * Keeps spawner cells filled, driven by a wake-up flag. Loading a level copies its lists, builds
 * the weighted generators and raises the flag; later a change at a spawner cell can raise it
 * again. Execute then makes one pass over the spawners, and a cell that passes the checks gets a
 * required goal block or, failing that, a weighted draw. The cell stays locked until the
 * animator's callback frees it. The cache of last draws lives for one level, since its pointers
 * lead into the copied generator lists.
 */
#include "board/loop/spawning/block_spawners_mechanic.h"

#include <algorithm>

#include "app/seed_random.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/block_model_factory.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_model.h"
#include "board/ports/block_animation_builder.h"
namespace board {

namespace {

// The single-precision 0.8 the neighbour avoidance has always been tuned with.
constexpr double kNeighbourAvoidance = static_cast<double>(0.8f);
// Redraws before the draw goes to the entries not avoided directly. Redrawing keeps the
// numbers every level has always drawn; an avoided entry holding nearly all the weight
// would keep it redrawing for minutes.
constexpr int kSpawnRedrawsBeforeDirectDraw = 64;

bool IsRequiredKind(EBlockType type) { return type == EBlockType::DONUT || type == EBlockType::PANCAKES; }

}  // namespace

// Splits a modifier into layer kind and strength: Ice2 gives ICE with health 2. With nullopt,
// SpawnWeighted leaves the block bare.
std::optional<SpawnOverlay> OverlayOf(EModifierType modifier) {
  switch (modifier) {
    case EModifierType::Ice1: return SpawnOverlay{EBlockType::ICE, 1};
    case EModifierType::Ice2: return SpawnOverlay{EBlockType::ICE, 2};
    case EModifierType::Ice3: return SpawnOverlay{EBlockType::ICE, 3};
    case EModifierType::Chain: return SpawnOverlay{EBlockType::CHAIN, 1};
    case EModifierType::Mark: return SpawnOverlay{EBlockType::MARK, 1};
    case EModifierType::Chain2: return SpawnOverlay{EBlockType::CHAIN, 2};
    default: return std::nullopt;
  }
}

BlockSpawnersMechanic::BlockSpawnersMechanic(app::ISeedRandom& seedRandom, IGoalDataController* goalDataController,
                                             IBlockModelFactory& blockModelFactory,
                                             ILevelBlocksController& levelBlocksController, ILevelModel& levelModel,
                                             IBlockAnimationBuilder& blockAnimationBuilder,
                                             IStateSpawnersController& stateSpawnersController,
                                             IBlockSpawnAnimator& spawnAnimator,
                                             IInteractionContext& interactionContext)
    : _seedRandom(seedRandom),
      _goalDataController(goalDataController),
      _blockModelFactory(blockModelFactory),
      _levelBlocksController(levelBlocksController),
      _levelModel(levelModel),
      _blockAnimationBuilder(blockAnimationBuilder),
      _stateSpawnersController(stateSpawnersController),
      _spawnAnimator(spawnAnimator),
      _interactionContext(interactionContext) {
  _subscriptions += _interactionContext.OnChangeStateFrame.Subscribe(
      [this](Vector2Int position, EModelState state) { OnChangeStateFrame(position, state); });
}

void BlockSpawnersMechanic::InitializeLevel(const LevelData& levelData) {
  _stateSpawnersController.Clear();
  _spawners = levelData.Spawners;
  _generators = levelData.Generators;
  // Opens each spawner cell. The special generators load after this step and close the cells they
  // share; in the reverse order those cells would be open too early.
  for (const SpawnerData& spawner : _spawners) _stateSpawnersController.SetStateWork(spawner.Position, true, false);
  _spawnCache.clear();  // it points into the generators about to be replaced
  _randomGenerators.clear();
  for (const GeneratorData& generator : _generators)
    _randomGenerators.push_back(
        std::make_unique<WeightedRandomBlockGenerator>(generator, _levelBlocksController, _seedRandom));
  _stopedBlock.Clear();
  _isNeedExecute = true;
}

// OnCellChanged stands first in the condition so that it hears of changes at any cell; behind the
// spawner test it would hear of spawner cells only. Spawning itself waits for Execute.
void BlockSpawnersMechanic::OnChangeStateFrame(Vector2Int position, EModelState state) {
  if (_stopedBlock.OnCellChanged(_levelModel, position, state) &&
      std::any_of(_spawners.begin(), _spawners.end(),
                  [position](const SpawnerData& s) { return s.Position == position; }))
    _isNeedExecute = true;
}

void BlockSpawnersMechanic::Execute() {
  _stopedBlock.PlayAll(_blockAnimationBuilder);
  if (_isNeedExecute) TrySpawnBlocks();
}

bool BlockSpawnersMechanic::CanSpawnAt(const SpawnerData& spawner) const {
  if (!_stateSpawnersController.GetStateWork(spawner.Position)) return false;
  if (_levelModel.GetBlockOrDefault(spawner.Position) != nullptr) return false;
  if (_interactionContext.GetFrameState(spawner.Position) != EModelState::Free) return false;
  // Read every pass: the water line may move during play.
  const std::int32_t water = _levelModel.PositionYWater();
  // The two sides never overlap: with the water line at 4, an upward spawner works at y 3 and
  // below, the other kind at y 4 and above.
  return spawner.gravitationUP ? spawner.Position.y < water : spawner.Position.y >= water;
}

void BlockSpawnersMechanic::TrySpawnBlocks() {
  // Cleared before the loop: a drop without a view ends inside AnimateMovement and frees its cell
  // at once, and a wake-up raised by that must last until the next Execute.
  _isNeedExecute = false;
  for (const SpawnerData& spawner : _spawners) {
    if (!CanSpawnAt(spawner)) continue;
    // A spawner naming no generator spawns nothing.
    if (spawner.GeneratorID < 0 || static_cast<std::size_t>(spawner.GeneratorID) >= _generators.size()) continue;
    const auto id = static_cast<std::size_t>(spawner.GeneratorID);
    // Blocks put for earlier spawners are already on the board when the next one counts, so a pass
    // does not overshoot RequiredAmount.
    if (TrySpawnRequiredBlock(spawner.Position, _generators[id], spawner)) continue;
    SpawnWeighted(spawner, *_randomGenerators[id]);
  }
}

const BlockSpawningData* BlockSpawnersMechanic::CachedAt(Vector2Int cell) const {
  auto it = _spawnCache.find(cell);
  return it == _spawnCache.end() ? nullptr : it->second;
}

void BlockSpawnersMechanic::SpawnWeighted(const SpawnerData& spawner, WeightedRandomBlockGenerator& generator) {
  const Vector2Int cell = spawner.Position;
  const BlockSpawningData* entry = generator.TryGetRandomBlock();
  if (entry == nullptr) return;

  // With only two entries to choose from, avoiding repeats would leave no choice at all.
  _blackList.clear();
  // The count also limits the list: with 3 entries the cell itself and its left neighbour can bar
  // two, with 4 the right neighbour can bar a third, so at least one entry stays open.
  const std::int32_t n = generator.GetLastBlockCount();
  if (n > 2) {
    if (const auto* own = CachedAt(cell)) _blackList.push_back(own);
  }
  // Drawn even when n is too small for it to matter, so the numbers taken at this step do not
  // depend on n. One value decides for both neighbours.
  const double v = _seedRandom.value();
  if (v < kNeighbourAvoidance && n > 2) {
    if (const auto* left = CachedAt(cell + Vector2Int{-1, 0})) _blackList.push_back(left);
  }
  if (v < kNeighbourAvoidance && n > 3) {
    if (const auto* right = CachedAt(cell + Vector2Int{1, 0})) _blackList.push_back(right);
  }
  // Past the bound the direct draw gives the odds the redraws would: the others' weights.
  for (int redraws = 0; std::find(_blackList.begin(), _blackList.end(), entry) != _blackList.end(); ++redraws) {
    // Redraws 0 to 63 are plain draws and may hit a barred entry again; from 64 on the barred
    // entries are left out.
    entry = redraws < kSpawnRedrawsBeforeDirectDraw ? generator.TryGetRandomBlock()
                                                    : generator.TryGetRandomBlockAvoiding(_blackList);
    if (entry == nullptr) return;
  }
  // Remembers the draw, not the occupant: the entry still counts after its block has left the
  // cell.
  _spawnCache[cell] = entry;

  auto block = _blockModelFactory.CreateBlock(entry->BlockType, cell, entry->Health, entry->ChipType, entry->BombType);
  if (const BlockModifierData* modifier = generator.TryGetRandomModifier(entry, _levelModel)) {
    if (const auto overlay = OverlayOf(modifier->ModifierType))
      _blockModelFactory.CreateBlockWithModel(block, overlay->type, overlay->health);
  }
  // Must precede AnimateMovement, whose callback may run at once: a Lock set after it would
  // overwrite the Free and the cell would stay shut.
  _interactionContext.SetFrameState(cell, EModelState::Lock, this);
  _levelModel.PutBlock(block);
  _stateSpawnersController.SpawnPostion(cell);
  _blockAnimationBuilder.AnimateBlockSpawn(*block, spawner.gravitationUP);
  // Runs on landing and also when the block is destroyed in mid-drop, so the cell is freed either
  // way; block is captured by value to outlast this method.
  _spawnAnimator.AnimateMovement(*block, spawner.gravitationUP, [this, cell, block](IBlockModel&) {
    _interactionContext.SetFrameState(cell, EModelState::Free, this);
    _stopedBlock.Add(block);
  });
}

// Serves the first entry in list order that is short on the board and still wanted by a goal. With
// RequiredAmount 2, one matching block on the board lets another be made; two make the loop move
// on.
bool BlockSpawnersMechanic::TrySpawnRequiredBlock(Vector2Int cell, const GeneratorData& generatorData,
                                                  const SpawnerData& spawnerData) {
  for (const BlockSpawningData& entry : generatorData.Blocks) {
    if (!IsRequiredKind(entry.BlockType) || entry.RequiredAmount < 1) continue;
    std::int32_t count = 0;
    for (IBlockModel* onBoard : _levelModel.IterateLevel())
      count += onBoard != nullptr && onBoard->CurrentType() == entry.BlockType && onBoard->Chip() == entry.ChipType;
    const bool needed =
        _goalDataController != nullptr &&
        _goalDataController->IsBlockCountToGoal(entry.BlockType, entry.ChipType, entry.BombType, count, true);
    if (count >= entry.RequiredAmount || !needed) continue;
    auto block = _blockModelFactory.CreateBlock(entry.BlockType, cell, entry.Health, entry.ChipType, entry.BombType);
    _interactionContext.SetFrameState(cell, EModelState::Lock, this);
    _levelModel.PutBlock(block);
    _blockAnimationBuilder.AnimateBlockSpawn(*block, spawnerData.gravitationUP);
    _spawnAnimator.AnimateMovement(*block, spawnerData.gravitationUP, [this, cell](IBlockModel&) {
      _interactionContext.SetFrameState(cell, EModelState::Free, this);
    });
    return true;
  }
  return false;
}

}  // namespace board
