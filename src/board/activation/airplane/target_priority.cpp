/*
 * Decides which cells airplanes and other target seekers should go for. The registry half
 * remembers cells that are already claimed or must be spared. The map half rebuilds a priority for
 * every frame cell on each request, adding up goals, block layers, kind rules and the paths of
 * falling objects, and then drops the cells that are ignored, locked, held or claimed. What
 * remains is sorted, and the best entries become the targets. Neither target request claims its
 * result: until the caller registers it with AddTarget, the next request can return the same
 * block.
 */
#include "board/activation/airplane/target_priority.h"

#include <algorithm>

#include "app/seed_random.h"
#include "board/activation/explosion/explosion_pattern.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/interaction_context.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/block_model.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/board_kinds.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/model/portal_level_data.h"

namespace board {

namespace {

// The kinds' rules for the layers under a cell, in registry order.
const std::vector<std::int32_t (*)(const BlockPriorityController&, Vector2Int)>& CellTargetRules() {
  // Built on first use and deliberately never freed, so the list stays valid during static
  // destruction.
  static const auto& rules = *new std::vector<std::int32_t (*)(const BlockPriorityController&, Vector2Int)>([] {
    std::vector<std::int32_t (*)(const BlockPriorityController&, Vector2Int)> found;
    for (const BoardKind* kind : BoardKinds())
      if (kind->cellTargetPriority) found.push_back(kind->cellTargetPriority);
    return found;
  }());
  return rules;
}

}  // namespace

// --- the target registry ---

void TargetBlockPriorityController::Register(ITargetCustomPriorityController& priorityController) {
  // Only the address is kept, so a provider must outlive this controller. Registration order
  // matters: AddTarget stops at the first provider that answers.
  _customPriorityController.push_back(&priorityController);
}

// Claims a cell, or the whole set of cells a custom provider reports for it. If (2,3) belongs to a
// set of four cells, all four are claimed and the list is cached under (2,3).
void TargetBlockPriorityController::AddTarget(Vector2Int target) {
  for (auto* provider : _customPriorityController) {
    auto full = provider->GetFullTarget(target);
    if (!full) continue;
    // A roulette already taken through another of its cells keeps the list it was taken with.
    auto [it, added] = _cashCustom.try_emplace(target, *full);
    for (const auto cell : it->second) _hashTargets.insert(cell);
    (void)added;
    return;
  }
  _hashTargets.insert(target);
}

// Must get the same cell that AddTarget got, since the cache is keyed by it. The cached list is
// used instead of asking the provider again, so exactly the cells claimed then are released even
// if the provider would answer differently now.
void TargetBlockPriorityController::RemoveTarget(Vector2Int target) {
  const auto it = _cashCustom.find(target);
  if (it == _cashCustom.end()) {
    _hashTargets.erase(target);
    return;
  }
  for (const auto cell : it->second) _hashTargets.erase(cell);
  _cashCustom.erase(it);
}

// A plain set without counts: a cell added twice is gone after one removal.
void TargetBlockPriorityController::AddIgnoreTarget(const CellSet& targets) {
  _hashIgnoreTargets.insert(targets.begin(), targets.end());
}

void TargetBlockPriorityController::RemoveIgnoreTarget(const CellSet* targets) {
  if (!targets) return;
  for (const auto cell : *targets) _hashIgnoreTargets.erase(cell);
}

// Collects the cells of the blocks the pattern would hit from the bomb's place. The bomb's own
// cell is always included, so with pattern None the result is that single cell.
CellSet TargetBlockPriorityController::GetIgnoreExplosion(EBlockExplosionPatternType ExplosionPattern,
                                                          const IBlockModel& bomb) const {
  CellSet cells;
  if (ExplosionPattern != EBlockExplosionPatternType::None) {
    auto waves = _patterns.GetPattern(ExplosionPattern).GetBlocks(bomb.Position());
    while (waves.MoveNext())
      for (const auto& entry : waves.Current())
        if (entry.BlockModel) cells.insert(entry.BlockModel->Position());
  }
  cells.insert(bomb.Position());
  return cells;
}

// Joins both sets without merging them, so a cell in both appears twice. The priority map only
// sets a flag per cell and is not affected.
std::vector<Vector2Int> TargetBlockPriorityController::GetIgnoreTargetAll() const {
  std::vector<Vector2Int> cells(_hashIgnoreTargets.begin(), _hashIgnoreTargets.end());
  cells.insert(cells.end(), _hashTargets.begin(), _hashTargets.end());
  return cells;
}

void TargetBlockPriorityController::Clear() {
  _hashIgnoreTargets.clear();
  _hashTargets.clear();
  _cashCustom.clear();
}

// --- the priority map ---

BlockPriorityController::BlockPriorityController(const ILevelModel& levelModel, BlockPriorityLayers layers,
                                                 const IBlockIgnoreDamageController& ignores,
                                                 const IBlockStateDamageController& holds,
                                                 const IInteractionContext& context,
                                                 const ITargetBlockPriorityController& targets,
                                                 app::ISeedRandom& random, const BlockPriorityDatabaseAsset& database)
    : _levelModel(levelModel),
      _layers(layers),
      _ignores(ignores),
      _holds(holds),
      _context(context),
      _targets(targets),
      _random(random),
      _database(database) {
  // emplace never overwrites, so the first of two records for a type wins, and the loop after this
  // one gives the default only to types the database leaves out.
  for (const auto& record : database._blockPriorityDatas) _blockPriorityDatas.emplace(record.Type, record);
  for (std::int32_t t = 0; t <= kLastBlockType; ++t)
    _blockPriorityDatas.emplace(static_cast<EBlockType>(t), database._defoultBlockPriorityData);
  for (const BoardKind* kind : BoardKinds())
    if (kind->targetRequestRule) _requestRules.push_back(kind->targetRequestRule());
}

const BlockPriorityData& BlockPriorityController::Record(EBlockType type) const {
  const auto it = _blockPriorityDatas.find(type);
  return it != _blockPriorityDatas.end() ? it->second : _database._defoultBlockPriorityData;
}

// Ignores the removed flag: a dropped cell still reports its value here, while LevelPriority
// leaves it out.
std::int32_t BlockPriorityController::Get(Vector2Int cell) const {
  const auto it = _index.find(cell);
  return it == _index.end() ? 0 : _levelPriority[it->second].second;
}

// Keeps _levelPriority, _removed and _index in step: the index holds the position of a cell in
// both vectors. A second write changes the value but not the place, and that place breaks ties
// after sorting.
void BlockPriorityController::Write(Vector2Int cell, std::int32_t priority) {
  const auto [it, added] = _index.try_emplace(cell, _levelPriority.size());
  if (added) {
    _levelPriority.emplace_back(cell, priority);
    _removed.push_back(false);
  } else {
    _levelPriority[it->second].second = priority;
  }
}

// Asks the question that GoalBonus rewards with _plaidGoalPriority. Without a goal controller no
// type is needed.
bool BlockPriorityController::GoalNeeds(EBlockType type) const {
  return _layers.goals && _layers.goals->IsBlockToGoal(type, EChipType::NONE, EBombType::NONE, true);
}

// The two bonuses never add up: the check with false comes first, so a layer that passes both gets
// _levelGoalPriority.
std::int32_t BlockPriorityController::GoalBonus(const IBlockModelBehaviour& layer) const {
  if (!_layers.goals) return 0;
  if (_layers.goals->IsBlockToGoal(layer, false)) return _database._levelGoalPriority;
  if (_layers.goals->IsBlockToGoal(layer, true)) return _database._plaidGoalPriority;
  return 0;
}

std::int32_t BlockPriorityController::GoalBonus(EBlockType type) const {
  if (!_layers.goals) return 0;
  if (_layers.goals->IsBlockToGoal(type, EChipType::NONE, EBombType::NONE, false)) return _database._levelGoalPriority;
  if (_layers.goals->IsBlockToGoal(type, EChipType::NONE, EBombType::NONE, true)) return _database._plaidGoalPriority;
  return 0;
}

void BlockPriorityController::RefrashLevelPriority(const CellSet* ignorPostion, Vector2Int start, bool isBomb) {
  _levelPriority.clear();
  _removed.clear();
  _index.clear();

  // Begin runs on the emptied map before any cell is scored, so a rule can prepare for this
  // request before its Adjust calls arrive.
  for (const auto& rule : _requestRules) rule->Begin(*this, start, isBomb);

  const auto size = _levelModel.Size();
  for (std::int32_t x = size.min().x; x < size.max().x; ++x)
    for (std::int32_t y = size.min().y; y < size.max().y; ++y)
      if (_levelModel.HasFrameAt({x, y})) SetPriorityPostion({x, y});

  // Marks only cells that are already in the index, so the removals have to follow the complete
  // scan. Marking instead of erasing keeps the stored positions valid.
  const auto remove = [this](Vector2Int cell) {
    const auto it = _index.find(cell);
    if (it != _index.end()) _removed[it->second] = true;
  };
  for (const auto* block : _ignores.GetIterateIgnoreDamage())
    if (block) remove(block->Position());
  for (const auto& [cell, lock] : _context.LockedFrames()) remove(cell);
  for (const auto cell : _holds.LockPositionBlocks()) remove(cell);
  for (const auto cell : _targets.GetIgnoreTargetAll()) remove(cell);
  if (ignorPostion)
    for (const auto cell : *ignorPostion) remove(cell);
}

void BlockPriorityController::SetPriorityPostion(Vector2Int cell) {
  // Starts from what a falling object's path may have written here before the scan arrived, so
  // that value is added to the cell's own score. Cells are scanned column by column with y rising.
  std::int32_t priority = Get(cell);
  const auto* block = _levelModel.GetBlock(cell);
  if (!block) {
    Write(cell, priority);
    return;
  }
  // The record of the top layer steers the whole cell: Roulette skips the cell rules and request
  // rules, and LockPriority replaces whatever sum was reached.
  const auto& top = Record(block->CurrentType());
  if (top.DopPriorityType != EPriorityType::Roulette)
    for (const auto rule : CellTargetRules()) priority += rule(*this, cell);
  priority += PriorityBlockBeheviour(block->Position(), block->Current());
  if (top.DopPriorityType == EPriorityType::LockPriority) priority = LockPriority;
  // A cell without a positive score is stored as it is: no request rule can lift it and no falling
  // path starts from it.
  if (priority <= 0) {
    Write(cell, priority);
    return;
  }
  if (top.DopPriorityType != EPriorityType::Roulette)
    for (const auto& rule : _requestRules) priority = rule->Adjust(*this, cell, priority);
  if (!CheckAndSetGravitation(*block, priority)) Write(cell, priority);
}

// Sums the goal bonus and priority of this layer and, unless it is a Roulette, of all layers below
// it. A kind's own targetPriority replaces the table value, including the deduction per layer.
// With Priority 10, DopPriority 2 and ModuleHealth 3, MinusPerLayer gives 10 - 2 * 2 = 6.
std::int32_t BlockPriorityController::PriorityBlockBeheviour(Vector2Int cell, const IBlockModelBehaviour& layer) const {
  const auto type = layer.CurrentType();
  const auto& record = Record(type);
  std::int32_t priority = GoalBonus(layer);
  if (const auto* kind = FindBlockKind(type); kind && kind->targetPriority) {
    priority += kind->targetPriority(*this, cell, layer);
  } else {
    priority += record.Priority;
    if (record.DopPriorityType == EPriorityType::MinusPerLayer)
      priority -= record.DopPriority * (layer.ModuleHealth() - 1);
  }
  if (const auto* child = layer.Child(); child && record.DopPriorityType != EPriorityType::Roulette)
    priority += PriorityBlockBeheviour(cell, *child);
  return priority;
}

// Looks from the top down for the first layer with Graviration. When there is one, this method
// writes the cell itself and returns true, so the caller must not write it again. Chips are left
// to the normal path.
bool BlockPriorityController::CheckAndSetGravitation(const IBlockModel& block, std::int32_t priority) {
  const IBlockModelBehaviour* layer = &block.Current();
  while (layer && Record(layer->CurrentType()).DopPriorityType != EPriorityType::Graviration) layer = layer->Child();
  if (!layer || layer->CurrentType() == EBlockType::CHIP) return false;
  // The falling object itself is no target; a cover over it is.
  Write(block.Position(), layer == &block.Current() ? LockPriority : priority);
  // The path starts one below the object's score and loses one more per step: from 10, the next
  // cells are offered 9, 8 and 7, so blocks nearest the object rank highest.
  SetGravitationPostion(priority - 1, block.Position(), layer->CurrentType());
  return true;
}

// Returns the place one step before the portal's exit, so that the caller's next step lands on the
// exit. With PositionOut (4,6) and step -1 this is (4,7), and the step leads to (4,6).
std::optional<Vector2Int> BlockPriorityController::PortalStepBack(Vector2Int cell, std::int32_t step) const {
  const auto* data = _levelModel.CurrentData();
  if (!data) return std::nullopt;
  for (const auto& portal : data->Of<PortalLevelData>().Portals)
    if (portal.PositionIn == cell) return Vector2Int{portal.PositionOut.x, portal.PositionOut.y - step};
  return std::nullopt;
}

void BlockPriorityController::SetGravitationPostion(std::int32_t priority, Vector2Int cell, EBlockType type) {
  const std::int32_t step = Record(type).DopPriority;
  // A path without a direction would never end.
  if (step == 0) return;
  const auto size = _levelModel.Size();
  // Portals could lead a path back over itself: no path is longer than a walk over every
  // cell once per portal.
  const auto portals = _levelModel.CurrentData() ? _levelModel.CurrentData()->Of<PortalLevelData>().Portals.size() : 0;
  // A 9 by 9 board with two portals allows 81 * 3 = 243 moves. Portal jumps use up the same
  // budget, so a ring of portals ends too.
  std::int64_t budget = static_cast<std::int64_t>(size.width) * size.height * static_cast<std::int64_t>(portals + 1);
  const std::int32_t water = _levelModel.PositionYWater();
  while (budget-- > 0) {
    if (step < 0)
      while (auto back = PortalStepBack(cell, step)) {
        if (budget-- <= 0) return;
        cell = *back;
      }
    // The water row limits both directions differently: with water at 5, a downward path may still
    // score row 5 and stops there, while an upward path ends at row 4.
    if (step < 0 && cell.y == water) return;
    if (step > 0 && cell.y + 1 >= water) return;
    const Vector2Int next{cell.x, cell.y + step};
    if (!_levelModel.HasFrameAt(next)) return;
    cell = next;
    if (const auto* block = _levelModel.GetBlock(cell)) {
      const auto& record = Record(block->CurrentType());
      const auto* kind = FindBlockKind(block->CurrentType());
      // Such a block ends the path before anything is written, so it keeps its own score and
      // shields the cells behind it.
      if ((kind && kind->endsTargetPath) || record.DopPriorityType == EPriorityType::Graviration ||
          record.DopPriorityType == EPriorityType::LockPriority)
        return;
      // Only raises a score: where paths overlap, or the block is worth more by itself, the higher
      // value stays. Cells without a block are crossed unwritten but still cost one point.
      if (!Has(cell) || Get(cell) < priority) Write(cell, priority);
    }
    if (step < 0)
      if (auto back = PortalStepBack(cell, step)) cell = *back;
    --priority;
  }
}

std::vector<std::pair<Vector2Int, std::int32_t>> BlockPriorityController::LevelPriority() const {
  std::vector<std::pair<Vector2Int, std::int32_t>> entries;
  for (std::size_t i = 0; i < _levelPriority.size(); ++i)
    if (!_removed[i]) entries.push_back(_levelPriority[i]);
  return entries;
}

std::vector<std::pair<Vector2Int, std::int32_t>> BlockPriorityController::SortedEntries() const {
  auto entries = LevelPriority();
  // The stable sort keeps equal priorities in the order they were first written, so ties do not
  // depend on the sort implementation.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return entries;
}

IBlockModel* BlockPriorityController::GetPriorityBlock(const CellSet* ignorPosition, Vector2Int start, bool isBomb) {
  RefrashLevelPriority(ignorPosition, start, isBomb);
  const auto entries = SortedEntries();
  // A best score of zero means that nothing is worth flying to, and the caller gets null.
  if (entries.empty() || entries.front().second == 0) return nullptr;
  const auto best = entries.front().second;
  std::int32_t candidates = 0;
  while (candidates < static_cast<std::int32_t>(entries.size()) && entries[candidates].second == best) ++candidates;
  // Draws among the leading equal entries only: scores 12, 12 and 7 give two candidates and an
  // index of 0 or 1. The draw also happens for a single candidate, so each successful request
  // advances the random sequence.
  const auto drawn = _random.Range(0, candidates);
  return _levelModel.GetBlock(entries[drawn].first);
}

// Takes the best blocks in sorted order without any draw, so ties go to the cell written first.
// The result can be shorter than count, because zero scores and cells without a block are skipped.
std::vector<IBlockModel*> BlockPriorityController::GetPriorityBlocks(const CellSet* ignorPosition, std::int32_t count,
                                                                     Vector2Int start, bool isBomb) {
  RefrashLevelPriority(ignorPosition, start, isBomb);
  std::vector<IBlockModel*> blocks;
  for (const auto& [cell, priority] : SortedEntries()) {
    if (static_cast<std::int32_t>(blocks.size()) >= count) break;
    if (priority == 0) continue;
    if (auto* block = _levelModel.GetBlock(cell)) blocks.push_back(block);
  }
  return blocks;
}

Vector2Int BlockPriorityController::GetRandomPosition() {
  const auto size = _levelModel.Size();
  if (size.width <= 0 || size.height <= 0) return size.min();
  // Size holds at least one frame cell, so the draws find one: even with a single frame cell
  // they reach the bound with a chance of about e^-64. It only stops a board without any.
  const std::int64_t attempts = 64 * static_cast<std::int64_t>(size.width) * size.height;
  // Drawing whole positions and rejecting those without a frame gives each frame cell the same
  // chance, whatever the board's shape.
  for (std::int64_t attempt = 0; attempt < attempts; ++attempt) {
    const auto x = _random.Range(size.min().x, size.max().x);
    const auto y = _random.Range(size.min().y, size.max().y);
    if (_levelModel.HasFrameAt({x, y})) return {x, y};
  }
  // Reached only when all draws missed: the first frame cell in scan order is taken, and
  // size.min() is returned only if there is none.
  for (std::int32_t x = size.min().x; x < size.max().x; ++x)
    for (std::int32_t y = size.min().y; y < size.max().y; ++y)
      if (_levelModel.HasFrameAt({x, y})) return {x, y};
  return size.min();
}

// Asks the same three services whose cells are dropped from the map, but for one block and without
// a rebuild. Targets claimed in the registry do not count as locked here.
bool BlockPriorityController::IsLockBlockPosition(const IBlockModel& block) const {
  return _ignores.IsIgnore(&block) || _context.GetFrameState(block.Position()) != EModelState::Free ||
         _holds.IsBlockDamage(block);
}

}  // namespace board
