// Conveyor belts: one step per counted move once the board has settled, the contents of
// each cell moving to the next and the last cell's to the first (through portals where the
// cells are apart), plaids staying in their cells, the belt locked while the step plays.
#include <gtest/gtest.h>

#include <cmath>

#include "board/fakes/board_view_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/template_views.h"
#include "board/mechanics/conveyors/conveyor_animation.h"
#include "board/mechanics/conveyors/conveyor_mechanic.h"
#include "board/mechanics/conveyors/presentation/conveyor_views.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_goal_model.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/render/particles.h"
#include "engine_test_support.h"

namespace {

using namespace board;

using board::testing::CountedMoves;

// Runs a ConveyorMechanic and its ConveyorAnimator over a board drawn as text and checks the block
// models, the cell locks and the views together. Build must come first in a test, since the board,
// animator and mechanic are null until then. A counted move makes a step owed, and Run lets the
// mechanic start it once the board has settled. The models change within that call, while the
// cells stay locked in the shared context until the animator's frames have played. Tests therefore
// read the belt right after Run() and the freed cells after Run(0.52).
class ConveyorsTest : public ::testing::Test {
 protected:
  ConveyorsTest() {
    engine::RegisterAnimComponents(factory.Library());
    RegisterConveyorViewComponents(factory.Library());
  }
  void Build(const std::vector<std::string>& rows, std::vector<std::vector<Vector2Int>> belts) {
    // A test may build twice, so the old mechanic goes before the animator it was given, and both
    // go before the board whose model they were built on is replaced.
    mechanic.reset();
    animator.reset();
    board = std::make_unique<engine_test::TextBoard>(rows);
    animator = std::make_unique<ConveyorAnimator>(board->model, view, views);
    mechanic = std::make_unique<ConveyorMechanic>(board->model, belts_, *animator, audio.announcements, context, moves);
    views.InitView(view);
    // The tutorial controller may be null even when the level has belts.
    ConveyorLevelModelBuilder builder(belts_, nullptr);
    LevelData data;
    for (auto& b : belts) data.Conveyors.push_back({std::move(b)});
    builder.Build(data);
    // Cells without a block come up as null here and get no view, which is what leaves an empty
    // belt with nothing to animate.
    for (IBlockModel* block : board->model.IterateLevel())
      if (block != nullptr) view.AddView(*block, block->Position());
  }
  // The player makes a counted move and the board settles from it.
  void Move() {
    context.SetActionInput(true);
    moves.MakeMove();
    // Setting the state it already has announces nothing. After an earlier Move the context is
    // still in FreeContext, so it has to pass through RunContext for the settling to be announced
    // again.
    context.SetStateMechanic(EStateMechanic::RunContext);
    context.SetStateMechanic(EStateMechanic::FreeContext);
  }
  // One fixed step of the mechanic, then `seconds` of frames.
  void Run(double seconds = 0.0) {
    mechanic->Execute();
    // The small margin keeps rounding in the summed time from adding a frame: 0.2 gives 10 frames
    // and 0.52 gives 26. With the default of 0 no frame is played, only the fixed step.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.02) animator->CustomUpdate(0.02f);
  }
  EChipType ChipAt(Vector2Int cell) const {
    // An empty cell reads as NONE, so a gap can be compared along the belt like a colour.
    IBlockModel* block = board->model.GetBlockOrDefault(cell);
    return block == nullptr ? EChipType::NONE : block->Chip();
  }
  // Listed in belt order, not row order, so one step shows as a shift right by one with the last
  // entry coming to the front.
  std::vector<EChipType> Belt(const std::vector<Vector2Int>& cells) const {
    std::vector<EChipType> out;
    for (const Vector2Int c : cells) out.push_back(ChipAt(c));
    return out;
  }

  // Members are built in this order and destroyed in reverse: view has to precede the factory and
  // tile layers that take its scene, and the mechanic and animator come last so that they die
  // before everything they were built from.
  std::unique_ptr<engine_test::TextBoard> board;
  InteractionContext context;
  LevelDataModel<IConveyorModel> belts_;
  board::testing::FakeLevelView view;
  board::testing::TemplateViews factory{view.ViewRoot().GetScene()};
  board::testing::RecordingAnimatedLayers layers;
  presentation_test::CodeLayers tileLayers{view.ViewRoot().GetScene()};
  presentation_test::NumberedTiles tiles;
  ConveyorViewController views{belts_, factory, tiles, tileLayers, {"board/conveyor_arrow", "board/conveyor_portal"},
                               &layers};
  board::testing::RecordingAudio audio;
  CountedMoves moves;
  std::unique_ptr<ConveyorAnimator> animator;
  std::unique_ptr<ConveyorMechanic> mechanic;
};

using C = EChipType;

TEST_F(ConveyorsTest, EachCountedMoveRotatesTheBeltByOneCellOnceTheBoardSettles) {
  // A straight belt whose ends are apart: the last cell's block returns through portals.
  const std::vector<Vector2Int> cells = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  Build({"RG.B"}, {cells});
  IConveyorView* belt = views.GetConveyorView(**belts_.AllData().begin());
  ASSERT_NE(belt, nullptr);
  // The wrap from the last cell to the first has a portal for each order of the pair; neighbouring
  // cells have none.
  EXPECT_NE(belt->GetPortalView({3, 0}, {0, 0}), nullptr);
  EXPECT_NE(belt->GetPortalView({0, 0}, {3, 0}), nullptr);
  EXPECT_EQ(belt->GetPortalView({0, 0}, {1, 0}), nullptr);
  // A block passes by the portal's centre; its passing flashes the portal and starts its
  // sparks over.
  auto* portal = dynamic_cast<ConveyorPortalView*>(belt->GetPortalView({3, 0}, {0, 0}));
  ASSERT_NE(portal, nullptr);
  portal->_portalCenter = {0.25f, 0.0f, 0.0f};
  const engine::Vec3 center = portal->Center();
  const auto at = portal->Owner().WorldPosition();
  // Comparing the distance instead of x keeps the check true whichever way the portal is turned.
  EXPECT_NEAR(std::hypot(center.x - at.x, center.y - at.y), 0.25f, 1e-4f);
  portal->Activate();
  ASSERT_NE(portal->_activationAnimation, nullptr);
  EXPECT_TRUE(portal->_activationAnimation->IsPlaying("ConveyorPortalActivate"));
  ASSERT_NE(portal->_activationParticles, nullptr);
  EXPECT_TRUE(portal->_activationParticles->GetComponent<engine::ParticleSystem>()->IsPlaying());
  EXPECT_EQ(layers.views.size(), 5u);  // three arrows and two portals follow the field
  EXPECT_EQ(tileLayers.animated, 1) << "and so does the belt's one layer of corner tiles";
  auto* drawn = dynamic_cast<ConveyorView*>(belt);
  ASSERT_NE(drawn->Background(), nullptr);
  // Four cells in a row have five columns and two rows of corners, 5 * 2 = 10.
  EXPECT_EQ(drawn->Background()->TileMap().size(), 10u) << "the corners around four cells in a row";

  // The move is counted but no settling is announced yet, so the step is owed and the next Run
  // must leave the belt alone.
  context.SetActionInput(true);
  moves.MakeMove();
  Run();
  EXPECT_EQ(Belt(cells), (std::vector<C>{C::RED, C::GREEN, C::NONE, C::BLUE}));  // the cascade still runs
  context.SetStateMechanic(EStateMechanic::RunContext);
  context.SetStateMechanic(EStateMechanic::FreeContext);
  Run();
  // The gap travels like a block: it goes from the third cell to the fourth, while blue wraps from
  // the fourth to the first.
  EXPECT_EQ(Belt(cells), (std::vector<C>{C::BLUE, C::RED, C::GREEN, C::NONE}));
  for (const Vector2Int c : cells) EXPECT_EQ(context.GetFrameState(c), EModelState::Lock);
  EXPECT_EQ(audio.played, std::vector<ECoreAudio>{ECoreAudio::CONVEYOR_MOVE});

  // The model already names blue's new cell although its view is still on the way there.
  IBlockModel* blue = board->model.GetBlockOrDefault({0, 0});
  auto* blueView = view.View(*blue);
  Run(0.2);  // half way into the entry portal: shrinking
  EXPECT_LT(blueView->Scale().x, 0.5f);
  // This also runs the mechanic in the middle of the step, which must not start another. The
  // frames add up to 0.2 + 0.32 = 0.52, enough for the step to end.
  Run(0.32);
  // Compared exactly: the view has to end on its cell at full size, with nothing left over from
  // the portal's shrinking.
  EXPECT_EQ(blueView->Position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(blueView->Scale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(view.View(*board->model.GetBlockOrDefault({1, 0}))->Position(), (engine::Vec3{1, 0, 0}));
  for (const Vector2Int c : cells) EXPECT_EQ(context.GetFrameState(c), EModelState::Free);
  EXPECT_FALSE(mechanic->IsWorkContext());
}

TEST_F(ConveyorsTest, TwoMovesBeforeTheBoardSettlesStepTwiceWithoutUnlockingBetween) {
  const std::vector<Vector2Int> cells = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // a closed loop
  // The top row is y = 1, so along the loop the belt reads red, green, yellow, blue.
  Build({"BY", "RG"}, {cells});
  context.SetActionInput(true);
  moves.MakeMove();
  moves.MakeMove();
  // One settling releases both owed steps; the second needs no announcement of its own.
  context.SetStateMechanic(EStateMechanic::FreeContext);
  Run();
  EXPECT_EQ(Belt(cells), (std::vector<C>{C::BLUE, C::RED, C::GREEN, C::YELLOW}));
  Run(0.52);
  // The first step has played out, but the cells stay locked because another is owed. The next Run
  // starts it.
  for (const Vector2Int c : cells) EXPECT_EQ(context.GetFrameState(c), EModelState::Lock);
  Run();
  EXPECT_EQ(Belt(cells), (std::vector<C>{C::YELLOW, C::BLUE, C::RED, C::GREEN}));
  Run(0.52);
  for (const Vector2Int c : cells) EXPECT_EQ(context.GetFrameState(c), EModelState::Free);
  EXPECT_EQ(mechanic->StepsOwed(**belts_.AllData().begin()), 0);
}

TEST_F(ConveyorsTest, ABusyBeltCellHoldsTheStepUntilItIsFreed) {
  const std::vector<Vector2Int> cells = {{0, 0}, {1, 0}};
  Build({"RG"}, {cells});
  // Only one cell is busy, and it was locked by no client, yet the whole belt has to wait.
  context.SetFrameState({1, 0}, EModelState::Lock, nullptr);
  Move();
  Run();
  EXPECT_EQ(Belt(cells), (std::vector<C>{C::RED, C::GREEN}));
  EXPECT_TRUE(mechanic->IsWorkContext());  // the board cannot settle meanwhile
  context.SetFrameState({1, 0}, EModelState::Free, nullptr);
  // No new move or settling is needed: the step stayed owed and starts at the first execution that
  // finds the cells free.
  Run();
  EXPECT_EQ(Belt(cells), (std::vector<C>{C::GREEN, C::RED}));
}

TEST_F(ConveyorsTest, APlaidStaysInItsCellWhileTheBlocksMoveUnderIt) {
  const std::vector<Vector2Int> cells = {{0, 0}, {1, 0}, {2, 0}};
  Build({"RGB"}, {cells});
  IBlockModel* green = board->model.GetBlockOrDefault({1, 0});
  // The plaid is laid on the green chip's existing model, so the cell still holds one block, now
  // with two layers.
  board->factory.CreateBlockWithModel(green->shared_from_this(), EBlockType::PLAID, 1);
  Move();
  Run();
  // A R with the plaid, then G without it.
  EXPECT_EQ(board->model.GetBlockOrDefault({0, 0})->Chip(), C::BLUE);
  EXPECT_EQ(board->model.GetBlockOrDefault({1, 0})->CurrentType(), EBlockType::PLAID);
  // The current type is now the plaid, so the chip under it is read from the front of the
  // behaviours.
  EXPECT_EQ(board->model.GetBlockOrDefault({1, 0})->Behaviours().front()->Chip(), C::RED);
  EXPECT_EQ(board->model.GetBlockOrDefault({2, 0})->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(board->model.GetBlockOrDefault({2, 0})->Chip(), C::GREEN);
}

TEST_F(ConveyorsTest, ABeltWithNothingToAnimateEndsItsStepAtOnceAndFreesItsCells) {
  // Empty cells have no views: the step ends inside its own start.
  const std::vector<Vector2Int> cells = {{0, 0}, {1, 0}};
  Build({".."}, {cells});
  Move();
  Run();
  // No frame has been played since the step began, so the release cannot depend on the animator
  // being updated.
  for (const Vector2Int c : cells) EXPECT_EQ(context.GetFrameState(c), EModelState::Free);
  EXPECT_FALSE(mechanic->IsWorkContext());
  // A one-cell belt holding a block moves nothing but is locked for the step.
  Build({"R."}, {{{0, 0}}});
  Move();
  Run();
  // The only cell is both first and last, so red returns to where it was, but the lock still lasts
  // as long as the animation.
  EXPECT_EQ(context.GetFrameState({0, 0}), EModelState::Lock);
  Run(0.52);
  EXPECT_EQ(context.GetFrameState({0, 0}), EModelState::Free);
  EXPECT_EQ(ChipAt({0, 0}), C::RED);
}

TEST_F(ConveyorsTest, ALoadForgetsOwedStepsAndTheBuilderAsksForTheTutorialOnlyWithBelts) {
  Build({"RG"}, {{{0, 0}, {1, 0}}});
  // Counting the move is enough to owe a step, before any settling or execution.
  moves.MakeMove();
  const IConveyorModel* old = belts_.AllData().begin()->get();
  EXPECT_EQ(mechanic->StepsOwed(*old), 1);
  // The load start drops the owed steps, so the mechanic no longer reports work that would keep
  // the new level from settling.
  mechanic->OnLevelLoadingStart();
  belts_.Clear();
  EXPECT_FALSE(mechanic->IsWorkContext());
  EXPECT_EQ(mechanic->StepsOwed(*old), 0);

  struct Tutorials : ISoftTutorialDataController {
    void SetTutorialMechanica(EMechanicaType m) override { asked.push_back(m); }
    std::vector<EMechanicaType> asked;
  } tutorials;
  ConveyorLevelModelBuilder builder(belts_, &tutorials);
  // A level without belts must not ask for the tutorial, even though a controller is given.
  EXPECT_TRUE(builder.Build(LevelData{}).empty());
  EXPECT_TRUE(tutorials.asked.empty());
  LevelData data;
  // From the outside in, the braces are the list of belts, one belt, its cells and each cell's
  // coordinates.
  data.Conveyors = {{{{0, 0}, {1, 0}}}};
  EXPECT_TRUE(builder.Build(data).empty());
  EXPECT_EQ(tutorials.asked, std::vector<EMechanicaType>{EMechanicaType::Conveyor});
  EXPECT_EQ(belts_.AllData().size(), 1u);
}

}  // namespace
