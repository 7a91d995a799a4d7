#pragma once
// Drawing mark generators and marks: one view per generator over the box of its cells that
// plays the generator's state clips, and the companion of a mark's block view that keeps
// every mark's idle loop in one phase.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/objects/mark_generator/mark_generator_model.h"
#include "board/objects/mark_generator/mark_generator_view_port.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/layered_block_views.h"
#include "engine/core/event.h"

namespace engine {
class ClipPlayer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IBlockView;
class IBlockViewFactory;
class IVisualEffectsFactory;
class MarkFlyView;

// The clip of each state, played on the view's clip player.
class MarkGeneratorAnimation {
 public:
  struct AnimationInfo {
    EMarkGeneratorState MarkGeneratorState = EMarkGeneratorState::Idle;
    std::string AnimationName;
  };

  engine::ClipPlayer* _animation = nullptr;
  std::vector<AnimationInfo> _animations;

  // A state without an entry, or whose clip the player lacks, leaves the current clip running.
  void PlayAnimation(EMarkGeneratorState state);
  void StopAnimation();
};

class MarkGeneratorView : public AbstractAnimatedView, public IMarkGeneratorView {
 public:
  MarkGeneratorAnimation _markGeneratorAnimation;
  std::vector<MarkFlyView*> _flyingMarks;
  std::vector<std::string> _flyingMarkPaths;  // resolved when first initialised

  const std::vector<MarkFlyView*>& Marks() const override { return _flyingMarks; }
  engine::Transform& Transform() override { return Owner().GetTransform(); }
  void Initialize(IMarkGeneratorModel& generator, ILevelViewTransform& viewTransform,
                  IVisualEffectsFactory* effects) override;
  void PlayAnimation(EMarkGeneratorState state) override { _markGeneratorAnimation.PlayAnimation(state); }
  void StopAnimation() override { _markGeneratorAnimation.StopAnimation(); }
  void StartFollowing(IBlockView& blockView) override;
  void StopFollowing() override;

  void LateUpdate(float deltaTime) override;

 private:
  void Follow();

  bool _isFollowing = false;
  IBlockView* _followBlockView = nullptr;
  engine::Subscription _onModelDestroy;
};

class MarkGeneratorViewController : public IMarkGeneratorViewController,
                                    public ILevelViewInitialize,
                                    public engine::IDisposable {
 public:
  // Without an animated-layer registry the views do not follow the field's show and hide.
  MarkGeneratorViewController(ILevelDataModel<IMarkGeneratorModel>& generators, IBlockViewFactory& blockViewFactory,
                              IVisualEffectsFactory& effects, IAnimatedLayerController* animatedLayerController,
                              std::string markGeneratorView);
  IMarkGeneratorView* GetMarkGeneratorView(const IMarkGeneratorModel& generator) const override;
  void InitView(ILevelViewTransform& levelViewTransform) override { _levelViewTransform = &levelViewTransform; }
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override;

 private:
  void CreateMarkGeneratorView(IMarkGeneratorModel& generator);

  IBlockViewFactory& _blockViewFactory;
  IVisualEffectsFactory& _effects;
  IAnimatedLayerController* _animatedLayerController;
  std::string _template;
  ILevelViewTransform* _levelViewTransform = nullptr;
  std::unordered_map<const IMarkGeneratorModel*, engine::WeakRef<MarkGeneratorView>> _views;
  engine::SubscriptionBag _subscriptions;
};

// The companion of a mark's block view: its idle clip runs in the phase of the game clock, so
// every mark on the board moves together, whenever it was made.
class Mark2View : public BlockViewCompanion {
 public:
  engine::ClipPlayer* _idleAnimation = nullptr;
  std::string _idleAnimationPath;
  std::string _idleClip = "MarkIdle";

 protected:
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override {}
};

// Marks carry no data of their own.
struct MarkData {};

// "MarkGeneratorView" ("clips": "State=Clip, ...", "flyingMarks": child paths, "animation",
// "showAnimName", "hideAnimName") and "Mark2View" ("idleAnimation": child path of the clip
// player, "idleClip").
void RegisterMarkGeneratorComponents(engine::TemplateLibrary& templates);

}  // namespace board
