#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/feature_installer.h"
#include "app/fibers.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/hint_visual_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/tool_hint_fakes.h"
#include "board/hints/presentation/block_tip_visuals.h"
#include "board/hints/presentation/block_tip_visuals_installer.h"
#include "board/model/block_model.h"
#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/tools/presentation/tool_hint_installer.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"

namespace {

using namespace board;
using board::testing::SwitchedHintBlocker;

// The two scene installers by their registered names, over stand-ins for what they need
// from the rest of the level scene.
class HintInstallersTest : public ::testing::Test {
 protected:
  HintInstallersTest() {
    board::testing::RegisterHintViewParts(templates);
    BlockTipVisualsFeatureInstaller visuals;
    ToolHintFeatureInstaller toolHints;
    visuals.RegisterComponents(templates);
    toolHints.RegisterComponents(templates);
    app::FeatureContext context;
    context.contentDir = DINER_CONTENT_DIR;
    visuals.RegisterSceneInstallers(registry, context);
    toolHints.RegisterSceneInstallers(registry, context);

    scope.BindInstance(templates);
    scope.BindInstance<contracts::IFetchablesAtlasedController>(sprites);
    scope.BindInstance<ILevelViewController>(level);
    scope.BindInstance<ICoreAudioController>(audio);
    scope.BindInstance<BoardAnnouncements>(audio.announcements);
    scope.BindInstance<app::IFibersController>(fibers);
    scope.BindInstance<ui::ICanvasUIProvider>(canvas);
    scope.BindInstance<ILevelModel>(model);
    scope.BindInstance<IGameCamera>(camera);
    scope.BindInstance<IToolController>(tools);
    scope.BindInstance<economy::ICurrencyIconProvider>(currencies);
    scope.BindInstance<economy::ICurrencyLocalizationDatabase>(currencies);
    scope.BindInstance<contracts::ILocalization>(texts);
    scope.BindInstance<IToolHintShowingBlocker>(tutorial);
    board::CoreBlockTipVisualInstallerData tipVisuals;
    tipVisuals._tipVisualInfoDatabase = std::string(DINER_CONTENT_DIR) + "/board/block_tip_visuals.json";
    board::CoreBlockTipVisualInstaller(scope, root, tipVisuals);
    auto* install = registry.Find("CoreToolsInstaller");
    // gtest's fatal ASSERT macros cannot be used in a constructor, so EXPECT_NE records a missing
    // installer and the if below keeps the null pointer from being called.
    EXPECT_NE(install, nullptr);
    if (install) (*install)(scope, root);
    scope.Build();
    canvas.windows = &app.GetScene().CreateObject("Windows");
    LevelData data;
    // Two neighbouring cells are enough: the chip stands on (0, 0) and its tip points by (1, 0) to
    // the other one.
    data.Frame = {{0, 0}, {1, 0}};
    model.InitializeLevel(data);
  }
  // Members are destroyed only after this body has run, so the scope is disposed while the objects
  // given to it still exist.
  ~HintInstallersTest() override { scope.Dispose(); }

  // Declaration order matters: root, fiberManager and level take the scene from app in their
  // initializers, and fibers takes fiberManager, so each must stay below what it uses.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("SceneRoot");
  app::InstallerRegistry registry;
  app::FiberManager fiberManager{app.GetScene()};
  app::FibersController fibers{fiberManager};
  board::testing::HeldSprites sprites;
  board::testing::FakeLevelView level{app.GetScene().CreateObject("_LevelView")};
  board::testing::RecordingAudio audio;
  board::testing::WindowLayerCanvas canvas;
  LevelModel model;
  board::testing::TenUnitCamera camera;
  board::testing::PlacedToolButtons tools;
  board::testing::NamedCurrencyTexts currencies;
  board::testing::KeyTexts texts;
  SwitchedHintBlocker tutorial;
  engine::di::Scope scope{"CoreLevel"};
};

TEST_F(HintInstallersTest, TheMoveHintIsOneControllerThatEveryLevelLoadStops) {
  auto& hint = scope.Resolve<IBlockTipVisualController>();
  const auto starts = scope.ResolveAll<ILevelLoadingStart>();
  ASSERT_EQ(starts.size(), 1u);
  // The two interfaces are different types, so the cast goes through the object's real type; equal
  // pointers then show that the load listener and the resolved controller are one object, not two
  // instances.
  EXPECT_EQ(dynamic_cast<IBlockTipVisualController*>(starts[0]), &hint);

  auto chip = std::make_shared<BlockModel>(EBlockType::CHIP, EBlockState::CAN_BE_SWAPPED, EChipType::RED,
                                           Vector2Int{0, 0}, EBombType::NONE, 1);
  level.AddView(*chip, {0, 0});
  int shown = 0;
  auto sub = hint.OnAddTipVisual.Subscribe([&](IBlockTipVisualEffect&) { ++shown; });
  // The tip is given a raw pointer, so chip has to stay alive while the steps below run.
  hint.ScheduleTip(BlockTipData(chip.get(), {1, 0}));
  app.Step(300);
  EXPECT_EQ(shown, 1) << "the shipped delay and sprites";
  EXPECT_EQ(audio.played, (std::vector<ECoreAudio>{ECoreAudio::BLOCK_TIP}));
  starts[0]->OnLevelLoadingStart();
  // IsPlaying is read through the concrete class; a reference cast throws std::bad_cast if the
  // bound controller is of another type.
  EXPECT_FALSE(dynamic_cast<BlockTipVisualController&>(hint).IsPlaying());
}

TEST_F(HintInstallersTest, ASelectionShowsTheToolHintUnlessTheTutorialBlocks) {
  for (auto* end : scope.ResolveAll<ILevelLoadingEnd>()) end->OnLevelLoadingEnd();
  auto& window = scope.Resolve<ToolHintWindowLazyView>();
  tutorial.Set(true);
  tools.OnToolSelected.Raise(EToolType::HAMMER);
  EXPECT_FALSE(window.IsCreated());
  tutorial.Set(false);
  // The same tool is raised again, so the blocker's state is what differs between the selection
  // that creates no window and the one that does.
  tools.OnToolSelected.Raise(EToolType::HAMMER);
  ASSERT_TRUE(window.IsCreated());
  EXPECT_TRUE(window.Get().IsVisible());
  EXPECT_EQ(window.Get().ToolDescription().Text(), "text:UI/TOOL_HINT_HAMMER") << "the shipped description keys";
}

}  // namespace
