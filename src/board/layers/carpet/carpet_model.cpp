/*
 * Keeps the carpet layer and decides where it spreads. Matches and activations reach
 * CarpetInteractionController, which passes on the blocks concerned when carpet is involved;
 * CarpetSpreaderController tests each block and lays carpet through Lay. Explosions go straight to
 * the spreader, wave by wave, and between waves it remembers the origin block's first state and
 * the rays that met carpet. Both controllers consult the same ICarpetLevelDataModel. The
 * remembered state belongs to one level, so OnLevelLoadingStart has to run before the next one is
 * played.
 */
#include "board/layers/carpet/carpet_model.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "board/activation/block_activation.h"
#include "board/layers/carpet/carpet_level_data.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/model/content_kinds.h"
#include "board/model/explosion_data.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "engine/core/record_codec.h"

namespace board {

namespace {

bool Listed(const std::vector<EBlockType>& list, EBlockType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

// ---- layer ----

void CarpetLevelDataModel::SetCarpet(Vector2Int cell, bool enabled) {
  // The flag can only add: false is ignored, so carpet is never taken up through this method, and
  // the event is raised only when Lay returns a model.
  if (!enabled) return;
  if (CarpetModel* model = _data.Lay(cell)) OnCarpetChange.Raise(*model, cell);
}

BlockList CarpetLevelModelBuilder::Build(const LevelData& data) {
  // Carpet is no block, so the returned list is empty; the result of the build is what SetCarpet
  // leaves in the shared data model.
  for (const Vector2Int cell : data.Of<CarpetLevelData>().Carpet) _carpet.SetCarpet(cell, true);
  return {};
}

// ---- settings ----

bool CarpetSettingsDatabase::IsBlockIgnoredCarpet(EBlockType blockType) const {
  return Listed(_blocksIgnoredCarpetAfterDestroy, blockType);
}

bool CarpetSettingsDatabase::IsBlockWithItemIgnoredCarpet(const IBlockModel& block) const {
  // Being listed is not enough: a listed block of module health 2 is ignored, one of module health
  // 1 is not.
  return Listed(_blocksWithItemsIgnoredCarpet, block.CurrentType()) && block.ModuleHealth() > 1;
}

namespace {

// The carpet's lists name their kinds by member name only.
engine::Result<EBlockType> ReadKind(const nlohmann::json& j, const std::string& field) {
  static const codec::KindNames<EBlockType> names{"block kind", BlockKinds().members, false};
  auto kind = codec::KindValue(j, names);
  if (!kind) return std::move(kind.Error()).Under(field);
  return kind;
}

engine::Result<std::vector<EBlockType>> ReadKinds(const nlohmann::json& object, const std::string& owner,
                                                  const char* key) {
  auto list = codec::fields::List(object, key);
  if (!list) return std::move(list.Error()).Under(owner);
  std::vector<EBlockType> kinds;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    auto kind = ReadKind((**list)[i], owner + "." + codec::fields::Index(key, i));
    if (!kind) return std::move(kind.Error());
    kinds.push_back(*kind);
  }
  return kinds;
}

engine::Result<FloorLayerKindLists> ReadLists(const nlohmann::json& root, const char* key) {
  FloorLayerKindLists lists;
  const auto it = root.find(key);
  // A missing section means empty lists, so no kind is exempt; a section that is not an object is
  // an error.
  if (it == root.end()) return lists;
  if (!it->is_object()) return engine::LoadError::At(key, "expected an object");
  auto ignored = ReadKinds(*it, key, "_blocksIgnoredCarpetAfterDestroy");
  if (!ignored) return std::move(ignored.Error());
  auto withItems = ReadKinds(*it, key, "_blocksWithItemsIgnoredCarpet");
  if (!withItems) return std::move(withItems.Error());
  lists._blocksIgnoredCarpetAfterDestroy = std::move(*ignored);
  lists._blocksWithItemsIgnoredCarpet = std::move(*withItems);
  return lists;
}

}  // namespace

engine::Result<FloorLayerKindLists> ParseFloorLayerKindLists(const std::string& text, const char* section) {
  // root refers into the document that kept holds, so kept has to live until ReadLists has
  // returned.
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& root = *kept;
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At("", "the text is not a JSON object");
  return ReadLists(root, section);
}

// ---- shared rules ----

bool HasRefusingChild(const IBlockModel& block) {
  const IBlockModelBehaviour* child = block.Child();
  if (child == nullptr) return false;
  const EBlockType type = child->CurrentType();
  return type == EBlockType::PANCAKES || type == EBlockType::CUP || type == EBlockType::ICE_CREAM;
}

bool CheckCarpetHealth(EBlockType currentType, std::int32_t totalHealth) {
  // The limit is strict: a CHIP passes with total health 1 and fails with 2, while ICE, CHAIN and
  // RIBBON get one more point and pass with 2 but fail with 3.
  const bool covering =
      currentType == EBlockType::ICE || currentType == EBlockType::CHAIN || currentType == EBlockType::RIBBON;
  return totalHealth < (covering ? 3 : 2);
}

float CellDistance(Vector2Int a, Vector2Int b) {
  const float dx = static_cast<float>(a.x - b.x);
  const float dy = static_cast<float>(a.y - b.y);
  return std::sqrt(dx * dx + dy * dy);
}

// Gives the cells of one straight ray a common key by replacing the coordinate that runs along the
// ray with the direction: (4,3) and (6,3) moving by (1,0) both become (1,3), and (4,3) moving by
// (0,-1) becomes (4,-1). A diagonal keeps the cell itself as key. Both callers skip a zero
// direction first, as it would otherwise be taken for a row.
Vector2Int CarpetRayKey(Vector2Int position, Vector2Int direction) {
  if (direction.y == 0) return {direction.x, position.y};
  if (direction.x == 0) return {position.x, direction.y};
  return position;
}

// ---- interactions ----

CarpetInteractionController::CarpetInteractionController(ICarpetLevelDataModel& carpetLevelModel,
                                                         IBlockMatchController& blockMatchController,
                                                         std::vector<IBlockActivationController*> activationControllers)
    : _carpetLevelModel(carpetLevelModel) {
  _subscriptions +=
      blockMatchController.OnFindedMatches.Subscribe([this](const std::vector<std::shared_ptr<IBlockModel>>& blocks) {
        // One block on carpet with module health of 1 or less is enough: the whole reported list
        // is passed on, and the return keeps it to a single raise per report.
        for (const auto& block : blocks) {
          if (block && _carpetLevelModel.GetCarpet(block->Position()) && block->ModuleHealth() <= 1) {
            OnBlockInteract.Raise(blocks);
            return;
          }
        }
      });
  for (IBlockActivationController* activation : activationControllers) {
    if (activation == nullptr) continue;
    _subscriptions += activation->OnInteracted.Subscribe([this](IBlockModel& activated, IBlockModel& block) {
      // Here the carpet must lie under the activated block; the other block of the pair is the one
      // passed on.
      if (!_carpetLevelModel.GetCarpet(activated.Position())) return;
      OnBlockInteract.Raise({block.shared_from_this()});
    });
  }
}

void CarpetInteractionController::Dispose() {
  _subscriptions.Clear();
  OnBlockInteract.Clear();
}

// ---- spreader ----

CarpetSpreaderController::CarpetSpreaderController(ILevelModel& levelModel, ICarpetLevelDataModel& carpetLevelDataModel,
                                                   ILevelDataModel<ISalverModel>* levelDataModel,
                                                   ICarpetSpreaderViewController& blockVisual,
                                                   ICarpetInteractionController& blockInteraction,
                                                   IBlockDamageController& blockDamageController,
                                                   const ICarpetSettings& carpetSettings)
    : _levelModel(levelModel),
      _carpetLevelDataModel(carpetLevelDataModel),
      _blockVisual(blockVisual),
      _blockDamageController(blockDamageController),
      _carpetSettings(carpetSettings) {
  _subscriptions += _blockDamageController.OnBlocksExplode.Subscribe(
      [this](const std::shared_ptr<StartExplosionData>& explosion, const ExplosionWave& blocks) {
        OnBlocksExplode(explosion, blocks);
      });
  _subscriptions +=
      blockInteraction.OnBlockInteract.Subscribe([this](const std::vector<std::shared_ptr<IBlockModel>>& blocks) {
        for (const auto& block : blocks)
          if (block) Spread(*block);
      });
  if (levelDataModel != nullptr)
    _subscriptions += levelDataModel->OnDestroy.Subscribe([this](ISalverModel& salver) {
      for (const Vector2Int cell : salver.Parts()) _underBlockPositions.insert(cell);
    });
}

void CarpetSpreaderController::OnLevelLoadingStart() {
  // These are keyed by cells or blasts of the level just left; kept, they would steer carpet in
  // the next one.
  _underBlockPositions.clear();
  _bombThroughCarpet.clear();
  _originExplosionBlock.clear();
}

void CarpetSpreaderController::Dispose() {
  _subscriptions.Clear();
  OnCarpetSpread.Clear();
}

void CarpetSpreaderController::Lay(Vector2Int cell) {
  // Listeners hear of the cell before it is laid.
  OnCarpetSpread.Raise();
  _blockVisual.Draw(cell);
  _carpetLevelDataModel.SetCarpet(cell, true);
}

// Lays carpet under a block that passes each test in turn, at the block's current position. Where
// no carpet lies yet, a CHIP of total health 1 can get it and one of 2 cannot; a kind listed as
// ignored never does.
void CarpetSpreaderController::Spread(const IBlockModel& block) {
  const Vector2Int cell = block.Position();
  if (Excluded(cell)) return;
  const EBlockType type = block.CurrentType();
  if (type == EBlockType::PANCAKES || type == EBlockType::CUP) return;
  if (HasRefusingChild(block)) return;
  if (_carpetLevelDataModel.GetCarpet(cell) || !CheckCarpetHealth(type, block.TotalHealth())) return;
  if (_carpetSettings.IsBlockIgnoredCarpet(type)) return;
  Lay(cell);
}

void CarpetSpreaderController::SpreadAtPosition(Vector2Int cell) {
  // No block is named here, so the cell itself must qualify, and HasFrameAt keeps carpet off
  // places without a frame. A CHIP of total health 2 standing there does not stop it, though
  // Spread would refuse that block.
  if (Excluded(cell) || _carpetLevelDataModel.GetCarpet(cell) || !_levelModel.HasFrameAt(cell)) return;
  // A block that fell in since the wave was reported: only its health counts, and loosely.
  if (const IBlockModel* now = _levelModel.GetBlockOrDefault(cell); now != nullptr && now->TotalHealth() > 2) return;
  Lay(cell);
}

void CarpetSpreaderController::SpreadOnWaveCell(const BlockExplosionData& cell) {
  if (cell.BlockModel)
    Spread(*cell.BlockModel);
  else
    SpreadAtPosition(cell.Position);
}

// Keeps health and kind as they were at the first wave judged, because the activated block may
// change before later ones. Activeted must not be null; the caller returns earlier when it is.
const BlockExplosionModel& CarpetSpreaderController::OriginSnapshot(
    const std::shared_ptr<StartExplosionData>& explosion) {
  // Entries of blasts that are gone are dropped, so a reused address starts afresh.
  for (auto it = _originExplosionBlock.begin(); it != _originExplosionBlock.end();)
    it = it->second.explosion.expired() ? _originExplosionBlock.erase(it) : std::next(it);
  auto [it, added] = _originExplosionBlock.try_emplace(explosion.get());
  if (added) {
    const IBlockModel& activated = *explosion->Activeted;
    it->second.explosion = explosion;
    it->second.block = {activated.ModuleHealth(), activated.TotalHealth(), activated.CurrentType()};
  }
  return it->second.block;
}

void CarpetSpreaderController::OnBlocksExplode(const std::shared_ptr<StartExplosionData>& explosion,
                                               const ExplosionWave& blocks) {
  if (!explosion) return;
  // This runs before the checks on the activated block, so cells are recorded for a blast without
  // one too.
  for (const BlockExplosionData& cell : blocks) {
    if (!cell.BlockModel) continue;
    if (_carpetSettings.IsBlockIgnoredCarpet(cell.BlockModel->CurrentType()) ||
        _carpetSettings.IsBlockWithItemIgnoredCarpet(*cell.BlockModel))
      _underBlockPositions.insert(cell.Position);
  }

  // The hammer names no block; a mark generator's marks are no blast of its own.
  const std::shared_ptr<IBlockModel>& activated = explosion->Activeted;
  if (!activated || activated->CurrentType() == EBlockType::MARK_GENERATOR) return;
  const BlockExplosionModel& origin = OriginSnapshot(explosion);
  const Vector2Int o = activated->Position();
  // Rays are filed under the origin's cell and stay until the next level loading; the first wave
  // from a cell starts with an empty list.
  std::vector<CarpetExplosionData>& rays = _bombThroughCarpet[o];

  // An origin on carpet spreads to the whole wave, so no rays are needed. The stored health
  // decides, not the block's present one.
  if (_carpetLevelDataModel.GetCarpet(o) && !Excluded(o) && CheckCarpetHealth(origin.CurrentType, origin.TotalHealth)) {
    for (const BlockExplosionData& cell : blocks) SpreadOnWaveCell(cell);
    return;
  }

  // Rays met before this wave carry carpet on beyond where they met it.
  const Vector2Int none{0, 0};
  // With origin (2,3) and a ray of key (1,3) and offset 2, a cell at (5,3) moving by (1,0) has
  // distance 3 and is tried for carpet, while one at (4,3) has distance 2 and is not.
  for (const BlockExplosionData& cell : blocks) {
    if (cell.Direction == none) continue;
    const Vector2Int key = CarpetRayKey(cell.Position, cell.Direction);
    const float distance = CellDistance(cell.Position, o);
    for (std::size_t i = 0; i < rays.size(); ++i)
      if (rays[i].Position == key && distance > rays[i].Offset) SpreadOnWaveCell(cell);
  }

  // New rays are noted only after the spreading, so carpet met in this wave acts from the next
  // wave on.
  for (const BlockExplosionData& cell : blocks) {
    if (cell.Direction == none) continue;
    if (!_carpetLevelDataModel.GetCarpet(cell.Position) || Excluded(cell.Position)) continue;
    if (std::any_of(rays.begin(), rays.end(),
                    [&](const CarpetExplosionData& e) { return e.Position == cell.Position; }))
      continue;
    // A block of an ignored kind or with too much health keeps its cell from starting a ray; a
    // cell without a block does not.
    if (cell.BlockModel && (_carpetSettings.IsBlockIgnoredCarpet(cell.BlockModel->CurrentType()) ||
                            !CheckCarpetHealth(cell.BlockModel->CurrentType(), cell.BlockModel->TotalHealth())))
      continue;
    rays.push_back({CarpetRayKey(cell.Position, cell.Direction), CellDistance(o, cell.Position)});
  }
}

}  // namespace board
