/*
 * Turns damage that kills a coloured block into a destroy clip on its view and a pooled burst at
 * the view's position. The match handler records the latest large match, and the damage handler
 * reads that record to leave those blocks alone, so a match has to be announced before the damage
 * that follows from it. The factory has to be initialised before the first burst is asked for,
 * since that step fills the colour table and adds the pools the bursts are spawned from.
 */
#include "board/presentation/effects/chip_visual_effects.h"

#include <algorithm>

#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/explosion_data.h"
#include "board/model/goal_data_controller.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/animation/block_animation_builder.h"
#include "board/presentation/views/block_view.h"

namespace board {

namespace {
constexpr std::int32_t kDefaultChipEffectPoolSize = 10;
}

void ChipVisualEffectFactory::Initialize() {
  for (const auto& entry : _database.DestructionEffects()) {
    // A later entry with the same chip type replaces the earlier blueprint here, though AddPool is
    // still called for both.
    _destructionEffects[entry.ChipType()] = entry.EffectBlueprint();
    _poolsManager.AddPool(entry.EffectBlueprint(), entry._poolConfig
                                                       ? entry._poolConfig
                                                       : std::make_shared<app::PoolConfig>(kDefaultChipEffectPoolSize));
  }
}

PoolableVisualEffect* ChipVisualEffectFactory::CreateChipDestruction(EChipType chipType) {
  auto it = _destructionEffects.find(chipType);
  // Covers a colour the database does not list as well as an entry whose blueprint is empty.
  if (it == _destructionEffects.end() || !it->second) return nullptr;
  PoolableVisualEffect* instance = _poolsManager.Spawn(it->second, {}, {}, nullptr);
  if (!instance) return nullptr;
  _visualEffectsController.SetTimeLife(*instance, instance->Duration());
  _visualEffectsController.Register(*instance);
  return instance;
}

ChipVisualEffectController::ChipVisualEffectController(
    IGoalDataController* goalDataController, IChipVisualEffectFactory& blockEffects, ILevelViewController& levelView,
    const IBlockAnimationDirectionProvider* blockAnimationDirectionProvider, IBlockMatchController* matchController,
    IGoalViewDataController* goalViewDataController, IBlockDamageController* damageController)
    : _goalDataController(goalDataController),
      _blockEffects(blockEffects),
      _levelView(levelView),
      _blockAnimationDirectionProvider(blockAnimationDirectionProvider),
      _goalViewDataController(goalViewDataController) {
  // Both lambdas capture a bare this, so the subscriptions must not outlive the controller;
  // Dispose drops them.
  if (damageController)
    _damageSubscription = damageController->OnBlockDamage.Subscribe(
        [this](IBlockModel& block, const BlockDamageInfo& damage) { HandleBlockDamaged(block, damage); });
  if (matchController)
    _matchSubscription = matchController->OnFindedMatches.Subscribe(
        [this](const std::vector<std::shared_ptr<IBlockModel>>& blocks) { HandleBlocksMatched(blocks); });
}

void ChipVisualEffectController::HandleBlocksMatched(const std::vector<std::shared_ptr<IBlockModel>>& blocks) {
  _matchedChipsCache.assign(blocks.begin(), blocks.end());
  // A match of three empties the cache, so its blocks get the usual clip and burst. Four or more
  // blocks stay cached until the next announcement overwrites them.
  if (_matchedChipsCache.size() <= 3) _matchedChipsCache.clear();
}

void ChipVisualEffectController::HandleBlockDamaged(IBlockModel& block, const BlockDamageInfo& damage) {
  if (block.TotalHealth() > 0) return;
  // An expired entry locks to null, which never equals the address of a live block, so stale
  // entries need no pruning.
  if (std::any_of(_matchedChipsCache.begin(), _matchedChipsCache.end(),
                  [&](const auto& cached) { return cached.lock().get() == &block; }))
    return;
  if (block.Chip() == EChipType::NONE) return;
  if (block.CurrentType() == EBlockType::ICETIMEBOMB) return;
  if (_goalViewDataController && _goalViewDataController->IsViewBlock(block)) return;
  // One layer that counts for a goal is enough to leave the whole block alone.
  if (_goalDataController)
    for (const auto& layer : block.Behaviours())
      if (_goalDataController->IsBlockToGoal(layer->CurrentType(), block.Chip(), block.Bomb(), true)) return;
  IBlockView* view = _levelView.GetBlockView(block);
  AnimateDamage(view, damage);
  if (PoolableVisualEffect* burst = _blockEffects.CreateChipDestruction(block.Chip()))
    burst->SetPosition(view ? view->Position() : engine::Vec3{});
}

void ChipVisualEffectController::AnimateDamage(IBlockView* view, const BlockDamageInfo& damage) {
  if (!view) return;
  EBlockAnimationType kind = EBlockAnimationType::ON_DESTROY;
  // The flag is tested before the provider, so such a blow ignores its direction. Without a
  // provider or a block behind the view, the ON_DESTROY set above stands.
  if (damage.Explosion && damage.Explosion->IsNotExplosionDirect) {
    kind = EBlockAnimationType::ON_DESTROY;
  } else if (_blockAnimationDirectionProvider && view->BlockBase()) {
    kind = _blockAnimationDirectionProvider->GetDirectionDestroyAnimation(
        view->BlockBase()->Position(), damage.ExplosionDirection,
        damage.Explosion ? damage.Explosion->Activeted.get() : nullptr);
  }
  view->StopAndPlayAnimation(kind, 1.0f, true);
}

void ChipVisualEffectController::Dispose() {
  _damageSubscription.Reset();
  _matchSubscription.Reset();
}

}  // namespace board
