#pragma once
// Portals: a block that comes to rest in a portal's entry cell is filed in its exit cell at
// once, shrinks into the entry, reappears at the exit and grows back, while the entry's and
// then the exit's marker flash; both cells stay locked until it has grown back, and then
// gravity carries it on.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "board/model/level_model_builders.h"
#include "board/model/portal_level_data.h"
#include "board/ports/block_animator.h"
#include "board/ports/level_view.h"
#include "engine/core/event.h"

namespace engine {
class ITimeSource;
}  // namespace engine

namespace board {

// This kind's place in the mechanic loop's step: after both gravities, before matching.
inline constexpr OrderExecuteMechanic kPortalMechanicOrder = OrderExecuteMechanic::PortalBlocksMechanic;

class IBlockStateDamageController;
class ISoftTutorialDataController;

class IBlockPortalAnimator {
 public:
  virtual ~IBlockPortalAnimator() = default;
  engine::Event<IBlockModel&> OnAnimationFinish;
  virtual void AnimateMovement(IBlockModel& block, const BlockPortalData& portal) = 0;
};

class BlockPortalMechanic : public IMechanic,
                            public ILevelLoadingEnd,
                            public IStateContextMechanic,
                            public IContextClient,
                            public engine::IDisposable {
 public:
  BlockPortalMechanic(ILevelModel& level, IInteractionContext& interactionContext, IBlockPortalAnimator& animator,
                      IBlockStateDamageController& stateDamage);

  OrderExecuteMechanic OrderExecute() const override { return kPortalMechanicOrder; }
  void Execute() override;
  void OnLevelLoadingEnd() override;
  bool IsWorkContext() const override { return _isNeedExecute; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void TryPass(const BlockPortalData& portal);
  void HandleAnimationFinish(IBlockModel& block);

  ILevelModel& _level;
  IInteractionContext& _interactionContext;
  IBlockPortalAnimator& _animator;
  bool _isNeedExecute = false;
  std::unordered_set<const BlockPortalData*> _activePortals;
  std::unordered_map<const IBlockModel*, const BlockPortalData*> _activeBlockInPortals;
  engine::SubscriptionBag _subscriptions;
};

// Builds no blocks; a level with portals asks for the portal tutorial.
class PortalLevelModelBuilder : public ILevelModelBuilder {
 public:
  // `softTutorialController` may be none.
  explicit PortalLevelModelBuilder(ISoftTutorialDataController* softTutorialController)
      : _softTutorialController(softTutorialController) {}
  BlockList Build(const LevelData& data) override;

 private:
  ISoftTutorialDataController* _softTutorialController;
};

}  // namespace board
