#pragma once
// The mechanic of mark generators: it counts the hits on their cells, fires the ready ones
// when the board settles or the player makes a move, follows their moves and removes a
// generator whole when one of its blocks goes.

#include <unordered_map>
#include <vector>

#include "board/loop/mechanic.h"
#include "board/objects/mark_generator/mark_generator_model.h"
#include "engine/core/event.h"

namespace board {

// This kind's place in the mechanic loop's step.
inline constexpr OrderExecuteMechanic kMarkGeneratorMechanicOrder = OrderExecuteMechanic::MarkGeneratorMechanic;

class BoardAnnouncements;
class IInteractionContext;
class ILevelViewController;
class IMarkGeneratorActivationAnimator;
class IMarkGeneratorViewController;

class IMarkGeneratorController {
 public:
  virtual ~IMarkGeneratorController() = default;
};

class MarkGeneratorMechanic : public IMechanic,
                              public IStateContextMechanic,
                              public IMarkGeneratorController,
                              public engine::IDisposable {
 public:
  MarkGeneratorMechanic(ILevelModel& levelModel, ILevelViewController& levelViewController,
                        ILevelDataModel<IMarkGeneratorModel>& generators, IMarkGeneratorViewController& viewController,
                        IMarkGeneratorActivationAnimator& activationAnimator, BoardAnnouncements& announcements,
                        IInteractionContext& interactionContext);

  OrderExecuteMechanic OrderExecute() const override { return kMarkGeneratorMechanicOrder; }
  void Execute() override;
  // A firing is asked for and not yet run.
  bool IsWorkContext() const override { return _needExecute; }
  void Dispose() override;

  // The registered generators, in the level file's order.
  const std::vector<IMarkGeneratorModel*>& Generators() const { return _generators; }

 private:
  void MarkGeneratorPut(IMarkGeneratorModel& generator);
  void MarkGeneratorDestroy(IMarkGeneratorModel& generator);
  void MarkGeneratorDamage(IMarkGeneratorModel& generator);
  void MarkGeneratorMove(IBlockModel& block, IMarkGeneratorModel& generator);
  void OnBlockDestroy(IBlockModel& block);
  void OnActionInput(bool action);

  ILevelModel& _levelModel;
  ILevelViewController& _levelViewController;
  ILevelDataModel<IMarkGeneratorModel>& _generatorsData;
  IMarkGeneratorViewController& _viewController;
  IMarkGeneratorActivationAnimator& _activationAnimator;
  BoardAnnouncements& _announcements;
  IInteractionContext& _interactionContext;
  std::vector<IMarkGeneratorModel*> _generators;
  std::unordered_map<const IMarkGeneratorModel*, engine::SubscriptionBag> _generatorSubscriptions;
  bool _needExecute = false;
  bool _isAction = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
