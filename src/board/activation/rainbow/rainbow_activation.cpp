/*
 * Fires a single rainbow at the most frequent free colour on the board. Invoke picks and locks the
 * targets, starts the effect and destroys the rainbow; the effect then calls back for each ray's
 * arrival, for the activation that deals the damage, and for the finish that cleans up. Each run's
 * state is a Model held by the behaviour, and the callbacks hold it weakly. Rainbows running
 * together share _occupiedColors, which steers a later one to another colour.
 */
#include "board/activation/rainbow/rainbow_activation.h"

#include <algorithm>
#include <limits>

#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/explosion_data.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/ports/rainbow_effect_settings.h"
#include "engine/core/random.h"

namespace board {

namespace {

// A single rainbow's own cell stays locked this long unless its activation comes first.
constexpr float kRainbowCellLock = 10.0f;

}  // namespace

std::optional<engine::Color> RainbowCollaborators::BallColor(EChipType chip) const {
  if (!colors) return std::nullopt;
  return colors->GetColor(chip);
}

// The id may be negative or zero, so neither can serve as a mark for "no id".
std::int32_t RainbowCollaborators::RainbowID() const {
  return unseeded.Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

// Returns the largest group of qualifying blocks, or an empty one when none qualifies. For colours
// met as red, blue, blue, red, green, the groups are red 2, blue 2, green 1, and red wins the tie
// because it was met first.
RainbowTargets RainbowColorGroup(const ILevelModel& levelModel,
                                 const std::function<bool(const IBlockModel&)>& qualifies) {
  // Groups in the order their colour is first met.
  std::vector<std::pair<EChipType, RainbowTargets>> groups;
  for (auto* block : levelModel.IterateLevel()) {
    if (!block || !qualifies(*block)) continue;
    const auto colour = block->Chip();
    auto it = std::find_if(groups.begin(), groups.end(), [colour](const auto& g) { return g.first == colour; });
    if (it == groups.end()) {
      groups.emplace_back(colour, RainbowTargets{});
      it = std::prev(groups.end());
    }
    it->second.push_back(block->weak_from_this().lock());
  }
  // The sort has to be stable: a plain sort could reorder groups of equal size and change which
  // colour is hit.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
  return groups.empty() ? RainbowTargets{} : std::move(groups.front().second);
}

void RainbowActivationBehaviour::Invoke(IBlockModel& rainbow, IBlockSingleActivationController&) {
  auto model = std::make_shared<Model>();
  // Owning the rainbow here keeps the object alive after Destroy below, as the callbacks still
  // pass it on.
  model->Rainbow = rainbow.weak_from_this().lock();
  model->BlocksToInteract = RainbowColorGroup(_c.levelModel, [this](const IBlockModel& block) {
    return block.CurrentType() != EBlockType::ICETIMEBOMB && block.Chip() != EChipType::NONE &&
           std::find(_occupiedColors.begin(), _occupiedColors.end(), block.Chip()) == _occupiedColors.end();
  });
  // With no targets the run still goes ahead, with BLUE as its colour.
  model->ChipType = model->BlocksToInteract.empty() ? EChipType::BLUE : model->BlocksToInteract.front()->Chip();
  _animations.push_back(model);
  _hashBlockAnimation[&rainbow] = model;

  for (const auto& target : model->BlocksToInteract)
    _c.context.SetFrameState(target->Position(), EModelState::Lock, this);
  _c.show.RaiseTargets(model->BlocksToInteract, true);

  rainbow.SetState(EBlockState::NONE);
  _c.show.HideRainbow(rainbow);

  const std::weak_ptr<Model> weak = model;
  // The activation and finish callbacks use model->Explosion, which is set only further down, so
  // they must not be called from inside PlayAnimation.
  _c.effect.PlayAnimation(
      _c.levelView.TransformPosition(rainbow.Position()), model->BlocksToInteract, _c.BallColor(model->ChipType),
      [this, weak](IBlockModel* target) {
        if (auto m = weak.lock()) OnRayArrival(*m, target);
      },
      [this, weak] {
        if (auto m = weak.lock()) OnFinish(m);
      },
      [this, weak] {
        if (auto m = weak.lock()) OnActivation(*m);
      });
  _occupiedColors.push_back(model->ChipType);

  const auto cell = rainbow.Position();
  rainbow.Destroy();
  _c.context.LockFrameOnTime(cell, kRainbowCellLock, this);
  model->Explosion = std::make_shared<StartExplosionData>(cell, model->Rainbow, EToolType::NONE, EBlockType::CHIP);
  model->Explosion->IsNotExplosionDirect = true;
  _c.context.CallOnBlocksExplodeStart(model->Explosion, true);
}

void RainbowActivationBehaviour::OnRayArrival(const Model& model, IBlockModel* target) {
  if (!target || target->Destroyed()) return;
  _c.show.ShakeTarget(*target);
  OnInteracted.Raise(*model.Rainbow, *target);
}

void RainbowActivationBehaviour::OnActivation(const Model& model) {
  // Settling comes before the damage because the show skips destroyed blocks, and a target
  // destroyed first would not be settled.
  _c.show.SettleTargets(model.BlocksToInteract);
  // Drawn once, so the damage to every target of this activation carries the same id.
  const auto id = _c.RainbowID();
  _c.damage.ActivationDamage(model.Explosion, *model.Rainbow);
  _c.context.LockFrameOnTime(model.Explosion->StartPosition, _c.settings._activeRainbowTime, this);
  for (const auto& target : model.BlocksToInteract) {
    // Read before the damage, which may destroy the block. The lock is tested after it, so a timed
    // lock already on the cell by then keeps its own duration.
    const auto cell = target->Position();
    _c.damage.DealRainbowOrbDamage(target.get(), id, model.Explosion);
    if (!_c.context.IsLockFrameOnTime(cell)) _c.context.LockFrameOnTime(cell, _c.settings._activeRainbowTime, this);
  }
  _c.context.CallOnBlocksExplodeStart(model.Explosion, false);
}

void RainbowActivationBehaviour::OnFinish(const std::shared_ptr<Model>& model) {
  // Removes one entry, not every match: two rainbows without targets both hold BLUE, and the first
  // to finish must leave the other's entry in place.
  if (const auto it = std::find(_occupiedColors.begin(), _occupiedColors.end(), model->ChipType);
      it != _occupiedColors.end())
    _occupiedColors.erase(it);
  // The end is announced at the activation and once more when the rays are gone.
  _c.context.CallOnBlocksExplodeStart(model->Explosion, false);
  _hashBlockAnimation.erase(model->Rainbow.get());
  std::erase(_animations, model);
}

// Dropping the models is what cancels the runs: the effect's callbacks then find their weak
// pointers empty, so no later damage or end announcement comes from them. The shake is taken off
// first, while the target lists still exist.
void RainbowActivationBehaviour::StopAllAnimations() {
  for (const auto& model : _animations) _c.show.RaiseTargets(model->BlocksToInteract, false);
  _occupiedColors.clear();
  _animations.clear();
  _hashBlockAnimation.clear();
}

}  // namespace board
