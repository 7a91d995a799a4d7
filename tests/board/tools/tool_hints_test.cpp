#include "board/tools/presentation/tool_hints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/fakes/board_view_fakes.h"
#include "board/fakes/hint_visual_fakes.h"
#include "board/fakes/tool_hint_fakes.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/tools/presentation/tool_hint_installer.h"
#include "engine/app/application.h"
#include "engine/files/files.h"
#include "engine/render/tile_layer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace {

using namespace board;
using board::testing::SwitchedHintBlocker;

// The shipped views over a board of three columns whose middle column has a hole at
// (1, 1); the tool controller is a stand-in the test raises selections on.
class ToolHintsTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, but the lazy views have not yet been
  // instantiated. The component types are therefore registered before a template that uses them is
  // loaded.
  ToolHintsTest() {
    board::testing::RegisterHintViewParts(templates);
    RegisterToolHintComponents(templates);
    canvas.windows = &windows;
    LevelData data;
    // The hole is skipped at (1, 1) before the shift of 2 is added, so in frame coordinates it
    // lies at (3, 1). The frame gets 9 - 1 = 8 cells in columns 2 to 4.
    for (std::int32_t x = 0; x < 3; ++x)
      for (std::int32_t y = 0; y < 3; ++y)
        if (!(x == 1 && y == 1)) data.Frame.push_back({x + 2, y});
    level.InitializeLevel(data);
  }

  // The controller works on the fixture's own members, so it must not outlive the test. The one
  // currencies object fills two parameters.
  ToolHintController MakeController(std::vector<ToolLocalizationData> descriptions) {
    return ToolHintController(window, outline, descriptions, canvas, levelView, level, camera, tools, currencies,
                              currencies, texts);
  }
  // Get builds the view on its first call, so a test asking whether the window exists yet must use
  // window.IsCreated() instead.
  ToolHintWindowView& Window() { return window.Get(); }
  ToolHintLevelOutlineView& Outline() { return outline.Get(); }

  // Declaration order matters from here on: the scene objects come from app, and the view
  // factories use templates and root. Members are destroyed in reverse, so the users go before
  // what they use.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("SceneRoot");
  engine::GameObject& windows = app.GetScene().CreateObject("Windows");
  // The window is instantiated under SceneRoot, yet the first test expects its parent to be
  // Windows, so the move to the window layer is part of what is tested.
  ToolHintWindowLazyView window{[this]() -> ToolHintWindowView& {
    return ui::InstantiateTemplateView<ToolHintWindowView>(templates, "board/tools/tool_hint_window", root);
  }};
  ToolHintLevelOutlineLazyView outline{[this]() -> ToolHintLevelOutlineView& {
    return ui::InstantiateTemplateView<ToolHintLevelOutlineView>(templates, "board/tools/tool_hint_outline", root);
  }};
  board::testing::WindowLayerCanvas canvas;
  board::testing::FakeLevelView levelView{app.GetScene().CreateObject("_LevelView")};
  LevelModel level;
  board::testing::TenUnitCamera camera;
  board::testing::PlacedToolButtons tools;
  board::testing::NamedCurrencyTexts currencies;
  board::testing::KeyTexts texts;
};

TEST_F(ToolHintsTest, EachSelectionShowsTheToolsExplanationAndEachDeselectionHidesIt) {
  // The shovel has two rows with the hammer's between them, and the tongs have none. This covers
  // both a repeated tool and a missing description.
  ToolHintController controller = MakeController(
      {{EToolType::SHOVEL, "UI/OLD"}, {EToolType::HAMMER, "UI/TOOL_HINT_HAMMER"}, {EToolType::SHOVEL, "UI/DIG"}});
  controller.SetHint(EToolType::NONE);
  EXPECT_FALSE(window.IsCreated()) << "deselecting before any selection makes nothing";

  // The tongs expect an empty description, not the hammer's text left from the round before. The
  // shovel comes again at the end to check that a tool can be shown a second time after others.
  struct Case {
    EToolType tool;
    const char* name;
    const char* description;
    const char* icon;
  } cases[] = {
      {EToolType::SHOVEL, "text:Tool1_NAME", "text:UI/DIG", "sprites/tools/Tool1"},
      {EToolType::HAMMER, "text:Tool3_NAME", "text:UI/TOOL_HINT_HAMMER", "sprites/tools/Tool3"},
      {EToolType::TONGS, "text:Tool2_NAME", "", "sprites/tools/Tool2"},
      {EToolType::SHOVEL, "text:Tool1_NAME", "text:UI/DIG", "sprites/tools/Tool1"},
  };
  for (const auto& c : cases) {
    controller.SetHint(c.tool);
    // Stepping the application first means the checks describe the scene after it has run on, not
    // just the moment after SetHint.
    app.Step(20);
    EXPECT_EQ(Window().Owner().Parent(), &windows) << "on the window layer";
    EXPECT_TRUE(Window().IsVisible());
    EXPECT_TRUE(Outline().IsVisible());
    EXPECT_EQ(Window().ToolName().Text(), c.name);
    EXPECT_EQ(Window().ToolDescription().Text(), c.description) << "a later row of a tool replaces an earlier one";
    EXPECT_EQ(Window().ToolImage().Sprite(), c.icon);
    const engine::Vec2 frame = Window().ToolOutline().WorldPosition();
    // The expected x is 100 times the tool's enum value. Neighbouring cases use different tools,
    // so a frame that stayed over the previous button would fail here.
    EXPECT_FLOAT_EQ(frame.x, 100.0f * static_cast<float>(static_cast<int>(c.tool))) << "over the tool's button";
    EXPECT_FLOAT_EQ(frame.y, 50.0f);
    controller.SetHint(EToolType::NONE);
    app.Step(20);
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_FALSE(Outline().IsVisible());
  }
}

TEST_F(ToolHintsTest, TheOutlineCoversOnlyPlayableCellsAndThePanelEndsLeftOfTheBoard) {
  ToolHintController controller = MakeController({});
  controller.SetHint(EToolType::TONGS);
  // This reference and the panel's below are read again after later selections, so the test relies
  // on the controller reusing its two views instead of building new ones.
  auto& tiles = *Outline().Owner().GetComponent<engine::TileLayer>();
  EXPECT_EQ(tiles.TileCount(), 8u);
  EXPECT_TRUE(tiles.SpriteAt({3, 1}).empty()) << "the hole gets no outline";
  EXPECT_EQ(tiles.SpriteAt({2, 0}), "sprites/tool_hints/cell_outline");
  EXPECT_EQ(tiles.SpriteAt({4, 2}), "sprites/tool_hints/cell_outline");

  // The leftmost column is x 2, so the panel ends at the viewport x of cell (1, 0): 0.6.
  const engine::RectTransform& panel = Window().ToolPanel();
  // A margin of 0.01 is kept on both sides: the panel starts at 0.01 and ends at 0.6 - 0.01 =
  // 0.59.
  EXPECT_FLOAT_EQ(panel.AnchorMin().x, 0.01f);
  EXPECT_FLOAT_EQ(panel.AnchorMin().y, 0.5f);
  EXPECT_FLOAT_EQ(panel.AnchorMax().x, 0.59f);
  EXPECT_FLOAT_EQ(panel.SizeDelta().x, 0.0f);
  EXPECT_GT(panel.SizeDelta().y, 0.0f) << "the height is kept";

  // A new board is reflected at the next selection.
  LevelData smaller;
  smaller.Frame = {{0, 0}};
  // The same model is filled again, so the controller needs no new reference to see the new frame.
  level.InitializeLevel(smaller);
  // The old hint is taken down first, so the next call is a fresh selection and not a change
  // between two tools.
  controller.SetHint(EToolType::NONE);
  controller.SetHint(EToolType::SHOVEL);
  // A count of exactly 1 also proves that the eight tiles of the former board were removed.
  EXPECT_EQ(tiles.TileCount(), 1u);
  // The leftmost column is now x 0, two columns further left than before. The edge moves from 0.6
  // to 0.4, and the margin leaves 0.39.
  EXPECT_FLOAT_EQ(panel.AnchorMax().x, 0.39f);

  // A board reaching to the screen's left edge leaves the panel no room there: it goes
  // back to its designed place.
  ToolHintWindowLazyView fresh{[this]() -> ToolHintWindowView& {
    return ui::InstantiateTemplateView<ToolHintWindowView>(templates, "board/tools/tool_hint_window", root);
  }};
  // This second window is never given to the controller, so its panel still has the template's
  // layout to compare with.
  const engine::RectTransform& designed = fresh.Get().ToolPanel();
  camera.left = 0.0f;
  controller.SetHint(EToolType::NONE);
  controller.SetHint(EToolType::HAMMER);
  EXPECT_FLOAT_EQ(panel.AnchorMin().x, designed.AnchorMin().x);
  EXPECT_FLOAT_EQ(panel.AnchorMax().x, designed.AnchorMax().x);
  EXPECT_FLOAT_EQ(panel.AnchorMax().y, designed.AnchorMax().y);
  EXPECT_FLOAT_EQ(panel.SizeDelta().y, designed.SizeDelta().y);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, designed.AnchoredPosition().y);
}

TEST_F(ToolHintsTest, TheTutorialBlockerHoldsSelectionsBackWhileItBlocks) {
  ToolHintController controller = MakeController({});
  SwitchedHintBlocker tutorial, other;
  // From here the selections go through the rules, which listen to the buttons and call the
  // controller; the test no longer calls SetHint itself.
  ToolHintShowingRules rules({&tutorial, &other}, tools, controller);

  tools.OnToolSelected.Raise(EToolType::HAMMER);
  ASSERT_TRUE(window.IsCreated());
  EXPECT_TRUE(Window().IsVisible());

  // A hint visible when the blocking begins stays until a change after it ends.
  tutorial.Set(true);
  tools.OnToolSelected.Raise(EToolType::NONE);
  EXPECT_TRUE(Window().IsVisible());
  tools.OnToolSelected.Raise(EToolType::SHOVEL);
  EXPECT_EQ(Window().ToolName().Text(), "text:Tool3_NAME") << "selections do not reach the hint";

  // Unlike Set, assigning the field raises no change, so the rules keep the answer they took
  // earlier.
  tutorial.blocking = false;  // no change raised yet: still held back
  tools.OnToolSelected.Raise(EToolType::TONGS);
  EXPECT_EQ(Window().ToolName().Text(), "text:Tool3_NAME");
  rules.OnLevelLoadingEnd();  // every level load looks again
  tools.OnToolSelected.Raise(EToolType::NONE);
  EXPECT_FALSE(Window().IsVisible());
  EXPECT_FALSE(rules.BlockersAny());

  // Here the blocking begins while the hint is hidden, the opposite of the first half, and it
  // comes from the second blocker in the list.
  other.Set(true);
  tools.OnToolSelected.Raise(EToolType::TONGS);
  EXPECT_FALSE(Window().IsVisible()) << "any one blocker is enough";
  other.Set(false);
  // The tongs are raised a second time, so the test does not depend on a held back selection being
  // replayed.
  tools.OnToolSelected.Raise(EToolType::TONGS);
  EXPECT_TRUE(Window().IsVisible());
  EXPECT_EQ(Window().ToolName().Text(), "text:Tool2_NAME");

  rules.Dispose();
  tools.OnToolSelected.Raise(EToolType::NONE);
  EXPECT_TRUE(Window().IsVisible()) << "disposed rules listen no more";
}

TEST(ToolHintData, TheShippedDescriptionsReadAndABadRowIsNamed) {
  const std::string path = std::string(DINER_CONTENT_DIR) + "/board/tool_hints.json";
  auto text = engine::Files::ReadText(path);
  ASSERT_TRUE(text);
  auto shipped = ParseToolDescriptions(*text, path);
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  ASSERT_EQ(shipped->size(), 3u);
  // Rows keep their order in the file, so the hammer is looked for at index 2.
  EXPECT_EQ((*shipped)[2].ToolType(), EToolType::HAMMER);

  // Each case pairs a text with the path of the field to be named, array index included. In the
  // second text row 0 lacks its key and row 1 has an empty one, and the error must point to row 0.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"ToolHintData": {"_toolDescriptions": [{"_toolType": "SPOON", "_localizationKey": "K"}]}})",
       "ToolHintData._toolDescriptions[0]._toolType"},
      {R"({"ToolHintData": {"_toolDescriptions": [{"_toolType": 1}, {"_toolType": 2, "_localizationKey": ""}]}})",
       "ToolHintData._toolDescriptions[0]._localizationKey"},
      {R"({"ToolHintData": {}})", "ToolHintData._toolDescriptions"},
  };
  // An empty key is a valid value, unlike a missing one, and comes back as an empty string.
  auto empty = ParseToolDescriptions(
      R"({"ToolHintData": {"_toolDescriptions": [{"_toolType": 2, "_localizationKey": ""}]}})", "hints.json");
  ASSERT_TRUE(empty) << empty.Error().Text();
  EXPECT_EQ((*empty)[0].LocalizationKey(), "");
  for (const auto& [json, field] : cases) {
    auto read = ParseToolDescriptions(json, "hints.json");
    ASSERT_FALSE(read) << json;
    EXPECT_EQ(read.Error().file, "hints.json");
    EXPECT_EQ(read.Error().field, field);
  }
}

}  // namespace
