// The board of every size stays clear of the goals panel above it and the tool panel
// below it, on tall phones, the reference phone and tablets, at the zoom the designers'
// table of screen aspects gives the board camera.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "board/loading/play_level_file.h"
#include "board/ports/level_view.h"
#include "composition/game.h"
#include "composition/play_session_support.h"
#include "composition/scene_content.h"
#include "engine/app/application.h"
#include "engine/render/renderable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "fakes/game_view.h"
#include "meta/camera/camera_data.h"
#include "meta/camera/camera_zooming.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using composition::testing::Cell;

// A plain board of that size: every cell a chip of random colour.
nlohmann::json PlainLevel(int width, int height) {
  // Cells go in row by row from y 0, and the frame covers the whole rectangle, so a 5 by 5 board
  // lists 25 cells and its outer edges depend on width and height alone.
  nlohmann::json frame = nlohmann::json::array();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) frame.push_back(Cell(x, y));
  // No chips are placed by hand. ChipFillColors gives the colours to fill with, and the fixed
  // LevelSeed goes with every size.
  return {{"Goals", nlohmann::json::array({{{"Type", 5}, {"Amount", 10}}})},
          {"Moves", 20},
          {"Width", width},
          {"Height", height},
          {"LevelCoffee", -1},
          {"LevelSeed", 3},
          {"Difficulty", 0},
          {"Frame", frame},
          {"ChipFillColors", nlohmann::json::array({0, 2, 5, 6})}};
}

// Window pixels, y down.
struct Band {
  // With y down, top is the smaller number and bottom the larger.
  float top, bottom, left, right;
};

// Laid out for the screen as a frame's draw lays it out (a headless run draws nothing).
Band ScreenBand(const engine::GameObject& object, int screenWidth, int screenHeight) {
  engine::Canvas* canvas = engine::FindCanvas(object);
  // Both sizes must be set before UpdateLayout, because the rectangle and the transform read below
  // come from that layout. The object must lie under a canvas and have a RectTransform.
  canvas->RootCanvas().SetScreenSize(screenWidth, screenHeight);
  canvas->RootCanvas().SetWindowSize(screenWidth, screenHeight);
  canvas->RootCanvas().UpdateLayout();
  const engine::Rect r = object.GetComponent<engine::RectTransform>()->GetRect();
  const engine::Affine2 toScreen = canvas->RootCanvas().ObjectToScreen(object);
  // The transform may flip an axis, so the corners are sorted afterwards: corner heights of 300
  // and 120 give top 120 and bottom 300.
  const engine::Vec2 a = toScreen.Apply(r.Min()), b = toScreen.Apply(r.Max());
  return {std::min(a.y, b.y), std::max(a.y, b.y), std::min(a.x, b.x), std::max(a.x, b.x)};
}

// The tool panel itself, not the tool hint's copy of its place.
const engine::GameObject* ToolPanel(const engine::GameObject& root) {
  // Searches depth first and never tests the root itself. A ToolPanel without a Shovel below it is
  // not returned, but its children are still searched.
  for (const auto& child : root.Children()) {
    if (child->Name() == "ToolPanel" && child->FindDeep("Shovel")) return child.get();
    if (const engine::GameObject* found = ToolPanel(*child)) return found;
  }
  return nullptr;
}

TEST(BoardLayout, TheBoardClearsThePanelsOnEveryScreenAndSize) {
  // The process id keeps test processes running at the same time out of each other's level file.
  const fs::path root = fs::temp_directory_path() / ("diner-board-layout-" + std::to_string(::getpid()));
  fs::create_directories(root);
  struct Screen {
    int width, height;
  };
  struct Size {
    int width, height;
  };
  const auto zooming = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/camera/camera_zooming.json",
                                        meta::ReadCameraZoomingConfig);
  ASSERT_TRUE(zooming) << zooming.Error().Text();
  // Width over height is 0.5625, 0.45 and 0.75 here. The screen size is fixed when a session
  // starts, so each screen gets its own session and the board sizes are swapped inside it by
  // Reload.
  for (const Screen screen : {Screen{1080, 1920}, Screen{1080, 2400}, Screen{1536, 2048}}) {
    PlayLevelOptions options;
    options.clock = fakes::GameClockStart();
    options.levelFile = composition::testing::StoryLevel(10);
    options.seed = 3;
    options.headless = true;
    options.headlessWidth = screen.width;
    options.headlessHeight = screen.height;
    options.contentDir = composition::testing::ContentWithoutHardTutorials();
    options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
    std::string error;
    auto session = PlaySession::Start(options, error);
    ASSERT_TRUE(session) << error;
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    Game& game = session->GetGame();
    for (const Size size : {Size{5, 5}, Size{7, 8}, Size{8, 9}, Size{9, 9}, Size{9, 10}, Size{10, 9}}) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " screen, " +
                   std::to_string(size.width) + "x" + std::to_string(size.height) + " board");
      const fs::path file = root / "level.json";
      // The temporary stream closes at the end of this statement, so the file is complete before
      // LoadLevelFile reads it. Each size overwrites the previous one.
      std::ofstream(file) << PlainLevel(size.width, size.height).dump();
      auto level = board::LoadLevelFile(file.string());
      ASSERT_TRUE(level) << level.Error().Text();
      ASSERT_TRUE(session->Reload(*level)) << session->Error();
      ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
      session->Advance(2);

      // Looked up after the reload, so the view and panels measured below belong to the board just
      // loaded.
      engine::di::Scope& scene = *game.CurrentScene()->Scope();
      // The board's outer edges in window pixels: left, right, top, bottom.
      auto boardEdges = [&] {
        const auto& view = scene.Resolve<board::ILevelViewTransform>();
        engine::Scene& world = game.App().GetScene();
        const engine::Affine2 toScreen =
            engine::ViewMatrix(world, engine::FindMainCamera(world), screen.width, screen.height);
        // The two positions are taken as the centres of opposite corner cells, one world unit
        // wide. For width 5 the centres run from 0 to 4, and the half unit added at each end makes
        // the full 5.
        const engine::Vec3 low = view.TransformPosition({0, 0});
        const engine::Vec3 high = view.TransformPosition({size.width - 1, size.height - 1});
        const engine::Vec2 a = toScreen.Apply({low.x - 0.5f, low.y - 0.5f});
        const engine::Vec2 b = toScreen.Apply({high.x + 0.5f, high.y + 0.5f});
        return std::array<float, 4>{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
      };
      const std::array<float, 4> board = boardEdges();
      // Only the screen enters the expected value, so a board size that changed the zoom would
      // fail here.
      EXPECT_FLOAT_EQ(
          engine::FindMainCamera(game.App().GetScene())->OrthographicSize(),
          meta::CameraZoomForAspect(*zooming, static_cast<float>(screen.width) / static_cast<float>(screen.height)))
          << "the table's zoom, whatever the board";
      EXPECT_GE(board[0], 0.0f);
      EXPECT_LE(board[1], static_cast<float>(screen.width));

      const auto& owner = game.CurrentScene()->Owner();
      const auto* goals = owner.FindDeep("GoalsPanel");
      const auto* badge = goals ? goals->FindDeep("LevelBadge") : nullptr;
      const auto* tools = ToolPanel(owner);
      ASSERT_TRUE(goals && badge && tools);
      // The larger bottom is the lower one on screen, so the board must start below both the panel
      // and its badge. Touching edges pass.
      EXPECT_LE(std::max(ScreenBand(*goals, screen.width, screen.height).bottom,
                         ScreenBand(*badge, screen.width, screen.height).bottom),
                board[2])
          << "goals panel";
      const Band toolBand = ScreenBand(*tools, screen.width, screen.height);
      EXPECT_GE(toolBand.top, board[3]) << "tool panel";
      // Compares midpoints, allowing one pixel: a panel from 0 to 1080 and a board from 90 to 990
      // both centre on 540.
      EXPECT_NEAR((toolBand.left + toolBand.right) / 2, (board[0] + board[1]) / 2, 1.0f) << "tool panel centred";
    }
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace composition
