/*
 * Picks what a spawner emits: first a block entry by weight, then optionally an overlay for it.
 * Each pick filters the entries that are still allowed, sums their weights and walks the list with
 * draws from the shared seeded random. Amount caps are asked of the blocks controller and overlay
 * caps are counted on the level at the time of the pick, so nothing has to be reported back after
 * a spawn. Results point into the generator's own entries and are valid only as long as it is.
 */
#include "board/loop/spawning/weighted_random_block_generator.h"

#include <algorithm>
#include <limits>

#include "app/seed_random.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_model.h"

namespace board {

namespace {

// The top layer an overlay cap counts, and its health where the cap names one.
struct CountedLayer {
  EBlockType type;
  std::optional<std::int32_t> health;
};

// Chain leaves the health open while Chain2 asks for 2, so a chain of health 2 counts towards both
// caps. The ice kinds are counted apart by health.
std::optional<CountedLayer> CountedLayerOf(EModifierType type) {
  switch (type) {
    case EModifierType::Ice1: return CountedLayer{EBlockType::ICE, 1};
    case EModifierType::Ice2: return CountedLayer{EBlockType::ICE, 2};
    case EModifierType::Ice3: return CountedLayer{EBlockType::ICE, 3};
    case EModifierType::Chain: return CountedLayer{EBlockType::CHAIN, std::nullopt};
    case EModifierType::Mark: return CountedLayer{EBlockType::MARK, std::nullopt};
    case EModifierType::Chain2: return CountedLayer{EBlockType::CHAIN, 2};
    default: return std::nullopt;
  }
}

}  // namespace

WeightedRandomBlockGenerator::WeightedRandomBlockGenerator(const GeneratorData& source,
                                                           const ILevelBlocksController& levelBlocksController,
                                                           app::ISeedRandom& seedRandom)
    : WeightedRandomBlockGenerator(source, &levelBlocksController, seedRandom, false) {
  // Only this constructor copies the overlay caps. The chips-only one leaves the list empty, so
  // its overlays are not limited by number.
  _modifierMaxDatas = source.ModifierMaxDatas;
}

WeightedRandomBlockGenerator::WeightedRandomBlockGenerator(const GeneratorData& source, app::ISeedRandom& seedRandom)
    : WeightedRandomBlockGenerator(source, nullptr, seedRandom, true) {}

WeightedRandomBlockGenerator::WeightedRandomBlockGenerator(const GeneratorData& source,
                                                           const ILevelBlocksController* levelBlocksController,
                                                           app::ISeedRandom& seedRandom, bool chipsOnly)
    : _seedRandom(seedRandom), _levelBlocksController(levelBlocksController) {
  // Dropping weights of zero or less here means that any non-empty candidate list has a positive
  // total to draw from.
  for (const BlockSpawningData& entry : source.Blocks)
    if (entry.RandomWeight > 0 && (!chipsOnly || entry.BlockType == EBlockType::CHIP)) _blocks.push_back(entry);
  _lastBlocksCount = static_cast<std::int32_t>(_blocks.size());
}

// Gathers the entries that may still spawn, together with the sum of their weights. Without a
// blocks controller the amount caps are skipped.
std::vector<const BlockSpawningData*> WeightedRandomBlockGenerator::Candidates(
    const std::vector<const BlockSpawningData*>& avoid, std::int64_t& totalWeight) const {
  std::vector<const BlockSpawningData*> candidates;
  totalWeight = 0;
  for (const BlockSpawningData& entry : _blocks) {
    // Compared by address, so the list must hold pointers this generator returned earlier; an
    // equal copy of an entry would not be avoided.
    if (std::find(avoid.begin(), avoid.end(), &entry) != avoid.end()) continue;
    if (_levelBlocksController != nullptr) {
      // An amount of zero or less means no cap. With RequiredAmount 5 the entry drops out once the
      // level count reaches 5, and it returns when the count falls to 4.
      if (entry.RequiredAmount > 0 &&
          _levelBlocksController->GetCountAtLevel(entry.BlockType, entry.ChipType, entry.BombType, entry.Health) >=
              entry.RequiredAmount)
        continue;
      if (entry.CountInGame > 0 && _levelBlocksController->GetCountFull(entry.BlockType, entry.ChipType, entry.BombType,
                                                                        entry.Health) >= entry.CountInGame)
        continue;
    }
    candidates.push_back(&entry);
    totalWeight += entry.RandomWeight;
  }
  return candidates;
}

const BlockSpawningData* WeightedRandomBlockGenerator::TryGetRandomBlock() {
  std::int64_t total = 0;
  const auto candidates = Candidates({}, total);
  // Refreshed only by this unrestricted pick; the avoiding variant leaves it alone, as its shorter
  // list would distort the number.
  _lastBlocksCount = static_cast<std::int32_t>(candidates.size());
  if (candidates.empty()) return nullptr;
  return GetRandomWeighted(candidates, total);
}

const BlockSpawningData* WeightedRandomBlockGenerator::TryGetRandomBlockAvoiding(
    const std::vector<const BlockSpawningData*>& avoid) {
  std::int64_t total = 0;
  const auto candidates = Candidates(avoid, total);
  if (candidates.empty()) return nullptr;
  return GetRandomWeighted(candidates, total);
}

// Walks the list, drawing against the weight that is left. With weights 5, 3 and 2 the first draw
// is out of 10 and a result below 5 takes the first entry; otherwise the next is out of 5 and
// below 3 takes the second, else the third is taken. The list must not be empty, which both
// callers check. Its order decides which entry a given seed yields.
const BlockSpawningData* WeightedRandomBlockGenerator::GetRandomWeighted(
    const std::vector<const BlockSpawningData*>& blocks, std::int64_t totalWeight) {
  // The last candidate costs no draw.
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
    if (Draw(totalWeight) < blocks[i]->RandomWeight) return blocks[i];
    totalWeight -= blocks[i]->RandomWeight;
  }
  return blocks.back();
}

const BlockModifierData* WeightedRandomBlockGenerator::TryGetRandomModifier(const BlockSpawningData* data,
                                                                            const ILevelModel& levelModel) {
  if (data == nullptr) return nullptr;
  std::vector<const BlockModifierData*> candidates;
  std::int64_t total = 0;
  for (const BlockModifierData& row : data->ModifierData) {
    // Rows without a positive value can never win, and leaving them out keeps the total equal to
    // what the walk subtracts.
    if (row.Value <= 0) continue;
    candidates.push_back(&row);
    total += row.Value;
  }
  if (candidates.empty()) return nullptr;
  const auto index = GetRandomWeightedIndexForModifier(candidates, total, levelModel);
  // A weighted None row is the chance of spawning the block bare.
  if (!index || candidates[*index]->ModifierType == EModifierType::None) return nullptr;
  return candidates[*index];
}

// With values 2, 3 and 5 and the first row capped, a first draw below 2 isn't accepted: the total
// falls to 8 and the second row wins below 3. If the last row is reached and is capped too, the
// result is empty and the block gets no overlay.
std::optional<std::size_t> WeightedRandomBlockGenerator::GetRandomWeightedIndexForModifier(
    const std::vector<const BlockModifierData*>& data, std::int64_t totalWeight, const ILevelModel& level) {
  // A row that wins its draw but is capped passes its chance to the rows after it; the last
  // row is taken without a draw, and only when its own cap allows.
  for (std::size_t i = 0; i + 1 < data.size(); ++i) {
    if (Draw(totalWeight) < data[i]->Value && CheckModifierCountOnLevel(*data[i], level)) return i;
    totalWeight -= data[i]->Value;
  }
  if (CheckModifierCountOnLevel(*data.back(), level)) return data.size() - 1;
  return std::nullopt;
}

bool WeightedRandomBlockGenerator::CheckModifierCountOnLevel(const BlockModifierData& data,
                                                             const ILevelModel& level) const {
  // The bare outcome adds no layer, so no cap applies to it.
  if (data.ModifierType == EModifierType::None) return true;
  const auto counted = CountedLayerOf(data.ModifierType);
  // An overlay kind with no layer to count is refused, even when no cap names it.
  if (!counted) return false;
  auto cap = std::find_if(_modifierMaxDatas.begin(), _modifierMaxDatas.end(),
                          [&data](const BlockModifierData& m) { return m.ModifierType == data.ModifierType; });
  if (cap == _modifierMaxDatas.end()) return true;
  // The cap is the number allowed on the board: with a cap of 4, three present still let one more
  // through and four don't. A cap of zero shuts the kind out.
  return CountOnLevel(counted->type, level, counted->health) < cap->Value;
}

// Scans the whole level at each call, so the count follows overlays that were removed since the
// last pick. Empty cells are skipped.
std::int32_t WeightedRandomBlockGenerator::CountOnLevel(EBlockType blockType, const ILevelModel& level,
                                                        std::optional<std::int32_t> health) {
  std::int32_t count = 0;
  for (IBlockModel* block : level.IterateLevel()) {
    if (block == nullptr || block->CurrentType() != blockType) continue;
    if (health && block->ModuleHealth() != *health) continue;
    ++count;
  }
  return count;
}

std::int64_t WeightedRandomBlockGenerator::Draw(std::int64_t totalWeight) {
  // Weights are 32-bit each, so their sum may pass what one draw can take.
  const auto bound =
      static_cast<std::int32_t>(std::min<std::int64_t>(totalWeight, std::numeric_limits<std::int32_t>::max()));
  return _seedRandom.Range(0, bound);
}

}  // namespace board
