/*
 * Moves the liquid coffee row by row in answer to broken coffee machines and dissolving donuts.
 * Requests gather as one signed count in CoffeeLevelController: BlockWaterController asks for a
 * rise, CoffeeMechanic for a fall. CoffeeMechanic::Execute turns that count into one animated row
 * at a time, and the animator's callback settles the row by changing the model's level and the
 * count together. CoffeeLevelModelBuilder works earlier, making the level's coffee blocks from its
 * data.
 */
#include "board/objects/coffee/coffee_level.h"

#include <algorithm>

#include "app/pools.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/explosion_data.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_data.h"
#include "board/objects/coffee/coffee_level_data.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/block_waite_animation_animator.h"
#include "board/ports/board_announcements.h"

namespace board {

// ---- CoffeeLevelController ----

void CoffeeLevelController::ChangeLevelWater(std::int32_t count) {
  if (count == 0) return;
  // Rows already asked for count as if they had moved, so several requests made during one
  // animation cannot overshoot. With 9 rows, level 8 and one rise pending, planned is 9 and a
  // further +1 is dropped without an event.
  const std::int32_t planned = _level.LevelWater() + _needUpdateLevel;
  // The cup cannot drain below empty nor fill above the board's rows.
  if (count < 0 ? planned <= 0 : planned >= _level.Size().height) return;
  _needUpdateLevel += count;
  OnNeedUpdateLevel.Raise(count);
}

// Settles rows that have moved, so the sign is opposite to the movement: after one row up
// CoffeeMechanic passes -1, and a count of 2 becomes 1. Listeners of OnChangeWaterLevel get that
// same negated value.
void CoffeeLevelController::UpdateLevelWater(std::int32_t updateLevel) {
  _needUpdateLevel += updateLevel;
  OnChangeWaterLevel.Raise(updateLevel);
}

void CoffeeLevelController::Dispose() {
  OnNeedUpdateLevel.Clear();
  OnChangeWaterLevel.Clear();
}

// ---- BlockWaterController ----

BlockWaterController::BlockWaterController(ILevelModel&, IBlockDamageController& blockDamageController,
                                           BoardAnnouncements& announcements, ICoffeeLevelController& coffeeController)
    : _announcements(announcements), _coffeeController(coffeeController) {
  _subscriptions += blockDamageController.OnBlocksExplode.Subscribe(
      [this](const std::shared_ptr<StartExplosionData>&, const ExplosionWave& cells) { BombExplosionHandler(cells); });
  _subscriptions += blockDamageController.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo&) { OnBlockDamage(block); });
}

void BlockWaterController::OnBlockDamage(IBlockModel& block) {
  // Damage that leaves health is ignored; only the hit that brings a coffee machine below 1
  // counts.
  if (block.TotalHealth() >= 1 || block.CurrentType() != EBlockType::COFFEEMACHINE) return;
  // Raised before the request and whatever its outcome, so a machine broken when the liquid is
  // already at the top row is still announced.
  OnDestroyBlock.Raise(block);
  _coffeeController.ChangeLevelWater(1);
}

void BlockWaterController::BombExplosionHandler(const ExplosionWave& cells) {
  for (const BlockExplosionData& cell : cells) {
    IBlockModel* block = cell.BlockModel.get();
    if (!block || (block->CurrentType() != EBlockType::DONUT && block->CurrentType() != EBlockType::MARSHMALLOW))
      continue;
    // Each axis of the blast pushes on its own, so a diagonal one plays two clips.
    auto push = [&](EBlockAnimationType clip) { _announcements.OnBlockMoment.Raise(*block, clip, false); };
    // Only steps of exactly 1 or -1 push: a direction of (1, -1) plays the right and the down
    // clip, while (0, 0) plays none.
    if (cell.Direction.x == 1) push(EBlockAnimationType::ON_DAMAGE_RIGHT);
    if (cell.Direction.x == -1) push(EBlockAnimationType::ON_DAMAGE_LEFT);
    if (cell.Direction.y == 1) push(EBlockAnimationType::ON_DAMAGE_UP);
    if (cell.Direction.y == -1) push(EBlockAnimationType::ON_DAMAGE_DOWN);
  }
}

void BlockWaterController::Dispose() {
  _subscriptions.Clear();
  OnDestroyBlock.Clear();
}

// ---- CoffeeMechanic ----

CoffeeMechanic::CoffeeMechanic(ILevelModel& level, ICoffeeLevelController& coffeeLevelController,
                               IBlockDamageController& blockDamageController,
                               IBlockStateDamageController& blockStateDamageController, ICoffeeAnimator& coffeeAnimator,
                               IInteractionContext& interactionContext, BoardAnnouncements& announcements,
                               IBlockWaiteAnimationAnimator& blockWaiteAnimationAnimator)
    : _level(level),
      _coffeeLevelController(coffeeLevelController),
      _blockDamageController(blockDamageController),
      _coffeeAnimator(coffeeAnimator),
      _interactionContext(interactionContext),
      _announcements(announcements),
      _blockWaiteAnimationAnimator(blockWaiteAnimationAnimator) {
  // The count is ignored here because Execute reads the running total itself; the event only wakes
  // the mechanic.
  _subscriptions += coffeeLevelController.OnNeedUpdateLevel.Subscribe([this](std::int32_t) { _isNeedExecute = true; });
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe(
      [this](Vector2Int cell, EModelState state) { OnChangeStateFrame(cell, state); });
  _subscriptions += blockStateDamageController.OnRemoveBlockStateDamage.Subscribe(
      [this](IBlockModel& block) { DonutActivation(&block); });
}

// Only raises the flag. Whether the donut lies low enough is left to DonutActivation, which the
// next Execute reaches through CheckWaterActivated.
void CoffeeMechanic::OnChangeStateFrame(Vector2Int cell, EModelState state) {
  if (state != EModelState::Free) return;
  const IBlockModel* block = _level.GetBlockOrDefault(cell);
  if (block && block->CurrentType() == EBlockType::DONUT && !block->Destroyed()) _isNeedExecute = true;
}

// Starts dissolving one donut if it is intact, in a free cell, at or below the line and not
// already begun. It is called both from the walk over the board and directly when a block's state
// damage is removed, so it checks everything itself.
void CoffeeMechanic::DonutActivation(IBlockModel* block) {
  if (!block || block->CurrentType() != EBlockType::DONUT || block->Destroyed()) return;
  if (_interactionContext.GetFrameState(block->Position()) != EModelState::Free) return;
  // The donut stays on the board while its clip plays and later walks meet it again; without this
  // check it would ask for a second fall and take damage twice.
  const auto started = std::find_if(_donutActivation.begin(), _donutActivation.end(),
                                    [block](const auto& held) { return held.get() == block; });
  if (started != _donutActivation.end()) return;
  // The line row counts: a donut resting on the liquid dissolves.
  if (block->Position().y > _level.PositionYWater()) return;
  std::shared_ptr<IBlockModel> keep = block->shared_from_this();
  // Listed before the clip starts, because the callback holds only a raw pointer and relies on
  // this entry to keep the donut alive.
  _donutActivation.push_back(keep);
  IBlockModel* raw = keep.get();
  const bool started_clip =
      _blockWaiteAnimationAnimator.Animate(*raw, EBlockAnimationType::ON_ACTIVATION, true, [this, raw] {
        // Nothing waits for this clip: the damage follows at once.
        _blockWaiteAnimationAnimator.Animate(*raw, EBlockAnimationType::ON_DESTROY, true, nullptr);
        // Dropped from the list last: the entry keeps the donut alive through its damage.
        _blockDamageController.DealDamage(raw, 1);
        const auto it = std::find_if(_donutActivation.begin(), _donutActivation.end(),
                                     [raw](const auto& held) { return held.get() == raw; });
        if (it != _donutActivation.end()) _donutActivation.erase(it);
      });
  // The fall is asked for when the activation clip starts, not when the donut is gone, so the
  // liquid may sink while the donut still dissolves.
  if (started_clip) _coffeeLevelController.ChangeLevelWater(-1);
}

void CoffeeMechanic::CheckWaterActivated() {
  if (_level.LevelWater() < 0) return;
  const RectInt size = _level.Size();
  // The end row is exclusive, hence the +1 to take in the line row, and it is capped at the
  // board's top. On a board of rows 0 to 8, a line at row 3 gives 4 and a line at row 8 gives 9.
  const std::int32_t end = std::min(_level.PositionYWater() + 1, size.y + size.height);
  // Collected first: a dissolving donut may change the board under the walk.
  std::vector<IBlockModel*> blocks;
  for (IBlockModel* block : _level.GetIterateLevel(size.y, end, false))
    if (block) blocks.push_back(block);
  for (IBlockModel* block : blocks) DonutActivation(block);
}

// Starts at most one row per call. While need is not 0 the flag stays set, so the call after a row
// lands checks the donuts at the new line and goes on with the next row.
void CoffeeMechanic::Execute() {
  if (_run || !_isNeedExecute) return;
  CheckWaterActivated();
  // Read after the donuts were checked, so their falls are included. A pending rise of 1 and one
  // donut starting to dissolve give 0, and the liquid does not move.
  const std::int32_t need = _coffeeLevelController.NeedUpdateLevel();
  if (need == 0) {
    _isNeedExecute = false;
    return;
  }
  const std::int32_t direct = need > 0 ? 1 : -1;
  // Without liquid the level is -1, and the animation would aim at -1 + 1 = 0 rows; starting from
  // 0 makes the first rise aim at 1.
  if (need > 0 && _level.LevelWater() == -1) _level.SetLevelWater(0);
  // Only the first row of a series waits for the delay: with three rows pending the calls pass
  // true, false, false. The callback ends the series when the count reaches 0.
  RunUpdateCoffeeLevel(direct, !_startChangeCoffee);
  _startChangeCoffee = true;
}

void CoffeeMechanic::RunUpdateCoffeeLevel(std::int32_t direct, bool startChange) {
  _run = true;
  // The line row is noted before the move, since the callback changes the level and then still
  // needs the old row.
  _pos.y = _level.PositionYWater();
  _announcements.OnSound.Raise(direct < 1 ? ECoreAudio::WATER_DOWN : ECoreAudio::WATER_UP);
  _coffeeAnimator.Animate(_level.LevelWater() + direct, startChange, [this, direct] {
    std::int32_t level = std::max(_level.LevelWater(), 0) + direct;
    // A drained cup is no liquid at all.
    if (level < 1) level = -1;
    // Set before the cells are woken, so that whatever reacts to them reads the new level. A fall
    // from 3 gives 2, a fall from 1 gives -1.
    _level.SetLevelWater(level);
    // Locking and freeing the old line row wakes whatever waits for those cells to change.
    const RectInt size = _level.Size();
    // Cells that are not free are skipped, so a state set by someone else is not overwritten with
    // Free.
    for (_pos.x = size.x; _pos.x < size.x + size.width; ++_pos.x) {
      if (_interactionContext.GetFrameState(_pos) != EModelState::Free) continue;
      _interactionContext.SetFrameState(_pos, EModelState::Lock, this);
      _interactionContext.SetFrameState(_pos, EModelState::Free, this);
    }
    // Comes in the same callback as SetLevelWater, which keeps level plus pending rows steady: 3 +
    // 2 becomes 4 + 1. ChangeLevelWater checks its limits against that sum.
    _coffeeLevelController.UpdateLevelWater(-direct);
    _run = false;
    if (_coffeeLevelController.NeedUpdateLevel() == 0) _startChangeCoffee = false;
  });
}

void CoffeeMechanic::OnLevelLoadingEnd() {
  // A row still moving when the level was left never calls back (the animators are stopped
  // at every load): the new level starts from rest, its donuts checked at the first step.
  _run = false;
  _startChangeCoffee = false;
  _isNeedExecute = true;
  // Shows the loaded level without delay and with no callback, so no row is counted as moved. The
  // pending count is reset by CoffeeLevelController's own OnLevelLoadingEnd.
  _coffeeAnimator.Animate(_level.LevelWater(), false, nullptr);
  _donutActivation.clear();
}

// ---- CoffeeLevelModelBuilder ----

namespace {

bool IsCoffeeBlock(EBlockType type) {
  return type == EBlockType::COFFEEMACHINE || type == EBlockType::DONUT || type == EBlockType::MARSHMALLOW;
}

}  // namespace

BlockList CoffeeLevelModelBuilder::Build(const LevelData& data) {
  // The tutorial depends on liquid at the start, not on coffee blocks, and its controller may be
  // null.
  if (data.LevelCoffee > 0 && _softTutorialController)
    _softTutorialController->SetTutorialMechanica(EMechanicaType::Coffee);
  // Generators can drop coffee blocks into a level whose WaterBlocks list is empty, so they are
  // searched too before the pools are set to 0.
  bool generated = false;
  for (const GeneratorData& generator : data.Generators)
    for (const BlockSpawningData& entry : generator.Blocks) generated = generated || IsCoffeeBlock(entry.BlockType);
  // A level without coffee blocks makes none of their views in advance.
  if (data.Of<CoffeeLevelData>().WaterBlocks.empty() && !generated)
    for (app::IPoolConfig* config : _poolConfig)
      if (config) config->SetCount(0);
  BlockList blocks;
  blocks.reserve(data.Of<CoffeeLevelData>().WaterBlocks.size());
  for (const WaterBlockData& record : data.Of<CoffeeLevelData>().WaterBlocks)
    blocks.push_back(
        _blockFactory.CreateBlock(record.Type, record.Position, record.Hp, EChipType::NONE, EBombType::NONE));
  return blocks;
}

}  // namespace board
