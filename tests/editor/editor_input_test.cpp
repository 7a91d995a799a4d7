/*
 * Scripts a mouse frame by frame and checks which touches the input controller raises from it. The
 * fixture's Frame() first moves the scripted mouse and then runs one controller update, and the
 * touches raised are collected in `seen`. The camera passes points through unchanged and cell
 * centres lie on whole numbers, so a cell's index is also its pointer position. A separate test
 * checks the colours of the block spawners.
 */
#include "editor/shell/editor_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "editor/drawing/level_drawing.h"
#include "editor/model/level_editor_model.h"
#include "editor/tools/block_spawner_color_provider.h"
#include "engine/app/input.h"
#include "engine/render/renderable.h"

namespace {

using board::Vector2Int;
using editor::EMouseButtonType;
using editor::MouseTouchData;

// A mouse whose pointer stands on a world point (the camera below maps it unchanged).
class ScriptedMouse : public engine::IInput {
 public:
  bool GetPointerDown() const override { return GetMouseButtonDown(0); }
  bool GetPointer() const override { return GetMouseButton(0); }
  // A release is not reported here; it shows only as a button no longer held in the next frame.
  bool GetPointerUp() const override { return false; }
  engine::Vec2 PointerPosition() const override { return position; }
  bool GetKeyDown(int) const override { return false; }
  // Only buttons 0 to 2 exist, and the index is not checked.
  bool GetMouseButton(int b) const override { return held[b]; }
  bool GetMouseButtonDown(int b) const override { return down[b]; }

  // The next frame: the pointer at `cell`'s centre, `buttons` held; a button held now
  // and not in the frame before went down in it.
  void Frame(Vector2Int cell, std::vector<int> buttons) {
    position = {static_cast<float>(cell.x), static_cast<float>(cell.y)};
    bool now[3] = {false, false, false};
    for (int b : buttons) now[b] = true;
    for (int b = 0; b < 3; ++b) {
      // Has to come before `held` is overwritten, as it still needs the previous frame's state. A
      // button held for two frames is down in the first and only held in the second.
      down[b] = now[b] && !held[b];
      held[b] = now[b];
    }
  }

  engine::Vec2 position;
  bool held[3] = {false, false, false};
  bool down[3] = {false, false, false};
};

class IdentityCamera : public editor::IEditorCamera {
 public:
  void SetEnabled(bool) override {}
  void SetViewport(engine::ViewportRect) override {}
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 p) const override { return p; }
  engine::Vec3 WorldToScreenPoint(engine::Vec3 p) const override { return p; }
  engine::Vec3 WorldToViewportPoint(engine::Vec3 p) const override { return p; }
};

// Cell centres on whole world points.
class UnitCells : public editor::ILevelDrawingRoot {
 public:
  // Throws, so a controller that reached for the scene would fail the test at once.
  engine::GameObject& ViewRoot() const override { throw std::logic_error("no root"); }
  void AttachChild(engine::GameObject&) override {}
  engine::Vec3 PositionForTilemap() const override { return {-0.5f, -0.5f, 0.0f}; }
  engine::Vec3 TransformPosition(Vector2Int c) const override {
    return {static_cast<float>(c.x), static_cast<float>(c.y), 0.0f};
  }
  Vector2Int InverseTransformPosition(engine::Vec3 w) const override {
    // Adding a half and rounding down gives the nearest cell: 1.4 becomes 1 and 1.5 becomes 2. A
    // plain cast would cut towards zero and put -0.6 into cell 0 on the board, where floor gives
    // -1.
    return {static_cast<std::int32_t>(std::floor(w.x + 0.5f)), static_cast<std::int32_t>(std::floor(w.y + 0.5f))};
  }
};

class EditorMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the size is set and Frame stays empty, so the touches below depend on the 4 by 3
    // rectangle and not on the list of board cells.
    auto level = std::make_shared<board::LevelData>();
    level->Width = 4;
    level->Height = 3;
    model.SetLevelData(level);
    mouse.SetEnabled(true);
    touches = mouse.OnTouch.Subscribe([this](const MouseTouchData& t) { seen.push_back(t); });
  }
  void Frame(Vector2Int cell, std::vector<int> buttons) {
    // The order matters: the controller reads the mouse during its update, so the new state must
    // already be in place.
    input.Frame(cell, std::move(buttons));
    mouse.CustomUpdate(1.0f / 60.0f);
  }

  editor::LevelEditorModel model;
  ScriptedMouse input;
  IdentityCamera camera;
  UnitCells cells;
  // Built from references to the four members above, so it must stay declared after them.
  editor::MouseInputController mouse{model, cells, camera, input};
  engine::Subscription touches;
  std::vector<MouseTouchData> seen;
};

TEST_F(EditorMouse, ADragRaisesOneTouchPerNewlyEnteredCellTheFirstMarkedAsThePress) {
  Frame({0, 0}, {0});
  Frame({0, 0}, {0});  // holding still raises nothing
  Frame({1, 0}, {0});
  // Going back to (0, 0) raises a touch again, because a cell is compared only with the last one
  // and not with all those visited.
  Frame({0, 0}, {0});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].Index, (Vector2Int{0, 0}));
  EXPECT_TRUE(seen[0].FirstTouch);
  EXPECT_EQ(seen[1].Index, (Vector2Int{1, 0}));
  EXPECT_FALSE(seen[1].FirstTouch);
  EXPECT_EQ(seen[2].Index, (Vector2Int{0, 0}));
  EXPECT_EQ(seen[2].Button, EMouseButtonType::LEFT);
}

TEST_F(EditorMouse, TheLowestHeldButtonWinsFromTheNextNewCellOn) {
  Frame({0, 0}, {1});
  // Button 0 joins button 1 in the same cell, which raises nothing. The button is looked at again
  // on entering (1, 0), where 0, the left one, comes before 1, the right one.
  Frame({0, 0}, {0, 1});
  Frame({1, 0}, {0, 1});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Button, EMouseButtonType::RIGHT);
  EXPECT_EQ(seen[1].Button, EMouseButtonType::LEFT);
}

TEST_F(EditorMouse, AReleaseOffTheBoardKeepsTheLastCellAReleaseOnItForgetsIt) {
  Frame({2, 1}, {0});
  Frame({9, 9}, {});  // off the board: the cell stays remembered
  // A new press, yet the count stays at one: (2, 1) is still remembered from before the release
  // outside. Only the release over the board below clears it, so the press after that is the
  // second touch.
  Frame({2, 1}, {0});
  EXPECT_EQ(seen.size(), 1u);
  Frame({2, 1}, {});  // released over the board
  Frame({2, 1}, {0});
  EXPECT_EQ(seen.size(), 2u);
}

TEST(BlockSpawnerColors, FiveGeneratorsHaveAColourEveryOtherIdIsWhite) {
  const editor::BlockSpawnerColorProvider colors(editor::BlockSpawnerColorProvider::EditorColors());
  EXPECT_EQ(colors.MaxColors(), 5);
  // Ids 0, 3 and 4 lie inside the five colours; 5 is the first past the end and -1 lies below the
  // start, and both get white.
  const struct {
    std::int32_t id;
    engine::Color color;
  } cases[] = {{0, {255, 0, 0, 255}},
               {3, {255, 235, 4, 255}},
               {4, {255, 0, 255, 255}},
               {5, {255, 255, 255, 255}},
               {-1, {255, 255, 255, 255}}};
  for (const auto& c : cases) EXPECT_EQ(colors.GetColor(c.id), c.color) << c.id;
}

TEST_F(EditorMouse, ADisabledMouseRaisesNothing) {
  // Undoes the enabling done in SetUp(), before the press is made.
  mouse.SetEnabled(false);
  Frame({0, 0}, {0});
  EXPECT_TRUE(seen.empty());
}

}  // namespace
