/*
 * Counts ice time bombs down and sets them off at 0. The level builder and the mechanic's put
 * handler both enter a block with its counter in the register. On a player's action the mechanic
 * copies the countable entries into `_freeIceBomb`, and a later Execute lowers them. Bombs whose
 * cell is not free then move to `_waiteIceBomb` until that cell is freed. The event handlers only
 * set flags and lists; counters drop in Execute alone.
 */
#include "board/objects/ice_bomb/ice_bomb.h"

#include <algorithm>
#include <string>

#include "app/seed_random.h"
#include "board/loop/interaction_context.h"
#include "board/model/level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "engine/core/log.h"

namespace board {

// The count goes down: 2 becomes 1, then 0, each with an event. At 0 nothing changes and no event
// is raised, so listeners hear of 0 once.
void IceBombModel::IncTime() {
  if (_time < 1) return;
  --_time;
  OnChangeTime.Raise(*this);
}

// ---- register ----

std::vector<IceBombPair>::const_iterator IceBombLevelDataModel::Find(const IBlockModel& model) const {
  // Entries are matched by the block's address, so a new block put on the same cell counts as
  // unregistered.
  return std::find_if(_data.begin(), _data.end(), [&](const IceBombPair& p) { return p.first.get() == &model; });
}

void IceBombLevelDataModel::Add(std::shared_ptr<IBlockModel> model, std::shared_ptr<IIceBombModel> icemodel) {
  if (!model || !icemodel) return;
  // A second pair for one block would tick its bomb twice.
  if (ContainsKey(*model)) return;
  // Taken before the pointer is moved into `_data`; the record lives on there, so the reference
  // still holds for the last line.
  IIceBombModel& record = *icemodel;
  _subscriptions.push_back(record.OnChangeTime.Subscribe([this](IIceBombModel& m) { OnChangeTimeIceBomb.Raise(m); }));
  _data.emplace_back(std::move(model), std::move(icemodel));
  // Raised after the entry is stored, so a listener can already look the counter up.
  OnChangeTimeIceBomb.Raise(record);
}

void IceBombLevelDataModel::Remove(const IBlockModel& model) {
  const auto it = Find(model);
  if (it == _data.end()) return;
  // The index is worked out before anything is erased, because both vectors must lose the same
  // position to stay in step.
  const auto index = static_cast<std::size_t>(it - _data.begin());
  _subscriptions.erase(_subscriptions.begin() + static_cast<std::ptrdiff_t>(index));
  _data.erase(it);
}

IIceBombModel* IceBombLevelDataModel::GetIceBombModel(const IBlockModel& model) const {
  const auto it = Find(model);
  return it == _data.end() ? nullptr : it->second.get();
}

void IceBombLevelDataModel::Clear() {
  _subscriptions.clear();
  _data.clear();
}

IBlockModelBehaviour* FindIceBombInBlock(IBlockModel& block) {
  // Goes down through the children, so a bomb under ice or a chain is found too.
  for (IBlockModelBehaviour* layer = &block.Current(); layer; layer = layer->Child())
    if (layer->CurrentType() == EBlockType::ICETIMEBOMB) return layer;
  return nullptr;
}

// ---- builder ----

void IceBombLevelModelBuilder::Place(const IceBombTimeData& bomb, EChipType color, BlockGrid& fill) {
  auto block = _factory.CreateBlock(EBlockType::ICETIMEBOMB, bomb.Position, 1, color, EBombType::NONE);
  fill.At(bomb.Position) = block;
  // Registered with the level file's time. If the block is later reported as put, OnBlockPut finds
  // it here and draws no random count.
  _iceBombs.Add(block, std::make_shared<IceBombModel>(block, bomb.Time));
}

void IceBombLevelModelBuilder::FillChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t, std::int32_t) {
  for (const IceBombTimeData& bomb : data.Of<IceBombLevelData>().IceBombs)
    if (!bomb.IsRandomColor) Place(bomb, bomb.Color, fill);
}

void IceBombLevelModelBuilder::FillRandomChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t Width,
                                                   std::int32_t Height) {
  const auto& colors = data.Of<IceBombLevelData>().IceChipFillColors;
  const auto n = static_cast<std::int32_t>(colors.size());
  for (const IceBombTimeData& bomb : data.Of<IceBombLevelData>().IceBombs) {
    if (!bomb.IsRandomColor) continue;
    // Drawn even without colours, so that the rest of the level's draws stay where they were.
    const std::int32_t s = _seedRandom.Range(0, n);
    // Tries each colour once, starting at the drawn one and wrapping round: with n = 3 and s = 2
    // the order is 2, 0, 1. With n = 0 the loop does not run, so `i % n` never divides by zero.
    for (std::int32_t i = s; i < s + n; ++i) {
      const EChipType color = colors[static_cast<std::size_t>(i % n)];
      if (_canPosition.CanPosition(fill, Width - 1, Height - 1, color, bomb.Position.x, bomb.Position.y)) {
        Place(bomb, color, fill);
        break;
      }
    }
  }
}

// ---- mechanic ----

IceBombMechanic::IceBombMechanic(IInteractionContext& interactionContext, ILevelModel& level,
                                 IIceBombLevelDataModel& iceBombs, IIceBombActivation& activation,
                                 app::ISeedRandom& seedRandom)
    : _interactionContext(interactionContext),
      _level(level),
      _iceBombs(iceBombs),
      _activation(activation),
      _seedRandom(seedRandom) {
  _subscriptions += _interactionContext.OnActionInput.Subscribe([this](bool action) { OnActionInput(action); });
  _subscriptions += _interactionContext.OnFreeContext.Subscribe([this](bool action) { OnFreeContext(action); });
  _subscriptions += _interactionContext.OnChangeStateFrame.Subscribe(
      [this](Vector2Int cell, EModelState state) { OnChangeStateFrame(cell, state); });
  _subscriptions += _level.OnBlockPut.Subscribe([this](IBlockModel& block) { OnBlockPut(block); });
  _subscriptions += _level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { OnBlockDestroy(block); });
}

// Pairs left in the lists would keep the old level's blocks alive and tick them in the new one.
void IceBombMechanic::OnLevelLoadingStart() {
  _isNeedExecute = _waiteFreeContext = _action = false;
  _freeIceBomb.clear();
  _waiteIceBomb.clear();
}

void IceBombMechanic::OnBlockPut(IBlockModel& block) {
  if (!FindIceBombInBlock(block) || _iceBombs.ContainsKey(block)) return;
  // The block must already be owned by a shared_ptr, or this throws.
  auto shared = block.shared_from_this();
  _iceBombs.Add(shared, std::make_shared<IceBombModel>(shared, _seedRandom.Range(0, MaxSpawnTime)));
}

void IceBombMechanic::OnBlockDestroy(IBlockModel& block) {
  // With a cover still on top, the type differs and the entry stays.
  if (block.CurrentType() == EBlockType::ICETIMEBOMB) _iceBombs.Remove(block);
}

void IceBombMechanic::UpdateFreeIceBomb() {
  _freeIceBomb.clear();
  for (const IceBombPair& pair : _iceBombs.AllData()) {
    IBlockModel& block = *pair.first;
    const EBlockType top = block.CurrentType();
    // Ice (or any other cover) stops the clock; a chain does not.
    const bool counting = top == EBlockType::ICETIMEBOMB || (top == EBlockType::CHAIN && block.Child() != nullptr &&
                                                             block.Child()->CurrentType() == EBlockType::ICETIMEBOMB);
    // A counter at 0 is left out: IncTime would not change it, and TimeIceBomb would see 0 and set
    // the bomb off again.
    if (counting && pair.second->Time() > 0) _freeIceBomb.push_back(pair);
  }
}

void IceBombMechanic::OnActionInput(bool action) {
  if (!action) return;
  if (!_waiteFreeContext && _interactionContext.StateMechanic() != EStateMechanic::FreeContext) {
    _waiteFreeContext = true;
    // The snapshot of the move: bombs that appear during its cascade wait for the next one.
    UpdateFreeIceBomb();
    return;
  }
  // Reached when the board is already free or an earlier move is still waiting. `_action` lets
  // Execute run before the board settles, to spend the earlier snapshot and take a new one for
  // this move.
  _isNeedExecute = true;
  _action = true;
}

void IceBombMechanic::OnFreeContext(bool action) {
  _waiteFreeContext = false;
  if (action) _isNeedExecute = true;
}

void IceBombMechanic::OnChangeStateFrame(Vector2Int cell, EModelState state) {
  if (state != EModelState::Free) return;
  // Matches are gathered first, since erasing from `_waiteIceBomb` while looping over it would
  // break the loop.
  std::vector<IceBombPair> freed;
  for (const IceBombPair& pair : _waiteIceBomb)
    if (pair.first->Position() == cell) freed.push_back(pair);
  for (const IceBombPair& pair : freed) {
    _freeIceBomb.push_back(pair);
    const auto it = std::find(_waiteIceBomb.begin(), _waiteIceBomb.end(), pair);
    if (it != _waiteIceBomb.end()) _waiteIceBomb.erase(it);
    _isNeedExecute = true;
  }
}

void IceBombMechanic::Execute() {
  if (!_isNeedExecute) return;
  // Cleared before the context check: a request made too early is dropped, but the bombs stay in
  // `_freeIceBomb` until OnFreeContext asks again.
  _isNeedExecute = false;
  if (!_action && _interactionContext.StateMechanic() != EStateMechanic::FreeContext) return;
  // The old snapshot is spent before UpdateFreeIceBomb replaces it; the other way round, the
  // earlier move's tick would be lost.
  TimeIceBomb();
  if (_action) {
    UpdateFreeIceBomb();
    _action = false;
  }
}

void IceBombMechanic::TimeIceBomb() {
  // Bombs go off after the loop, because an explosion locks cells around it. Two neighbours both
  // at 1 thus both reach 0 in this pass.
  std::vector<std::shared_ptr<IBlockModel>> explode;
  for (const IceBombPair& pair : _freeIceBomb) {
    if (_interactionContext.GetFrameState(pair.first->Position()) != EModelState::Free) {
      _waiteIceBomb.push_back(pair);
      continue;
    }
    pair.second->IncTime();
    if (pair.second->Time() == 0) explode.push_back(pair.first);
  }
  // Emptied before the explosions, so that bombs their events add to the list are kept.
  _freeIceBomb.clear();
  for (const auto& block : explode) _activation.Invoke(*block);
}

}  // namespace board
