#include "board/loop/match/block_match_controller.h"

#include <algorithm>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/match/block_match_finder.h"
#include "board/loop/match/block_match_grid.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"

namespace board {

namespace {

std::vector<IBlockModel*> Raw(const std::vector<std::shared_ptr<IBlockModel>>& blocks) {
  std::vector<IBlockModel*> raw;
  raw.reserve(blocks.size());
  for (const auto& block : blocks) raw.push_back(block.get());
  return raw;
}

}  // namespace

BlockMatchController::BlockMatchController(
    IBlockMatchPatternMediator& patternMediator, IInteractionContext& interactionContext, app::ISeedRandom& seedRandom,
    IBlockModelFactory& blockModelFactory, BoardAnnouncements& announcements, ILevelViewTransform& levelView,
    IBlockMergeAnimator& mergeAnimator, IBlockDamageController& damageController,
    IBlockIgnoreDamageController& ignoreDamageController, ILevelModel& levelModel, app::IFiberManager& fiberManager,
    const BlockModelSettingsDatabaseAsset& settings, IGoalDataController* goalDataController, BlockMatchGrid* matchGrid)
    : _patternMediator(patternMediator),
      _interactionContext(interactionContext),
      _seedRandom(seedRandom),
      _blockModelFactory(blockModelFactory),
      _announcements(announcements),
      _levelView(levelView),
      _mergeAnimator(mergeAnimator),
      _damageController(damageController),
      _ignoreDamageController(ignoreDamageController),
      _levelModel(levelModel),
      _fiberManager(fiberManager),
      _settings(settings),
      _goalDataController(goalDataController),
      _matchGrid(matchGrid),
      _bonusMatchTime(settings._bonusMatchTime) {}

IBlockModel* BlockMatchController::GetWaitBlockTryMatch(IBlockModel& origin) {
  if (origin.Chip() == EChipType::NONE) return nullptr;
  IBlockModel* waited = nullptr;
  if (_matchGrid == nullptr || !_matchGrid->WaitThrough(origin, waited))
    waited = _patternMediator.CheckFindMatches(origin);
  if (waited == nullptr) return nullptr;
  // A match of six or more is carried out at once rather than waiting for one more block.
  const auto matches = _patternMediator.FindMatches(origin, nullptr);
  if (!matches.empty() && matches.front().Blocks.size() >= 6) return nullptr;
  return waited;
}

bool BlockMatchController::MayMatchAnywhere() { return _matchGrid == nullptr || !_matchGrid->RulesOutAnyMatch(); }

bool BlockMatchController::TryMatch(IBlockModel& origin, const std::vector<IBlockModel*>* ignoredBlocks) {
  // Most tries find nothing; the view tells so without walking the blocks.
  if (_matchGrid != nullptr && _matchGrid->RulesOutMatchThrough(origin)) return false;
  if (origin.Chip() == EChipType::NONE) return false;
  auto matches = _patternMediator.FindMatches(origin, ignoredBlocks);
  if (matches.empty()) return false;
  const Blocks blocks = std::move(matches.front().Blocks);
  const std::optional<BlockModelFactoryData> bonus = matches.front().Bonus;
  const std::vector<IBlockModel*> matched = Raw(blocks);

  std::vector<IBlockModel*> weak;
  for (IBlockModel* block : matched)
    if (block->TotalHealth() == 1) weak.push_back(block);
  for (IBlockModel* block : weak) _interactionContext.SetFrameState(block->Position(), EModelState::Lock, this);

  if (weak.empty()) {
    // Nothing leaves a cell for a special: the shape only hurts its blocks.
    OnFindedMatches(blocks);
    OnFinishFindedMatches(blocks);
    _damageController.DealMatchDamage(matched);
    return true;
  }

  // The special takes the origin's cell when the match destroys the origin, else a seeded
  // draw among the blocks it destroys.
  const Vector2Int targetCell = *GetBonusPosition(origin, blocks, _seedRandom);
  IBlockModel& target = **std::find_if(weak.begin(), weak.end(),
                                       [targetCell](const IBlockModel* b) { return b->Position() == targetCell; });
  bool anyGoal = false;
  if (_goalDataController != nullptr)
    for (IBlockModel* block : weak) anyGoal = _goalDataController->IsBlockToGoal(*block, true) || anyGoal;

  if (bonus) {
    BlockModelFactoryData data = *bonus;
    data.Position = targetCell;
    std::shared_ptr<IBlockModel> special = _blockModelFactory.CreateBlock(data);
    _announcements.OnSound.Raise(ECoreAudio::BOOSTER_COMBO_SPAWN);
    _announcements.OnMergeInto.Raise(target);
    OnFindedMatches(blocks);
    // The neighbours take their hit now, before the chips fly.
    _damageController.WillBeDealMatchDamage(matched);
    std::vector<Vector2Int> weakCells;
    weakCells.reserve(weak.size());
    for (IBlockModel* block : weak) weakCells.push_back(block->Position());
    // Goal blocks fly on to the goal panel, so they are not faded.
    _mergeAnimator.AnimateMerge(_levelView.TransformPosition(targetCell), weak, !anyGoal,
                                [this, blocks, weakCells, special] { CompleteMerge(blocks, weakCells, special); });
    return true;
  }

  OnMatchSound();
  OnFindedMatches(blocks);
  OnFinishFindedMatches(blocks);
  _damageController.DealMatchDamage(matched);
  // Without goal blocks each destroyed block's clip frees its cell; a block that ignored the
  // hit (one a tape has just uncovered) has no clip to free it.
  if (anyGoal) {
    SettleGoalLocks(weak);
  } else {
    for (IBlockModel* block : weak)
      if (block->TotalHealth() > 0 && !_interactionContext.IsLockFrameOnTime(block->Position()))
        _interactionContext.SetFrameState(block->Position(), EModelState::Free, this);
  }
  return true;
}

void BlockMatchController::SettleGoalLocks(const std::vector<IBlockModel*>& weak) {
  for (IBlockModel* block : weak) {
    const Vector2Int cell = block->Position();
    if (block->TotalHealth() == 0) {
      _interactionContext.LockFrameOnTime(cell, _settings._goalTryMatchBlockTime, this);
    } else if (!_interactionContext.IsLockFrameOnTime(cell)) {
      _interactionContext.SetFrameState(cell, EModelState::Free, this);
    }
  }
}

void BlockMatchController::CompleteMerge(const Blocks& blocks, const std::vector<Vector2Int>& weakCells,
                                         const std::shared_ptr<IBlockModel>& special) {
  OnFinishFindedMatches(blocks);
  _damageController.DealMatchDamage(Raw(blocks));
  _ignoreDamageController.AddBlockIgnoreDamage(*special, IgnoreType::Match);
  // The window ends whether or not the special is still on the board.
  _fiberManager.StartAfterTimeout(_bonusMatchTime, [ignore = &_ignoreDamageController, special] {
    ignore->RemoveBlockIgnoreDamage(*special, IgnoreType::Match);
  });
  _levelModel.PutBlock(special);
  _announcements.OnBlockEffect.Raise(EVisualEffectType::BLOCK_GLOWING, *special);
  for (Vector2Int cell : weakCells) _interactionContext.SetFrameState(cell, EModelState::Free, this);
}

}  // namespace board
