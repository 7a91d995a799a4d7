#pragma once
// The portals' pictures: the entry and exit markers, and the animator that shrinks a
// block into the entry and grows it back at the exit, ending its move there.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "board/model/level_data.h"
#include "board/objects/portal/portals.h"
#include "board/ports/block_animator.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

namespace board {

// One portal marker.
class IBlockPortalView {
 public:
  virtual ~IBlockPortalView() = default;
  // The marker's object, which the view controller parents and places.
  virtual engine::GameObject& Object() const = 0;
  // Restarts the marker's effect.
  virtual void Activate() = 0;
  // Destroys the marker's object when it still exists.
  virtual void Dispose() = 0;
};

class BlockPortalView : public AbstractAnimatedView, public IBlockPortalView {
 public:
  engine::GameObject& Object() const override { return Owner(); }
  // Switches the effect object off and on again.
  void Activate() override;
  void Dispose() override;

  // The child that holds the effect; none: the marker has no effect.
  std::string effectName = "Effect";
};

class IBlockPortalViewFactory {
 public:
  virtual ~IBlockPortalViewFactory() = default;
  // A new copy of the entry (exit) template; the reference reports when it is destroyed.
  virtual engine::WeakRef<BlockPortalView> CreateViewPortalIn() = 0;
  virtual engine::WeakRef<BlockPortalView> CreateViewPortalOut() = 0;
};

class BlockPortalViewFactory : public IBlockPortalViewFactory {
 public:
  BlockPortalViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene, std::string portalInView,
                         std::string portalOutView);
  engine::WeakRef<BlockPortalView> CreateViewPortalIn() override { return Create(_portalInView); }
  engine::WeakRef<BlockPortalView> CreateViewPortalOut() override { return Create(_portalOutView); }

 private:
  engine::WeakRef<BlockPortalView> Create(const std::string& templateName);

  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  std::string _portalInView;
  std::string _portalOutView;
};

class IPortalViewController {
 public:
  virtual ~IPortalViewController() = default;
  // The (entry, exit) markers of one of the current level's portals; none for a marker that
  // is gone.
  virtual std::pair<IBlockPortalView*, IBlockPortalView*> GetPortalViews(const BlockPortalData& portal) const = 0;
};

class PortalViewController : public IPortalViewController, public ILevelViewInitialize {
 public:
  // `animatedLayerController` may be none.
  PortalViewController(IBlockPortalViewFactory& portalViewFactory, IAnimatedLayerController* animatedLayerController)
      : _portalViewFactory(portalViewFactory), _animatedLayerController(animatedLayerController) {}

  std::pair<IBlockPortalView*, IBlockPortalView*> GetPortalViews(const BlockPortalData& portal) const override;
  void InitView(ILevelViewTransform& root) override;
  // Replaces every marker by those of the level just built.
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;

 private:
  using Pair = std::pair<engine::WeakRef<BlockPortalView>, engine::WeakRef<BlockPortalView>>;
  void DisposeAll();
  engine::WeakRef<BlockPortalView> Place(engine::WeakRef<BlockPortalView> view, Vector2Int cell);

  IBlockPortalViewFactory& _portalViewFactory;
  IAnimatedLayerController* _animatedLayerController;
  ILevelViewTransform* _levelView = nullptr;
  engine::WeakRef<engine::GameObject> _portalsRoot;
  // Keyed by the record: the current level's record names its portal everywhere.
  std::unordered_map<const BlockPortalData*, Pair> _portals;
};

class BlockPortalAnimator : public IBlockPortalAnimator,
                            public app::IOrderUpdatable,
                            public app::IUpdatable,
                            public IBlockAnimator,
                            public engine::IDisposable {
 public:
  static constexpr std::int32_t kOrder = 4;
  // The change of the view's scale per second.
  static constexpr float kSpeed = 20.0f;
  static constexpr engine::Vec3 _minScale{0.3f, 0.3f, 0.3f};

  BlockPortalAnimator(ILevelModel& level, ILevelViewController& levelView, IPortalViewController& portalViews,
                      const engine::ITimeSource& time);

  void AnimateMovement(IBlockModel& block, const BlockPortalData& portal) override;

  std::int32_t Order() const override { return kOrder; }
  // Advances every passage; stages change and passages end only here.
  void CustomFixedUpdate(float deltaTime) override;
  void CustomUpdate(float deltaTime) override;
  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel& block) const override { return _hashBlockAnimation.count(&block) != 0; }
  // Forgets every passage without any event.
  void StopAllAnimations() override;
  void Dispose() override;

 private:
  struct BlockAnimation {
    std::shared_ptr<IBlockModel> Block;
    // None: a block without a view passes in two fixed steps.
    IBlockView* View = nullptr;
    engine::Vec3 Target;
    float Speed = kSpeed;
    std::int32_t Stage = 0;
    const BlockPortalData* Portal = nullptr;
    double LastTime = 0.0;
  };

  void Advance(BlockAnimation& animation, double now) const;
  bool AtGoal(const BlockAnimation& animation) const;
  void Remove(const std::shared_ptr<BlockAnimation>& animation);

  ILevelViewController& _levelView;
  IPortalViewController& _portalViews;
  const engine::ITimeSource& _time;
  std::vector<std::shared_ptr<BlockAnimation>> _animations;
  std::unordered_map<const IBlockModel*, std::shared_ptr<BlockAnimation>> _hashBlockAnimation;
  engine::Subscription _onBlockDestroy;
};

}  // namespace board
