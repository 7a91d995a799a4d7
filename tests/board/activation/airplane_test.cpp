// The airplane: start explosion and take-off in one step, the flight to the best cell, the
// landing explosion there; pre-boost counts, launches that share out targets, a carried
// rocket, level reloads; and the two combinations with an airplane.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/activation/airplane/airplane_activation.h"
#include "board/activation/airplane/airplane_combinations.h"
#include "board/activation/airplane_test_support.h"

namespace {

using namespace airplane_test;

// Places specials on a text board, fires them through the airplane controller or one of its two
// combinations, and steps the scene by hand. The tests look at three moments: right after the
// call, at take-off, and once Settle finds no airplane at work and no locked cell. What happened
// is read from the scene's records: damaged cells, explosion starts and ends, effects, flights and
// switched-off obstacles. Boards are drawn with the top row first while y grows upwards, so an X
// at the end of the first of five rows is cell (4,4).
IBlockModel& PutSpecial(AirplaneScene& scene, Vector2Int cell, EBombType kind) {
  scene.board.model.PutBlock(scene.board.factory.CreateBlock(EBlockType::BOMB, cell, 1, EChipType::NONE, kind));
  return *scene.At(cell);
}

// Matches the "x,y" text that the scene appends for each damaged block, so it tells whether a cell
// was hit at some time, not how often.
bool Hit(const AirplaneScene& scene, const std::string& cell) {
  return std::find(scene.hits.begin(), scene.hits.end(), cell) != scene.hits.end();
}

const ExplosionData* Settings(const AirplaneScene& scene, EBombType kind) {
  return scene.explosionData.GetExplosionData(kind);
}

// Steps until the first airplane has taken off; false when it never does.
bool StepToTakeOff(AirplaneScene& scene) {
  // Gives up after 100 steps of 0.02, or 2 seconds. The list is tested for empty before its first
  // entry is read.
  for (int i = 0; i < 100; ++i) {
    scene.Step();
    if (!scene.airplanes.Airplanes().empty() && scene.airplanes.Airplanes()[0]->State == StateAirplaneData::Waite)
      return true;
  }
  return false;
}

TEST(AirplaneActivation, ExplodesWhereItStandsTakesOffFliesToTheBestCellAndExplodesThere) {
  AirplaneScene scene({"RRRRX", "RRRRR", "RRRRR", "RRRRR", "RRRRR"});
  auto& plane = PutSpecial(scene, {0, 0}, EBombType::AIRPLANE);
  scene.airplanes.Activate(plane);

  // No step has run yet: firing by itself destroys the block, locks its cell and starts both
  // effects, while damage waits for the first wave.
  EXPECT_TRUE(plane.Destroyed());
  EXPECT_TRUE(scene.context.IsLockFrameOnTime({0, 0}));
  EXPECT_EQ(scene.effects.Types(),
            (std::vector{EVisualEffectType::AIRPLANE_EXPLOSION, EVisualEffectType::AIRPLANE_ACTIVATION}));
  EXPECT_TRUE(scene.airplanes.IsWorkContext());

  // The start explosion's wave and the take-off come in the same fixed step.
  ASSERT_TRUE(StepToTakeOff(scene));
  EXPECT_TRUE(Hit(scene, "1,0") && Hit(scene, "0,1"));
  const auto& air = *scene.airplanes.Airplanes()[0];
  EXPECT_EQ(air.TargetPosition, (Vector2Int{4, 4}));
  EXPECT_EQ(air.EffectType, EVisualEffectType::AIRPLANE_MOVE_RIGHT_UP);
  EXPECT_EQ(scene.effects.Active(EVisualEffectType::AIRPLANE_ACTIVATION), 0);
  EXPECT_EQ(scene.effects.Active(EVisualEffectType::AIRPLANE_MOVE_RIGHT_UP), 1);
  ASSERT_EQ(scene.flights.ends.size(), 1u);
  EXPECT_EQ(scene.flights.ends[0], (engine::Vec3{4, 4, 0}));
  EXPECT_FALSE(Hit(scene, "4,4"));

  ASSERT_TRUE(scene.Settle());
  // The box began with 2 health, so exactly one landing hit reached it.
  EXPECT_EQ(scene.At({4, 4})->TotalHealth(), 1);
  EXPECT_EQ(scene.effects.Active(EVisualEffectType::AIRPLANE_MOVE_RIGHT_UP), 0);
  // The take-off explosion closes before the landing one opens; the two never overlap.
  EXPECT_EQ(scene.brackets, (std::vector<std::string>{"start 0,0", "end 0,0", "start 4,4", "end 4,4"}));
  // A target is reserved while an airplane is on its way, and the reservation must be gone after
  // landing.
  EXPECT_TRUE(scene.targets.GetIgnoreTargetAll().empty());
}

TEST(AirplaneActivation, WithoutViewsItFliesForItsOwnTimeAndLandsWhereItWouldHave) {
  const std::vector<std::string> rows = {"RRRRX", "RRRRR", "RRRRR", "RRRRR", "RRRRR"};
  AirplaneScene shown(rows);
  // Passing false swaps in the null show, so the effect and flight fakes stay unused. Both scenes
  // use the same board and seed, which makes the first a reference for the second.
  AirplaneScene bare(rows, false);
  for (AirplaneScene* scene : {&shown, &bare}) {
    scene->airplanes.Activate(PutSpecial(*scene, {0, 0}, EBombType::AIRPLANE));
    ASSERT_TRUE(StepToTakeOff(*scene));
    ASSERT_TRUE(scene->Settle());
  }
  EXPECT_TRUE(bare.effects.made.empty());
  EXPECT_TRUE(bare.flights.ends.empty());
  EXPECT_EQ(bare.brackets, shown.brackets);
  EXPECT_EQ(bare.At({4, 4})->TotalHealth(), 1);
}

TEST(AirplaneActivation, WithNothingWorthHittingItFliesToARandomPlayableCellAndReleasesIt) {
  // The board has no blocks, and the cells (3,2) and (0,0) are missing, so a random pick has to
  // avoid them.
  AirplaneScene scene({"...#", "....", "#..."});
  auto& plane = PutSpecial(scene, {1, 1}, EBombType::AIRPLANE);
  scene.airplanes.Activate(plane);
  ASSERT_TRUE(StepToTakeOff(scene));
  const auto& air = *scene.airplanes.Airplanes()[0];
  // With no block to aim at, only TargetPosition is filled in.
  EXPECT_EQ(air.Target, nullptr);
  EXPECT_TRUE(scene.board.model.HasFrameAt(air.TargetPosition));
  // Taken before Settle so that nothing reads air once its flight is over.
  const auto cell = Cell(air.TargetPosition);
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.brackets, (std::vector<std::string>{"start 1,1", "end 1,1", "start " + cell, "end " + cell}));
  EXPECT_TRUE(scene.targets.GetIgnoreTargetAll().empty());
}

TEST(AirplaneActivation, ThePreboostAddsAirplanesToEveryLaunch) {
  struct Case {
    std::int32_t count;
    bool preboost;
    std::size_t airplanes;
  };
  // The number added is not fixed: a launch of 1 becomes 2, but launches of 2 and 3 become 4 and
  // 5.
  for (const auto& c : {Case{1, false, 1}, Case{1, true, 2}, Case{2, true, 4}, Case{3, true, 5}}) {
    AirplaneScene scene({"RRRR", "RRRR", "RRRR"});
    auto& plane = PutSpecial(scene, {1, 1}, EBombType::AIRPLANE);
    scene.airplanes.EnablePreboost(c.preboost);
    // The airplanes exist as soon as the call returns, so they are counted without a step.
    scene.airplanes.ActivateTarget(plane, c.count, Settings(scene, EBombType::AIRPLANE), nullptr, nullptr, nullptr);
    EXPECT_EQ(scene.airplanes.Airplanes().size(), c.airplanes) << c.count << " " << c.preboost;
    // A second firing of the same block while its start explosion runs does nothing.
    scene.airplanes.ActivateTarget(plane, c.count, Settings(scene, EBombType::AIRPLANE), nullptr, nullptr, nullptr);
    EXPECT_EQ(scene.airplanes.Airplanes().size(), c.airplanes);
  }
}

TEST(AirplaneActivation, AirplanesOfOneLaunchAimAtDifferentCellsOutsideTheStartExplosion) {
  // Five boxes stand on the board and one of them, (3,1), touches the firing cell. That leaves
  // exactly four for the four airplanes, so two sharing a target would show up as a missing box.
  AirplaneScene scene({"XRRX", "RRRR", "XRRX", "RXRR"});
  auto& plane = PutSpecial(scene, {2, 1}, EBombType::AIRPLANE);
  scene.airplanes.ActivateTarget(plane, 4, Settings(scene, EBombType::AIRPLANE), nullptr, nullptr, nullptr);
  ASSERT_TRUE(StepToTakeOff(scene));
  std::vector<Vector2Int> aimed;
  for (const auto& air : scene.airplanes.Airplanes()) aimed.push_back(air->TargetPosition);
  // Launch order is not part of the check. Sorting compares y before x, which puts (1,0) ahead of
  // (0,1).
  std::sort(aimed.begin(), aimed.end());
  // The start explosion covers (2,1) and its four neighbours, so the box at (3,1) is not aimed at.
  EXPECT_EQ(aimed, (std::vector<Vector2Int>{{1, 0}, {0, 1}, {0, 3}, {3, 3}}));
  ASSERT_TRUE(scene.Settle());
}

TEST(AirplaneActivation, ACarriedRocketSwitchesTheTargetsObstacleOffAndFiresThere) {
  AirplaneScene scene({"RRRRR", "RRXRR", "RRRRR"});
  auto& plane = PutSpecial(scene, {0, 0}, EBombType::AIRPLANE);
  auto& rocket = PutSpecial(scene, {4, 0}, EBombType::HORIZONTAL);
  // Keeps the box alive for the pointer comparison below, whatever the explosions do to it.
  const auto box = scene.At({2, 1})->weak_from_this().lock();
  scene.airplanes.ActivateTarget(plane, 1, Settings(scene, EBombType::AIRPLANE), &rocket,
                                 Settings(scene, EBombType::HORIZONTAL), nullptr);
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.obstacles.disabled, (std::vector<IBlockModel*>{box.get()}));
  // The rocket's line through the target's row.
  for (const char* cell : {"0,1", "1,1", "3,1", "4,1"}) EXPECT_TRUE(Hit(scene, cell)) << cell;
  // This cell is diagonal to the target at (2,1) and off its row, so a hit here would mean the
  // wrong pattern fired.
  EXPECT_FALSE(Hit(scene, "1,2"));
}

TEST(AirplaneActivation, ALevelLoadDropsEveryFlightWithItsEffectsAndTargets) {
  AirplaneScene scene({"RRRRX", "RRRRR", "RRRRR"});
  auto& plane = PutSpecial(scene, {0, 0}, EBombType::AIRPLANE);
  // Turned on so that the launch after the reload can show it was reset: one airplane then, where
  // the pre-boost would give two.
  scene.airplanes.EnablePreboost(true);
  scene.airplanes.Activate(plane);
  ASSERT_TRUE(StepToTakeOff(scene));
  ASSERT_FALSE(scene.targets.GetIgnoreTargetAll().empty());

  scene.airplanes.OnLevelLoadingStart();
  EXPECT_FALSE(scene.airplanes.IsWorkContext());
  EXPECT_TRUE(scene.targets.GetIgnoreTargetAll().empty());
  for (const auto& made : scene.effects.made) EXPECT_FALSE(made.effect->Owner().ActiveSelf());
  // The flight timers still run out and find nothing; the pre-boost is off again.
  scene.Step(20);
  EXPECT_FALSE(scene.airplanes.IsWorkContext());
  auto& next = PutSpecial(scene, {1, 1}, EBombType::AIRPLANE);
  scene.airplanes.Activate(next);
  EXPECT_EQ(scene.airplanes.Airplanes().size(), 1u);
}

TEST(AirplaneCombinations, TwoAirplanesLaunchThreeFromTheCellSwipedOnto) {
  // Three boxes for three airplanes, none of them next to the launch cell (2,2), so the start
  // explosion cannot damage one.
  AirplaneScene scene({"RRRRX", "RRRRR", "RRRRR", "RXRRX"});
  FakeTwoMerge merge;
  AirplaneAirplaneActivationBehaviour pair(scene.explosionData, scene.view, merge, scene.airplanes);
  auto& moved = PutSpecial(scene, {1, 2}, EBombType::AIRPLANE);
  auto& target = PutSpecial(scene, {2, 2}, EBombType::AIRPLANE);
  std::vector<float> delays;
  auto sub = pair.OnInteractedWithDelay.Subscribe([&](IBlockModel&, IBlockModel&, float d) { delays.push_back(d); });

  // Invoke only starts the merge. The cell is still free at this point, and the launch happens
  // when FinishAll lets the merge end.
  pair.Invoke(moved, target, false);
  EXPECT_EQ(merge.centers, (std::vector<engine::Vec3>{{2, 2, 0}}));
  EXPECT_EQ(scene.context.GetFrameState({1, 2}), EModelState::Free);
  merge.FinishAll();

  ASSERT_EQ(scene.airplanes.Airplanes().size(), 3u);
  for (const auto& air : scene.airplanes.Airplanes()) {
    EXPECT_EQ(air->StartPosition, (Vector2Int{2, 2}));
    EXPECT_TRUE(air->MoveBomb);
  }
  EXPECT_TRUE(moved.Destroyed() && target.Destroyed());
  EXPECT_TRUE(scene.context.IsLockFrameOnTime({1, 2}) && scene.context.IsLockFrameOnTime({2, 2}));
  // Compared as exact floats because the delay is expected to be the configured value, passed on
  // unchanged.
  EXPECT_EQ(
      delays,
      (std::vector<float>{scene.explosionData.GetExplosionData(EBombType::AIRPLANE, EBombType::AIRPLANE)->StartDelay}));
  ASSERT_TRUE(scene.Settle());
  // Each box goes from 2 health to 1, which shows that no two airplanes landed on the same one.
  for (const Vector2Int box : {Vector2Int{4, 3}, Vector2Int{1, 0}, Vector2Int{4, 0}})
    EXPECT_EQ(scene.At(box)->TotalHealth(), 1) << Cell(box);
}

TEST(AirplaneCombinations, AnAirplaneCarriesARocketFromTheCellTheMergeWentTo) {
  struct Case {
    const char* name;
    bool revert;
    Vector2Int takeOff;
  };
  // Airplane at (1,0), rocket at (2,0). Swiped onto the rocket: the merge goes to the
  // rocket's cell and the two blocks exchange cells; the rocket swiped onto the airplane:
  // the merge goes to the airplane, which stays.
  for (const auto& c : {Case{"airplane moved", false, {2, 0}}, Case{"rocket moved", true, {1, 0}}}) {
    AirplaneScene scene({"RRRX", "RRRR", "RRRR"});
    FakeTwoMerge merge;
    AirplaneBombActivationBehaviour pair(scene.explosionData, scene.view, merge, scene.airplanes, scene.board.model,
                                         scene.context);
    auto& plane = PutSpecial(scene, {1, 0}, EBombType::AIRPLANE);
    auto& rocket = PutSpecial(scene, {2, 0}, EBombType::HORIZONTAL);
    pair.Invoke(plane, rocket, c.revert);
    EXPECT_EQ(merge.centers[0], scene.view.TransformPosition(c.takeOff)) << c.name;
    // Unlike the pair of airplanes, this combination locks both cells before the merge has
    // finished.
    EXPECT_EQ(scene.context.GetFrameState({1, 0}), EModelState::Lock) << c.name;
    EXPECT_EQ(scene.context.GetFrameState({2, 0}), EModelState::Lock) << c.name;
    merge.FinishAll();

    ASSERT_EQ(scene.airplanes.Airplanes().size(), 1u) << c.name;
    const auto& air = *scene.airplanes.Airplanes()[0];
    EXPECT_EQ(air.StartPosition, c.takeOff) << c.name;
    // The airplane carries the very rocket block that was on the board, and its landing pattern
    // comes from that rocket's kind.
    EXPECT_EQ(air.EndBomb.get(), &rocket) << c.name;
    EXPECT_EQ(air.EndExplosion.ExplosionPattern, EBlockExplosionPatternType::Horizontal) << c.name;
    ASSERT_TRUE(scene.Settle()) << c.name;
    // The box drew the airplane; the rocket fired along its row.
    EXPECT_EQ(scene.obstacles.disabled.size(), 1u) << c.name;
    // The box is at (3,2). Neither take-off cell reaches row 2 with its start explosion, so these
    // hits can only come from the carried rocket.
    EXPECT_TRUE(Hit(scene, "0,2") && Hit(scene, "2,2")) << c.name;
  }
}

}  // namespace
