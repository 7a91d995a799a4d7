#pragma once
// A belt's step on screen: every block view on the belt glides to the next cell in half a
// second, or, across a portal pair, shrinks into the entry portal and grows out of the
// exit; when the last block has arrived the mechanic hears of it. Also the contracts of
// the belt views the animator reads the portals from.

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/mechanics/conveyors/conveyor_animation.h"
#include "board/ports/block_animator.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace board {

class IBlockView;
class ILevelModel;
class ILevelViewController;

class IConveyorPortalView {
 public:
  virtual ~IConveyorPortalView() = default;
  // The world point a block enters or leaves by.
  virtual engine::Vec3 Center() const = 0;
  virtual void Activate() = 0;
};

class IConveyorView {
 public:
  virtual ~IConveyorView() = default;
  // The portal at `inPosition` that leads to `outPosition`; none without one.
  virtual IConveyorPortalView* GetPortalView(Vector2Int inPosition, Vector2Int outPosition) const = 0;
};

class IConveyorViewController {
 public:
  virtual ~IConveyorViewController() = default;
  virtual IConveyorView* GetConveyorView(const IConveyorModel& model) const = 0;
};

class ConveyorAnimator : public IConveyorAnimator,
                         public app::IUpdatable,
                         public IBlockAnimator,
                         public engine::IDisposable {
 public:
  static constexpr float AnimationTime = 0.5f;

  ConveyorAnimator(ILevelModel& levelModel, ILevelViewController& levelView,
                   IConveyorViewController& levelConveyorViewController);

  void AnimateConveyor(IConveyorModel& conveyor) override;
  void CustomUpdate(float deltaTime) override;
  bool HaveAnimations() const override;
  bool IsAnimating(const IBlockModel& block) const override { return _hashBlockAnimation.count(&block) != 0; }
  // Forgets every moving block without reporting an end.
  void StopAllAnimations() override;
  void Dispose() override;

 private:
  struct ConveyorAnimationModel {
    IBlockModel* Block = nullptr;
    IBlockView* View = nullptr;
    float Progress = 0.0f;
    engine::Vec3 StartPosition, FinalPosition;
    IConveyorPortalView* FirstPortal = nullptr;
    IConveyorPortalView* SecondPortal = nullptr;
    bool UsesPortal = false;
    bool FirstPortalActivated = false;
    bool SecondPortalActivated = false;
  };
  struct Belt {
    std::shared_ptr<IConveyorModel> conveyor;  // held: the end is raised with it
    std::vector<std::shared_ptr<ConveyorAnimationModel>> models;
  };
  Belt& BeltOf(IConveyorModel& conveyor);
  void OnBlockDestroy(IBlockModel& block);

  ILevelModel& _levelModel;
  ILevelViewController& _levelView;
  IConveyorViewController& _levelConveyorViewController;
  // In the order the belts started their steps.
  std::vector<Belt> _animationsModels;
  std::unordered_map<const IBlockModel*, IConveyorModel*> _hashBlockAnimation;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
