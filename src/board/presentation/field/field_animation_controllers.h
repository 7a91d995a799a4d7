#pragma once
// The registry of board layers that show and hide with the field, the controller that
// plays both directions, and the in-level panels that go with them.

#include <vector>

#include "board/model/level_loading.h"
#include "board/ports/field_animation_controller.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"
#include "ui/windows/panel_base.h"

namespace app {
class ICurtainsController;
}

namespace board {

// The goals panel and the tool panel of a level; their areas implement these, and a
// scene without them shows and hides nothing.
class ICoreLevelGoalsPanelView : public ui::IPanelView {};
class ICoreToolPanelView : public ui::IPanelView {};

class AnimatedLayerController : public IAnimatedLayerController, public engine::IDisposable {
 public:
  void SubscribeView(AbstractAnimatedView& view) override;
  void UnsubscribeView(AbstractAnimatedView& view) override;
  std::vector<AbstractAnimatedView*> GetViews() const override;
  void Clear() override { _views.clear(); }
  void CheckNulls() override;
  void Dispose() override { Clear(); }

 private:
  // Weak: a layer's object may go while it is registered.
  std::vector<engine::WeakRef<AbstractAnimatedView>> _views;
};

class FieldAnimationController : public IFieldAnimationController, public ILevelLoadingEnd {
 public:
  FieldAnimationController(IAnimatedLayerController& layers, std::vector<IAnimatedViewController*> controllers)
      : _layers(layers), _controllers(std::move(controllers)) {}
  void AnimatedShow() override;
  void AnimatedHide() override;
  void OnLevelLoadingEnd() override { AnimatedShow(); }

 private:
  IAnimatedLayerController& _layers;
  std::vector<IAnimatedViewController*> _controllers;
};

class PanelAnimationController : public IAnimatedViewController, public engine::IDisposable {
 public:
  // Any of the three may be absent.
  PanelAnimationController(app::ICurtainsController* curtains, ui::IPanelView* goalsPanel, ui::IPanelView* toolPanel);
  void Show() override;
  void Hide() override;
  void Dispose() override { _curtainsSubscription.Reset(); }

 private:
  ui::IPanelView* _goalsPanel;
  ui::IPanelView* _toolPanel;
  engine::Subscription _curtainsSubscription;
};

}  // namespace board
