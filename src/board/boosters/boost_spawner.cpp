/*
 * Turns chips into boosters, reports the placement to the level, and later fires the boosters on
 * the board one by one. Both spawn methods choose target chips and meet in StartPlacing, whose
 * fiber runs Place; each chip is then replaced at once or by a delayed fiber of its own. A shared
 * counter of outstanding replacements holds Place open until the delayed ones are done, and the
 * caller's callback follows the end of that fiber. Reset drops the callbacks and stops the fibers.
 * BoostersActivationController works apart from this, driven by CustomUpdate and by blocks being
 * put on the level.
 */
#include "board/boosters/boost_spawner.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/seed_random.h"
#include "board/activation/block_activation.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "engine/core/log.h"

namespace board {

// ---- spawner ----

BoostSpawnerController::BoostSpawnerController(ILevelModel& levelModel, app::IFibersController& fibers,
                                               IBlockModelFactory& blockFactory, IBoostSpawnShow& show,
                                               BoardAnnouncements& announcements, app::ISeedRandom& seedRandom)
    : _levelModel(levelModel),
      _fibers(fibers),
      _blockFactory(blockFactory),
      _show(show),
      _announcements(announcements),
      _seedRandom(seedRandom) {}

// Stores the queue without placing anything; FinishSpawn places it later.
void BoostSpawnerController::SetFinishSpawn(std::deque<BoostSpawnModel> queue) {
  _boostsToSpawn = std::move(queue);
  OnSetFinishSpawn.Raise();
}

// Spawn gets a copy, so the stored queue stays filled until the placement ends or Reset clears it.
void BoostSpawnerController::FinishSpawn(std::function<void()> onFinish) { Spawn(_boostsToSpawn, std::move(onFinish)); }

// The chips are held by shared pointers because the placement spans several waits, during which
// the board may drop them.
BoostSpawnerController::Targets BoostSpawnerController::Candidates() const {
  Targets chips;
  for (IBlockModel* block : _levelModel.IterateLevel())
    if (block && block->CurrentType() == EBlockType::CHIP) chips.push_back(block->shared_from_this());
  return chips;
}

// The list must not be empty; the callers check that first. The index is used unchecked, so Range
// has to stay below the size. Removing the pick keeps one chip from being chosen for two boosters.
std::shared_ptr<IBlockModel> BoostSpawnerController::PickRandom(Targets& from) {
  const auto index = static_cast<std::size_t>(_seedRandom.Range(0, static_cast<std::int32_t>(from.size())));
  auto picked = from[index];
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
  return picked;
}

void BoostSpawnerController::Spawn(std::deque<BoostSpawnModel> blocksToSpawn, std::function<void()> onFinish) {
  Targets candidates = Candidates();
  Targets targets;
  // Stops at whichever runs out first. With three boosters and two chips there are two targets,
  // and the third booster is dropped with the queue.
  for (std::size_t i = 0; i < blocksToSpawn.size() && !candidates.empty(); ++i)
    targets.push_back(PickRandom(candidates));
  StartPlacing(std::move(targets), std::move(blocksToSpawn), std::move(onFinish));
}

// The queue is the caller's and is shortened by what gets placed: with three boosters and two
// chips, two are taken and one is left in it. When there is no chip at all it is emptied.
void BoostSpawnerController::SpawnBoostsWithSpawnPoints(std::deque<BoostSpawnModel>& blocksToSpawn,
                                                        std::function<void()> onFinish) {
  if (blocksToSpawn.empty()) {
    _boostsToSpawn.clear();
    // With nothing to place, the callback runs inside this call and no fiber starts.
    if (onFinish) onFinish();
    return;
  }
  std::vector<Vector2Int> reserved;
  std::vector<Vector2Int> preferred;
  // Without level data both lists stay empty and every chip lands in the ordinary pool.
  if (const LevelData* data = _levelModel.CurrentData()) {
    for (const BoosterSpawnerData& point : data->BoostersSpawning)
      (point.BlockSpawnBooster ? preferred : reserved).push_back(point.Position);
  }
  Targets pool;
  Targets reservePool;
  for (auto& chip : Candidates()) {
    // Chips on reserved points are kept as a last resort. A point listed both ways counts as
    // reserved, because the preferred draw searches the ordinary pool alone.
    const bool onReserved = std::find(reserved.begin(), reserved.end(), chip->Position()) != reserved.end();
    (onReserved ? reservePool : pool).push_back(std::move(chip));
  }
  Targets targets;
  // Every preferred point is drawn once, even beyond the boosters: the first drawn win.
  for (std::size_t draws = preferred.size(); draws > 0 && !pool.empty() && !preferred.empty(); --draws) {
    const auto index = static_cast<std::size_t>(_seedRandom.Range(0, static_cast<std::int32_t>(preferred.size())));
    const Vector2Int point = preferred[index];
    preferred.erase(preferred.begin() + static_cast<std::ptrdiff_t>(index));
    const auto found =
        std::find_if(pool.begin(), pool.end(), [&](const auto& chip) { return chip->Position() == point; });
    // The point had no free chip; it is used up all the same and the next one is drawn.
    if (found == pool.end()) continue;
    targets.push_back(*found);
    pool.erase(found);
  }
  // Signed on purpose: four preferred chips for two boosters give -2, where an unsigned difference
  // would wrap to a huge number.
  const auto missing = [&] {
    return static_cast<std::ptrdiff_t>(blocksToSpawn.size()) - static_cast<std::ptrdiff_t>(targets.size());
  };
  if (missing() > 0) {
    // Ordinary chips go first, and the shortage is counted again before the reserved ones. Five
    // boosters with one preferred target, two ordinary chips and four reserved ones take 1 + 2 +
    // 2.
    for (std::ptrdiff_t n = missing(); n > 0 && !pool.empty(); --n) targets.push_back(PickRandom(pool));
    for (std::ptrdiff_t n = missing(); n > 0 && !reservePool.empty(); --n) targets.push_back(PickRandom(reservePool));
  }
  if (targets.empty()) blocksToSpawn.clear();
  std::deque<BoostSpawnModel> taken;
  while (taken.size() < targets.size() && !blocksToSpawn.empty()) {
    taken.push_back(blocksToSpawn.front());
    blocksToSpawn.pop_front();
  }
  StartPlacing(std::move(targets), std::move(taken), std::move(onFinish));
}

void BoostSpawnerController::StartPlacing(Targets targets, std::deque<BoostSpawnModel> queue,
                                          std::function<void()> onFinish) {
  // Counts the replacements that will really happen: two targets and three boosters give 2. A
  // higher number would never reach zero and Place would never end.
  auto pending = std::make_shared<std::int32_t>(static_cast<std::int32_t>(std::min(targets.size(), queue.size())));
  _routine = _fibers.StartFiber(Place(std::move(targets), std::move(queue), pending));
  _routineEnds.push_back(_routine->OnFinish.Subscribe([this, finish = std::move(onFinish)](app::IFiberHandle&) {
    _boostsToSpawn.clear();
    if (finish) finish();
  }));
}

// The arguments are taken by value so that the coroutine owns them across its waits.
engine::Routine BoostSpawnerController::Place(Targets targets, std::deque<BoostSpawnModel> queue,
                                              std::shared_ptr<std::int32_t> pending) {
  // Without a chip to take them, the boosters are dropped.
  if (targets.empty()) queue.clear();
  for (const auto& target : targets) {
    if (queue.empty()) break;
    const BoostSpawnModel booster = queue.front();
    queue.pop_front();
    // When the show plays a spawn, the chip is swapped later on its own fiber while this loop goes
    // on to the next target; otherwise it is swapped now.
    if (_show.ShowSpawn(target->Position()))
      _delayedReplacements.push_back(_fibers.StartFiber(ReplaceLater(target, booster, pending)));
    else
      Replace(*target, booster, *pending);
    co_await engine::WaitForSeconds{PER_SWITCH_DELAY};
  }
  // The raw pointer is good for the whole wait, as this coroutine still holds the shared counter.
  std::int32_t* left = pending.get();
  // Without this wait the finish would be announced while delayed chips were still unreplaced.
  co_await engine::WaitWhile{[left] { return *left > 0; }};
}

engine::Routine BoostSpawnerController::ReplaceLater(std::shared_ptr<IBlockModel> target, BoostSpawnModel booster,
                                                     std::shared_ptr<std::int32_t> pending) {
  co_await engine::WaitForSeconds{SPAWN_DELAY};
  Replace(*target, booster, *pending);
}

void BoostSpawnerController::Replace(IBlockModel& target, BoostSpawnModel booster, std::int32_t& pending) {
  // Counted down before the early return below: a booster that cannot be built must still be
  // ticked off, or Place would wait forever.
  --pending;
  // A pre-boost entry may name a kind the designer data gives no block: building it would
  // throw, ending the placement's routine and the boosters queued after it, so the chip stays.
  if (!_blockFactory.Builds(booster.CurrentType)) return;
  // A chip blown away since it was chosen still gives its cell: the booster goes where it
  // last stood.
  _levelModel.PutBlock(
      _blockFactory.CreateBlock(booster.CurrentType, target.Position(), 1, EChipType::NONE, booster.Bomb));
  _announcements.OnSound.Raise(ECoreAudio::PREBOOST_SPAWN);
  OnSpawn.Raise();
}

void BoostSpawnerController::Reset() {
  OnSpawn.Clear();
  // The subscriptions go before the fiber is stopped, so stopping it cannot run a caller's
  // callback.
  _routineEnds.clear();
  if (_routine) _routine->Stop();
  _routine.reset();
  // Delayed replacements run on their own fibers, so stopping the placement alone would still let
  // them put boosters on the board.
  for (auto& delayed : _delayedReplacements) delayed->Stop();
  _delayedReplacements.clear();
  _boostsToSpawn.clear();
}

// ---- adding boosters on the field ----

void AddBoostsOnFieldController::AddPreboostsOnField(std::deque<BoostSpawnModel> spawnQueue, bool useBlockPoints) {
  // Raised before the spawner is called, because an empty queue with block points finishes within
  // that call and the finish would otherwise come first.
  OnPreboostSpawnStart.Raise();
  // The placement can outlast this controller, so the callback checks that it still exists before
  // touching it.
  auto alive = _alive.Watch();
  auto done = [this, alive] {
    if (alive.Alive()) OnSpawned();
  };
  if (useBlockPoints) {
    _spawner.SpawnBoostsWithSpawnPoints(spawnQueue, done);
  } else
    _spawner.Spawn(std::move(spawnQueue), done);
}

void AddBoostsOnFieldController::OnSpawned() {
  // The effects play on their own; the placement is over now.
  _show.PlayScreenEffects();
  OnPreboostSpawnFinish.Raise();
}

// ---- firing every booster ----

BoostersActivationController::BoostersActivationController(ILevelModel& levelModel,
                                                           IBlockSingleActivationController& singleActivation)
    : _levelModel(levelModel), _singleActivation(singleActivation) {
  // Boosters that appear while the firing runs join the end of the list. Turns are taken from that
  // end, so the newest fires next.
  _blockPut = _levelModel.OnBlockPut.Subscribe([this](IBlockModel& block) {
    if (!_isActive || !IsBooster(block)) return;
    _blocks.push_back(block.shared_from_this());
    OnBoosterPut.Raise(block);
  });
}

bool BoostersActivationController::IsBooster(const IBlockModel& block) {
  return block.CurrentType() == EBlockType::BOMB || block.CurrentType() == EBlockType::RAINBOW;
}

bool BoostersActivationController::ActivateBoosters() {
  // Set even when no booster is found, so those put on the board later are still collected.
  _isActive = true;
  for (IBlockModel* block : _levelModel.IterateLevel())
    if (block && IsBooster(*block)) _blocks.push_back(block->shared_from_this());
  return !_blocks.empty();
}

void BoostersActivationController::CustomUpdate(float deltaTime) {
  if (_blocks.empty()) return;
  // The update that reaches the delay does not fire; the next one does. If the delay were 0.2 with
  // steps of 0.15, a timer at 0 would go to 0.15, then 0.30, and the third update would fire and
  // carry over 0.10.
  if (_timer < BOOST_ACTIVATION_DELAY) {
    _timer += deltaTime;
    return;
  }
  _timer -= BOOST_ACTIVATION_DELAY;
  // Boosters blown up before their turn still count as coins; the next one fires now.
  while (!_blocks.empty()) {
    // Taken off the list before the event and the firing, since both may add to the list or clear
    // it. The local pointer keeps the block alive meanwhile.
    std::shared_ptr<IBlockModel> block = std::move(_blocks.back());
    _blocks.pop_back();
    OnBlockToCoin.Raise(*block);
    if (block->Destroyed()) continue;
    // The result is not read: a block that refuses to fire still uses up this turn.
    _singleActivation.TryActivate(*block);
    return;
  }
}

// True while the block waits for its turn; it is already false when its own OnBlockToCoin is
// raised.
bool BoostersActivationController::IsAnimating(const IBlockModel& block) const {
  return std::any_of(_blocks.begin(), _blocks.end(), [&](const auto& listed) { return listed.get() == &block; });
}

void BoostersActivationController::StopAllAnimations() {
  // Also makes the put handler ignore new boosters until the next ActivateBoosters.
  _isActive = false;
  _blocks.clear();
}

}  // namespace board
