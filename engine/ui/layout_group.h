#pragma once
// Layout groups place their object's active children that have a RectTransform: in a
// row, in a column or in a grid, inside the object's rectangle less the padding, with
// spacing between them and the block aligned by the child alignment. A group may also
// fit its own rectangle to its content on either axis (lists inside scroll views).

#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0, 0.5 or 1 of the free space on each axis (x from the left, y from the bottom).
Vec2 AlignmentFraction(TextAnchor anchor);

struct Padding {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};

class LayoutGroup : public Component {
 public:
  const Padding& GetPadding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; }
  TextAnchor ChildAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }
  bool FitWidth() const { return fitWidth_; }
  bool FitHeight() const { return fitHeight_; }
  void SetFit(bool width, bool height) {
    fitWidth_ = width;
    fitHeight_ = height;
  }

  // The size the content needs, padding included.
  virtual Vec2 PreferredSize() const = 0;
  // Places the controlled children inside `rect` (the object's own rectangle).
  virtual void Arrange(const Rect& rect) = 0;

  // Whether the group of `child`'s parent places it: active, with a RectTransform.
  static bool IsLayoutChild(const GameObject& child);

 protected:
  std::vector<RectTransform*> Children() const;
  Rect Inner(const Rect& rect) const;

 private:
  Padding padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool fitWidth_ = false;
  bool fitHeight_ = false;
};

// A row (horizontal) or a column (vertical). A controlled axis is the group's to size:
// along the row or column the free space is shared evenly, across it the children
// fill the space; an uncontrolled axis keeps each child's own size.
class LinearLayoutGroup : public LayoutGroup {
 public:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  bool Vertical() const { return vertical_; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool ControlChildWidth() const { return controlWidth_; }
  bool ControlChildHeight() const { return controlHeight_; }
  void SetControlChildSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
  }
  // Children in reverse order (right to left, bottom to top).
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool r) { reverse_ = r; }
  // A child that would cross the end of the space starts a new line (a column beside a
  // column, a row below a row), inward from the edge the alignment names; each line is
  // as thick as its thickest child. Sizes along the axis stay the children's own.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool w) { wrap_ = w; }
  // Children longer together than the space scale the group's object down until they
  // fit (its own scale, which nothing else drives), so a row of any count stays inside
  // its box whole instead of running past both sides; 1 when they fit.
  bool ShrinkToFit() const { return shrinkToFit_; }
  void SetShrinkToFit(bool s) { shrinkToFit_ = s; }

  Vec2 PreferredSize() const override;
  void Arrange(const Rect& rect) override;

 private:
  void ArrangeWrapped(const std::vector<RectTransform*>& children, const Rect& inner) const;

  bool vertical_;
  float spacing_ = 0.0f;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool reverse_ = false;
  bool wrap_ = false;
  bool shrinkToFit_ = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

// Cells of one size, left to right then top to bottom.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 CellSize() const { return cellSize_; }
  void SetCellSize(Vec2 s) { cellSize_ = s; }
  Vec2 Spacing() const { return spacing_; }
  void SetSpacing(Vec2 s) { spacing_ = s; }
  Constraint GetConstraint() const { return constraint_; }
  int ConstraintCount() const { return constraintCount_; }
  void SetConstraint(Constraint c, int count = 1) {
    constraint_ = c;
    constraintCount_ = count < 1 ? 1 : count;
  }

  // Columns for `childCount` children in a row of `width` units.
  int ColumnCount(int childCount, float width) const;

  Vec2 PreferredSize() const override;
  void Arrange(const Rect& rect) override;

 private:
  Vec2 cellSize_{100.0f, 100.0f};
  Vec2 spacing_;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 1;
};

}  // namespace engine
