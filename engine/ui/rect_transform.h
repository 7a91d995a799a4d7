#pragma once
// Rectangles of the interface. A RectTransform gives its object a rectangle relative
// to its parent's rectangle: two anchors (fractions of the parent's size) that the
// rectangle's corners follow, a pivot (the point of the rectangle that sits at the
// object's position), an anchored position (the pivot's offset from the anchors'
// reference point) and a size delta (added to the anchors' span). The layout pass of
// the canvas resolves every rectangle from the top and writes the object's local
// position, so rotation, scale and children keep working through the scene's
// transforms. Coordinates are canvas units, y up; an object's own space has its pivot
// at the origin.

#include <string_view>

#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {

struct Rect {
  float x = 0.0f;  // min corner
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
  void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // Insets of the rectangle's corners from the anchors: min corner (left, bottom) and
  // max corner (right, top) offsets, as stretched panels are usually described.
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Named anchor presets: "center", "top", "bottom", "left", "right", "top-left",
  // "top-right", "bottom-left", "bottom-right", "stretch", "stretch-top",
  // "stretch-bottom", "stretch-middle", "stretch-left", "stretch-right",
  // "stretch-center". Sets the anchors and puts the pivot at the anchored edge.
  bool ApplyPreset(std::string_view preset);

  // The rectangle of the last layout pass, in the object's own space.
  const Rect& GetRect() const { return rect_; }
  Vec2 Size() const { return rect_.Size(); }
  // Whether a layout pass (or a layout group) has placed it yet.
  bool HasLayout() const { return laidOut_; }

  // Resolves the rectangle inside `parentRect` (the parent's own space) by the anchors
  // and places the object. Called by the layout pass; callers that changed a value and
  // need the result before the next pass may call it with the parent's rectangle.
  void Resolve(const Rect& parentRect);
  // Placement by a layout group: the min corner and size in the parent's space.
  void Place(Vec2 minCorner, Vec2 size);
  // The size a layout group gives this child when it does not control it: the size
  // delta, or on a fitted axis the preferred size of this object's own layout group.
  Vec2 LayoutSize() const;

 private:
  void PlacePivot(Vec2 pivotPosition, Vec2 size);
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100.0f, 100.0f};
  Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
  bool laidOut_ = false;
};

// The layout of `object`'s subtree, whose own rectangle is `rect`: its layout group
// places the children it controls, the others follow their anchors; then each child's
// subtree. Inactive objects keep their last rectangles.
void LayoutSubtree(GameObject& object, const Rect& rect);

}  // namespace engine
