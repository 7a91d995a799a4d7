/*
 * Shows a ring at the finger and fills it while a long touch builds up on a building with more
 * than one design. The controller listens to the touch events: a long touch's start shows the
 * ring, and its completion or the finger's release hides it. In between, the late update copies
 * the touch progress to the view once a frame. _longTouchInProgress tells whether the ring is up,
 * and both the update and Hide do nothing without it.
 */
#include "meta/buildings/presentation/building_icon.h"

#include <algorithm>

#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/interaction/touch_controller.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/canvas/window_point.h"
#include "ui/view_animations/view_animations.h"
#include "ui/windows/canvas_ui_provider.h"

namespace meta {

void BuildingIconView::SetVisible(bool isVisible) {
  if (auto* fade = Owner().GetComponent<ui::FadingStateAnimation>())
    fade->SetState(isVisible, 1.0f);
  else
    Owner().SetActive(isVisible);
}

// A null parent leaves the icon where it is, as when no attach point is found.
void BuildingIconView::SetParent(engine::GameObject* parent) {
  if (parent) Owner().SetParent(parent, false);
}

void BuildingIconView::SetPosition(engine::Vec3 position) {
  // Our canvases draw in screen space: the point at the canvas's plane distance under the
  // press is the press's own point on the canvas.
  if (!ui::PlaceAtWindowPoint(Owner(), {position.x, position.y})) engine::SetWorldPoint(Owner(), position);
}

// Out-of-range input is clamped, so 1.3 is kept as 1. The value is stored even when there is no
// "Fill" child to show it.
void BuildingIconView::SetProgress(float progress) {
  _progress = std::clamp(progress, 0.0f, 1.0f);
  engine::GameObject* fill = Owner().Find("Fill");
  if (auto* animation = fill ? fill->GetComponent<ui::NormalizedStateAnimation>() : nullptr)
    animation->SetProgress(_progress);
}

BuildingIconController::BuildingIconController(IBuildingIconView& icon, IBuildingsStateStorage& buildingsStateStorage,
                                               ITouchController& touchController, IBuildingIconPicker& picker,
                                               ui::ICanvasUIProvider* canvas)
    : _icon(icon),
      _buildingsStateStorage(buildingsStateStorage),
      _touchController(touchController),
      _picker(picker),
      _canvas(canvas) {
  // The update keeps the highest progress seen, so without this reset a new press would start from
  // the last one's fill.
  _subscriptions += _touchController.OnTouchStart.Subscribe([this](engine::Vec3) { _touchProgress = 0.0f; });
  _subscriptions += _touchController.OnTouchEnd.Subscribe([this](engine::Vec3) { Hide(); });
  _subscriptions += _touchController.OnLongTouchStart.Subscribe([this](engine::Vec3) { OnLongTouchStart(); });
  _subscriptions += _touchController.OnLongTouch.Subscribe([this](engine::Vec3) { Hide(); });
  _icon.SetVisible(false);
}

BuildingIconController::~BuildingIconController() { Dispose(); }

void BuildingIconController::Initialize() {
  if (_canvas) _icon.SetParent(_canvas->FindAttachPoint(ui::EAttachableUiElementType::Panel));
  _icon.SetVisible(false);
}

// The handlers capture this, so they must be gone before the controller is; the destructor calls
// this too.
void BuildingIconController::Dispose() { _subscriptions.Clear(); }

void BuildingIconController::OnLongTouchStart() {
  const engine::Vec3 screen = _touchController.LastTouchPosition();
  if (!AnyActiveBuildingAtPoint(screen)) return;
  _icon.SetVisible(true);
  _icon.SetProgress(_touchProgress);
  _icon.SetPosition(_canvas ? engine::Vec3{screen.x, screen.y, _canvas->PlaneDistance()}
                            : _picker.ScreenToWorldPoint(screen));
  _longTouchInProgress = true;
}

// A release after a short tap also ends up here; the flag keeps it from starting a fade-out on a
// ring that was not shown.
void BuildingIconController::Hide() {
  if (!_longTouchInProgress) return;
  _longTouchInProgress = false;
  _icon.SetVisible(false);
}

bool BuildingIconController::AnyActiveBuildingAtPoint(engine::Vec3 screenPosition) {
  for (IInteractableObjectView* view : _picker.ViewsAt(screenPosition)) {
    for (IObjectInteractionModel* model : view->Interactions()) {
      if (model->InteractionType() != EObjectInteractionType::BuildingDesign) continue;
      auto* building = dynamic_cast<BuildingInteractionModel*>(model);
      // One design leaves nothing to change to, so a building needs at least two, and must be
      // visible, to get the ring.
      if (building && _buildingsStateStorage.GetBuildingVisible(building->BuildingType()) &&
          _buildingsStateStorage.GetBuildingVariantCount(building->BuildingType()) > 1)
        return true;
      // One design interaction is judged per view; if it does not qualify, the search goes on with
      // the next view under the point.
      break;
    }
  }
  return false;
}

void BuildingIconController::CustomLateUpdate(float) {
  if (!_longTouchInProgress) return;
  // The fill cannot run backwards. After 0.25, a reading of 0.4 is shown; a following 0.4 or 0.3
  // leaves the maximum at 0.4, which counts as no advance and hides the ring.
  const float progress = std::max(_touchProgress, _touchController.LongTouchProgress());
  if (progress != _touchProgress) {
    _touchProgress = progress;
    _icon.SetProgress(progress);
    return;
  }
  // The press stopped building up (blocked, or no time passed): the icon ends.
  Hide();
}

void RegisterBuildingIconView(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("BuildingIconView",
                              [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                                return object.AddComponent<BuildingIconView>();
                              });
}

}  // namespace meta
