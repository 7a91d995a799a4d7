// The level editor scene run headless as `diner --edit-level FILE` starts it: a shipped
// level opened, painted by mouse touches on the drawing, undone and redone by keys, saved
// through the typed path and opened again gives the file of the level drawn.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/input/block_input.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/loading/level_data_serializer.h"
#include "board/model/block_model_factory.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/model/portal_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "composition/game.h"
#include "config/remote_config_fetch.h"
#include "economy/lives/health_config.h"
#include "editor/drawing/level_drawing.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"
#include "editor/shell/editor_input.h"
#include "editor/shell/level_files.h"
#include "editor/tools/block_edit_tool_controller.h"
#include "editor/ui/drawing_widgets.h"
#include "editor/ui/edit_tool_panel_views.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/time_control_panel.h"
#include "editor/ui/tool_palette.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/render/tile_layer.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "fakes/log_capture.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/window_type.h"

namespace {

// The generator panel's row as the screen made it.
editor::BlockSpawningDataView& SpawnRow(editor::SpawnersEditPanelView& panel, std::size_t index) {
  return dynamic_cast<editor::BlockSpawningDataView&>(*panel.Rows().at(index));
}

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
    // The editor's own window, landscape, as diner --edit-level opens it.
    options.windowWidth = composition::kEditorWindowWidth;
    options.windowHeight = composition::kEditorWindowHeight;
    options.clock = fakes::GameClockStart();
    std::string error;
    auto window = composition::MakeGamePlatform(options, fakes::GameSettings(), (_dir / "data").string(), error);
    ASSERT_TRUE(window) << error;
    _window = static_cast<engine::HeadlessPlatform*>(window.get());
    engine::FixLooseSeeds(composition::GameOptions::kScriptedRandomSeed);
    composition::GameStart start;
    start.firstScene = app::ESceneType::CoreEditor;
    if (OpensAFileAtStart()) start.editLevel = _file;
    _game = std::make_unique<composition::Game>(
        DINER_CONTENT_DIR, (_dir / "data").string(), std::move(window), engine::SqliteKeyValueStore::InMemory(),
        std::make_unique<fakes::FakeWebRequests>(), false, start, DINER_GENERATED_CONTENT_DIR);
    for (int i = 0; i < 600 && !(_game->CurrentScene() && _game->CurrentScene()->IsRunning()); ++i) Step();
    ASSERT_TRUE(_game->CurrentScene() && _game->CurrentScene()->IsRunning());
    Step(30);
  }

  virtual bool OpensAFileAtStart() const { return true; }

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

  // The selected tool's panel, as the editor shows it below the palette.
  template <typename View>
  View& Panel() {
    View* view = Screen().LeftMainPanel().Transform().GetComponentInChildren<View>();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // The frame tool takes the cells out with what stands on them and puts them back empty
  // (its button is clicked once: a second click would deselect it).
  void EmptyCells(std::initializer_list<Vector2Int> cells) {
    SelectTool(editor::EBlockEditToolType::Frame);
    for (const Vector2Int cell : cells) {
      Drag({cell}, kLeftButton);
      Drag({cell}, kRightButton);
    }
  }
  const board::LevelData& Level() { return *Model().LevelData(); }
  // A size that does not read or fit: the level stays as it was.
  void ExpectRefused(const std::function<void()>& typed) {
    const std::string before = Text(Level());
    typed();
    Step();
    EXPECT_EQ(Text(Level()), before);
  }

  fs::path _dir;
  std::string _file;
  engine::HeadlessPlatform* _window = nullptr;
  std::unique_ptr<composition::Game> _game;
};

// The editor starts without the start-up scene: its scene reads the configuration at
// hand (the built-in texts) before its own components start.
TEST_F(LevelEditorScene, AStartWithoutTheStartUpSceneReadsTheConfigurationAtHand) {
  EXPECT_FALSE(Scene().Resolve<config::IRemoteConfigFetchController>().IsConfigsFetched());
  const auto record = Scene().Resolve<config::IConfigDatabase>().GetConfig<economy::HealthControllerConfig>(
      config::EConfigType::Health);
  ASSERT_TRUE(record);
  ASSERT_GT(record->MaxLifes, 0);
  auto& health = Scene().Resolve<economy::IHealthConfigProvider>();
  EXPECT_EQ(health.MaxLifes(), record->MaxLifes);
  EXPECT_EQ(health.RestorationDelay(), record->RestorationDelay);
}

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
  ASSERT_TRUE(fs::exists(saved));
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
  // Nothing is played before R or Play; then the board plays its own copy of the edits.
  auto& board = Scene().Resolve<board::ILevelModel>();
  EXPECT_EQ(board.CurrentData(), nullptr);
  Key('r');
  Step(60);
  ASSERT_NE(board.CurrentData(), nullptr);
  EXPECT_EQ(Text(*board.CurrentData()), Text(*Model().LevelData()));
  SelectTool(editor::EBlockEditToolType::Frame);
  Drag({{0, 0}}, kLeftButton);
  Screen().Field("LevelSeed").Enter("55");
  ASSERT_NE(Text(*board.CurrentData()), Text(*Model().LevelData()));
  Key('r');
  Step(60);
  EXPECT_EQ(Screen().InfoPanel().LevelCurrentSeed().Text(), "Seed: 55");  // the seed R played with
  ASSERT_NE(board.CurrentData(), nullptr);
  EXPECT_EQ(Text(*board.CurrentData()), Text(*Model().LevelData()));
  auto& moves = Scene().Resolve<board::ILevelGoalModel>();
  const int before = moves.Moves();
  EXPECT_EQ(before, Model().LevelData()->Moves);
  Key('p');
  EXPECT_EQ(moves.Moves(), before + 5);
  EXPECT_EQ(Model().LevelData()->Moves, before);
}

// The digit keys turn the block last touched on the board beside: 1 to the next chip
// colour, 2 to 5 to a special. They read the block as it was touched, so 1 pressed again
// gives the same colour, and a block that is no chip keeps its own on 1.
TEST_F(LevelEditorScene, DigitKeysTurnTheBlockLastTouchedOnTheBoardBeside) {
  auto& board = Scene().Resolve<board::ILevelModel>();
  auto& factory = Scene().Resolve<board::IBlockModelFactory>();
  auto& touches = Scene().Resolve<board::IBlockInputController>();
  Key('r');  // the board beside plays the opened level
  Step(60);
  Vector2Int cell{-1, -1};
  for (int x = 0; x < 11 && cell.x < 0; ++x)
    for (int y = 0; y < 11 && cell.x < 0; ++y)
      if (auto* block = board.GetBlockOrDefault({x, y}); block && block->CurrentType() == board::EBlockType::CHIP)
        cell = {x, y};
  ASSERT_GE(cell.x, 0);
  // Touches the cell holding the given block, then presses the key.
  auto press = [&](board::EBlockType type, board::EChipType chip, board::EBombType bomb, char key) {
    board.PutBlock(factory.CreateBlock(type, cell, 1, chip, bomb));
    touches.OnTouch.Raise(board.GetBlock(cell));
    Key(key);
    return board.GetBlock(cell);
  };
  using board::EBlockType;
  using board::EBombType;
  using board::EChipType;
  const struct {
    EBlockType type;
    EChipType chip;
    EBombType bomb;
    char key;
    EBlockType expectedType;
    EChipType expectedChip;
    EBombType expectedBomb;
  } cases[] = {
      {EBlockType::CHIP, EChipType::RED, EBombType::NONE, '1', EBlockType::CHIP, EChipType::YELLOW, EBombType::NONE},
      {EBlockType::CHIP, EChipType::ORANGE, EBombType::NONE, '1', EBlockType::CHIP, EChipType::BLUE, EBombType::NONE},
      {EBlockType::BOMB, EChipType::NONE, EBombType::BIG, '1', EBlockType::BOMB, EChipType::NONE, EBombType::BIG},
      {EBlockType::CHIP, EChipType::GREEN, EBombType::NONE, '2', EBlockType::BOMB, EChipType::NONE,
       EBombType::AIRPLANE},
      {EBlockType::CHIP, EChipType::GREEN, EBombType::NONE, '3', EBlockType::BOMB, EChipType::NONE,
       EBombType::HORIZONTAL},
      {EBlockType::CHIP, EChipType::GREEN, EBombType::NONE, '4', EBlockType::BOMB, EChipType::NONE,
       EBombType::VERTICAL},
      {EBlockType::BOMB, EChipType::NONE, EBombType::AIRPLANE, '5', EBlockType::BOMB, EChipType::NONE, EBombType::BIG},
  };
  for (const auto& c : cases) {
    const auto* block = press(c.type, c.chip, c.bomb, c.key);
    ASSERT_NE(block, nullptr) << c.key;
    EXPECT_EQ(block->CurrentType(), c.expectedType) << c.key;
    EXPECT_EQ(block->Chip(), c.expectedChip) << c.key;
    EXPECT_EQ(block->Bomb(), c.expectedBomb) << c.key;
  }
  // The touched block was red: 1 again gives yellow again, not the colour after it.
  press(EBlockType::CHIP, EChipType::RED, EBombType::NONE, '1');
  Key('1');
  EXPECT_EQ(board.GetBlock(cell)->Chip(), EChipType::YELLOW);

  // The keys read the touched block when pressed: moved since its touch, it is its new
  // cell that takes the special.
  board::Vector2Int other{-1, -1};
  for (const board::Vector2Int next : {board::Vector2Int{cell.x + 1, cell.y}, board::Vector2Int{cell.x - 1, cell.y},
                                       board::Vector2Int{cell.x, cell.y + 1}, board::Vector2Int{cell.x, cell.y - 1}})
    if (board.CheckBounds(next) && board.GetBlockOrDefault(next)) other = next;
  ASSERT_GE(other.x, 0);
  board.PutBlock(factory.CreateBlock(EBlockType::CHIP, cell, 1, EChipType::RED, EBombType::NONE));
  touches.OnTouch.Raise(board.GetBlock(cell));
  board.SwapBlocks(*board.GetBlock(cell), *board.GetBlock(other));
  Key('2');
  EXPECT_EQ(board.GetBlock(other)->Bomb(), EBombType::AIRPLANE) << "the special goes where the block now is";
  EXPECT_NE(board.GetBlock(cell)->Bomb(), EBombType::AIRPLANE);
}

// The info panel's number field and drop-down report the user's edits only: text or a
// value set by the editor itself raises nothing, so a handler may write back what it stored.
TEST_F(LevelEditorScene, InfoFieldsReportOnlyTheUsersEditsAndShowWhatWasStored) {
  auto& info = static_cast<editor::ILevelInfoPanelView&>(Screen().InfoPanel());
  int entered = 0, chosen = 0;
  auto a = info.StepsField().OnTextEntered.Subscribe([&] { ++entered; });
  auto b = info.DifficultyDropdown().OnValueEntered.Subscribe([&] { ++chosen; });
  info.StepsField().SetText("7");
  EXPECT_EQ(entered, 0);
  static_cast<editor::InputFieldView&>(info.StepsField()).Enter("150");
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(Level().Moves, 99);
  EXPECT_EQ(info.StepsField().Text(), "99");

  auto& dropdown = static_cast<editor::DropdownView&>(info.DifficultyDropdown());
  EXPECT_EQ(dropdown.Options(), (std::vector<std::string>{"NORMAL", "HARD", "EXPERT"}));
  dropdown.SetValue(dropdown.Value());
  EXPECT_EQ(chosen, 0);
  dropdown.SetValue(2);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(Level().Difficulty, board::ELevelDifficulty::EXPERT);
}

// The board's interface goes with the board: hidden while the editor has the window to
// itself, back beside the drawing.
TEST_F(LevelEditorScene, TheBoardsInterfaceShowsOnlyWithTheBoard) {
  auto* hud = Scene().Resolve<ui::ICanvasUIProvider>().FindAttachPoint(ui::EAttachableUiElementType::Panel);
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->ActiveInHierarchy());
  auto& modes = static_cast<editor::ICameraModePanelView&>(Screen().CameraModePanel());
  modes.EditorModeButton().OnClicked.Raise();
  Step();
  EXPECT_FALSE(hud->ActiveInHierarchy());
  modes.GameModeButton().OnClicked.Raise();
  Step();
  EXPECT_TRUE(hud->ActiveInHierarchy());
  modes.HybridModeButton().OnClicked.Raise();
  Step();
  EXPECT_TRUE(hud->ActiveInHierarchy());
}

// The time control under the played board sets the speed the board beside plays at.
TEST_F(LevelEditorScene, TheTimeControlSetsTheSpeedOfTheBoardBeside) {
  auto* panel = Screen().Owner().GetComponentInChildren<editor::TimeControlPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->FieldText(), "1");
  EXPECT_EQ(_game->App().TimeScale(), 1.0f);
  const auto& scales = panel->TimeScales();
  const float last = static_cast<float>(scales.size() - 1);
  panel->Slider().SetValue(last);
  EXPECT_EQ(_game->App().TimeScale(), scales.back());
  EXPECT_EQ(panel->FieldText(), editor::TimeScaleText(scales.back()));
}

// The keys act whatever has the keyboard focus: a Z typed into a field also undoes.
TEST_F(LevelEditorScene, KeysActAlsoWhileAFieldHasTheFocus) {
  SelectTool(editor::EBlockEditToolType::Frame);
  Drag({{0, 0}}, kLeftButton);
  Drag({{1, 0}}, kLeftButton);
  const std::int32_t cursor = Model().IndexDataCash();
  ASSERT_GT(cursor, 0);
  auto& field = Screen().Field("PathField");
  Scene().Resolve<engine::EventSystem>().SetSelected(&field.Owner());
  Key('z');
  EXPECT_EQ(Model().IndexDataCash(), cursor - 1);
  EXPECT_EQ(field.Text(), "z");
}

TEST_F(LevelEditorScene, AFileThatIsNoLevelLeavesTheLevelAndTheLogSaysWhy) {
  fakes::LogCapture log(engine::LogLevel::Exception);
  const std::string before = Text(*Model().LevelData());
  const std::string bad = (_dir / "levels" / "bad.json").string();
  ASSERT_TRUE(engine::Files::WriteFile(bad, "{\"Width\": \"wide\"}"));
  Screen().Field("PathField").Enter(bad);
  Screen().Button("OpenFileButton").Click();
  Step();
  EXPECT_EQ(Text(*Model().LevelData()), before);
  EXPECT_EQ(Model().FileName(), _file);
  EXPECT_TRUE(log.Contains("bad.json")) << ::testing::PrintToString(log.lines);
}

// Each tool's panel through the editor's own widgets: typed, clicked, and the edit lands in
// the level (and in the undo history with the next touch on the board).
using Tool = editor::EBlockEditToolType;
using editor::ESpawnDataField;

TEST_F(LevelEditorScene, TheGeneratorPanelEditsTheTablesAndSpawnersTakeTheGeneratorShown) {
  SelectTool(Tool::Spawner);
  auto& panel = Panel<editor::SpawnersEditPanelView>();
  ASSERT_EQ(panel.GeneratorButtons().size(), 1u);  // the level's one generator
  ASSERT_EQ(panel.Rows().size(), 4u);
  EXPECT_TRUE(SpawnRow(panel, 0).Selected());
  SpawnRow(panel, 1).Field(ESpawnDataField::Weight).Enter("40");
  EXPECT_EQ(Level().Generators[0].Blocks[1].RandomWeight, 40);
  SpawnRow(panel, 1).Field(ESpawnDataField::Weight).Enter("lots");  // letters are 0
  Step();
  EXPECT_EQ(Level().Generators[0].Blocks[1].RandomWeight, 0);
  EXPECT_EQ(SpawnRow(panel, 1).Field(ESpawnDataField::Weight).Text(), "0");

  panel.AddGeneratorButton().Click();
  Step();
  ASSERT_EQ(panel.GeneratorButtons().size(), 2u);
  panel.GeneratorButtons()[1]->Click();
  panel.BlockButtons()[0]->Click();
  Step();
  ASSERT_EQ(Level().Generators.size(), 2u);
  ASSERT_EQ(Level().Generators[1].Blocks.size(), 1u);
  EXPECT_EQ(Level().Generators[1].Blocks[0].RandomWeight, 100);
  Drag({{3, 3}}, kLeftButton);
  ASSERT_EQ(Level().Spawners.size(), 8u);
  EXPECT_EQ(Level().Spawners.back(), (board::SpawnerData{{3, 3}, 1, false}));
  Key('z');  // the spawner, the table and the generator go back together
  EXPECT_EQ(Level().Spawners.size(), 7u);
  EXPECT_EQ(Level().Generators.size(), 1u);
}

TEST_F(LevelEditorScene, TheRandomChipPanelPicksRowsAndChipsTakeItsGenerator) {
  EmptyCells({{5, 4}});
  SelectTool(Tool::ChipRandom);
  auto& panel = Panel<editor::SpawnersEditPanelView>();
  SpawnRow(panel, 2).Click();
  Step();
  EXPECT_TRUE(SpawnRow(panel, 2).Selected());
  SpawnRow(panel, 2).Field(ESpawnDataField::Count).Enter("-5");
  EXPECT_EQ(Level().Generators[0].Blocks[2].CountInGame, -1);
  SpawnRow(panel, 2).Field(ESpawnDataField::Required).Enter("3x");  // no number: 0
  Step();
  EXPECT_EQ(Level().Generators[0].Blocks[2].RequiredAmount, 0);
  EXPECT_EQ(SpawnRow(panel, 2).Field(ESpawnDataField::Required).Text(), "0");
  Drag({{5, 4}}, kLeftButton);
  const auto& chips = Level().Of<board::ChipLevelData>().RandomChips;
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_EQ(chips[0], (board::RandomChipData{{5, 4}, board::EChipType::NONE, 0}));
}

TEST_F(LevelEditorScene, TheSpecialSpawningPanelGivesPassesHandOverAndIcon) {
  SelectTool(Tool::SpecialSpawning);
  auto& special = Panel<editor::SpecialSpawningEditPanelView>();
  special.Count().Enter("3");
  special.Generator().SetIsOn(true);
  special.IconButton().Click();
  Step();
  ASSERT_FALSE(special.IconListButtons().empty());
  const board::EIconType icon = special.IconListTypes()[0];
  special.IconListButtons()[0]->Click();
  Step();
  EXPECT_TRUE(special.IconListButtons().empty());  // the list gives way to the icon again
  Drag({{2, 3}}, kLeftButton);
  ASSERT_EQ(Level().SpecialSpawning.size(), 1u);
  EXPECT_EQ(Level().SpecialSpawning[0], (board::SpecialSpawningData{icon, {2, 3}, 0, 3, true}));
  EXPECT_EQ(Level().SpecialGenerators.size(), 1u);
  special.Count().Enter("many");  // letters are 0 passes, endless, on the spawner placed
  Step();
  EXPECT_EQ(Level().SpecialSpawning[0].CountCircle, 0);
  EXPECT_EQ(special.Count().Text(), "0");
}

TEST_F(LevelEditorScene, TheRandomBombPanelTogglesColoursAndBombsTakeNone) {
  EmptyCells({{1, 4}});
  SelectTool(Tool::IceBombTimeRandom);
  auto& panel = Panel<editor::ChipColorsEditPanelView>();
  ASSERT_EQ(panel.Buttons().size(), 7u);
  EXPECT_FALSE(panel.Shown()[1]);
  panel.Buttons()[1]->Click();  // green, second in the editor's order
  panel.Buttons()[0]->Click();
  EXPECT_EQ(Level().Of<board::IceBombLevelData>().IceChipFillColors,
            (std::vector<board::EChipType>{board::EChipType::GREEN, board::EChipType::BLUE}));
  EXPECT_TRUE(panel.Shown()[1]);
  Drag({{1, 4}}, kLeftButton);
  const auto& bombs = Level().Of<board::IceBombLevelData>().IceBombs;
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs[0].Color, board::EChipType::NONE);
  EXPECT_TRUE(bombs[0].IsRandomColor);
}

TEST_F(LevelEditorScene, ThePlaidPanelPlacesSizedPlaidsAndTheirBadgeTakesAmountAndAutomation) {
  SelectTool(Tool::Plaid);
  auto& panel = Panel<editor::PlaidEditPanelView>();
  ASSERT_EQ(panel.GoalButtons().size(), 39u);
  panel.WidthField().Enter("2");
  panel.HeightField().Enter("2");
  panel.AmountField().Enter("5");
  panel.GoalButtons()[1]->Click();  // green chips
  Drag({{0, 3}}, kLeftButton);
  const auto& plaids = Level().Of<board::PlaidLevelData>().Plaids;
  ASSERT_EQ(plaids.size(), 1u);
  EXPECT_EQ(plaids[0], (board::PlaidData{{{0, 3}, {0, 2}, {1, 3}, {1, 2}}, board::EGoalType::ChipGreen, 5}));
  panel.WidthField().Enter("two");  // a width of 0 places nothing
  Drag({{4, 3}}, kLeftButton);
  EXPECT_EQ(plaids.size(), 1u);

  // The plaid's badge over the drawing: its field and switch take typing and clicks.
  Step();
  auto* overlay = Screen().Owner().Find("BoardOverlay");
  ASSERT_NE(overlay, nullptr);
  auto* amount = overlay->GetComponentInChildren<editor::InputFieldView>();
  auto* automation = overlay->GetComponentInChildren<editor::ButtonView>();
  ASSERT_TRUE(amount && automation);
  EXPECT_TRUE(amount->Active());
  amount->Enter("9");
  Step();
  EXPECT_EQ(plaids[0].GoalAmount, 9);
  amount->Enter("nine");  // letters are 0
  Step();
  EXPECT_EQ(plaids[0].GoalAmount, 0);
  EXPECT_EQ(amount->Text(), "0");
  automation->Click();
  Step();
  ASSERT_TRUE(Level().AutomatedGoals);
  EXPECT_EQ(Level().AutomatedGoals->Plaids, (std::vector<Vector2Int>{{0, 3}}));
  EXPECT_FALSE(amount->Interactable());
}

TEST_F(LevelEditorScene, ThePortalToolPairsEndsAndNumbersThemOverTheDrawing) {
  SelectTool(Tool::Portal);
  Drag({{1, 4}}, kLeftButton);
  Drag({{1, 2}}, kRightButton);
  const auto& portals = Level().Of<board::PortalLevelData>().Portals;
  ASSERT_EQ(portals.size(), 1u);
  EXPECT_EQ(portals[0], (board::BlockPortalData{{1, 4}, {1, 2}}));
  // The pair's number by both its ends, from the widget factory's marker.
  auto markers = [&] {
    std::vector<editor::PortalMarkerView*> views;
    if (auto* tool = Screen().Owner().GetScene().Find("_LevelView/_PortalEditTool"))
      tool->GetComponentsInChildren(views);
    std::vector<std::string> texts;
    for (auto* view : views)
      if (view->Owner().ActiveInHierarchy()) texts.push_back(view->Text());
    return texts;
  };
  EXPECT_EQ(markers(), (std::vector<std::string>{"0", "0"}));  // pairs count from 0
  Drag({{1, 4}}, kLeftButton);                                 // the entry again: the pair goes
  EXPECT_TRUE(portals.empty());
  EXPECT_TRUE(markers().empty());
}

TEST_F(LevelEditorScene, TheSizePanelsSizeTicketsAndMarkGenerators) {
  SelectTool(Tool::Ticket);
  auto& ticket = Panel<editor::SizeEditPanelView>();
  EXPECT_EQ(ticket.WidthText() + "x" + ticket.HeightText(), "2x1");
  Drag({{0, 0}}, kLeftButton);
  const auto& tickets = Level().Of<board::TicketsLevelData>().Tickets;
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_EQ(tickets[0].Parts, (std::vector<Vector2Int>{{0, 0}, {1, 0}}));
  ticket.HeightField().Enter("2");
  ExpectRefused([&] { Drag({{3, 0}}, kLeftButton); });  // a square is no ticket

  EmptyCells({{4, 4}, {4, 3}, {5, 4}, {5, 3}});
  SelectTool(Tool::MarkGenerator);
  auto& mark = Panel<editor::MarkGeneratorEditPanelView>();
  EXPECT_EQ(mark.WidthText() + "x" + mark.HeightText(), "1x1");
  mark.WidthField().Enter("2");
  mark.HeightField().Enter("2");
  Drag({{4, 4}}, kLeftButton);
  const auto& generators = Level().Of<board::MarkGeneratorLevelData>().MarkGenerators;
  ASSERT_EQ(generators.size(), 1u);
  EXPECT_EQ(generators[0].Parts, (std::vector<Vector2Int>{{4, 4}, {4, 3}, {5, 4}, {5, 3}}));
  mark.WidthField().Enter("a");
  ExpectRefused([&] { Drag({{0, 5}}, kLeftButton); });
}

// A click on an entry of the file panel opens that file; Next and Prev step on from it.
TEST_F(LevelEditorScene, AClickOnTheFileListOpensThatFileAndNextAndPrevStepFromIt) {
  auto& list = Screen().FileList();
  const auto& items = list.Items();
  ASSERT_EQ(items.size(), list.List().Items().size());
  const auto shipped = [&](const char* name) {
    const auto at = std::find_if(items.begin(), items.end(), [&](editor::ITextListItemView* item) {
      return fs::path(item->Text()).filename() == name;
    });
    EXPECT_NE(at, items.end()) << name;
    return at == items.end() ? nullptr : static_cast<editor::TextListItemView*>(*at);
  };
  editor::TextListItemView* second = shipped("QZ_2.json");
  ASSERT_NE(second, nullptr);
  second->Click();
  Step();
  EXPECT_EQ(Model().FileName(), second->Text());
  const std::string next = items.at(static_cast<std::size_t>(second->Index()) + 1)->Text();
  Screen().Button("NextFileButton").Click();
  Step();
  EXPECT_EQ(Model().FileName(), next);
  Screen().Button("PrevFileButton").Click();
  Step();
  EXPECT_EQ(Model().FileName(), second->Text());
}

TEST_F(LevelEditorScene, TheFileListEndsAboveTheDrawerButtonsAndTheCameraFramesATallLevel) {
  engine::FindCanvas(Screen().Owner())->UpdateLayout();
  auto bounds = [&](const char* path) {
    auto& object = engine::BindChild(Screen().Owner(), path, "editor/editor_screen");
    auto* canvas = engine::FindCanvas(object);
    return engine::ScreenBounds(canvas->RootCanvas().ObjectToScreen(object),
                                object.GetComponent<engine::RectTransform>()->GetRect());
  };
  // What shows the entries: the list's viewport, inside its panel.
  const auto files = bounds("RightColumn/RightMainPanel/FilePanel/Viewport");
  const auto filePanel = bounds("RightColumn/RightMainPanel/FilePanel");
  EXPECT_GE(files.y0, filePanel.y0);
  EXPECT_GE(files.x0, filePanel.x0);
  const auto& panel = Screen().RightMainPanel().Transform();
  auto& row = *panel.Children().back();  // the drawer groups' buttons, added last
  const auto buttons = engine::ScreenBounds(engine::FindCanvas(row)->RootCanvas().ObjectToScreen(row),
                                            row.GetComponent<engine::RectTransform>()->GetRect());
  EXPECT_LE(files.y1, buttons.y0);  // screen pixels count downwards
  EXPECT_LE(bounds("RightColumn/RightMainPanel/InfoPanel").y1, bounds("RightColumn/RightMainPanel/GoalsPanel").y0);
  // The played level's seed, the info panel's last line, stands clear of the goals' title.
  EXPECT_LE(bounds("RightColumn/RightMainPanel/InfoPanel/LevelCurrentSeed").y1,
            bounds("RightColumn/RightMainPanel/GoalsPanel/GoalsTitle").y0);

  // The largest board the game takes, as tall as it may be: every cell on the drawing.
  auto tall = std::make_shared<board::LevelData>(Level());
  tall->Width = 9;
  tall->Height = board::kMaxBoardExtent;
  tall->Frame.clear();
  for (int x = 0; x < tall->Width; ++x)
    for (int y = 0; y < tall->Height; ++y) tall->Frame.push_back({x, y});
  tall->Of<board::ChipLevelData>().Chips.clear();
  Model().SetLevelData(tall);
  Step();
  auto& camera = dynamic_cast<editor::EditorCamera&>(Scene().Resolve<editor::IEditorCamera>());
  auto& drawing = Scene().Resolve<editor::ILevelDrawingRoot>();
  for (const Vector2Int cell :
       {Vector2Int{0, 0}, {8, 0}, {0, board::kMaxBoardExtent - 1}, {8, board::kMaxBoardExtent - 1}})
    EXPECT_TRUE(camera.WindowPointOf(drawing.TransformPosition(cell))) << cell.x << "," << cell.y;
  // A touch still finds its cell there: the frame tool's right button draws the far corner.
  SelectTool(Tool::Frame);
  Drag({{8, board::kMaxBoardExtent - 1}}, kRightButton);
  EXPECT_EQ(std::count(Level().Frame.begin(), Level().Frame.end(), Vector2Int{8, board::kMaxBoardExtent - 1}), 1);
}

// The Resize button puts a new default level in place of the edited one without reading
// the size fields, and takes no snapshot: an undo right after it goes to the snapshot
// before the last, a redo back to the level as it was before Resize.
TEST_F(LevelEditorScene, ResizeGivesTheDefaultLevelAndLeavesTheHistoryAsItWas) {
  SelectTool(editor::EBlockEditToolType::Frame);
  Drag({{0, 0}}, kLeftButton);
  const std::string first = Text(Level());
  Drag({{1, 0}}, kLeftButton);
  const std::string beforeResize = Text(Level());
  const int cursor = Model().IndexDataCash();
  Screen().Field("WidthField").Enter("5");
  Screen().Field("HeightField").Enter("4");
  static_cast<editor::ILevelInfoPanelView&>(Screen().InfoPanel()).ResizeButton().OnClicked.Raise();
  Step();
  EXPECT_EQ(Text(Level()), Text(*Scene().Resolve<editor::ILevelDataFactory>().CreateLevel()));
  EXPECT_EQ(Level().Width, 11);
  EXPECT_EQ(Screen().Field("WidthField").Text(), "11");  // the default level's, written back
  EXPECT_EQ(Model().FileName(), _file);
  EXPECT_EQ(Model().IndexDataCash(), cursor);
  Key('z');
  EXPECT_EQ(Text(Level()), first);
  Key('x');
  EXPECT_EQ(Text(Level()), beforeResize);
}

class LevelEditorSceneWithoutAFile : public LevelEditorScene {
 protected:
  bool OpensAFileAtStart() const override { return false; }
};

// At start the editor holds a new default level but neither writes it into the fields nor
// draws it, and the board beside plays nothing; the first tool use draws the level.
TEST_F(LevelEditorSceneWithoutAFile, AtStartNoFieldIsFilledNothingIsDrawnAndNothingPlays) {
  EXPECT_EQ(Model().FileName(), "");
  EXPECT_EQ(Text(Level()), Text(*Scene().Resolve<editor::ILevelDataFactory>().CreateLevel()));
  EXPECT_EQ(Model().IndexDataCash(), 0);
  for (const char* field : {"WidthField", "HeightField", "StepsField", "LevelCoffee", "LevelSeed"})
    EXPECT_EQ(Screen().Field(field).Text(), "") << field;
  EXPECT_EQ(Scene().Resolve<board::ILevelModel>().CurrentData(), nullptr);
  auto drawnTiles = [&] {
    std::vector<engine::TileLayer*> layers;
    Scene().Resolve<editor::ILevelDrawingRoot>().ViewRoot().GetComponentsInChildren(layers);
    std::size_t tiles = 0;
    for (const auto* layer : layers) tiles += layer->TileCount();
    return tiles;
  };
  EXPECT_EQ(drawnTiles(), 0u);
  SelectTool(editor::EBlockEditToolType::Frame);
  Drag({{0, 0}}, kRightButton);
  EXPECT_GT(drawnTiles(), 0u);
}

}  // namespace
