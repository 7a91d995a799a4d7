/*
 * Lays roulette covers over a level's blocks, counts the damage those covers take, and turns the
 * counted hits into tape pulls on the mechanic's next run. The builder covers the cells and
 * registers a model for each roulette; the mechanic later finds a roulette again by cell through
 * that shared level data. Damage events only count and lock, while Execute changes the models and
 * the board. A pull shortens the model first and then uncovers the cell it returned, and the pull
 * that empties the tape also uncovers the head and destroys the model.
 */
#include "board/objects/roulette/roulette.h"

#include <algorithm>

#include "app/main_loop.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_data.h"
#include "board/objects/roulette/roulette_layer.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/ports/board_announcements.h"

namespace board {

// ---- RouletteModel ----

std::optional<Vector2Int> RouletteModel::DecreaseLength() {
  if (_length <= 0) return std::nullopt;
  // The length drops before the event and the cell is erased after it, so subscribers see the new
  // length beside the old cells. With three parts the length becomes 2, and index 2 is the far end
  // that is returned.
  --_length;
  const Vector2Int end = _parts[static_cast<std::size_t>(_length)];
  OnChange.Raise(*this);
  _parts.erase(_parts.begin() + _length);
  return end;
}

void RouletteModel::DamageDestroy() {
  OnDamageDestroy.Raise(*this);
  Destroy();
}

void RouletteModel::Destroy() {
  OnDestroy.Raise(*this);
  // Subscribers are dropped only after they have been told, so a repeated Destroy does not reach
  // them again.
  OnDestroy.Clear();
  OnChange.Clear();
}

// ---- RouletteLevelModelBuilder ----

void RouletteLevelModelBuilder::BuildConvert(const LevelData& data, BlockList& Blocks) {
  for (const ListBlockData& record : data.Of<RouletteLevelData>().Curtains) {
    if (record.Positions.empty()) continue;
    std::vector<Vector2Int> cells = record.Positions;
    // The head is covered like the tape but stays out of the model's parts: a record with three
    // positions gives four covers and a length of 3.
    cells.push_back(record.Position);
    for (const Vector2Int cell : cells) {
      const auto it = std::find_if(Blocks.begin(), Blocks.end(),
                                   [cell](const auto& block) { return block && block->Position() == cell; });
      if (it != Blocks.end()) {
        // This copy keeps the block alive once its list entry is erased; the covered block built
        // from it takes a new place at the end of the list.
        std::shared_ptr<IBlockModel> block = *it;
        Blocks.erase(it);
        Blocks.push_back(_blockFactory.CreateBlockWithModel(block, EBlockType::ROULETTE, 1));
      } else {
        Blocks.push_back(_blockFactory.CreateBlock(EBlockType::ROULETTE, cell, BlockModelRouletteBehaviour::FullHealth,
                                                   EChipType::NONE, EBombType::NONE));
      }
    }
    _levelCurtainModel.Put(std::make_shared<RouletteModel>(record.Position, record.Direct, record.Positions));
  }
}

// ---- RouletteMechanic ----

RouletteMechanic::RouletteMechanic(ILevelModel& levelModel, ILevelDataModel<IRouletteModel>& levelDataRouletteModel,
                                   IBlockDamageController& damageController, BoardAnnouncements& announcements,
                                   IInteractionContext& interactionContext,
                                   IBlockIgnoreDamageController& ignoreController,
                                   const BlockModelSettingsDatabaseAsset& blockModelSettingsDatabaseAsset,
                                   ITargetBlockPriorityController& targetPriorityController,
                                   IBlockStateDamageController& blockStateDamageController,
                                   app::IAmbitEventFixedUpdate& eventFixedUpdate)
    : _levelModel(levelModel),
      _levelDataRouletteModel(levelDataRouletteModel),
      _announcements(announcements),
      _interactionContext(interactionContext),
      _ignoreController(ignoreController),
      _settings(blockModelSettingsDatabaseAsset),
      _targetPriorityController(targetPriorityController),
      _blockStateDamageController(blockStateDamageController),
      _eventFixedUpdate(eventFixedUpdate) {
  _subscriptions += damageController.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnBlockDamage(block, info); });
  // A roulette that leaves the board leaves every record of it.
  _subscriptions += levelDataRouletteModel.OnDestroy.Subscribe([this](IRouletteModel& roulette) {
    // Both sets are keyed by address, so a stale entry could otherwise lock a later roulette
    // created at the same address.
    _lockRoulettes.erase(&roulette);
    for (auto& [explosion, reached] : _lockExplosionRoulettes) reached.erase(&roulette);
  });
}

// Gives the roulette whose head or remaining tape lies on the cell, or null. Cells already pulled
// in no longer match, because the model erases them.
IRouletteModel* RouletteMechanic::Find(Vector2Int cell) const {
  for (const auto& roulette : _levelDataRouletteModel.AllData()) {
    const auto& parts = roulette->Parts();
    if (roulette->Position() == cell || std::find(parts.begin(), parts.end(), cell) != parts.end())
      return roulette.get();
  }
  return nullptr;
}

void RouletteMechanic::OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info) {
  if (info.DamagedModule != EBlockType::ROULETTE) return;
  IRouletteModel* roulette = Find(block.Position());
  if (!roulette) return;
  const bool locked = _lockRoulettes.count(roulette) != 0;
  if (info.Explosion) {
    // One explosion pulls one cell at most, however many of its waves reach the tape.
    auto entry = std::find_if(_lockExplosionRoulettes.begin(), _lockExplosionRoulettes.end(),
                              [&](const auto& e) { return e.first == info.Explosion; });
    if (entry == _lockExplosionRoulettes.end()) {
      _lockExplosionRoulettes.emplace_back(info.Explosion, std::unordered_set<const IRouletteModel*>{});
      entry = std::prev(_lockExplosionRoulettes.end());
    }
    if (locked) {
      // A hit refused by the lock still marks the roulette as reached by this explosion, so a
      // later wave of the same explosion cannot pull a cell after the lock has run out.
      entry->second.insert(roulette);
      return;
    }
    if (!entry->second.insert(roulette).second) return;
  } else if (locked) {
    return;
  }
  _isNeedExecute = true;
  auto counted = std::find_if(_damageRoulette.begin(), _damageRoulette.end(),
                              [roulette](const auto& e) { return e.first.get() == roulette; });
  if (counted == _damageRoulette.end()) {
    // Find gives a plain pointer, so the owning one is looked up here; it keeps the model alive
    // until the count is used.
    std::shared_ptr<IRouletteModel> held;
    for (const auto& r : _levelDataRouletteModel.AllData())
      if (r.get() == roulette) held = r;
    _damageRoulette.emplace_back(std::move(held), 0);
    counted = std::prev(_damageRoulette.end());
  }
  ++counted->second;
  _lockRoulettes.insert(roulette);
  // The roulette may be gone when the timer fires; its pointer serves only as a key for the erase
  // and is not dereferenced.
  _eventFixedUpdate.StartAfterTimeout(_settings._lockDamageRoulette, [this, alive = _alive.Watch(), roulette] {
    if (alive) Unlock(roulette);
  });
}

void RouletteMechanic::Unlock(const IRouletteModel* roulette) { _lockRoulettes.erase(roulette); }

void RouletteMechanic::Uncover(Vector2Int cell, bool protect) {
  IBlockModel* block = _levelModel.GetBlock(cell);
  if (!block) return;
  // A single behaviour means the cover is all there is, so the whole block goes and no protection
  // is needed.
  if (block->Behaviours().size() == 1) {
    block->Destroy();
    return;
  }
  IBlockModelBehaviour* cover = nullptr;
  for (const auto& layer : block->Behaviours())
    if (layer->Order() == EConvertBuilderOrder::Roulette) cover = layer.get();
  if (!cover) return;
  if (protect) {
    // The block just uncovered sits out the rest of the blast that freed it.
    _ignoreController.AddBlockIgnoreDamage(*block, IgnoreType::Damage);
    // The timer holds the block itself, so lifting the protection does not depend on the block
    // still being on the board.
    _eventFixedUpdate.StartAfterTimeout(_settings._lockDamageRoulette,
                                        [this, alive = _alive.Watch(), keep = block->shared_from_this()] {
                                          if (alive)
                                            _ignoreController.RemoveBlockIgnoreDamage(*keep, IgnoreType::Damage);
                                        });
  }
  block->RemoveBehaviour(*cover);
}

void RouletteMechanic::Execute() {
  if (!_isNeedExecute) return;
  // The flag and the counts are taken before any pull, so a hit that arrives during the pulls is
  // kept for another run.
  _isNeedExecute = false;
  const auto damage = std::move(_damageRoulette);
  _damageRoulette.clear();
  // Three hits on a tape of two cells make two pulls: the second also removes the head, and the
  // third is dropped because the length is 0. The list's shared pointer keeps the model valid
  // through its own destruction.
  for (const auto& [roulette, count] : damage) {
    if (!roulette) continue;
    // Hits beyond the tape left have nothing to pull; the head goes with the last cell.
    for (std::int32_t i = 0; i < count && roulette->Length() > 0; ++i) {
      _announcements.OnSound.Raise(ECoreAudio::ROULETTE_TAPE);
      const Vector2Int cell = *roulette->DecreaseLength();
      _interactionContext.LockFrameOnTime(cell, _settings._rouletteTime, this);
      Uncover(cell, true);
      if (!roulette->Parts().empty()) continue;
      const Vector2Int head = roulette->Position();
      _interactionContext.LockFrameOnTime(head, _settings._rouletteTime, this);
      // The damage is recorded before the head is uncovered, since uncovering destroys a block
      // that has nothing under the cover.
      if (IBlockModel* block = _levelModel.GetBlock(head))
        _blockStateDamageController.AddBlockDamage(*block, EBlockType::ROULETTE);
      Uncover(head, false);
      roulette->DamageDestroy();
    }
  }
}

// Lists the head first and then the remaining tape outward, whichever of these cells was asked
// about; nothing if no roulette covers the cell.
std::optional<std::vector<Vector2Int>> RouletteMechanic::GetFullTarget(Vector2Int cell) {
  const IRouletteModel* roulette = Find(cell);
  if (!roulette) return std::nullopt;
  std::vector<Vector2Int> cells{roulette->Position()};
  cells.insert(cells.end(), roulette->Parts().begin(), roulette->Parts().end());
  return cells;
}

void RouletteMechanic::OnLevelLoadingStart() {
  // The priority registry keeps what it is given for the scene: once is enough.
  if (!_registered) _targetPriorityController.Register(*this);
  _registered = true;
  // Hits counted in the level left behind must not pull cells of the next one.
  _isNeedExecute = false;
  _damageRoulette.clear();
  _lockRoulettes.clear();
  _lockExplosionRoulettes.clear();
}

void RouletteMechanic::Dispose() {
  _subscriptions.Clear();
  // Ending the token makes pending unlock and protection timers skip their work, as they check it
  // before touching the mechanic.
  _alive.End();
}

}  // namespace board
