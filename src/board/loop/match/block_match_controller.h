#pragma once
// Carries a match out: locks the cells of the blocks it destroys, damages the match through
// the damage door and, when the shape earns one, merges the chips into the special block's
// cell and puts the special there when the merge ends.

#include <memory>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"

namespace app {
class ISeedRandom;
class IFiberManager;
}  // namespace app

namespace board {

class ILevelModel;
class IBlockModelFactory;
class IBlockDamageController;
class IBlockIgnoreDamageController;
class IBlockMergeAnimator;
class BoardAnnouncements;
class ILevelViewTransform;
class IGoalDataController;
class BlockMatchGrid;
struct BlockModelSettingsDatabaseAsset;

class BlockMatchController : public IBlockMatchController, public IContextClient {
 public:
  // `goalDataController` may be none: then no block counts toward a goal. `matchGrid` may be
  // none: then every question goes to the search through the blocks.
  BlockMatchController(IBlockMatchPatternMediator& patternMediator, IInteractionContext& interactionContext,
                       app::ISeedRandom& seedRandom, IBlockModelFactory& blockModelFactory,
                       BoardAnnouncements& announcements, ILevelViewTransform& levelView,
                       IBlockMergeAnimator& mergeAnimator, IBlockDamageController& damageController,
                       IBlockIgnoreDamageController& ignoreDamageController, ILevelModel& levelModel,
                       app::IFiberManager& fiberManager, const BlockModelSettingsDatabaseAsset& settings,
                       IGoalDataController* goalDataController, BlockMatchGrid* matchGrid = nullptr);

  bool TryMatch(IBlockModel& origin, const std::vector<IBlockModel*>* ignoredBlocks) override;
  IBlockModel* GetWaitBlockTryMatch(IBlockModel& origin) override;
  bool MayMatchAnywhere() override;

 private:
  using Blocks = std::vector<std::shared_ptr<IBlockModel>>;

  void CompleteMerge(const Blocks& blocks, const std::vector<Vector2Int>& weakCells,
                     const std::shared_ptr<IBlockModel>& special);
  // Plain match with goal blocks: survivors are released, spent cells wait a moment.
  void SettleGoalLocks(const std::vector<IBlockModel*>& weak);

  IBlockMatchPatternMediator& _patternMediator;
  IInteractionContext& _interactionContext;
  app::ISeedRandom& _seedRandom;
  IBlockModelFactory& _blockModelFactory;
  BoardAnnouncements& _announcements;
  ILevelViewTransform& _levelView;
  IBlockMergeAnimator& _mergeAnimator;
  IBlockDamageController& _damageController;
  IBlockIgnoreDamageController& _ignoreDamageController;
  ILevelModel& _levelModel;
  app::IFiberManager& _fiberManager;
  const BlockModelSettingsDatabaseAsset& _settings;
  IGoalDataController* _goalDataController;
  // Answers most questions before the search through the blocks is asked.
  BlockMatchGrid* _matchGrid;
  // The ignore window of a new special, read once.
  float _bonusMatchTime;
};

}  // namespace board
