// The edit tools family by family: a table of touches on a small board and the lists they
// leave, and shipped levels drawn again by the tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/loading/level_data_serializer.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/portal_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/coffee/coffee_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"
#include "editor/tools/block_edit_tool.h"
#include "editor/tools/block_edit_tool_controller.h"
#include "editor/tools/block_spawn_info.h"
#include "editor/tools/block_spawner_color_provider.h"
#include "editor/tools/edit_tool_panels.h"
#include "editor/tools/edit_tools_installer.h"
#include "editor/tools/generator_edit_tools.h"
#include "engine/di/container.h"

// Named: the test sources share one translation unit.
namespace edit_tool_families {

using namespace board;
using editor::EBlockEditToolType;
using editor::EMouseButtonType;
using editor::MouseTouchData;
using Tool = EBlockEditToolType;

// The hit points a coconut carries: the largest 32-bit value, 2147483647. The Cocos tool writes no
// other number, which EveryShippedLevelDrawnByTheToolsSavesAsItsFile relies on.
constexpr std::int32_t kCoconut = std::numeric_limits<std::int32_t>::max();

// Presses and the cells a drag enters after one.
MouseTouchData L(int x, int y) { return {{x, y}, true, EMouseButtonType::LEFT}; }
MouseTouchData Ld(int x, int y) { return {{x, y}, false, EMouseButtonType::LEFT}; }
MouseTouchData R(int x, int y) { return {{x, y}, true, EMouseButtonType::RIGHT}; }
MouseTouchData Rd(int x, int y) { return {{x, y}, false, EMouseButtonType::RIGHT}; }
MouseTouchData M(int x, int y) { return {{x, y}, true, EMouseButtonType::MIDDLE}; }

// 6 by 6, every cell playable but (5, 5).
LevelData Board() {
  LevelData level;
  level.Width = level.Height = 6;
  // Every cell first, then (5, 5) is erased, so that the grid has a cell inside its 6 by 6 size
  // that is not on the board. Many cases touch it to show what a tool does off the board.
  level.Frame = level.IteratePositions();
  std::erase(level.Frame, Vector2Int{5, 5});
  return level;
}

template <typename Interface>
struct FakeWidthHeightPanel : Interface {
  std::string width, height;
  bool disposed = false;
  std::string WidthText() const override { return width; }
  std::string HeightText() const override { return height; }
  void SetWidthText(const std::string& text) override { width = text; }
  void SetHeightText(const std::string& text) override { height = text; }
  void Dispose() override { disposed = true; }
};
using FakeSizePanel = FakeWidthHeightPanel<editor::ISizeEditPanelView>;
using FakeMarkGeneratorPanel = FakeWidthHeightPanel<editor::IMarkGeneratorEditPanelView>;

struct FakeSpawnersPanel : editor::ISpawnersEditPanelView {
  std::vector<editor::BlockIconKey> blockButtons;
  std::vector<engine::Color> generatorColors;
  engine::Color color;
  std::vector<editor::SpawnDataRow> rows;
  bool disposed = false;
  void SetBlockButtons(const std::vector<editor::BlockIconKey>& icons) override { blockButtons = icons; }
  void SetGeneratorColors(const std::vector<engine::Color>& colors) override { generatorColors = colors; }
  void SetColor(engine::Color c) override { color = c; }
  void SetRows(const std::vector<editor::SpawnDataRow>& r) override { rows = r; }
  void SetRowText(std::int32_t row, editor::ESpawnDataField field, const std::string& text) override {
    // Only the one text changes, unlike SetRows, which replaces the table. at() throws for a row
    // the panel does not have, so a wrong row index from the tool cannot pass unnoticed.
    auto& r = rows.at(static_cast<std::size_t>(row));
    (field == editor::ESpawnDataField::Weight     ? r.Weight
     : field == editor::ESpawnDataField::Required ? r.Required
                                                  : r.Count) = text;
  }
  void Dispose() override { disposed = true; }
};

struct FakeChipColorsPanel : editor::IChipColorsEditPanelView {
  std::vector<editor::ChipColorButton> buttons;
  bool disposed = false;
  void SetColorButtons(const std::vector<editor::ChipColorButton>& b) override { buttons = b; }
  void SetEnabled(std::int32_t button, bool enabled) override {
    buttons.at(static_cast<std::size_t>(button)).Enabled = enabled;
  }
  void Dispose() override { disposed = true; }
};

struct FakePlaidPanel : editor::IPlaidEditPanelView {
  std::string width, height, amount;
  std::vector<EGoalType> goals;
  // Starts at -2, which is neither a button nor the -1 that stands for no choice, so a tool that
  // never reports its selection is noticed.
  std::int32_t selected = -2;
  bool disposed = false;
  std::string WidthText() const override { return width; }
  std::string HeightText() const override { return height; }
  std::string AmountText() const override { return amount; }
  void SetTexts(const std::string& w, const std::string& h, const std::string& a) override {
    width = w;
    height = h;
    amount = a;
  }
  void SetGoalButtons(const std::vector<EGoalType>& g) override { goals = g; }
  void SetSelectedGoalButton(std::int32_t button) override { selected = button; }
  void Dispose() override { disposed = true; }
  // Turns a goal into the index of its button, which is what the event carries, so tests need not
  // know the button order. A goal without a button gives the index one past the last.
  void Click(EGoalType goal) {
    OnGoalClicked.Raise(static_cast<std::int32_t>(std::find(goals.begin(), goals.end(), goal) - goals.begin()));
  }
};

struct FakePortalView : editor::IPortalEditView {
  std::optional<Vector2Int> in, out;
  std::vector<editor::PortalMarker> markers;
  bool disposed = false;
  void ShowPendingIn(std::optional<Vector2Int> cell) override { in = cell; }
  void ShowPendingOut(std::optional<Vector2Int> cell) override { out = cell; }
  void ShowMarkers(const std::vector<editor::PortalMarker>& m) override { markers = m; }
  void Dispose() override { disposed = true; }
};

struct FakeSpecialPanel : editor::ISpecialSpawningEditPanelView {
  std::string count;
  bool toggle = false;
  EIconType icon = EIconType::None;
  bool listShown = false;
  bool disposed = false;
  std::string CountText() const override { return count; }
  bool GeneratorToggle() const override { return toggle; }
  void SetCountText(const std::string& text) override { count = text; }
  void SetGeneratorToggle(bool isOn) override { toggle = isOn; }
  void SetIcon(EIconType i) override { icon = i; }
  void ShowIconList() override { listShown = true; }
  void HideIconList() override { listShown = false; }
  void Dispose() override { disposed = true; }
};

// Makes a new fake at every request and keeps all of them, so at(0) is the panel of the first
// opening, back() the newest, and a vector's size tells how often such a panel was opened. The
// fakes are held by pointer, so the references handed out stay good when a vector grows.
struct FakePanels : editor::IEditToolPanelFactory {
  std::vector<std::unique_ptr<FakeSizePanel>> sizePanels;
  std::vector<std::unique_ptr<FakeSpawnersPanel>> spawnersPanels;
  editor::ISizeEditPanelView& CreateSizeEditPanel() override {
    return *sizePanels.emplace_back(std::make_unique<FakeSizePanel>());
  }
  std::vector<std::unique_ptr<FakeMarkGeneratorPanel>> markGeneratorPanels;
  editor::IMarkGeneratorEditPanelView& CreateMarkGeneratorEditPanel() override {
    return *markGeneratorPanels.emplace_back(std::make_unique<FakeMarkGeneratorPanel>());
  }
  editor::ISpawnersEditPanelView& CreateSpawnersEditPanel() override {
    return *spawnersPanels.emplace_back(std::make_unique<FakeSpawnersPanel>());
  }
  std::vector<std::unique_ptr<FakeChipColorsPanel>> colorPanels;
  editor::IChipColorsEditPanelView& CreateChipColorsEditPanel() override {
    return *colorPanels.emplace_back(std::make_unique<FakeChipColorsPanel>());
  }
  std::vector<std::unique_ptr<FakePlaidPanel>> plaidPanels;
  editor::IPlaidEditPanelView& CreatePlaidEditPanel() override {
    return *plaidPanels.emplace_back(std::make_unique<FakePlaidPanel>());
  }
  std::vector<std::unique_ptr<FakeSpecialPanel>> specialPanels;
  editor::ISpecialSpawningEditPanelView& CreateSpecialSpawningEditPanelView() override {
    return *specialPanels.emplace_back(std::make_unique<FakeSpecialPanel>());
  }
  std::vector<std::unique_ptr<FakePortalView>> portalViews;
  editor::IPortalEditView& CreatePortalEditView() override {
    return *portalViews.emplace_back(std::make_unique<FakePortalView>());
  }
};

// The editor scene's tools as the installer binds them.
struct Tools {
  engine::di::Scope scope{"editor"};
  FakePanels panels;
  editor::LevelEditorModel model;
  // Binds the fakes and the model first and then lets the real installer add the tools, so the
  // tests work with the tools as configured from the content directory rather than with hand-made
  // ones.
  Tools() {
    scope.BindInstance<editor::IEditToolPanelFactory>(panels);
    scope.BindInstance<editor::ILevelEditorModel>(model);
    editor::LevelEditorEditToolsInstaller(scope, DINER_CONTENT_DIR);
  }
  editor::IBlockEditTool& Get(Tool type) {
    auto* tool = scope.Resolve<editor::IBlockEditToolStorage>().Get(type);
    EXPECT_NE(tool, nullptr) << static_cast<int>(type);
    return *tool;
  }
};

// Levels are compared as saved text, so a difference in a saved list, in the order of its records
// too, shows in the failure message.
std::string Text(const LevelData& level) { return WriteLevelData(level); }

// One row of a table: the level before, the touches, and the change expected of them. given and
// change may be null, for an untouched board and for touches that must do nothing.
struct Case {
  const char* name;
  Tool tool;
  std::function<void(LevelData&)> given;
  std::vector<MouseTouchData> touches;
  // What the touches change in the given level; none: nothing.
  std::function<void(LevelData&)> change;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New tools for each case, since a tool remembers things between touches, such as the points
    // it showed last or the path it is building.
    Tools tools;
    LevelData level = Board();
    if (c.given) c.given(level);
    // The copy is taken before the tool is opened, so whatever opening alone does to the level has
    // to be in change as well; the Spawner case without generators depends on that.
    LevelData expected = level;
    if (c.change) c.change(expected);
    auto& tool = tools.Get(c.tool);
    // Tools with a panel create it when they are switched on, so this has to come before the first
    // touch.
    tool.HandleSwitch(level, true);
    for (const MouseTouchData& touch : c.touches) tool.HandleTouch(level, touch);
    EXPECT_EQ(Text(level), Text(expected));
  }
}

// Shortcuts to the lists the tools edit, returned by reference so that given and change can modify
// them in place. Some lists carry other names in the data: ducks are in Nut, honey in TurtleDough,
// pancakes in Turtles and donuts in Bears.
auto& Chips(LevelData& l) { return l.Of<ChipLevelData>().Chips; }
auto& RandomChips(LevelData& l) { return l.Of<ChipLevelData>().RandomChips; }
auto& Ice(LevelData& l) { return l.Of<IceLevelData>().Ice; }
auto& Chain(LevelData& l) { return l.Of<ChainLevelData>().Chain; }
auto& BoxWithItem(LevelData& l) { return l.Of<BoxWithItemLevelData>().BoxWithItem; }
auto& Boxes(LevelData& l) { return l.Of<BoxLevelData>().Boxes; }
auto& Cups(LevelData& l) { return l.Of<CupLevelData>().Cups; }
auto& RubbishCups(LevelData& l) { return l.Of<IceCreamLevelData>().RubbishCups; }
auto& Ducks(LevelData& l) { return l.Of<ChocolateDuckLevelData>().Nut; }
auto& Coconuts(LevelData& l) { return l.Of<CocosLevelData>().Cocoses; }
auto& Water(LevelData& l) { return l.Of<CoffeeLevelData>().WaterBlocks; }
auto& Jelly(LevelData& l) { return l.Of<JellyLevelData>().Jelly; }
auto& Carpet(LevelData& l) { return l.Of<CarpetLevelData>().Carpet; }
auto& Foam(LevelData& l) { return l.Of<JamLevelData>().Foam; }
auto& Honey(LevelData& l) { return l.Of<HoneyLevelData>().TurtleDough; }
auto& Pancakes(LevelData& l) { return l.Of<HoneyLevelData>().Turtles; }
auto& Donuts(LevelData& l) { return l.Of<DonutLevelData>().Bears; }
auto& ItemsInBox(LevelData& l) { return l.Of<ItemInBoxLevelData>().ItemInBox; }
auto& Tickets(LevelData& l) { return l.Of<TicketsLevelData>().Tickets; }
auto& Plaids(LevelData& l) { return l.Of<PlaidLevelData>().Plaids; }
auto& Marks(LevelData& l) { return l.Of<MarkGeneratorLevelData>().Marks; }
auto& MarkGenerators(LevelData& l) { return l.Of<MarkGeneratorLevelData>().MarkGenerators; }
auto& Salvers(LevelData& l) { return l.Of<SalverLevelData>().Salvers; }
auto& IceBombs(LevelData& l) { return l.Of<IceBombLevelData>().IceBombs; }
void Chip(LevelData& l, Vector2Int cell) { Chips(l).push_back({cell, EChipType::RED, false}); }

TEST(HitPointBlockTools, PlaceCycleAndRemoveUnderTheCellSharingRules) {
  RunCases({
      {"fresh ice on an empty cell brings the random chip it lies on",
       Tool::Ice1Hp,
       nullptr,
       {L(1, 1)},
       [](LevelData& l) {
         RandomChips(l).push_back({{1, 1}, EChipType::NONE, 0});
         Ice(l).push_back({{1, 1}, 1});
       }},
      {"presses on ice give 2, 3, 1 and a new ice takes the points last shown",
       Tool::Ice1Hp,
       [](LevelData& l) {
         for (int x = 0; x < 3; ++x) Chip(l, {x, 0});
       },
       {L(0, 0), L(0, 0), L(0, 0), L(1, 0), L(1, 0), L(2, 0)},
       [](LevelData& l) {
         // Cell (0, 0) goes 1, 2, 3. Cell (1, 0) starts at that 3 and its second press wraps to 1,
         // which (2, 0) then takes.
         Ice(l) = {{{0, 0}, 3}, {{1, 0}, 1}, {{2, 0}, 1}};
       }},
      {"with the tool at 3 a press on older 1-point ice makes it 2 and the next new ice 2",
       Tool::Ice1Hp,
       [](LevelData& l) {
         for (int x = 0; x < 3; ++x) Chip(l, {x, 0});
         Ice(l).push_back({{0, 0}, 1});
       },
       {L(1, 0), L(1, 0), L(1, 0), L(0, 0), L(2, 0)},
       [](LevelData& l) {
         // Three presses on (1, 0) leave the tool at 3. The older ice goes from its own 1 to 2,
         // not on from 3, and the tool now shows 2, which (2, 0) gets.
         Ice(l) = {{{0, 0}, 2}, {{1, 0}, 3}, {{2, 0}, 2}};
       }},
      {"a drag leaves ice it crosses and lays the last shown points on empty cells",
       Tool::Ice1Hp,
       [](LevelData& l) {
         for (int x = 0; x < 2; ++x) Chip(l, {x, 0});
         Ice(l).push_back({{0, 0}, 1});
       },
       {L(0, 0), Ld(1, 0), Ld(0, 0)},
       [](LevelData& l) {
         // The press raises (0, 0) to 2 and the drag lays 2 on (1, 0). Coming back to (0, 0)
         // within the same stroke does not raise it again.
         Ice(l) = {{{0, 0}, 2}, {{1, 0}, 2}};
       }},
      {"ice is refused on a box but lies on a cup or a coconut, with no random chip",
       Tool::Ice1Hp,
       [](LevelData& l) {
         Boxes(l).push_back({1, {0, 0}});
         Cups(l).push_back({1, {1, 0}});
         Coconuts(l).push_back({{2, 0}, kCoconut});
       },
       {L(0, 0), L(1, 0), L(2, 0), L(5, 5)},
       [](LevelData& l) {
         Ice(l) = {{{1, 0}, 1}, {{2, 0}, 1}};
       }},
      {"ice under a chain stays; off the board the right button still takes it",
       Tool::Ice1Hp,
       [](LevelData& l) {
         Chip(l, {0, 0});
         // (5, 5) is off the board yet holds ice: the right button has to reach such leftovers,
         // although nothing new could be laid there.
         Ice(l) = {{{0, 0}, 1}, {{5, 5}, 2}};
         Chain(l).push_back({{0, 0}, 1});
       },
       {R(0, 0), R(5, 5), M(0, 0)},
       [](LevelData& l) {
         Ice(l) = {{{0, 0}, 1}};
       }},
      {"a chain lies on an ice time bomb and on ice, not on a box, and cycles 1, 2",
       Tool::Chain,
       [](LevelData& l) {
         l.Of<IceBombLevelData>().IceBombs.push_back({{0, 0}, EChipType::RED, 5, 1, false});
         Chip(l, {1, 0});
         Ice(l).push_back({{1, 0}, 1});
         Boxes(l).push_back({1, {2, 0}});
       },
       {L(0, 0), L(1, 0), L(1, 0), L(2, 0)},
       [](LevelData& l) {
         Chain(l) = {{{0, 0}, 1}, {{1, 0}, 2}};
       }},
      {"a box with item lies on ice and a chain, not on jam; the right button takes it",
       Tool::BoxWithItem1Hp,
       [](LevelData& l) {
         // Cell (0, 0) carries a chip, ice and a chain at once, and the new layer still goes on
         // top. Cell (1, 0) has nothing but jam, and that alone is enough for a refusal.
         Chip(l, {0, 0});
         Ice(l).push_back({{0, 0}, 1});
         Chain(l).push_back({{0, 0}, 1});
         Foam(l).push_back({1, 0});
         Chip(l, {2, 0});
         BoxWithItem(l).push_back({{2, 0}, 3});
       },
       {L(0, 0), L(1, 0), R(2, 0)},
       [](LevelData& l) {
         BoxWithItem(l) = {{{0, 0}, 1}};
       }},
      {"a box cycles 1 to 5 and back to 1; it is not laid on a cup or off the board",
       Tool::Box1Hp,
       [](LevelData& l) {
         Cups(l).push_back({1, {1, 0}});
       },
       {L(0, 0), L(0, 0), L(0, 0), L(0, 0), L(0, 0), L(0, 0), L(1, 0), L(5, 5)},
       [](LevelData& l) {
         Boxes(l) = {{1, {0, 0}}};
       }},
      {"a drag over a box leaves it; the right button leaves a box under ice",
       Tool::Box1Hp,
       [](LevelData& l) {
         Boxes(l) = {{2, {0, 0}}, {1, {1, 0}}};
         Ice(l).push_back({{1, 0}, 1});
       },
       {Ld(0, 0), Ld(2, 0), R(1, 0)},
       [](LevelData& l) {
         // Only the box at (2, 0) is new, laid by a drag that had no press before it. The box of 2
         // points keeps them, and ice keeps the one at (1, 0) in place.
         Boxes(l).push_back({1, {2, 0}});
       }},
      {"a cup is not laid on a box; off the board the right button takes a cup",
       Tool::Cup1Hp,
       [](LevelData& l) {
         Boxes(l).push_back({1, {0, 0}});
         Cups(l).push_back({3, {5, 5}});
       },
       {L(0, 0), R(5, 5), L(1, 0), L(1, 0), L(1, 0), L(1, 0)},
       [](LevelData& l) {
         Cups(l) = {{1, {1, 0}}};
       }},
      {"a rubbish cup cycles 1 to 3",
       Tool::RubbishCup1Hp,
       nullptr,
       {L(0, 0), L(0, 0), L(0, 0)},
       [](LevelData& l) {
         RubbishCups(l) = {{3, {0, 0}}};
       }},
      {"a duck is placed and cycled on the board only; off it the right button leaves one",
       Tool::ChocolateDuck,
       [](LevelData& l) {
         Ducks(l) = {{{5, 5}, 1}, {{1, 0}, 1}};
         Chip(l, {2, 0});
       },
       {L(0, 0), L(0, 0), R(5, 5), R(1, 0), L(2, 0), L(5, 5)},
       [](LevelData& l) {
         // The duck at (5, 5) survives both the right press and the later left press, which
         // neither removes nor raises it. The one at (1, 0) is on the board and goes, and the chip
         // at (2, 0) keeps a duck out.
         Ducks(l) = {{{5, 5}, 1}, {{0, 0}, 2}};
       }},
      {"a coconut carries the largest hit points and never cycles",
       Tool::Cocos,
       [](LevelData& l) {
         Coconuts(l).push_back({{5, 5}, kCoconut});
       },
       {L(0, 0), L(0, 0), R(5, 5)},
       [](LevelData& l) {
         // The second press on (0, 0) finds a coconut and leaves it as it is: there is no next
         // value after the largest one. Unlike a duck, a coconut off the board is taken.
         Coconuts(l) = {{{0, 0}, kCoconut}};
       }},
      {"a coffee-machine drag cycles every machine it enters; its right button takes a marshmallow",
       Tool::Coffeemachine,
       [](LevelData& l) {
         // One list holds coffee machines, marshmallows and old donuts together, told apart by the
         // record's type, so a tool for one kind has to look at the type before it changes a
         // record.
         Water(l) = {{EBlockType::COFFEEMACHINE, {0, 0}, 1},
                     {EBlockType::COFFEEMACHINE, {1, 0}, 2},
                     {EBlockType::COFFEEMACHINE, {2, 0}, 3},
                     {EBlockType::MARSHMALLOW, {0, 1}, 1},
                     {EBlockType::MARSHMALLOW, {1, 1}, 1}};
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0), Ld(0, 1), R(1, 1)},
       [](LevelData& l) {
         // The machines go 1 to 2, 2 to 3 and 3 back to 1. The left drag skips the marshmallow at
         // (0, 1), while the right press takes the other one, though it is of another kind.
         Water(l) = {{EBlockType::COFFEEMACHINE, {0, 0}, 2},
                     {EBlockType::COFFEEMACHINE, {1, 0}, 3},
                     {EBlockType::COFFEEMACHINE, {2, 0}, 1},
                     {EBlockType::MARSHMALLOW, {0, 1}, 1}};
       }},
      {"a marshmallow touched again stays at 1; an old donut is not laid on a chip",
       Tool::Marshmallow,
       [](LevelData& l) {
         Chip(l, {1, 0});
       },
       {L(0, 0), L(0, 0), L(1, 0)},
       [](LevelData& l) {
         Water(l) = {{EBlockType::MARSHMALLOW, {0, 0}, 1}};
       }},
      {"an old donut is not laid on a chip",
       Tool::Donut_old,
       [](LevelData& l) {
         Chip(l, {1, 0});
       },
       {L(0, 0), L(1, 0)},
       [](LevelData& l) {
         Water(l) = {{EBlockType::DONUT_OLD, {0, 0}, 1}};
       }},
  });
}

TEST(LayerPaintingTools, TheStrokesFirstTouchDecidesWhetherItLaysOrTakesAway) {
  RunCases({
      {"a stroke from a bare cell lays carpet on every playable cell it enters",
       Tool::Carpet,
       [](LevelData& l) {
         Carpet(l) = {{1, 0}};
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0), Ld(5, 5)},
       [](LevelData& l) {
         Carpet(l) = {{1, 0}, {0, 0}, {2, 0}};
       }},
      {"a stroke from carpet takes it from the board's cells only",
       Tool::Carpet,
       [](LevelData& l) {
         Carpet(l) = {{0, 0}, {1, 0}, {5, 5}};
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0), Ld(5, 5)},
       [](LevelData& l) {
         // The press on carpet sets the stroke to taking away, so the bare cell (2, 0) gets none.
         // The carpet at (5, 5) stays, being off the board.
         Carpet(l) = {{5, 5}};
       }},
      {"the right and middle buttons leave carpet",
       Tool::Carpet,
       [](LevelData& l) {
         Carpet(l) = {{0, 0}};
       },
       {R(0, 0), Rd(1, 0), M(0, 0)},
       nullptr},
      {"a stroke that enters the board without a press keeps the last mode: taking away",
       Tool::Honey,
       [](LevelData& l) {
         // No press sets the mode here and the tool is new, so its starting mode decides: the
         // honey at (1, 0) goes and none is laid at (2, 0).
         Honey(l) = {{1, 0}};
       },
       {Ld(1, 0), Ld(2, 0)},
       [](LevelData& l) { Honey(l).clear(); }},
      {"jam is never laid on a block, and taken away whatever lies on it",
       Tool::Foam,
       [](LevelData& l) {
         Chip(l, {0, 0});
         Chip(l, {1, 0});
         Foam(l) = {{2, 0}};
         Boxes(l).push_back({1, {2, 0}});
       },
       {L(3, 0), Ld(0, 0), Ld(1, 0), L(2, 0)},
       [](LevelData& l) {
         // The press on (3, 0) lays, and the drag that follows skips the chips. The press on (2,
         // 0) finds jam and takes it even with a box on the cell, so blocks matter only for
         // laying.
         Foam(l) = {{3, 0}};
       }},
      {"a press on jelly flips it and the next jelly laid takes the points shown",
       Tool::Jelly1Hp,
       [](LevelData& l) {
         Jelly(l) = {{{0, 0}, 1}};
       },
       {L(0, 0), L(1, 0), L(0, 0), L(2, 0)},
       [](LevelData& l) {
         // (0, 0) flips from 1 to 2, (1, 0) is laid with 2, (0, 0) flips back to 1 and (2, 0) is
         // laid with 1.
         Jelly(l) = {{{0, 0}, 1}, {{1, 0}, 2}, {{2, 0}, 1}};
       }},
      {"a jelly stroke from jelly flips each jelly it enters and leaves bare cells",
       Tool::Jelly1Hp,
       [](LevelData& l) {
         Jelly(l) = {{{0, 0}, 1}, {{2, 0}, 2}};
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0)},
       [](LevelData& l) {
         // Each jelly flips by its own value, 1 to 2 and 2 to 1; the bare cell (1, 0) between them
         // gets none, since the stroke began on jelly.
         Jelly(l) = {{{0, 0}, 2}, {{2, 0}, 1}};
       }},
      {"jelly is neither laid nor flipped under a conveyor or a mark generator; the right button takes it",
       Tool::Jelly1Hp,
       [](LevelData& l) {
         l.Conveyors.push_back({{{0, 0}, {1, 0}}});
         l.Of<MarkGeneratorLevelData>().MarkGenerators.push_back({{{2, 0}}, 1, 1});
         Jelly(l) = {{{1, 0}, 1}, {{3, 0}, 1}};
       },
       {L(0, 0), L(1, 0), L(2, 0), R(3, 0), Rd(5, 5)},
       [](LevelData& l) {
         Jelly(l) = {{{1, 0}, 1}};
       }},
  });
}

TEST(SingleCellObjectTools, PlaceOnFreeBoardCellsAndTakeAwayFromUnderNoLayer) {
  RunCases({
      {"a donut is not laid on a chip, a pancake or an item in box, and stays under ice",
       Tool::Donut,
       [](LevelData& l) {
         Chip(l, {0, 0});
         Pancakes(l) = {{1, 0}};
         ItemsInBox(l) = {{2, 0}};
         Donuts(l) = {{0, 1}};
         Ice(l).push_back({{0, 1}, 1});
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0), R(0, 1), L(1, 1), Ld(2, 1), Ld(5, 5)},
       [](LevelData& l) {
         Donuts(l) = {{0, 1}, {1, 1}, {2, 1}};
       }},
      {"a right drag takes pancakes from every cell no layer covers, off the board too",
       Tool::Pancakes,
       [](LevelData& l) {
         Pancakes(l) = {{0, 0}, {5, 5}, {1, 0}};
         Chain(l).push_back({{1, 0}, 1});
       },
       {R(0, 0), Rd(5, 5), Rd(1, 0)},
       [](LevelData& l) {
         Pancakes(l) = {{1, 0}};
       }},
      {"a left press toggles a preferred booster spawn point, a right press flips it; drags and off the board nothing",
       Tool::BoostersSpawning,
       [](LevelData& l) {
         l.BoostersSpawning = {{{1, 0}, false}, {{2, 0}, true}};
       },
       {L(0, 0), L(0, 0), L(1, 0), R(2, 0), R(3, 0), L(4, 0), R(4, 0), R(4, 0), Ld(3, 1), L(5, 5)},
       [](LevelData& l) {
         // (0, 0) is added and removed, (1, 0) removed, (2, 0) flipped to false. (4, 0) is added
         // as true and two right presses bring it back to true. A right press on the bare (3, 0)
         // adds no point.
         l.BoostersSpawning = {{{2, 0}, false}, {{4, 0}, true}};
       }},
      {"an item in box is laid once a cell",
       Tool::ItemInBox,
       nullptr,
       {L(0, 0), L(0, 0), M(1, 0)},
       [](LevelData& l) {
         ItemsInBox(l) = {{0, 0}};
       }},
      {"a ticket of the panel's first size (2 by 1) has the pressed cell as its top-left corner",
       Tool::Ticket,
       nullptr,
       {L(3, 5)},
       [](LevelData& l) {
         Tickets(l) = {{{{3, 5}, {4, 5}}}};
       }},
      {"a ticket reaching off the board, onto a conveyor, a mark generator or a ticket is not placed",
       Tool::Ticket,
       [](LevelData& l) {
         // Each pressed cell is free itself; the second cell of the 2 by 1 ticket, one to the
         // right, is the one that fails: (5, 5), (1, 0), (1, 1) and (1, 3) in turn.
         l.Conveyors.push_back({{{1, 0}}});
         l.Of<MarkGeneratorLevelData>().MarkGenerators.push_back({{{1, 1}}, 1, 1});
         Tickets(l) = {{{{1, 3}, {2, 3}}}};
       },
       {L(4, 5), L(0, 0), L(0, 1), L(0, 3)},
       nullptr},
      {"a press on a ticket takes it whole and places none; drags, right and middle do nothing",
       Tool::Ticket,
       [](LevelData& l) {
         Tickets(l) = {{{{1, 3}, {2, 3}}}};
       },
       {L(2, 3), Ld(0, 0), R(0, 1), M(0, 2)},
       [](LevelData& l) { Tickets(l).clear(); }},
  });
}

TEST(TicketEditTool, TheTypedSizeGivesTheCellsColumnByColumnOrNothing) {
  struct SizeCase {
    const char* width;
    const char* height;
    std::vector<Vector2Int> parts;  // none: nothing placed
  };
  // Only 1 by 2 and 2 by 4 get through here; together with the starting 2 by 1 these are the sizes
  // the tests see placed. Cells run down a column from the pressed top cell, then on to the next
  // column. An empty text or one with a letter counts as no size.
  const std::vector<SizeCase> cases{
      {"1", "2", {{3, 5}, {3, 4}}},
      {"2", "4", {{3, 5}, {3, 4}, {3, 3}, {3, 2}, {4, 5}, {4, 4}, {4, 3}, {4, 2}}},
      {"2", "2", {}},
      {"3", "1", {}},
      {"5", "2", {}},
      {"0", "0", {}},
      {"", "1", {}},
      {"2a", "1", {}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " by " + c.height);
    Tools tools;
    LevelData level = Board();
    auto& tool = tools.Get(Tool::Ticket);
    tool.HandleSwitch(level, true);
    ASSERT_EQ(tools.panels.sizePanels.size(), 1u);
    // The texts are typed after the tool has opened its panel, since opening fills in a size of
    // its own.
    tools.panels.sizePanels[0]->SetWidthText(c.width);
    tools.panels.sizePanels[0]->SetHeightText(c.height);
    tool.HandleTouch(level, L(3, 5));
    const auto& tickets = Tickets(level);
    if (c.parts.empty()) {
      EXPECT_TRUE(tickets.empty());
    } else {
      ASSERT_EQ(tickets.size(), 1u);
      EXPECT_EQ(tickets[0].Parts, c.parts);
    }
  }
}

TEST(TicketEditTool, ItsPanelLivesWhileTheToolIsSelectedAndStartsAgainWithEachLevel) {
  Tools tools;
  board::CheckedLevelDataSerializer checked;
  editor::LevelDataFactory factory(checked);
  tools.model.SetLevelData(factory.CreateLevel());
  auto& controller = tools.scope.Resolve<editor::BlockEditToolController>();
  auto& panels = tools.panels.sizePanels;
  controller.Click(0, Tool::Ticket);
  ASSERT_EQ(panels.size(), 1u);
  panels[0]->SetWidthText("4");
  controller.HandleTouch(L(0, 8));  // 4 by 1 is no ticket
  EXPECT_TRUE(Tickets(*tools.model.LevelData()).empty());

  tools.model.SetLevelData(factory.CreateLevel());  // a file opened
  // Replacing the level while a tool is selected closes its panel and opens another, which drops
  // the typed 4 and starts from 2 by 1.
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_TRUE(panels[0]->disposed);
  EXPECT_EQ(panels[1]->width, "2");
  EXPECT_EQ(panels[1]->height, "1");
  controller.HandleTouch(L(0, 8));
  EXPECT_EQ(Tickets(*tools.model.LevelData()).size(), 1u);

  controller.Click(0, Tool::Ticket);  // deselected: the panel goes, touches are dropped
  EXPECT_TRUE(panels[1]->disposed);
  controller.HandleTouch(L(5, 5));
  EXPECT_EQ(Tickets(*tools.model.LevelData()).size(), 1u);
}

TEST(ClearingTools, TakeTheTopLayerTheSolidBlocksOrEverySolidBlock) {
  // Four layers over one cell, topped by a plaid that also covers (1, 0), so that one press can be
  // seen to remove the whole plaid and nothing below it.
  const auto plaidOverIcedChipOnJelly = [](LevelData& l) {
    Plaids(l).push_back({{{0, 0}, {1, 0}}, EGoalType::Box, 1});
    Chip(l, {0, 0});
    Ice(l).push_back({{0, 0}, 1});
    Jelly(l).push_back({{0, 0}, 1});
  };
  RunCases({
      {"one press takes the plaid whole",
       Tool::LayerClearing,
       plaidOverIcedChipOnJelly,
       {L(0, 0)},
       [](LevelData& l) { Plaids(l).clear(); }},
      {"a second press the ice, a third the chip, a fourth the jelly",
       Tool::LayerClearing,
       plaidOverIcedChipOnJelly,
       {L(0, 0), L(0, 0), L(0, 0), L(0, 0)},
       [](LevelData& l) {
         Plaids(l).clear();
         Ice(l).clear();
         Chips(l).clear();
         Jelly(l).clear();
       }},
      {"layer clearing ignores drags and the right and middle buttons",
       Tool::LayerClearing,
       plaidOverIcedChipOnJelly,
       {Ld(0, 0), R(0, 0), M(0, 0)},
       nullptr},
      {"a roulette stays and keeps the jelly under it from being reached",
       Tool::LayerClearing,
       [](LevelData& l) {
         // The curtain record holds its direction, the head's cell and the cells of its tape. Two
         // presses change nothing, so the tool stops at the roulette instead of looking further
         // down.
         l.Of<RouletteLevelData>().Curtains.push_back({{1, 0}, {0, 0}, {{1, 0}}});
         Jelly(l).push_back({{0, 0}, 1});
       },
       {L(0, 0), L(0, 0)},
       nullptr},
      {"layer clearing takes a ribbon chain whole, then what lies below in order",
       Tool::LayerClearing,
       [](LevelData& l) {
         l.Of<RibbonLevelData>().RibbonChains.push_back({{{{0, 0}, 1}, {{1, 0}, 1}}});
         Carpet(l) = {{1, 0}};
         // The despawner shares the cell but outlasts both presses: the chain goes first, then the
         // carpet.
         l.Despawners = {{1, 0}};
       },
       {L(1, 0), L(1, 0)},
       [](LevelData& l) {
         l.Of<RibbonLevelData>().RibbonChains.clear();
         Carpet(l).clear();
       }},
      {"solid clearing with a left drag clears every cell it enters",
       Tool::SolidBlockClearing,
       [](LevelData& l) {
         for (int x = 0; x < 3; ++x) Chip(l, {x, 0});
         Boxes(l).push_back({1, {1, 1}});
         Jelly(l).push_back({{1, 0}, 1});
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0)},
       [](LevelData& l) { Chips(l).clear(); }},
      {"solid clearing's right button takes a plaid and a hole whole and the floor, not the blocks",
       Tool::SolidBlockClearing,
       [](LevelData& l) {
         // The plaid and the hole have cells away from (0, 0), and the portal has only its exit
         // there; one press on that cell is enough to remove each of them entirely.
         Plaids(l).push_back({{{3, 3}, {0, 0}}, EGoalType::Box, 1});
         l.Of<CollectorLevelData>().Holes.push_back({{{2, 2}, {1, 0}, {0, 0}}});
         Chip(l, {0, 0});
         Jelly(l).push_back({{0, 0}, 1});
         Carpet(l) = {{0, 0}};
         Honey(l) = {{0, 0}};
         l.Spawners.push_back({{0, 0}, 0, false});
         l.Of<PortalLevelData>().Portals.push_back({{4, 4}, {0, 0}});
       },
       {R(0, 0)},
       [](LevelData& l) {
         Plaids(l).clear();
         l.Of<CollectorLevelData>().Holes.clear();
         // The chip stays, and so does the honey: of the floors on this cell only jelly and carpet
         // are taken, along with the spawner.
         Jelly(l).clear();
         Carpet(l).clear();
         l.Spawners.clear();
         l.Of<PortalLevelData>().Portals.clear();
       }},
      {"all-solid clearing clears off the board too and leaves holes, roulettes and floors",
       Tool::AllSolidBlockClearing,
       [](LevelData& l) {
         // A chip where no playable cell is, so the clearing cannot be limited to the board's
         // cells.
         Chip(l, {5, 5});
         Boxes(l).push_back({1, {1, 1}});
         Ice(l).push_back({{1, 1}, 1});
         l.Of<CollectorLevelData>().Holes.push_back({{{2, 2}}});
         l.Of<RouletteLevelData>().Curtains.push_back({{1, 0}, {3, 3}, {{4, 3}}});
         Jelly(l).push_back({{1, 1}, 1});
       },
       {M(0, 0)},
       [](LevelData& l) {
         Chips(l).clear();
         Boxes(l).clear();
         Ice(l).clear();
       }},
  });
}

// The middle button has a use only where a tool says so: the whole-board clearing answers any
// button, the collector path is laid with it too, and it takes a ribbon chain away.
TEST(EditTools, AMiddleTouchChangesNothingWithAToolThatGivesItNoUse) {
  Tools tools;
  LevelData level = Board();
  Chip(level, {0, 0});
  Ice(level).push_back({{0, 0}, 1});
  Jelly(level).push_back({{0, 0}, 1});
  // Cell (0, 0) is loaded with a block, a layer on it, a floor and a ticket, so that many tools
  // would have something to remove or raise if they answered the middle button.
  Tickets(level).push_back({{{0, 0}, {1, 0}}});
  level.Generators.resize(1);  // the generator tools open on a level with one of each
  level.SpecialGenerators.resize(1);
  const std::string before = Text(level);
  for (int type = 0; type <= static_cast<int>(Tool::BoostersSpawning); ++type) {
    auto* tool = tools.scope.Resolve<editor::IBlockEditToolStorage>().Get(static_cast<Tool>(type));
    if (!tool || tool->ToolType() == Tool::AllSolidBlockClearing || tool->ToolType() == Tool::Hole) continue;
    SCOPED_TRACE(type);
    tool->HandleSwitch(level, true);
    tool->HandleTouch(level, M(0, 0));
    tool->HandleSwitch(level, false);
    EXPECT_EQ(Text(level), before);
  }
}

TEST(SpawnerEditTool, APressTogglesASpawnerOfTheGeneratorShownAndTheRightButtonTurnsItUp) {
  RunCases({
      {"a left press takes a spawner of any generator away and a second puts one of generator 0 back",
       Tool::Spawner,
       [](LevelData& l) {
         l.Generators.resize(2);
         l.Spawners = {{{0, 0}, 1, true}, {{1, 0}, 0, false}};
       },
       {L(0, 0), L(0, 0), R(1, 0), R(0, 0), R(0, 0)},
       [](LevelData& l) {
         // The spawner at (0, 0) goes with its generator 1 and its upward flag; the new one is
         // appended with generator 0 and no flag. Its two right presses cancel out, while the
         // single one on (1, 0) turns that spawner up.
         l.Spawners = {{{1, 0}, 0, true}, {{0, 0}, 0, false}};
       }},
      {"drags, the middle button, a right press on a bare cell and cells off the board do nothing",
       Tool::Spawner,
       [](LevelData& l) { l.Generators.resize(1); },
       {Ld(0, 0), M(1, 0), R(2, 0), L(5, 5)},
       nullptr},
      {"opening the tool on a level without generators makes generator 0",
       Tool::Spawner,
       nullptr,
       {},
       [](LevelData& l) { l.Generators.resize(1); }},
  });
}

TEST(SpawnerEditTool, ThePanelEditsTheGeneratorsAndTheTableOfTheOneShown) {
  Tools tools;
  LevelData level = Board();
  auto& tool = tools.Get(Tool::Spawner);
  tool.HandleSwitch(level, true);
  auto& panel = *tools.panels.spawnersPanels.at(0);
  // The buttons are compared with the catalogue the container provides, so the test follows the
  // shipped list without repeating it. More than 12 kinds are needed below to push the table past
  // its limit.
  const auto& catalogue = tools.scope.Resolve<editor::BlockSpawnInfoDatabaseAsset>().SpawnInfo;
  ASSERT_EQ(panel.blockButtons.size(), catalogue.size());
  ASSERT_GT(catalogue.size(), 12u);
  EXPECT_EQ(panel.blockButtons[0], editor::IconKeyFor(catalogue[0]));
  EXPECT_EQ(panel.generatorColors, (std::vector<engine::Color>{{255, 0, 0, 255}}));
  EXPECT_EQ(panel.color, (engine::Color{255, 0, 0, 255}));
  EXPECT_TRUE(panel.rows.empty());

  panel.OnBlockButtonClicked.Raise(1);
  panel.OnBlockButtonClicked.Raise(1);  // the same kind once
  panel.OnBlockButtonClicked.Raise(0);
  ASSERT_EQ(level.Generators[0].Blocks.size(), 2u);
  EXPECT_EQ(level.Generators[0].Blocks[0], editor::SpawnGeneratorsPanel::Clone(catalogue[1]));
  EXPECT_EQ(level.Generators[0].Blocks[0].RandomWeight, 100);
  ASSERT_EQ(panel.rows.size(), 2u);
  EXPECT_EQ(panel.rows[1], (editor::SpawnDataRow{editor::IconKeyFor(catalogue[0]), "100", "0", "0", true}));

  struct FieldCase {
    editor::ESpawnDataField field;
    const char* typed;
    std::int32_t stored;
  };
  // Negative numbers become 0, except for the count, where -5 becomes -1. Blanks and a plus sign
  // around 7 are accepted; letters give 0, and so does 99999999999, which does not fit into 32
  // bits. The corrected number has to come back as the row's text too.
  for (const FieldCase& c :
       {FieldCase{editor::ESpawnDataField::Weight, "-5", 0}, FieldCase{editor::ESpawnDataField::Required, " +7 ", 7},
        FieldCase{editor::ESpawnDataField::Count, "-5", -1}, FieldCase{editor::ESpawnDataField::Count, "abc", 0},
        FieldCase{editor::ESpawnDataField::Weight, "abc", 0}, FieldCase{editor::ESpawnDataField::Required, "7", 7},
        FieldCase{editor::ESpawnDataField::Required, "99999999999", 0}}) {
    SCOPED_TRACE(c.typed);
    // Set anew before each entry, so that an edit that rebuilt the record would lose it and fail.
    level.Generators[0].Blocks[0].ModifierData = {{EModifierType::None, 3}};
    panel.OnRowTextEntered.Raise(0, c.field, c.typed);
    const auto& entry = level.Generators[0].Blocks[0];
    const auto& row = panel.rows[0];
    const auto [value, shown] = c.field == editor::ESpawnDataField::Weight ? std::pair{entry.RandomWeight, row.Weight}
                                : c.field == editor::ESpawnDataField::Required
                                    ? std::pair{entry.RequiredAmount, row.Required}
                                    : std::pair{entry.CountInGame, row.Count};
    EXPECT_EQ(value, c.stored);
    EXPECT_EQ(shown, std::to_string(c.stored));
    EXPECT_EQ(entry.ModifierData.size(), 1u);  // modifiers stay through an edit
  }

  // Two rows exist, so ten of these clicks fill the table and the rest are refused.
  for (std::int32_t i = 2; i < static_cast<std::int32_t>(catalogue.size()); ++i) panel.OnBlockButtonClicked.Raise(i);
  EXPECT_EQ(level.Generators[0].Blocks.size(), 12u);  // the table is full
  panel.OnRowRemoveClicked.Raise(5);
  EXPECT_TRUE(panel.rows[0].Selected);
  EXPECT_EQ(level.Generators[0].Blocks.size(), 11u);

  // One generator exists and six are asked for; the list stops at five, so the last two requests
  // do nothing.
  for (int i = 0; i < 6; ++i) panel.OnAddGeneratorClicked.Raise();
  EXPECT_EQ(level.Generators.size(), 5u);  // one a colour
  EXPECT_EQ(panel.generatorColors.back(), (engine::Color{255, 0, 255, 255}));
  EXPECT_EQ(panel.color, (engine::Color{255, 0, 0, 255}));  // adding does not switch
  panel.OnGeneratorClicked.Raise(4);
  EXPECT_TRUE(panel.rows.empty());
  // The spawner gets the generator shown, 4, and from then on protects it: removal is refused
  // until the spawner has been taken away with the second press.
  tool.HandleTouch(level, L(2, 2));
  EXPECT_EQ(level.Spawners.back().GeneratorID, 4);
  panel.OnRemoveGeneratorClicked.Raise();  // a spawner names it
  EXPECT_EQ(level.Generators.size(), 5u);
  tool.HandleTouch(level, L(2, 2));
  panel.OnRemoveGeneratorClicked.Raise();
  EXPECT_EQ(level.Generators.size(), 4u);
  EXPECT_EQ(panel.color, (engine::Color{255, 235, 4, 255}));  // the shown generator went: the new last
  // Four are left, so three of the five requests work and the last two meet the one that cannot be
  // removed.
  for (int i = 0; i < 5; ++i) panel.OnRemoveGeneratorClicked.Raise();
  EXPECT_EQ(level.Generators.size(), 1u);  // the first stays

  tool.HandleSwitch(level, false);
  EXPECT_TRUE(panel.disposed);
  panel.OnAddGeneratorClicked.Raise();  // a closed panel's buttons do nothing
  EXPECT_EQ(level.Generators.size(), 1u);
}

TEST(RandomChipEditTool, PlacesChipsOfTheGeneratorShownAndTakesAnyAwayFromUnderNoLayer) {
  RunCases({
      {"a left drag places generator 0's chips on free board cells, never over a block",
       Tool::ChipRandom,
       [](LevelData& l) {
         l.Generators.resize(2);
         // A random chip of generator 1 in the way of the stroke: it must neither be replaced by
         // one of generator 0 nor doubled.
         RandomChips(l).push_back({{1, 0}, EChipType::NONE, 1});
         Chip(l, {2, 0});
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0), Ld(3, 0), Ld(5, 5)},
       [](LevelData& l) {
         RandomChips(l).push_back({{0, 0}, EChipType::NONE, 0});
         RandomChips(l).push_back({{3, 0}, EChipType::NONE, 0});
       }},
      {"the right button takes a random chip of any generator, off the board too, not from under ice",
       Tool::ChipRandom,
       [](LevelData& l) {
         l.Generators.resize(2);
         RandomChips(l) = {{{0, 0}, EChipType::NONE, 1}, {{5, 5}, EChipType::NONE, 0}, {{1, 0}, EChipType::NONE, 0}};
         Ice(l).push_back({{1, 0}, 1});
       },
       {R(0, 0), Rd(5, 5), Rd(1, 0), M(1, 0)},
       [](LevelData& l) {
         RandomChips(l) = {{{1, 0}, EChipType::NONE, 0}};
       }},
  });

  Tools tools;
  LevelData level = Board();
  level.Generators.resize(2);
  auto& tool = tools.Get(Tool::ChipRandom);
  tool.HandleSwitch(level, true);
  auto& panel = *tools.panels.spawnersPanels.at(0);
  panel.OnGeneratorClicked.Raise(1);
  tool.HandleTouch(level, L(0, 0));
  EXPECT_EQ(RandomChips(level), (std::vector<RandomChipData>{{{0, 0}, EChipType::NONE, 1}}));
  panel.OnBlockButtonClicked.Raise(0);
  panel.OnBlockButtonClicked.Raise(1);
  panel.OnRowClicked.Raise(0);  // this tool's rows are picked by a click
  EXPECT_TRUE(panel.rows[0].Selected);
  EXPECT_FALSE(panel.rows[1].Selected);
}

// A board drawn as rows from the top: '#' off the board, '.' a playable cell without a
// random chip, a digit a random chip of that generator.
struct Picture {
  // The first string is the top row, which has the largest y. The drawing gives both the level's
  // playable cells and the expected fill, so a case cannot describe a board that differs from its
  // answer.
  std::vector<std::string> rows;
  LevelData Level() const {
    LevelData level;
    level.Width = static_cast<std::int32_t>(rows[0].size());
    level.Height = static_cast<std::int32_t>(rows.size());
    for (const Vector2Int cell : level.IteratePositions())
      if (At(cell) != '#') level.Frame.push_back(cell);
    return level;
  }
  char At(Vector2Int cell) const {
    // Row strings count from the top and y from the bottom: with 5 rows y = 4 is rows[0] and y = 0
    // is rows[4].
    return rows[rows.size() - 1 - static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
  }
  // Bottom row first, each from the left: the order of the fill.
  std::vector<RandomChipData> Chips() const {
    // Only digits yield chips, and the digit is the generator's number. The order matters because
    // the result is compared as a list.
    std::vector<RandomChipData> chips;
    for (std::int32_t y = 0; y < static_cast<std::int32_t>(rows.size()); ++y)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[0].size()); ++x)
        if (std::isdigit(static_cast<unsigned char>(At({x, y}))))
          chips.push_back({{x, y}, EChipType::NONE, At({x, y}) - '0'});
    return chips;
  }
};

TEST(ChipDownEditTool, FillsTheCellsEachGeneratorFeedsWideningByAColumnARow) {
  struct FillCase {
    const char* name;
    Picture picture;
    std::vector<SpawnerData> spawners;
    std::function<void(LevelData&)> given;
  };
  // A fill starts at the spawner and spreads by one column to each side per row: from (2, 4) it
  // covers x = 2, then 1 to 3, then 0 to 4. With two spawners, (2, 3) is within reach of both and
  // goes to the left one. In the coffee case row 3 is the border: the spawner at (0, 1) feeds rows
  // 1 and 2 upwards, the one at (2, 5) feeds rows 5 to 3 downwards.
  const std::vector<FillCase> cases{
      {"one spawner at the top of a 5 by 5 board",
       {{"..0..", ".000.", "00000", "00000", "00000"}},
       {{{2, 4}, 0, false}},
       nullptr},
      {"the left spawner's sideways fill comes first",
       {{".0.1.", "00011", "00011", "00011", "00011"}},
       {{{1, 4}, 0, false}, {{3, 4}, 1, false}},
       nullptr},
      {"a box stops its column; a chip stops nothing but takes no random chip",
       {{"#0#", "#.#", "#0#", "#.#", "#.#", "#.#"}},
       {{{1, 5}, 0, false}},
       [](LevelData& l) {
         // The column runs from y = 5 down. The chip at y = 4 keeps its cell but lets the fill
         // through to y = 3; the box at y = 2 ends it, so rows 1 and 0 stay empty.
         Chip(l, {1, 4});
         Boxes(l).push_back({1, {1, 2}});
       }},
      {"below a coffee line of 3 the spawners feed upwards, and one on the line only itself",
       {{".#1#.", ".#1#.", ".#1#2", "0#.#.", "0#.#.", ".#.#."}},
       {{{0, 1}, 0, false}, {{2, 5}, 1, false}, {{4, 3}, 2, false}},
       [](LevelData& l) { l.LevelCoffee = 3; }},
      {"a spawner next to the right edge feeds the edge", {{"..0.", ".000"}}, {{{2, 1}, 0, false}}, nullptr},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tools tools;
    LevelData level = c.picture.Level();
    level.Spawners = c.spawners;
    if (c.given) c.given(level);
    const auto expected = c.picture.Chips();
    auto& tool = tools.Get(Tool::ChipDownRandom);
    tool.HandleSwitch(level, true);
    // The pressed cell plays no part in the result: in the box case (0, 0) is not even on the
    // board.
    tool.HandleTouch(level, L(0, 0));
    EXPECT_EQ(RandomChips(level), expected);
  }
}

TEST(ChipDownEditTool, TheRightButtonTakesTheLastFillBackOnce) {
  Tools tools;
  LevelData level = Picture{{"..0", "..."}}.Level();
  level.Spawners = {{{2, 1}, 0, false}};
  RandomChips(level) = {{{0, 0}, EChipType::NONE, 3}};
  const auto before = RandomChips(level);
  auto& tool = tools.Get(Tool::ChipDownRandom);
  tool.HandleSwitch(level, true);
  tool.HandleTouch(level, L(0, 1));
  // One old chip and three new ones: (2, 1), the spawner's own cell, and (1, 0) and (2, 0) from
  // the wider row below.
  EXPECT_EQ(RandomChips(level).size(), 4u);
  tool.HandleTouch(level, R(2, 1));
  EXPECT_EQ(RandomChips(level), before);
  tool.HandleTouch(level, Rd(1, 1));
  EXPECT_EQ(RandomChips(level), before);

  tool.HandleTouch(level, L(0, 1));
  tool.HandleTouch(level, Ld(1, 1));  // fills nothing more, and forgets the first fill
  tool.HandleTouch(level, R(0, 1));
  EXPECT_EQ(RandomChips(level).size(), 4u);
  tool.HandleSwitch(level, false);
  tool.HandleSwitch(level, true);
  tool.HandleTouch(level, R(0, 1));
  EXPECT_EQ(RandomChips(level).size(), 4u);
}

MouseTouchData Md(int x, int y) { return {{x, y}, false, EMouseButtonType::MIDDLE}; }

TEST(PathTools, ConveyorsAndCollectorPathsAreLaidCellByCellAndDespawnersToggled) {
  using Segments = std::vector<Vector2Int>;
  RunCases({
      {"a right press on the conveyor being built finishes it; the next left press starts another",
       Tool::Conveyor,
       nullptr,
       {L(1, 1), L(1, 2), L(4, 4), R(1, 2), L(0, 0)},
       [](LevelData& l) {
         // A path takes cells in the order pressed, without asking that they touch: (4, 4) follows
         // (1, 2) directly. After the right press the next cell opens a second record.
         l.Conveyors = {{Segments{{1, 1}, {1, 2}, {4, 4}}}, {Segments{{0, 0}}}};
       }},
      {"a conveyor takes no cell of a conveyor or a salver, none off the board, and none along a drag",
       Tool::Conveyor,
       [](LevelData& l) {
         l.Conveyors = {{Segments{{3, 3}}}};
         l.Of<SalverLevelData>().Salvers.push_back({1, {{2, 2}}});
       },
       {L(0, 0), L(0, 0), L(3, 3), L(2, 2), L(5, 5), Ld(1, 0)},
       [](LevelData& l) {
         l.Conveyors.push_back({Segments{{0, 0}}});
       }},
      {"a right press on another conveyor takes it away and the first is still built",
       Tool::Conveyor,
       [](LevelData& l) {
         l.Conveyors = {{Segments{{3, 3}}}};
       },
       {L(0, 0), R(3, 3), L(1, 0), M(2, 0)},
       [](LevelData& l) {
         // The removed record stood before the one being built, so that one moves from index 1 to
         // 0 and the press on (1, 0) still has to find it.
         l.Conveyors = {{Segments{{0, 0}, {1, 0}}}};
       }},
      {"a left drag lays a collector path and clears the blocks of its first cell only",
       Tool::Hole,
       [](LevelData& l) {
         for (int y = 2; y < 6; ++y) Chip(l, {2, y});
       },
       {L(2, 5), Ld(2, 4), Ld(2, 3), Ld(2, 2)},
       [](LevelData& l) {
         l.Of<CollectorLevelData>().Holes = {{Segments{{2, 5}, {2, 4}, {2, 3}, {2, 2}}}};
         // The chips were added from y = 2 upwards, so the last of them is the one at (2, 5), the
         // first cell of the path.
         Chips(l).erase(Chips(l).end() - 1);
       }},
      {"a middle drag lays a path too; a right drag takes one path away, on the press",
       Tool::Hole,
       [](LevelData& l) {
         l.Of<CollectorLevelData>().Holes = {{Segments{{0, 0}}}, {Segments{{1, 0}}}};
       },
       {M(3, 0), Md(3, 1), R(0, 0), Rd(1, 0)},
       [](LevelData& l) {
         l.Of<CollectorLevelData>().Holes = {{Segments{{1, 0}}}, {Segments{{3, 0}, {3, 1}}}};
       }},
      {"a collector path takes no cell of a conveyor or a path",
       Tool::Hole,
       [](LevelData& l) {
         l.Conveyors = {{Segments{{0, 0}}}};
         l.Of<CollectorLevelData>().Holes = {{Segments{{1, 0}, {1, 1}}}};
       },
       {L(0, 0), L(1, 1), L(5, 5)},
       nullptr},
      {"a left press toggles a despawner, which may also be an upward one",
       Tool::Despawner,
       [](LevelData& l) {
         l.DespawnersUP = {{1, 0}};
       },
       {L(0, 0), L(0, 0), L(1, 0), R(2, 0), Ld(3, 0), L(5, 5)},
       [](LevelData& l) {
         l.Despawners = {{1, 0}};
       }},
      {"a left press toggles an upward despawner",
       Tool::DespawnerUP,
       [](LevelData& l) {
         l.DespawnersUP = {{1, 0}};
       },
       {L(1, 0), L(2, 0), M(3, 0)},
       [](LevelData& l) {
         l.DespawnersUP = {{2, 0}};
       }},
  });
}

TEST(PathTools, APathIsForgottenWhenItLeavesTheLevelOrTheLevelIsReplaced) {
  Tools tools;
  auto& conveyor = tools.Get(Tool::Conveyor);
  LevelData level = Board();
  conveyor.HandleTouch(level, L(0, 0));
  level.Conveyors.insert(level.Conveyors.begin(), ConveyorData{{{4, 4}}});  // another record moves it
  // The cell joins the path begun at (0, 0), now second in the list, and not the record that took
  // its old place.
  conveyor.HandleTouch(level, L(2, 0));
  EXPECT_EQ(level.Conveyors, (std::vector<ConveyorData>{{{{4, 4}}}, {{{0, 0}, {2, 0}}}}));
  level.Conveyors.pop_back();  // taken away by another tool
  conveyor.HandleTouch(level, L(3, 0));
  EXPECT_EQ(level.Conveyors, (std::vector<ConveyorData>{{{{4, 4}}}, {{{3, 0}}}}));
  LevelData replaced = level;  // an undo gives the model a record of its own
  // The copy has an equal path at (3, 0), yet the press starts a record of its own: the memory
  // belongs to the level object, not to its contents.
  conveyor.HandleTouch(replaced, L(1, 0));
  EXPECT_EQ(replaced.Conveyors, (std::vector<ConveyorData>{{{{4, 4}}}, {{{3, 0}}}, {{{1, 0}}}}));
}

TEST(MultiCellTools, SalversRibbonChainsAndCurtainsArePlacedCycledLinkedAndRemoved) {
  using Cells = std::vector<Vector2Int>;
  auto salver = [](Vector2Int c, std::int32_t health) {
    // Two by two from the top-left cell, down each column in turn: (3, 4) gives (3, 4), (3, 3),
    // (4, 4), (4, 3).
    return SalverData{health, {c, {c.x, c.y - 1}, {c.x + 1, c.y}, {c.x + 1, c.y - 1}}};
  };
  RunCases({
      {"a salver has the pressed cell as its top-left corner and health 9",
       Tool::Salver,
       nullptr,
       {L(3, 4)},
       [&](LevelData& l) {
         l.Of<SalverLevelData>().Salvers = {salver({3, 4}, 9)};
       }},
      {"a salver reaching off the board, onto a block, a salver or a conveyor is not placed",
       Tool::Salver,
       [&](LevelData& l) {
         // Each left press fails at one of the four cells: (4, 5) would cover (5, 5), (0, 1) the
         // chip at (1, 1), (2, 2) the conveyor at (3, 1), and (1, 5) the other salver's corner (2,
         // 4).
         Chip(l, {1, 1});
         l.Conveyors = {{Cells{{3, 1}}}};
         l.Of<SalverLevelData>().Salvers = {salver({2, 4}, 9)};
       },
       {L(4, 5), L(0, 1), L(2, 2), L(1, 5), Ld(4, 1)},
       nullptr},
      {"right presses count a salver's health 9, 1, 2; a drag does nothing",
       Tool::Salver,
       [&](LevelData& l) {
         l.Of<SalverLevelData>().Salvers = {salver({0, 1}, 9)};
       },
       {R(1, 0), R(0, 0), Rd(0, 1)},
       [&](LevelData& l) {
         l.Of<SalverLevelData>().Salvers = {salver({0, 1}, 2)};
       }},
      {"a left press on any cell of a salver takes it away",
       Tool::Salver,
       [&](LevelData& l) {
         l.Of<SalverLevelData>().Salvers = {salver({0, 1}, 9)};
       },
       {L(1, 0)},
       [](LevelData& l) { l.Of<SalverLevelData>().Salvers.clear(); }},
      {"presses raise a ribbon's points and the next ribbon takes them; 5 wraps to 1",
       Tool::Ribbon1Hp,
       [](LevelData& l) {
         l.Of<RibbonLevelData>().RibbonChains = {{{{{2, 0}, 5}}}};
       },
       {L(0, 0), L(0, 0), L(0, 0), L(1, 0), Ld(3, 0), Ld(0, 0), L(2, 0), L(4, 0)},
       [](LevelData& l) {
         // (0, 0) rises to 3, and the press on (1, 0) and the drag to (3, 0) lay ribbons with 3.
         // The drag back over (0, 0) changes nothing. (2, 0) wraps from 5 to 1, and (4, 0) is laid
         // with that 1.
         l.Of<RibbonLevelData>().RibbonChains = {
             {{{{2, 0}, 1}}}, {{{{0, 0}, 3}}}, {{{{1, 0}, 3}}}, {{{{3, 0}, 3}}}, {{{{4, 0}, 1}}}};
       }},
      {"a right press anywhere links the single ribbons into one chain in the order laid",
       Tool::Ribbon1Hp,
       [](LevelData& l) {
         l.Of<RibbonLevelData>().RibbonChains = {
             {{{{0, 0}, 1}}}, {{{{4, 4}, 1}, {{4, 3}, 1}}}, {{{{1, 1}, 2}}}, {{{{2, 1}, 3}}}};
       },
       {R(5, 5)},
       [](LevelData& l) {
         // The chain that was already linked keeps its ribbons and comes first; the three singles
         // leave the list and return as one record at its end, each ribbon with its own points.
         l.Of<RibbonLevelData>().RibbonChains = {{{{{4, 4}, 1}, {{4, 3}, 1}}},
                                                 {{{{0, 0}, 1}, {{1, 1}, 2}, {{2, 1}, 3}}}};
       }},
      {"with one single ribbon a right press links nothing",
       Tool::Ribbon1Hp,
       [](LevelData& l) {
         l.Of<RibbonLevelData>().RibbonChains = {{{{{0, 0}, 1}}}, {{{{4, 4}, 1}, {{4, 3}, 1}}}};
       },
       {R(1, 1)},
       nullptr},
      {"no ribbon on a chip or a conveyor; a middle drag takes every chain it crosses",
       Tool::Ribbon1Hp,
       [](LevelData& l) {
         Chip(l, {0, 0});
         l.Conveyors = {{Cells{{1, 0}}}};
         l.Of<RibbonLevelData>().RibbonChains = {{{{{2, 0}, 1}, {{2, 1}, 1}}}, {{{{3, 0}, 1}}}};
       },
       {L(0, 0), L(1, 0), M(2, 1), Md(3, 0)},
       [](LevelData& l) { l.Of<RibbonLevelData>().RibbonChains.clear(); }},
      {"a drag aims the new head's tape along its row",
       Tool::Curtain,
       nullptr,
       {L(2, 2), Ld(5, 3)},
       [](LevelData& l) {
         // From (2, 2) to (5, 3) is 3 across and 1 up; the larger distance wins, so the tape runs
         // along row 2 to x = 5 and the step up is dropped.
         l.Of<RouletteLevelData>().Curtains = {{{1, 0}, {2, 2}, {{3, 2}, {4, 2}, {5, 2}}}};
       }},
      {"and down its column",
       Tool::Curtain,
       nullptr,
       {L(2, 2), Ld(5, 3), Ld(2, 0)},
       [](LevelData& l) {
         // The second drag replaces the tape of the first instead of adding to it: the last cell
         // entered is (2, 0), 0 across and 2 down.
         l.Of<RouletteLevelData>().Curtains = {{{0, -1}, {2, 2}, {{2, 1}, {2, 0}}}};
       }},
      {"a tie aims it along its column",
       Tool::Curtain,
       nullptr,
       {L(2, 2), Ld(4, 4)},
       [](LevelData& l) {
         l.Of<RouletteLevelData>().Curtains = {{{0, 1}, {2, 2}, {{2, 3}, {2, 4}}}};
       }},
      {"a tape stops before another curtain and before the board's edge",
       Tool::Curtain,
       [](LevelData& l) {
         l.Of<RouletteLevelData>().Curtains = {{{0, 1}, {4, 1}, {{4, 2}}}};
       },
       {L(1, 2), Ld(5, 2), L(3, 5), Ld(5, 4)},
       [](LevelData& l) {
         // The tape from (1, 2) ends at x = 3 because (4, 2) is the other curtain's tape. The one
         // from (3, 5) is dragged to (5, 4), 2 across against 1 down, so it runs along row 5 and
         // ends at x = 4 because (5, 5) is not playable.
         l.Of<RouletteLevelData>().Curtains.push_back({{1, 0}, {1, 2}, {{2, 2}, {3, 2}}});
         l.Of<RouletteLevelData>().Curtains.push_back({{1, 0}, {3, 5}, {{4, 5}}});
       }},
      {"a click makes a head without tape; a right press takes a curtain by its tape",
       Tool::Curtain,
       [](LevelData& l) {
         l.Of<RouletteLevelData>().Curtains = {{{1, 0}, {3, 0}, {{4, 0}}}};
       },
       {L(0, 0), R(4, 0)},
       [](LevelData& l) {
         // Without a drag the head has no direction, (0, 0), and an empty tape. The right press on
         // (4, 0) hits the tape of the other curtain, not its head, and removes it.
         l.Of<RouletteLevelData>().Curtains = {{{0, 0}, {0, 0}, {}}};
       }},
      {"a drag after the head made last went changes nothing",
       Tool::Curtain,
       nullptr,
       {L(0, 0), R(0, 0), Ld(0, 3), M(1, 1)},
       nullptr},
  });
}

TEST(MarkTools, MarkGeneratorsAndMarks) {
  RunCases({
      {"the panel's first size places a one-cell generator that fires after 3 hits and marks 3",
       Tool::MarkGenerator,
       [](LevelData& l) {
         l.Conveyors = {{{{1, 0}}}};
       },
       {L(0, 0), L(1, 0), Ld(2, 0)},
       [](LevelData& l) {
         // The generator at (1, 0) lies on a conveyor cell, which is no obstacle at this size. The
         // drag over (2, 0) places none.
         l.Of<MarkGeneratorLevelData>().MarkGenerators = {{{{0, 0}}, 3, 3}, {{{1, 0}}, 3, 3}};
       }},
      {"a right press on any cell of a generator takes it whole",
       Tool::MarkGenerator,
       [](LevelData& l) {
         l.Of<MarkGeneratorLevelData>().MarkGenerators = {{{{2, 2}, {2, 1}, {3, 2}, {3, 1}}, 3, 3}};
       },
       {Rd(3, 1), R(3, 1)},
       [](LevelData& l) { l.Of<MarkGeneratorLevelData>().MarkGenerators.clear(); }},
      {"a left drag marks empty cells over random chips of their own and chips as they are",
       Tool::Mark,
       [](LevelData& l) {
         Chip(l, {0, 1});
         Chip(l, {1, 1});
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0), L(0, 1), Ld(1, 1), Ld(5, 5)},
       [&](LevelData& l) {
         for (int x = 0; x < 3; ++x) RandomChips(l).push_back({{x, 0}, EChipType::NONE, 0});
         Marks(l) = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
       }},
      {"no mark on ice, a chain, a cup, a bomb, jam, a donut or a mark",
       Tool::Mark,
       [&](LevelData& l) {
         // One occupant a cell, and every one of them is enough to refuse the mark. The ice and
         // the chain lie on chips, which by themselves could be marked.
         Chip(l, {0, 0});
         Ice(l).push_back({{0, 0}, 1});
         Chip(l, {1, 0});
         Chain(l).push_back({{1, 0}, 1});
         Cups(l).push_back({1, {2, 0}});
         l.Of<SpecialsLevelData>().Bombs.push_back({EBombType::BIG, {3, 0}});
         Foam(l) = {{4, 0}};
         Donuts(l) = {{0, 1}};
         Chip(l, {1, 1});
         Marks(l) = {{1, 1}};
       },
       {L(0, 0), L(1, 0), L(2, 0), L(3, 0), L(4, 0), L(0, 1), L(1, 1)},
       nullptr},
      {"a right press leaves a mark under ice and takes one off a bare chip",
       Tool::Mark,
       [&](LevelData& l) {
         Chip(l, {0, 0});
         Ice(l).push_back({{0, 0}, 1});
         Chip(l, {1, 0});
         Marks(l) = {{0, 0}, {1, 0}};
       },
       {R(0, 0), R(1, 0), M(0, 0)},
       [&](LevelData& l) {
         Marks(l) = {{0, 0}};
       }},
  });
}

TEST(MarkGeneratorEditTool, OneOrTwoCellsASideOnFreeCellsOnly) {
  struct SizeCase {
    const char* name;
    const char* width;
    const char* height;
    Vector2Int corner;
    std::function<void(LevelData&)> given;
    std::vector<Vector2Int> parts;  // none: nothing placed
  };
  // Of the sizes typed here only 2 by 2 is placed; a mixed size such as 2 by 1 is refused. With
  // the corner at (3, 5) the lower-right cell is (4, 4), which is where the chip, jelly and ticket
  // cases put their obstacles.
  const std::vector<SizeCase> cases{
      {"2 by 2", "2", "2", {3, 5}, nullptr, {{3, 5}, {3, 4}, {4, 5}, {4, 4}}},
      {"2 by 1", "2", "1", {3, 5}, nullptr, {}},
      {"3 by 3", "3", "3", {2, 5}, nullptr, {}},
      {"letters", "a", "2", {3, 5}, nullptr, {}},
      {"the lower-right cell off the board", "2", "2", {4, 5}, nullptr, {}},
      {"the lower-right cell on a chip",
       "2",
       "2",
       {3, 5},
       [](LevelData& l) {
         Chip(l, {4, 4});
       },
       {}},
      {"the lower-right cell on jelly",
       "2",
       "2",
       {3, 5},
       [](LevelData& l) {
         Jelly(l) = {{{4, 4}, 1}};
       },
       {}},
      {"the lower-right cell under a ticket",
       "2",
       "2",
       {3, 5},
       [](LevelData& l) {
         Tickets(l) = {{{{4, 4}, {4, 3}}}};
       },
       {}},
      {"the corner on a conveyor",
       "2",
       "2",
       {3, 5},
       [](LevelData& l) {
         // A conveyor under the pressed corner blocks a 2 by 2 generator, whereas the next case
         // has conveyor cells under the three other cells and is placed.
         l.Conveyors = {{{{3, 5}}}};
       },
       {}},
      {"the other cells on a conveyor",
       "2",
       "2",
       {3, 5},
       [](LevelData& l) {
         l.Conveyors = {{{{3, 4}, {4, 5}, {4, 4}}}};
       },
       {{3, 5}, {3, 4}, {4, 5}, {4, 4}}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tools tools;
    LevelData level = Board();
    if (c.given) c.given(level);
    auto& tool = tools.Get(Tool::MarkGenerator);
    tool.HandleSwitch(level, true);
    auto& panel = *tools.panels.markGeneratorPanels.at(0);
    EXPECT_EQ(panel.width, "1");
    EXPECT_EQ(panel.height, "1");
    panel.SetWidthText(c.width);
    panel.SetHeightText(c.height);
    tool.HandleTouch(level, L(c.corner.x, c.corner.y));
    const auto& generators = level.Of<MarkGeneratorLevelData>().MarkGenerators;
    if (c.parts.empty()) {
      EXPECT_TRUE(generators.empty());
    } else {
      ASSERT_EQ(generators.size(), 1u);
      EXPECT_EQ(generators[0].Parts, c.parts);
    }
    tool.HandleSwitch(level, false);
    EXPECT_TRUE(panel.disposed);
  }
}

std::vector<MouseTouchData> Times(int n, MouseTouchData touch) { return std::vector<MouseTouchData>(n, touch); }

TEST(IceBombTimeTools, PlaceBombsAndCountTheTimersOfTheirOwnColourRound0To30) {
  RunCases({
      {"a new bomb's timer is 1; left presses count it up to 30 and round to 0", Tool::IceBombTimeBlue, nullptr,
       Times(31, L(0, 0)),
       [&](LevelData& l) {
         // The first press places with 1 and the next 29 reach 30, so the thirty-first wraps to 0.
         IceBombs(l) = {{{0, 0}, EChipType::BLUE, 0, 1, false}};
       }},
      {"the right button places too, and counts down round to 30", Tool::IceBombTimeRed, nullptr, Times(3, R(0, 0)),
       [&](LevelData& l) {
         IceBombs(l) = {{{0, 0}, EChipType::RED, 30, 1, false}};
       }},
      {"a drag places a bomb on each free cell; a timer read out of range follows the same rounds",
       Tool::IceBombTimeRandom,
       [&](LevelData& l) {
         // A timer of 45 is above the range; counting up from it gives 0, the same as from 30, not
         // 46.
         IceBombs(l) = {{{1, 0}, EChipType::NONE, 45, 1, true}};
       },
       {L(0, 0), Ld(1, 0), Ld(2, 0)},
       [&](LevelData& l) {
         IceBombs(l) = {{{1, 0}, EChipType::NONE, 0, 1, true},
                        {{0, 0}, EChipType::NONE, 1, 1, true},
                        {{2, 0}, EChipType::NONE, 1, 1, true}};
       }},
      {"a colour tool leaves a bomb of another colour or of a random one, a block and cells off the board",
       Tool::IceBombTimeBlue,
       [&](LevelData& l) {
         IceBombs(l) = {{{0, 0}, EChipType::RED, 5, 1, false}, {{1, 0}, EChipType::NONE, 5, 1, true}};
         Chip(l, {2, 0});
         Boxes(l).push_back({1, {3, 0}});
       },
       {L(0, 0), R(1, 0), L(2, 0), R(3, 0), L(5, 5), M(4, 0)},
       nullptr},
  });

  Tools tools;
  LevelData level = Board();
  auto& tool = tools.Get(Tool::IceBombTimeRandom);
  tool.HandleSwitch(level, true);
  auto& panel = *tools.panels.colorPanels.at(0);
  ASSERT_EQ(panel.buttons.size(), 7u);
  EXPECT_EQ(panel.buttons[0], (editor::ChipColorButton{EChipType::BLUE, false}));
  EXPECT_EQ(panel.buttons[1], (editor::ChipColorButton{EChipType::GREEN, false}));
  // Button 1, green, is clicked before button 0, blue: the list keeps the order of the clicks and
  // not of the buttons, and another click on a button takes its colour out again.
  panel.OnColorClicked.Raise(1);
  panel.OnColorClicked.Raise(0);
  EXPECT_EQ(level.Of<IceBombLevelData>().IceChipFillColors,
            (std::vector<EChipType>{EChipType::GREEN, EChipType::BLUE}));
  EXPECT_TRUE(panel.buttons[0].Enabled);
  panel.OnColorClicked.Raise(1);
  EXPECT_EQ(level.Of<IceBombLevelData>().IceChipFillColors, (std::vector<EChipType>{EChipType::BLUE}));
  EXPECT_FALSE(panel.buttons[1].Enabled);
  tool.HandleSwitch(level, false);
  EXPECT_TRUE(panel.disposed);
  tool.HandleSwitch(level, true);
  EXPECT_TRUE(tools.panels.colorPanels.at(1)->buttons[0].Enabled);  // rebuilt from the level
}

TEST(PlaidEditTool, PlacesPlaidsOfTheTypedSizeAndTheChosenGoalAndRetargetsThem) {
  Tools tools;
  LevelData level = Board();
  level.Conveyors = {{{{5, 0}}}};
  auto& tool = tools.Get(Tool::Plaid);
  auto& plaids = Plaids(level);
  tool.HandleSwitch(level, true);
  auto* panel = tools.panels.plaidPanels.at(0).get();
  ASSERT_EQ(panel->goals.size(), 39u);
  EXPECT_EQ(panel->goals[1], EGoalType::ChipGreen);
  EXPECT_EQ(panel->goals.back(), EGoalType::EventRoomMark);
  EXPECT_EQ(panel->selected, 0);  // blue chips, chosen from the start
  tool.HandleTouch(level, L(0, 1));
  EXPECT_TRUE(plaids.empty());  // no size typed

  // Width 3, height 2, amount 7: the plaid covers x from 0 to 2 and y from 1 down to 0, listed
  // down each column in turn.
  panel->SetTexts("3", "2", "7");
  tool.HandleTouch(level, L(0, 1));
  ASSERT_EQ(plaids.size(), 1u);
  EXPECT_EQ(plaids[0], (PlaidData{{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}, EGoalType::ChipBlue, 7}));
  // At 3 by 2 the press on (3, 0) would need row -1 and the one on (4, 5) column 6; (2, 2) would
  // share (2, 1) with the first plaid, and (3, 1) would cover (5, 0).
  tool.HandleTouch(level, L(3, 0));   // one row too low
  tool.HandleTouch(level, L(4, 5));   // one column too far
  tool.HandleTouch(level, L(2, 2));   // over the first plaid
  tool.HandleTouch(level, L(3, 1));   // over the conveyor
  tool.HandleTouch(level, Ld(3, 5));  // a drag
  EXPECT_EQ(plaids.size(), 1u);
  panel->SetTexts("3", "1", "-5");
  // The cells must lie within the level's width and height, but need not be playable: (5, 5) is
  // part of the plaid. The amount -5 is stored as 0.
  tool.HandleTouch(level, L(3, 5));  // to the board's last column, off the frame too
  ASSERT_EQ(plaids.size(), 2u);
  EXPECT_EQ(plaids[1], (PlaidData{{{3, 5}, {4, 5}, {5, 5}}, EGoalType::ChipBlue, 0}));

  tool.HandleTouch(level, L(4, 5));  // its own kind: nothing, the choice stays
  EXPECT_EQ(panel->selected, 0);
  // With another goal chosen, a press on the plaid changes its goal and places nothing. Afterwards
  // no goal is chosen, so one has to be clicked again before the next placement.
  panel->Click(EGoalType::Box);
  tool.HandleTouch(level, L(4, 5));
  EXPECT_EQ(plaids[1].GoalType, EGoalType::Box);
  EXPECT_EQ(plaids[1].GoalAmount, 0);
  EXPECT_EQ(panel->selected, -1);  // a retarget clears the choice
  panel->Click(EGoalType::Box);
  panel->SetTexts("1", "x", "7");  // a size of letters is 0: nothing placed
  tool.HandleTouch(level, L(0, 3));
  EXPECT_EQ(plaids.size(), 2u);
  panel->SetTexts("1", "1", "abc");  // an amount of letters is 0
  tool.HandleTouch(level, L(0, 3));
  ASSERT_EQ(plaids.size(), 3u);
  EXPECT_EQ(plaids[2].GoalAmount, 0);
  plaids.pop_back();
  panel->Click(EGoalType::Box);  // chosen no more
  panel->amount = "";            // none typed: 0
  panel->Click(EGoalType::Jelly);
  panel->Click(EGoalType::Jelly);  // chosen twice: none
  tool.HandleTouch(level, L(0, 3));
  EXPECT_EQ(plaids.size(), 2u);
  panel->Click(EGoalType::Jelly);
  tool.HandleTouch(level, L(0, 3));
  ASSERT_EQ(plaids.size(), 3u);
  EXPECT_EQ(plaids[2], (PlaidData{{{0, 3}}, EGoalType::Jelly, 0}));

  tool.HandleTouch(level, R(1, 4));  // a free cell
  tool.HandleTouch(level, R(1, 0));
  EXPECT_EQ(plaids.size(), 2u);  // the first went whole
  tool.HandleSwitch(level, false);
  EXPECT_TRUE(panel->disposed);
  tool.HandleSwitch(level, true);
  panel = tools.panels.plaidPanels.at(1).get();
  EXPECT_EQ(panel->width + panel->height + panel->amount, "11");  // the typed texts and the kind stay
  EXPECT_EQ(panel->goals[static_cast<std::size_t>(panel->selected)], EGoalType::Jelly);
}

TEST(PortalEditTool, LinksAnEntryAndAnExitIntoANumberedPair) {
  Tools tools;
  LevelData level = Board();
  level.Conveyors = {{{{0, 0}}}};
  auto& portals = level.Of<PortalLevelData>().Portals;
  auto& tool = tools.Get(Tool::Portal);
  tool.HandleSwitch(level, true);
  auto* view = tools.panels.portalViews.at(0).get();
  // The left button sets the entry and the right one the exit. As long as one end is missing the
  // other is only shown as pending; the pair is stored when the second arrives, and both pending
  // marks are cleared.
  tool.HandleTouch(level, L(2, 5));
  EXPECT_EQ(view->in, (Vector2Int{2, 5}));
  tool.HandleTouch(level, R(2, 1));
  EXPECT_EQ(portals, (std::vector<BlockPortalData>{{{2, 5}, {2, 1}}}));
  // Both ends carry the pair's number as text and are told apart by the sign of the last field,
  // -0.5 for the entry and 0.5 for the exit.
  EXPECT_EQ(view->markers, (std::vector<editor::PortalMarker>{{{2, 5}, "0", -0.5f}, {{2, 1}, "0", 0.5f}}));
  EXPECT_FALSE(view->in || view->out);

  tool.HandleTouch(level, R(3, 1));  // exit first
  tool.HandleTouch(level, L(2, 4));
  EXPECT_EQ(portals.back(), (BlockPortalData{{2, 4}, {3, 1}}));
  tool.HandleTouch(level, L(3, 4));
  tool.HandleTouch(level, L(4, 4));  // the entry moves
  tool.HandleTouch(level, L(4, 4));  // and is cleared
  EXPECT_EQ(portals.size(), 2u);
  EXPECT_FALSE(view->in);
  tool.HandleTouch(level, L(4, 4));
  tool.HandleTouch(level, R(4, 4));  // a cell may be both ends of a pair
  EXPECT_EQ(portals.back(), (BlockPortalData{{4, 4}, {4, 4}}));
  ASSERT_EQ(portals.size(), 3u);

  tool.HandleTouch(level, R(2, 5));  // the entry of pair 0 by the right button: a pending exit
  EXPECT_EQ(portals.size(), 3u);
  EXPECT_EQ(view->out, (Vector2Int{2, 5}));
  tool.HandleTouch(level, L(2, 5));  // by the left one: the pair goes, the others renumber
  EXPECT_EQ(portals.size(), 2u);
  // Numbers are positions in the list: with pair 0 gone, the pair that begins at (2, 4) becomes 0
  // and the one at (4, 4) becomes 1.
  EXPECT_EQ(view->markers.front(), (editor::PortalMarker{{2, 4}, "0", -0.5f}));
  EXPECT_EQ(view->markers.back(), (editor::PortalMarker{{4, 4}, "1", 0.5f}));

  tool.HandleTouch(level, L(0, 0));   // a conveyor cell
  tool.HandleTouch(level, L(5, 5));   // off the board
  tool.HandleTouch(level, Ld(1, 1));  // a drag
  tool.HandleTouch(level, M(1, 2));
  EXPECT_FALSE(view->in);
  tool.HandleSwitch(level, false);  // the pending exit does not outlive the selection
  EXPECT_TRUE(view->disposed);
  tool.HandleSwitch(level, true);
  // An exit was still pending at (2, 5) when the tool closed. Had it survived, this entry would
  // have completed a third pair.
  tool.HandleTouch(level, L(1, 3));
  EXPECT_EQ(portals.size(), 2u);
  EXPECT_EQ(tools.panels.portalViews.at(1)->markers.size(), 4u);
}

TEST(SpecialSpawningEditTool, PlacesSelectsAndRemovesSpecialSpawnersAndEditsTheirSequences) {
  Tools tools;
  LevelData level = Board();
  auto& tool = tools.Get(Tool::SpecialSpawning);
  tool.HandleSwitch(level, true);
  auto& special = *tools.panels.specialPanels.at(0);
  // Opening this tool creates two panels: one for the spawner's own settings and one for the
  // sequences, the same kind of panel as the Spawner tool uses.
  auto& generators = *tools.panels.spawnersPanels.at(0);
  ASSERT_EQ(level.SpecialGenerators.size(), 1u);  // the first is made
  EXPECT_TRUE(level.Generators.empty());

  for (int i = 0; i < 13; ++i) generators.OnBlockButtonClicked.Raise(0);  // a kind as often as wanted, up to 12
  EXPECT_EQ(level.SpecialGenerators[0].Blocks.size(), 12u);
  EXPECT_FALSE(generators.rows[0].ShowsFields);
  generators.OnAddGeneratorClicked.Raise();
  generators.OnAddGeneratorClicked.Raise();
  generators.OnGeneratorClicked.Raise(2);

  // Count and toggle are read from the panel at the moment of the press, and the corrected 0 is
  // written back to it.
  special.count = "-3";
  special.toggle = true;
  tool.HandleTouch(level, L(1, 5));
  ASSERT_EQ(level.SpecialSpawning.size(), 1u);
  EXPECT_EQ(level.SpecialSpawning[0], (SpecialSpawningData{EIconType::None, {1, 5}, 2, 0, true}));
  EXPECT_EQ(special.count, "0");
  special.OnIconButtonClicked.Raise();
  EXPECT_TRUE(special.listShown);
  special.OnIconChosen.Raise(EIconType::Box);  // the selected spawner's and the next ones'
  EXPECT_FALSE(special.listShown);
  special.count = "4";
  special.toggle = false;
  tool.HandleTouch(level, L(2, 5));
  EXPECT_EQ(level.SpecialSpawning[0].Icon, EIconType::Box);
  EXPECT_EQ(level.SpecialSpawning[1], (SpecialSpawningData{EIconType::Box, {2, 5}, 2, 4, false}));

  // Shows generator 0 first, so that the colour seen after the press can only come from the
  // spawner's own generator 2.
  generators.OnGeneratorClicked.Raise(0);
  tool.HandleTouch(level, L(1, 5));  // shown, selected, never removed by the left button
  EXPECT_EQ(special.count, "0");
  EXPECT_TRUE(special.toggle);
  EXPECT_EQ(generators.color, (engine::Color{0, 0, 255, 255}));  // its generator, 2, is shown
  special.OnCountEntered.Raise("5");
  // Entering a count writes to the selected spawner at once, without another touch; the 5 is
  // overwritten by 0.
  special.OnCountEntered.Raise("abc");  // letters are 0 passes
  EXPECT_EQ(special.count, "0");
  EXPECT_EQ(level.SpecialSpawning[0].CountCircle, 0);
  special.OnGeneratorToggled.Raise(false);
  EXPECT_EQ(level.SpecialSpawning[0], (SpecialSpawningData{EIconType::Box, {1, 5}, 2, 0, false}));
  special.OnCountEntered.Raise("9");
  EXPECT_EQ(level.SpecialSpawning[0].CountCircle, 9);

  generators.OnRemoveGeneratorClicked.Raise();  // spawners name generator 2
  EXPECT_EQ(level.SpecialGenerators.size(), 3u);
  tool.HandleTouch(level, R(1, 5));
  tool.HandleTouch(level, R(3, 5));  // no spawner there
  ASSERT_EQ(level.SpecialSpawning.size(), 1u);
  special.OnCountEntered.Raise("7");  // no spawner is selected
  EXPECT_EQ(level.SpecialSpawning[0].CountCircle, 4);
  tool.HandleTouch(level, Ld(3, 5));
  tool.HandleTouch(level, L(5, 5));
  EXPECT_EQ(level.SpecialSpawning.size(), 1u);

  tool.HandleSwitch(level, false);
  EXPECT_TRUE(special.disposed && generators.disposed);
  tool.HandleSwitch(level, true);
  tool.HandleTouch(level, L(3, 5));  // after a reopening: no icon until one is chosen
  // Closing forgets the chosen icon Box and the generator shown: the next spawner has no icon and
  // generator 0.
  EXPECT_EQ(level.SpecialSpawning.back().Icon, EIconType::None);
  EXPECT_EQ(level.SpecialSpawning.back().SpecialGeneratorID, 0);
}

TEST(EditToolsInstaller, EveryToolTypeButTheHigherHitPointsHasItsToolInTheStorage) {
  Tools tools;
  auto& storage = tools.scope.Resolve<editor::IBlockEditToolStorage>();
  // The types that have no tool, by number. The loop checks both directions: a listed type must
  // give null, and any other must give a tool.
  const std::vector<int> withoutTool{0, 11, 12, 20, 21, 23, 24, 28, 29, 33, 38, 39, 40, 41, 65, 66, 68, 69, 74, 75, 77};
  for (int type = 0; type <= static_cast<int>(Tool::BoostersSpawning); ++type) {
    SCOPED_TRACE(type);
    const bool none = std::find(withoutTool.begin(), withoutTool.end(), type) != withoutTool.end();
    EXPECT_EQ(storage.Get(static_cast<Tool>(type)) == nullptr, none);
  }
  // The storage alone would not reveal two tools bound for one type; counting the bound tools
  // does.
  EXPECT_EQ(tools.scope.ResolveOwn<editor::IBlockEditTool>().size(), 60u);
}

TEST(BlockSpawnInfo, AnUnknownKindIsAnErrorNamingTheFileAndTheField) {
  const auto read =
      editor::ParseBlockSpawnInfo(R"({"SpawnInfo":[{"BlockType":"CHIP"},{"BlockType":"BOXX"}]})", "spawn.json");
  ASSERT_FALSE(read);
  EXPECT_NE(read.Error().Text().find("spawn.json"), std::string::npos) << read.Error().Text();
  EXPECT_NE(read.Error().Text().find("SpawnInfo[1].BlockType"), std::string::npos) << read.Error().Text();
}

std::string Slurp(const std::filesystem::path& path) {
  // Read as binary, since the text is compared with the saved one byte for byte and line ends must
  // not be converted.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Draws a level with the tools as a designer would: each tool selected as the palette does
// (its panel opens), then touched.
struct Painter {
  Tools& tools;
  LevelData& level;
  editor::IBlockEditTool* current = nullptr;

  // Closes the tool in use before opening the next, even when it is the same one. For a tool with
  // a panel each call therefore leaves a new one at the back of its list in FakePanels, which is
  // where DrawEverything looks for it.
  editor::IBlockEditTool& Use(Tool type) {
    if (current) current->HandleSwitch(level, false);
    current = &tools.Get(type);
    current->HandleSwitch(level, true);
    return *current;
  }
  ~Painter() {
    if (current) current->HandleSwitch(level, false);
  }
  void Touch(const MouseTouchData& touch) { current->HandleTouch(level, touch); }
  void Press(Vector2Int cell, EMouseButtonType button = EMouseButtonType::LEFT) { Touch({cell, true, button}); }
  // Presses until `value` reads `wanted`; the first press places.
  void PressTo(Vector2Int cell, std::int32_t wanted, const std::function<std::int32_t()>& value,
               EMouseButtonType button = EMouseButtonType::LEFT) {
    Press(cell);
    // The limit keeps a value that never comes from looping forever; the comparison of the levels
    // then fails. Forty suffices for the longest cycle drawn here, the ice bomb timer with its 31
    // values 0 to 30.
    for (int presses = 0; value() != wanted && presses < 40; ++presses) Press(cell, button);
  }
  template <typename T, typename Hp>
  void Records(Tool type, std::vector<T>& list, const std::vector<T>& wanted, Hp hp) {
    // Draws a list of single-cell records in order. The points are read from the drawn list after
    // each press, looked up by cell, because the tool may start a new record at the value it
    // showed last. A cell without a record reads -1, which matches no wanted points.
    for (const T& record : wanted) {
      Use(type);
      PressTo(record.Position, hp(record), [&] {
        for (T& r : list)
          if (r.Position == record.Position) return hp(r);
        return -1;
      });
    }
  }
  void Cells(Tool type, const std::vector<Vector2Int>& wanted, EMouseButtonType button = EMouseButtonType::LEFT) {
    // One opening serves all the cells here, as nothing has to be read from a panel or counted
    // between presses.
    Use(type);
    for (const Vector2Int cell : wanted) Press(cell, button);
  }
};

Tool SpecialTool(EBombType type) {
  switch (type) {
    case EBombType::SMALL: return Tool::Dynamite;
    case EBombType::BIG: return Tool::Bomb;
    case EBombType::VERTICAL: return Tool::RocketVertical;
    case EBombType::HORIZONTAL: return Tool::RocketHorizontal;
    default: return Tool::Airplane;
  }
}

Tool WaterTool(EBlockType type) {
  return type == EBlockType::COFFEEMACHINE ? Tool::Coffeemachine
         : type == EBlockType::MARSHMALLOW ? Tool::Marshmallow
                                           : Tool::Donut_old;
}

Tool IceBombTool(EChipType color) {
  // Counts on the ice bomb tool types standing in the order of the colours, starting at
  // IceBombTimeBlue for colour 0. A random bomb has the colour NONE and is dealt with before the
  // sum.
  return color == EChipType::NONE
             ? Tool::IceBombTimeRandom
             : static_cast<Tool>(static_cast<int>(Tool::IceBombTimeBlue) + static_cast<int>(color));
}

template <typename Tables>
void DrawTables(Painter& p, const std::vector<typename Tables::Generator>& generators) {
  const auto& catalogue = p.tools.scope.Resolve<editor::BlockSpawnInfoDatabaseAsset>().SpawnInfo;
  // The newest spawners panel belongs to the tool just opened, so Use has to be called right
  // before DrawTables.
  auto& panel = *p.tools.panels.spawnersPanels.back();
  // Starts at 1 because opening the tool has already made generator 0.
  for (std::size_t g = 1; g < generators.size(); ++g) panel.OnAddGeneratorClicked.Raise();
  for (std::size_t g = 0; g < generators.size(); ++g) {
    panel.OnGeneratorClicked.Raise(static_cast<std::int32_t>(g));
    const auto& blocks = generators[g].Blocks;
    for (std::size_t row = 0; row < blocks.size(); ++row) {
      const auto& entry = blocks[row];
      // A button stands for a kind, colour, bomb type and health together, so all four have to
      // match; the button's index is the entry's place in the catalogue.
      const auto kind = std::find_if(catalogue.begin(), catalogue.end(), [&](const BlockSpawningData& t) {
        return t.BlockType == entry.BlockType && t.ChipType == entry.ChipType && t.BombType == entry.BombType &&
               t.Health == entry.Health;
      });
      ASSERT_NE(kind, catalogue.end()) << "the catalogue offers no block of kind " << static_cast<int>(entry.BlockType);
      panel.OnBlockButtonClicked.Raise(static_cast<std::int32_t>(kind - catalogue.begin()));
      // The special tables have only a sequence of kinds and no numbers to type. Rows are appended
      // one a click, so the new row's index equals that of the shipped entry.
      if constexpr (Tables::HasFields) {
        const auto r = static_cast<std::int32_t>(row);
        panel.OnRowTextEntered.Raise(r, editor::ESpawnDataField::Weight, std::to_string(entry.RandomWeight));
        panel.OnRowTextEntered.Raise(r, editor::ESpawnDataField::Required, std::to_string(entry.RequiredAmount));
        panel.OnRowTextEntered.Raise(r, editor::ESpawnDataField::Count, std::to_string(entry.CountInGame));
      }
    }
  }
}

// Every list of `shipped` but its goals, its fixed and randomly coloured chips and its
// scalar fields, drawn into `drawn` by the tools. Coconuts and mark generators whose numbers
// no tool writes stay as they were.
void DrawEverything(Tools& tools, LevelData& drawn, LevelData& s) {
  // Many tools refuse cells that something else occupies, so the order of the steps below matters;
  // moving one can make a later tool skip cells without any error until the levels are compared.
  Painter p{tools, drawn};
  // The drawn level begins without playable cells, and the tools place their objects on the board,
  // so the frame is first.
  p.Cells(Tool::Frame, s.Frame, EMouseButtonType::RIGHT);
  // The generators, their spawners and random chips; the special ones.
  p.Use(Tool::Spawner);
  DrawTables<editor::SpawnGeneratorTables>(p, s.Generators);
  auto& generators = *tools.panels.spawnersPanels.back();
  for (const SpawnerData& spawner : s.Spawners) {
    // The tool places spawners of the generator shown, so that one is chosen before the press. A
    // new spawner has gravitationUP false, and one right press sets it.
    generators.OnGeneratorClicked.Raise(spawner.GeneratorID);
    p.Press(spawner.Position);
    if (spawner.gravitationUP) p.Press(spawner.Position, EMouseButtonType::RIGHT);
  }
  p.Use(Tool::ChipRandom);
  for (const RandomChipData& chip : RandomChips(s)) {
    tools.panels.spawnersPanels.back()->OnGeneratorClicked.Raise(chip.GeneratorID);
    // A drag is enough here: this tool lays a chip on each free cell it enters, with or without a
    // press.
    p.Touch(Ld(chip.Position.x, chip.Position.y));
  }
  // Opening this tool on a level without special generators makes one, so a level that has none
  // must not see it opened, or the saved text would differ.
  if (!s.SpecialGenerators.empty() || !s.SpecialSpawning.empty()) {
    p.Use(Tool::SpecialSpawning);
    DrawTables<editor::SpecialGeneratorTables>(p, s.SpecialGenerators);
    auto& special = *tools.panels.specialPanels.back();
    for (const SpecialSpawningData& spawner : s.SpecialSpawning) {
      tools.panels.spawnersPanels.back()->OnGeneratorClicked.Raise(spawner.SpecialGeneratorID);
      special.count = std::to_string(spawner.CountCircle);
      special.toggle = spawner.EnableGenerator;
      p.Press(spawner.Position);
      special.OnIconChosen.Raise(spawner.Icon);  // the spawner just placed is the one selected
    }
  }
  // Blocks.
  for (const BombPositionData& bomb : s.Of<SpecialsLevelData>().Bombs) {
    p.Use(SpecialTool(bomb.Type));
    p.Press(bomb.Position);
  }
  p.Cells(Tool::Rainbow, s.Of<SpecialsLevelData>().Rainbows);
  const auto hpOf = [](const HpBlockData& r) { return r.Hp; };
  const auto healthOf = [](const BoxData& r) { return r.Health; };
  p.Records(Tool::Box1Hp, Boxes(drawn), Boxes(s), healthOf);
  p.Records(Tool::Cup1Hp, Cups(drawn), Cups(s), healthOf);
  p.Records(Tool::RubbishCup1Hp, RubbishCups(drawn), RubbishCups(s), healthOf);
  p.Records(Tool::ChocolateDuck, Ducks(drawn), Ducks(s), hpOf);
  // One block at a time, for the list mixes three kinds that need different tools and has to keep
  // its order.
  for (const WaterBlockData& block : Water(s))
    p.Records(WaterTool(block.Type), Water(drawn), std::vector<WaterBlockData>{block},
              [](const WaterBlockData& r) { return r.Hp; });
  if (Coconuts(drawn).empty()) p.Records(Tool::Cocos, Coconuts(drawn), Coconuts(s), hpOf);
  p.Cells(Tool::Donut, Donuts(s));
  p.Cells(Tool::ItemInBox, ItemsInBox(s));
  p.Cells(Tool::Honey, Honey(s));
  p.Cells(Tool::Pancakes, Pancakes(s));
  p.Cells(Tool::Carpet, Carpet(s));
  p.Cells(Tool::Foam, Foam(s));
  for (const IceBombTimeData& bomb : IceBombs(s)) {
    p.Use(IceBombTool(bomb.Color));
    // The bomb just placed is the last in the list. Its timer starts at 1 and counts up, so a
    // wanted 0 takes the most presses, 30 after the first.
    p.PressTo(bomb.Position, bomb.Time, [&] { return IceBombs(drawn).back().Time; });
  }
  if (!s.Of<IceBombLevelData>().IceChipFillColors.empty()) {
    p.Use(Tool::IceBombTimeRandom);
    const auto& buttons = tools.panels.colorPanels.back()->buttons;
    // Clicks follow the shipped list, because the tool appends colours in the order clicked; the
    // colour is turned into its button's index first.
    for (const EChipType color : s.Of<IceBombLevelData>().IceChipFillColors)
      tools.panels.colorPanels.back()->OnColorClicked.Raise(static_cast<std::int32_t>(
          std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.Color == color; }) -
          buttons.begin()));
  }
  // Objects over several cells.
  for (const SalverData& salver : s.Of<SalverLevelData>().Salvers) {
    p.Use(Tool::Salver);
    p.Press(salver.Parts[0]);
    // A new salver has 9, and right presses go on to 1, 2 and so on, so 8 of them reach the last
    // other value, 8.
    for (int presses = 0; Salvers(drawn).back().Health != salver.Health && presses < 10; ++presses)
      p.Press(salver.Parts[0], EMouseButtonType::RIGHT);
  }
  for (const RibbonChainData& chain : s.Of<RibbonLevelData>().RibbonChains) {
    p.Use(Tool::Ribbon1Hp);
    for (const RibbonData& ribbon : chain.Ribbons)
      p.PressTo(ribbon.Position, ribbon.Health, [&] {
        for (const auto& c : drawn.Of<RibbonLevelData>().RibbonChains)
          for (const auto& r : c.Ribbons)
            if (r.Position == ribbon.Position) return r.Health;
        return -1;
      });
    // A right press links the single ribbons on the level, so it comes right after the chain's own
    // ribbons and before those of the next chain. A chain of one needs no link.
    if (chain.Ribbons.size() > 1) p.Press({0, 0}, EMouseButtonType::RIGHT);
  }
  // Before jelly, tickets and conveyors, all of which can keep a generator from being placed.
  // Nothing is opened when the caller has already copied the list or there is none to draw.
  if (MarkGenerators(drawn).empty() && !MarkGenerators(s).empty()) {
    p.Use(Tool::MarkGenerator);
    for (const MarkGeneratorData& generator : MarkGenerators(s)) {
      // A generator has one cell or four, so the number of its parts gives the side to type.
      const std::string side = generator.Parts.size() == 4 ? "2" : "1";
      tools.panels.markGeneratorPanels.back()->SetWidthText(side);
      tools.panels.markGeneratorPanels.back()->SetHeightText(side);
      p.Press(generator.Parts[0]);
    }
  }
  // Marks have to be on before ice and chains, since the tool refuses a cell that has either.
  p.Cells(Tool::Mark, Marks(s));
  for (const ListBlockData& curtain : s.Of<RouletteLevelData>().Curtains) {
    p.Use(Tool::Curtain);
    p.Press(curtain.Position);
    // Dragging straight to the last tape cell lays all the cells between; the cell also gives the
    // direction. A head without tape gets only the press.
    if (!curtain.Positions.empty()) p.Touch({curtain.Positions.back(), false, EMouseButtonType::LEFT});
  }
  for (const HoleData& hole : s.Of<CollectorLevelData>().Holes) {
    p.Use(Tool::Hole);
    p.Press(hole.Segments[0]);
    for (std::size_t i = 1; i < hole.Segments.size(); ++i) p.Touch({hole.Segments[i], false, EMouseButtonType::LEFT});
    p.Press(hole.Segments[0], EMouseButtonType::RIGHT);
  }
  // Layers on the blocks and under them.
  p.Records(Tool::Ice1Hp, Ice(drawn), Ice(s), hpOf);
  p.Records(Tool::Chain, Chain(drawn), Chain(s), hpOf);
  p.Records(Tool::BoxWithItem1Hp, BoxWithItem(drawn), BoxWithItem(s), hpOf);
  p.Records(Tool::Jelly1Hp, Jelly(drawn), Jelly(s), hpOf);
  for (const TicketData& ticket : Tickets(s)) {
    p.Use(Tool::Ticket);
    // The size to type is the extent of the ticket's cells, and the cell to press is the top-left
    // one, with the smallest x and the largest y. Cells (1, 3) and (2, 3) give 2 by 1 pressed at
    // (1, 3).
    const auto [minX, maxX] = std::minmax_element(ticket.Parts.begin(), ticket.Parts.end(),
                                                  [](Vector2Int a, Vector2Int b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(ticket.Parts.begin(), ticket.Parts.end(),
                                                  [](Vector2Int a, Vector2Int b) { return a.y < b.y; });
    tools.panels.sizePanels.back()->SetWidthText(std::to_string(maxX->x - minX->x + 1));
    tools.panels.sizePanels.back()->SetHeightText(std::to_string(maxY->y - minY->y + 1));
    p.Press({minX->x, maxY->y});
  }
  for (const PlaidData& plaid : Plaids(s)) {
    p.Use(Tool::Plaid);
    auto& panel = *tools.panels.plaidPanels.back();
    const auto [minX, maxX] = std::minmax_element(plaid.Parts.begin(), plaid.Parts.end(),
                                                  [](Vector2Int a, Vector2Int b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(plaid.Parts.begin(), plaid.Parts.end(),
                                                  [](Vector2Int a, Vector2Int b) { return a.y < b.y; });
    panel.SetTexts(std::to_string(maxX->x - minX->x + 1), std::to_string(maxY->y - minY->y + 1),
                   std::to_string(plaid.GoalAmount));
    // The goal chosen last is kept when the tool is opened again, and clicking it once more would
    // clear it, so the click is made only when another goal is needed. The test for a negative
    // index comes first, since -1 cannot index the buttons.
    if (panel.selected < 0 || panel.goals[static_cast<std::size_t>(panel.selected)] != plaid.GoalType)
      panel.Click(plaid.GoalType);
    p.Press({minX->x, maxY->y});
  }
  for (const ConveyorData& conveyor : s.Conveyors) {
    // Conveyors come late because salvers, collector paths, ribbons, jelly, tickets and plaids are
    // refused on their cells.
    p.Use(Tool::Conveyor);
    for (const Vector2Int cell : conveyor.Segments) p.Press(cell);
    // A right press on the conveyor being built finishes it and keeps it, so the next one starts
    // as a record of its own.
    p.Press(conveyor.Segments[0], EMouseButtonType::RIGHT);
  }
  p.Use(Tool::Portal);
  for (const BlockPortalData& portal : s.Of<PortalLevelData>().Portals) {
    p.Press(portal.PositionIn);
    p.Press(portal.PositionOut, EMouseButtonType::RIGHT);
  }
  p.Cells(Tool::Despawner, s.Despawners);
  p.Cells(Tool::DespawnerUP, s.DespawnersUP);
  p.Use(Tool::BoostersSpawning);
  for (const BoosterSpawnerData& point : s.BoostersSpawning) {
    p.Press(point.Position);
    // A new point has BlockSpawnBooster true, so only a false one needs the flip.
    if (!point.BlockSpawnBooster) p.Press(point.Position, EMouseButtonType::RIGHT);
  }
}

// Every shipped level drawn again by the tools over its goals and its chips saves as the
// very file and reads back into the same level.
TEST(EditTools, EveryShippedLevelDrawnByTheToolsSavesAsItsFile) {
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer(checked);
  editor::LevelDataFactory factory(checked);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(DINER_CONTENT_DIR) + "/levels"))
    files.push_back(entry.path());
  // The directory gives its entries in no fixed order; sorting makes runs and their messages
  // comparable.
  std::sort(files.begin(), files.end());
  // Guards against a pass with nothing compared, should the directory be empty or nearly so.
  ASSERT_GT(files.size(), 100u);
  for (const auto& path : files) {
    const std::string name = path.stem().string();
    SCOPED_TRACE(name);
    const std::string file = Slurp(path);
    auto read = factory.CreateLevel(file, name);
    ASSERT_TRUE(read) << read.Error().Text();
    LevelData& shipped = **read;
    // Starts from a blank level and copies just what DrawEverything does not draw: size, scalars,
    // goals and chips. A field added to the level and neither drawn nor copied shows as a
    // difference at the end.
    LevelData drawn;
    drawn.Width = shipped.Width;
    drawn.Height = shipped.Height;
    drawn.Moves = shipped.Moves;
    drawn.LevelCoffee = shipped.LevelCoffee;
    drawn.LevelSeed = shipped.LevelSeed;
    drawn.Difficulty = shipped.Difficulty;
    drawn.Goals = shipped.Goals;
    drawn.AutomatedGoals = shipped.AutomatedGoals;
    drawn.Of<ChipLevelData>().Chips = Chips(shipped);
    drawn.Of<ChipLevelData>().ChipFillColors = shipped.Of<ChipLevelData>().ChipFillColors;
    // The Cocos tool writes only kCoconut, so a level with any other value keeps its whole list;
    // mixing copied and drawn coconuts would disturb the order.
    if (std::any_of(Coconuts(shipped).begin(), Coconuts(shipped).end(),
                    [](const HpBlockData& c) { return c.Hp != kCoconut; }))
      Coconuts(drawn) = Coconuts(shipped);
    // A mark generator placed by the tool has 3 and 3. One with other numbers cannot be drawn, and
    // then the list is copied whole, which DrawEverything recognises by its not being empty.
    if (std::any_of(MarkGenerators(shipped).begin(), MarkGenerators(shipped).end(),
                    [](const MarkGeneratorData& g) { return g.GenerateCounter != 3 || g.Amount != 3; }))
      MarkGenerators(drawn) = MarkGenerators(shipped);

    // New tools for each level, so no chosen goal, points or path from the level before is carried
    // over.
    Tools tools;
    DrawEverything(tools, drawn, shipped);
    // The collector path tool clears the first cell of a path for its collector; the shipped
    // paths keep a chip of random colour there, which chips as data give back.
    drawn.Of<ChipLevelData>().Chips = Chips(shipped);
    const std::string saved = serializer.Serialize(drawn);
    if (Salvers(shipped).empty() && Plaids(shipped).empty()) {
      EXPECT_EQ(saved, file);
    }
    const auto back = board::ReadLevelData(saved, name);
    ASSERT_TRUE(back) << back.Error().Text();
    // The shipped salvers and plaids list their cells row by row, the tools column by
    // column from the same top-left cell: the same board.
    for (LevelData* level : {&**back, &shipped}) {
      // Both sides are sorted, so only which cells belong to an object is compared. This happens
      // after saving and leaves the saved text as it was.
      for (auto& salver : Salvers(*level)) std::sort(salver.Parts.begin(), salver.Parts.end());
      for (auto& plaid : Plaids(*level)) std::sort(plaid.Parts.begin(), plaid.Parts.end());
    }
    // Compares what was read back from the saved text, not the drawn level itself, so writing and
    // reading are covered too.
    EXPECT_EQ(**back, shipped);
  }
}

}  // namespace edit_tool_families
