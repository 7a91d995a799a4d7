/*
 * Runs airplane bombs from activation to impact. An activation queues a start explosion and one or
 * more airplanes; each fixed step then advances the explosions wave by wave and the airplanes
 * through take-off, flight and arrival. An arrival queues another explosion in the same list, so
 * both kinds of blast share one path. Cells are locked while waves hit them, and cells covered by
 * a start blast are registered as ignored targets until it ends. A level load drops everything
 * still running.
 */
#include "board/activation/airplane/airplane_activation.h"

#include <algorithm>
#include <cmath>

#include "board/activation/explosion/rocket_lines.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
namespace board {

namespace {

// Gives shared ownership of a block passed as a plain pointer, so it outlives its removal from the
// board. The result is null for a null block or one that no shared_ptr owns.
std::shared_ptr<IBlockModel> Shared(IBlockModel* block) { return block ? block->weak_from_this().lock() : nullptr; }

bool IsRocket(const IBlockModel* block) {
  return block && (block->Bomb() == EBombType::VERTICAL || block->Bomb() == EBombType::HORIZONTAL);
}

}  // namespace

// Collaborators are kept by reference, so those passed as references must outlive the controller.
BlockAirplaneActivationController::BlockAirplaneActivationController(
    Presentation presentation, const IBlockExplosionDataProvider& explosionData,
    const IBlockExplosionPatternProvider& patterns, IBlockDamageController& damage,
    IBlockIgnoreDamageController& ignores, IBlockPriorityController& priority, ITargetBlockPriorityController& targets,
    IRocketExplosionObstacleController& obstacles, IInteractionContext& context, const ILevelModel& levelModel,
    app::IAmbitEventFixedUpdate& timers, const BlockModelSettingsDatabaseAsset& blockSettings,
    const AirplaneSettingsAsset& settings)
    : _presentation(presentation),
      _explosionData(explosionData),
      _patterns(patterns),
      _damage(damage),
      _ignores(ignores),
      _priority(priority),
      _targets(targets),
      _obstacles(obstacles),
      _context(context),
      _levelModel(levelModel),
      _timers(timers),
      _blockSettings(blockSettings),
      _settings(settings) {}

// The plain case: one airplane, no carried bomb and no extra cells to lock. If no explosion data
// is found, ActivateTarget does nothing.
void BlockAirplaneActivationController::Activate(IBlockModel& airBomb) {
  ActivateTarget(airBomb, 1, _explosionData.GetExplosionData(EBombType::AIRPLANE), nullptr, nullptr, nullptr);
}

void BlockAirplaneActivationController::ActivateTarget(IBlockModel& airBomb, std::int32_t count,
                                                       const ExplosionData* start, IBlockModel* endBomb,
                                                       const ExplosionData* enddata,
                                                       const std::vector<Vector2Int>* lockPositions) {
  // The set stops a bomb from being activated again while its start explosion runs, for example
  // when another blast hits it.
  if (!start || _hashAirBomb.count(&airBomb)) return;
  const ExplosionData& startdata = *start;
  // The boost depends on the count asked for: one airplane gains PREBOOSTAIR, two or more gain
  // PREBOOSTAIR2.
  const std::int32_t airplanes = _preboost ? count + (count >= 2 ? PREBOOSTAIR2 : PREBOOSTAIR) : count;
  const auto bomb = Shared(&airBomb);
  const auto carried = Shared(endBomb);
  const auto cell = airBomb.Position();

  // The covered cells are registered first and then moved into the explosion, which needs them to
  // withdraw the registration when it finishes. Swapping the two calls would register a moved-from
  // set.
  auto covered = _targets.GetIgnoreExplosion(startdata.ExplosionPattern, airBomb);
  _targets.AddIgnoreTarget(covered);
  RunBombExplosion(bomb, cell, startdata, true, carried, EBlockType::BOMB, std::move(covered));
  // The key is a raw address. The explosion holds the bomb as well, so the address is not reused
  // before the entry is erased.
  _hashAirBomb.insert(&airBomb);

  const auto* plainArrival = _explosionData.GetExplosionData(EBombType::NONE, EBombType::AIRPLANE);
  // Only the first airplane gets the special end explosion; with three airplanes, numbers 1 and 2
  // get the plain one. A carried bomb, however, is set as the end bomb of them all.
  for (std::int32_t i = 0; i < airplanes; ++i) {
    auto air = std::make_shared<AirplaneData>();
    air->StartPosition = cell;
    if (i == 0 && enddata)
      air->EndExplosion = *enddata;
    else if (plainArrival)
      air->EndExplosion = *plainArrival;
    air->EndBomb = carried ? carried : bomb;
    air->MoveBomb = carried != nullptr;
    air->Time = startdata.StartDelay;
    if (_presentation.airplaneCurves) air->AnimationCurveData = _presentation.airplaneCurves(i);
    _presentation.show.ShowLaunch(*air, cell);
    _airAnimations.push_back(std::move(air));
  }

  // The cell stays locked through the delay and the removal of the block: with a delay of 0.2 and
  // a destroy time of 0.3 it is held for 0.5 seconds. Extra cells are held equally long.
  const float hold = startdata.StartDelay + _blockSettings.DestroyTime();
  _context.LockFrameOnTime(cell, hold, this);
  if (lockPositions)
    for (const auto extra : *lockPositions) _context.LockFrameOnTime(extra, hold, this);
  airBomb.Destroy();
}

// Queues an explosion and announces it at once, though its first wave waits for StartDelay. The
// start call made here with true is matched by one with false when the waves run out. Passing
// ignoreTarget marks a start explosion; arrivals pass nullopt and so leave the ignored cells and
// _hashAirBomb alone.
void BlockAirplaneActivationController::RunBombExplosion(std::shared_ptr<IBlockModel> bomb, Vector2Int bombPosition,
                                                         const ExplosionData& data, bool activeting,
                                                         std::shared_ptr<IBlockModel> twoActiveted,
                                                         EBlockType finishAirplaneBlockType,
                                                         std::optional<CellSet> ignoreTarget) {
  auto exp = std::make_unique<AnimationExplosion>();
  exp->Bomb = bomb;
  exp->BombPosition = bombPosition;
  exp->Data = data;
  exp->Activeting = activeting;
  exp->TwoActiveted = std::move(twoActiveted);
  exp->FinishAirplaneBlockType = finishAirplaneBlockType;
  exp->IgnoreTarget = std::move(ignoreTarget);

  if (_presentation.announcements) _presentation.announcements->OnSound.Raise(data.AudioType);
  _presentation.show.ShowExplosion(data.EffectType, bombPosition);

  exp->Explosion =
      std::make_shared<StartExplosionData>(bombPosition, std::move(bomb), EToolType::NONE, finishAirplaneBlockType);
  _context.CallOnBlocksExplodeStart(exp->Explosion, true);
  exp->Time = data.StartDelay;
  _expAnimations.push_back(std::move(exp));
}

// Explosions go first, so airplanes launched by a wave already count down in the airplane pass of
// the same step.
void BlockAirplaneActivationController::CustomFixedUpdate(float deltaTime) {
  AdvanceExplosions(deltaTime);
  AdvanceAirplanes(deltaTime);
}

void BlockAirplaneActivationController::AdvanceExplosions(float deltaTime) {
  // Explosions started during the pass (an airplane fired by a wave) wait for the next step.
  const std::size_t running = _expAnimations.size();
  for (std::size_t i = 0; i < running && i < _expAnimations.size(); ++i) {
    auto& exp = *_expAnimations[i];
    // With a delay of 0.05 and steps of 0.02 the time runs 0.03, 0.01, -0.01, so the explosion
    // acts on the third step. The overshoot is not carried over to the next wave.
    exp.Time -= deltaTime;
    if (exp.Time > 0.0f) continue;
    if (exp.State == StateAnimData::Start) {
      if (exp.Activeting) {
        if (exp.Bomb) _damage.ActivationDamage(exp.Explosion, *exp.Bomb);
        if (exp.TwoActiveted) _damage.ActivationDamage(exp.Explosion, *exp.TwoActiveted);
      }
      // The state changes without leaving the step, so the first wave hits in the same step as the
      // activation damage.
      exp.Enumerator.emplace(_patterns.GetPattern(exp.Data.ExplosionPattern).GetBlocks(exp.BombPosition));
      exp.State = StateAnimData::Foreach;
    }
    if (exp.State != StateAnimData::Foreach) continue;
    // Explosions live behind pointers, so `exp` stays valid while the damage below fires
    // specials that append explosions of ours.
    if (exp.Enumerator->MoveNext()) {
      const auto& wave = exp.Enumerator->Current();
      // An empty wave uses up this step but sets no IterationDelay, so the next wave follows one
      // step later.
      if (wave.empty()) continue;
      // Only free cells are locked and remembered. Cells that were already locked stay out of
      // UnlockList, so this explosion never releases a lock it did not set. Locking comes before
      // the damage, which may start other explosions.
      for (const auto& entry : wave)
        if (_context.GetFrameState(entry.Position) == EModelState::Free) {
          _context.SetFrameState(entry.Position, EModelState::Lock, this);
          exp.UnlockList.push_back(entry.Position);
        }
      _damage.DealBombExplosionDamage(exp.Explosion, wave, true);
      // At most one wave runs per step, so a delay of 0 or less still spreads the waves over
      // consecutive steps.
      exp.Time = exp.Data.IterationDelay;
      continue;
    }
    _context.CallOnBlocksExplodeStart(exp.Explosion, false);
    // A cell that also has a timed lock stays locked here; that lock has to run out by itself.
    for (const auto cell : exp.UnlockList)
      if (!_context.IsLockFrameOnTime(cell)) _context.SetFrameState(cell, EModelState::Free, this);
    exp.UnlockList.clear();
    exp.State = StateAnimData::Finish;
    // True only for start explosions: they withdraw their ignored cells and allow the bomb to be
    // activated again. The bomb cell, if still locked, is held for one more destroy time.
    if (exp.IgnoreTarget) {
      _targets.RemoveIgnoreTarget(&*exp.IgnoreTarget);
      if (_context.GetFrameState(exp.BombPosition) == EModelState::Lock)
        _context.LockFrameOnTime(exp.BombPosition, _blockSettings.DestroyTime(), this);
      _hashAirBomb.erase(exp.Bomb.get());
    }
  }
  // Removal waits until the loop is over, so indexes stay valid during the pass.
  std::erase_if(_expAnimations, [](const auto& exp) { return exp->State == StateAnimData::Finish; });
}

void BlockAirplaneActivationController::AdvanceAirplanes(float deltaTime) {
  // Arrivals start explosions, which may fire airplanes that join the list: walk by index.
  for (std::size_t i = 0; i < _airAnimations.size(); ++i) {
    // Copying the pointer keeps the airplane alive and reachable even if the list grows and moves
    // its storage.
    const auto air = _airAnimations[i];
    air->Time -= deltaTime;
    if (air->Time > 0.0f) continue;
    if (air->State == StateAirplaneData::Start)
      TakeOff(air);
    else if (air->State == StateAirplaneData::Finish)
      Arrive(*air);
  }
  std::erase_if(_airAnimations, [](const auto& air) { return air->State == StateAirplaneData::Finish; });
}

// The target is chosen at take-off, not at launch, so it reflects the board after the start delay.
// SetTarget must run first, as FlightTime needs the target cell. A length from the view wins when
// it is above 0.
void BlockAirplaneActivationController::TakeOff(const std::shared_ptr<AirplaneData>& air) {
  SetTarget(*air);
  float flight = _presentation.show.ShowFlight(*air);
  if (!(flight > 0.0f)) flight = FlightTime(air->StartPosition, air->TargetPosition);
  // The timer cannot be cancelled: a level reload drops the airplane and the timer finds it gone.
  _timers.StartAfterTimeout(flight, [weak = std::weak_ptr<AirplaneData>(air)] {
    if (auto alive = weak.lock()) alive->State = StateAirplaneData::Finish;
  });
  air->State = StateAirplaneData::Waite;
}

// The blast lands on the cell chosen at take-off, even if the target block has moved since. The
// block is held by the airplane, so its current type can be read even after it left the board.
// Without a target the type falls back to BOMB.
void BlockAirplaneActivationController::Arrive(AirplaneData& air) {
  _presentation.show.ShowArrival(air);
  _targets.RemoveTarget(air.TargetPosition);
  if (air.Target) {
    if (IsRocket(air.EndBomb.get())) _obstacles.DisableTime(*air.Target);
    RunBombExplosion(air.EndBomb, air.TargetPosition, air.EndExplosion, false, nullptr, air.Target->CurrentType(),
                     std::nullopt);
  } else {
    RunBombExplosion(air.EndBomb, air.TargetPosition, air.EndExplosion, false, nullptr, EBlockType::BOMB, std::nullopt);
  }
}

void BlockAirplaneActivationController::SetTarget(AirplaneData& air) {
  const auto size = _levelModel.Size();
  // Integer division: an origin of 0 and a width of 9 give column 4.
  const Vector2Int centre{size.x + size.width / 2, size.y + size.height / 2};
  const float startHeight = _presentation.levelView.TransformPosition(air.StartPosition).y;
  const float centreHeight = _presentation.levelView.TransformPosition(centre).y;

  // If no block is worth hitting, the airplane still gets a random cell and Target stays null. The
  // cell is registered with _targets until Arrive or StopAllAnimations removes it.
  air.Target = Shared(_priority.GetPriorityBlock(nullptr, air.StartPosition, air.MoveBomb));
  air.TargetPosition = air.Target ? air.Target->Position() : _priority.GetRandomPosition();
  _targets.AddTarget(air.TargetPosition);
  air.Position = _presentation.levelView.TransformPosition(air.TargetPosition);

  // The same column counts as left: from (4, 2) to (4, 6) the effect is the left-up one. In the
  // same row, the start's height against the board centre decides between the two left effects.
  const bool left = air.TargetPosition.x <= air.StartPosition.x;
  if (air.TargetPosition.y > air.StartPosition.y)
    air.EffectType = left ? EVisualEffectType::AIRPLANE_MOVE_LEFT_UP : EVisualEffectType::AIRPLANE_MOVE_RIGHT_UP;
  else if (air.TargetPosition.y < air.StartPosition.y)
    air.EffectType = left ? EVisualEffectType::AIRPLANE_MOVE_LEFT_DOWN : EVisualEffectType::AIRPLANE_MOVE_RIGHT_DOWN;
  else
    air.EffectType = startHeight > centreHeight ? EVisualEffectType::AIRPLANE_MOVE_LEFT_UP
                                                : EVisualEffectType::AIRPLANE_MOVE_LEFT_DOWN;
}

// Straight distance in cells over speed, never below the minimum: from (1, 1) to (4, 5) is 5
// cells, at speed 10 that is 0.5 seconds, and a minimum of 0.8 raises it to 0.8. A speed of 0 or
// less skips the division and gives the minimum.
float BlockAirplaneActivationController::FlightTime(Vector2Int from, Vector2Int to) const {
  const float dx = static_cast<float>(to.x - from.x);
  const float dy = static_cast<float>(to.y - from.y);
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float time = _settings._flightSpeed > 0.0f ? distance / _settings._flightSpeed : 0.0f;
  return std::max(time, _settings._minFlightTime);
}

// The boost is dropped here as well, so it must be set again after loading starts to affect the
// new level.
void BlockAirplaneActivationController::OnLevelLoadingStart() {
  _preboost = false;
  StopAllAnimations();
}

void BlockAirplaneActivationController::StopAllAnimations() {
  _presentation.show.Clear();
  _expAnimations.clear();
  // Targets are withdrawn while the list still holds their positions. Bombs are forgotten too,
  // since the explosions that would erase them are gone.
  for (auto& air : _airAnimations) _targets.RemoveTarget(air->TargetPosition);
  _airAnimations.clear();
  _hashAirBomb.clear();
  _targets.Clear();
  _ignores.RemoveIgnoreDamage(IgnoreType::All);
}

// Drops only this controller's own lists; unlike StopAllAnimations, it calls none of its
// collaborators.
void BlockAirplaneActivationController::Dispose() {
  _airAnimations.clear();
  _expAnimations.clear();
  _hashAirBomb.clear();
}

}  // namespace board
