/*
 * Resolves rectangles from the top of the tree down. LayoutSubtree lets an enabled layout group
 * place its children, or else resolves each child from its anchors, then descends with the child's
 * new rectangle. Both routes end in PlacePivot, which writes the object's local position and its
 * rectangle together.
 */
#include "engine/ui/rect_transform.h"

#include <array>
#include <utility>

#include "engine/ui/layout_group.h"

namespace engine {

namespace {

struct Preset {
  std::string_view name;
  Vec2 min, max, pivot;
};

// Equal min and max anchors pin to a point; where they differ, the rectangle follows the parent's
// size on that axis.
constexpr std::array<Preset, 16> kPresets{{
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}},
    {"bottom", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}},
    {"left", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}},
    {"right", {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}},
    {"top-left", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}},
    {"top-right", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},
    {"bottom-left", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"bottom-right", {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}},
    {"stretch", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}},
    {"stretch-top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}},
    {"stretch-bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}},
    {"stretch-middle", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}},
    {"stretch-left", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}},
    {"stretch-right", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}},
    {"stretch-center", {0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}},
}};

// A disabled group counts as none, so its children go back to their anchors and its fit is
// ignored.
LayoutGroup* ActiveGroup(const GameObject& obj) {
  LayoutGroup* g = obj.GetComponent<LayoutGroup>();
  return g && g->Enabled() ? g : nullptr;
}

}  // namespace

// Insets of 10 on each side are (10, 10) and (-10, -10), giving a size delta of -20 and, with a
// centred pivot, position 0. The current pivot is used, so set it first.
void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta_ = offsetMax - offsetMin;
  anchoredPosition_ = {offsetMin.x + sizeDelta_.x * pivot_.x, offsetMin.y + sizeDelta_.y * pivot_.y};
}

// Names must match exactly. An unknown name changes nothing, and a known one leaves position and
// size delta as they were.
bool RectTransform::ApplyPreset(std::string_view preset) {
  for (const Preset& p : kPresets) {
    if (p.name != preset) continue;
    anchorMin_ = p.min;
    anchorMax_ = p.max;
    pivot_ = p.pivot;
    return true;
  }
  return false;
}

Vec2 RectTransform::LayoutSize() const {
  Vec2 size = sizeDelta_;
  if (const LayoutGroup* g = ActiveGroup(Owner()); g && (g->FitWidth() || g->FitHeight())) {
    const Vec2 preferred = g->PreferredSize();
    if (g->FitWidth()) size.x = preferred.x;
    if (g->FitHeight()) size.y = preferred.y;
  }
  return size;
}

void RectTransform::Resolve(const Rect& parent) {
  const Vec2 refMin{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
  const Vec2 span{(anchorMax_.x - anchorMin_.x) * parent.width, (anchorMax_.y - anchorMin_.y) * parent.height};
  Vec2 size = span + sizeDelta_;
  // A fitted axis takes the preferred size outright, replacing both the anchors' span and the size
  // delta.
  if (const LayoutGroup* g = ActiveGroup(Owner()); g && (g->FitWidth() || g->FitHeight())) {
    const Vec2 preferred = g->PreferredSize();
    if (g->FitWidth()) size.x = preferred.x;
    if (g->FitHeight()) size.y = preferred.y;
  }
  // For a parent from -200 with width 400, full stretch, size delta -20 and a centred pivot, the
  // size is 380 and the pivot lands at 0.
  const Vec2 pivotPos{refMin.x + span.x * pivot_.x + anchoredPosition_.x,
                      refMin.y + span.y * pivot_.y + anchoredPosition_.y};
  PlacePivot(pivotPos, size);
}

// Leaves the anchored position and size delta alone, so the anchors still hold their values if the
// group is later disabled.
void RectTransform::Place(Vec2 minCorner, Vec2 size) {
  PlacePivot({minCorner.x + size.x * pivot_.x, minCorner.y + size.y * pivot_.y}, size);
}

void RectTransform::PlacePivot(Vec2 pivotPos, Vec2 size) {
  Vec3& p = Owner().GetTransform().localPosition;
  p.x = pivotPos.x;
  p.y = pivotPos.y;
  // Relative to the pivot: width 100 with pivot 0.5 starts at -50.
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  laidOut_ = true;
}

void LayoutSubtree(GameObject& object, const Rect& rect) {
  LayoutGroup* group = ActiveGroup(object);
  if (group) group->Arrange(rect);
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) {
      // Resolving under an active group would overwrite the place Arrange has just given the
      // child.
      if (!group) rt->Resolve(rect);
      LayoutSubtree(*child, rt->GetRect());
    } else {
      // A plain object has no rectangle of its own; its children lay out in a point.
      LayoutSubtree(*child, Rect{});
    }
  }
}

}  // namespace engine
