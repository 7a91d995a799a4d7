// The rainbow: its colour choice, the shared effect's rays and timing, the single rainbow,
// the rainbow with a chip (with and without the chip's own match), with a rocket and with an
// airplane.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/activation/activation_test_support.h"
#include "board/activation/presentation/rainbow_effects_show.h"
#include "board/activation/rainbow/rainbow_activation.h"
#include "board/activation/rainbow/rainbow_bomb_activation.h"
#include "board/activation/rainbow/rainbow_chip_activation.h"
#include "board/activation/rainbow/rainbow_effect.h"
#include "board/fakes/airplane_rainbow_fakes.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/goal_fakes.h"
#include "board/model/goal_data_controller.h"
#include "board/presentation/effects/rainbow_visual_effects.h"
#include "board/presentation/views/block_view_progress.h"
#include "engine/core/random.h"

namespace {

using namespace activation_test;
using namespace board::testing;

// The file is read on the first call and kept for the whole run, so the returned reference stays
// good in every scene. Expected times are worked out from these fields, which lets the content
// change without breaking the tests.
const RainbowVisualEffectDatabaseAsset& ContentTimings() {
  static const auto content =
      LoadRainbowVisualEffectsContent(std::string(DINER_CONTENT_DIR) + "/board/rainbow.json").Value();
  return content.effects;
}

// Overriding one overload hides the others of the same name, so the using lines bring the stub's
// versions back. With no colours listed, which is the default, nothing is a goal.
struct FakeGoals : board::testing::GoalDataControllerStub {
  using GoalDataControllerStub::IsBlockCountToGoal;
  using GoalDataControllerStub::IsBlockToGoal;
  bool IsBlockToGoal(EBlockType block, EChipType chip, EBombType, bool) const override {
    return block == EBlockType::CHIP && std::find(colours.begin(), colours.end(), chip) != colours.end();
  }
  // The count plays no part: a colour that is a goal remains one however many of its chips are
  // asked about.
  bool IsBlockCountToGoal(EBlockType block, EChipType chip, EBombType bomb, std::int32_t, bool full) const override {
    return IsBlockToGoal(block, chip, bomb, full);
  }
  std::vector<EChipType> colours;
};

// Accepts every activation and writes it down without destroying the block, so the rockets and
// airplanes made by a rainbow are still on the board when a test inspects them.
struct FakeActivator : IBlockSingleActivationController {
  bool CanActivate(const IBlockModel&) const override { return true; }
  bool TryActivate(IBlockModel& model) override {
    fired.push_back(&model);
    steps.push_back(*step);
    return true;
  }
  std::vector<IBlockModel*> fired;
  // The fixed step of each firing.
  std::vector<int> steps;
  // Has to be set before the first activation, since it is dereferenced there; the scene points it
  // at its own step counter.
  const int* step = nullptr;
};

// A match controller that carries out the match the test gives it.
struct FakeMatch : IBlockMatchController, IBlockMatchPatternMediator {
  // Returns the prepared match whatever block is asked about, and an empty list when the test has
  // prepared none.
  std::vector<BlockMatchResultData> FindMatches(IBlockModel&, const std::vector<IBlockModel*>*) const override {
    return match.Blocks.empty() ? std::vector<BlockMatchResultData>{} : std::vector{match};
  }
  bool TryMatch(IBlockModel&, const std::vector<IBlockModel*>*) override {
    if (match.Blocks.empty()) return false;
    // Raised before the blocks are destroyed, so a listener still sees them alive and can take
    // them out of the rainbow's own targets.
    OnFindedMatches.Raise(match.Blocks);
    for (const auto& b : match.Blocks) b->Destroy();
    return true;
  }
  IBlockModel* GetWaitBlockTryMatch(IBlockModel&) override { return nullptr; }
  IBlockModel* CheckFindMatches(IBlockModel&) const override { return nullptr; }
  BlockMatchResultData match;
};

// The rainbow's level scene over a text board; every block has a view on its cell. Step()
// runs the interaction context (0), the rainbow effect (4) and the timers (5).
class RainbowScene : public DamageScene {
 public:
  explicit RainbowScene(const std::vector<std::string>& rows)
      : DamageScene(rows),
        random(time),
        colours(RainbowBallColorDatabaseAsset{}),
        progress(view),
        show(view, &orbs),
        effect(progress, nullptr, show, random, ContentTimings()),
        collaborators{
            board.model, view, progress, show, &colours, door, context, effect, board_test::ContentBlocks().settings,
            unseeded},
        single(collaborators),
        chip(collaborators, match, match),
        special{board.factory, activator, nullptr, &goals, random, timers, merge, kStep},
        withBomb(collaborators, special),
        withAirplane(collaborators, special) {
    // A fixed seed makes the random choices the same on every run, such as whether a new rocket is
    // horizontal or vertical.
    random.SetSeed(11);
    activator.step = &steps;
    // Gives views to the blocks the board started with. Those placed later, by Put or by a rainbow
    // turning chips into specials, get theirs from the subscription that follows.
    for (auto* block : board.model.IterateLevel())
      if (block) view.AddView(*block, block->Position());
    subs += board.model.OnBlockPut.Subscribe([this](IBlockModel& b) { view.AddView(b, b.Position()); });
    // Writes the explosion signals as text, "(" for a start and ")" for an end, so their number
    // and order can be compared in one string.
    subs += context.OnBlocksExplodeStart.Subscribe(
        [this](const std::shared_ptr<StartExplosionData>&, bool start) { brackets += start ? "(" : ")"; });
  }

  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // Counted before the updates run, so an activation fired inside this step is recorded under
      // this step's number.
      ++steps;
      context.CustomFixedUpdate(kStep);
      effect.CustomFixedUpdate(kStep);
      timers.CustomFixedUpdate(kStep);
    }
  }
  // Comes to rest when the given behaviour and the effect are both idle and no cell is locked. The
  // locks need their own test, as they can outlast the work that set them. It looks before it
  // steps, so a quiet scene takes no step, and false after the limit means something never ended.
  bool Settle(const IStateContextMechanic& worker, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      if (!worker.IsWorkContext() && !effect.IsWorkContext() && context.LockedFrames().empty()) return true;
      Step();
    }
    return false;
  }

  // The colours left on the board, as counts.
  std::map<EChipType, int> Colours() const {
    // Blocks without a chip colour, such as rainbows and rockets, are skipped. A colour that is
    // gone has no entry at all, not a zero, which is why the expected maps simply omit it.
    std::map<EChipType, int> counts;
    for (auto* block : board.model.IterateLevel())
      if (block && block->Chip() != EChipType::NONE) ++counts[block->Chip()];
    return counts;
  }

  // Members are built in the order they are declared, so whatever a constructor is given stands
  // above its user: the view before the progress, both of them and the show before the effect, the
  // effect before the collaborators, and those before the behaviours.
  board_test::FixedTime time;
  app::SeedRandom random;
  engine::SharedRandom unseeded{3};
  FakeLevelView view;
  FakeRainbowEffects orbs;
  RainbowBallColorProvider colours;
  BlockViewProgress progress;
  RainbowEffectsShow show;
  RainbowEffectController effect;
  RainbowCollaborators collaborators;
  RainbowActivationBehaviour single;
  FakeMatch match;
  RainbowChipActivationBehaviour chip;
  FakeActivator activator;
  FakeGoals goals;
  FakeTwoMerge merge;
  RainbowSpecialCollaborators special;
  RainbowBombActivationBehaviour withBomb;
  RainbowAirplaneActivationBehaviour withAirplane;
  std::string brackets;
  int steps = 0;
};

// Places the block and reads it back from its cell. It may go onto an occupied cell, and a chip
// that was there no longer counts towards its colour.
IBlockModel& Put(RainbowScene& scene, Vector2Int cell, EBlockType type, EBombType kind = EBombType::NONE) {
  scene.board.model.PutBlock(scene.board.factory.CreateBlock(type, cell, 1, EChipType::NONE, kind));
  return *scene.At(cell);
}

TEST(RainbowActivation, TakesTheMostCommonColourWithTiesToTheFirstInTheWalk) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Vector2Int rainbow;
    std::map<EChipType, int> left;
  };
  using C = EChipType;
  const std::vector<Case> cases = {
      // Blue has four: it goes, red and green stay.
      {"most common", {"RRG", "B.G", "BBB"}, {1, 1}, {{C::RED, 2}, {C::GREEN, 2}}},
      // Two of each: red's first block, (0,0), comes first in the column walk.
      {"tie", {"GR.", "RG."}, {2, 1}, {{C::GREEN, 2}}},
      // No colour at all: the rainbow fires on nothing and the board settles.
      {"no colour", {"XX", "X."}, {1, 0}, {}},
  };
  for (const auto& c : cases) {
    RainbowScene scene(c.rows);
    auto& rainbow = Put(scene, c.rainbow, EBlockType::RAINBOW);
    // The rainbow itself is destroyed within this call, while the behaviour stays at work until
    // the rays have done theirs.
    scene.single.Invoke(rainbow, scene.activator);
    EXPECT_TRUE(rainbow.Destroyed()) << c.name;
    EXPECT_TRUE(scene.single.IsWorkContext()) << c.name;
    ASSERT_TRUE(scene.Settle(scene.single)) << c.name;
    EXPECT_EQ(scene.Colours(), c.left) << c.name;
    EXPECT_EQ(scene.brackets, "())") << c.name << ": the end at the activation and again at the finish";
    EXPECT_EQ(scene.orbs.liveOrbs + scene.orbs.liveRays, 0) << c.name;
  }
}

TEST(RainbowActivation, TwoRainbowsFiredTogetherTakeDifferentColours) {
  RainbowScene scene({"RRRB", "RRBB", "GG.."});
  Put(scene, {2, 0}, EBlockType::RAINBOW);
  Put(scene, {3, 0}, EBlockType::RAINBOW);
  // Both are fired before any step runs, so the first colour is still wholly on the board when the
  // second rainbow chooses. There are five reds, three blues and two greens: the first takes red,
  // the second has to pass over it and take blue, and green is left.
  scene.single.Invoke(*scene.At({2, 0}), scene.activator);
  scene.single.Invoke(*scene.At({3, 0}), scene.activator);
  ASSERT_TRUE(scene.Settle(scene.single));
  EXPECT_EQ(scene.Colours(), (std::map<EChipType, int>{{EChipType::GREEN, 2}}));
}

TEST(RainbowEffect, ShootsOneRayPerLiveTargetThenActivatesAndFinishes) {
  RainbowScene scene({"RRRR"});
  RainbowTargets targets;
  // The list holds shared pointers, so a target destroyed before its turn can still be asked
  // whether it is alive.
  for (std::int32_t x = 0; x < 4; ++x) targets.push_back(scene.At({x, 0})->weak_from_this().lock());
  targets[2]->Destroy();  // gone before its turn: no ray
  std::vector<std::string> log;
  int step = 0;
  // The callbacks come in the order hit, finish, activation, though the activation is called
  // before the finish.
  scene.effect.PlayAnimation(
      {0, 0, 0}, targets, std::nullopt, [&](IBlockModel* b) { log.push_back("hit " + Cell(b->Position())); },
      [&] { log.push_back("finish"); }, [&] { log.push_back("activation at " + std::to_string(step)); });
  ASSERT_EQ(scene.orbs.liveOrbs, 1);
  // The limit of 500 steps turns an effect that never ends into a failure and not a hang.
  while (scene.effect.IsWorkContext() && step < 500) {
    scene.Step();
    ++step;
  }
  const auto& t = ContentTimings();
  // Three hits, the activation and the finish. This has to hold before the activation is read from
  // index 3.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(scene.orbs.rays.size(), 3u);
  EXPECT_EQ(log.back(), "finish");
  // The last of the three rays leaves about startDelay + 3 pauses in (one step lost to the
  // skipped target), the activation activationDuration later.
  const int expected = static_cast<int>((t._startDelay + 2 * t._raysDuration / 4 + t._activationDuration) / kStep);
  // The text "activation at " is 14 characters long, so the rest is the step number. Three steps
  // of leeway allow for waits that are rounded to whole steps.
  EXPECT_NEAR(std::stoi(log[3].substr(14)), expected, 3) << log[3];
  EXPECT_EQ(scene.orbs.liveOrbs + scene.orbs.liveRays, 0);
}

TEST(RainbowEffect, WithoutViewsItShootsNothingYetActivatesAndFinishes) {
  RainbowScene scene({"RRRR"});
  NullBlockViewProgress noViews;
  NullRainbowShow noShow;
  // Built with no views and nothing to show, so it has no place to shoot a ray at. The calls that
  // drive the board must come all the same, or a board without presentation would wait for ever.
  RainbowEffectController bare(noViews, nullptr, noShow, scene.random, ContentTimings());
  RainbowTargets targets;
  for (std::int32_t x = 0; x < 4; ++x) targets.push_back(scene.At({x, 0})->weak_from_this().lock());
  std::vector<std::string> log;
  bare.PlayAnimation(
      {0, 0, 0}, targets, std::nullopt, [&](IBlockModel*) { log.push_back("hit"); }, [&] { log.push_back("finish"); },
      [&] { log.push_back("activation"); });
  // The separate controller is updated by hand, as the scene's Step drives only the scene's own
  // effect.
  for (int step = 0; bare.IsWorkContext() && step < 500; ++step) bare.CustomFixedUpdate(kStep);
  EXPECT_FALSE(bare.IsWorkContext());
  EXPECT_EQ(log, (std::vector<std::string>{"activation", "finish"}));
}

TEST(RainbowEffect, AStopLeavesNoOrbOrRayAndCallsNothing) {
  RainbowScene scene({"RRRR"});
  RainbowTargets targets;
  for (std::int32_t x = 0; x < 4; ++x) targets.push_back(scene.At({x, 0})->weak_from_this().lock());
  int calls = 0;
  scene.effect.PlayAnimation(
      {0, 0, 0}, targets, std::nullopt, [&](IBlockModel*) { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
  // Two steps past the start delay, late enough for a ray to be in flight and too early for a
  // callback. The assertion below makes sure there is something to stop.
  scene.Step(static_cast<int>(ContentTimings()._startDelay / kStep) + 2);
  ASSERT_GT(scene.orbs.liveRays, 0);
  scene.effect.OnLevelLoadingStart();
  // Runs on well after the stop, so that a callback left waiting would show up in the count.
  scene.Step(200);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(scene.orbs.liveOrbs + scene.orbs.liveRays, 0);
  EXPECT_FALSE(scene.effect.IsWorkContext());
}

TEST(RainbowWithChip, ClearsTheChipsColourAndLeavesTheChipsOwnMatchToTheMatch) {
  for (const bool ownMatch : {false, true}) {
    // The swap left the red chip at (1,0) next to two more reds of the bottom row.
    RainbowScene scene({"RGRG", "GRGR", "RRRG"});
    // Takes the place of the red chip at (3, 1). Of seven reds six remain, three of them in the
    // bottom row, beside five greens.
    auto& rainbow = Put(scene, {3, 1}, EBlockType::RAINBOW);
    auto& chip = *scene.At({1, 0});
    if (ownMatch)
      for (std::int32_t x = 0; x < 3; ++x)
        scene.match.match.Blocks.push_back(scene.At({x, 0})->weak_from_this().lock());
    std::vector<std::shared_ptr<IBlockModel>> merged;
    auto sub = scene.chip.OnRainbowMergedDamage.Subscribe(
        [&](const std::vector<std::shared_ptr<IBlockModel>>& m) { merged = m; });
    // Counts the reds reached by either way, orb or match. It must be six in both runs: fewer
    // would mean a chip left out, more a chip taken twice.
    int reached = 0;
    auto reach = scene.chip.OnInteracted.Subscribe([&](IBlockModel&, IBlockModel&) { ++reached; });

    scene.chip.Invoke(rainbow, chip, false);
    EXPECT_TRUE(rainbow.Destroyed());
    ASSERT_TRUE(scene.Settle(scene.effect)) << ownMatch;
    EXPECT_EQ(scene.Colours(), (std::map<EChipType, int>{{EChipType::GREEN, 5}})) << ownMatch;
    EXPECT_EQ(reached, 6) << ownMatch;
    EXPECT_EQ(merged.size(), ownMatch ? 3u : 0u);
    // The orb hit only what the match did not take.
    const auto orbHits = scene.hits.size();
    // Without a match of its own the chip's colour is hit six times by the orb. With one, the
    // three chips of the bottom row belong to the match and the orb is left with the other three.
    EXPECT_EQ(orbHits, ownMatch ? 3u : 6u) << ownMatch;
    EXPECT_EQ(scene.brackets, "()");
  }
}

TEST(RainbowWithSpecial, ARocketTurnsTheLargestNonGoalColourIntoRocketsThatAllFireInTheFirstBatch) {
  RainbowScene scene({"RRRRBB", "RRRRBB", "RRRRBB", "BBBBGG", "BBBBGG", "..G..."});
  scene.goals.colours = {EChipType::RED};
  auto& rainbow = Put(scene, {0, 0}, EBlockType::RAINBOW);
  auto& rocket = Put(scene, {1, 0}, EBlockType::BOMB, EBombType::HORIZONTAL);
  // Keeps the two specials alive beyond their removal from the board, so that Destroyed() can be
  // read at the end.
  const auto pair = std::vector{rainbow.weak_from_this().lock(), rocket.weak_from_this().lock()};
  int merges = 0;
  auto sub = scene.withBomb.OnRainbowMerged.Subscribe([&](IBlockModel&, IBlockModel&) { ++merges; });
  scene.withBomb.Invoke(rainbow, rocket, false);
  // The merge meets halfway between the cells at x 0 and 1, hence 0.5, unlike two bombs, which
  // merge in the target's cell.
  EXPECT_EQ(scene.merge.centers, (std::vector<engine::Vec3>{{0.5f, 0, 0}}));
  EXPECT_TRUE(scene.withBomb.IsAnimating(rocket));
  // The fake merge ends only when told to, so the state during the animation can be checked before
  // this call and the merged signal after it.
  scene.merge.FinishAll();
  EXPECT_EQ(merges, 1);

  ASSERT_TRUE(scene.Settle(scene.withBomb));
  // Blue (14) beats red (12, a goal) and green (5); each blue chip is now a rocket, fired in
  // the order their rays landed, all in one batch.
  EXPECT_EQ(scene.Colours(), (std::map<EChipType, int>{{EChipType::RED, 12}, {EChipType::GREEN, 5}}));
  // Stops the test on a wrong number, since the first recorded step is read further down. Fourteen
  // is 6 blues from the three upper rows and 8 from the two rows below them.
  ASSERT_EQ(scene.activator.fired.size(), 14u);
  int horizontal = 0;
  for (auto* fired : scene.activator.fired) {
    EXPECT_EQ(fired->CurrentType(), EBlockType::BOMB);
    horizontal += fired->Bomb() == EBombType::HORIZONTAL;
    EXPECT_TRUE(fired->Bomb() == EBombType::HORIZONTAL || fired->Bomb() == EBombType::VERTICAL);
  }
  // The rocket in the pair was horizontal, but the new ones do not all copy it: among the 14 both
  // directions have to occur.
  EXPECT_GT(horizontal, 0);
  EXPECT_LT(horizontal, 14);
  // Compares every recorded step with the first, so a rocket that fired even one step later would
  // lower the count.
  EXPECT_EQ(std::count(scene.activator.steps.begin(), scene.activator.steps.end(), scene.activator.steps[0]), 14)
      << "one batch";
  EXPECT_TRUE(pair[0]->Destroyed() && pair[1]->Destroyed());
  EXPECT_EQ(scene.brackets, "()");
}

TEST(RainbowWithSpecial, AnAirplaneTurnsBareChipsIntoAirplanesAndOnlyHitsChipsUnderALayer) {
  // 'I' is ice over a red chip: a red under a layer, only hit by the orb; the two bare reds
  // become airplanes.
  RainbowScene scene({"RGG", "IGR"});
  // The two specials replace the greens at (1, 1) and (2, 1), which leaves one green at (1, 0).
  auto& rainbow = Put(scene, {1, 1}, EBlockType::RAINBOW);
  auto& plane = Put(scene, {2, 1}, EBlockType::BOMB, EBombType::AIRPLANE);
  scene.withAirplane.Invoke(rainbow, plane, false);
  scene.merge.FinishAll();
  ASSERT_TRUE(scene.Settle(scene.withAirplane));
  ASSERT_EQ(scene.activator.fired.size(), 2u);
  for (auto* fired : scene.activator.fired) EXPECT_EQ(fired->Bomb(), EBombType::AIRPLANE);
  // One burst for each chip that was turned into an airplane; the chip under the ice gets none.
  EXPECT_EQ(scene.orbs.spawnBursts, 2);
  // The red that remains is the one from under the ice. The two bare reds are airplanes now and
  // carry no colour.
  EXPECT_EQ(scene.Colours(), (std::map<EChipType, int>{{EChipType::RED, 1}, {EChipType::GREEN, 1}}));
  EXPECT_EQ(scene.At({0, 0})->CurrentType(), EBlockType::CHIP) << "the ice took the hit";
}

}  // namespace
