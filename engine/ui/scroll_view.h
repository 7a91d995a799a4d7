#pragma once
// A scrolling list: dragging moves the content (a child of the viewport) on the
// enabled axes, clamped so the content never leaves a gap inside the viewport (a
// content smaller than the viewport stays at its top left). With inertia the content
// glides on after the release and slows down. Give the viewport a RectMask so the
// content is clipped to it, and a raycast target so drags between items are caught.

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollView : public Behaviour,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  void SetContent(RectTransform* content);
  // nullptr: this object's own rectangle.
  void SetViewport(RectTransform* viewport);
  RectTransform* Content() const { return content_.Get(); }
  RectTransform* Viewport() const;

  bool Horizontal() const { return horizontal_; }
  bool Vertical() const { return vertical_; }
  void SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool inertia) { inertia_ = inertia; }
  // Fraction of the speed kept after one second of gliding.
  float DecelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float r) { deceleration_ = r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r); }

  // 0..1 on each axis: x 0 at the left end, y 1 at the top end.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // Raised with the normalized position whenever the content moves.
  Event<Vec2> OnValueChanged;

  void OnPointerDown(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void Update(float deltaTime) override;
  void LateUpdate(float deltaTime) override;

 private:
  struct Bounds {
    Rect view;
    Rect content;  // in the viewport's space
  };
  bool GetBounds(Bounds& out) const;
  // Moves the content by `delta` (viewport units) and clamps; returns the part of the
  // move that the clamp took back.
  Vec2 MoveContent(Vec2 delta);
  Vec2 ClampDelta(const Bounds& b) const;

  WeakRef<RectTransform> content_;
  WeakRef<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 frameMove_;
  Vec2 velocity_;
};

}  // namespace engine
