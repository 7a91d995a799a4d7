// Gravity, one-cell moves and their animation, kept speeds and the swap movement, on a
// text board with the real rules, animator and mechanics over fake views.
#include <gtest/gtest.h>

#include <map>

#include "board/fakes/movement_fakes.h"
#include "board/loop/movement/movement_settings.h"
#include "board/model/portal_level_data.h"

namespace board {
namespace {

using testing::MovementStand;
using Rows = std::vector<std::string>;

// The step at which each block first left its cell.
struct StartSteps {
  // Subscribes to the blocks on the board at this moment, so it has to be built after the stand is
  // filled and before the first step. The handlers capture `this`, so the object must stay where
  // it was built. Since emplace leaves an existing key alone, a block's later moves do not
  // overwrite its first step.
  explicit StartSteps(MovementStand& stand) : _stand(stand) {
    for (IBlockModel* block : stand.level.IterateLevel())
      if (block != nullptr)
        _subscriptions +=
            block->OnPositionChanged.Subscribe([this](IBlockModel& b, Vector2Int) { steps.emplace(&b, _step); });
  }
  void Step() {
    // Counted before the stand runs, so a move made during the first step is filed under 1 and not
    // 0.
    ++_step;
    _stand.Step();
  }
  std::map<const IBlockModel*, int> steps;

 private:
  MovementStand& _stand;
  int _step = 0;
  // Declared last, so the subscriptions end before the map and counter that their handlers write
  // to are gone.
  engine::SubscriptionBag _subscriptions;
};

TEST(Gravity, AStackFallsAsAChainEachBlockAStartDelayBehindTheOneBelow) {
  // Rows are written from the top down while y counts from the bottom: in five rows, row 0 is y =
  // 4 and row 4 is y = 0. The three blocks thus stand at y = 4, 3 and 2 over two empty cells.
  MovementStand stand({"R", "G", "B", ".", "."});
  IBlockModel* red = stand.At({0, 4});
  IBlockModel* green = stand.At({0, 3});
  IBlockModel* blue = stand.At({0, 2});
  StartSteps starts(stand);
  stand.Start();
  // The cap of 200 steps turns a fall that never ends into a failed expectation instead of a hang.
  for (int i = 0; i < 200 && stand.Busy(); ++i) starts.Step();

  EXPECT_EQ(stand.Rows(), (Rows{".", ".", "R", "G", "B"}));
  EXPECT_EQ(starts.steps.at(blue), 1);
  // The cell a block leaves stays locked for the start delay (0.05 s, three steps of 0.02).
  EXPECT_EQ(starts.steps.at(green) - starts.steps.at(blue), 3);
  // The delay adds up along the stack: blue leaves in step 1, green in step 4 and red in step 7.
  EXPECT_EQ(starts.steps.at(red) - starts.steps.at(green), 3);
  // One landing each, when the last move ends.
  EXPECT_EQ(stand.builder.stops, (std::vector<const IBlockModel*>{blue, green, red}));
  for (IBlockModel* b : {red, green, blue}) {
    const auto cell = b->Position();
    EXPECT_EQ(stand.ViewOf(*b), (engine::Vec3{static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f}));
  }
}

TEST(Gravity, EachMoveLocksItsTargetUntilArrivalAndItsStartForTheDelay) {
  MovementStand stand({"R", ".", "."});
  IBlockModel& red = *stand.At({0, 2});
  stand.Start();
  // Two steps are 0.04 s, still inside the 0.05 s start delay, so the lock on the cell just left
  // can be seen together with the lock on the target.
  stand.Step(2);
  EXPECT_EQ(red.Position(), (Vector2Int{0, 1}));
  EXPECT_EQ(stand.context.GetFrameState({0, 1}), EModelState::Lock);
  // The target is locked but not on a timer: its lock ends with the arrival, however long the move
  // takes. The start cell's lock ends by the clock.
  EXPECT_FALSE(stand.context.IsLockFrameOnTime({0, 1}));
  EXPECT_TRUE(stand.context.IsLockFrameOnTime({0, 2}));
  // The view follows the model; it has not arrived yet.
  EXPECT_GT(stand.ViewOf(red).y, 1.0f);
  EXPECT_LT(stand.ViewOf(red).y, 2.0f);
}

TEST(Gravity, AFallingBlockKeepsItsSpeedFromCellToCellAndLosesItAfterTwoStillPasses) {
  // Three empty cells below the block give three moves, hence the three arrivals collected further
  // down.
  MovementStand stand({"R", ".", ".", "."});
  IBlockModel& red = *stand.At({0, 3});
  std::vector<float> arrivals;
  auto sub = stand.animator.OnAnimationFinish.Subscribe(
      [&](IBlockModel& b) { arrivals.push_back(stand.speeds.GetSpeedBlock(b)); });
  stand.Start();
  while (arrivals.size() < 3) stand.Step();

  ASSERT_EQ(arrivals.size(), 3u);
  EXPECT_GT(arrivals[0], stand.settings.StartSpeed());
  EXPECT_GT(arrivals[1], arrivals[0]);
  EXPECT_GT(arrivals[2], arrivals[1]);
  EXPECT_EQ(red.Position(), (Vector2Int{0, 0}));
  // The first pass without a move still keeps the speed of the last arrival, and the second clears
  // it. A falling block can therefore go from one move to the next without starting from rest,
  // while a settled one does not carry old speed into its next fall.
  stand.Step();
  EXPECT_EQ(stand.speeds.GetSpeedBlock(red), arrivals[2]);
  stand.Step();
  EXPECT_EQ(stand.speeds.GetSpeedBlock(red), 0.0f);
}

TEST(Gravity, TheSpeedIsCappedAndAConstantMoveKeepsItsOwn) {
  auto settings = MovementStand::Settings();
  // A cap lowered to 6 is reached within this short column, so red's last arrival must report
  // exactly 6.
  settings._maxSpeed = 6.0f;
  MovementStand stand({"R.", "..", "..", "..", "..", "G."}, {}, settings);
  IBlockModel& red = *stand.At({0, 5});
  IBlockModel& green = *stand.At({0, 0});
  // Each arrival overwrites the entry of its block, so after settling the map holds the speed of
  // the last arrival only.
  std::map<const IBlockModel*, float> speeds;
  auto sub =
      stand.animator.OnAnimationFinish.Subscribe([&](IBlockModel& b) { speeds[&b] = stand.speeds.GetSpeedBlock(b); });
  // An explicit speed makes this a constant move, which neither accelerates nor is replaced by the
  // capped gravity speed. The next test passes -1 instead, where no speed of its own is wanted.
  stand.animator.AnimateMovement(green, {1, 0}, false, 3.4f);
  stand.Start();
  ASSERT_TRUE(stand.Settle());
  EXPECT_EQ(speeds.at(&red), 6.0f);
  EXPECT_FLOAT_EQ(speeds.at(&green), 3.4f);
  // A constant-speed move takes no locks of its own: nothing was left locked.
  EXPECT_TRUE(stand.context.LockedFrames().empty());
}

TEST(Gravity, ArrivalsOfOneStepComeNewestFirst) {
  MovementStand stand({"..", "RG"});
  IBlockModel& red = *stand.At({0, 0});
  IBlockModel& green = *stand.At({1, 0});
  std::vector<const IBlockModel*> order;
  auto sub = stand.animator.OnAnimationFinish.Subscribe([&](IBlockModel& b) { order.push_back(&b); });
  // Both moves cover one cell and start at the same clock reading, so they end in the same step.
  // Red was started first and green second, and the finish events come in the reverse order.
  stand.animator.AnimateMovement(red, {0, 1}, true, -1.0f);
  stand.animator.AnimateMovement(green, {1, 1}, true, -1.0f);
  for (int i = 0; i < 50 && order.size() < 2; ++i) stand.Step();
  EXPECT_EQ(order, (std::vector<const IBlockModel*>{&green, &red}));
}

TEST(Gravity, ABlockSlidesDiagonallyOnlyWhereItCannotFallStraight) {
  struct Case {
    const char* name;
    Rows start;
    Rows settled;
  };
  // In the falling column case R at (0, 1) could slide to (1, 0), but G at (1, 2) is still coming
  // down that column. G takes (1, 0) and R stays on its box. In the last case the wall at (1, 1)
  // cuts the column off, nothing can fall into (1, 0), and the slide is allowed.
  const Case cases[] = {
      {"under an obstacle it slides to the free side", {"R.", "X."}, {"..", "XR"}},
      {"over an empty cell it falls straight", {"R.", ".."}, {"..", "R."}},
      {"a wall on both sides keeps it", {"XRX", "XXX"}, {"XRX", "XXX"}},
      {"not beside a column that is falling", {".G", "R.", "X."}, {"..", "R.", "XG"}},
      {"into the cell under a wall", {"RX", "X."}, {".X", "XR"}},
  };
  for (const Case& c : cases) {
    MovementStand stand(c.start);
    stand.Start();
    ASSERT_TRUE(stand.Settle()) << c.name;
    EXPECT_EQ(stand.Rows(), c.settled) << c.name;
  }
}

TEST(Gravity, ASlidingBlockIsDrawnOnTheDiagonalLayerUntilItLands) {
  MovementStand stand({"R.", "X."});
  IBlockModel& red = *stand.At({0, 1});
  // The view gets a layer other than the diagonal one, so the check after landing shows that the
  // earlier layer was put back and not merely that some default was set.
  stand.view.View(red)->SetSortingLayerID(3);
  stand.Start();
  stand.Step();
  // The model is already in the target cell after one step while the view is still on its way,
  // which is the time the diagonal layer has to cover.
  EXPECT_EQ(red.Position(), (Vector2Int{1, 0}));
  EXPECT_EQ(stand.view.View(red)->SortingLayerID(), 7);
  ASSERT_TRUE(stand.Settle());
  EXPECT_EQ(stand.view.View(red)->SortingLayerID(), 3);
  EXPECT_EQ(stand.builder.stops, (std::vector<const IBlockModel*>{&red}));
}

TEST(Gravity, ASlideAwaitsWhatFeedsTheTargetColumn) {
  struct Case {
    const char* name;
    Rows board;
    std::function<void(LevelData&)> edit;
    std::function<void(MovementStand&)> arrange;
    bool slides;
  };
  // R stands on a box at (0, 1); the free cell beside it, (1, 0), lies under (1, 1).
  const auto spawner = [](LevelData& d) { d.Spawners.push_back({{1, 1}, 0, false}); };
  // The portal leads from (2, 1) to (1, 1), so a block entering it comes out above the target
  // cell. An occupied or locked entry means that something may still arrive, and the slide has to
  // wait.
  const auto portal = [](LevelData& d) { d.Of<PortalLevelData>().Portals.push_back({{2, 1}, {1, 1}}); };
  const auto nothing = [](MovementStand&) {};
  const Case cases[] = {
      {"nothing feeds it", {"R..", "X.X"}, {}, nothing, true},
      {"an enabled spawner above", {"R..", "X.X"}, spawner, nothing, false},
      {"a disabled spawner above",
       {"R..", "X.X"},
       spawner,
       [](MovementStand& s) {
         s.spawners.disabled.insert({1, 1});
       },
       true},
      {"a spawner behind a wall", {"RX.", "X.X"}, spawner, nothing, true},
      {"a portal whose entry holds a block", {"R.G", "X.X"}, portal, nothing, false},
      {"a portal whose entry is locked",
       {"R..", "X.X"},
       portal,
       [](MovementStand& s) {
         s.context.SetFrameState({2, 1}, EModelState::Lock, nullptr);
       },
       false},
      {"an idle portal", {"R..", "X.X"}, portal, nothing, true},
  };
  for (const Case& c : cases) {
    MovementStand stand(c.board, c.edit);
    c.arrange(stand);
    // The rule is asked directly, with neither Start nor Step. The board therefore stays exactly
    // as arranged, and no other mechanic can change the answer.
    EXPECT_EQ(stand.diagonal.CheckIteration({0, 1}, {1, 0}, {1, -1}), c.slides) << c.name;
  }
  // In an open field (no wall next to either cell) a block still playing a clip waits.
  MovementStand field({"...", ".R.", "GG.", "GGG"});
  // Asked once before the clip and once during it, over the same cells, so only the busy animator
  // can account for the change from true to false.
  EXPECT_TRUE(field.diagonal.CheckIteration({1, 2}, {2, 1}, {1, -1}));
  field.animatorMediator.busy.insert(field.At({1, 2}));
  EXPECT_FALSE(field.diagonal.CheckIteration({1, 2}, {2, 1}, {1, -1}));
}

TEST(Gravity, WaterStopsFallingBlocksOnItsRowAndRaisesTheBlocksBelowToTheRowUnder) {
  // With the water row at 2, R falls from y = 4 and stops at y = 2, while G rises from y = 0 and
  // stops at y = 1.
  MovementStand stand({"R", ".", ".", ".", "G"}, [](LevelData& d) { d.LevelCoffee = 2; });
  stand.Start();
  ASSERT_TRUE(stand.Settle());
  EXPECT_EQ(stand.Rows(), (Rows{".", ".", "R", "G", "."}));
  // Neither crosses the line: the water row does not fall, the row under it does not rise.
  EXPECT_FALSE(stand.vertical.CheckIteration({0, 2}, {0, 1}, {0, -1}));
  EXPECT_FALSE(stand.vertical.CheckIteration({0, 1}, {0, 2}, {0, 1}));
}

TEST(Gravity, AStraightFallNeverEntersADownwardSpawnerNorLiftsAMarshmallowOffItsDespawner) {
  MovementStand spawning({"R", "."}, [](LevelData& d) { d.Spawners.push_back({{0, 0}, 0, false}); });
  EXPECT_FALSE(spawning.vertical.CheckIteration({0, 1}, {0, 0}, {0, -1}));
  const auto underWater = [](LevelData& d) { d.LevelCoffee = 2; };
  MovementStand floating({".", "M"}, underWater);
  // This is the counterpart to the last check: under water and with no despawner, the same
  // marshmallow may rise from (0, 0) to (0, 1). The board below differs only in the upward
  // despawner under it.
  EXPECT_TRUE(floating.vertical.CheckIteration({0, 0}, {0, 1}, {0, 1}));
  MovementStand despawning({".", "M"}, [&](LevelData& d) {
    underWater(d);
    d.DespawnersUP.push_back({0, 0});
  });
  EXPECT_FALSE(despawning.vertical.CheckIteration({0, 0}, {0, 1}, {0, 1}));
}

TEST(Gravity, APassDrawsOnceAndOncePerOccupiedCellAndTheWaterMechanicOnceWithoutWater) {
  // Two chips and three boxes: the down pass draws 1 + 5 times, the water pass once.
  MovementStand stand({"R.G", "XXX"});
  // The twin has to produce the same sequence as the stand's generator. After the same number of
  // draws the next values agree, and one draw more or less in a pass would shift the sequence and
  // fail the test.
  app::SeedRandom twin{stand.clock};
  twin.SetSeed(17);
  stand.Start();
  stand.Step();
  // Throws away 1 + 5 draws for the down pass and 1 for the water pass. Blocks that cannot move
  // still cost their draw, so a shortcut that skips them would change what a seeded level does.
  for (int i = 0; i < 7; ++i) twin.value();
  EXPECT_EQ(stand.random.value(), twin.value());
}

TEST(Gravity, AReleasedHoldStartsAPassOnlyForAGravityBlock) {
  MovementStand stand({"RX"});
  stand.Start();
  // Settling first clears the work left from the start of the level, so the flag checked below can
  // only come from the raised events.
  ASSERT_TRUE(stand.Settle());
  // The box at (1, 0) does not fall, so the end of its hold must not wake gravity. The same event
  // for the chip at (0, 0) must.
  stand.hold.OnRemoveBlockStateDamage.Raise(*stand.At({1, 0}));
  EXPECT_FALSE(stand.down.IsWorkContext());
  stand.hold.OnRemoveBlockStateDamage.Raise(*stand.At({0, 0}));
  EXPECT_TRUE(stand.down.IsWorkContext());
}

TEST(Movement, ABlockDestroyedOnItsWayEndsItsMoveOnceAndFreesItsTarget) {
  MovementStand stand({"R", ".", "."});
  // An owning pointer keeps the block alive past Destroy, since the test goes on asking for its
  // speed afterwards.
  const auto held = stand.At({0, 2})->shared_from_this();
  IBlockModel& red = *held;
  int finishes = 0;
  auto sub = stand.movement.OnBlockMovementComplete.Subscribe([&](IBlockModel&) { ++finishes; });
  stand.Start();
  stand.Step();
  ASSERT_EQ(stand.context.GetFrameState({0, 1}), EModelState::Lock);
  // No step lies between this call and the checks below: the move has to end, free its target and
  // drop the speed within the destruction itself.
  red.Destroy();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(stand.context.GetFrameState({0, 1}), EModelState::Free);
  EXPECT_EQ(stand.speeds.GetSpeedBlock(red), 0.0f);
  ASSERT_TRUE(stand.Settle());
  // Still one after settling, so the ended move does not finish a second time when its arrival
  // would have been due. The landing list stays empty because the block never landed.
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(stand.builder.stops.empty());
}

TEST(Movement, ANewMoveEndsTheRunningOneAndGoesOnFromWhereTheViewIs) {
  // A block on the bottom row: gravity leaves it alone while the test moves its view.
  MovementStand stand({"..", "R."});
  IBlockModel& red = *stand.At({0, 0});
  std::vector<Vector2Int> finishedAt;
  auto sub = stand.animator.OnAnimationFinish.Subscribe([&](IBlockModel& b) { finishedAt.push_back(b.Position()); });
  stand.animator.AnimateMovement(red, {1, 0}, false, 5.0f);
  stand.Step(2);
  const engine::Vec3 midway = stand.ViewOf(red);
  // The running move ends inside this call, so its finish is counted before any further step. The
  // view keeps its midway position, and the new move starts from there instead of jumping to a
  // cell.
  stand.animator.AnimateMovement(red, {1, 1}, false, 5.0f);
  EXPECT_EQ(finishedAt.size(), 1u);
  EXPECT_EQ(stand.ViewOf(red), midway);
  for (int i = 0; i < 50 && finishedAt.size() < 2; ++i) stand.Step();
  EXPECT_EQ(stand.ViewOf(red), (engine::Vec3{1.0f, 1.0f, 0.0f}));
  // Two advances at one clock reading move nothing.
  const auto before = stand.ViewOf(red);
  stand.animator.CustomUpdate(0.0f);
  EXPECT_EQ(stand.ViewOf(red), before);
}

TEST(Movement, ABlockWithoutAViewMovesInTheModelAndStillLandsOnTheNextStep) {
  MovementStand stand({"R", ".", "."});
  IBlockModel& red = *stand.At({0, 2});
  // Removed before the start, so no move in this fall has a view to wait for. The model still has
  // to go cell by cell and report its landing once.
  stand.view.RemoveView(red);
  stand.Start();
  ASSERT_TRUE(stand.Settle(50));
  EXPECT_EQ(red.Position(), (Vector2Int{0, 0}));
  EXPECT_EQ(stand.builder.stops, (std::vector<const IBlockModel*>{&red}));
}

TEST(SwapMovement, ASwapTradesCellsAtOnceKeepsBothLockedAndSwapsBack) {
  MovementStand stand({"RG"});
  IBlockModel& red = *stand.At({0, 0});
  IBlockModel& green = *stand.At({1, 0});
  std::vector<std::tuple<const IBlockModel*, Vector2Int, bool>> animations;
  std::vector<const IBlockModel*> completes;
  auto a = stand.swap.OnSwapAnimation.Subscribe(
      [&](IBlockModel& b, Vector2Int d, bool major) { animations.emplace_back(&b, d, major); });
  auto c = stand.swap.OnBlockSwapComplete.Subscribe([&](IBlockModel& b) { completes.push_back(&b); });

  ASSERT_TRUE(stand.swap.TrySwap(red, {1, 0}, false));
  // No step has run yet: the model trades the cells within TrySwap, and only the views take time.
  EXPECT_EQ(stand.Rows(), (Rows{"GR"}));
  // The block that was swiped is the major one and goes in the swipe's direction. The displaced
  // block gets the opposite direction and false.
  EXPECT_EQ(animations, (decltype(animations){{&red, {1, 0}, true}, {&green, {-1, 0}, false}}));
  EXPECT_TRUE(stand.ignore.IsIgnore(&red));
  EXPECT_TRUE(stand.ignore.IsIgnore(&green));
  // Passing true skips the swap rule but not the check for a running move, so this call is refused
  // all the same.
  EXPECT_FALSE(stand.swap.TrySwap(green, {1, 0}, true)) << "still moving";
  // Both cells are checked before each step, so a lock given up by the first block to arrive would
  // be caught while the other is still moving.
  for (int i = 0; i < 50 && completes.size() < 2; ++i) {
    EXPECT_EQ(stand.context.GetFrameState({0, 0}), EModelState::Lock);
    EXPECT_EQ(stand.context.GetFrameState({1, 0}), EModelState::Lock);
    stand.Step();
  }
  // Both arrive in one step, the displaced block first.
  EXPECT_EQ(completes, (std::vector<const IBlockModel*>{&green, &red}));
  EXPECT_TRUE(stand.context.LockedFrames().empty());
  EXPECT_FALSE(stand.ignore.IsIgnore(&red));
  EXPECT_EQ(stand.ViewOf(red), (engine::Vec3{1.0f, 0.0f, 0.0f}));

  // The swap back skips the rule, even for a block that can no longer be swapped.
  green.SetState(EBlockState::NONE);
  // Red now stands at (1, 0), so the way back is (-1, 0).
  ASSERT_TRUE(stand.swap.TrySwap(red, {-1, 0}, true));
  ASSERT_TRUE(stand.Settle());
  EXPECT_EQ(stand.Rows(), (Rows{"RG"}));
}

TEST(SwapMovement, RefusesWhatTheSwapRuleForbids) {
  struct Case {
    const char* name;
    Rows board;
    std::function<void(LevelData&)> edit;
    Vector2Int from;
    Vector2Int direction;
    bool allowed;
  };
  // The marshmallow stands at y = 1, one row under the water row at 2. Rising to y = 2 is refused
  // whether it is swiped up itself or pushed up by R coming down from y = 2; a sideways move keeps
  // it at y = 1 and passes.
  const auto water = [](LevelData& d) { d.LevelCoffee = 2; };
  const Case cases[] = {
      {"two chips", {"RG"}, {}, {0, 0}, {1, 0}, true},
      {"into an empty frame cell", {"R."}, {}, {0, 0}, {1, 0}, true},
      {"off the board", {"RG"}, {}, {1, 0}, {1, 0}, false},
      {"into a cell outside the frame", {"R#"}, {}, {0, 0}, {1, 0}, false},
      {"a box does not move", {"XG"}, {}, {0, 0}, {1, 0}, false},
      {"a box is not displaced", {"RX"}, {}, {0, 0}, {1, 0}, false},
      {"a marshmallow under the water row does not rise", {".", "M", "."}, water, {0, 1}, {0, 1}, false},
      {"nor is it lifted by a swipe from above", {"R", "M", "."}, water, {0, 2}, {0, -1}, false},
      {"it moves sideways", {"..", "M.", ".."}, water, {0, 1}, {1, 0}, true},
  };
  for (const Case& c : cases) {
    MovementStand stand(c.board, c.edit);
    IBlockModel& block = *stand.At(c.from);
    // Asked before TrySwap, because an accepted swap changes the board that this answer is about.
    EXPECT_EQ(stand.swap.CheckSwap(block, c.direction), c.allowed) << c.name;
    int animations = 0;
    auto sub = stand.swap.OnSwapAnimation.Subscribe([&](IBlockModel&, Vector2Int, bool) { ++animations; });
    EXPECT_EQ(stand.swap.TrySwap(block, c.direction, false), c.allowed) << c.name;
    // A move into an empty cell has no displaced block and so gives one animation instead of two;
    // a refused swap gives none. These two cases are picked out by their names, so renaming one of
    // them means changing it here as well.
    const bool intoEmpty =
        std::string(c.name) == "into an empty frame cell" || std::string(c.name) == "it moves sideways";
    EXPECT_EQ(animations, c.allowed ? (intoEmpty ? 1 : 2) : 0) << c.name;
  }
}

TEST(MovementSettings, TheContentFileReadsAndBadFilesNameTheField) {
  const auto content = LoadBlockMovementSettingDatabaseAsset(std::string(DINER_CONTENT_DIR) + "/board/movement.json");
  ASSERT_TRUE(content) << content.Error().Text();
  // Only the relation between the two speeds is checked, so the content can be tuned without
  // touching this test.
  EXPECT_GT(content->MaxSpeed(), content->StartSpeed());

  // A field the file leaves out keeps the asset's initial value.
  const auto partial = ParseBlockMovementSettingDatabaseAsset(
      R"({"BlockMovementSettingDatabaseAsset":{"_swapSpeed":7}})", "movement.json");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->SwapSpeed(), 7.0f);
  EXPECT_FLOAT_EQ(partial->StartSpeed(), 5.0f);
  EXPECT_FLOAT_EQ(partial->MaxSpeed(), 20.0f);
  EXPECT_FLOAT_EQ(partial->Acceleration(), 0.1f);
  EXPECT_FLOAT_EQ(partial->SpawnSpeed(), 5.0f);
  EXPECT_FLOAT_EQ(partial->StartDelay(), 0.05f);
  const auto none =
      ParseBlockMovementSettingDatabaseAsset(R"({"BlockMovementSettingDatabaseAsset":{}})", "movement.json");
  // An object without fields is valid and yields the initial values throughout, unlike a missing
  // object, which is an error below.
  ASSERT_TRUE(none);
  EXPECT_FLOAT_EQ(none->SwapSpeed(), 3.4f);

  struct Case {
    const char* text;
    const char* error;
  };
  // Zero is already refused for the swap speed, while the start delay is refused only when
  // negative. The misspelt `_swapSped` has to be an error too: if it were ignored, the swap speed
  // would quietly keep its initial value.
  const Case cases[] = {
      {"nonsense", "movement.json: not valid JSON"},
      {R"({"Other":{}})", "movement.json: BlockMovementSettingDatabaseAsset: missing"},
      {R"({"BlockMovementSettingDatabaseAsset":{"_maxSpeed":"fast"}})", "._maxSpeed: must be a number"},
      {R"({"BlockMovementSettingDatabaseAsset":{"_swapSpeed":0}})", "._swapSpeed: must be above 0"},
      {R"({"BlockMovementSettingDatabaseAsset":{"_startDelay":-1}})", "._startDelay: must not be negative"},
      {R"({"BlockMovementSettingDatabaseAsset":{"_swapSped":5}})", "._swapSped: not a field"},
  };
  for (const Case& c : cases) {
    const auto read = ParseBlockMovementSettingDatabaseAsset(c.text, "movement.json");
    ASSERT_FALSE(read) << c.text;
    // A substring search, so the expected texts can leave out what stands before the field name.
    EXPECT_NE(read.Error().Text().find(c.error), std::string::npos) << read.Error().Text();
  }
}

}  // namespace
}  // namespace board
