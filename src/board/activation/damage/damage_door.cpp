/*
 * Turns matches, bomb waves, rainbow hits and plain damage into changes on single blocks. A hit
 * with a cause goes through TryDealDamage, which asks the rules of the block's type, then the
 * locks, and only then calls DamageBlock. DealDamage goes straight to DamageBlock, past rules and
 * locks, and DealDestroy deals no damage at all. A chip brought to zero health can pass damage on
 * to the cells around it under a separate cause. Listeners may destroy blocks in the middle of
 * this work, so blocks are held by shared pointers and checked again.
 */
#include "board/activation/damage/damage_door.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace board {

namespace {

constexpr auto kNoCause = static_cast<EBlockDamageCondition>(0);
// The order in which a match or an orb visits the cells around a block.
constexpr std::array<Vector2Int, 4> kNeighbours = {Vector2Int{0, 1}, Vector2Int{0, -1}, Vector2Int{1, 0},
                                                   Vector2Int{-1, 0}};
// The order in which a wave visits them.
constexpr std::array<Vector2Int, 4> kWaveNeighbours = {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1},
                                                       Vector2Int{0, -1}};
const std::shared_ptr<StartExplosionData> kNoExplosion;

bool Gone(const IBlockModel* block) { return block == nullptr || block->Destroyed(); }

bool IsChip(const IBlockModel& block) { return block.Chip() != EChipType::NONE; }

bool MayDealMatchNearby(const IBlockModel& block) { return !HasFlags(block.State(), EBlockState::FROM_MATCH_NEARBY); }

// Left column first, the top row first within a column.
std::vector<IBlockModel*> InHitOrder(const std::vector<IBlockModel*>& blocks) {
  // Null entries are dropped here, so the callers use the result unchecked. Cells (1,0), (0,0) and
  // (0,2) come out as (0,2), (0,0), (1,0).
  std::vector<IBlockModel*> ordered;
  for (IBlockModel* block : blocks)
    if (block != nullptr) ordered.push_back(block);
  std::stable_sort(ordered.begin(), ordered.end(), [](const IBlockModel* a, const IBlockModel* b) {
    const Vector2Int pa = a->Position(), pb = b->Position();
    return pa.x != pb.x ? pa.x < pb.x : pa.y > pb.y;
  });
  return ordered;
}

}  // namespace

void BlockDamageController::ActivationDamage(const std::shared_ptr<StartExplosionData>& explosion, IBlockModel& block) {
  OnActivationDamage.Raise(explosion, block);
}

void BlockDamageController::DealDestroy(IBlockModel* block) {
  if (Gone(block)) return;
  const auto keepAlive = block->weak_from_this().lock();
  // Raised first, so that listeners see the block before this call destroys it. One of them may
  // destroy it, hence the second check.
  OnBlockDestroy.Raise(*block);
  if (!block->Destroyed()) block->Destroy();
}

void BlockDamageController::DealDamage(IBlockModel* block, std::int32_t amount) {
  if (Gone(block)) return;
  DamageBlock(*block, amount, kNoCause, {0, 0}, kNoExplosion);
}

void BlockDamageController::DealRainbowOrbDamage(IBlockModel* block, std::int32_t /*rainbowID*/,
                                                 const std::shared_ptr<StartExplosionData>& explosion) {
  if (Gone(block)) return;
  const auto keepAlive = block->weak_from_this().lock();
  // Read before the hit, which may destroy the block; the spread needs the cell it stood in.
  const Vector2Int cell = block->Position();
  TryDealDamage(block, EBlockDamageCondition::RAINBOW_ORB_DIRECT, 1, {0, 0}, explosion, true);
  if (block->TotalHealth() != 0 || !IsChip(*block)) return;
  for (const Vector2Int offset : kNeighbours)
    TryDealDamage(_level.GetBlockOrDefault(cell + offset),
                  EBlockDamageCondition::CHIP_DESTROYED_FROM_RAINBOW_ORB_NEARBY, 1, {0, 0}, kNoExplosion, true);
}

void BlockDamageController::DealBombExplosionDamage(const std::shared_ptr<StartExplosionData>& explosion,
                                                    const ExplosionWave& affectedBlocks, bool isCauseWave) {
  // A wave that finds nothing but protected blocks is no wave at all; empty cells count.
  const bool allIgnored =
      std::all_of(affectedBlocks.begin(), affectedBlocks.end(), [this](const BlockExplosionData& e) {
        return e.BlockModel != nullptr && _ignoreDamage.IsIgnore(e.BlockModel.get());
      });
  // An empty wave also ends here, because all_of is true for an empty range, so OnBlocksExplode is
  // not raised for it.
  if (allIgnored) return;
  OnBlocksExplode.Raise(explosion, affectedBlocks);

  const Vector2Int start = explosion ? explosion->StartPosition : Vector2Int{0, 0};
  const bool hammer = explosion && explosion->ToolActivatedType == EToolType::HAMMER;
  const bool finishOnJam = explosion && explosion->FinishAirplaneBlocType == EBlockType::JAM;
  for (const BlockExplosionData& entry : affectedBlocks) {
    IBlockModel* block = entry.BlockModel.get();
    if (block != nullptr) {
      const std::int32_t amount = hammer && block->CurrentType() == EBlockType::COCOS ? 2 : 1;
      TryDealDamage(block, EBlockDamageCondition::BOMB_EXPLOSION_DIRECT, amount, entry.Direction, explosion,
                    isCauseWave);
      // A block that still has health does not spread the hit, and neither does one that is not a
      // chip.
      if (block->TotalHealth() != 0 || !IsChip(*block)) continue;
    } else {
      // Empty cells right beside the start do not spread. With the start at (3,3), the cell (3,4)
      // is at distance 1 and is skipped, while (4,4) is at distance 2 and goes on.
      const Vector2Int d = entry.Position - start;
      if (std::abs(d.x) + std::abs(d.y) == 1) continue;
    }
    // A JAM finish drops only the spread, so this test has to stand after the direct hit.
    if (finishOnJam) continue;
    if (block != nullptr || entry.StartPosition == entry.Position)
      TryDealDamageToNeighbours(entry.Position, entry.Direction, explosion, isCauseWave);
  }
}

// Every direct hit lands before any nearby hit, so the spread works on the board as the whole
// match left it.
void BlockDamageController::DealMatchDamage(const std::vector<IBlockModel*>& matchedBlocks) {
  const std::vector<IBlockModel*> ordered = InHitOrder(matchedBlocks);
  // The hits may destroy the blocks; they are still read afterwards.
  std::vector<std::shared_ptr<IBlockModel>> keepAlive;
  for (IBlockModel* block : ordered) keepAlive.push_back(block->weak_from_this().lock());
  for (IBlockModel* block : ordered)
    TryDealDamage(block, EBlockDamageCondition::MATCH_DIRECT, 1, {0, 0}, kNoExplosion, true);
  // A source needs zero health, a chip or a bomb kind, and no FROM_MATCH_NEARBY mark, which
  // WillBeDealMatchDamage sets once it has dealt the spread.
  std::vector<IBlockModel*> destroyed;
  for (IBlockModel* block : ordered)
    if (block->TotalHealth() == 0 && (IsChip(*block) || block->Current().Bomb() != EBombType::NONE) &&
        MayDealMatchNearby(*block))
      destroyed.push_back(block);
  DealMatchNearby(destroyed);
}

void BlockDamageController::WillBeDealMatchDamage(const std::vector<IBlockModel*>& matchedBlocks) {
  const std::vector<IBlockModel*> ordered = InHitOrder(matchedBlocks);
  std::vector<std::shared_ptr<IBlockModel>> keepAlive;
  for (IBlockModel* block : ordered) keepAlive.push_back(block->weak_from_this().lock());
  // A match hit deals 1, so a chip with a total health of 1 is expected to go, while one with 2 is
  // no source yet. Bombs that are not chips are left to DealMatchDamage.
  const auto lastHealth = [](const IBlockModel& block) {
    return block.TotalHealth() == 1 && IsChip(block) && MayDealMatchNearby(block);
  };
  std::vector<IBlockModel*> sources;
  for (IBlockModel* block : ordered)
    if (lastHealth(*block)) sources.push_back(block);
  // Sources can be hit here too: at (0,0) and (1,0) each is the other's neighbour. That is why the
  // condition is tested again before a block is marked.
  DealMatchNearby(sources);
  // The mark keeps the later match damage from spreading the same nearby damage again.
  for (IBlockModel* block : sources)
    if (lastHealth(*block)) block->SetState(block->State() | EBlockState::FROM_MATCH_NEARBY);
}

bool BlockDamageController::IsLockDamage(const IBlockModel& block) const {
  return _ignoreDamage.IsIgnore(&block) || _stateDamage.IsBlockDamage(block);
}

void BlockDamageController::DealMatchNearby(const std::vector<IBlockModel*>& sources) {
  // All cells are gathered before the first hit, so no position is read from a block that a hit
  // has changed. Sources at (0,0) and (2,0) share (1,0), which is hit once: 7 cells, not 8. The
  // block in a cell is looked up only when its turn comes.
  std::vector<Vector2Int> cells;
  std::unordered_set<Vector2Int> seen;
  for (IBlockModel* block : sources)
    for (const Vector2Int offset : kNeighbours)
      if (seen.insert(block->Position() + offset).second) cells.push_back(block->Position() + offset);
  for (const Vector2Int cell : cells)
    TryDealDamage(_level.GetBlockOrDefault(cell), EBlockDamageCondition::CHIP_DESTROYED_FROM_MATCH_NEARBY, 1, {0, 0},
                  kNoExplosion, true);
}

void BlockDamageController::TryDealDamage(IBlockModel* block, EBlockDamageCondition condition, std::int32_t amount,
                                          Vector2Int explosionDirection,
                                          const std::shared_ptr<StartExplosionData>& explosion, bool isCauseWave) {
  if (Gone(block)) return;
  // The rules come before the locks: a locked block that refuses the cause still says so.
  if (!HasCondition(DamageConditionsOf(_config, block->CurrentType()), condition)) {
    // Three causes report a refusal through events; the others, such as MATCH_DIRECT, are refused
    // silently.
    switch (condition) {
      case EBlockDamageCondition::CHIP_DESTROYED_FROM_BOMB_EXPLOSION_NEARBY:
        OnFromBoosterExplosionNearbyNotDamage.Raise(*block, explosionDirection, explosion, isCauseWave);
        break;
      case EBlockDamageCondition::BOMB_EXPLOSION_DIRECT:
        OnNotDamageWithCondition.Raise(*block, explosion, EBlockDamageCondition::BOMB_EXPLOSION_DIRECT);
        break;
      case EBlockDamageCondition::CHIP_DESTROYED_FROM_MATCH_NEARBY: OnFromMatchNearbyNotDamage.Raise(*block); break;
      default: break;
    }
    return;
  }
  if (IsLockDamage(*block)) return;
  DamageBlock(*block, amount, condition, explosionDirection, explosion);
}

void BlockDamageController::DamageBlock(IBlockModel& block, std::int32_t amount, EBlockDamageCondition damageCondition,
                                        Vector2Int explosionDirection,
                                        const std::shared_ptr<StartExplosionData>& explosion) {
  const auto keepAlive = block.weak_from_this().lock();
  // The block takes the damage first and its report is then completed with the cause, so listeners
  // of OnBlockDamage see the result of the hit.
  BlockDamageInfo info = block.DealDamage(amount);
  info.Explosion = explosion;
  info.ExplosionDirection = explosionDirection;
  info.BlockDamageCondition = damageCondition;
  OnBlockDamage.Raise(block, info);
  // A listener (a chain reaction) may already have removed the block.
  if (block.Destroyed()) return;
  _stateDamage.AddBlockDamage(block, info.DamagedModule);
  // A module at zero health destroys the block only if the report shows no submodule.
  if (info.ModuleHealth == 0 && !info.HasSubmodule && !block.Destroyed()) block.Destroy();
}

void BlockDamageController::TryDealDamageToNeighbours(Vector2Int position, Vector2Int ignor,
                                                      const std::shared_ptr<StartExplosionData>& explosion,
                                                      bool isCauseWave) {
  // The neighbour lying in the ignored direction is left out: from (2,2) with (1,0), the cell
  // (3,2) is not hit. A direction of (0,0) equals no offset, so all four are tried.
  for (const Vector2Int offset : kWaveNeighbours)
    if (offset != ignor)
      TryDealDamage(_level.GetBlockOrDefault(position + offset),
                    EBlockDamageCondition::CHIP_DESTROYED_FROM_BOMB_EXPLOSION_NEARBY, 1, {0, 0}, explosion,
                    isCauseWave);
}

}  // namespace board
