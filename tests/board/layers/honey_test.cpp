// Honey and pancakes: honey spreads as carpet does but for its differences (a stricter
// matched group, no health rule under a block, specials swapped off honey take it along,
// blasts from honey without an activated block, exclusions only while a blast runs, an
// airplane's ray that stops), and honey beside a pancakes block destroys it after a delay
// and flows into its cell.

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "board/fakes/activation_fakes.h"
#include "board/fakes/animation_fakes.h"
#include "board/fakes/carpet_fakes.h"
#include "board/layers/carpet/carpet_model.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/honey/honey_model.h"
#include "board/loop/interaction_context.h"

namespace {

using namespace board;
using board::animation_testing::FakeFibers;
using board::testing::FakeActivation;
using board::testing::HittingDamageController;
using board::testing::LayerBoard;
using board::testing::RecordingSpawnView;
using Block = std::shared_ptr<IBlockModel>;

// A 6 by 3 board of empty cells.
struct HoneyRig : LayerBoard {
  // The mechanic is built last because it is handed the model, the interaction, the context, the
  // timing and the fibers. It gets no salvers here, hence the null.
  explicit HoneyRig(FloorLayerKindLists lists = {})
      : LayerBoard({"......", "......", "......"}),
        settings(std::move(lists)),
        timing(board_test::ContentBlocks().settings),
        interaction(honey, matches, {&single}, context),
        mechanic(board.model, honey, nullptr, spawns, interaction, door, settings, context, timing, fibers) {}

  Block Pancakes(Vector2Int p) { return Kind(EBlockType::PANCAKES, p); }

  // One fixed step of the mechanic loop: the mechanic runs when it asked to.
  void Step() { mechanic.Execute(); }

  // The order of these members matters: what the interaction and the mechanic are given is
  // declared before them, so it is built earlier and destroyed later.
  HoneyLevelDataModel honey;
  PancakesHoneySettingsDatabase settings;
  BlockModelSettingsDatabaseAsset timing;
  board::testing::NoMatches matches;
  FakeActivation single;
  InteractionContext context;
  HittingDamageController door;
  FakeFibers fibers;
  RecordingSpawnView spawns;
  PancakesHoneyInteractionController interaction;
  PancakesHoneySpreaderMechanic mechanic;
};

TEST(HoneySpreading, AGroupOnHoneyMustBeWeakThroughAndLaysHoneyUnderPancakesButNotCups) {
  // A group whose only block on honey has a 1-health top layer over a 2-health box: the
  // carpet takes it, honey does not.
  HoneyRig rig;
  rig.honey.SetHoneyDough({0, 1}, true);
  // The ice on top has 1 health and would pass by itself. The 2-health box beneath is what makes
  // honey refuse the group.
  Block healthy = rig.Over(rig.Kind(EBlockType::BOX, {0, 1}, 2), EBlockType::ICE, 1);
  Block chip = rig.Chip({1, 1});
  rig.matches.OnFindedMatches.Raise({healthy, chip});
  EXPECT_FALSE(rig.honey.GetHoneyDough({1, 1}));

  CarpetLevelDataModel carpet;
  carpet.SetCarpet({0, 1}, true);
  // The second controller listens to the same match event, so one raise puts the same group before
  // both rules. Honey hears it again and refuses again.
  CarpetInteractionController carpetInteraction(carpet, rig.matches, {});
  std::vector<std::size_t> reached;
  auto sub = carpetInteraction.OnBlockInteract.Subscribe(
      [&](const std::vector<Block>& blocks) { reached.push_back(blocks.size()); });
  rig.matches.OnFindedMatches.Raise({healthy, chip});
  // The carpet passes on the whole group of two, including the block that already stands on
  // carpet.
  EXPECT_EQ(reached, std::vector<std::size_t>{2});

  Block weak = rig.Chip({3, 1});
  rig.honey.SetHoneyDough({3, 1}, true);
  Block pancakes = rig.Pancakes({4, 1});
  Block cup = rig.Kind(EBlockType::CUP, {2, 1});
  // The weak chip on (3, 1) starts the spread, with the pancakes on one side and the cup on the
  // other. The cup refuses for its own cell only.
  rig.matches.OnFindedMatches.Raise({weak, pancakes, cup});
  EXPECT_TRUE(rig.honey.GetHoneyDough({4, 1})) << "honey lies under a pancakes block";
  EXPECT_FALSE(rig.honey.GetHoneyDough({2, 1}));
}

TEST(HoneySpreading, ASpecialSwappedOffHoneyTakesItAlong) {
  struct Case {
    const char* name;
    EBlockType first;
    bool groupOffHoneyAtStart;
    bool followed;
  };
  // The rainbow follows whatever the last group was, the bomb also depends on that group, and the
  // chip never takes honey along even though it leaves the same cell.
  const std::vector<Case> cases = {
      {"a rainbow", EBlockType::RAINBOW, false, true},
      {"a rainbow, whatever the last group", EBlockType::RAINBOW, true, true},
      {"a bomb", EBlockType::BOMB, false, true},
      {"a bomb where the last group stood off honey", EBlockType::BOMB, true, false},
      {"a chip", EBlockType::CHIP, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoneyRig rig;
    rig.honey.SetHoneyDough({1, 1}, true);
    rig.honey.SetHoneyDough({0, 0}, true);
    if (c.groupOffHoneyAtStart) {
      // The last group stood off honey, and one of its blocks now stands at the start cell.
      Block stray = rig.Chip({5, 2});
      rig.matches.OnFindedMatches.Raise({stray, rig.Chip({4, 2})});
      // The block moves after the group was raised on bare cells. It now stands on honey at (1,
      // 1), and still the bomb must not take honey along.
      stray->SetPosition({1, 1});
    }
    ActionData action;
    action.FirstBlock = rig.board.factory.CreateBlock(c.first, {2, 1}, 1, EChipType::NONE,
                                                      c.first == EBlockType::BOMB ? EBombType::SMALL : EBombType::NONE);
    // The block was created at (2, 1), where the swap has put it, and the first position is the
    // honey cell it came from.
    action.FirstPosition = {1, 1};
    action.SecondPosition = {2, 1};
    // Setting the action is the trigger. The spread happens within this call, so the result can be
    // read on the next line.
    rig.context.SetActionData(action);
    EXPECT_EQ(rig.honey.GetHoneyDough({2, 1}), c.followed);
  }
}

TEST(HoneySpreading, BlastsFromHoneyEvenWithoutABlockAndStopAtAnAirplanesEmptyCell) {
  HoneyRig rig;
  rig.honey.SetHoneyDough({2, 1}, true);
  // The hammer names no block: on honey it still spreads honey over its cells.
  auto hammer = std::make_shared<StartExplosionData>(Vector2Int{2, 1}, nullptr, EToolType::HAMMER);
  // The origin (2, 1) lies on honey, which is enough here without a block. Cell (3, 1) laid now is
  // used again by the airplane below.
  rig.door.OnBlocksExplode.Raise(hammer, rig.Wave({{2, 2}, {3, 1}}, {0, 0}));
  EXPECT_TRUE(rig.honey.GetHoneyDough({2, 2}) && rig.honey.GetHoneyDough({3, 1}));

  // An airplane off honey whose ray crossed honey: the first empty cell beyond ends the wave.
  Block plane = rig.Kind(EBlockType::BOMB, {0, 0}, 1, EBombType::AIRPLANE);
  auto flight = std::make_shared<StartExplosionData>(Vector2Int{0, 0}, plane);
  rig.honey.SetHoneyDough({0, 1}, true);
  // The airplane starts on a bare cell, so its blast isn't from honey; this wave makes its ray in
  // direction (0, 1) cross honey.
  rig.door.OnBlocksExplode.Raise(flight, rig.Wave({{0, 1}}, {0, 1}));
  auto stopped = rig.Wave({{0, 2}}, {0, 1});
  const auto row = rig.Wave({{3, 1}}, {1, 0});
  // The order is the point: the empty cell (0, 2) comes first and ends the wave, so the honey at
  // (3, 1) behind it in the list is never looked at.
  stopped.insert(stopped.end(), row.begin(), row.end());
  rig.door.OnBlocksExplode.Raise(flight, stopped);
  EXPECT_FALSE(rig.honey.GetHoneyDough({0, 2}));
  // Had the crossing at (3, 1) been recorded, this next cell of the same row would get honey.
  rig.door.OnBlocksExplode.Raise(flight, rig.Wave({{4, 1}}, {1, 0}));
  EXPECT_FALSE(rig.honey.GetHoneyDough({4, 1})) << "the stopped wave recorded no ray";

  // A rocket's ray lays honey on empty cells beyond the crossing.
  Block rocket = rig.Kind(EBlockType::BOMB, {1, 0}, 1, EBombType::VERTICAL);
  auto shot = std::make_shared<StartExplosionData>(Vector2Int{1, 0}, rocket);
  rig.honey.SetHoneyDough({1, 1}, true);
  // The first wave meets the honey at (1, 1) and the second goes one cell further. Unlike the
  // airplane, the rocket isn't stopped by the empty cell (1, 2).
  rig.door.OnBlocksExplode.Raise(shot, rig.Wave({{1, 1}}, {0, 1}));
  rig.door.OnBlocksExplode.Raise(shot, rig.Wave({{1, 2}}, {0, 1}));
  EXPECT_TRUE(rig.honey.GetHoneyDough({1, 2}));
}

TEST(HoneySpreading, ABlastsExclusionsEndWithTheBlast) {
  FloorLayerKindLists lists;
  lists._blocksIgnoredCarpetAfterDestroy = {EBlockType::DONUT};
  HoneyRig rig(lists);
  rig.honey.SetHoneyDough({2, 1}, true);
  Block bomb = rig.Kind(EBlockType::BOMB, {2, 1}, 1, EBombType::SMALL);
  Block donut = rig.Kind(EBlockType::DONUT, {3, 1});
  auto first = std::make_shared<StartExplosionData>(Vector2Int{2, 1}, bomb);
  // The bomb stands on honey, so its blast spreads, but the donut refuses and its cell is
  // excluded.
  rig.door.OnBlocksExplode.Raise(first, rig.Wave({{3, 1}}, {0, 0}));
  // The cell is empty from here on, so the refusal in the second wave comes from the recorded
  // exclusion and not from the donut.
  donut->Destroy();
  rig.door.OnBlocksExplode.Raise(first, rig.Wave({{3, 1}}, {0, 0}));
  EXPECT_FALSE(rig.honey.GetHoneyDough({3, 1})) << "refused while the blast runs";
  // Passing false reports that the blast is over, which is what lifts its exclusions.
  rig.context.CallOnBlocksExplodeStart(first, false);
  // A new blast of the same bomb from the same cell, so the end of the first is the one thing that
  // can change the outcome.
  auto later = std::make_shared<StartExplosionData>(Vector2Int{2, 1}, bomb);
  rig.door.OnBlocksExplode.Raise(later, rig.Wave({{3, 1}}, {0, 0}));
  EXPECT_TRUE(rig.honey.GetHoneyDough({3, 1}));
}

TEST(HoneySpreading, ABlastDroppedWithoutItsEndLeavesNoRayToTheNextBlast) {
  HoneyRig rig;
  rig.honey.SetHoneyDough({2, 1}, true);
  Block rocket = rig.Kind(EBlockType::BOMB, {0, 1}, 1, EBombType::HORIZONTAL);
  // Both blasts stand in one piece of memory, as a freed blast's memory is handed to the next.
  alignas(StartExplosionData) unsigned char memory[sizeof(StartExplosionData)];
  const auto blastIn = [&memory](Block activated) {
    // The object is built in the given buffer, so the deleter must run the destructor and not free
    // anything.
    return std::shared_ptr<StartExplosionData>(new (memory) StartExplosionData(Vector2Int{0, 1}, std::move(activated)),
                                               [](StartExplosionData* blast) { blast->~StartExplosionData(); });
  };
  auto dropped = blastIn(rocket);
  // The rocket's ray to the right crosses honey at (2, 1), which leaves a record for this blast.
  rig.door.OnBlocksExplode.Raise(dropped, rig.Wave({{2, 1}}, {1, 0}));
  // Gone before its end is reported, as a stopped blast is.
  dropped.reset();
  // The first blast must be gone by now, as two live objects can't share the buffer. This one has
  // the same address, so a record found by address alone would be taken for its own and put honey
  // on (4, 1).
  auto next = blastIn(rocket);
  rig.door.OnBlocksExplode.Raise(next, rig.Wave({{4, 1}}, {1, 0}));
  EXPECT_FALSE(rig.honey.GetHoneyDough({4, 1})) << "the next blast never crossed honey";
}

TEST(Pancakes, HoneyBesideThemEatsThemOneDelayAfterAnother) {
  HoneyRig rig;
  Block first = rig.Pancakes({2, 1});
  Block second = rig.Pancakes({3, 1});
  Block far = rig.Pancakes({5, 1});
  rig.honey.SetHoneyDough({1, 1}, true);
  // Honey on both sides of the first: scheduled once.
  rig.mechanic.SpreadAtPosition({2, 2});
  EXPECT_TRUE(rig.mechanic.IsWorkContext());
  rig.Step();
  EXPECT_FALSE(rig.mechanic.IsWorkContext()) << "busy only until the step that checks";
  // One more step with the delay still running must not schedule the same block again, so the
  // timer count stays at 1.
  rig.Step();
  ASSERT_EQ(rig.fibers.timers.size(), 1u);
  EXPECT_FLOAT_EQ(rig.fibers.timers[0].first, rig.timing._afterDestroyTurtleTime);
  EXPECT_FALSE(first->Destroyed()) << "nothing happens before the delay";

  rig.fibers.RunTimers();
  EXPECT_TRUE(first->Destroyed());
  EXPECT_TRUE(rig.honey.GetHoneyDough({2, 1})) << "honey flows into its cell";
  // The honey that flowed into (2, 1) is now beside the second pancakes at (3, 1), so the chain
  // goes on with no new call from outside.
  rig.Step();
  ASSERT_EQ(rig.fibers.timers.size(), 1u) << "its neighbour is next";
  rig.fibers.RunTimers();
  EXPECT_TRUE(second->Destroyed());
  // Honey has reached (3, 1), and the bare cell (4, 1) still lies between it and the block at (5,
  // 1).
  EXPECT_FALSE(far->Destroyed());
}

TEST(Pancakes, CoveredOrBesideUnreachableHoneyTheyWait) {
  HoneyRig rig;
  Block covered = rig.Over(rig.Pancakes({1, 1}), EBlockType::ICE, 1);
  rig.Kind(EBlockType::PLAID, {4, 0});
  rig.Pancakes({4, 1});
  rig.honey.SetHoneyDough({0, 1}, true);
  rig.honey.SetHoneyDough({4, 0}, true);
  // The honey above was put straight into the model. This call asks for the check, and its own
  // cell (0, 2) touches (1, 1) only diagonally.
  rig.mechanic.SpreadAtPosition({0, 2});
  rig.Step();
  EXPECT_TRUE(rig.fibers.timers.empty()) << "under ice, and honey under a plaid";

  // Taking the ice off asks for a check.
  rig.door.DealDamage(covered.get(), 1);
  EXPECT_EQ(covered->CurrentType(), EBlockType::PANCAKES);
  rig.Step();
  // One timer, not two: the pancakes at (4, 1) still wait, because the plaid still covers the
  // honey beside them.
  EXPECT_EQ(rig.fibers.timers.size(), 1u);
}

TEST(Pancakes, ALevelLoadedInTheSceneStartsWithoutTheLastLevelsPendingWork) {
  FloorLayerKindLists lists;
  lists._blocksIgnoredCarpetAfterDestroy = {EBlockType::DONUT};
  HoneyRig rig(lists);
  Block pancakes = rig.Pancakes({4, 2});
  // Honey at (5, 2) is beside the pancakes, so the step below starts a delay that is still running
  // when the next level loads.
  rig.mechanic.SpreadAtPosition({5, 2});
  rig.Step();
  ASSERT_EQ(rig.fibers.timers.size(), 1u);
  // A blast from honey that refused a cell, stopped before its end.
  rig.honey.SetHoneyDough({2, 1}, true);
  Block bomb = rig.Kind(EBlockType::BOMB, {2, 1}, 1, EBombType::SMALL);
  Block donut = rig.Kind(EBlockType::DONUT, {3, 1});
  // The blast is a temporary that is released after this wave with no end reported, so its refusal
  // of (3, 1) is still recorded.
  rig.door.OnBlocksExplode.Raise(std::make_shared<StartExplosionData>(Vector2Int{2, 1}, bomb),
                                 rig.Wave({{3, 1}}, {0, 0}));
  // No step follows, so this check is still waiting when loading starts and the mechanic has to
  // forget it.
  rig.mechanic.SpreadAtPosition({1, 1});

  rig.mechanic.OnLevelLoadingStart();
  EXPECT_FALSE(rig.mechanic.IsWorkContext());
  // Any delay left from the last level runs out here, after loading has started, and must leave
  // the block and its cell alone.
  rig.fibers.RunTimers();
  EXPECT_FALSE(pancakes->Destroyed());
  EXPECT_FALSE(rig.honey.GetHoneyDough({4, 2})) << "the last level's pancakes are not eaten in this one";
  EXPECT_EQ(rig.mechanic.PendingTurtles(), 0u);
  donut->Destroy();
  // The honey at (2, 1) is still in the model, so this blast starts from honey, and with the donut
  // gone an old refusal is all that could keep (3, 1) bare.
  rig.door.OnBlocksExplode.Raise(std::make_shared<StartExplosionData>(Vector2Int{2, 1}, bomb),
                                 rig.Wave({{3, 1}}, {0, 0}));
  EXPECT_TRUE(rig.honey.GetHoneyDough({3, 1})) << "the stopped blast's refusals ended with its level";
}

TEST(Pancakes, TheBuilderMakesOneBlockPerCellAndSparesUnneededPools) {
  struct Case {
    const char* name;
    std::vector<Vector2Int> turtles;
    bool generated;
    std::int32_t count;
  };
  // The pool starts at 8. It drops to 0 when no pancakes can appear and stays at 8 when the level
  // lists some or a generator can make them.
  for (const Case& c : std::vector<Case>{{"none", {}, false, 0},
                                         {"in the file", {{1, 1}, {2, 1}}, false, 8},
                                         {"from a generator only", {}, true, 8}}) {
    SCOPED_TRACE(c.name);
    app::PoolConfig pool(8);
    BlockModelFactory factory(board_test::ContentBlocks().factory);
    PancakesLevelModelBuilder builder(factory, {&pool});
    LevelData data;
    data.Of<HoneyLevelData>().Turtles = c.turtles;
    if (c.generated) {
      // The generator may produce pancakes later in play, so the pool is kept although the builder
      // returns no block for it.
      GeneratorData generator;
      generator.Blocks.emplace_back();
      generator.Blocks.back().BlockType = EBlockType::PANCAKES;
      data.Generators.push_back(generator);
    }
    const BlockList blocks = builder.Build(data);
    EXPECT_EQ(pool.Count(), c.count);
    // The sizes must match before the loop uses one index for both lists. In the generator case
    // both are empty and the loop doesn't run.
    ASSERT_EQ(blocks.size(), c.turtles.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i]->Position(), c.turtles[i]);
      EXPECT_EQ(blocks[i]->CurrentType(), EBlockType::PANCAKES);
      EXPECT_EQ(blocks[i]->TotalHealth(), 1);
    }
  }
}

}  // namespace
