#pragma once
// Hides the blocks and salvers a plaid covers while it lies on the board, and shows them
// again as it lifts.

#include <vector>

#include "board/model/level_data_model.h"
#include "engine/core/event.h"

namespace board {

class ILevelModel;
class ILevelViewController;
class IPlaidModel;
class ISalverModel;
class ISalverViewController;
class PlaidController;

class PlaidCoverViews : public engine::IDisposable {
 public:
  // Without salvers or their views, no salver is hidden.
  PlaidCoverViews(PlaidController& plaids, ILevelModel& levelModel, ILevelViewController& levelView,
                  ILevelDataModel<ISalverModel>* salvers, ISalverViewController* salverViews);
  void Dispose() override;

 private:
  void SetCoveredVisible(const IPlaidModel& plaid, bool visible);

  ILevelModel& _levelModel;
  ILevelViewController& _levelView;
  ISalverViewController* _salverViews;
  std::vector<ISalverModel*> _salvers;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
