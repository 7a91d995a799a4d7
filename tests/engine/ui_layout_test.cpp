/*
 * Checks canvas scaling, anchored rectangles and layout groups against numbers worked out by hand.
 * The tests set sizes, anchors or group options, run a layout pass through UpdateLayout or
 * LayoutSubtree, and only then read the result; a changed setting is followed by another pass
 * before the next check. Rectangles are compared in the parent's space, where y points up, so a
 * rectangle's y is its bottom edge. The group tests share one 400 x 300 parent, built anew for
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// The object's rectangle in its parent's space.
Rect InParent(const GameObject& obj) {
  // GetRect is in the object's own space, so localPosition is added to move it into the parent's.
  // Scale and rotation are left out, which suits only objects that have neither. The object must
  // have a RectTransform.
  const Rect r = obj.GetComponent<RectTransform>()->GetRect();
  const auto& p = obj.GetTransform().localPosition;
  return {r.x + p.x, r.y + p.y, r.width, r.height};
}

// These are non-fatal checks, so one failure reports all the edges that are off. The tolerance of
// 0.01 units absorbs float rounding.
void ExpectRect(const Rect& got, const Rect& want, const std::string& label) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << label;
  EXPECT_NEAR(got.y, want.y, 0.01f) << label;
  EXPECT_NEAR(got.width, want.width, 0.01f) << label;
  EXPECT_NEAR(got.height, want.height, 0.01f) << label;
}

// A screen in pixels and a match value, with the pixels per canvas unit and the canvas size in
// units that must follow. The size is the screen divided by the scale: 540 / 0.5 = 1080.
struct ScaleCase {
  int width, height;
  float match;
  float scale;
  Vec2 canvasSize;
};

// Match 0 takes the width ratio, 1 the height ratio, and values between blend them geometrically,
// not by a plain average. For 1080 x 2340 the ratios are 1 and 2340 / 1920 = 1.21875; at 0.5 the
// scale is the square root of their product, 1.10397, where an average would give 1.10938.
TEST(CanvasScaling, FollowsTheWidthOrHeightMatchOfTheScreen) {
  const std::vector<ScaleCase> cases = {
      {1080, 1920, 0.5f, 1.0f, {1080.0f, 1920.0f}},      // the reference itself
      {540, 960, 0.5f, 0.5f, {1080.0f, 1920.0f}},        // the desktop window: same layout, half size
      {1080, 2340, 0.5f, 1.10397f, {978.29f, 2119.6f}},  // tall phone, blend
      {1080, 2340, 0.0f, 1.0f, {1080.0f, 2340.0f}},      // width kept, more height
      {1080, 2340, 1.0f, 1.21875f, {886.15f, 1920.0f}},  // height kept, narrower
      {1536, 2048, 0.5f, 1.23168f, {1247.07f, 1662.77f}},
      {1536, 2048, 1.0f, 1.066667f, {1440.0f, 1920.0f}},  // tablet by height: wider canvas
      {1536, 2048, 0.0f, 1.422222f, {1080.0f, 1440.0f}},  // tablet by width: shorter canvas
  };
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({1080, 1920});
  for (const ScaleCase& c : cases) {
    const std::string label =
        std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
    // One canvas serves every case, so both inputs are set again before the layout is updated.
    canvas.SetMatchWidthOrHeight(c.match);
    canvas.SetScreenSize(c.width, c.height);
    canvas.UpdateLayout();
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << label;
    EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 0.05f) << label;
    EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 0.05f) << label;
  }
}

// The match of 1 leaves only heights to compare: 960 pixels give scale 1 with no reference, 960 /
// 1280 = 0.75 with the scene's, and 960 / 1920 = 0.5 with the canvas's own. The reference is
// looked up again on each update, so one set later still takes effect.
TEST(CanvasScaling, WithoutItsOwnReferenceTheScenesCountsThenTheScreens) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
  canvas.SetMatchWidthOrHeight(1.0f);
  canvas.SetScreenSize(540, 960);
  canvas.UpdateLayout();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f) << "neither: a canvas unit per pixel";
  EXPECT_FLOAT_EQ(canvas.Size().y, 960.0f);
  scene.SetDefaultView({Vec2{720, 1280}});
  canvas.UpdateLayout();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.75f);
  EXPECT_FLOAT_EQ(canvas.Size().y, 1280.0f);
  canvas.SetReferenceResolution({1080, 1920});
  canvas.UpdateLayout();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f) << "its own reference wins";
}

TEST(CanvasScaling, ATopCounterStaysAtTheTopOfEveryScreen) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1080, 1920}, {1080, 2340}, {1536, 2048}}) {
    uitest::UiFixture ui(w, h);
    GameObject& canvasObj = ui.MakeCanvas("Canvas");
    auto& canvas = *canvasObj.GetComponent<engine::Canvas>();
    GameObject& pill = uitest::UiFixture::Box(canvasObj, "Coins", {0, -40}, {360, 110});
    // The preset moves the anchor and pivot to the top edge but must keep the position and size
    // given to Box, since the checks below still count on -40 and 360.
    pill.GetComponent<RectTransform>()->ApplyPreset("top");
    canvas.SetScreenSize(w, h);
    canvas.UpdateLayout();
    const engine::Affine2 m = canvas.ObjectToScreen(pill);
    const Rect r = pill.GetComponent<RectTransform>()->GetRect();
    // y + height is the top edge in canvas space, where y points up. ObjectToScreen flips the
    // axis, so the offset of -40 units comes out as 40 * s pixels below the top of the screen.
    const Vec2 topCentre = m.Apply({r.x + r.width * 0.5f, r.y + r.height});
    const float s = canvas.ScaleFactor();
    EXPECT_NEAR(topCentre.x, w * 0.5f, 0.01f) << w << "x" << h;
    EXPECT_NEAR(topCentre.y, 40.0f * s, 0.01f) << w << "x" << h;
    EXPECT_NEAR(r.width * s, 360.0f * s, 0.01f);
  }
}

// The size is the anchor span plus sizeDelta, and the pivot lands at the anchor plus
// anchoredPosition. For the inset corner the anchor is (500, 300), the pivot (490, 280), and
// subtracting 100 x 50 gives a lower left of (390, 230). For the stretched case the width is 1000
// - 40 = 960.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // in the parent's space; the parent is 1000 x 600 around its centre
};

TEST(RectTransformLayout, AnchorsAndPivotsPlaceTheRectangle) {
  const std::vector<AnchorCase> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
      {"pivot at the lower left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {0, 0, 100, 50}},
      {"top right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 230, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {-480, -270, 960, 540}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 80}, {-450, -270, 900, 80}},
      {"half width, hanging from the middle",
       {0.25f, 0.5f},
       {0.75f, 0.5f},
       {0.5f, 1},
       {0, 0},
       {0, 100},
       {-250, -100, 500, 100}},
      {"moved pivot keeps the anchored point",
       {0, 0.5f},
       {0, 0.5f},
       {0, 0.5f},
       {20, 0},
       {200, 100},
       {-480, -50, 200, 100}},
  };
  engine::FrameClock clock;
  engine::Scene scene(clock);
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = parent.CreateChild("Child");
  auto& rt = child.AddComponent<RectTransform>();
  for (const AnchorCase& c : cases) {
    // The child is reused, so all five inputs are set in each round; one left out would carry over
    // from the previous case.
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rt.SetSizeDelta(c.sizeDelta);
    // The parent's rectangle is passed in directly, so the parent needs no RectTransform of its
    // own here.
    engine::LayoutSubtree(parent, {-500, -300, 1000, 600});
    ExpectRect(InParent(child), c.expected, c.name);
  }
}

TEST(RectTransformLayout, OffsetsAndNestingFollowTheParentSize) {
  uitest::UiFixture ui;
  GameObject& canvasObj = ui.MakeCanvas("Canvas");
  auto& canvas = *canvasObj.GetComponent<engine::Canvas>();
  GameObject& panel = uitest::UiFixture::Box(canvasObj, "Panel", {0, 0}, {800, 1000});
  GameObject& body = uitest::UiFixture::Box(panel, "Body", {}, {});
  auto& bodyRt = *body.GetComponent<RectTransform>();
  bodyRt.ApplyPreset("stretch");
  // In the 800 x 1000 panel the left edge is -400 + 40 = -360 and the bottom -500 + 200 = -300;
  // 720 x 640 remain after the insets.
  bodyRt.SetOffsets({40, 200}, {-40, -160});  // insets: left, bottom, right, top
  canvas.SetScreenSize(1080, 1920);
  canvas.UpdateLayout();
  ExpectRect(InParent(body), {-360, -300, 720, 640}, "stretched body");

  // Growing the panel grows the stretched body by the same amount.
  panel.GetComponent<RectTransform>()->SetSizeDelta({900, 1200});
  canvas.UpdateLayout();
  ExpectRect(InParent(body), {-410, -400, 820, 840}, "after the panel grew");

  // An inactive object keeps its last rectangle; it follows again once active.
  panel.SetActive(false);
  // The new size is set while the panel is inactive: the next update must skip the subtree, and
  // the one after reactivation must pick the size up, leaving 400 - 80 = 320 by 400 - 360 = 40.
  panel.GetComponent<RectTransform>()->SetSizeDelta({400, 400});
  canvas.UpdateLayout();
  ExpectRect(InParent(body), {-410, -400, 820, 840}, "inactive");
  panel.SetActive(true);
  canvas.UpdateLayout();
  ExpectRect(InParent(body), {-160, 0, 320, 40}, "active again");
}

// Holds a 400 x 300 group object to which each test adds the layout group it needs. The clock is
// declared before the scene and the scene before the parent, because members are initialised in
// that order and each is needed by the next.
class LayoutGroupTest : public ::testing::Test {
 protected:
  LayoutGroupTest() : scene_(clock_), parent_(scene_.CreateObject("Group")) {
    parent_.AddComponent<RectTransform>().SetSizeDelta({400, 300});
  }
  GameObject& Child(Vec2 size) {
    // The count is read before the child is added, so names run Child0, Child1 and so on.
    GameObject& c = parent_.CreateChild("Child" + std::to_string(parent_.ChildCount()));
    c.AddComponent<RectTransform>().SetSizeDelta(size);
    return c;
  }
  void Layout() {
    auto& rt = *parent_.GetComponent<RectTransform>();
    // The group is first resolved against an area of its own size, which centres it on the origin.
    // Its rectangle then goes to LayoutSubtree, which places the children.
    rt.Resolve({-200, -150, 400, 300});
    engine::LayoutSubtree(parent_, rt.GetRect());
  }
  engine::FrameClock clock_;
  engine::Scene scene_;
  GameObject& parent_;
};

// With 10 of padding the inner area runs from -190 to 190 and from -140 to 140. The first child's
// bottom is 140 - 40 = 100, the second's 100 - 5 - 60 = 35. The inactive child takes neither
// height nor spacing, so the third sits at 35 - 5 - 20 = 10.
TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithPaddingAndSpacing) {
  auto& g = parent_.AddComponent<engine::VerticalLayoutGroup>();
  g.SetPadding({10, 10, 10, 10});
  g.SetSpacing(5);
  GameObject& a = Child({100, 40});
  GameObject& b = Child({200, 60});
  GameObject& hidden = Child({300, 300});
  hidden.SetActive(false);  // left out of the layout
  GameObject& c = Child({50, 20});
  Layout();
  ExpectRect(InParent(a), {-190, 100, 100, 40}, "first");
  ExpectRect(InParent(b), {-190, 35, 200, 60}, "second");
  ExpectRect(InParent(c), {-190, 10, 50, 20}, "third, after the inactive one");

  g.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  Layout();
  // 130 units of content in 280: the block starts 75 below the inner top.
  ExpectRect(InParent(a), {-50, 25, 100, 40}, "centred first");
  // The block runs from 65 down to 65 - 130 = -65. Children are also centred one by one across the
  // column, hence x = -25 for a width of 50.
  ExpectRect(InParent(c), {-25, -65, 50, 20}, "centred last");
}

TEST_F(LayoutGroupTest, HorizontalSharesTheRowWhenItControlsSizes) {
  auto& g = parent_.AddComponent<engine::HorizontalLayoutGroup>();
  g.SetPadding({10, 10, 10, 10});
  g.SetSpacing(5);
  g.SetChildAlignment(engine::TextAnchor::LowerRight);
  GameObject& a = Child({100, 40});
  GameObject& b = Child({250, 60});
  Layout();
  // 355 units of 380: the row is pushed right by 25 and sits on the bottom.
  ExpectRect(InParent(a), {-165, -140, 100, 40}, "right-aligned first");
  ExpectRect(InParent(b), {-60, -140, 250, 60}, "right-aligned second");

  // Once the group controls sizes, the children's own widths no longer count: both get (380 - 5) /
  // 2 = 187.5 and the full inner height of 280.
  g.SetControlChildSize(true, true);
  Layout();
  ExpectRect(InParent(a), {-190, -140, 187.5f, 280}, "shared first");
  ExpectRect(InParent(b), {2.5f, -140, 187.5f, 280}, "shared second");
}

// A column is as wide as its widest child, and the spacing of 10 also separates columns. The first
// column is 100 wide and ends at 190, so the next one ends at 190 - 100 - 10 = 80 and c starts at
// -20.
TEST_F(LayoutGroupTest, AWrappingColumnStartsTheNextColumnInwardFromItsEdge) {
  auto& g = parent_.AddComponent<engine::VerticalLayoutGroup>();
  g.SetPadding({10, 10, 10, 10});
  g.SetSpacing(10);
  g.SetChildAlignment(engine::TextAnchor::UpperRight);
  g.SetWrap(true);
  GameObject& a = Child({100, 100});
  GameObject& b = Child({80, 120});
  GameObject& c = Child({100, 100});
  GameObject& tall = Child({60, 400});
  Layout();
  // 280 units tall inside: a and b fit (230), c would reach 340.
  ExpectRect(InParent(a), {90, 40, 100, 100}, "first, at the top right");
  ExpectRect(InParent(b), {110, -90, 80, 120}, "second, right-aligned in its column");
  ExpectRect(InParent(c), {-20, 40, 100, 100}, "third, a column further in");
  // Longer than the whole column: a column of its own all the same.
  ExpectRect(InParent(tall), {-90, -260, 60, 400}, "too tall for any column");

  g.SetChildAlignment(engine::TextAnchor::UpperLeft);
  Layout();
  ExpectRect(InParent(b), {-190, -90, 80, 120}, "left-aligned second");
  ExpectRect(InParent(c), {-80, 40, 100, 100}, "the next column to the right");
}

TEST_F(LayoutGroupTest, GridFillsRowsByColumnCount) {
  auto& g = parent_.AddComponent<engine::GridLayoutGroup>();
  g.SetCellSize({100, 100});
  g.SetSpacing({10, 10});
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Child({1, 1}));
  // Flexible: as many columns as fit in 400 units.
  Layout();
  // Three columns need 3 * 100 + 2 * 10 = 320 units; a fourth would need 430. The children's own 1
  // x 1 size gives way to the cell size.
  EXPECT_EQ(g.ColumnCount(5, 400), 3);
  for (int i = 0; i < 5; ++i)
    ExpectRect(InParent(*cells[static_cast<std::size_t>(i)]),
               {-200.0f + static_cast<float>(i % 3) * 110.0f, 50.0f - static_cast<float>(i / 3) * 110.0f, 100, 100},
               "flexible cell " + std::to_string(i));

  g.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 2);
  g.SetChildAlignment(engine::TextAnchor::UpperCenter);
  Layout();
  // Two columns of 210 units centred in 400; three rows.
  ExpectRect(InParent(*cells[0]), {-105, 50, 100, 100}, "2 columns, first");
  ExpectRect(InParent(*cells[3]), {5, -60, 100, 100}, "2 columns, fourth");
  // The lone cell of the last row stays in the left column instead of being centred. The grid may
  // run past its group: this cell starts 20 below the group's bottom at -150.
  ExpectRect(InParent(*cells[4]), {-105, -170, 100, 100}, "2 columns, fifth");
  EXPECT_NEAR(g.PreferredSize().y, 320.0f, 0.01f);
}

TEST_F(LayoutGroupTest, FittedContentGrowsWithItsChildren) {
  auto& rt = *parent_.GetComponent<RectTransform>();
  rt.ApplyPreset("top");
  auto& g = parent_.AddComponent<engine::VerticalLayoutGroup>();
  g.SetPadding({0, 20, 0, 20});
  g.SetSpacing(10);
  g.SetFit(false, true);
  for (int i = 0; i < 4; ++i) Child({300, 100});
  Layout();
  // 4 x 100 + 3 x 10 + 40 of padding; the top stays where the anchor puts it.
  EXPECT_NEAR(rt.GetRect().height, 470.0f, 0.01f);
  EXPECT_NEAR(InParent(parent_).y + rt.GetRect().height, 150.0f, 0.01f);
  // The height is worked out afresh on the next pass: one more child adds 100 and one more gap 10,
  // so 470 becomes 580.
  Child({300, 100});
  Layout();
  EXPECT_NEAR(rt.GetRect().height, 580.0f, 0.01f);
}

}  // namespace
