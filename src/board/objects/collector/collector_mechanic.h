#pragma once
// Collectors travel their paths one cell per charge: every hit the damage door reports on
// a collector charges it, and charged collectors step once the board has settled from the
// player's move. Into an empty cell the collector moves; a block that allows it is
// swapped back into the collector's old cell; any other block is bumped, which spends the
// charge and deals that block one explosion hit. A collector reaching its path's last cell
// leaves the board with its path. Both cells of a step stay locked until the step ends.

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/loop/settled_turn.h"
#include "board/model/kind_goal_source.h"
#include "board/model/level_loading.h"
#include "board/objects/collector/hole_model.h"
#include "engine/core/event.h"

namespace app {
class IFiberManager;
}

namespace board {

// This kind's place in the mechanic loop's step: after matching, before the belts.
inline constexpr OrderExecuteMechanic kCollectorMechanicOrder = OrderExecuteMechanic::Collector;

class IBlockDamageController;
class IBlockStateDamageController;
class ICollectorAnimationFacade;
class ICollectorView;
class BoardAnnouncements;
class ILevelViewTransform;
class IBlockViewProgress;
struct BlockDamageInfo;

// A path's drawing: its collector and its spot markers.
class IHoleView {
 public:
  virtual ~IHoleView() = default;
  virtual ICollectorView* CollectorView() const = 0;
  // Hides the marker of the path cell at `index`, when there is one.
  virtual void HideSpot(std::int32_t index) = 0;
};

class IHoleViewController {
 public:
  virtual ~IHoleViewController() = default;
  // None for a path without a view.
  virtual IHoleView* GetHoleView(const IHoleModel& model) const = 0;
};

class ICollectorController {
 public:
  virtual ~ICollectorController() = default;
  // A collector reached its finish; it still stands on its last cell.
  engine::Event<IBlockModel&> OnCollectorDestroy;
};

// Each collector at its finish counts one of the Hole goal, flown from its last cell.
KindGoalConnection CollectorGoals(ICollectorController& collectors);

class CollectorMechanic : public ICollectorController,
                          public ILevelLoadingStart,
                          public engine::IDisposable,
                          public IMechanic,
                          public IStateContextMechanic,
                          public IContextClient {
 public:
  CollectorMechanic(ILevelModel& levelModel, ILevelDataModel<IHoleModel>& levelDataModel,
                    IBlockDamageController& blockDamageController, ILevelViewTransform& levelViewController,
                    IBlockViewProgress& viewProgress, IHoleViewController& holeViewController,
                    BoardAnnouncements& announcements, app::IFiberManager& fiberManager,
                    ICollectorAnimationFacade& collectorAnimationFacade,
                    IBlockStateDamageController& blockStateDamageController, IInteractionContext& interactionContext);

  OrderExecuteMechanic OrderExecute() const override { return kCollectorMechanicOrder; }
  void Execute() override;
  bool IsWorkContext() const override { return _turn.IsAwake() || !_movedModels.empty(); }
  void OnLevelLoadingStart() override;
  void Dispose() override { _subscriptions.Clear(); }

  // Hits not yet spent by the path's collector.
  std::int32_t Charges(const IHoleModel& path) const;

 private:
  struct Charge {
    IHoleModel* path;
    std::int32_t count;
  };

  void OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info);
  void TryMoveCollectors();
  bool TryActivateCollector(IHoleModel& path);
  void EndMove(IHoleModel& path, std::int32_t index, Vector2Int nextSegment, Vector2Int currentpostion, bool swap);
  void EndBump(IHoleModel& path, Vector2Int nextSegment, std::shared_ptr<IBlockModel> blocker);
  void CheckFinish(IHoleModel& path, IBlockModel& collector, std::int32_t newIndex);
  ICollectorView* CollectorViewOf(const IHoleModel& path) const;

  ILevelModel& _levelModel;
  IBlockDamageController& _blockDamageController;
  ILevelViewTransform& _levelViewController;
  IBlockViewProgress& _viewProgress;
  IHoleViewController& _holeViewController;
  BoardAnnouncements& _announcements;
  app::IFiberManager& _fiberManager;
  ICollectorAnimationFacade& _collectorAnimationFacade;
  IBlockStateDamageController& _blockStateDamageController;
  IInteractionContext& _interactionContext;

  std::vector<std::shared_ptr<IHoleModel>> _holeModels;
  // In the order the paths were first hit.
  std::vector<Charge> _damagedModels;
  std::unordered_map<const IHoleModel*, Vector2Int> _movedModels;
  std::unordered_set<Vector2Int> _waitFrames;
  SettledTurn _turn;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
