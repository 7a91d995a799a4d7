// The first story level's scripted tutorial in the real level scene, played through the
// headless player: the board waits dark but for the taught move, the move is made, the
// goals are shown until a touch, and then the level plays on with every input back and
// the tutorial saved as done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scene_context.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/tutorial/hard_tutorial.h"
#include "board/tutorial/hard_tutorial_config.h"
#include "board/tutorial/hard_tutorial_controller.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "composition/scene_content.h"
#include "engine/di/container.h"
#include "fakes/game_view.h"

namespace composition {
namespace {

using board::EBlockState;
using board::HardTutorialAwaitedAction;

// Both tests drive a headless PlaySession in the same rhythm: let the board settle, read the
// action the tutorial controller awaits, play an action, let it settle again and look at the
// result. The controller's answer is read only on a settled board, and every check builds on the
// state the steps before it left. The first test writes one level's steps out and also probes a
// refused move, the input flags and the saved state. The second takes its steps from a table and
// repeats each level for a list of seeds.
constexpr EBlockState kSwap = EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED;

PlayLevelOptions TutorialOptions(const testing::SceneContent& content, const std::string& level) {
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/" + level + ".json";
  options.seed = 3;
  options.headless = true;
  options.contentDir = content.Dir();
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  return options;
}

// Both tests hand this one list to SceneContent, so the first level and the levels of the table
// run with the same scene set-up.
const std::vector<std::string> kInstallers{"CoreHardTutorialInstaller", "CoreHardTutorialLauncherInstaller"};

TEST(HardTutorialInTheLevelScene, TheFirstLevelTeachesItsMatchThenTheGoalsAndIsDoneForGood) {
  testing::SceneContent content("hard-tutorial", kInstallers);
  std::string error;
  // Start reports a failure by an empty session, with the reason in error, so the session is
  // checked before anything is called on it.
  auto session = PlaySession::Start(TutorialOptions(content, "QZ_1"), error);
  ASSERT_TRUE(session) << error;
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  auto* scope = session->GetGame().CurrentScene()->Scope();
  // A dynamic_cast to a reference throws std::bad_cast when the scope binds another class, so a
  // wrong binding stops the test here and not at a later call.
  auto& controller = dynamic_cast<board::HardTutorialController&>(scope->Resolve<board::IHardTutorialController>());
  auto& level = scope->Resolve<board::ILevelModel>();
  ASSERT_TRUE(controller.IsRunning());

  auto awaited = controller.AwaitedAction();
  ASSERT_TRUE(awaited);
  EXPECT_EQ(awaited->kind, HardTutorialAwaitedAction::Kind::Swipe);
  EXPECT_EQ(awaited->cell, (board::Vector2Int{2, 2}));
  // Down is y - 1, so the chip swiped from (2,2) lands in (2,1). With the reds already in (1,1)
  // and (3,1) it completes three in a row in row 1.
  EXPECT_EQ(awaited->direction, (board::Vector2Int{0, -1}));
  // The cells the script names hold the chips that make its match.
  for (const board::Vector2Int cell : {board::Vector2Int{1, 1}, {3, 1}, {2, 2}})
    EXPECT_EQ(level.GetBlockOrDefault(cell)->Chip(), board::EChipType::RED) << cell.x << "," << cell.y;
  // The cell between the two reds must hold another colour. If it were red, the row would already
  // match and the swipe would only swap two equal chips.
  EXPECT_NE(level.GetBlockOrDefault({2, 1})->Chip(), board::EChipType::RED);
  EXPECT_TRUE(board::HasFlags(level.GetBlockOrDefault({2, 2})->State(), kSwap));
  // Cell (5,5) lies outside the taught move. It is closed to input here and probed again after the
  // tutorial, so the two checks together show that the lock is lifted.
  EXPECT_FALSE(board::HasFlags(level.GetBlockOrDefault({5, 5})->State(), EBlockState::ALLOW_SELECTION_FROM_INPUT));

  // Any other move is refused while the tutorial holds the board.
  ASSERT_TRUE(session->Play({{5, 5}, PlayAction::Kind::Swipe, {0, -1}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  // Play returned true for the refused swipe as well, so its result only says that the input was
  // given. That the board did not take it shows in the tutorial still waiting for its swipe.
  ASSERT_TRUE(controller.AwaitedAction());
  EXPECT_EQ(controller.AwaitedAction()->kind, HardTutorialAwaitedAction::Kind::Swipe);

  ASSERT_TRUE(session->Play({{2, 2}, PlayAction::Kind::Swipe, {0, -1}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  ASSERT_TRUE(controller.AwaitedAction());
  // The taught swipe is done and the tutorial has moved on to wait for a touch, which is the pause
  // in which the goals are shown.
  EXPECT_EQ(controller.AwaitedAction()->kind, HardTutorialAwaitedAction::Kind::TouchDown);
  const auto rows = session->PrintBoard();
  // The search compares whole rows of the printed board, so a row such as "counted moves 10" would
  // not pass. Exactly one counted move also proves that the refused swipe from (5,5) cost nothing.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "counted moves 1"), rows.end());

  // The tutorial waits for a touch and not for a move, so a tap on the corner cell with no
  // direction is enough to end it.
  ASSERT_TRUE(session->Play({{0, 0}, PlayAction::Kind::Tap, {0, 0}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  EXPECT_FALSE(controller.IsRunning());
  EXPECT_TRUE(board::HasFlags(level.GetBlockOrDefault({5, 5})->State(), kSwap)) << "every input is back";
  auto& saved = scope->Resolve<board::IHardTutorialStateStorage>();
  // The whole saved value is compared here, so this tutorial must be the only one marked. The
  // table-driven test below checks just the bits of its own tutorial.
  EXPECT_EQ(saved.TutorialState(), board::ETutorialType::MATCH3_BASICS);
  // Asked only after the state is saved, because the refusal is meant to come from that record.
  EXPECT_FALSE(controller.TryStartTutorial("QZ_1")) << "done: not shown again";

  // Playing on to a decision shows that the ended tutorial leaves nothing behind that blocks the
  // board. A win and a loss both count as decided.
  ASSERT_TRUE(session->Autoplay()) << session->Error();
  EXPECT_TRUE(session->LevelDecided());
}

// What the scripts of the next levels ask for, in order, followed one action at a time:
// every step is asked for and played (none is passed for want of a move).
struct AwaitedStep {
  HardTutorialAwaitedAction::Kind kind;
  board::Vector2Int cell;
  // Zero for taps and touches; only a swipe has a direction to compare and to play.
  board::Vector2Int direction;
  // The special the step's text speaks of, in its cell when the step is asked for.
  std::optional<board::Vector2Int> special = std::nullopt;
};

// One row of the table: the level's name serves as file name, as part of the content name and as
// test name. An empty list of seeds would run nothing and still pass.
struct ScriptedLevel {
  std::string level;
  // Compared with the saved state bit by bit once the last step is played.
  board::ETutorialType type;
  std::vector<AwaitedStep> steps;
  std::vector<std::int32_t> seeds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScriptedLevel. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ScriptedLevel& level, std::ostream* os) { *os << level.level; }

// The kind is printed as its number, followed by cell and direction: a swipe down from (4,6) ends
// in "at 4,6 towards 0,-1".
std::string Describe(const HardTutorialAwaitedAction& a) {
  return std::to_string(static_cast<int>(a.kind)) + " at " + std::to_string(a.cell.x) + "," + std::to_string(a.cell.y) +
         " towards " + std::to_string(a.direction.x) + "," + std::to_string(a.direction.y);
}

class ScriptedLevelPlay : public ::testing::TestWithParam<ScriptedLevel> {};

TEST_P(ScriptedLevelPlay, EveryAskedMoveIsMadeAndTheTutorialEndsDone) {
  using Kind = HardTutorialAwaitedAction::Kind;
  const ScriptedLevel& level = GetParam();
  // The refills differ from seed to seed; the script must not depend on them.
  for (const std::int32_t seed : level.seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Level and seed both go into the name, so QZ_2 with seed 7 gets "hard-tutorial-QZ_2-7" and no
    // two runs of the table share one.
    testing::SceneContent content("hard-tutorial-" + level.level + "-" + std::to_string(seed), kInstallers);
    PlayLevelOptions options = TutorialOptions(content, level.level);
    options.seed = seed;
    std::string error;
    auto session = PlaySession::Start(options, error);
    ASSERT_TRUE(session) << error;
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    auto* scope = session->GetGame().CurrentScene()->Scope();
    auto& controller = dynamic_cast<board::HardTutorialController&>(scope->Resolve<board::IHardTutorialController>());
    ASSERT_TRUE(controller.IsRunning());
    auto& model = scope->Resolve<board::ILevelModel>();

    for (std::size_t i = 0; i < level.steps.size(); ++i) {
      const AwaitedStep& step = level.steps[i];
      const auto awaited = controller.AwaitedAction();
      // This has to come before the comparisons, which read through awaited. A failed ASSERT
      // leaves the whole test, so the later steps and seeds of this level are not tried.
      ASSERT_TRUE(awaited) << "step " << i << ": the tutorial asks for nothing";
      ASSERT_EQ(awaited->kind, step.kind) << "step " << i << ": " << Describe(*awaited);
      ASSERT_EQ(awaited->cell, step.cell) << "step " << i << ": " << Describe(*awaited);
      ASSERT_EQ(awaited->direction, step.direction) << "step " << i << ": " << Describe(*awaited);
      // Looked up before the action is played, since playing it may use the special up. The
      // special need not be in the swiped cell: the last step of QZ_3 swipes (1,4) down onto the
      // special in (1,3).
      if (step.special) {
        const board::IBlockModel* block = model.GetBlockOrDefault(*step.special);
        EXPECT_TRUE(block && block->CurrentType() == board::EBlockType::BOMB) << "step " << i << ": no special there";
      }
      const auto before = session->PrintBoard();
      // Everything but a swipe is played as a tap without direction, so DoubleTap and TouchDown
      // steps share the second branch.
      const PlayAction action = step.kind == Kind::Swipe
                                    ? PlayAction{step.cell, PlayAction::Kind::Swipe, step.direction}
                                    : PlayAction{step.cell, PlayAction::Kind::Tap, {0, 0}};
      ASSERT_TRUE(session->Play(action)) << session->Error();
      ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
      // A touch only dismisses what is shown and need not change the board, so it is left out of
      // the comparison.
      if (step.kind != Kind::TouchDown) {
        EXPECT_NE(session->PrintBoard(), before) << "step " << i << ": the asked move changed nothing";
      }
    }
    EXPECT_FALSE(controller.IsRunning()) << "asks for more than the table holds";
    const auto done = scope->Resolve<board::IHardTutorialStateStorage>().TutorialState();
    // Masking lets the saved state hold other tutorials too. With a type of 2, a saved 6 passes
    // because 6 & 2 is 2, while a saved 4 gives 0 and fails.
    EXPECT_EQ(static_cast<int>(done) & static_cast<int>(level.type), static_cast<int>(level.type)) << "saved as done";
    // Only the first seed of the list plays the level on to its decision; the other seeds end once
    // the script is proved.
    if (seed != level.seeds.front()) continue;
    ASSERT_TRUE(session->Autoplay()) << session->Error();
    EXPECT_TRUE(session->LevelDecided());
  }
}

using K = HardTutorialAwaitedAction::Kind;
// Rows count upwards from the bottom, which is why down is y - 1.
constexpr board::Vector2Int kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0}, kNone{0, 0};
// The seeds the level report plays.
const std::vector<std::int32_t> kEverySeed{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// A swipe's target is its cell plus its direction: in QZ_3 the first one goes from (6,2) to (6,1),
// where the next step expects the special. The level's name becomes the test's suffix, so it must
// be unique in the table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StoryLevels, ScriptedLevelPlay,
                         ::testing::Values(ScriptedLevel{"QZ_2",
                                                         board::ETutorialType::DYNAMITE,
                                                         {{K::Swipe, {4, 6}, kDown},
                                                          {K::DoubleTap, {4, 4}, kNone, board::Vector2Int{4, 4}},
                                                          {K::Swipe, {7, 5}, kDown},
                                                          {K::Swipe, {7, 3}, kLeft, board::Vector2Int{7, 3}}},
                                                         kEverySeed},
                                           ScriptedLevel{"QZ_3",
                                                         board::ETutorialType::ROCKET,
                                                         {{K::Swipe, {6, 2}, kDown},
                                                          {K::DoubleTap, {6, 1}, kNone, board::Vector2Int{6, 1}},
                                                          {K::Swipe, {0, 5}, kRight},
                                                          {K::Swipe, {1, 4}, kDown, board::Vector2Int{1, 3}}},
                                                         kEverySeed},
                                           ScriptedLevel{"QZ_4",
                                                         board::ETutorialType::BOMB,
                                                         {{K::Swipe, {8, 1}, kLeft},
                                                          {K::DoubleTap, {7, 1}, kNone, board::Vector2Int{7, 1}},
                                                          {K::Swipe, {1, 6}, kRight},
                                                          {K::Swipe, {2, 6}, kDown, board::Vector2Int{2, 6}}},
                                                         kEverySeed},
                                           ScriptedLevel{"QZ_5",
                                                         board::ETutorialType::RAINBOW_AND_MOVES,
                                                         {{K::TouchDown, {0, 0}, kNone},
                                                          {K::Swipe, {4, 1}, kDown},
                                                          {K::Swipe, {4, 3}, kRight}},
                                                         kEverySeed}),
                         [](const ::testing::TestParamInfo<ScriptedLevel>& info) { return info.param.level; });

}  // namespace
}  // namespace composition
