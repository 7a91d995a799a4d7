#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace engine {

void ScrollView::SetContent(RectTransform* content) {
  content_ = content ? content->Owner().Weak(content) : WeakRef<RectTransform>{};
}

void ScrollView::SetViewport(RectTransform* viewport) {
  viewport_ = viewport ? viewport->Owner().Weak(viewport) : WeakRef<RectTransform>{};
}

RectTransform* ScrollView::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return Owner().GetComponent<RectTransform>();
}

bool ScrollView::GetBounds(Bounds& out) const {
  const RectTransform* content = content_.Get();
  const RectTransform* view = Viewport();
  // Before the first layout pass the rectangles mean nothing yet.
  if (!content || !view || !content->HasLayout() || !view->HasLayout()) return false;
  out.view = view->GetRect();
  // The content is a child of the viewport: its rectangle sits at its local position.
  const Vec3 p = content->Owner().GetTransform().localPosition;
  const Rect c = content->GetRect();
  out.content = {c.x + p.x, c.y + p.y, c.width, c.height};
  return true;
}

Vec2 ScrollView::ClampDelta(const Bounds& b) const {
  Vec2 d;
  if (b.content.width <= b.view.width) {
    d.x = b.view.x - b.content.x;  // pinned to the left
  } else if (b.content.x > b.view.x) {
    d.x = b.view.x - b.content.x;
  } else if (b.content.x + b.content.width < b.view.x + b.view.width) {
    d.x = b.view.x + b.view.width - (b.content.x + b.content.width);
  }
  const float viewTop = b.view.y + b.view.height, contentTop = b.content.y + b.content.height;
  if (b.content.height <= b.view.height) {
    d.y = viewTop - contentTop;  // pinned to the top
  } else if (contentTop < viewTop) {
    d.y = viewTop - contentTop;
  } else if (b.content.y > b.view.y) {
    d.y = b.view.y - b.content.y;
  }
  if (!horizontal_) d.x = 0.0f;
  if (!vertical_) d.y = 0.0f;
  return d;
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
  RectTransform* content = content_.Get();
  Bounds b;
  if (!content || !GetBounds(b)) return {};
  if (!horizontal_) delta.x = 0.0f;
  if (!vertical_) delta.y = 0.0f;
  b.content.x += delta.x;
  b.content.y += delta.y;
  const Vec2 clamp = ClampDelta(b);
  const Vec2 move = delta + clamp;
  if (move.x == 0.0f && move.y == 0.0f) return clamp;
  content->SetAnchoredPosition(content->AnchoredPosition() + move);
  // Placed at once, so reads before the next layout pass see the new place.
  Vec3& p = content->Owner().GetTransform().localPosition;
  p.x += move.x;
  p.y += move.y;
  OnValueChanged.Raise(NormalizedPosition());
  return clamp;
}

Vec2 ScrollView::NormalizedPosition() const {
  Bounds b;
  if (!GetBounds(b)) return {};
  const float spanX = b.content.width - b.view.width, spanY = b.content.height - b.view.height;
  return {spanX > 0.0f ? (b.view.x - b.content.x) / spanX : 0.0f,
          spanY > 0.0f ? (b.view.y - b.content.y) / spanY : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  Bounds b;
  if (!GetBounds(b)) return;
  const float spanX = b.content.width - b.view.width, spanY = b.content.height - b.view.height;
  Vec2 delta;
  if (spanX > 0.0f) delta.x = (b.view.x - n.x * spanX) - b.content.x;
  if (spanY > 0.0f) delta.y = (b.view.y - n.y * spanY) - b.content.y;
  velocity_ = {};
  MoveContent(delta);
}

void ScrollView::OnPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(PointerEventData& e) {
  const RectTransform* view = Viewport();
  const RectTransform* content = content_.Get();
  if (!view || !content) return;
  // From where the finger went down, so the content stays under it.
  const auto local = WindowToLocal(view->Owner(), e.pressPosition);
  if (!local) return;
  dragging_ = true;
  pointerStart_ = *local;
  contentStart_ = content->AnchoredPosition();
  velocity_ = {};
  frameMove_ = {};
}

void ScrollView::OnDrag(PointerEventData& e) {
  const RectTransform* view = Viewport();
  const RectTransform* content = content_.Get();
  if (!dragging_ || !view || !content) return;
  const auto local = WindowToLocal(view->Owner(), e.position);
  if (!local) return;
  // Where the drag puts the content, relative to where it is now.
  const Vec2 wanted = contentStart_ + (*local - pointerStart_);
  const Vec2 before = content->AnchoredPosition();
  MoveContent(wanted - before);
  frameMove_ = frameMove_ + (content->AnchoredPosition() - before);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::Update(float) {
  const float dt = Owner().GetScene().Clock().unscaledDeltaTime;
  if (dt <= 0.0f) return;
  if (dragging_) {
    // The speed of the last frames, for the glide after the release.
    const Vec2 now = frameMove_ * (1.0f / dt);
    const float k = std::min(1.0f, dt * 10.0f);
    velocity_ = velocity_ + (now - velocity_) * k;
    frameMove_ = {};
    return;
  }
  if (!inertia_) {
    velocity_ = {};
    return;
  }
  if (velocity_.x == 0.0f && velocity_.y == 0.0f) return;
  velocity_ = velocity_ * std::pow(deceleration_, dt);
  if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
  if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
  const Vec2 clamp = MoveContent(velocity_ * dt);
  // The glide stops at an end.
  if (clamp.x != 0.0f) velocity_.x = 0.0f;
  if (clamp.y != 0.0f) velocity_.y = 0.0f;
}

void ScrollView::LateUpdate(float) {
  // Content that changed size (items added or removed) is brought back inside.
  Bounds b;
  if (dragging_ || !GetBounds(b)) return;
  const Vec2 d = ClampDelta(b);
  if (d.x != 0.0f || d.y != 0.0f) MoveContent({0.0f, 0.0f});
}

}  // namespace engine
