// The hints' installers in a level scene whose other areas are stand-ins: the search runs
// from the scene's fixed step with its behaviours in order, a deadlock opens the deadlock
// window, and the give-up is bound on its own.
#include "board/hints/presentation/hints_installer.h"

#include <gtest/gtest.h>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/activation/swap_chains.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/reward_fakes.h"
#include "board/hints/block_shuffle.h"
#include "board/loop/interaction_context.h"
#include "board/model/position_patterns.h"
#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "hints_test_support.h"
#include "ui/windows/window_base.h"

namespace {

using namespace board;

// Ignores each swap, so the board stays as the text drew it.
class StillSwaps : public ISwapMovementHandler {
 public:
  void TrySwap(const SwapModel&) override {}
};

TEST(HintsInstallers, BindTheSearchTheReshuffleAndTheGiveUp) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  activation_test::TextBoard board(hints_test::kDeadlocked);
  InteractionContext context;
  StateMechanicController mechanics;
  StillSwaps swaps;
  board::testing::FakeVictoryController victory;
  board::testing::RecordingWindows windows;
  board_test::FixedTime seedTime;
  app::SeedRandom seedRandom{seedTime};
  engine::SharedRandom random{4};
  SquarePositionPattern square;
  LinePositionPattern line;
  // The controller gets the patterns' addresses, so both are declared before it and outlive it.
  CanPositionController canPosition({&square, &line});

  engine::di::Scope scope("CoreStory");
  scope.BindInstance(templates);
  scope.BindInstance(app.GetScene());
  scope.BindInstance(board.model).As<ILevelModel>();
  scope.BindInstance(board.factory).As<IBlockModelFactory>();
  scope.BindInstance(context).As<IInteractionContext>();
  scope.BindInstance(mechanics).As<IStateMechanicController>();
  scope.BindInstance(swaps).As<ISwapMovementHandler>();
  scope.BindInstance(victory).As<IVictoryController>();
  scope.BindInstance(windows).As<ui::IUiController>();
  scope.BindInstance(seedRandom).As<app::ISeedRandom>();
  scope.BindInstance(random).As<engine::IRandomSource>();
  scope.BindInstance(canPosition).As<ICanPositionController>();
  // The scope makes this one itself from the scene bound above, while the instances are made by
  // the test.
  scope.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
  CoreBlockTipInstaller(scope, app.GetScene().CreateObject("Canvas"), hints_test::ContentHints());
  NoMovesInstaller(scope);
  scope.Build();

  std::vector<ui::EWindowType> types;
  for (ui::IWindow* window : scope.ResolveAll<ui::IWindow>()) types.push_back(window->Type());
  EXPECT_EQ(types, std::vector<ui::EWindowType>{ui::EWindowType::BlockDeadlock});
  const auto behaviours = scope.ResolveAll<IBlockTipSearchBehaviour>();
  // Fatal on another count, since the lines below index behaviours 0 and 3.
  ASSERT_EQ(behaviours.size(), 4u);
  EXPECT_NE(dynamic_cast<ChipTipSearchBehaviour*>(behaviours[0]), nullptr);
  EXPECT_NE(dynamic_cast<BombActivationTipSearchBehaviour*>(behaviours[3]), nullptr);
  EXPECT_EQ(scope.ResolveAll<IBlockTipPriorityFilter>().size(), 3u);

  // The begin sequence switches the search on; the board settles; the scene's fixed steps
  // run the search to its end.
  scope.Resolve<IBlockTipAnalyzer>().SetEnable(true);
  // This has to follow SetEnable: a search asked for while the analyzer is off does not start, and
  // switching it on starts none by itself.
  context.OnFreeMechanics.Raise(false);
  // The board has 25 blocks and the analyzer examines ten per step: 10, 20, then the last 5 in the
  // third step, which raises the deadlock. Two steps are spare, and the single entry expected
  // below shows that they do not open the window again.
  for (int i = 0; i < 5; ++i)
    for (app::IFixedUpdatable* fixed : scope.ResolveAll<app::IFixedUpdatable>()) fixed->CustomFixedUpdate(0.02f);
  EXPECT_EQ(windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::BlockDeadlock});

  // A reshuffle that gives up loses the level.
  scope.Resolve<IBlockShuffleController>().OnNotRegenerated.Raise();
  EXPECT_EQ(victory.State(), EGameState::LOST);
  // The deadlock window is still in the list from before, so only the newest entry is compared.
  EXPECT_EQ(windows.opened.back(), ui::EWindowType::PlayLevel);
  scope.Dispose();
}

TEST(HintsInstallers, TheReaderNamesTheFieldItRefuses) {
  // Each pair is a JSON text and the path expected in the error. 4294967297 is 2^32 + 1, which cut
  // to 32 bits would pass as 1, so it must be refused and not read as the cell (1, 0). A missing
  // key is reported under the path it would have had, as with _blocks.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"CoreBlockTipInstaller": {"_enableLogging": 1, "_tipPatterns": []}})",
       "CoreBlockTipInstaller._enableLogging"},
      {R"({"CoreBlockTipInstaller": {"_tipPriority": [12], "_tipPatterns": []}})",
       "CoreBlockTipInstaller._tipPriority[0]"},
      {R"({"CoreBlockTipInstaller": {"_tipPatterns": [{"_tipType": 1, "_direction": [1, 0]}]}})",
       "CoreBlockTipInstaller._tipPatterns[0]._blocks"},
      {R"({"CoreBlockTipInstaller": {"_tipPatterns": [{"_tipType": 1, "_direction": [1, 0], "_blocks": [[4294967297, 0]]}]}})",
       "CoreBlockTipInstaller._tipPatterns[0]._blocks[0]"},
      {R"({})", "CoreBlockTipInstaller"},
  };
  // No chip pattern is the designer's choice: chip moves are then never hinted.
  const auto none = ParseBlockTipInstallerData(R"({"CoreBlockTipInstaller": {"_tipPatterns": []}})");
  // Fatal, because the next line reads the parsed value, which exists only on success.
  ASSERT_TRUE(none) << none.Error().Text();
  EXPECT_TRUE(none->_chipTipPatternDatabase.TipPatterns().empty());
  for (const auto& [text, field] : cases) {
    const auto read = ParseBlockTipInstallerData(text);
    // Fatal, because the error is read next and exists only on a refusal; a wrong path below fails
    // its own case and the loop goes on.
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.Error().field, field) << text;
  }
}

}  // namespace
