/*
 * Grows the jam by one cell after a move in which no jam was destroyed. An action records where
 * the jam stands and either asks for a growth at once or waits for the free context; Execute then
 * spends the request and TryGrow draws a neighbour. Grow locks that cell, and the animator's
 * callback unlocks it and puts the new jam block. Candidate order and the number of draws both
 * matter, since the generator is seeded.
 */
#include "board/layers/jam/jam_mechanic.h"

#include <algorithm>
#include <array>

#include "app/seed_random.h"
#include "board/loop/interaction_context.h"
#include "board/ports/board_announcements.h"
namespace board {

namespace {

std::shared_ptr<IBlockModel> NewJam(IBlockModelFactory& factory, Vector2Int cell) {
  return factory.CreateBlock(EBlockType::JAM, cell, 1, EChipType::NONE, EBombType::NONE);
}

// The order in which a jam cell looks at its neighbours; it decides the draw.
constexpr std::array<Vector2Int, 4> kNeighbours = {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1},
                                                   Vector2Int{0, -1}};

}  // namespace

// ---- JamAnimator ----

void JamAnimator::Animate(Vector2Int choosed, float Time, std::function<void()> onFinish) {
  // Records are found by id, not by index or pointer, because others may be added or erased during
  // the wait.
  const std::uint64_t id = ++_nextId;
  _animations.push_back({id, choosed, std::move(onFinish), {}});
  _announcements.OnCellEffect.Raise({EVisualEffectType::JAM_SPAWN, choosed});
  const app::RoutineHandle routine = _fiberManager.StartAfterTimeout(Time, [this, id] {
    const auto it =
        std::find_if(_animations.begin(), _animations.end(), [id](const Animation& a) { return a.id == id; });
    // StopAllAnimations has already dropped the record, so its callback must not run.
    if (it == _animations.end()) return;
    // The record goes after its callback, so the board stays busy through it.
    std::function<void()> finish = it->OnFinish;
    // Called through a copy: the callback may start another animation, which can reallocate the
    // vector and leave `it` dangling. For the same reason the erase below searches again.
    if (finish) finish();
    _animations.erase(
        std::remove_if(_animations.begin(), _animations.end(), [id](const Animation& a) { return a.id == id; }),
        _animations.end());
  });
  // The handle exists only once the routine has been started, so it is written into the stored
  // record afterwards.
  for (auto& a : _animations)
    if (a.id == id) a.routine = routine;
}

void JamAnimator::StopAllAnimations() {
  // The list is emptied before the fibers are stopped, so a lookup by id made meanwhile finds
  // nothing.
  auto animations = std::move(_animations);
  _animations.clear();
  for (const auto& a : animations) _fiberManager.StopFiber(a.routine);
}

// ---- BlockJamMechanic ----

BlockJamMechanic::BlockJamMechanic(ILevelModel& level, IBlockModelFactory& factory, IJamAnimator& foamAnimator,
                                   IInteractionContext& interactionContext, app::ISeedRandom& seedRandom)
    : _level(level),
      _factory(factory),
      _foamAnimator(foamAnimator),
      _interactionContext(interactionContext),
      _seedRandom(seedRandom) {
  _subscriptions += interactionContext.OnActionInput.Subscribe([this](bool action) { OnActionInput(action); });
  _subscriptions += interactionContext.OnFreeContext.Subscribe([this](bool action) { OnFreeContext(action); });
  // Destroyed jam holds back the next growth until Execute or a free context without an action
  // lifts the ban.
  _subscriptions += level.OnBlockDestroy.Subscribe([this](IBlockModel& block) {
    if (block.CurrentType() == EBlockType::JAM) _canGrow = false;
  });
}

void BlockJamMechanic::OnLevelLoadingEnd() {
  _isNeedExecute = false;
  _waiteFreeContext = false;
  _action = false;
  // A growth dropped by StopAllAnimations never reaches the callback that clears this flag, and
  // IsWorkContext would go on reporting work.
  _animating = false;
  _canGrow = true;
  _freeFoam.clear();
}

void BlockJamMechanic::OnActionInput(bool action) {
  if (!action) return;
  // Growth starts only from jam standing at the time of the action; jam put later waits for the
  // next one.
  _freeFoam.clear();
  for (IBlockModel* block : _level.IterateLevel())
    if (block != nullptr && block->CurrentType() == EBlockType::JAM) _freeFoam.push_back(block->Position());
  // A second action that comes while the first still waits does not wait again: `_action` lets
  // Execute grow whatever the state is.
  if (_waiteFreeContext || _interactionContext.StateMechanic() == EStateMechanic::FreeContext) {
    _isNeedExecute = true;
    _action = true;
  } else {
    _waiteFreeContext = true;
  }
}

void BlockJamMechanic::OnFreeContext(bool action) {
  _waiteFreeContext = false;
  // With an action the growth is now due. Without one, jam destroyed in the meantime no longer
  // counts against the next move.
  if (action)
    _isNeedExecute = true;
  else
    _canGrow = true;
}

void BlockJamMechanic::Execute() {
  if (!_isNeedExecute) return;
  // The request is spent even when the state check below turns it away.
  _isNeedExecute = false;
  if (!_action && _interactionContext.StateMechanic() != EStateMechanic::FreeContext) return;
  _action = false;
  if (_canGrow) TryGrow();
  _canGrow = true;
}

// A cell is listed once for each jam beside it, which raises its chance. With jam at (0,0) and
// (2,0) and every neighbour open, the list has 8 entries and (1,0) is two of them.
void BlockJamMechanic::TryGrow() {
  std::vector<Vector2Int> free;
  std::vector<Vector2Int> boosters;
  bool found = false;
  for (const Vector2Int jam : _freeFoam)
    for (const Vector2Int offset : kNeighbours) {
      const Vector2Int cell = jam + offset;
      if (_interactionContext.GetFrameState(cell) != EModelState::Free) continue;
      const IBlockModel* block = _level.GetBlockOrDefault(cell);
      if (block == nullptr) {
        // An empty position counts only if the level has a frame there, which keeps jam from
        // growing off the board.
        if (_level.HasFrameAt(cell)) {
          free.push_back(cell);
          found = true;
        }
        continue;
      }
      const EBlockType type = block->CurrentType();
      // Only the outermost type is looked at, and a chip or mark must have a colour to be
      // swallowed.
      if ((type == EBlockType::CHIP || type == EBlockType::MARK) && block->Chip() != EChipType::NONE) {
        free.push_back(cell);
        found = true;
      } else if (!found && (type == EBlockType::BOMB || type == EBlockType::RAINBOW)) {
        boosters.push_back(cell);
      }
    }
  if (!free.empty()) {
    Grow(free[static_cast<std::size_t>(_seedRandom.Range(0, static_cast<std::int32_t>(free.size())))]);
    return;
  }
  // Specials are never swallowed: the draw keeps the generator's sequence as if one had
  // been chosen, and nothing grows.
  if (!boosters.empty()) _seedRandom.Range(0, static_cast<std::int32_t>(boosters.size()));
}

void BlockJamMechanic::Grow(Vector2Int cell) {
  _animating = true;
  // Held from the draw until the callback, so TryGrow passes over this cell in between.
  _interactionContext.SetFrameState(cell, EModelState::Lock, this);
  _foamAnimator.Animate(cell, DELAY, [this, cell] {
    _interactionContext.SetFrameState(cell, EModelState::Free, this);
    // Swallowed outright: no goal and no jelly point for what stood there.
    if (IBlockModel* block = _level.GetBlockOrDefault(cell)) block->Destroy();
    // Comes after Destroy, so that the old block has left the cell before the jam takes it.
    _level.PutBlock(NewJam(_factory, cell));
    _animating = false;
  });
  // Raised as the growth starts, before the new jam block exists.
  OnBlockGrown.Raise();
}

}  // namespace board
