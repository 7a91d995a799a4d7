#include "meta/interaction/presentation/interaction_text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/world/world_space.h"
#include "meta/camera/meta_camera.h"

namespace meta {

ObjectInteractionTextView::ObjectInteractionTextView(engine::GameObject& root) : _root(root.Weak()) {
  if (engine::GameObject* label = root.FindDeep("Label")) _label = label->GetComponent<engine::TextRenderer>();
  if (engine::GameObject* lock = root.FindDeep("Lock")) _lock = lock->Weak();
  std::vector<engine::SpriteRenderer*> sprites;
  root.GetComponentsInChildren(sprites);
  for (engine::SpriteRenderer* s : sprites) {
    _sprites.emplace_back(s, s->GetColor().a);
    // The label's local layout: children of the root, placed by their local positions.
    const engine::Vec2 size = s->Size().value_or(engine::Vec2{});
    const engine::Vec3 at = s->Owner().GetTransform().localPosition;
    _reach.left = std::max(_reach.left, size.x / 2 - at.x);
    _reach.right = std::max(_reach.right, size.x / 2 + at.x);
    _reach.up = std::max(_reach.up, at.y + size.y / 2 + kRiseUnits);
  }
  std::vector<engine::TextRenderer*> texts;
  root.GetComponentsInChildren(texts);
  for (engine::TextRenderer* t : texts) _texts.emplace_back(t, t->GetColor().a);
  ApplyClip();
}

void ObjectInteractionTextView::SetText(const std::string& text) {
  if (_label && _root) _label->SetText(text);
}

void ObjectInteractionTextView::SetLockShown(bool shown) {
  if (engine::GameObject* lock = _lock.Get()) lock->SetActive(shown);
}

void ObjectInteractionTextView::SetPosition(engine::Vec3 worldPosition) {
  _anchor = worldPosition;
  ApplyClip();
}

void ObjectInteractionTextView::PlayHide() {
  _time = 0.0f;
  ApplyClip();
}

void ObjectInteractionTextView::Advance(float deltaTime) {
  if (!IsAnimationPlaying()) return;
  _time = std::min(kClipSeconds, _time + deltaTime);
  ApplyClip();
}

void ObjectInteractionTextView::SetScale(float scale) {
  if (engine::GameObject* root = _root.Get()) root->GetTransform().localScale = {scale, scale, scale};
}

void ObjectInteractionTextView::ApplyClip() {
  engine::GameObject* root = _root.Get();
  if (!root) return;
  const bool playing = IsAnimationPlaying();
  root->SetActive(playing);
  if (!playing) return;
  const float fadeIn = std::clamp(_time / kFadeInSeconds, 0.0f, 1.0f);
  const float fadeOut = std::clamp((kClipSeconds - _time) / kFadeOutSeconds, 0.0f, 1.0f);
  const float alpha = std::min(fadeIn, fadeOut);
  for (auto& [sprite, full] : _sprites) {
    engine::Color c = sprite->GetColor();
    c.a = static_cast<std::uint8_t>(std::lround(full * alpha));
    sprite->SetColor(c);
  }
  for (auto& [text, full] : _texts) {
    engine::Color c = text->GetColor();
    c.a = static_cast<std::uint8_t>(std::lround(full * alpha));
    text->SetColor(c);
  }
  engine::SetWorldPoint(*root, _anchor + engine::Vec3{0.0f, kRiseUnits * (_time / kClipSeconds), 0.0f});
}

ObjectInteractionTextController::ObjectInteractionTextController(IObjectInteractionTextView& view,
                                                                 IMetaCameraView& camera)
    : _view(view), _camera(camera) {
  _view.SetText({});
}

void ObjectInteractionTextController::Show(engine::Vec2 screenPosition, const std::string& text, bool locked) {
  if (_view.IsAnimationPlaying()) return;
  _view.SetText(text);
  _view.SetLockShown(locked);
  // The label keeps one size on screen: the reference zoom's pixels per world unit.
  const engine::Vec2 screen = _camera.ScreenSize();
  if (screen.x > 0.0f && screen.y > 0.0f) {
    const float pixels = screen.y / (2.0f * kReferenceZoom);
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
  const float zoom = _camera.Zoom();
  if (zoom > 0.0f) _view.SetScale(zoom / kReferenceZoom);
  _view.SetPosition(_worldPosition);
}

void ObjectInteractionTextController::CustomUpdate(float deltaTime) {
  if (_isUnload || !_view.IsAnimationPlaying()) return;
  _view.Advance(deltaTime);
  Place();
}

}  // namespace meta
