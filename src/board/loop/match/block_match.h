#pragma once
// Matching: the same-colour lines around a match origin, the shapes that the lines form, the
// shape table that ranks them and names the special block each creates, and the contracts of
// the finder and of the controller that carries a match out.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "engine/core/event.h"

namespace board {

enum class EBlockMatchLineType : std::int32_t {
  VERTICAL = 0,
  HORIZONTAL = 1,
};

// Two or more blocks of the origin's colour in consecutive cells of one row or column. The
// first block is the one the line was grown from, then those towards +x (+y), then towards
// -x (-y).
class BlockMatchLine {
 public:
  BlockMatchLine(EBlockMatchLineType lineType, std::vector<IBlockModel*> blocks)
      : _lineType(lineType), _blocks(std::move(blocks)) {}
  EBlockMatchLineType LineType() const { return _lineType; }
  const std::vector<IBlockModel*>& Blocks() const { return _blocks; }

 private:
  EBlockMatchLineType _lineType;
  std::vector<IBlockModel*> _blocks;
};

using BlockMatchLines = std::vector<BlockMatchLine>;

enum class EBlockMatchPatternType : std::int32_t {
  None = 0,
  Horizontal4 = 1,
  Match3 = 2,
  Match5 = 3,
  Square = 4,
  TMatch = 5,
  Vertical4 = 6,
};

// One row of the shape table.
struct BlockMatchPatternData {
  EBlockMatchPatternType Pattern = EBlockMatchPatternType::None;
  // The special block the shape creates; none for a plain match.
  std::optional<BlockModelFactoryData> Bonus;
};

// One match found through an origin.
struct BlockMatchResultData {
  std::vector<std::shared_ptr<IBlockModel>> Blocks;
  std::optional<BlockModelFactoryData> Bonus;
};

// The colour test of matching.
class IBlockMatchChecker {
 public:
  virtual ~IBlockMatchChecker() = default;
  // Both given, neither destroyed nor merging, both with the same chip colour.
  virtual bool AreMatch(const IBlockModel* first, const IBlockModel* second) const = 0;
};

class IBlockMatchLineDetector {
 public:
  virtual ~IBlockMatchLineDetector() = default;
  // The lines through the origin's connected group of its colour: horizontal lines first.
  // None when the origin cannot match or stands in a locked cell.
  virtual BlockMatchLines FindLines(IBlockModel& origin) const = 0;
  // A block of the origin's colour in a busy cell, inside the origin's group (locks do not
  // cut it) or beside an empty playable cell next to it: matching now would cut the group
  // short. None for a group of fewer than three.
  virtual IBlockModel* CheckFindLinesWait(IBlockModel& origin) const = 0;
};

// One shape. A pattern never changes the board, the lines or the blocks.
class IBlockMatchPattern {
 public:
  virtual ~IBlockMatchPattern() = default;
  virtual EBlockMatchPatternType PatternType() const = 0;
  // The blocks of the shape; none when the shape is not there.
  virtual std::optional<std::vector<IBlockModel*>> TryFindMatches(IBlockModel& origin,
                                                                  const BlockMatchLines& lines) const = 0;
};

class IBlockMatchPatternStorage {
 public:
  virtual ~IBlockMatchPatternStorage() = default;
  // None for a kind without a pattern.
  virtual IBlockMatchPattern* Get(EBlockMatchPatternType type) const = 0;
};

class IBlockMatchPatternMediator {
 public:
  virtual ~IBlockMatchPatternMediator() = default;
  // Every answer of the table's patterns, in table order, that holds no ignored block, no
  // block in a locked cell and no block held under damage. `ignoredBlocks` may be none.
  virtual std::vector<BlockMatchResultData> FindMatches(IBlockModel& origin,
                                                        const std::vector<IBlockModel*>* ignoredBlocks) const = 0;
  // The line detector's block to wait for.
  virtual IBlockModel* CheckFindMatches(IBlockModel& origin) const = 0;
};

// Carries out a match: locks, damages and merges its blocks and creates the special block.
class IBlockMatchController {
 public:
  virtual ~IBlockMatchController() = default;
  // The blocks of a match, before any of them is damaged.
  engine::Event<const std::vector<std::shared_ptr<IBlockModel>>&> OnFindedMatches;
  // The blocks of a match, right before the match damage (after the merge, for a special).
  engine::Event<const std::vector<std::shared_ptr<IBlockModel>>&> OnFinishFindedMatches;
  // A match that creates no special block and has a block the match destroys.
  engine::Event<> OnMatchSound;

  // Carries out the first match through the origin; false when there is none.
  virtual bool TryMatch(IBlockModel& origin, const std::vector<IBlockModel*>* ignoredBlocks) = 0;
  // A block of the origin's colour in a locked cell that the origin's match should wait for;
  // none when the match need not wait.
  virtual IBlockModel* GetWaitBlockTryMatch(IBlockModel& origin) = 0;
  // False only when no try could find a match anywhere on the board now.
  virtual bool MayMatchAnywhere() { return true; }
};

}  // namespace board
