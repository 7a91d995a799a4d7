// The board camera: the pointer's cell through it in windows of every shape, its viewport
// and its end.
#include "board/input/presentation/game_camera.h"

#include <gtest/gtest.h>

#include "board/input/input_scene.h"
#include "board/input/mouse_index_provider.h"

namespace {

using namespace input_test;

// A board of one colour, as only its size matters here. The round brackets matter: with braces,
// std::string would take the width as a character.
std::vector<std::string> Rows(int width, int height) {
  return std::vector<std::string>(height, std::string(width, 'R'));
}

struct PointerCase {
  int screenWidth, screenHeight;
  int boardWidth, boardHeight;
};

class PointerCell : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerCell, ComesBackThroughTheCameraOnTheBoardAndOffIt) {
  const PointerCase c = GetParam();
  InputScene scene(Rows(c.boardWidth, c.boardHeight), c.screenWidth, c.screenHeight);
  auto& mouse = scene.scope.Resolve<IMouseIndexProvider>();
  // For a 9 by 9 board these are 0,0, then 8,8, then 4,1 and -1,0. The last lies off the board and
  // must come back as it is, not clamped to the edge. The third needs a board at least two rows
  // high.
  for (const Vector2Int cell : {Vector2Int{0, 0}, Vector2Int{c.boardWidth - 1, c.boardHeight - 1},
                                Vector2Int{c.boardWidth / 2, 1}, Vector2Int{-1, 0}}) {
    scene.Move(cell);
    scene.Frame();
    EXPECT_EQ(mouse.GetMouseIndex(), cell) << Cell(cell);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PointerCell,
                         ::testing::Values(PointerCase{540, 960, 9, 9}, PointerCase{1080, 2340, 9, 10},
                                           PointerCase{960, 540, 5, 5}));

TEST(FrameInput, APressAnywhereIsReportedWithItsCell) {
  InputScene scene(Rows(3, 3));
  std::vector<Vector2Int> cells;
  auto sub = scene.scope.Resolve<IFrameInputController>().OnTouchIndex.Subscribe(
      [&](Vector2Int cell) { cells.push_back(cell); });
  scene.Press({1, 1});
  scene.Frame();
  scene.Frame();  // held: no second report
  // The release and the next press fall into the same frame, and the press must still be reported.
  // Its cell -2,5 is off the 3 by 3 board, so the report is not limited to cells of the board.
  scene.Release({1, 1});
  scene.Press({-2, 5});
  scene.Frame();
  EXPECT_EQ(cells, (std::vector<Vector2Int>{{1, 1}, {-2, 5}}));
}

TEST(GameCamera, AViewportTakesThePartOfTheWindowItIsGiven) {
  InputScene scene(Rows(9, 9), 1000, 1000);
  auto& camera = scene.scope.Resolve<IGameCamera>();
  const engine::Vec2 centre = camera.Source()->Owner().WorldPosition();
  // The right half of the window: pixels 500 to 1000 across and the full 1000 in height. Its
  // middle is pixel 750,500, which must show the world point the camera is centred on.
  camera.SetViewport({0.5f, 0.0f, 0.5f, 1.0f});
  const engine::Vec3 world = camera.ScreenToWorldPoint({750.0f, 500.0f, 0.0f});
  EXPECT_NEAR(world.x, centre.x, 1e-3f);
  EXPECT_NEAR(world.y, centre.y, 1e-3f);
  // Viewport coordinates are relative to the camera's own part, so the centre gives 0.5,0.5;
  // measured over the whole window, x would be 0.75.
  const engine::Vec3 viewport = camera.WorldToViewportPoint({centre.x, centre.y, 0.0f});
  EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
  EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
}

TEST(GameCamera, EndsWithTheScopeAndADestroyedCameraIsLeftAlone) {
  {
    InputScene scene(Rows(3, 3));
    auto& camera = static_cast<GameCamera&>(scene.scope.Resolve<IGameCamera>());
    engine::GameObject* object = camera.Object();
    ASSERT_NE(object, nullptr);
    // Destroys the object behind the camera's back. After the frame the camera must report its
    // end, and the later Destroy and SetZoom must do nothing to the dead object.
    object->Destroy();
    scene.Frame();
    EXPECT_TRUE(camera.Destroyed());
    EXPECT_EQ(camera.Source(), nullptr);
    camera.Destroy();  // nothing left to destroy
    camera.SetZoom(3.0f);
    scene.Frame();
  }
  InputScene scene(Rows(3, 3));
  // The weak handle is taken before the scope is disposed and can be asked afterwards, when the
  // camera itself must no longer be used.
  auto weak = static_cast<GameCamera&>(scene.scope.Resolve<IGameCamera>()).Object()->Weak();
  scene.scope.Dispose();
  scene.app->Step(1);
  EXPECT_FALSE(weak.Alive()) << "the pointer's provider ends the camera with the scope";
}

TEST(GameCamera, IsTheInterfaceCamera) {
  InputScene scene(Rows(3, 3));
  auto& camera = scene.scope.Resolve<IGameCamera>();
  // Both sides are IUICamera pointers, so equal addresses mean one object serves both interfaces.
  // A failed cast gives null and fails the check too.
  EXPECT_EQ(&scene.scope.Resolve<ui::IUICamera>(), dynamic_cast<ui::IUICamera*>(&camera));
}

}  // namespace
