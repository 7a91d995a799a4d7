#include "meta/interaction/presentation/interaction_text.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "meta/camera/meta_camera.h"
#include "meta/speech/bubble_dialogs.h"
#include "ui/canvas/window_point.h"
#include "ui/windows/canvas_ui_provider.h"

namespace meta {

ObjectInteractionTextView::ObjectInteractionTextView(engine::GameObject& root)
    : _root(root.Weak()),
      _animation(root.GetComponent<engine::ClipPlayer>()),
      _rect(root.GetComponent<engine::RectTransform>()) {
  if (engine::GameObject* label = root.FindDeep("Label")) _text = label->GetComponent<engine::UiText>();
  if (engine::GameObject* lock = root.FindDeep("Lock")) _lock = lock->Weak();
  if (auto* box = _text ? _text->Owner().GetComponent<engine::RectTransform>() : nullptr) {
    _textSize = box->SizeDelta();
    _textPosition = box->AnchoredPosition();
  }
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
  // Without the lock the text stands in the middle, as far from both sides as it was from
  // the far one, so a hint's longer line keeps inside the tooltip's body.
  auto* box = _text && _root ? _text->Owner().GetComponent<engine::RectTransform>() : nullptr;
  if (!box) return;
  box->SetSizeDelta(shown ? _textSize : engine::Vec2{_textSize.x + 2.0f * std::fabs(_textPosition.x), _textSize.y});
  box->SetAnchoredPosition(shown ? _textPosition : engine::Vec2{0.0f, _textPosition.y});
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
                                                                 IMetaCameraView& camera,
                                                                 const IBubbleDialogStorage* bubbles)
    : _view(view), _canvasUI(canvasUI), _camera(camera), _bubbles(bubbles) {}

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
  _view.SetPosition(ClearOfBubbles({screen.x, screen.y}));
}

// Asked every frame the label plays, so a bubble that comes after the label moves it too.
engine::Vec2 ObjectInteractionTextController::ClearOfBubbles(engine::Vec2 foot) const {
  if (!_bubbles) return foot;
  const float pixels = _canvasUI ? _canvasUI->ScaleFactor() : 1.0f;
  const IObjectInteractionTextView::Reach reach = _view.LabelReach();
  const float up = reach.up * pixels;
  const float top = _camera.ScreenSize().y * kCountersStrip;
  for (const auto& [character, bubble] : _bubbles->AllCharacterBubbles()) {
    const std::optional<engine::ScreenBox> box = bubble ? bubble->ShownBox() : std::nullopt;
    if (!box) continue;
    const engine::ScreenBox label{foot.x - reach.left * pixels, foot.y - up, foot.x + reach.right * pixels, foot.y};
    if (label.Intersect(*box).Empty()) continue;
    const float above = box->y0 - kEdgeMarginPixels;
    foot.y = above - up >= top ? above : box->y1 + kEdgeMarginPixels + up;
  }
  return foot;
}

void ObjectInteractionTextController::CustomUpdate(float) {
  if (_isUnload || !_view.IsAnimationPlaying()) return;
  Place();
}

}  // namespace meta
