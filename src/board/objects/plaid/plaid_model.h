#pragma once
// Plaid covers: a cloth over a group of cells that takes everything under it out of play
// and hides any salver reaching under it. Each plaid carries a small goal of its own,
// counted beside the level's goals; when it is met the plaid is lifted cell by cell.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/mechanics/board_layer_models.h"
#include "board/model/level_data_model.h"
#include "board/model/level_model_builders.h"
#include "engine/core/event.h"

namespace app {
class IAmbitEventFixedUpdate;
}

namespace board {

class IBlockViewProgress;
class ISalverViewController;

class IBlockStateDamageController;
class BoardAnnouncements;
class IInteractionContext;
class IPlaidViewController;
struct BlockModelSettingsDatabaseAsset;

class PlaidModel : public IPlaidModel, public std::enable_shared_from_this<PlaidModel> {
 public:
  PlaidModel(EGoalType goalType, std::int32_t goalAmount, std::vector<Vector2Int> parts)
      : _parts(std::move(parts)), _goals{{goalType, goalAmount}} {}

  const std::vector<Vector2Int>& Parts() const override { return _parts; }
  bool IsComplete() const override;
  std::vector<EGoalType> Goals() const override;
  void SetGoals(const std::vector<GoalData>& goals) override;
  std::int32_t GetGoalAmountLeft(EGoalType goal) const override;
  // Any delta, without a lower bound; false when the kind is not the plaid's or nothing
  // changed. A listener may lift and destroy the plaid: it stays whole to the end.
  bool TryModifyGoalAmount(EGoalType goal, std::int32_t deltaAmount) override;
  // Raises OnDestroy once, then drops every listener.
  void Destroy() override;

 private:
  GoalData* Find(EGoalType goal);

  std::vector<Vector2Int> _parts;
  std::vector<GoalData> _goals;  // in insertion order
  bool _destroyed = false;
};

class PlaidLevelModelBuilder : public ILevelModelConvertBuilder {
 public:
  PlaidLevelModelBuilder(IBlockModelFactory& blockModelFactory, ILevelDataModel<IPlaidModel>& plaids)
      : _blockModelFactory(blockModelFactory), _plaids(plaids) {}
  EConvertBuilderOrder BuilderOrder() const override { return EConvertBuilderOrder::Plaid; }
  // Covers the block of every plaid cell (a bare PLAID block where the cell is empty) and
  // puts the plaids, in record order, before any block reaches the board.
  void BuildConvert(const LevelData& data, BlockList& Blocks) override;

 private:
  IBlockModelFactory& _blockModelFactory;
  ILevelDataModel<IPlaidModel>& _plaids;
};

// Hides what lies under a plaid while it covers it, and lifts the plaid when its goal is
// met. It has no operations: it hears the plaids and salvers put.
class PlaidController : public engine::IDisposable {
 public:
  // `plaidViews` is asked for first so that every plaid's view hears its goal changes
  // before this controller lifts and destroys the plaid (the view then fades out).
  // Without salvers or their views no salver is hidden; without audio nothing is heard.
  PlaidController(ILevelModel& levelModel, ILevelDataModel<ISalverModel>* salvers, ILevelDataModel<IPlaidModel>& plaids,
                  IBlockViewProgress& blockViews, ISalverViewController* salverViews, IPlaidViewController* plaidViews,
                  BoardAnnouncements* announcements, IInteractionContext& interactionContext,
                  const BlockModelSettingsDatabaseAsset& settings, IBlockStateDamageController& stateDamage,
                  app::IAmbitEventFixedUpdate& timers);
  void Dispose() override;

 private:
  void OnPlaidPut(IPlaidModel& plaid);
  void OnPlaidDestroy(IPlaidModel& plaid);
  void OnGoalAmountChange(IGoalModel& goalModel);
  // The views of the plaid's blocks and of the salvers reaching under it.
  void SetCoveredVisible(const IPlaidModel& plaid, bool visible);
  void Lift(const IPlaidModel& plaid);

  ILevelModel& _levelModel;
  ILevelDataModel<IPlaidModel>& _plaidDataModel;
  IBlockViewProgress& _blockViews;
  ISalverViewController* _salverViews;
  std::vector<ISalverModel*> _salvers;
  BoardAnnouncements* _announcements;
  IInteractionContext& _interactionContext;
  const BlockModelSettingsDatabaseAsset& _settings;
  IBlockStateDamageController& _stateDamage;
  app::IAmbitEventFixedUpdate& _timers;
  std::vector<IPlaidModel*> _plaids;
  std::vector<engine::Subscription> _goalSubscriptions;  // one per plaid of _plaids
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
