#pragma once
// Finding matches through one origin: the colour test, the lines around the origin, the
// patterns by kind, the shape table and the search that asks its patterns in order; and the
// cell where a match's special block is created.

#include <optional>
#include <unordered_map>
#include <vector>

#include "board/loop/match/block_match.h"

namespace app {
class ISeedRandom;
}

namespace board {

class ILevelModel;
class IInteractionContext;
class IBlockStateDamageController;

// The six rows of the shape table in their order of priority.
std::vector<BlockMatchPatternData> PrepareData();

// Where a match creates its special block: the origin's cell when the origin is one of the
// match's one-health blocks, else the cell of one of them drawn with the seeded generator.
// None when the match has no one-health block (nothing would leave a cell for the special).
std::optional<Vector2Int> GetBonusPosition(const IBlockModel& origin,
                                           const std::vector<std::shared_ptr<IBlockModel>>& blocks,
                                           app::ISeedRandom& seedRandom);

class BlockMatchChecker : public IBlockMatchChecker {
 public:
  bool AreMatch(const IBlockModel* first, const IBlockModel* second) const override;
};

class BlockMatchLineDetector : public IBlockMatchLineDetector {
 public:
  BlockMatchLineDetector(ILevelModel& levelModel, IBlockMatchChecker& blockMatchChecker,
                         IInteractionContext& interactionContext)
      : _levelModel(levelModel), _blockMatchChecker(blockMatchChecker), _interactionContext(interactionContext) {}

  BlockMatchLines FindLines(IBlockModel& origin) const override;
  IBlockModel* CheckFindLinesWait(IBlockModel& origin) const override;

 private:
  // The block at the cell when it matches the origin (and, with stopAtLocks, its cell is not
  // locked).
  IBlockModel* Joinable(const IBlockModel& origin, Vector2Int cell, bool stopAtLocks) const;
  // The origin's connected group of its colour, depth first: right, left, up, down.
  std::vector<IBlockModel*> Flood(IBlockModel& origin, bool stopAtLocks) const;
  void GrowLines(const IBlockModel& origin, const std::vector<IBlockModel*>& group, EBlockMatchLineType type,
                 BlockMatchLines& lines) const;

  ILevelModel& _levelModel;
  IBlockMatchChecker& _blockMatchChecker;
  IInteractionContext& _interactionContext;
};

class BlockMatchPatternStorage : public IBlockMatchPatternStorage {
 public:
  // A later pattern of a kind replaces an earlier one.
  explicit BlockMatchPatternStorage(const std::vector<IBlockMatchPattern*>& patterns);
  IBlockMatchPattern* Get(EBlockMatchPatternType type) const override;

 private:
  std::unordered_map<EBlockMatchPatternType, IBlockMatchPattern*> _patterns;
};

class BlockMatchPatternMediator : public IBlockMatchPatternMediator {
 public:
  BlockMatchPatternMediator(std::vector<BlockMatchPatternData> blockMatchPatternMediatorData,
                            IBlockMatchLineDetector& lineDetector, IBlockMatchPatternStorage& patternStorage,
                            IInteractionContext& interactionContext,
                            IBlockStateDamageController& blockStateDamageController);

  std::vector<BlockMatchResultData> FindMatches(IBlockModel& origin,
                                                const std::vector<IBlockModel*>* ignoredBlocks) const override;
  IBlockModel* CheckFindMatches(IBlockModel& origin) const override;

 private:
  bool Accepts(const std::vector<IBlockModel*>& blocks, const std::vector<IBlockModel*>* ignoredBlocks) const;

  std::vector<BlockMatchPatternData> _data;
  IBlockMatchLineDetector& _lineDetector;
  IBlockMatchPatternStorage& _patternStorage;
  IInteractionContext& _interactionContext;
  IBlockStateDamageController& _blockStateDamageController;
};

}  // namespace board
