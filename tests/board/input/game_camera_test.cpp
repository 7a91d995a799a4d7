// The board camera: the framing of boards in windows of every shape, the pointer's cell
// through it, its viewport, its end, and the input content.
#include "board/input/presentation/game_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/input/input_scene.h"
#include "board/input/mouse_index_provider.h"

namespace {

using namespace input_test;

std::vector<std::string> Rows(int width, int height) {
  return std::vector<std::string>(height, std::string(width, 'R'));
}

struct FrameCase {
  int screenWidth, screenHeight;
  int boardWidth, boardHeight;
};

class BoardFraming : public ::testing::TestWithParam<FrameCase> {};

// Where the board lies in the window, in pixels.
struct BoardPixels {
  float left, right, top, bottom, cell;
};

BoardPixels Measure(InputScene& scene, int width, int height) {
  const engine::Vec2 first = scene.PixelOf({0, 0});
  const engine::Vec2 next = scene.PixelOf({1, 0});
  const engine::Vec2 last = scene.PixelOf({width - 1, height - 1});
  const float cell = next.x - first.x;
  return {first.x - cell / 2, last.x + cell / 2, last.y - cell / 2, first.y + cell / 2, cell};
}

TEST_P(BoardFraming, FillsTheWidthOrTheBandAndLeavesTheInterfaceItsRoom) {
  const FrameCase c = GetParam();
  InputScene scene(Rows(c.boardWidth, c.boardHeight), c.screenWidth, c.screenHeight);
  const auto& fit = ContentInput()._camera;
  const auto w = static_cast<float>(c.screenWidth);
  const auto h = static_cast<float>(c.screenHeight);
  const BoardPixels board = Measure(scene, c.boardWidth, c.boardHeight);

  EXPECT_GE(board.left, 0.0f);
  EXPECT_LE(board.right, w);
  EXPECT_GE(board.top, fit._topReserved * h - 0.5f) << "the goals panel keeps its room";
  EXPECT_LE(board.bottom, (1.0f - fit._bottomReserved) * h + 0.5f) << "the tools keep theirs";
  EXPECT_NEAR(board.left, w - board.right, 1.0f) << "centred across";
  EXPECT_NEAR((board.top + board.bottom) / 2, (fit._topReserved + 1.0f - fit._bottomReserved) / 2 * h, 1.0f)
      << "centred in the band, below the window's middle";
  const float band = (1.0f - fit._topReserved - fit._bottomReserved) * h;
  const float columns = std::max<float>(c.boardWidth, fit._minCellsWide) + 2 * fit._sideMargin;
  const float rows = std::max<float>(c.boardHeight, fit._minCellsHigh) + 2 * fit._sideMargin;
  EXPECT_NEAR(board.cell, std::min(w / columns, band / rows), 0.01f) << "as large as both directions allow";

  // The pointer's cell comes back through the camera, on the board and off it.
  auto& mouse = scene.scope.Resolve<IMouseIndexProvider>();
  for (const Vector2Int cell : {Vector2Int{0, 0}, Vector2Int{c.boardWidth - 1, c.boardHeight - 1},
                                Vector2Int{c.boardWidth / 2, 1}, Vector2Int{-1, 0}}) {
    scene.Move(cell);
    scene.Frame();
    EXPECT_EQ(mouse.GetMouseIndex(), cell) << Cell(cell);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, BoardFraming,
                         ::testing::Values(FrameCase{540, 960, 9, 9}, FrameCase{540, 960, 10, 8},
                                           FrameCase{1080, 2340, 9, 10}, FrameCase{1536, 2048, 9, 9},
                                           FrameCase{960, 540, 9, 9}, FrameCase{540, 960, 5, 5}));

TEST(BoardFraming, FollowsAResizedWindow) {
  InputScene scene(Rows(9, 9), 540, 960);
  scene.headless->width = 1200;
  scene.headless->height = 700;
  scene.Frame();
  const BoardPixels board = Measure(scene, 9, 9);
  EXPECT_GE(board.top, 0.2f * 700);
  EXPECT_LE(board.bottom, 0.85f * 700);
  EXPECT_NEAR(board.left, 1200 - board.right, 1.0f);
}

TEST(BoardFraming, ABoardOfAnotherSizeIsFramedAgain) {
  InputScene scene(Rows(3, 3));
  engine::Camera& camera = *scene.scope.Resolve<IGameCamera>().Source();
  const float small = camera.OrthographicSize();
  LevelData data;
  for (std::int32_t x = 0; x < 10; ++x)
    for (std::int32_t y = 0; y < 12; ++y) data.Frame.push_back({x, y});
  scene.board.model.InitializeLevel(data);
  scene.Frame();
  EXPECT_GT(camera.OrthographicSize(), small);
  const BoardPixels board = Measure(scene, 10, 12);
  EXPECT_GE(board.left, 0.0f);
  EXPECT_LE(board.right, 540.0f);
}

TEST(FrameInput, APressAnywhereIsReportedWithItsCell) {
  InputScene scene(Rows(3, 3));
  std::vector<Vector2Int> cells;
  auto sub = scene.scope.Resolve<IFrameInputController>().OnTouchIndex.Subscribe(
      [&](Vector2Int cell) { cells.push_back(cell); });
  scene.Press({1, 1});
  scene.Frame();
  scene.Frame();  // held: no second report
  scene.Release({1, 1});
  scene.Press({-2, 5});
  scene.Frame();
  EXPECT_EQ(cells, (std::vector<Vector2Int>{{1, 1}, {-2, 5}}));
}

TEST(GameCamera, AViewportTakesThePartOfTheWindowItIsGiven) {
  InputScene scene(Rows(9, 9), 1000, 1000);
  auto& camera = scene.scope.Resolve<IGameCamera>();
  const engine::Vec2 centre = camera.Source()->Owner().WorldPosition();
  camera.SetViewport({0.5f, 0.0f, 0.5f, 1.0f});
  const engine::Vec3 world = camera.ScreenToWorldPoint({750.0f, 500.0f, 0.0f});
  EXPECT_NEAR(world.x, centre.x, 1e-3f);
  EXPECT_NEAR(world.y, centre.y, 1e-3f);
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
    object->Destroy();
    scene.Frame();
    EXPECT_TRUE(camera.Destroyed());
    EXPECT_EQ(camera.Source(), nullptr);
    camera.Destroy();  // nothing left to destroy
    camera.SetZoom(3.0f);
    scene.Frame();
  }
  InputScene scene(Rows(3, 3));
  auto weak = static_cast<GameCamera&>(scene.scope.Resolve<IGameCamera>()).Object()->Weak();
  scene.scope.Dispose();
  scene.app->Step(1);
  EXPECT_FALSE(weak.Alive()) << "the pointer's provider ends the camera with the scope";
}

TEST(GameCamera, IsTheInterfaceCameraOrLeavesTheOneBoundBefore) {
  InputScene scene(Rows(3, 3));
  auto& camera = scene.scope.Resolve<IGameCamera>();
  EXPECT_EQ(scene.scope.Resolve<ui::IUICamera>().Source(), camera.Source());

  struct SceneCamera : ui::IUICamera {
    engine::Camera* Source() override { return nullptr; }
  } before;
  engine::di::Scope scope("CoreLevel", &scene.scope);
  scope.BindInstance<ui::IUICamera>(before);
  CoreInputInstaller(scope, *scene.root, ContentInput());
  EXPECT_EQ(&scope.Resolve<ui::IUICamera>(), &before) << "one binding, no conflict";
  scope.Dispose();
}

struct BadInput {
  const char* text;
  const char* field;
};

class InputContent : public ::testing::TestWithParam<BadInput> {};

TEST_P(InputContent, RefusesABadFileNamingTheField) {
  auto read = ParseCoreInputDatabaseAsset(GetParam().text, "input.json");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Error().file, "input.json");
  EXPECT_EQ(read.Error().field, GetParam().field) << read.Error().Text();
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputContent,
    ::testing::Values(BadInput{"not json", ""}, BadInput{"{}", "CoreInputDatabaseAsset"},
                      BadInput{R"({"CoreInputDatabaseAsset": {"_camera": {"_sideMargin": "wide"}}})",
                               "CoreInputDatabaseAsset._camera._sideMargin"},
                      BadInput{
                          R"({"CoreInputDatabaseAsset": {"_camera": {"_topReserved": 0.6, "_bottomReserved": 0.5}}})",
                          "CoreInputDatabaseAsset._camera._bottomReserved"},
                      BadInput{R"({"CoreInputDatabaseAsset": {"_camera": {"_topReservedForTexts": 0.8}}})",
                               "CoreInputDatabaseAsset._camera._topReservedForTexts"},
                      BadInput{R"({"CoreInputDatabaseAsset": {"_camera": {"_minCellsWide": 0}}})",
                               "CoreInputDatabaseAsset._camera._minCellsWide"}));

TEST(InputContent, TheShippedFileReadsAndMissingKeysKeepTheirDefaults) {
  EXPECT_TRUE(LoadCoreInputDatabaseAsset(std::string(DINER_CONTENT_DIR) + "/board/input.json"));
  auto read = ParseCoreInputDatabaseAsset(R"({"CoreInputDatabaseAsset": {}})", "input.json");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->_camera._sideMargin, GameCameraFitSettings{}._sideMargin);
  auto missing = LoadCoreInputDatabaseAsset("/nonexistent/board/input.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().Text().find("/nonexistent/board/input.json"), std::string::npos);
}

}  // namespace
