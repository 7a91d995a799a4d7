/*
 * Keeps two tallies per kind key: blocks standing on the board and blocks that have appeared.
 * Puts, damage and destruction arrive through level and damage events, and each tracked block
 * remembers the key it was last counted under, so a later event lowers that same entry. The end of
 * loading rebuilds both tallies from the board.
 */
#include "board/model/level_blocks_controller.h"

namespace board {

std::int32_t LevelBlocksController::Key(EBlockType BlockType, EChipType ChipType, EBombType BombType,
                                        std::int32_t Health) {
  const auto u = [](auto v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)); };
  // Unsigned arithmetic makes negative values and overflow wrap instead of being undefined. Block
  // 3 with Health 2 and zeros between gives 3 + 33554432 = 33554435; Health 256 shifts out and
  // shares the key of Health 0.
  return static_cast<std::int32_t>(u(BlockType) + (u(ChipType) << 8) + (u(BombType) << 16) + (u(Health) << 24));
}

LevelBlocksController::LevelBlocksController(ILevelModel& level, IBlockDamageController* damageController)
    : _level(level), _damageController(damageController) {
  _subscriptions += _level.OnBlockPut.Subscribe([this](IBlockModel& block) { Count(block); });
  _subscriptions += _level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HandleDestroy(block); });
  if (_damageController) {
    _subscriptions += _damageController->OnBlockDamage.Subscribe(
        [this](IBlockModel& block, const BlockDamageInfo&) { HandleDamage(block); });
  }
}

std::int32_t LevelBlocksController::GetCountAtLevel(EBlockType BlockType, EChipType ChipType, EBombType BombType,
                                                    std::int32_t Health) const {
  const auto it = _countAtLevel.find(Key(BlockType, ChipType, BombType, Health));
  return it == _countAtLevel.end() ? 0 : it->second;
}

std::int32_t LevelBlocksController::GetCountFull(EBlockType BlockType, EChipType ChipType, EBombType BombType,
                                                 std::int32_t Health) const {
  const auto it = _countGame.find(Key(BlockType, ChipType, BombType, Health));
  return it == _countGame.end() ? 0 : it->second;
}

void LevelBlocksController::Count(IBlockModel& block) {
  OneBlockType kind;
  kind.BlockType = block.CurrentType();
  kind.ChipType = block.Chip();
  kind.BombType = block.Bomb();
  kind.Health = block.ModuleHealth();
  kind.lastHash = Key(kind.BlockType, kind.ChipType, kind.BombType, kind.Health);
  _blocks[&block] = kind;
  ++_countAtLevel[kind.lastHash];
  ++_countGame[kind.lastHash];
}

void LevelBlocksController::HandleDamage(IBlockModel& block) {
  const auto it = _blocks.find(&block);
  if (it == _blocks.end()) return;
  OneBlockType& kind = it->second;
  // Must run before lastHash is replaced. A block going from Health 2 to 1 leaves the first key's
  // board count and joins the second's, while the full count of Health 2 stays.
  --_countAtLevel[kind.lastHash];
  // Colour and special kind stay as counted when the block was put.
  kind.BlockType = block.CurrentType();
  kind.Health = block.ModuleHealth();
  kind.lastHash = Key(kind.BlockType, kind.ChipType, kind.BombType, kind.Health);
  ++_countGame[kind.lastHash];
  ++_countAtLevel[kind.lastHash];
}

void LevelBlocksController::HandleDestroy(IBlockModel& block) {
  const auto it = _blocks.find(&block);
  if (it == _blocks.end()) return;
  // Uses the stored key, since the block's current state may no longer match what was counted.
  --_countAtLevel[it->second.lastHash];
  _blocks.erase(it);
}

void LevelBlocksController::OnLevelLoadingEnd() {
  _blocks.clear();
  // Zeroing first keeps blocks already counted through put events from counting twice.
  for (auto& [key, count] : _countAtLevel) count = 0;
  for (auto& [key, count] : _countGame) count = 0;
  for (IBlockModel* block : _level.IterateLevel())
    if (block != nullptr) Count(*block);
}

void LevelBlocksController::Dispose() {
  _subscriptions.Clear();
  _blocks.clear();
}

}  // namespace board
