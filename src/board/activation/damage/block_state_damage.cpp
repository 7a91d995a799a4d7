#include "board/activation/damage/block_state_damage.h"

#include "board/model/block_model.h"

namespace board {

void BlockStateDamageController::AddBlockDamage(IBlockModel& block, EBlockType type) {
  if (IsBlockDamage(block)) return;
  Hold hold{block.shared_from_this(), type, {}};
  hold.onDestroy = block.OnDestroy.Subscribe([this](IBlockModel& b) { OnHeldDestroyed(b); });
  _lockBlocks.emplace(&block, std::move(hold));
  OnAddBlockStateDamage.Raise(block, type);
}

void BlockStateDamageController::RemoveBlockDamage(IBlockModel& block) { Release(block); }

void BlockStateDamageController::Release(IBlockModel& block) {
  const auto it = _lockBlocks.find(&block);
  if (it == _lockBlocks.end()) return;
  // Keeps the block alive through the event even when the hold was its last owner.
  const auto keepAlive = std::move(it->second.block);
  _lockBlocks.erase(it);
  OnRemoveBlockStateDamage.Raise(block);
}

void BlockStateDamageController::OnHeldDestroyed(IBlockModel& block) {
  if (_lockBlocks.count(&block) != 0) {
    Release(block);
    return;
  }
  // Forgotten by Clear: the subscription is dropped and the release reported all the same.
  // Removing a token inside its own raise only marks it.
  if (const auto it = _forgotten.find(&block); it != _forgotten.end()) {
    const engine::Subscription token = std::move(it->second);
    _forgotten.erase(it);
  }
  OnRemoveBlockStateDamage.Raise(block);
}

void BlockStateDamageController::Clear() {
  for (auto& [block, hold] : _lockBlocks) _forgotten.emplace(block, std::move(hold.onDestroy));
  _lockBlocks.clear();
}

bool BlockStateDamageController::IsBlockTypeDamage(const IBlockModel& block, EBlockType type) const {
  const auto it = _lockBlocks.find(&block);
  return it != _lockBlocks.end() && it->second.type == type;
}

std::vector<Vector2Int> BlockStateDamageController::LockPositionBlocks() const {
  std::vector<Vector2Int> cells;
  for (const auto& [block, hold] : _lockBlocks) cells.push_back(block->Position());
  return cells;
}

void BlockStateDamageController::Dispose() {
  _lockBlocks.clear();
  _forgotten.clear();
  OnAddBlockStateDamage.Clear();
  OnRemoveBlockStateDamage.Clear();
}

namespace {

std::unordered_map<EBlockType, float> TimesByType(const std::vector<BlockModelTimeData>& rows) {
  std::unordered_map<EBlockType, float> times;
  for (const BlockModelTimeData& row : rows) times.emplace(row.BlockType(), row.Time());
  return times;
}

}  // namespace

UnlockDamageController::UnlockDamageController(IBlockStateDamageController& holds, app::IAmbitEventFixedUpdate& timers,
                                               const BlockModelSettingsDatabaseAsset& settings,
                                               IBlockViewProgress* views)
    : _holds(holds),
      _timers(timers),
      _views(views),
      _blockTime(TimesByType(settings._lockDamageBlockModelTime)),
      _lockDamageTimeDefault(settings._lockDamageTimeDefault) {
  _subscription = _holds.OnAddBlockStateDamage.Subscribe([this](IBlockModel& block, EBlockType type) {
    // Nothing shows a block without a view taking its hit: it is let go at once, so it does
    // not keep the board busy.
    if (_views && !_views->ViewPosition(block)) {
      _holds.RemoveBlockDamage(block);
      return;
    }
    // The timer releases whatever hold the block has when it runs out; a weak reference lets
    // a block that is gone by then be skipped.
    std::weak_ptr<IBlockModel> weak = block.weak_from_this();
    _timers.StartAfterTimeout(TimeOf(type), [this, weak] {
      if (const auto held = weak.lock()) _holds.RemoveBlockDamage(*held);
    });
  });
}

float UnlockDamageController::TimeOf(EBlockType type) const {
  const auto it = _blockTime.find(type);
  return it != _blockTime.end() ? it->second : _lockDamageTimeDefault;
}

UnlockPositionController::UnlockPositionController(IBlockStateDamageController& holds, IInteractionContext& context,
                                                   const BlockModelSettingsDatabaseAsset& settings)
    : _context(context), _blockPostionTime(TimesByType(settings._lockPositionBlockModelTime)) {
  _subscription =
      holds.OnAddBlockStateDamage.Subscribe([this](IBlockModel& block, EBlockType type) { HandleAdd(block, type); });
}

void UnlockPositionController::HandleAdd(IBlockModel& block, EBlockType type) {
  if (block.ModuleHealth() < 1) return;
  const auto it = _blockPostionTime.find(type);
  if (it == _blockPostionTime.end()) return;
  const Vector2Int cell = block.Position();
  if (_context.GetFrameState(cell) != EModelState::Free || _context.IsLockFrameOnTime(cell)) return;
  _context.LockFrameOnTime(cell, it->second, this);
}

}  // namespace board
