/*
 * Places a level's chips on the block grid in two passes. The fixed colours go in first, so that
 * the random pass can test each candidate colour against them through the placement check. The
 * random pass fills its cells, looks for a possible move with CheckMatch, and clears and refills
 * the same cells when there is none, up to MaxAttempts times. The cells of the current attempt are
 * kept in _placed, which is how a retry leaves every other block alone. All draws come from the
 * one seeded generator, so changing their number or order changes the board a seed gives.
 */
#include "board/model/chip/chip_level_model_builder.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/seed_random.h"
#include "board/model/chip/chip_level_data.h"
#include "engine/core/log.h"

namespace board {

namespace {

const std::vector<EChipType>& FillColors(const ChipLevelData& chips) {
  // A record made in code may not carry the list; a read one always does.
  return chips.ChipFillColors ? *chips.ChipFillColors : DefaultChipFillColors();
}

// The weighted draw over one generator's chip entries of positive weight, ignoring board
// and level caps: for each entry but the last, r = Range(0, remaining weight) takes it when
// r is below its weight; the last entry is taken when reached.
class ChipGenerator {
 public:
  // Keeps pointers into the generator's entries, so the level data must stay alive and unchanged
  // while this object is in use.
  ChipGenerator(const GeneratorData& data, app::ISeedRandom& random) : _random(random) {
    for (const auto& entry : data.Blocks)
      if (entry.BlockType == EBlockType::CHIP && entry.RandomWeight > 0) _entries.push_back(&entry);
  }
  bool CanDraw() const { return !_entries.empty(); }
  std::optional<EChipType> TryGetRandomBlock() {
    if (_entries.empty()) return std::nullopt;
    // With weights 5, 3 and 2, the first draw is over 10 and takes entry one below 5. Otherwise
    // the total falls to 5 and the second draw takes entry two below 3, and failing that entry
    // three is taken with no draw. A single entry therefore uses no random number at all.
    std::int64_t total = 0;
    for (const auto* e : _entries) total += e->RandomWeight;
    for (std::size_t i = 0; i + 1 < _entries.size(); ++i) {
      // The sum is kept in 64 bits and capped here, so that large weights cannot overflow the
      // 32-bit bound.
      const auto remaining = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
      if (_random.Range(0, remaining) < _entries[i]->RandomWeight) return _entries[i]->ChipType;
      total -= _entries[i]->RandomWeight;
    }
    return _entries.back()->ChipType;
  }

 private:
  app::ISeedRandom& _random;
  std::vector<const BlockSpawningData*> _entries;
};

bool SameColor(const IBlockModel* block, EChipType color) { return block != nullptr && block->Chip() == color; }

// A window of three with one odd colour whose perpendicular neighbour carries the pair's colour.
bool CheckWindow(const BlockGrid& fill, const Vector2Int (&window)[3], Vector2Int across, std::int32_t Width,
                 std::int32_t Height) {
  EChipType colors[3];
  for (int i = 0; i < 3; ++i) {
    const IBlockModel* b = fill.Get(window[i].x, window[i].y);
    if (b == nullptr || b->Chip() == EChipType::NONE) return false;
    colors[i] = b->Chip();
  }
  EChipType pair;
  // BLUE, RED, BLUE gives the pair BLUE with RED as the odd one. Three alike also choose the first
  // colour, but then the loop below finds no odd cell and the answer is false: a finished line is
  // not a move.
  if (colors[0] == colors[1] || colors[0] == colors[2]) {
    pair = colors[0];
  } else if (colors[1] == colors[2]) {
    pair = colors[1];
  } else {
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (colors[i] == pair) continue;
    const Vector2Int before = window[i] - across;
    const Vector2Int after = window[i] + across;
    // The step across is (0, 1) or (1, 0), so the cell before can only fall below zero and the
    // cell after can only pass the far edge. One check on each side is enough.
    if (before.x >= 0 && before.y >= 0 && SameColor(fill.Get(before.x, before.y), pair)) return true;
    if (after.x < Width && after.y < Height && SameColor(fill.Get(after.x, after.y), pair)) return true;
  }
  return false;
}

}  // namespace

ChipLevelModelBuilder::ChipLevelModelBuilder(IBlockModelFactory& blockModelFactory,
                                             ICanPositionController& canPositionController,
                                             app::ISeedRandom& seedRandom)
    : _blockModelFactory(blockModelFactory), _canPositionController(canPositionController), _seedRandom(seedRandom) {}

void ChipLevelModelBuilder::Place(BlockGrid& fill, Vector2Int cell, EChipType color) {
  fill.At(cell) = _blockModelFactory.CreateBlock(EBlockType::CHIP, cell, 1, color, EBombType::NONE);
}

namespace {

// A chip the level places off its board is dropped once, with a warning; left in, every
// colour check of every fill attempt would read off the grid.
bool OnGrid(const BlockGrid& fill, Vector2Int cell, const char* what) {
  if (fill.Contains(cell.x, cell.y)) return true;
  engine::Log::Warning(std::string("ChipLevelModelBuilder: the ") + what + " at (" + std::to_string(cell.x) + ", " +
                       std::to_string(cell.y) + ") lies off the board of " + std::to_string(fill.Width()) + " x " +
                       std::to_string(fill.Height()) + " cells and is left out");
  return false;
}

}  // namespace

// Chips of a random colour are skipped here and left to FillRandomChipBuild. The size arguments go
// unused because OnGrid asks the grid itself.
void ChipLevelModelBuilder::FillChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t, std::int32_t) {
  for (const ChipData& chip : data.Of<ChipLevelData>().Chips)
    if (!chip.IsRandomColor && OnGrid(fill, chip.Position, "chip")) Place(fill, chip.Position, chip.Color);
}

bool ChipLevelModelBuilder::PlaceFromFillColors(const std::vector<EChipType>& colors, BlockGrid& fill,
                                                std::int32_t Width, std::int32_t Height, Vector2Int cell) {
  const auto n = static_cast<std::int32_t>(colors.size());
  // Starts at a random colour and goes round the list once, so each entry is tried at most once:
  // with three colours and a start of 2 the order is 2, 0, 1. If none fits, the cell is left as it
  // was and the result is false. An empty list skips the loop, so the remainder by n is never
  // taken with zero.
  const std::int32_t s = _seedRandom.Range(0, n);
  for (std::int32_t k = 0; k < n; ++k) {
    const EChipType color = colors[static_cast<std::size_t>((s + k) % n)];
    // The check takes the last valid column and row, not the board's size.
    if (_canPositionController.CanPosition(fill, Width - 1, Height - 1, color, cell.x, cell.y)) {
      Place(fill, cell, color);
      _placed.push_back(cell);
      return true;
    }
  }
  return false;
}

void ChipLevelModelBuilder::FillRandomChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t Width,
                                                std::int32_t Height) {
  const auto& lists = data.Of<ChipLevelData>();
  const std::vector<EChipType>& colors = FillColors(lists);
  std::vector<ChipGenerator> generators;
  generators.reserve(data.Generators.size());
  // Every generator gets a slot, even one without chips, so that GeneratorID can index this list
  // directly.
  for (const auto& generator : data.Generators) generators.emplace_back(generator, _seedRandom);

  // The warnings come before the attempts, so a chip with a bad generator is reported once and not
  // again on each retry.
  for (const RandomChipData& chip : lists.RandomChips) {
    const bool known = chip.GeneratorID >= 0 && static_cast<std::size_t>(chip.GeneratorID) < generators.size();
    if (!known || !generators[static_cast<std::size_t>(chip.GeneratorID)].CanDraw()) {
      engine::Log::Warning("ChipLevelModelBuilder: the random chip at (" + std::to_string(chip.Position.x) + ", " +
                           std::to_string(chip.Position.y) + ") names generator " + std::to_string(chip.GeneratorID) +
                           ", which has no chip to draw; its colour comes from ChipFillColors");
    }
  }

  std::vector<const ChipData*> chips;
  for (const ChipData& chip : lists.Chips)
    if (chip.IsRandomColor && OnGrid(fill, chip.Position, "chip of a random colour")) chips.push_back(&chip);
  std::vector<const RandomChipData*> randomChips;
  for (const RandomChipData& chip : lists.RandomChips)
    if (OnGrid(fill, chip.Position, "random chip")) randomChips.push_back(&chip);

  _placed.clear();
  for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
    // Undoes the previous attempt before refilling. Without this, its chips would still stand in
    // the grid and sway the placement checks of the new one.
    for (const Vector2Int& cell : _placed) fill.At(cell).reset();
    _placed.clear();

    for (const ChipData* chip : chips) PlaceFromFillColors(colors, fill, Width, Height, chip->Position);

    for (const RandomChipData* random : randomChips) {
      const RandomChipData& chip = *random;
      bool placed = false;
      const bool known = chip.GeneratorID >= 0 && static_cast<std::size_t>(chip.GeneratorID) < generators.size();
      if (known) {
        ChipGenerator& generator = generators[static_cast<std::size_t>(chip.GeneratorID)];
        // A weighted draw can repeat a colour that has just been refused, so the number of tries
        // is capped. After that the fill colours are tried, and if none of them fits either, the
        // cell stays empty for this attempt.
        for (int draw = 0; draw < MaxGeneratorDraws && generator.CanDraw(); ++draw) {
          const auto color = generator.TryGetRandomBlock();
          if (color && _canPositionController.CanPosition(fill, Width - 1, Height - 1, *color, chip.Position.x,
                                                          chip.Position.y)) {
            Place(fill, chip.Position, *color);
            _placed.push_back(chip.Position);
            placed = true;
            break;
          }
        }
      }
      if (!placed) PlaceFromFillColors(colors, fill, Width, Height, chip.Position);
    }

    // The last attempt is kept whatever it looks like, so testing it for a move would change
    // nothing.
    if (attempt == MaxAttempts) break;
    if (CheckMatch(fill, Width, Height)) break;
  }
  _placed.clear();
}

// Tries each run of three cells along a row and along a column, starting from every cell where one
// fits. Only swaps across the run count: RED, RED, BLUE, RED in a row is not found through its own
// fourth cell, so such a board may be filled again.
bool ChipLevelModelBuilder::CheckMatch(const BlockGrid& fill, std::int32_t Width, std::int32_t Height) {
  for (std::int32_t x = 0; x < Width; ++x) {
    for (std::int32_t y = 0; y < Height; ++y) {
      if (x < Width - 2) {
        const Vector2Int window[3] = {{x, y}, {x + 1, y}, {x + 2, y}};
        if (CheckWindow(fill, window, {0, 1}, Width, Height)) return true;
      }
      if (y < Height - 2) {
        const Vector2Int window[3] = {{x, y}, {x, y + 1}, {x, y + 2}};
        if (CheckWindow(fill, window, {1, 0}, Width, Height)) return true;
      }
    }
  }
  return false;
}

}  // namespace board
