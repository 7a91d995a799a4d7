/*
 * Turns child sizes into positions for rows, columns, wrapped lines and grids. PreferredSize only
 * measures, while Arrange takes the finished rectangle and hands each child a corner and a size
 * through Place. Both start from the same Children list, in the owner's child order. With y
 * pointing up, columns and grid rows are laid from the top edge by subtracting.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Reads the enum value as a 3 by 3 table, with the quotient as the row from the top. MiddleRight
// is 5, so column 2 and row 1 give {1, 0.5}; renumbering the enum would break this.
Vec2 AlignmentFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  const int col = i % 3, row = i / 3;
  return {static_cast<float>(col) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

bool LayoutGroup::IsLayoutChild(const GameObject& child) {
  return child.ActiveSelf() && child.GetComponent<RectTransform>() != nullptr;
}

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (const auto& c : Owner().Children())
    if (IsLayoutChild(*c)) out.push_back(c->GetComponent<RectTransform>());
  return out;
}

// Width 100 with padding 10 left and 20 right leaves 70. Nothing is clamped, so padding larger
// than the rectangle gives a negative size.
Rect LayoutGroup::Inner(const Rect& r) const {
  return {r.x + padding_.left, r.y + padding_.bottom, r.width - padding_.left - padding_.right,
          r.height - padding_.bottom - padding_.top};
}

// ---- rows and columns ----

Vec2 LinearLayoutGroup::PreferredSize() const {
  const auto children = Children();
  float along = 0.0f, across = 0.0f;
  for (const RectTransform* c : children) {
    // LayoutSize may ask a nested group for its own PreferredSize, so fitted lists are measured
    // from the inside out.
    const Vec2 s = c->LayoutSize();
    along += vertical_ ? s.y : s.x;
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  if (children.size() > 1) along += spacing_ * static_cast<float>(children.size() - 1);
  const Padding& p = GetPadding();
  const float w = (vertical_ ? across : along) + p.left + p.right;
  const float h = (vertical_ ? along : across) + p.top + p.bottom;
  return {w, h};
}

void LinearLayoutGroup::Arrange(const Rect& rect) {
  auto children = Children();
  if (children.empty()) return;
  // Reversed before the wrap branch, so wrapped lines fill in reverse order too.
  if (reverse_) std::reverse(children.begin(), children.end());
  const Rect inner = Inner(rect);
  if (wrap_) {
    ArrangeWrapped(children, inner);
    return;
  }
  const Vec2 align = AlignmentFraction(ChildAlignment());
  const float available = vertical_ ? inner.height : inner.width;
  const float across = vertical_ ? inner.width : inner.height;
  const bool controlAlong = vertical_ ? controlHeight_ : controlWidth_;
  const bool controlAcross = vertical_ ? controlWidth_ : controlHeight_;
  const float gaps = spacing_ * static_cast<float>(children.size() - 1);
  // With 320 units, three children and spacing 10, the gaps take 20 and each child gets 100. Gaps
  // wider than the space give 0 instead of a negative size.
  const float shared = std::max(0.0f, (available - gaps) / static_cast<float>(children.size()));

  std::vector<Vec2> sizes;
  sizes.reserve(children.size());
  float total = gaps;
  for (const RectTransform* c : children) {
    Vec2 s = c->LayoutSize();
    // References into s, so the writes below change the size that is stored.
    float& a = vertical_ ? s.y : s.x;
    float& b = vertical_ ? s.x : s.y;
    if (controlAlong) a = shared;
    if (controlAcross) b = across;
    total += a;
    sizes.push_back(s);
  }
  if (shrinkToFit_ && !controlAlong) {
    // A total of 400 in 300 units gives 0.75. The factor is also written when it is 1, which
    // restores the scale once the content fits again.
    const float fit = total > available && total > 0.0f ? available / total : 1.0f;
    Vec3& scale = Owner().GetTransform().localScale;
    scale.x = scale.y = fit;
  }
  // Free space along the axis goes before the block by the alignment: rows start at
  // the left, columns at the top.
  const float freeAlong = available - total;
  // Free space may be negative here: a row 100 too long with centre alignment starts 50 before the
  // left edge and overruns both sides equally.
  float cursor = vertical_ ? inner.y + inner.height - freeAlong * (1.0f - align.y) : inner.x + freeAlong * align.x;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    Vec2 min;
    if (vertical_) {
      // Place takes the min corner, the bottom one with y up, so the height comes off before
      // placing and the spacing after.
      cursor -= s.y;
      min = {inner.x + (inner.width - s.x) * align.x, cursor};
      cursor -= spacing_;
    } else {
      min = {cursor, inner.y + (inner.height - s.y) * align.y};
      cursor += s.x + spacing_;
    }
    children[i]->Place(min, s);
  }
}

void LinearLayoutGroup::ArrangeWrapped(const std::vector<RectTransform*>& children, const Rect& inner) const {
  const Vec2 align = AlignmentFraction(ChildAlignment());
  const float available = vertical_ ? inner.height : inner.width;
  const float acrossAlign = vertical_ ? align.x : align.y;
  // Columns go inward from the right edge when the alignment is right, else from the
  // left; rows go down from the top unless the alignment is the bottom.
  const bool fromFar = vertical_ ? acrossAlign > 0.5f : acrossAlign >= 0.5f;
  const float acrossStart = vertical_ ? inner.x : inner.y;
  const float acrossSize = vertical_ ? inner.width : inner.height;
  auto along = [this](const RectTransform* c) { return vertical_ ? c->LayoutSize().y : c->LayoutSize().x; };
  auto thickness = [this](const RectTransform* c) { return vertical_ ? c->LayoutSize().x : c->LayoutSize().y; };
  float lineOffset = 0.0f;
  for (std::size_t first = 0; first < children.size();) {
    std::size_t end = first;
    float length = 0.0f, thick = 0.0f;
    while (end < children.size()) {
      // Spacing counts only between children: in 250 units with spacing 10, children of 100 reach
      // 100, 210, then 320, so the third starts a new line.
      const float next = length + (end > first ? spacing_ : 0.0f) + along(children[end]);
      // A line always takes one child, however long.
      if (end > first && next > available) break;
      length = next;
      thick = std::max(thick, thickness(children[end]));
      ++end;
    }
    const float lineMin = fromFar ? acrossStart + acrossSize - lineOffset - thick : acrossStart + lineOffset;
    // Clamped, unlike in Arrange, so a lone child longer than the space starts at the left or top
    // edge whatever the alignment.
    const float freeAlong = std::max(0.0f, available - length);
    float cursor = vertical_ ? inner.y + inner.height - freeAlong * (1.0f - align.y) : inner.x + freeAlong * align.x;
    for (std::size_t i = first; i < end; ++i) {
      const Vec2 s = children[i]->LayoutSize();
      if (vertical_) {
        cursor -= s.y;
        children[i]->Place({lineMin + (thick - s.x) * acrossAlign, cursor}, s);
        cursor -= spacing_;
      } else {
        children[i]->Place({cursor, lineMin + (thick - s.y) * acrossAlign}, s);
        cursor += s.x + spacing_;
      }
    }
    lineOffset += thick + spacing_;
    first = end;
  }
}

// ---- grid ----

int GridLayoutGroup::ColumnCount(int childCount, float width) const {
  switch (constraint_) {
    case Constraint::FixedColumnCount: return constraintCount_;
    // Rounds up: 7 children in 3 rows give 9 / 3 = 3 columns. SetConstraint keeps the count at 1
    // or more, so this never divides by zero.
    case Constraint::FixedRowCount: return std::max(1, (childCount + constraintCount_ - 1) / constraintCount_);
    case Constraint::Flexible: break;
  }
  const float step = cellSize_.x + spacing_.x;
  if (step <= 0.0f) return std::max(1, childCount);
  // A row has one gap fewer than cells, so one spacing is added before dividing: width 320, cell
  // 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from costing a column on an
  // exact fit.
  return std::max(1, static_cast<int>(std::floor((width + spacing_.x + 0.001f) / step)));
}

Vec2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(Children().size());
  const Padding& p = GetPadding();
  int cols = 1;
  if (constraint_ == Constraint::Flexible) {
    // The width is what the group has now; the rows follow from it.
    const auto* rt = Owner().GetComponent<RectTransform>();
    const float width = rt ? rt->GetRect().width - p.left - p.right : cellSize_.x;
    // A fitted width depends on the column count, so it can't decide it; a near-square block is
    // used instead, 7 children giving 3 columns.
    cols =
        FitWidth() ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))) : ColumnCount(n, width);
  } else {
    cols = ColumnCount(n, 0.0f);
  }
  // Columns beyond the child count would add empty width. With no children this leaves one column
  // and no rows, so the width is still one cell.
  cols = std::max(1, std::min(cols, std::max(1, n)));
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  const float w = static_cast<float>(cols) * cellSize_.x + static_cast<float>(std::max(0, cols - 1)) * spacing_.x;
  const float h = static_cast<float>(rows) * cellSize_.y + static_cast<float>(std::max(0, rows - 1)) * spacing_.y;
  return {w + p.left + p.right, h + p.top + p.bottom};
}

void GridLayoutGroup::Arrange(const Rect& rect) {
  const auto children = Children();
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const Rect inner = Inner(rect);
  // Capped at the child count so that a single short row is aligned as a block of its real width.
  const int cols = std::max(1, std::min(ColumnCount(n, inner.width), n));
  const int rows = (n + cols - 1) / cols;
  const float blockW = static_cast<float>(cols) * cellSize_.x + static_cast<float>(cols - 1) * spacing_.x;
  const float blockH = static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
  const Vec2 align = AlignmentFraction(ChildAlignment());
  const float left = inner.x + (inner.width - blockW) * align.x;
  const float top = inner.y + inner.height - (inner.height - blockH) * (1.0f - align.y);
  for (int i = 0; i < n; ++i) {
    const int col = i % cols, row = i / cols;
    // Row 1 with top 300, cell height 100 and spacing 10 has its min corner at 300 - 110 - 100 =
    // 90.
    const Vec2 min{left + static_cast<float>(col) * (cellSize_.x + spacing_.x),
                   top - static_cast<float>(row) * (cellSize_.y + spacing_.y) - cellSize_.y};
    children[static_cast<std::size_t>(i)]->Place(min, cellSize_);
  }
}

}  // namespace engine
