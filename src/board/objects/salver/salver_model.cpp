/*
 * Turns hits on a salver's blocks into lost coins and clears the blocks once the coins run out. A
 * block layer's OnModuleDamaged reaches HandleSectionDamage, which lowers the shared health and
 * raises OnDamageTake; the controller reports the coin and destroys the salver at zero, and
 * OnSalverDestroy then removes the blocks. The controller must exist before Build puts a salver,
 * as it learns of each one through OnPut.
 */
#include "board/objects/salver/salver_model.h"

#include <algorithm>

#include "board/loop/interaction_context.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "board/objects/salver/salver_level_data.h"
#include "board/objects/salver/salver_view_port.h"
#include "board/ports/board_announcements.h"

namespace board {

// ---- SalverModel ----

void SalverModel::HandleSectionDamage(IBlockModelBehaviour&) {
  // Further hits on an emptied salver raise no event, so no coin is counted twice.
  if (_health < 1) return;
  // A listener may destroy the salver; it stays whole to the end of the hit.
  const auto self = weak_from_this().lock();
  _health = std::max(_health - 1, 0);
  OnDamageTake.Raise(*this);
}

void SalverModel::Destroy() {
  if (_destroyed) return;
  // Set before the event, so a listener that calls Destroy again returns at once.
  _destroyed = true;
  auto self = weak_from_this().lock();
  OnDestroy.Raise(*this);
  OnDestroy.Clear();
  // This can run while OnDamageTake is still being raised, because the controller destroys an
  // emptied salver from that event.
  OnDamageTake.Clear();
}

// ---- SalverLevelModelBuilder ----

BlockList SalverLevelModelBuilder::Build(const LevelData& data) {
  BlockList blocks;
  for (const SalverData& record : data.Of<SalverLevelData>().Salvers) {
    auto salver = std::make_shared<SalverModel>(record.Health, record.Parts);
    for (const Vector2Int cell : record.Parts) {
      auto block = _blockModelFactory.CreateBlock(EBlockType::SALVER, cell, SalverModel::InfiniteHealth,
                                                  EChipType::NONE, EBombType::NONE);
      // The block's own layer: damage to a layer lying on top of it is no hit.
      // Weak: a salver destroyed from outside leaves its other blocks behind.
      std::weak_ptr<SalverModel> model = salver;
      block->Current()
          .OnModuleDamaged
          .Subscribe([model](IBlockModelBehaviour& layer) {
            if (const auto held = model.lock()) held->HandleSectionDamage(layer);
          })
          .Detach();
      blocks.push_back(std::move(block));
    }
    // The block handlers hold weak pointers, so once the local pointer goes, the collection is
    // what keeps the salver alive.
    _salvers.Put(salver);
  }
  return blocks;
}

// ---- SalverController ----

SalverController::SalverController(ILevelModel& levelModel, ILevelDataModel<ISalverModel>& salvers,
                                   ISalverViewController* salverViewController, BoardAnnouncements* announcements,
                                   IInteractionContext& interactionContext,
                                   const BlockModelSettingsDatabaseAsset& settings)
    : _levelModel(levelModel),
      _salverDataModel(salvers),
      _salverViewController(salverViewController),
      _announcements(announcements),
      _interactionContext(interactionContext),
      _settings(settings) {
  _subscriptions += salvers.OnPut.Subscribe([this](ISalverModel& salver) { OnSalverPut(salver); });
  _subscriptions += salvers.OnDestroy.Subscribe([this](ISalverModel& salver) { OnSalverDestroy(salver); });
  _subscriptions += levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { OnBlockDestroy(block); });
}

void SalverController::Dispose() {
  _subscriptions.Clear();
  _damageSubscriptions.clear();
  _salvers.clear();
}

void SalverController::OnSalverPut(ISalverModel& salver) {
  // The two vectors run in parallel; OnSalverDestroy erases from both by one index.
  _salvers.push_back(&salver);
  _damageSubscriptions.push_back(
      salver.OnDamageTake.Subscribe([this](ISalverModel& damaged) { OnSalverDamaged(damaged); }));
}

void SalverController::OnSalverDamaged(ISalverModel& salver) {
  engine::Vec3 from{0.0f, 0.0f, 0.0f};
  // Health has already dropped, so the coin that left stands one higher: a hit from 3 to 2 asks
  // for coin 3.
  if (_salverViewController)
    if (ISalverView* view = _salverViewController->GetSalverView(salver))
      from = view->GetCoinPosition(salver.Health() + 1);
  if (_announcements) _announcements->OnSound.Raise(ECoreAudio::SALVER_COIN_DAMAGE);
  OnCoinObtained.Raise(from);
  // Last, because the view's entry goes with the salver and the coin position could no longer be
  // asked for.
  if (salver.Health() == 0) salver.Destroy();
}

void SalverController::OnSalverDestroy(ISalverModel& salver) {
  const auto it = std::find(_salvers.begin(), _salvers.end(), &salver);
  if (it == _salvers.end()) return;
  const auto index = static_cast<std::size_t>(it - _salvers.begin());
  // Taken off the list before any block is destroyed; otherwise OnBlockDestroy would find this
  // salver again for each of its cells.
  _salvers.erase(it);
  _damageSubscriptions.erase(_damageSubscriptions.begin() + static_cast<std::ptrdiff_t>(index));
  // Destroyed from outside or with its level: its other blocks are left to whoever did it.
  if (salver.Health() >= 1) return;
  // Every cell is locked before the first block goes, so whatever that destruction sets off finds
  // them all locked.
  for (const Vector2Int cell : salver.Parts()) _interactionContext.LockFrameOnTime(cell, _settings.DestroyTime(), this);
  for (const Vector2Int cell : salver.Parts())
    if (IBlockModel* block = _levelModel.GetBlockOrDefault(cell)) block->Destroy();
  if (_announcements) _announcements->OnSound.Raise(ECoreAudio::SALVER_DESTROY);
}

void SalverController::OnBlockDestroy(const IBlockModel& block) {
  const Vector2Int cell = block.Position();
  // Matched by position alone: any block destroyed on a salver's cell ends the salver. If coins
  // are left, OnSalverDestroy returns early and the other blocks stay.
  const auto it = std::find_if(_salvers.begin(), _salvers.end(), [cell](const ISalverModel* salver) {
    return std::find(salver->Parts().begin(), salver->Parts().end(), cell) != salver->Parts().end();
  });
  if (it != _salvers.end()) (*it)->Destroy();
}

}  // namespace board
