#pragma once
// A collector's animations: its turn towards the next cell, its step (a short back-swing,
// the run past the target and the settle, while a swapped block slides the other way),
// its bump against a block it cannot pass, its hit and its light. The timings are the
// feel of the piece, fixed here; the clips are the collector view's, reached by name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/model/vector2_int.h"
#include "board/ports/block_animator.h"
#include "engine/scene/math.h"

namespace engine {
class ITimeSource;
}

namespace app {
class IFiberManager;
}

namespace board {

class IBlockModel;
class IBlockViewProgress;
class BoardAnnouncements;

// The collector's drawing on the board.
class ICollectorView {
 public:
  virtual ~ICollectorView() = default;
  virtual engine::Vec3 Position() const = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  // The way it faces; it starts facing left.
  virtual Vector2Int Direction() const = 0;
  virtual void SetDirection(Vector2Int direction) = 0;
  // Starts the clip the trigger names ("TurnLeft", "FailUp", "Light", "Activate", ...).
  virtual void SetTrigger(const std::string& trigger) = 0;
  virtual bool IsDestroyed() const = 0;
  virtual void Destroy() = 0;
};

class ICollectorAnimatorController {
 public:
  virtual ~ICollectorAnimatorController() = default;
  virtual float FailTime() const = 0;
  virtual void Fail(ICollectorView& collectorView, engine::Vec3 targetPosition) = 0;
  virtual void Light(ICollectorView& collectorView) = 0;
  // Turns towards the target; the seconds the turn takes (0 when it already faces it).
  virtual float Rotate(ICollectorView& collectorView, engine::Vec3 targetPosition) = 0;
  virtual void TakeDamage(ICollectorView& collectorView) = 0;
};

class ICollectorMoveAnimation {
 public:
  virtual ~ICollectorMoveAnimation() = default;
  // `swappedBlock` (none: the collector steps into a free cell) slides the other way.
  virtual void Animate(IBlockModel& movedModel, ICollectorView& collectorView, engine::Vec3 targetPosition,
                       IBlockModel* swappedBlock, std::function<void()> OnAnimated) = 0;
};

class ICollectorFailMoveAnimation {
 public:
  virtual ~ICollectorFailMoveAnimation() = default;
  // Returns the seconds the bump takes, its turn included.
  virtual float Animate(IBlockModel& model, ICollectorView& collectorView, engine::Vec3 targetPosition) = 0;
};

class ICollectorAnimationFacade : public ICollectorMoveAnimation,
                                  public ICollectorFailMoveAnimation,
                                  public ICollectorAnimatorController {
 public:
  using ICollectorFailMoveAnimation::Animate;
  using ICollectorMoveAnimation::Animate;
};

class CollectorAnimatorController : public ICollectorAnimatorController {
 public:
  static constexpr float RotationTime = 0.7f;
  static constexpr float kFailTime = 0.5f;

  float FailTime() const override { return kFailTime; }
  void Fail(ICollectorView& collectorView, engine::Vec3 targetPosition) override;
  void Light(ICollectorView& collectorView) override { collectorView.SetTrigger("Light"); }
  float Rotate(ICollectorView& collectorView, engine::Vec3 targetPosition) override;
  void TakeDamage(ICollectorView& collectorView) override { collectorView.SetTrigger("Activate"); }

  // The target minus the view's position, rounded per axis.
  static Vector2Int GetDirection(const ICollectorView& collectorView, engine::Vec3 target);
};

class CollectorMoveAnimation : public ICollectorMoveAnimation, public IBlockAnimator, public app::IUpdatable {
 public:
  static constexpr float StartDamperTime = 0.1f;
  static constexpr float MoveTime = 0.4f;
  static constexpr float EndDamperTime = 0.2f;
  static constexpr float AnimationTime = StartDamperTime + MoveTime + EndDamperTime;

  CollectorMoveAnimation(ICollectorAnimatorController& collectorRotationAnimator, BoardAnnouncements& announcements,
                         IBlockViewProgress& viewProgress, const engine::ITimeSource& time);

  void Animate(IBlockModel& movedModel, ICollectorView& collectorView, engine::Vec3 targetPosition,
               IBlockModel* swappedBlock, std::function<void()> OnAnimated) override;
  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel& block) const override;
  void StopAllAnimations() override { _animations.clear(); }
  // Advances by frames, not fixed steps.
  void CustomUpdate(float deltaTime) override;

 private:
  struct MoveAnimationModel {
    std::function<void()> OnAnimated;
    IBlockModel* BlockModel = nullptr;
    engine::Vec3 StartBackPosition, StartPosition, TargetPosition, TargetBackPosition;
    double EndRotationTime = 0.0;
    float AnimatedTime = 0.0f;
    bool IsLightOn = false;
    ICollectorView* Collector = nullptr;
    std::weak_ptr<IBlockModel> SwappedBlock;
  };
  static void SetCollectorPosition(MoveAnimationModel& model, engine::Vec3 p);
  // The swapped block's view, when there is one.
  void SetTargetPosition(MoveAnimationModel& model, engine::Vec3 p);

  ICollectorAnimatorController& _collectorRotationAnimator;
  BoardAnnouncements& _announcements;
  IBlockViewProgress& _viewProgress;
  const engine::ITimeSource& _time;
  std::vector<std::shared_ptr<MoveAnimationModel>> _animations;
};

class CollectorFailMoveAnimation : public ICollectorFailMoveAnimation, public IBlockAnimator {
 public:
  CollectorFailMoveAnimation(ICollectorAnimatorController& collectorAnimatorController,
                             app::IFiberManager& fiberManager, BoardAnnouncements& announcements);

  float Animate(IBlockModel& model, ICollectorView& collectorView, engine::Vec3 targetPosition) override;
  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel& block) const override;
  void StopAllAnimations() override { _animations.clear(); }

 private:
  struct FailAnimationModel {
    IBlockModel* BlockModel = nullptr;
    ICollectorView* CollectorView = nullptr;
    engine::Vec3 TargetPosition;
  };
  void Remove(const std::shared_ptr<FailAnimationModel>& model);

  ICollectorAnimatorController& _collectorAnimatorController;
  app::IFiberManager& _fiberManager;
  BoardAnnouncements& _announcements;
  std::vector<std::shared_ptr<FailAnimationModel>> _animations;
};

class CollectorAnimationFacade : public ICollectorAnimationFacade {
 public:
  CollectorAnimationFacade(ICollectorMoveAnimation& collectorMoveAnimation,
                           ICollectorFailMoveAnimation& collectorFailMoveAnimation,
                           ICollectorAnimatorController& collectorAnimatorController)
      : _move(collectorMoveAnimation), _fail(collectorFailMoveAnimation), _animator(collectorAnimatorController) {}

  void Animate(IBlockModel& movedModel, ICollectorView& collectorView, engine::Vec3 targetPosition,
               IBlockModel* swappedBlock, std::function<void()> OnAnimated) override {
    _move.Animate(movedModel, collectorView, targetPosition, swappedBlock, std::move(OnAnimated));
  }
  float Animate(IBlockModel& model, ICollectorView& collectorView, engine::Vec3 targetPosition) override {
    return _fail.Animate(model, collectorView, targetPosition);
  }
  float FailTime() const override { return _animator.FailTime(); }
  void Fail(ICollectorView& v, engine::Vec3 t) override { _animator.Fail(v, t); }
  void Light(ICollectorView& v) override { _animator.Light(v); }
  float Rotate(ICollectorView& v, engine::Vec3 t) override { return _animator.Rotate(v, t); }
  void TakeDamage(ICollectorView& v) override { _animator.TakeDamage(v); }

 private:
  ICollectorMoveAnimation& _move;
  ICollectorFailMoveAnimation& _fail;
  ICollectorAnimatorController& _animator;
};

}  // namespace board
