// The level editor scene run headless as `diner --edit-level FILE` starts it: a shipped
// level opened, painted by mouse touches on the drawing, undone and redone by keys, saved
// through the typed path and opened again gives the file of the level drawn.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "board/loading/level_data_serializer.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "composition/game.h"
#include "editor/drawing/level_drawing.h"
#include "editor/model/level_editor_model.h"
#include "editor/shell/editor_input.h"
#include "editor/shell/level_files.h"
#include "editor/tools/block_edit_tool_controller.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/tool_palette.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"

namespace {

namespace fs = std::filesystem;
using board::Vector2Int;

constexpr float kEditorFrame = 1.0f / 60.0f;
// SDL's button numbers, as the window sends them.
constexpr int kLeftButton = 1, kRightButton = 3;

class LevelEditorScene : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("diner_editor_" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir / "data");
    fs::create_directories(_dir / "levels");
    _file = (_dir / "levels" / "QZ_1.json").string();
    fs::copy_file(DINER_CONTENT_DIR "/levels/QZ_1.json", _file);

    composition::GameOptions options;
    options.contentDir = DINER_CONTENT_DIR;
    options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
    options.headless = true;
    options.clock = fakes::GameClockStart();
    std::string error;
    auto window = composition::MakeGamePlatform(options, fakes::GameSettings(), (_dir / "data").string(), error);
    ASSERT_TRUE(window) << error;
    _window = static_cast<engine::HeadlessPlatform*>(window.get());
    engine::FixLooseSeeds(composition::GameOptions::kScriptedRandomSeed);
    composition::GameStart start;
    start.firstScene = app::ESceneType::CoreEditor;
    start.editLevel = _file;
    _game = std::make_unique<composition::Game>(
        DINER_CONTENT_DIR, (_dir / "data").string(), std::move(window), engine::SqliteKeyValueStore::InMemory(),
        std::make_unique<fakes::FakeWebRequests>(), false, start, DINER_GENERATED_CONTENT_DIR);
    for (int i = 0; i < 600 && !(_game->CurrentScene() && _game->CurrentScene()->IsRunning()); ++i) Step();
    ASSERT_TRUE(_game->CurrentScene() && _game->CurrentScene()->IsRunning());
    Step(30);
  }

  void TearDown() override {
    _game.reset();
    fs::remove_all(_dir);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _game->App().Step(1, kEditorFrame);
  }
  engine::di::Scope& Scene() { return *_game->CurrentScene()->Scope(); }
  editor::ILevelEditorModel& Model() { return Scene().Resolve<editor::ILevelEditorModel>(); }
  editor::LevelEditorScreenView& Screen() { return Scene().Resolve<editor::LevelEditorScreenView>(); }
  std::string Text(const board::LevelData& level) { return board::WriteLevelData(level); }

  // The window pixel of a cell's centre on the editor's drawing.
  engine::Vec2 CellPixel(Vector2Int cell) {
    auto& drawing = Scene().Resolve<editor::ILevelDrawingRoot>();
    const engine::Vec3 p = Scene().Resolve<editor::IEditorCamera>().WorldToScreenPoint(drawing.TransformPosition(cell));
    return {p.x, p.y};
  }
  void Pointer(engine::PlatformEvent::Type type, Vector2Int cell, int button) {
    const engine::Vec2 p = CellPixel(cell);
    engine::PlatformEvent e;
    e.type = type;
    e.key = button;
    e.x = p.x;
    e.y = p.y;
    _window->Inject(e);
    Step();
  }
  // A press on the first cell, a drag over the others, a release on the last.
  void Drag(std::initializer_list<Vector2Int> cells, int button) {
    const Vector2Int* last = nullptr;
    for (const Vector2Int& cell : cells) {
      Pointer(last ? engine::PlatformEvent::Type::PointerMove : engine::PlatformEvent::Type::PointerDown, cell, button);
      last = &cell;
    }
    Pointer(engine::PlatformEvent::Type::PointerUp, *last, button);
  }
  void Key(char key) {
    engine::PlatformEvent down;
    down.type = engine::PlatformEvent::Type::KeyDown;
    down.key = key;
    _window->Inject(down);
    engine::PlatformEvent up = down;
    up.type = engine::PlatformEvent::Type::KeyUp;
    _window->Inject(up);
    Step();
  }
  void SelectTool(editor::EBlockEditToolType type) {
    auto& palette = Scene().Resolve<editor::BlockEditToolPalette>();
    const auto& types = palette.ButtonTypes();
    const auto at = std::find(types.begin(), types.end(), type);
    ASSERT_NE(at, types.end());
    static_cast<editor::BlockDrawingToolView*>(palette.Buttons()[at - types.begin()])->Click();
    Step();
  }

  fs::path _dir;
  std::string _file;
  engine::HeadlessPlatform* _window = nullptr;
  std::unique_ptr<composition::Game> _game;
};

TEST_F(LevelEditorScene, PaintUndoRedoSaveAndReopenGiveTheFileOfTheLevelDrawn) {
  ASSERT_EQ(_game->CurrentSceneType(), app::ESceneType::CoreEditor);
  ASSERT_EQ(Model().FileName(), _file);
  const std::string opened = *engine::Files::ReadText(_file);
  const auto original = board::ReadLevelData(opened, _file);
  ASSERT_TRUE(original);
  ASSERT_EQ(Text(*Model().LevelData()), Text(**original));

  // The frame tool: the left button erases cells with what stands on them, the right
  // draws them again, empty; a red chip goes on the emptied cell.
  SelectTool(editor::EBlockEditToolType::Frame);
  Drag({{0, 0}, {1, 0}}, kLeftButton);
  Drag({{0, 0}}, kRightButton);
  SelectTool(editor::EBlockEditToolType::ChipRed);
  Drag({{0, 0}}, kLeftButton);

  board::LevelData expected = **original;
  std::erase_if(expected.Frame, [](Vector2Int c) { return c == Vector2Int{0, 0} || c == Vector2Int{1, 0}; });
  auto& chips = expected.Of<board::ChipLevelData>().Chips;
  std::erase_if(chips, [](const board::ChipData& c) {
    return c.Position == Vector2Int{0, 0} || c.Position == Vector2Int{1, 0};
  });
  expected.Frame.push_back({0, 0});
  board::ChipData red;
  red.Position = {0, 0};
  red.Color = board::EChipType::RED;
  chips.push_back(red);
  const std::string drawn = Text(*Model().LevelData());
  EXPECT_EQ((*board::ReadLevelData(drawn, "drawn"))->Of<board::ChipLevelData>().Chips.back(), red);
  // One snapshot per touch: two erased cells, one drawn, one chip.
  EXPECT_EQ(Model().IndexDataCash(), 3);

  // Undo the chip, redo it.
  Key('z');
  EXPECT_EQ(Model().IndexDataCash(), 2);
  EXPECT_NE(Text(*Model().LevelData()), drawn);
  Key('x');
  EXPECT_EQ(Text(*Model().LevelData()), drawn);

  // Save as through the typed path, then a new level, then open the saved file again.
  const std::string saved = (_dir / "levels" / "drawn.json").string();
  Screen().Field("PathField").Enter(saved);
  Screen().Button("SaveAsFileButton").Click();
  Step();
  ASSERT_TRUE(fs::exists(saved)) << Screen().MessageLabel().Text();
  EXPECT_EQ(*engine::Files::ReadText(saved), drawn);
  EXPECT_EQ(*engine::Files::ReadText(saved), Text(expected));
  EXPECT_EQ(*engine::Files::ReadText(_file), opened);

  Screen().Button("NewFileButton").Click();
  Step();
  EXPECT_EQ(Model().FileName(), "");
  Screen().Button("OpenFileButton").Click();
  Step();
  EXPECT_EQ(Model().FileName(), saved);
  EXPECT_EQ(Text(*Model().LevelData()), drawn);
}

TEST_F(LevelEditorScene, TheBoardBesidePlaysTheEditedLevelOnRAndGivesItFiveMovesOnP) {
  // The board loads nothing until the edited level is played; it plays its own copy.
  auto& board = Scene().Resolve<board::ILevelModel>();
  EXPECT_EQ(board.CurrentData(), nullptr);
  Key('r');
  Step(60);
  ASSERT_NE(board.CurrentData(), nullptr);
  EXPECT_EQ(Text(*board.CurrentData()), Text(*Model().LevelData()));
  auto& moves = Scene().Resolve<board::ILevelGoalModel>();
  const int before = moves.Moves();
  EXPECT_EQ(before, Model().LevelData()->Moves);
  Key('p');
  EXPECT_EQ(moves.Moves(), before + 5);
  EXPECT_EQ(Model().LevelData()->Moves, before);
}

TEST_F(LevelEditorScene, AFileThatIsNoLevelLeavesTheLevelAndSaysWhy) {
  const std::string before = Text(*Model().LevelData());
  const std::string bad = (_dir / "levels" / "bad.json").string();
  ASSERT_TRUE(engine::Files::WriteFile(bad, "{\"Width\": \"wide\"}"));
  Screen().Field("PathField").Enter(bad);
  Screen().Button("OpenFileButton").Click();
  Step();
  EXPECT_EQ(Text(*Model().LevelData()), before);
  EXPECT_EQ(Model().FileName(), _file);
  EXPECT_NE(Screen().MessageLabel().Text().find("Not opened"), std::string::npos);
}

}  // namespace
