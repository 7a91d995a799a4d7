/*
 * Sends a rainbow's rays at the swapped chip's colour and then divides those blocks between the
 * chip's own match and the orb. Invoke records the possible matches, locks the targets and starts
 * the shared effect, whose callbacks lead to OnRayArrival, OnActivation and finally removal of the
 * model. OnActivation tries the match, and Merge deals the orb hits, either from inside the match
 * event or directly when there is no match. The running models are owned by one list and reached
 * through weak pointers, so stopping cancels the remaining callbacks.
 */
#include "board/activation/rainbow/rainbow_chip_activation.h"

#include <algorithm>

#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/explosion_data.h"
#include "board/model/level_model.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/level_view.h"

namespace board {

void AbstractRainbowChipActivationBehaviour::Invoke(IBlockModel& rainbow, IBlockModel& chip, bool) {
  auto model = std::make_shared<RainbowAnimationModel>();
  model->Rainbow = rainbow.weak_from_this().lock();
  model->Chip = chip.weak_from_this().lock();
  // Before any target is locked: the board as the swap left it.
  model->Matches = _patterns.FindMatches(chip, nullptr);
  // Without a view the orb stands at the world's origin.
  const engine::Vec3 orb = _c.views.ViewPosition(rainbow).value_or(engine::Vec3{});
  // The view position is read first, while the rainbow is still shown and on the board.
  _c.show.HideRainbow(rainbow);

  const auto colour = chip.Chip();
  for (auto* block : _c.levelModel.IterateLevel()) {
    // The swapped chip is not filtered out, so it can be a target of its own colour. An
    // ICETIMEBOMB is passed over even when its colour fits.
    if (!block || block->Chip() != colour || block->CurrentType() == EBlockType::ICETIMEBOMB) continue;
    _c.context.SetFrameState(block->Position(), EModelState::Lock, this);
    model->Chips.push_back(block->weak_from_this().lock());
  }
  _c.show.RaiseTargets(model->Chips, true);

  const auto cell = rainbow.Position();
  // The model keeps the destroyed rainbow alive, because the callbacks still pass it to events and
  // read its position.
  _c.damage.DealDestroy(&rainbow);
  _c.context.SetFrameState(cell, EModelState::Lock, this);

  const std::weak_ptr<RainbowAnimationModel> weak = model;
  _c.effect.PlayAnimation(
      orb, model->Chips, _c.BallColor(colour),
      [this, weak](IBlockModel* block) {
        if (auto m = weak.lock()) OnRayArrival(*m, block);
      },
      [this, weak] {
        if (auto m = weak.lock()) std::erase(_animations, m);
      },
      [this, weak] {
        if (auto m = weak.lock()) OnActivation(*m);
      });
  // Pushed after the effect has started, which works because the effect calls back only in later
  // fixed steps. A finish from within PlayAnimation would erase nothing and leave this entry
  // behind.
  _animations.push_back(std::move(model));
}

// Only shakes and reports the block; the damage waits for OnActivation. Blocks destroyed while the
// ray was in flight are skipped.
void AbstractRainbowChipActivationBehaviour::OnRayArrival(const RainbowAnimationModel& model, IBlockModel* block) {
  if (!block || block->Destroyed()) return;
  _c.show.ShakeTarget(*block);
  OnInteracted.Raise(*model.Rainbow, *block);
  OnInteractedWithDelay.Raise(*model.Rainbow, *block, 0.0f);
}

void AbstractRainbowChipActivationBehaviour::OnActivation(const RainbowAnimationModel& model) {
  _c.show.SettleTargets(model.Chips);
  // The chip's match may take the cells of its first precomputed match only.
  if (!model.Matches.empty())
    for (const auto& block : model.Matches.front().Blocks)
      _c.context.SetFrameState(block->Position(), EModelState::Free, this);

  const auto id = _c.RainbowID();
  auto explosion =
      std::make_shared<StartExplosionData>(model.Rainbow->Position(), model.Rainbow, EToolType::NONE, EBlockType::CHIP);
  explosion->IsNotExplosionDirect = true;
  _c.context.CallOnBlocksExplodeStart(explosion, true);
  _c.damage.ActivationDamage(explosion, *model.Rainbow);

  bool merged = false;
  // The handler captures locals by reference, so it must be released before this method returns.
  // The flag lets only the first match event through, as a second Merge would hit the targets
  // again.
  auto handler = _match.OnFindedMatches.Subscribe([&](const std::vector<std::shared_ptr<IBlockModel>>& matched) {
    if (merged) return;
    merged = true;
    Merge(model, explosion, id, matched);
  });
  // A match raises its event inside TryMatch: the handler has done the rest.
  const bool matched = _match.TryMatch(*model.Chip, nullptr);
  handler.Reset();
  if (matched || merged) return;
  // No match was made: the empty list sends every target to the orb.
  Merge(model, explosion, id, {});
}

// Runs once per activation and closes the explosion that OnActivation opened. With six targets of
// which the match took three, the event reports the matched blocks, the orb hits the other three,
// and all six cells end up under a timed lock.
void AbstractRainbowChipActivationBehaviour::Merge(const RainbowAnimationModel& model,
                                                   const std::shared_ptr<StartExplosionData>& explosion,
                                                   std::int32_t id,
                                                   const std::vector<std::shared_ptr<IBlockModel>>& matched) {
  const float hold = _c.settings._activeRainbowTime;
  _c.context.LockFrameOnTime(model.Rainbow->Position(), hold, this);
  const bool byMatch = !matched.empty();
  if (byMatch) RaiseMergedDamage(matched);
  for (const auto& target : model.Chips) {
    // Read before the damage, which may destroy the target.
    const auto cell = target->Position();
    // Compares by object identity: a block the match took must not also take an orb hit.
    const bool taken = std::find(matched.begin(), matched.end(), target) != matched.end();
    if (!taken) _c.damage.DealRainbowOrbDamage(target.get(), id, explosion);
    // A timed lock already on the cell keeps its own duration.
    if (!_c.context.IsLockFrameOnTime(cell)) _c.context.LockFrameOnTime(cell, hold, this);
  }
  _c.context.CallOnBlocksExplodeStart(explosion, false);
}

// Covers only the swapped pair; the targeted chips are not reported as animating.
bool AbstractRainbowChipActivationBehaviour::IsAnimating(const IBlockModel& block) const {
  return std::any_of(_animations.begin(), _animations.end(),
                     [&](const auto& m) { return m->Rainbow.get() == &block || m->Chip.get() == &block; });
}

void AbstractRainbowChipActivationBehaviour::StopAllAnimations() {
  // The raised layer is undone here because the activation that would settle the chips will not
  // come.
  for (const auto& model : _animations) _c.show.RaiseTargets(model->Chips, false);
  _animations.clear();
}

void AbstractRainbowChipActivationBehaviour::Dispose() {
  OnInteracted.Clear();
  OnInteractedWithDelay.Clear();
}

}  // namespace board
