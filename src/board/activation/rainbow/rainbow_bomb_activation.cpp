/*
 * Turns a swapped rainbow and special into a chain of delayed stages: merge, rays, conversion of
 * the reached chips, then firing. Invoke builds one shared model and locks the cells, the merge
 * callback leads to StartRainbow by way of a timer, and the shared effect then calls
 * OnBlockReached for the rays and OnActivation once they are done. RunBatch drains the list that
 * OnBlockReached filled, and Finish closes the explosion opened in Invoke. The list of running
 * models holds the lasting strong references while callbacks hold weak ones, so clearing that list
 * cancels the stages still to come.
 */
#include "board/activation/rainbow/rainbow_bomb_activation.h"

#include <algorithm>
#include <cmath>

#include "app/seed_random.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/explosion_data.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"

namespace board {

namespace {

// Falls back to the cell's world position when the block has no view, so the merge centre can be
// computed either way.
engine::Vec3 ViewOrCell(const RainbowCollaborators& c, const IBlockModel& block) {
  return c.views.ViewPosition(block).value_or(c.levelView.TransformPosition(block.Position()));
}

}  // namespace

void AbstractRainbowSpecialActivationBehaviour::Invoke(IBlockModel& rainbow, IBlockModel& bomb, bool) {
  auto model = std::make_shared<Model>();
  model->Rainbow = rainbow.weak_from_this().lock();
  model->Bomb = bomb.weak_from_this().lock();
  model->Explosion =
      std::make_shared<StartExplosionData>(rainbow.Position(), model->Rainbow, EToolType::NONE, EBlockType::CHIP);
  // Chips wanted by an open goal are left out of the count, so the largest remaining colour wins.
  // The result may be empty, and the later stages have to cope with that.
  model->Chips = RainbowColorGroup(_c.levelModel, [this](const IBlockModel& block) {
    return block.Chip() != EChipType::NONE &&
           !(_s.goals && _s.goals->IsBlockToGoal(EBlockType::CHIP, block.Chip(), EBombType::NONE, false));
  });
  const auto a = ViewOrCell(_c, rainbow), b = ViewOrCell(_c, bomb);
  // The midpoint of the pair: x positions of 2 and 3 put the merge and the orb at 2.5.
  model->Centre = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};

  for (const auto& chip : model->Chips) _c.context.SetFrameState(chip->Position(), EModelState::Lock, this);
  _c.show.RaiseTargets(model->Chips, true);
  _c.context.SetFrameState(rainbow.Position(), EModelState::Lock, this);
  _c.context.SetFrameState(bomb.Position(), EModelState::Lock, this);
  // Finish makes the matching call with false and the same explosion object, so every normal path
  // has to end there.
  _c.context.CallOnBlocksExplodeStart(model->Explosion, true);
  // Keeps the model alive once Invoke returns; the timer and effect callbacks don't own it.
  _animations.push_back(model);

  const std::weak_ptr<Model> weak = model;
  _s.mergeAnimator.AnimateMerge(model->Centre, {&rainbow, &bomb}, [this, weak] {
    auto m = weak.lock();
    if (!m) return;
    OnMerged(*m);
    // The rainbow stage runs at the timer service's next pass, in the fixed step.
    _s.eventFixedUpdate.StartAfterTimeout(0.0f, [this, weak] {
      if (auto alive = weak.lock()) StartRainbow(alive);
    });
  });
}

void AbstractRainbowSpecialActivationBehaviour::StartRainbow(const std::shared_ptr<Model>& model) {
  // With no targets there is no chip to read a colour from, so BLUE stands in and the effect still
  // runs through to its activation.
  const auto colour = model->Chips.empty() ? EChipType::BLUE : model->Chips.front()->Chip();
  const std::weak_ptr<Model> weak = model;
  _c.effect.PlayAnimation(
      model->Centre, model->Chips, _c.BallColor(colour),
      [this, weak](IBlockModel* block) {
        if (auto m = weak.lock()) OnBlockReached(*m, block);
      },
      nullptr,
      [this, weak] {
        if (auto m = weak.lock()) OnActivation(m);
      });
  // The pair leaves play here, but the model still owns both objects: later stages read their
  // positions, the bomb's kind and the event arguments from them.
  model->Rainbow->Destroy();
  model->Bomb->Destroy();
}

// Sorts a reached block into one of two fates for the firing stage. A block whose total health is
// not 1 stays and is queued for an orb hit; with exactly 1 it is replaced at once by a new
// special, queued for activation.
void AbstractRainbowSpecialActivationBehaviour::OnBlockReached(Model& model, IBlockModel* block) {
  if (!block || block->Destroyed()) return;
  OnInteracted.Raise(*model.Rainbow, *block);
  OnInteractedWithDelay.Raise(*model.Rainbow, *block, 0.0f);
  if (block->TotalHealth() != 1) {
    _c.show.ShakeTarget(*block);
    model.Blocks.push_back({block->weak_from_this().lock(), true});
    return;
  }
  const auto cell = block->Position();
  _c.show.ShowSpecialBurst(cell);
  if (_s.announcements) _s.announcements->OnSound.Raise(ECoreAudio::ICECREAM_BOOSTER);
  // The kind is asked for per chip, so one combination can produce both rocket axes.
  auto special = _s.blockFactory.CreateBlock(EBlockType::BOMB, cell, 1, EChipType::NONE, NewKind(model));
  // The old chip is destroyed before the special is put into the same cell; the cell was copied
  // beforehand.
  _c.damage.DealDestroy(block);
  _c.levelModel.PutBlock(special);
  _c.show.RaiseTargets({special}, true);
  model.Blocks.push_back({std::move(special), false});
}

void AbstractRainbowSpecialActivationBehaviour::OnActivation(const std::shared_ptr<Model>& model) {
  const float hold = _c.settings._activeRainbowTime;
  // A timed lock that already runs on the cell is kept rather than restarted.
  for (const auto& pair : {model->Rainbow, model->Bomb})
    if (!_c.context.IsLockFrameOnTime(pair->Position())) _c.context.LockFrameOnTime(pair->Position(), hold, this);
  for (const auto& chip : model->Chips) _c.context.SetFrameState(chip->Position(), EModelState::Free, this);
  _c.show.SettleTargets(model->Chips);
  // The new specials keep the raised layer until they fire.
  for (const auto& entry : model->Blocks)
    if (entry.Block && entry.OnlyDamage) _c.show.RaiseTargets({entry.Block}, false);

  // The number of fixed steps that fit into the firing time: a step of 0.02 gives 0.5 / 0.02 = 25.
  // The small addend keeps a quotient just under a whole number from losing a step.
  const auto rounds = static_cast<std::int32_t>(std::floor(BombActivationDuration / _s.fixedStep + 1e-4f));
  const auto n = static_cast<std::int32_t>(model->Blocks.size());
  // Both lower bounds of 1 protect a division: a fixed step above half a second gives zero rounds,
  // and fewer blocks than rounds give a zero quotient.
  const std::int32_t batches = std::max(n / std::max(rounds, 1), 1);
  model->BatchSize = n / batches;
  // Drawn once per activation, so all orb hits of this combination carry the same id.
  model->RainbowID = _c.RainbowID();
  // Without blocks no timer would be started and nothing would reach Finish, leaving the behaviour
  // reported as working for good.
  if (n == 0) {
    Finish(model);
    return;
  }
  const std::weak_ptr<Model> weak = model;
  for (std::int32_t i = 0; i < model->BatchSize; ++i)
    _s.eventFixedUpdate.StartAfterTimeout(static_cast<float>(i) * _s.fixedStep, [this, weak] {
      if (auto m = weak.lock()) RunBatch(m);
    });
}

void AbstractRainbowSpecialActivationBehaviour::RunBatch(const std::shared_ptr<Model>& model) {
  // Earlier runs may have emptied the list and finished the model already.
  if (model->Blocks.empty()) return;
  for (std::int32_t i = 0; i < model->BatchSize && !model->Blocks.empty(); ++i) {
    // Copied and removed before it fires, so the block stays alive during the call and is not
    // taken twice.
    const auto entry = model->Blocks.front();
    model->Blocks.erase(model->Blocks.begin());
    // A special fired earlier may have destroyed this block in the meantime.
    if (!entry.Block || entry.Block->Destroyed()) continue;
    if (entry.OnlyDamage)
      _c.damage.DealRainbowOrbDamage(entry.Block.get(), model->RainbowID, model->Explosion);
    else
      _s.activator.TryActivate(*entry.Block);
  }
  if (model->Blocks.empty()) Finish(model);
}

void AbstractRainbowSpecialActivationBehaviour::Finish(const std::shared_ptr<Model>& model) {
  // Firing a block can stop all animations while the caller still holds the model; one no longer
  // listed must not close its explosion here.
  if (std::find(_animations.begin(), _animations.end(), model) == _animations.end()) return;
  _c.context.CallOnBlocksExplodeStart(model->Explosion, false);
  std::erase(_animations, model);
}

bool AbstractRainbowSpecialActivationBehaviour::IsAnimating(const IBlockModel& block) const {
  return std::any_of(_animations.begin(), _animations.end(),
                     [&](const auto& m) { return m->Rainbow.get() == &block || m->Bomb.get() == &block; });
}

// Lowers the chips, then drops the owning references, after which the weak pointers in waiting
// callbacks no longer lock.
void AbstractRainbowSpecialActivationBehaviour::StopAllAnimations() {
  for (const auto& model : _animations) _c.show.RaiseTargets(model->Chips, false);
  _animations.clear();
}

void AbstractRainbowSpecialActivationBehaviour::Dispose() {
  OnInteracted.Clear();
  OnInteractedWithDelay.Clear();
}

EBombType RainbowBombActivationBehaviour::NewKind(const Model& model) {
  const auto kind = model.Bomb->Bomb();
  // Only rockets draw a random number; other kinds are passed on and leave the seeded sequence
  // untouched. A draw of 0.7 gives HORIZONTAL, and exactly 0.5 gives VERTICAL.
  if (kind != EBombType::VERTICAL && kind != EBombType::HORIZONTAL) return kind;
  // Each chip draws its own axis from the board's seeded sequence.
  return SeedRandom().value() > 0.5 ? EBombType::HORIZONTAL : EBombType::VERTICAL;
}

void RainbowBombActivationBehaviour::Dispose() {
  AbstractRainbowSpecialActivationBehaviour::Dispose();
  OnRainbowMerged.Clear();
}

}  // namespace board
