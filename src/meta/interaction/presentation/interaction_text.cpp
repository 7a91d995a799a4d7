#include "meta/interaction/presentation/interaction_text.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "meta/camera/meta_camera.h"
#include "ui/canvas/window_point.h"
#include "ui/windows/canvas_ui_provider.h"

namespace meta {

ObjectInteractionTextView::ObjectInteractionTextView(engine::GameObject& root)
    : _root(root.Weak()),
      _animation(root.GetComponent<engine::ClipPlayer>()),
      _rect(root.GetComponent<engine::RectTransform>()) {
  if (engine::GameObject* label = root.FindDeep("Label")) _text = label->GetComponent<engine::UiText>();
  if (engine::GameObject* lock = root.FindDeep("Lock")) _lock = lock->Weak();
}

void ObjectInteractionTextView::SetParent(engine::GameObject& parent) {
  engine::GameObject* root = _root.Get();
  if (!root) return;
  root->SetParent(&parent, false);
  root->GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  root->GetTransform().localEulerAngles = {};
}

void ObjectInteractionTextView::SetText(const std::string& text) {
  if (_text && _root) _text->SetText(text);
}

void ObjectInteractionTextView::SetLockShown(bool shown) {
  if (engine::GameObject* lock = _lock.Get()) lock->SetActive(shown);
}

void ObjectInteractionTextView::SetPosition(engine::Vec2 screenPosition) {
  if (engine::GameObject* root = _root.Get()) ui::PlaceAtWindowPoint(*root, screenPosition);
}

bool ObjectInteractionTextView::IsAnimationPlaying() const { return _root && _animation && _animation->IsPlaying(); }

void ObjectInteractionTextView::PlayHide() {
  if (!_root || !_animation) return;
  _animation->Stop();
  _animation->Play();
}

IObjectInteractionTextView::Reach ObjectInteractionTextView::LabelReach() const {
  if (!_root || !_rect) return {};
  const engine::Vec2 size = _rect->SizeDelta();
  const engine::Vec2 pivot = _rect->Pivot();
  return {size.x * pivot.x, size.x * (1.0f - pivot.x), size.y * (1.0f - pivot.y)};
}

ObjectInteractionTextController::ObjectInteractionTextController(IObjectInteractionTextView& view,
                                                                 ui::ICanvasUIProvider* canvasUI,
                                                                 IMetaCameraView& camera)
    : _view(view), _canvasUI(canvasUI), _camera(camera) {}

void ObjectInteractionTextController::Initialize() {
  if (engine::GameObject* panel = _canvasUI ? _canvasUI->FindAttachPoint(ui::EAttachableUiElementType::Panel) : nullptr)
    _view.SetParent(*panel);
  _view.SetText({});
}

void ObjectInteractionTextController::Show(engine::Vec2 screenPosition, const std::string& text, bool locked) {
  if (_view.IsAnimationPlaying()) return;
  _view.SetText(text);
  _view.SetLockShown(locked);
  const engine::Vec2 screen = _camera.ScreenSize();
  if (screen.x > 0.0f && screen.y > 0.0f) {
    const float pixels = _canvasUI ? _canvasUI->ScaleFactor() : 1.0f;
    const IObjectInteractionTextView::Reach reach = _view.LabelReach();
    const float left = reach.left * pixels + kEdgeMarginPixels;
    const float right = screen.x - reach.right * pixels - kEdgeMarginPixels;
    if (left <= right) screenPosition.x = std::clamp(screenPosition.x, left, right);
    screenPosition.y = std::max(screenPosition.y, screen.y * kCountersStrip + reach.up * pixels);
  }
  // The spot on the ground under the finger, so the label stays on it while the camera moves.
  const CameraRay ray = _camera.ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
  _worldPosition = std::fabs(ray.direction.y) > 1e-6f
                       ? ray.origin + ray.direction * (-ray.origin.y / ray.direction.y)
                       : _camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
  _view.PlayHide();
  Place();
}

void ObjectInteractionTextController::Place() {
  const engine::Vec3 screen = _camera.WorldToScreenPoint(_worldPosition);
  _view.SetPosition({screen.x, screen.y});
}

void ObjectInteractionTextController::CustomUpdate(float) {
  if (_isUnload || !_view.IsAnimationPlaying()) return;
  Place();
}

}  // namespace meta
