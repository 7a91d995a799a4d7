/*
 * Keeps the honey floor layer and turns board events into new honey and pancake destructions. An
 * interaction controller listens to matches, activations and swaps, and raises two events naming
 * the blocks or cells that honey should reach. The spreader mechanic takes those events, and the
 * waves of blasts too, and passes each accepted cell to one laying step that draws the effect,
 * stores the cell and asks for a pancakes check. The next Execute runs that check and starts a
 * delayed destruction for each reachable pancakes block. When the delay ends, honey is laid in
 * that cell, which asks for another check, so the spread goes on by itself.
 */
#include "board/layers/honey/honey_model.h"

#include <algorithm>

#include "board/activation/block_activation.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/model/board_kinds.h"
#include "board/model/explosion_data.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"

namespace board {

namespace {

bool ListsType(const std::vector<EBlockType>& list, EBlockType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

// Null gives false, so an empty side of a swap can be passed in directly.
bool IsSpecialToFollow(const IBlockModel* block) {
  return block != nullptr && (block->CurrentType() == EBlockType::BOMB || block->CurrentType() == EBlockType::RAINBOW);
}

}  // namespace

// ---- layer, builders, settings ----

void HoneyLevelDataModel::SetHoneyDough(Vector2Int cell, bool enabled) {
  // A request to disable is ignored: single cells never lose honey here, and only Clear empties
  // the layer. The event is raised only when Lay returns a model, so listeners hear nothing when
  // it gives null.
  if (!enabled) return;
  if (HoneyModel* model = _data.Lay(cell)) OnHoneyChange.Raise(*model, cell);
}

BlockList HoneyLevelModelBuilder::Build(const LevelData& data) {
  for (const Vector2Int cell : data.Of<HoneyLevelData>().TurtleDough) _honey.SetHoneyDough(cell, true);
  return {};
}

BlockList PancakesLevelModelBuilder::Build(const LevelData& data) {
  // Pancakes may also enter during play from a generator, so an empty Turtles list alone does not
  // prove that the level needs no views of them.
  const bool generated = std::any_of(data.Generators.begin(), data.Generators.end(), [](const GeneratorData& g) {
    return std::any_of(g.Blocks.begin(), g.Blocks.end(),
                       [](const BlockSpawningData& b) { return b.BlockType == EBlockType::PANCAKES; });
  });
  const auto& turtles = data.Of<HoneyLevelData>().Turtles;
  if (turtles.empty() && !generated)
    for (app::IPoolConfig* config : _poolConfigs)
      if (config) config->SetCount(0);
  BlockList blocks;
  blocks.reserve(turtles.size());
  for (const Vector2Int cell : turtles)
    blocks.push_back(_blockModelFactory.CreateBlock(EBlockType::PANCAKES, cell, 1, EChipType::NONE, EBombType::NONE));
  return blocks;
}

bool PancakesHoneySettingsDatabase::IsBlockIgnoredTurtleDough(EBlockType blockType) const {
  return ListsType(_blocksIgnoredCarpetAfterDestroy, blockType);
}

bool PancakesHoneySettingsDatabase::IsBlockWithItemIgnoredTurtleDough(EBlockType blockType) const {
  return ListsType(_blocksWithItemsIgnoredCarpet, blockType);
}

// Cells on one straight ray share a key. Cells (4,7) and (6,7) with direction (1,0) both give
// {1,0,7}; cell (4,7) with direction (0,-1) gives {0,-1,4}. The direction is part of the key, so
// the left and right rays of one row stay apart.
std::array<std::int32_t, 3> HoneyRayKey(Vector2Int position, Vector2Int direction) {
  return {direction.x, direction.y, direction.y != 0 ? position.x : position.y};
}

// ---- interactions ----

PancakesHoneyInteractionController::PancakesHoneyInteractionController(
    IHoneyLevelDataModel& honeyLevelModel, IBlockMatchController& blockMatchController,
    std::vector<IBlockActivationController*> activationControllers, IInteractionContext& interactionContext)
    : _honeyLevelModel(honeyLevelModel) {
  _subscriptions +=
      blockMatchController.OnFindedMatches.Subscribe([this](const std::vector<std::shared_ptr<IBlockModel>>& blocks) {
        // The list is rebuilt for each match before anything is raised, because the swap handler
        // later asks it whether a special's cell belonged to a block off honey.
        _blockNotHoney.clear();
        for (const auto& block : blocks)
          if (block && !_honeyLevelModel.GetHoneyDough(block->Position())) _blockNotHoney.push_back(block);
        for (const auto& block : blocks) {
          // One block on honey with low enough health is enough to pass on the whole group, its
          // members off honey included. The return keeps a group with several such blocks from
          // being raised twice.
          if (block && _honeyLevelModel.GetHoneyDough(block->Position()) && block->ModuleHealth() <= 1 &&
              block->TotalHealth() <= 2) {
            OnBlockInteract.Raise(blocks);
            return;
          }
        }
      });
  for (IBlockActivationController* activation : activationControllers) {
    if (activation == nullptr) continue;
    // Honey is judged at the activated block's cell, but it is the other block, the one interacted
    // with, that receives it.
    _subscriptions += activation->OnInteracted.Subscribe([this](IBlockModel& activated, IBlockModel& block) {
      if (!_honeyLevelModel.GetHoneyDough(activated.Position())) return;
      OnBlockInteract.Raise({block.shared_from_this()});
    });
  }
  _subscriptions += interactionContext.OnActionData.Subscribe([this](const ActionData& data) { OnActionData(data); });
}

// Compares the positions the stored blocks have at the time of the call, not the ones they had
// when the match was found.
bool PancakesHoneyInteractionController::NotHoneyBlockAt(Vector2Int cell) const {
  return std::any_of(_blockNotHoney.begin(), _blockNotHoney.end(),
                     [cell](const std::shared_ptr<IBlockModel>& b) { return b->Position() == cell; });
}

// Only raises requests; the spreader still checks that the source has honey and the target has
// none. When both swapped blocks are specials both requests may go out, but at most one lays: if
// the first carries honey over, the second finds its target already covered.
void PancakesHoneyInteractionController::OnActionData(const ActionData& data) {
  if (!data.OneAction) {
    const IBlockModel* first = data.FirstBlock.get();
    // A rainbow always takes honey along; a bomb not when the group it just made stood off
    // honey at its starting cell.
    if (first != nullptr && (first->CurrentType() == EBlockType::RAINBOW ||
                             (first->CurrentType() == EBlockType::BOMB && !NotHoneyBlockAt(data.FirstPosition))))
      OnBlockPositionInteract.Raise(data.FirstPosition, data.SecondPosition);
    const IBlockModel* second = data.SecondBlock.get();
    if (second != nullptr && !NotHoneyBlockAt(data.SecondPosition) && IsSpecialToFollow(second))
      OnBlockPositionInteract.Raise(data.SecondPosition, data.FirstPosition);
  }
  // Done for single-block actions as well, so the record of a match does not carry over into a
  // later action.
  _blockNotHoney.clear();
}

void PancakesHoneyInteractionController::Dispose() {
  _subscriptions.Clear();
  OnBlockInteract.Clear();
  OnBlockPositionInteract.Clear();
}

// ---- the spreader mechanic ----

PancakesHoneySpreaderMechanic::PancakesHoneySpreaderMechanic(
    ILevelModel& levelModel, IHoneyLevelDataModel& honeyLevelDataModel, ILevelDataModel<ISalverModel>* levelDataModel,
    IHoneySpreaderView& blockVisual, IPancakesHoneyInteractionController& blockInteraction,
    IBlockDamageController& blockDamageController, const IPancakesHoneySettings& honeySettings,
    IInteractionContext& interactionContext, const BlockModelSettingsDatabaseAsset& blockModelSettingsDatabaseAsset,
    app::IFiberManager& fibers)
    : _levelModel(levelModel),
      _honeyLevelDataModel(honeyLevelDataModel),
      _levelDataModel(levelDataModel),
      _blockVisual(blockVisual),
      _blockDamageController(blockDamageController),
      _honeySettings(honeySettings),
      _blockModelSettingsDatabaseAsset(blockModelSettingsDatabaseAsset),
      _fibers(fibers) {
  _subscriptions += _blockDamageController.OnBlocksExplode.Subscribe(
      [this](const std::shared_ptr<StartExplosionData>& explosion, const ExplosionWave& blocks) {
        OnBlocksExplode(explosion, blocks);
      });
  _subscriptions += _blockDamageController.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnBlockDamage(block, info); });
  _subscriptions +=
      blockInteraction.OnBlockInteract.Subscribe([this](const std::vector<std::shared_ptr<IBlockModel>>& blocks) {
        for (const auto& block : blocks)
          if (block) Spread(*block);
      });
  _subscriptions += blockInteraction.OnBlockPositionInteract.Subscribe(
      [this](Vector2Int from, Vector2Int to) { SpreadAtPosition(from, to); });
  _subscriptions += interactionContext.OnBlocksExplodeStart.Subscribe(
      [this](const std::shared_ptr<StartExplosionData>& explosion, bool start) {
        if (!start) OnBlocksExplodeEnd(explosion);
      });
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe(
      [this](Vector2Int cell, EModelState state) { OnChangeStateFrame(cell, state); });
}

// Ending the token turns destructions still waiting on a timer into no-ops, since their callbacks
// check it before touching this object.
void PancakesHoneySpreaderMechanic::Dispose() {
  _subscriptions.Clear();
  _alive.End();
}

// Renewing the token belongs together with clearing the pending set: an old timer that still fired
// would damage a block of the previous level and lay honey at its cell in the new one.
void PancakesHoneySpreaderMechanic::OnLevelLoadingStart() {
  _underBlockPositions.clear();
  _bombThroughCarpet.clear();
  _destoryTime.clear();
  _isNeedExecute = false;
  _alive.Renew();
}

// Every new cell laid by this mechanic goes through here, and callers have already ruled out cells
// with honey. Raising the flag lets pancakes beside the new cell be found at the next Execute.
void PancakesHoneySpreaderMechanic::Lay(Vector2Int cell) {
  _isNeedExecute = true;
  _blockVisual.Draw(cell);
  _honeyLevelDataModel.SetHoneyDough(cell, true);
}

// The type of the first behaviour layer, or the block's own type when it has none. Callers test
// both types, so a block can be refused for what it is based on as well as for its current type.
EBlockType PancakesHoneySpreaderMechanic::BaseType(const IBlockModel& block) const {
  const auto& layers = block.Behaviours();
  return layers.empty() ? block.CurrentType() : layers.front()->CurrentType();
}

void PancakesHoneySpreaderMechanic::Spread(const IBlockModel& block) {
  const EBlockType type = block.CurrentType();
  // Honey lies under a pancakes block, never under a cup.
  if (type == EBlockType::CUP || HasRefusingChild(block)) return;
  const Vector2Int cell = block.Position();
  if (_honeyLevelDataModel.GetHoneyDough(cell)) return;
  if (_honeySettings.IsBlockIgnoredTurtleDough(type) || _honeySettings.IsBlockIgnoredTurtleDough(BaseType(block)))
    return;
  // A listed block with an item refuses honey while its item still has health to lose: module
  // health 2 refuses, module health 1 with total health 2 accepts. A damage lock lifts this
  // refusal.
  if (_honeySettings.IsBlockWithItemIgnoredTurtleDough(type) && !_blockDamageController.IsLockDamage(block) &&
      (block.ModuleHealth() > 1 || block.TotalHealth() > 2))
    return;
  Lay(cell);
}

// For cells without a block to judge. The frame check keeps honey inside the board, as a blast's
// wave or a destroyed block gives only a position.
void PancakesHoneySpreaderMechanic::SpreadAtPosition(Vector2Int cell) {
  if (_honeyLevelDataModel.GetHoneyDough(cell) || !_levelModel.HasFrameAt(cell)) return;
  Lay(cell);
}

void PancakesHoneySpreaderMechanic::SpreadAtPosition(Vector2Int from, Vector2Int to) {
  if (!_honeyLevelDataModel.GetHoneyDough(from) || _honeyLevelDataModel.GetHoneyDough(to)) return;
  Lay(to);
}

// Decides whether a block standing on honey lets a blast ray pick that honey up. An ordinary block
// needs total health below 2. A listed block with an item also passes at module health 1 and total
// health 2, if it is not damage-locked and its base type is not ignored.
bool PancakesHoneySpreaderMechanic::CheckBlockHealth(const IBlockModel& block) const {
  const EBlockType type = block.CurrentType();
  if (_honeySettings.IsBlockIgnoredTurtleDough(type)) return false;
  if (_honeySettings.IsBlockWithItemIgnoredTurtleDough(type) && !_blockDamageController.IsLockDamage(block) &&
      block.ModuleHealth() <= 1 && block.TotalHealth() <= 2 &&
      !_honeySettings.IsBlockIgnoredTurtleDough(BaseType(block)))
    return true;
  return block.TotalHealth() < 2;
}

// Stricter than Spread: a damage-locked block is always refused here, and its cell then neither
// receives honey from a blast that starts on honey nor starts a ray.
bool PancakesHoneySpreaderMechanic::IsExcluded(const IBlockModel& block) const {
  const EBlockType type = block.CurrentType();
  return _honeySettings.IsBlockIgnoredTurtleDough(type) ||
         (_honeySettings.IsBlockWithItemIgnoredTurtleDough(type) &&
          (block.ModuleHealth() > 1 || block.TotalHealth() > 2)) ||
         _honeySettings.IsBlockIgnoredTurtleDough(BaseType(block)) || _blockDamageController.IsLockDamage(block);
}

// Runs once per wave. Refused cells are gathered first because both later paths read them. A blast
// starting on honey then covers its wave at once; any other blast lays honey only along rays that
// have already crossed some.
void PancakesHoneySpreaderMechanic::OnBlocksExplode(const std::shared_ptr<StartExplosionData>& explosion,
                                                    const ExplosionWave& blocks) {
  if (!explosion) return;
  const Vector2Int s = explosion->StartPosition;
  std::vector<SpreaderExplosionData>& rays = RaysOf(explosion);
  // Kept by start cell and added to by each wave, so a cell refused in an early wave stays refused
  // in later ones until the blast's end erases the set.
  std::unordered_set<Vector2Int>& excluded = _underBlockPositions[s];

  for (const BlockExplosionData& cell : blocks) {
    if (!cell.BlockModel || !IsExcluded(*cell.BlockModel)) continue;
    if (cell.BlockModel->CurrentType() != EBlockType::SALVER) {
      excluded.insert(cell.Position);
      continue;
    }
    // A salver is refused as a whole.
    if (_levelDataModel == nullptr) continue;
    for (const auto& salver : _levelDataModel->AllData()) {
      const auto& parts = salver->Parts();
      if (std::find(parts.begin(), parts.end(), cell.Position) == parts.end()) continue;
      excluded.insert(parts.begin(), parts.end());
      break;
    }
  }

  const std::shared_ptr<IBlockModel>& activated = explosion->Activeted;
  // The activated block is checked separately because it may stand on another cell than the
  // blast's start. No rays are recorded on this path, since every cell that is not excluded is
  // covered directly.
  if ((_honeyLevelDataModel.GetHoneyDough(s) && excluded.count(s) == 0) ||
      (activated && _honeyLevelDataModel.GetHoneyDough(activated->Position()))) {
    for (const BlockExplosionData& cell : blocks) {
      if (excluded.count(cell.Position) != 0) continue;
      if (cell.BlockModel)
        Spread(*cell.BlockModel);
      else
        SpreadAtPosition(cell.Position);
    }
    return;
  }

  const Vector2Int none{0, 0};
  // Uses only rays recorded by earlier waves, as new ones are added after this loop. With a blast
  // from (2,5) and honey met at (4,5), the record is key {1,0,5} at distance 2: a later wave lays
  // honey at (5,5), distance 3, but not at (3,5), distance 1.
  for (const BlockExplosionData& cell : blocks) {
    if (cell.Direction == none) continue;
    const auto key = HoneyRayKey(cell.Position, cell.Direction);
    const float distance = CellDistance(cell.Position, s);
    for (std::size_t i = 0; i < rays.size(); ++i) {
      if (rays[i].Position != key || distance <= rays[i].Offset) continue;
      if (cell.BlockModel) {
        Spread(*cell.BlockModel);
      } else if (activated && activated->Bomb() == EBombType::AIRPLANE) {
        // An airplane's ray that runs into an empty cell ends this wave's honey.
        return;
      } else {
        SpreadAtPosition(cell.Position);
      }
    }
  }

  // Looks for honey that this wave touched. Cells without a direction belong to no ray and are
  // skipped.
  for (const BlockExplosionData& cell : blocks) {
    if (cell.Direction == none) continue;
    if (!_honeyLevelDataModel.GetHoneyDough(cell.Position) || excluded.count(cell.Position) != 0) continue;
    const auto key = HoneyRayKey(cell.Position, cell.Direction);
    // One record per ray is enough, and the first one recorded keeps its distance.
    if (std::any_of(rays.begin(), rays.end(), [&](const SpreaderExplosionData& e) { return e.Position == key; }))
      continue;
    if (cell.BlockModel && !CheckBlockHealth(*cell.BlockModel)) continue;
    rays.push_back({key, CellDistance(s, cell.Position)});
  }
}

std::vector<SpreaderExplosionData>& PancakesHoneySpreaderMechanic::RaysOf(
    const std::shared_ptr<StartExplosionData>& explosion) {
  // The map is keyed by raw address, which a new blast may reuse, so an entry counts only while
  // its weak pointer is alive.
  if (const auto it = _bombThroughCarpet.find(explosion.get());
      it != _bombThroughCarpet.end() && !it->second.explosion.expired())
    return it->second.rays;
  // The blasts that are gone go too.
  std::erase_if(_bombThroughCarpet, [](const auto& entry) { return entry.second.explosion.expired(); });
  // The caller holds this reference for the whole wave, so the entry must not be erased while the
  // wave is being handled.
  auto& entry = _bombThroughCarpet[explosion.get()];
  entry.explosion = explosion;
  return entry.rays;
}

void PancakesHoneySpreaderMechanic::OnBlocksExplodeEnd(const std::shared_ptr<StartExplosionData>& explosion) {
  if (!explosion) return;
  _underBlockPositions.erase(explosion->StartPosition);
  _bombThroughCarpet.erase(explosion.get());
}

void PancakesHoneySpreaderMechanic::OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info) {
  // A layer over a pancakes block was taken off.
  if (block.CurrentType() == EBlockType::PANCAKES && info.DamagedModule != EBlockType::PANCAKES) _isNeedExecute = true;
}

// A freed cell can make honey reachable or uncover pancakes without any new honey being laid, so
// it asks for a check too.
void PancakesHoneySpreaderMechanic::OnChangeStateFrame(Vector2Int cell, EModelState state) {
  if (state != EModelState::Free) return;
  const IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
  if ((block != nullptr && block->CurrentType() == EBlockType::PANCAKES) || _honeyLevelDataModel.GetHoneyDough(cell))
    _isNeedExecute = true;
}

void PancakesHoneySpreaderMechanic::Execute() {
  if (!_isNeedExecute) return;
  CheckTurtles();
  _isNeedExecute = false;
}

// Takes only pancakes directly beside honey, so a row is eaten one block at a time. With honey at
// (2,3) and pancakes at (3,3) and (4,3), only (3,3) is scheduled; its destruction lays honey
// there, and the next check finds (4,3).
void PancakesHoneySpreaderMechanic::CheckTurtles() {
  std::vector<std::shared_ptr<IBlockModel>> found;
  for (IBlockModel* block : _levelModel.IterateLevel()) {
    if (block == nullptr || block->CurrentType() != EBlockType::PANCAKES) continue;
    // A block already waiting is skipped; otherwise each check during its delay would start
    // another timer for it.
    if (_destoryTime.count(block) != 0) continue;
    const Vector2Int p = block->Position();
    for (const Vector2Int n :
         {Vector2Int{p.x + 1, p.y}, Vector2Int{p.x - 1, p.y}, Vector2Int{p.x, p.y + 1}, Vector2Int{p.x, p.y - 1}}) {
      if (!_honeyLevelDataModel.GetHoneyDough(n)) continue;
      // Honey under a cover is not reachable for the pancakes.
      const IBlockModel* neighbour = _levelModel.GetBlockOrDefault(n);
      // An empty neighbour cell, or a block whose kind is not found, does not cover the honey.
      if (neighbour != nullptr) {
        const BoardBlockKind* kind = FindBlockKind(neighbour->CurrentType());
        if (kind && kind->coversCell) continue;
      }
      found.push_back(block->shared_from_this());
      break;
    }
  }
  // The callback holds the block by shared pointer, so the raw address in the pending set stays
  // valid until DestroyTurtle removes it.
  for (const auto& block : found) {
    _destoryTime.insert(block.get());
    _fibers.StartAfterTimeout(_blockModelSettingsDatabaseAsset.AfterDestroyTurtleTime(),
                              [this, alive = _alive.Watch(), block] {
                                if (alive) DestroyTurtle(block);
                              });
  }
}

// The cell is read before the damage is dealt, while the block still stands there. A block
// destroyed by something else during the delay takes no damage, but honey still flows into its
// cell.
void PancakesHoneySpreaderMechanic::DestroyTurtle(const std::shared_ptr<IBlockModel>& block) {
  const Vector2Int cell = block->Position();
  if (!block->Destroyed()) _blockDamageController.DealDamage(block.get(), 1);
  // Once out of the set, a block that survived the damage can be scheduled again by a later check.
  _destoryTime.erase(block.get());
  SpreadAtPosition(cell);
}

}  // namespace board
