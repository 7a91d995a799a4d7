// The tools' designer data and figures: the shipped file reads, bad files are refused by
// field, and every figure is a new object that ends by its clip or its clip sequence.
#include "board/tools/presentation/tool_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/board_test_support.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/host_fakes.h"
#include "board/ports/board_announcements.h"
#include "board/ports/core_audio.h"
#include "board/ports/level_view.h"
#include "board/tools/presentation/tool_effects.h"
#include "board/tools/presentation/tool_panel_view.h"
#include "board/tools/tool_behaviour.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/sorting_layers.h"
#include "ui/windows/localized_text.h"
#include "ui/windows/template_view.h"

namespace board {
namespace {

const std::string kToolsFile = std::string(DINER_CONTENT_DIR) + "/board/tools.json";

// Reads the shipped file through the same parser that the bad-file test uses. A failure is
// reported with its error text and an empty asset is returned, so the caller goes on and fails on
// the missing data; ASSERT_TRUE cannot be used in a function that returns a value.
ToolsDatabaseAsset ShippedTools() {
  auto read =
      engine::LoadFile(kToolsFile, [](const std::string& text) { return ParseToolsDatabaseAsset(text, kToolsFile); });
  EXPECT_TRUE(read) << (read ? "" : read.Error().Text());
  return read ? *read : ToolsDatabaseAsset{};
}

TEST(ToolsData, TheShippedFileGivesEveryToolItsIconsAndTheHammerAndShovelTheirBlacklists) {
  const ToolsDatabaseAsset tools = ShippedTools();
  ToolSettingsDatabase settings(tools._toolSettings);
  // Each tool of AllTools must have a settings record, while NONE must give null further down, so
  // NONE cannot be a member of that list.
  for (const EToolType tool : AllTools) {
    ASSERT_NE(settings.Get(tool), nullptr);
    const auto has = [tool](const std::vector<ToolIconData>& icons) {
      return std::any_of(icons.begin(), icons.end(), [tool](const ToolIconData& icon) { return icon.Tool() == tool; });
    };
    EXPECT_TRUE(has(tools._toolSpritesAsset.ToolNormalIcons()));
    EXPECT_TRUE(has(tools._toolSpritesAsset.ToolDisabledIcons()));
  }
  EXPECT_FALSE(settings.Get(EToolType::HAMMER)->Blacklist().empty());
  EXPECT_FALSE(settings.Get(EToolType::SHOVEL)->Blacklist().empty());
  EXPECT_EQ(settings.Get(EToolType::NONE), nullptr);
  // The block the tongs carry is drawn over the board, its effects and the tongs' figure.
  EXPECT_EQ(ui::SortingLayers::Table().ByName(tools._effectSortingLayer), ui::SortingLayers::UIEffects);
}

TEST(ToolsData, ABadFileIsRefusedNamingTheField) {
  // Valid pieces of the file that the cases join into whole texts. A case leaves out or replaces
  // only the part whose refusal it checks, so the error cannot come from anything else.
  const std::string figures = R"("_toolVisualEffectsFactoryData": {"_hammer": "h", "_tongs": "t", "_shovel": "s"})";
  const std::string panel = R"("_coreToolPanelView": "p", "_toolNormalIcons": [], "_toolDisabledIcons": [])";
  // The expected field is a path with indexes counted from 0. For a tool listed twice the second
  // entry is the one named, _toolSettings[1]._tool, not the first.
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {"[]", ""},
      {"{" + figures + R"(, "_toolNormalIcons": [], "_toolDisabledIcons": [], "_toolSettings": []})",
       "_coreToolPanelView"},
      {"{" + panel + ", " + figures + R"(, "_toolSettings": [{"_tool": 5}]})", "_toolSettings[0]._tool"},
      {"{" + panel + ", " + figures + R"(, "_toolSettings": [{"_tool": 2}, {"_tool": 2}]})", "_toolSettings[1]._tool"},
      {"{" + panel + ", " + figures + R"(, "_toolSettings": [{"_tool": 2, "_blacklist": ["BOXES"]}]})",
       "_toolSettings[0]._blacklist[0]"},
      {"{" + panel + R"(, "_toolSettings": [], "_toolVisualEffectsFactoryData": {"_hammer": "h", "_tongs": "t"}})",
       "_toolVisualEffectsFactoryData._shovel"},
  };
  for (const auto& c : cases) {
    const auto read = ParseToolsDatabaseAsset(c.text, "tools.json");
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().file, "tools.json");
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
  // A blacklist takes block names and numbers side by side: "BOX" reads as BOX and 7 as CUP, in
  // the order written. This text also shows that the shared pieces are accepted, so the refusals
  // above are due to their changed parts.
  const auto good = ParseToolsDatabaseAsset(
      "{" + panel + ", " + figures + R"(, "_toolSettings": [{"_tool": 0, "_blacklist": ["BOX", 7]}]})", "tools.json");
  ASSERT_TRUE(good) << good.Error().Text();
  EXPECT_EQ(good->_toolSettings[0].Blacklist(), (std::vector<EBlockType>{EBlockType::BOX, EBlockType::CUP}));
}

// A board root in the application's scene: the figures live and play there.
class SceneLevelView : public ILevelViewTransform {
 public:
  // Creates the root object in the given scene and keeps only a reference to it, so the scene has
  // to outlive this view.
  explicit SceneLevelView(engine::Scene& scene) : _root(scene.CreateObject("_LevelView")) {}
  engine::GameObject& ViewRoot() const override { return _root; }
  engine::Vec3 PositionForTilemap() const override { return {}; }
  // One cell is one unit: cell {1, 2} lies at (1, 2, 0). The way back is not modelled, and
  // InverseTransformPosition gives the origin cell for any point.
  engine::Vec3 TransformPosition(Vector2Int p) const override {
    return {static_cast<float>(p.x), static_cast<float>(p.y), 0.0f};
  }
  Vector2Int InverseTransformPosition(engine::Vec3) const override { return {}; }

 private:
  engine::GameObject& _root;
};

// A headless scene whose tool figures come from the shipped templates and tool data.
class ToolFiguresTest : public ::testing::Test {
 protected:
  // The members, the factory among them, are already built when this body runs. The layers and
  // component kinds are therefore registered after the factory is made but before a test first
  // asks it for a figure.
  ToolFiguresTest() {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    RegisterToolEffectComponents(templates);
  }

  // The order of these members is also the order in which they are built: the level view needs the
  // application's scene, and the factory needs the templates and the level view. Moving one above
  // what it uses would hand it an object not yet constructed.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  SceneLevelView levelView{app.GetScene()};
  ToolVisualEffectsFactory factory{templates, levelView, ShippedTools()._toolVisualEffectsFactoryData};
};

TEST_F(ToolFiguresTest, EveryUseGetsANewFigureThatEndsWithItsClipOrItsSequence) {
  EXPECT_EQ(factory.CreateToolEffect(EToolType::NONE), nullptr);
  ToolVisualEffectView* first = factory.CreateToolEffect(EToolType::HAMMER);
  ToolVisualEffectView* second = factory.CreateToolEffect(EToolType::HAMMER);
  ToolVisualEffectView* tongs = factory.CreateToolEffect(EToolType::TONGS);
  ASSERT_TRUE(first && second && tongs);
  EXPECT_NE(first, second);
  auto* sequence = dynamic_cast<AnimationSequenceVisualEffect*>(tongs);
  ASSERT_NE(sequence, nullptr);
  // The expected length of the tongs' figure is added up from the entries of its own sequence, so
  // the check follows the shipped data when clip times change.
  float sequenceTime = 0.0f;
  for (const auto& entry : sequence->Sequence()) sequenceTime += entry.AnimaitonDuration();

  // Holds the scene frame at which each watched figure finished, the hammer's first and the tongs'
  // second. It stays at -1 if no finish came, which fails both checks at the end.
  std::vector<int> ends(2, -1);
  engine::SubscriptionBag subs;
  ToolVisualEffectView* figures[] = {first, tongs};
  for (int i = 0; i < 2; ++i)
    subs += figures[i]->OnFinish.Subscribe([this, &ends, i](IToolVisualEffect&) {
      // Only the first finish is kept, so a repeated one cannot move the recorded frame.
      if (ends[i] < 0) ends[i] = static_cast<int>(app.GetScene().Clock().frame);
    });
  // The owner of one figure drops it; the other is not touched.
  auto dropped = second->Owner().Weak(second);
  second->Destroy();
  // 200 frames of 0.02 s are 4 s, time for both figures to reach their end. The hammer's must last
  // beyond frame 60, or 1.2 s, and a sequence of 2 s would be expected to end near frame 100.
  for (int frame = 0; frame < 200; ++frame) app.Step(1, 0.02f);
  EXPECT_FALSE(dropped.Alive());
  EXPECT_GT(ends[0], 60) << "the hammer's figure ends with its strike clip";
  EXPECT_NEAR(ends[1], sequenceTime / 0.02f, 3) << "the tongs' figure ends after its clips' times";
}

TEST_F(ToolFiguresTest, TheHammersAndTheShovelsFiguresGoWhenTheirBehaviourIsDisposed) {
  testing::FakeLevelView boardView;
  // Only the figure factory and the level view are bound here. The level model, timers and fibers
  // are passed as Lazy handles with nothing behind them, so the test also relies on the hammer's
  // and the shovel's figures not asking for them.
  engine::di::Scope scope{"CoreLevel"};
  scope.BindInstance<IToolVisualEffectFactory>(factory);
  scope.BindInstance<ILevelViewController>(boardView);
  scope.Build();
  ToolAnnouncements tools;
  BoardAnnouncements announcements;
  ToolFigures figures(tools, announcements, engine::di::Lazy<IToolVisualEffectFactory>(scope),
                      engine::di::Lazy<ILevelModel>(scope), engine::di::Lazy<ILevelViewController>(scope),
                      engine::di::Lazy<app::IAmbitEventFixedUpdate>(scope),
                      engine::di::Lazy<app::IFibersController>(scope), 0);
  for (EToolType tool : {EToolType::HAMMER, EToolType::SHOVEL}) {
    SCOPED_TRACE(static_cast<int>(tool));
    tools.OnToolUse.Raise(ToolUse{tool, {1, 1}, {}});
    // The figure is there as soon as the announcement returns, with no frame run in between; the
    // tongs' figure comes a frame later. Disposal is just as immediate.
    ASSERT_NE(figures.FigureOf(tool), nullptr);
    tools.OnToolDispose.Raise(tool);
    EXPECT_EQ(figures.FigureOf(tool), nullptr);
  }
  figures.Dispose();
  scope.Dispose();
}

// Timers asked for, in order; one runs when the test calls it.
class RecordingTimers : public app::IAmbitEventFixedUpdate {
 public:
  // Keeps the callback instead of running it after the time, so the delay passes only when a test
  // calls the entry. The two lists grow together: started[i] is the wait asked for with
  // callbacks[i].
  void StartAfterTimeout(float time, std::function<void()> callback) override {
    started.push_back(time);
    callbacks.push_back(std::move(callback));
  }
  void StopAll() override {}
  std::vector<float> started;
  std::vector<std::function<void()>> callbacks;
};

// A board whose cells hold what the test puts there.
class CellsLevelModel : public testing::RecordLevelModel {
 public:
  // Looks through the list for the cell and gives null when nothing stands there. The list shares
  // ownership of its blocks, so a test that replaces it must hold the blocks itself if it still
  // needs them.
  IBlockModel* GetBlockOrDefault(Vector2Int cell) const override {
    for (const auto& [at, block] : cells)
      if (at == cell) return block.get();
    return nullptr;
  }
  std::vector<std::pair<Vector2Int, std::shared_ptr<IBlockModel>>> cells;
};

// Makes no figure for any tool.
class NoFigures : public IToolVisualEffectFactory {
 public:
  IToolVisualEffect* CreateToolEffect(EToolType) override { return nullptr; }
};

TEST_F(ToolFiguresTest, TheTongsFigureItsSoundAndItsWaitStartAFrameAfterTheUse) {
  testing::FakeLevelView boardView(app.GetScene().CreateObject("_Board"));
  // The manager is made over the application's scene and the controller over the manager, so work
  // started as a fiber moves on when the test calls app.Step.
  app::FiberManager runner(app.GetScene());
  app::FibersController fibers(runner);
  RecordingTimers timers;
  engine::di::Scope scope{"CoreLevel"};
  scope.BindInstance<IToolVisualEffectFactory>(factory);
  scope.BindInstance<ILevelViewController>(boardView);
  scope.BindInstance<app::IAmbitEventFixedUpdate>(timers);
  scope.BindInstance<app::IFibersController>(fibers);
  testing::RecordLevelModel level;
  scope.BindInstance<ILevelModel>(level);
  scope.Build();
  ToolAnnouncements tools;
  BoardAnnouncements announcements;
  std::vector<ECoreAudio> sounds;
  auto heard = announcements.OnSound.Subscribe([&](ECoreAudio sound) { sounds.push_back(sound); });
  ToolFigures figures(tools, announcements, engine::di::Lazy<IToolVisualEffectFactory>(scope),
                      engine::di::Lazy<ILevelModel>(scope), engine::di::Lazy<ILevelViewController>(scope),
                      engine::di::Lazy<app::IAmbitEventFixedUpdate>(scope),
                      engine::di::Lazy<app::IFibersController>(scope), 0);

  // Raising the use must leave no figure, sound or timer behind; one frame later all three are
  // present. That frame is what separates the two groups of checks.
  tools.OnToolUse.Raise(ToolUse{EToolType::TONGS, {1, 1}, {1, 2}});
  EXPECT_EQ(figures.FigureOf(EToolType::TONGS), nullptr);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(timers.started.empty());
  app.Step(1, 0.02f);
  EXPECT_NE(figures.FigureOf(EToolType::TONGS), nullptr);
  EXPECT_EQ(sounds, std::vector<ECoreAudio>{ECoreAudio::TOOL_TONGS});
  // One wait of CARRY_DELAY was asked for. Its callback is never called in this test, so the
  // carrying of the blocks stays out of it.
  EXPECT_EQ(timers.started, std::vector<float>{ToolFigures::CARRY_DELAY});
  // Shut down from the user to what it uses: the figures first, then the manager that runs the
  // fibers, and last the scope that their Lazy handles resolve from.
  figures.Dispose();
  runner.Dispose();
  scope.Dispose();
}

// Without a figure the views change places at once, and the wait and the slide still come;
// the carry takes the blocks standing in the two cells at its first step, here already
// swapped by the rules, and each view ends where its block stands.
TEST_F(ToolFiguresTest, WithoutAFigureTheTongsStillWaitAndSlideTheBlocksStandingInTheCellsAtTheirFirstStep) {
  testing::FakeLevelView boardView(app.GetScene().CreateObject("_Board"));
  app::FiberManager runner(app.GetScene());
  app::FibersController fibers(runner);
  RecordingTimers timers;
  NoFigures noFigures;
  CellsLevelModel level;
  BlockModelFactory blocks(board_test::ContentBlocks().factory);
  // These handles keep both blocks alive for the whole test, including the moment when the level's
  // list is replaced below.
  const auto red = blocks.CreateBlock(EBlockType::CHIP, {1, 1}, 1, EChipType::RED, EBombType::NONE);
  const auto green = blocks.CreateBlock(EBlockType::CHIP, {1, 2}, 1, EChipType::GREEN, EBombType::NONE);
  testing::FakeBlockView& redView = boardView.AddView(*red, {1, 1});
  testing::FakeBlockView& greenView = boardView.AddView(*green, {1, 2});
  level.cells = {{{1, 1}, red}, {{1, 2}, green}};
  engine::di::Scope scope{"CoreLevel"};
  scope.BindInstance<IToolVisualEffectFactory>(noFigures);
  scope.BindInstance<ILevelModel>(level);
  scope.BindInstance<ILevelViewController>(boardView);
  scope.BindInstance<app::IAmbitEventFixedUpdate>(timers);
  scope.BindInstance<app::IFibersController>(fibers);
  scope.Build();
  ToolAnnouncements tools;
  BoardAnnouncements announcements;
  // The layer is how the test recognises the carried view, so it has to differ from the layer the
  // views have of their own. The other tests pass 0 because they look at no view's layer.
  constexpr std::int32_t kEffectLayer = 7;
  ToolFigures figures(tools, announcements, engine::di::Lazy<IToolVisualEffectFactory>(scope),
                      engine::di::Lazy<ILevelModel>(scope), engine::di::Lazy<ILevelViewController>(scope),
                      engine::di::Lazy<app::IAmbitEventFixedUpdate>(scope),
                      engine::di::Lazy<app::IFibersController>(scope), kEffectLayer);

  tools.OnToolUse.Raise(ToolUse{EToolType::TONGS, {1, 1}, {1, 2}});
  level.cells = {{{1, 1}, green}, {{1, 2}, red}};  // the rules' exchange, before the carry's first step
  app.Step(1, 0.02f);
  ASSERT_EQ(timers.started, std::vector<float>{ToolFigures::CARRY_DELAY}) << "the wait comes without a figure";
  // Ends the wait by hand, as the recording timers never fire by themselves. The slide can begin
  // only after this call.
  timers.callbacks[0]();
  // 12 frames are 0.24 s, which must fall inside the slide. The cells lie at y 1 and 2, so a
  // height between 1.05 and 1.95 shows a view that has reached neither.
  for (int frame = 0; frame < 12; ++frame) app.Step(1, 0.02f);
  EXPECT_EQ(greenView.SortingLayerID(), kEffectLayer) << "the block standing in the first cell is carried";
  EXPECT_NE(redView.SortingLayerID(), kEffectLayer);
  EXPECT_GT(greenView.Position().y, 1.05f);
  EXPECT_LT(greenView.Position().y, 1.95f) << "half way";
  // Together with the first 12 this makes 52 frames, or 1.04 s, by which time the slide must be
  // over. Each view then has to stand on its cell, green at 1 and red at 2, where the exchanged
  // blocks are.
  for (int frame = 0; frame < 40; ++frame) app.Step(1, 0.02f);
  EXPECT_FLOAT_EQ(greenView.Position().y, 1.0f);
  EXPECT_FLOAT_EQ(redView.Position().y, 2.0f);
  EXPECT_NE(greenView.SortingLayerID(), kEffectLayer) << "its own layer back";
  figures.Dispose();
  runner.Dispose();
  scope.Dispose();
}

// The button's looks from its three flags: enabled, selected, free.
TEST(ToolPanelView, TheShippedPanelHasThreeButtonsWhoseLooksFollowTheirFlags) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  templates.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterRenderComponents(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  RegisterToolPanelComponents(templates);
  // The tips' clips fade each tip's group.
  ui::RegisterFrontScreenBlockerComponents(templates);
  ui::RegisterLocalizedText(templates, nullptr);
  // Built after the registrations above, which supply the component kinds for the template. The
  // panel is placed in the application's scene, so app must stay alive while the reference is
  // used.
  auto& panel = ui::InstantiateTemplateView<CoreToolPanelView>(templates, ShippedTools()._coreToolPanelView,
                                                               app.GetScene(), nullptr);
  ASSERT_EQ(panel.ToolViews().size(), 3u);
  // The third button is the hammer's, as its picture further down shows.
  ToolChildView& button = *panel.Buttons()[2];
  // Disabled wins over both other flags, selected wins over free, and free shows only on an
  // enabled button that is not selected. With all three flags set the look is therefore
  // SelectedState.
  const struct {
    bool enabled, selected, free;
    const char* shown;
  } cases[] = {{true, false, false, "EnabledState"},   {true, true, false, "SelectedState"},
               {true, false, true, "FreeState"},       {true, true, true, "SelectedState"},
               {false, false, false, "DisabledState"}, {false, true, true, "DisabledState"}};
  // One button goes through all the cases in turn, so each case also checks that the look before
  // it was taken away. All four states are compared, which means exactly one may be shown.
  for (const auto& c : cases) {
    button.SetEnabled(c.enabled);
    button.SetSelected(c.selected);
    button.SetFree(c.free);
    for (const char* state : {"EnabledState", "SelectedState", "FreeState", "DisabledState"})
      EXPECT_EQ(button.StateShown(state), std::string(state) == c.shown)
          << state << " for " << c.enabled << c.selected << c.free;
  }
  button.SetCount("4");
  EXPECT_EQ(button.Count(), "4");
  button.SetEnabledIcon("");
  EXPECT_EQ(button.EnabledIcon(), "sprites/tools/hammer") << "a missing icon leaves the picture";
  // The tip must be hidden until it is asked for, otherwise the check after PlayTipAnimation would
  // prove nothing.
  EXPECT_FALSE(button.TipAnimationShown());
  button.PlayTipAnimation();
  EXPECT_TRUE(button.TipAnimationShown());
  std::vector<IToolChildView*> pressed;
  auto sub = button.OnClicked.Subscribe([&](IToolChildView& b) { pressed.push_back(&b); });
  engine::PointerEventData press;
  // No release is sent after the press. The list must hold this button once, so a single press
  // raises OnClicked one time and passes the button itself.
  button.OnPointerDown(press);
  EXPECT_EQ(pressed, std::vector<IToolChildView*>{&button}) << "the press itself is the click";
}

}  // namespace
}  // namespace board
