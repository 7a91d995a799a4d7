/*
 * Turns hits on collectors into steps along their paths. OnBlockDamage adds a charge and wakes
 * _turn; Execute, once _turn grants it, lets TryMoveCollectors start at most one step per charged
 * path. A step locks two cells, changes the model at once when the collector moves or swaps, and
 * hands EndMove or EndBump as a callback to the animation or the fiber manager. Those endings free
 * the cells and wake _turn again, so leftover charges go on. _movedModels marks the paths with a
 * step under way, _waitFrames the cells a held-up collector waits for.
 */
#include "board/objects/collector/collector_mechanic.h"

#include <algorithm>

#include "app/fibers.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_damage_info.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/explosion_data.h"
#include "board/model/level_model.h"
#include "board/objects/collector/collector_animation.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"

namespace board {

CollectorMechanic::CollectorMechanic(ILevelModel& levelModel, ILevelDataModel<IHoleModel>& levelDataModel,
                                     IBlockDamageController& blockDamageController,
                                     ILevelViewTransform& levelViewController, IBlockViewProgress& viewProgress,
                                     IHoleViewController& holeViewController, BoardAnnouncements& announcements,
                                     app::IFiberManager& fiberManager,
                                     ICollectorAnimationFacade& collectorAnimationFacade,
                                     IBlockStateDamageController& blockStateDamageController,
                                     IInteractionContext& interactionContext)
    : _levelModel(levelModel),
      _blockDamageController(blockDamageController),
      _levelViewController(levelViewController),
      _viewProgress(viewProgress),
      _holeViewController(holeViewController),
      _announcements(announcements),
      _fiberManager(fiberManager),
      _collectorAnimationFacade(collectorAnimationFacade),
      _blockStateDamageController(blockStateDamageController),
      _interactionContext(interactionContext) {
  // The event gives a bare reference, so the shared owner is looked up in AllData; the path must
  // already be listed there when OnPut is raised, or its collector is never found by
  // OnBlockDamage.
  _subscriptions += levelDataModel.OnPut.Subscribe([this, &levelDataModel](IHoleModel& path) {
    // Held here too, so a step's end never meets a freed path.
    for (const auto& held : levelDataModel.AllData())
      if (held.get() == &path) _holeModels.push_back(held);
  });
  _subscriptions += levelDataModel.OnDestroy.Subscribe([this](IHoleModel& path) {
    _holeModels.erase(
        std::remove_if(_holeModels.begin(), _holeModels.end(), [&path](const auto& p) { return p.get() == &path; }),
        _holeModels.end());
  });
  _subscriptions += _blockDamageController.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnBlockDamage(block, info); });
  // The entry stays in _waitFrames here: the cell may still be locked, and only its change to Free
  // ends the wait.
  _subscriptions += _blockStateDamageController.OnRemoveBlockStateDamage.Subscribe([this](IBlockModel& block) {
    if (_waitFrames.count(block.Position()) != 0) _turn.Wake();
  });
  _subscriptions += _interactionContext.OnChangeStateFrame.Subscribe([this](Vector2Int cell, EModelState state) {
    if (state == EModelState::Free && _waitFrames.erase(cell) != 0) _turn.Wake();
  });
  _turn.Follow(_interactionContext, _subscriptions);
}

// Paths are not dropped here; they leave _holeModels through their own OnDestroy.
void CollectorMechanic::OnLevelLoadingStart() {
  _waitFrames.clear();
  _damagedModels.clear();
  _movedModels.clear();
  _turn.Reset();
}

// A charge is spent when a step starts, so the count is already lower while that step is still
// running. A path that was never hit gives 0.
std::int32_t CollectorMechanic::Charges(const IHoleModel& path) const {
  for (const Charge& c : _damagedModels)
    if (c.path == &path) return c.count;
  return 0;
}

ICollectorView* CollectorMechanic::CollectorViewOf(const IHoleModel& path) const {
  IHoleView* view = _holeViewController.GetHoleView(path);
  return view == nullptr ? nullptr : view->CollectorView();
}

// Counts a hit only when the block is a collector now and the damaged module was the collector
// itself. Hits that land during a step are added too and spent by later steps.
void CollectorMechanic::OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info) {
  if (block.CurrentType() != EBlockType::COLLECTOR || info.DamagedModule != EBlockType::COLLECTOR) return;
  auto it = std::find_if(_holeModels.begin(), _holeModels.end(),
                         [&block](const auto& p) { return p->CollectorModel() == &block; });
  if (it == _holeModels.end()) return;
  IHoleModel& path = **it;
  if (ICollectorView* view = CollectorViewOf(path)) _collectorAnimationFacade.TakeDamage(*view);
  auto charge =
      std::find_if(_damagedModels.begin(), _damagedModels.end(), [&path](const Charge& c) { return c.path == &path; });
  if (charge == _damagedModels.end())
    _damagedModels.push_back({&path, 1});
  else
    ++charge->count;
  _turn.Wake();
}

void CollectorMechanic::Execute() {
  if (_turn.TakeTurn()) TryMoveCollectors();
}

// Starts the steps first and spends the charges afterwards. A path with 3 charges steps once and
// keeps 2; its _movedModels entry then bars a second step until the first one ends and wakes the
// turn. A path that could not start keeps its full count.
void CollectorMechanic::TryMoveCollectors() {
  std::vector<IHoleModel*> stepped;
  for (const Charge& charge : _damagedModels) {
    // A path that finished keeps its entry; only listed paths still have a collector.
    const bool listed = std::any_of(_holeModels.begin(), _holeModels.end(),
                                    [&charge](const auto& p) { return p.get() == charge.path; });
    if (charge.count > 0 && listed && _movedModels.count(charge.path) == 0 && TryActivateCollector(*charge.path))
      stepped.push_back(charge.path);
  }
  for (Charge& charge : _damagedModels)
    if (std::find(stepped.begin(), stepped.end(), charge.path) != stepped.end()) --charge.count;
}

// Returns true when a step has started, bump included, which costs a charge; false leaves the
// charge for a later turn.
bool CollectorMechanic::TryActivateCollector(IHoleModel& path) {
  IBlockModel* collector = path.CollectorModel();
  if (collector == nullptr || collector->Destroyed()) return false;
  const auto& segments = path.Segments();
  const Vector2Int currentpostion = collector->Position();
  const auto found = std::find(segments.begin(), segments.end(), currentpostion);
  const auto index = found == segments.end() ? -1 : static_cast<std::int32_t>(found - segments.begin());
  // With 5 cells and the collector on index 2 the next is 3; on index 4 there is none, so no step
  // starts. A position off the path gives -1, which makes cell 0 the next one.
  if (static_cast<std::size_t>(index + 1) >= segments.size()) return false;
  const Vector2Int nextSegment = segments[static_cast<std::size_t>(index + 1)];
  IBlockModel* blockOnNextSegment = _levelModel.GetBlockOrDefault(nextSegment);

  if (_interactionContext.GetFrameState(nextSegment) != EModelState::Free ||
      (blockOnNextSegment != nullptr && _blockStateDamageController.IsBlockDamage(*blockOnNextSegment))) {
    // Remembers the cell so that its release, or the end of the block's state damage, wakes the
    // turn for another try.
    _waitFrames.insert(nextSegment);
    return false;
  }
  _interactionContext.SetFrameState(nextSegment, EModelState::Lock, this);
  _interactionContext.SetFrameState(currentpostion, EModelState::Lock, this);
  // The old cell is kept because the collector's own position may change below, while EndBump
  // still has to unlock this one.
  _movedModels[&path] = currentpostion;
  ICollectorView* view = CollectorViewOf(path);
  const engine::Vec3 target = _levelViewController.TransformPosition(nextSegment);
  // The callbacks below capture this shared pointer, so the path stays alive until its step ends
  // even if the level lets go of it.
  std::shared_ptr<IHoleModel> held;
  for (const auto& p : _holeModels)
    if (p.get() == &path) held = p;

  if (blockOnNextSegment == nullptr) {
    // Spots are keyed by cell index, so leaving cell 0 hides spot 1. Here it goes as the step
    // starts; in a swap EndMove hides it.
    if (IHoleView* holeView = _holeViewController.GetHoleView(path)) holeView->HideSpot(index + 1);
    auto end = [this, held, index, nextSegment, currentpostion] {
      EndMove(*held, index, nextSegment, currentpostion, false);
    };
    if (view != nullptr)
      _collectorAnimationFacade.Animate(*collector, *view, target, nullptr, end);
    else
      _fiberManager.StartOnNextFrame(end);  // nothing to watch: the step ends at once
    _viewProgress.MoveViewToward(*collector, target, -1.0f);
    // The model takes the new cell at once, ahead of the step's end; the two locks mark both cells
    // as busy in between.
    collector->SetPosition(nextSegment);
    return true;
  }
  const auto flags = static_cast<std::int32_t>(blockOnNextSegment->State());
  const auto swapFlags = static_cast<std::int32_t>(EBlockState::SWAP_WITH_COLLECTOR) |
                         static_cast<std::int32_t>(EBlockState::CAN_BE_SWAPPED);
  // Both flags are needed: a block with just one of them is bumped instead.
  if ((flags & swapFlags) == swapFlags) {
    auto end = [this, held, index, nextSegment, currentpostion] {
      EndMove(*held, index, nextSegment, currentpostion, true);
    };
    if (view != nullptr)
      _collectorAnimationFacade.Animate(*collector, *view, target, blockOnNextSegment, end);
    else
      _fiberManager.StartOnNextFrame(end);
    _levelModel.SwapBlocks(*collector, *blockOnNextSegment);
    _viewProgress.MoveViewToward(*collector, target, -1.0f);
    return true;
  }
  // A bump changes no positions. Without a view there is no animation to time it, so FailTime sets
  // the delay before the hit.
  const float animationTime = view != nullptr ? _collectorAnimationFacade.Animate(*collector, *view, target)
                                              : _collectorAnimationFacade.FailTime();
  // The blocker is held by shared pointer because it may be destroyed during the delay, and
  // EndBump still asks it whether it was.
  _fiberManager.StartAfterTimeout(animationTime,
                                  [this, held, nextSegment, blocker = blockOnNextSegment->shared_from_this()] {
                                    EndBump(*held, nextSegment, blocker);
                                  });
  return true;
}

// Ends a move or a swap. The finish is checked before the cells are freed, so both are still
// locked while a finished path and its collector are taken off the board.
void CollectorMechanic::EndMove(IHoleModel& path, std::int32_t index, Vector2Int nextSegment, Vector2Int currentpostion,
                                bool swap) {
  _movedModels.erase(&path);
  _turn.Wake();
  if (swap)
    if (IHoleView* holeView = _holeViewController.GetHoleView(path)) holeView->HideSpot(index + 1);
  if (IBlockModel* collector = path.CollectorModel()) {
    // Keeps the block alive through CheckFinish, whose destroy calls may drop other references to
    // it.
    auto keep = collector->shared_from_this();
    CheckFinish(path, *collector, index + 1);
  }
  _interactionContext.SetFrameState(nextSegment, EModelState::Free, this);
  _interactionContext.SetFrameState(currentpostion, EModelState::Free, this);
}

// Ends a bump: both locks come off and the path may step again before the hit is dealt. The old
// cell comes from _movedModels, so it must be read before the entry is erased.
void CollectorMechanic::EndBump(IHoleModel& path, Vector2Int nextSegment, std::shared_ptr<IBlockModel> blocker) {
  _interactionContext.SetFrameState(nextSegment, EModelState::Free, this);
  if (auto it = _movedModels.find(&path); it != _movedModels.end()) {
    _interactionContext.SetFrameState(it->second, EModelState::Free, this);
    _movedModels.erase(it);
  }
  _turn.Wake();
  if (blocker->Destroyed()) return;  // gone meanwhile: nothing left to hit
  // Read now rather than taken from nextSegment, so the hit goes to the cell where the blocker
  // stands at this moment.
  const Vector2Int cell = blocker->Position();
  auto explosion = std::make_shared<StartExplosionData>(cell, blocker, EToolType::NONE, EBlockType::CHIP);
  _blockDamageController.DealBombExplosionDamage(explosion, {BlockExplosionData(cell, cell, blocker, {0, 0})}, true);
}

// Does nothing until newIndex is the last cell: with 4 cells, index 2 returns and index 3
// finishes.
void CollectorMechanic::CheckFinish(IHoleModel& path, IBlockModel& collector, std::int32_t newIndex) {
  if (static_cast<std::size_t>(newIndex + 1) < path.Segments().size()) return;
  _announcements.OnSound.Raise(ECoreAudio::COLLECTOR_MOVE_CHARGE);
  _announcements.OnSound.Raise(ECoreAudio::COLLECTOR_DISAPPEAR);
  _announcements.OnSound.Raise(ECoreAudio::COLLECTOR_CARPET_DISAPPEAR);
  for (const Vector2Int cell : path.Segments())
    _announcements.OnCellEffect.Raise({EVisualEffectType::COLLECTOR_CARPET_DISAPPEAR, cell});
  // Raises OnDestroy, whose listener above removes the path from _holeModels; the caller's
  // captured pointer keeps the reference valid.
  path.Destroy();
  // Raised before the collector is destroyed, since listeners read its position.
  OnCollectorDestroy.Raise(collector);
  collector.Destroy();
}

}  // namespace board
