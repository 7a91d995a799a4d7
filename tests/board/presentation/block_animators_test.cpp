// The board's animators: each answers whether it is busy and for which block, ends its work
// with exactly one callback (or none when stopped), and moves the views as designed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "board/fakes/animation_fakes.h"
#include "board/fakes/movement_fakes.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/presentation/animation/block_bulge_animator.h"
#include "board/presentation/animation/block_merge_animators.h"
#include "board/presentation/animation/block_movement_animators.h"
#include "board/presentation/animation/block_waite_animation_animator.h"
#include "engine/app/application.h"
#include "ui/animations/path_animations.h"

namespace {

using namespace board;
using namespace board::testing;
using namespace board::animation_testing;

// Chips standing on cells, each with a view on its cell.
class Blocks {
 public:
  // The order of the cells fixes the index: b[i], View(i) and All()[i] all mean the block made for
  // cells[i].
  explicit Blocks(const std::vector<Vector2Int>& cells) : factory(board_test::ContentBlocks().factory) {
    for (Vector2Int cell : cells) {
      blocks.push_back(factory.CreateBlock(EBlockType::CHIP, cell, 1, EChipType::RED, EBombType::NONE));
      views.AddView(*blocks.back(), cell);
    }
  }
  // The pointers are borrowed from blocks and stay good only as long as this object lives.
  std::vector<IBlockModel*> All() const {
    std::vector<IBlockModel*> all;
    for (const auto& b : blocks) all.push_back(b.get());
    return all;
  }
  IBlockModel& operator[](std::size_t i) const { return *blocks[i]; }
  // The lookup is dereferenced at once, so use this only for a block that still has its view.
  // After RemoveView the tests ask the animator about that block instead.
  FakeBlockView& View(std::size_t i) { return *views.View(*blocks[i]); }

  BlockModelFactory factory;
  std::vector<std::shared_ptr<IBlockModel>> blocks;
  ClipLevelView views;
};

// The engine clock at 10 s, moved by the tests.
struct SetClock : StandClock {
  // With a start other than zero, a merge has to measure from its own beginning: read as elapsed
  // time, 10 s would end a 0.3 s merge in its first frame.
  SetClock() { now = 10.0; }
};

// With straight curves from 0 to 1 the progress equals the share of time passed, so the expected
// values can be worked out by hand: half the time gives half the way, half the squeeze and half
// the fade.
MergeAnimatorSetting LinearMerge(float time) {
  MergeAnimatorSetting setting;
  setting._timeAnimation = time;
  setting._factorPosition = 0.0f;
  setting._curvePosition = engine::AnimationCurve::Linear(0, 0, 1, 1);
  setting._curveScale = engine::AnimationCurve::Linear(0, 0, 1, 1);
  setting._curveAlpha = engine::AnimationCurve::Linear(0, 0, 1, 1);
  return setting;
}

TEST(BlockBulgeAnimator, SwellsToItsPeakAtTheMiddleAndEndsBackAtOneWithOneCallback) {
  // One frame: its length, the scale expected after it, and the total of callbacks so far rather
  // than those of this frame alone.
  struct Frame {
    float dt;
    float scale;
    int finished;
  };
  // 0.125 s: the peak; 0.2 s: 1.4 - 0.4 x 0.6; 0.25 s: back at 1 and done.
  for (const std::vector<Frame>& frames : {std::vector<Frame>{{0.125f, 1.4f, 0}, {0.075f, 1.16f, 0}, {0.05f, 1.0f, 1}},
                                           std::vector<Frame>{{0.3f, 1.0f, 1}}}) {
    Blocks b({{0, 0}, {1, 0}});
    BlockBulgeAnimator bulge(b.views);
    int finished = 0;
    bulge.AnimateBulge(b.All(), [&] { ++finished; });
    for (const Frame& f : frames) {
      EXPECT_TRUE(bulge.IsAnimating(b[0]));
      // In the second case a single frame of 0.3 s jumps past the whole 0.25 s bulge. The scale
      // must stop at 1; carrying the falling slope on would give 1.4 - 0.4 x 1.4 = 0.84.
      bulge.CustomUpdate(f.dt);
      EXPECT_NEAR(b.View(1).Scale().x, f.scale, 1e-5f);
      EXPECT_EQ(finished, f.finished);
    }
    EXPECT_EQ(b.View(0).Scale().x, 1.0f) << "exactly one at the end";
    EXPECT_FALSE(bulge.HaveAnimations());
    EXPECT_FALSE(bulge.IsAnimating(b[0]));
    // One more frame after the end must not find the finished bulge again.
    bulge.CustomUpdate(0.3f);
    EXPECT_EQ(finished, 1);
  }
}

TEST(BlockBulgeAnimator, LeavesOutBlocksAlreadyBulgingAndKeepsViewlessBlocksBusy) {
  Blocks b({{0, 0}, {1, 0}, {2, 0}});
  // Block 2 loses its view but keeps its model, so it can still be named in a bulge.
  b.views.RemoveView(b[2]);
  BlockBulgeAnimator bulge(b.views);
  int first = 0, second = 0, none = 0;
  bulge.AnimateBulge({&b[0], &b[2]}, [&] { ++first; });
  EXPECT_TRUE(bulge.IsAnimating(b[2])) << "no view, still part of the bulge";
  // Block 2 is already part of the first bulge and has no view, so this call starts nothing and
  // its callback is dropped, not called at once.
  bulge.AnimateBulge({&b[2]}, [&] { ++none; });
  // Block 0 is left out because it is still bulging. Block 1 starts alone, and the second callback
  // belongs to it.
  bulge.AnimateBulge({&b[0], &b[1]}, [&] { ++second; });
  bulge.CustomUpdate(0.125f);
  EXPECT_NEAR(b.View(1).Scale().x, 1.4f, 1e-5f);
  bulge.CustomUpdate(0.125f);
  // Both bulges started together and end together after 2 x 0.125 s, each with its own callback.
  EXPECT_EQ(first + second, 2);
  EXPECT_EQ(none, 0) << "nothing with a view was left to bulge";

  bulge.AnimateBulge(b.All(), [&] { ++first; });
  bulge.CustomUpdate(0.1f);
  // Stopping clears the work at once and leaves the views as they stand, so whoever stops a bulge
  // must set the scale right if it matters.
  bulge.StopAllAnimations();
  EXPECT_FALSE(bulge.HaveAnimations());
  EXPECT_FALSE(bulge.IsAnimating(b[0]));
  bulge.CustomUpdate(0.3f);
  EXPECT_EQ(first, 1) << "stopped: no callback";
  EXPECT_GT(b.View(0).Scale().x, 1.0f) << "the view keeps its scale";
}

// The drawing follows the clock in CustomUpdate, but the merge is closed in CustomFixedUpdate,
// where the callback may change the board at a fixed point of the step.
TEST(BlockMergeAnimator, ALineOfFourSqueezesAcrossItsLineAndEndsInAFixedStepOnly) {
  const MergeAnimatorSetting setting = LinearMerge(0.3f);
  SetClock clock;
  Blocks b({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  BlockMergeAnimator merge(setting, b.views, clock);
  int merged = 0;
  // The target is (1, 0), the cell of the second chip, so that chip has no way to go. The false
  // asks for no fading.
  merge.AnimateMerge({1, 0, 0}, b.All(), false, [&] { ++merged; });
  EXPECT_TRUE(merge.HaveAnimations());

  // The clock and the frame time are moved by the same amount, since the merge is given both.
  clock.now += 0.15;
  merge.CustomUpdate(0.15f);
  merge.CustomUpdate(0.0f);  // the same time again counts nothing
  // Chip 3 starts at x = 3 and heads for x = 1. At 0.15 s of 0.3 s it has covered half of the two
  // cells and stands at 2.
  EXPECT_NEAR(b.View(3).Position().x, 2.0f, 1e-4f) << "halfway along the linear curve";
  // The chip travels along x, so only its y shrinks, from 1 to 0.5.
  EXPECT_NEAR(b.View(3).Scale().y, 0.5f, 1e-4f);
  EXPECT_EQ(b.View(3).Scale().x, 1.0f);
  EXPECT_EQ(b.View(1).Position(), (engine::Vec3{1, 0, 0})) << "the target's own chip stays";
  EXPECT_EQ(b.View(1).Scale(), (engine::Vec3{1, 1, 1}));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b.View(i).Rotation(), engine::Vec3{}) << "no diagonal, no turn";
  EXPECT_EQ(b.View(0).color.a, 255) << "not faded";

  // Now 0.35 s have passed, more than the 0.3 s of the merge, yet a drawing frame may not finish
  // it.
  clock.now += 0.2;
  merge.CustomUpdate(0.2f);
  EXPECT_EQ(merged, 0) << "the end waits for a fixed step";
  EXPECT_TRUE(b.View(0).Visible());
  // The fixed step does the whole ending: it calls back once, hides all four views and frees the
  // blocks.
  merge.CustomFixedUpdate(0.02f);
  EXPECT_EQ(merged, 1);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(b.View(i).Visible());
  EXPECT_FALSE(merge.HaveAnimations());
  EXPECT_FALSE(merge.IsAnimating(b[0]));
  // A much later fixed step finds nothing left to end, so the count stays at one.
  clock.now += 1.0;
  merge.CustomFixedUpdate(0.02f);
  EXPECT_EQ(merged, 1);
}

TEST(BlockMergeAnimator, ASquareTurnsItsDiagonalChipAndFadesWhenAsked) {
  const MergeAnimatorSetting setting = LinearMerge(0.3f);
  SetClock clock;
  // Into (0, 1): (1, 0) lies diagonal below, (0, 0) below, (1, 1) beside.
  Blocks b({{0, 1}, {1, 0}, {0, 0}, {1, 1}});
  BlockMergeAnimator merge(setting, b.views, clock);
  merge.AnimateMerge({0, 1, 0}, b.All(), true, [] {});
  // The turn is set when the merge starts, before any update. The root is turned back by the same
  // 45 degrees, so the two cancel out and only the axis of the squeeze is tilted.
  EXPECT_NEAR(b.View(1).Rotation().z, 45.0f, 1e-3f);
  EXPECT_NEAR(b.View(1).RotationRoot().z, -45.0f, 1e-3f);
  clock.now += 0.15;
  merge.CustomUpdate(0.15f);
  EXPECT_LT(b.View(1).Scale().x, 1.0f);
  EXPECT_EQ(b.View(1).Scale().y, 1.0f) << "a diagonal chip squeezes in its own x";
  // The chip below travels along y and shrinks in x; the chip beside travels along x and shrinks
  // in y. The squeeze lies across the direction of travel in both.
  EXPECT_LT(b.View(2).Scale().x, 1.0f);
  EXPECT_EQ(b.View(2).Scale().y, 1.0f);
  EXPECT_EQ(b.View(3).Scale().x, 1.0f);
  EXPECT_LT(b.View(3).Scale().y, 1.0f);
  // Half of 255 is 127.5, so one step of tolerance covers the rounding.
  EXPECT_NEAR(b.View(2).color.a, 128, 1) << "half faded at half time";

  // From above the turn is 135 degrees.
  Blocks above({{0, 0}, {1, 1}});
  BlockMergeAnimator other(setting, above.views, clock);
  other.AnimateMerge({0, 0, 0}, above.All(), false, [] {});
  EXPECT_NEAR(above.View(1).Rotation().z, 135.0f, 1e-3f);
}

TEST(BlockMergeAnimator, StoppedMergesNeverCallBackAndViewlessBlocksStillBelong) {
  const MergeAnimatorSetting setting = LinearMerge(0.1f);
  SetClock clock;
  Blocks b({{0, 0}, {1, 0}});
  // A block without a view has nothing to draw but must still count as busy, or other work could
  // take it in the middle of the merge.
  b.views.RemoveView(b[1]);
  BlockMergeAnimator merge(setting, b.views, clock);
  int merged = 0;
  merge.AnimateMerge({0, 0, 0}, b.All(), false, [&] { ++merged; });
  EXPECT_TRUE(merge.IsAnimating(b[1]));
  merge.StopAllAnimations();
  EXPECT_FALSE(merge.HaveAnimations());
  // The time of the stopped merge runs out here, and the fixed step that would have ended it must
  // not call back.
  clock.now += 1.0;
  merge.CustomFixedUpdate(0.02f);
  EXPECT_EQ(merged, 0);
}

// This animator takes no clock: it adds up the frame times and ends in CustomUpdate itself,
// without waiting for a fixed step as BlockMergeAnimator does.
TEST(BlockTwoMergeAnimator, SlidesThePairOnceWithTheFirstDrawnOver) {
  const MergeAnimatorSetting setting = LinearMerge(0.2f);
  Blocks b({{0, 0}, {1, 0}});
  BlockTwoMergeAnimator merge(b.views, setting);
  int first = 0, second = 0;
  merge.AnimateMerge({1, 0, 0}, b.All(), [&] { ++first; });
  // The pair is still merging, so the second request is dropped whole: no callback later and no
  // second raise of the drawing order, which is why 500 is recorded once below.
  merge.AnimateMerge({1, 0, 0}, b.All(), [&] { ++second; });
  EXPECT_EQ(b.View(0).dopOrders, (std::vector<std::int32_t>{500}));
  merge.CustomUpdate(0.1f);
  // The first chip slides from x = 0 to x = 1 in 0.2 s and is halfway after 0.1 s.
  EXPECT_NEAR(b.View(0).Position().x, 0.5f, 1e-5f);
  EXPECT_TRUE(merge.IsAnimating(b[1]));
  merge.CustomUpdate(0.1f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "a pair already merging is not merged again";
  EXPECT_FALSE(b.View(0).Visible());
  EXPECT_FALSE(merge.HaveAnimations());
  merge.CustomUpdate(0.2f);
  EXPECT_EQ(first, 1);

  // Once ended, the same pair may merge again; only a running merge blocks it. This one is
  // stopped, so the count stays at one.
  merge.AnimateMerge({1, 0, 0}, b.All(), [&] { ++first; });
  merge.StopAllAnimations();
  merge.CustomUpdate(1.0f);
  EXPECT_EQ(first, 1);
}

TEST(BlockWaiteAnimationAnimator, CallsEveryWaiterOnceInOrderWhenTheClipEnds) {
  Blocks b({});
  auto chip = b.factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  ClipBlockView& view = b.views.AddClipView(*chip, {0, 0}, 0.3f);
  BlockWaiteAnimationAnimator wait(b.views);
  std::vector<std::string> calls;
  EXPECT_TRUE(wait.Animate(*chip, EBlockAnimationType::ON_BEFORE_GOAL, true, [&] { calls.push_back("first"); }));
  // This overload names no clip. It joins the wait already running for the block, and its callback
  // is queued behind the first.
  EXPECT_TRUE(wait.Animate(*chip, [&] { calls.push_back("second"); }));
  EXPECT_TRUE(wait.IsAnimating(*chip));
  // The view plays the clip and the animator only watches it, so the view is advanced first. In
  // the other order the end would be noticed one update late.
  view.Advance(0.2f);
  wait.CustomUpdate(0.2f);
  EXPECT_TRUE(calls.empty());
  // Together the clip has now run 0.4 s of its 0.3 s, so this update finds it ended and calls both
  // waiters in the order they came.
  view.Advance(0.2f);
  wait.CustomUpdate(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(wait.HaveAnimations());
  wait.CustomUpdate(0.2f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(BlockWaiteAnimationAnimator, AnEntryWithoutCallbacksKeepsTheBoardBusyButNotItsBlock) {
  Blocks b({});
  auto chip = b.factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  ClipBlockView& view = b.views.AddClipView(*chip, {0, 0}, 0.3f);
  BlockWaiteAnimationAnimator wait(b.views);
  // Without a callback nobody waits for the block itself, so the entry counts for HaveAnimations
  // but not for IsAnimating.
  ASSERT_TRUE(wait.Animate(*chip, EBlockAnimationType::ON_DESTROY, true, nullptr));
  // The block is destroyed while its clip still plays; the entry has to outlive it and end with
  // the clip.
  chip->Destroy();
  EXPECT_TRUE(wait.HaveAnimations());
  EXPECT_FALSE(wait.IsAnimating(*chip));
  view.Advance(0.31f);
  wait.CustomUpdate(0.31f);
  EXPECT_FALSE(wait.HaveAnimations());
}

TEST(BlockWaiteAnimationAnimator, RefusesWithoutAViewOrAClipAndNeverCallsBackWhenStopped) {
  Blocks b({{5, 5}});
  auto chip = b.factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  int called = 0;
  EXPECT_FALSE(BlockWaiteAnimationAnimator(b.views).Animate(*chip, [&] { ++called; })) << "no view";
  ClipBlockView& view = b.views.AddClipView(*chip, {0, 0}, 0.3f);
  // The fake view refuses the kinds listed here, as a view without that clip would.
  view.missing = {EBlockAnimationType::ON_BEFORE_GOAL};
  BlockWaiteAnimationAnimator wait(b.views);
  // A refusal is told by the return value alone: no entry is kept and the callback never comes, so
  // the caller has to go on by itself.
  EXPECT_FALSE(wait.Animate(*chip, EBlockAnimationType::ON_BEFORE_GOAL, true, [&] { ++called; }));
  EXPECT_FALSE(wait.HaveAnimations());

  // A view that plays nothing ends the wait at the next frame, never inside Animate.
  EXPECT_TRUE(wait.Animate(b[0], [&] { ++called; }));
  EXPECT_EQ(called, 0);
  wait.CustomUpdate(0.02f);
  EXPECT_EQ(called, 1);

  ASSERT_TRUE(wait.Animate(*chip, EBlockAnimationType::ON_DESTROY, false, [&] { ++called; }));
  // The clip runs on in the view, but its end no longer reaches anyone: called stays at 1 from the
  // earlier wait.
  wait.StopAllAnimations();
  view.Advance(1.0f);
  wait.CustomUpdate(0.02f);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(wait.HaveAnimations());
}

class CurveFlight : public ::testing::Test {
 protected:
  // The animator is built from views and model, so both are declared above it.
  CurveFlight() : curve(views, model) {
    LevelData data;
    for (std::int32_t x = 0; x < 5; ++x)
      for (std::int32_t y = 0; y < 5; ++y) data.Frame.push_back({x, y});
    // The 5 x 5 frame puts the middle cell at (2, 2); a flight chooses its turning sense by its
    // height against that row.
    model.InitializeLevel(data);
  }
  engine::GameObject& Flyer(engine::Vec2 at) {
    auto& object = views.ViewRoot().CreateChild("plane");
    object.SetWorldPosition(at);
    return object;
  }

  FakeLevelView views;
  LevelModel model;
  BlockMovementCurveAnimator curve;
};

TEST_F(CurveFlight, TurnsClockwiseAboveTheMiddleRowAndEndsTheLoopWhenItsTurnIsSpent) {
  MovementLoopAnimationCurveData data;
  data.StartSpeed = 1.0f;
  data.AccelerationSpeed = 5.0f;
  // At 90 degrees per second a frame of 0.1 s turns by 9 degrees. The angle expected from 45 is
  // therefore 36 for the start above the middle row and 54 for the one on it.
  data.StartSpeedRotation = 90.0f;
  data.FixedStartRotation = 0.0f;
  // The middle cell is (2, 2), world height 2.
  for (const auto& row : {std::pair{engine::Vec2{0, 3}, -1.0f}, std::pair{engine::Vec2{0, 2}, 1.0f}}) {
    // Named copies: clang 14 cannot capture a structured binding in a lambda.
    const engine::Vec2 start = row.first;
    const float sense = row.second;
    int targets = 0, arrived = 0;
    curve.Animate(
        Flyer(start), data, [&] { ++arrived; },
        [&](IBlockMovementCurveAnimator::AnimationData& flight) {
          ++targets;
          EXPECT_NEAR(flight.Angle, 45.0f + sense * 9.0f, 1e-4f);
          // The target is set far off, so that the flight cannot arrive within the two frames and
          // only the loop is tested.
          flight.Target = {100, 100, 0};
        });
    curve.CustomUpdate(0.1f);
    EXPECT_EQ(targets, 1) << "a spent turn ends the loop in the first frame";
    curve.CustomUpdate(0.1f);
    EXPECT_EQ(targets, 1);
    // The animator is shared by both rows, so the first flight must be gone before the second
    // starts. Stopping is no arrival and brings no callback.
    curve.StopAllAnimations();
    EXPECT_EQ(arrived, 0);
  }
}

TEST_F(CurveFlight, ArrivesWithoutMovingWhenTheTargetIsCloseAndDropsAGoneObjectSilently) {
  MovementLoopAnimationCurveData data;
  data.StartSpeed = 3.0f;
  int arrived = 0;
  auto& near = Flyer({1.0f, 1.0f});
  curve.Animate(
      near, data, [&] { ++arrived; }, nullptr);
  // Without a target callback the flight heads for the origin.
  curve.CustomUpdate(0.02f);  // homes in on the origin: 1.4 away, it moves
  EXPECT_EQ(arrived, 0);
  curve.StopAllAnimations();

  auto& close = Flyer({0.05f, 0.0f});
  curve.Animate(
      close, data, [&] { ++arrived; }, nullptr);
  // From 0.05 away the flight counts as arrived, and the object is left where it is, not snapped
  // onto the target.
  curve.CustomUpdate(0.02f);
  EXPECT_EQ(arrived, 1);
  EXPECT_FLOAT_EQ(close.WorldPosition().x, 0.05f) << "no move in the arrival frame";
  EXPECT_FALSE(curve.HaveAnimations());

  auto& gone = Flyer({3.0f, 3.0f});
  curve.Animate(
      gone, data, [&] { ++arrived; }, nullptr);
  // The object goes while its flight is still listed. The animator must notice that in its next
  // frame, drop the entry without touching the object and report no arrival.
  gone.Destroy();
  views.ViewRoot().GetScene().FlushDestroyed();
  curve.CustomUpdate(0.02f);
  EXPECT_FALSE(curve.HaveAnimations());
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(curve.IsAnimating(*Blocks({{0, 0}}).blocks[0])) << "flights belong to no block";
}

// These flights are tweens run by the scene, so a whole headless application steps them instead of
// a direct CustomUpdate call.
struct BezieFlight : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  // Without a path the effect keeps no tween to fly with, which is the case of the last check
  // below.
  PoolableVisualEffect& Effect(bool withPath) {
    auto& object = app.GetScene().CreateObject("airplane");
    auto& effect = object.AddComponent<PoolableVisualEffect>();
    if (withPath) {
      auto& path = object.AddComponent<ui::TweenPathAnimation>();
      path.SetPathAnimation(ui::PathAnimationSettings{});
      path.SetDurationBounds(0.2f, 0.5f);
      effect._tweenPathAnimation = &path;
    }
    return effect;
  }
  BlockMovementBezieAnimator bezie;
};

TEST_F(BezieFlight, AFlightEndsOnceOnArrivalOrWhenStoppedAndTellsItsTime) {
  int finished = 0;
  const float time = bezie.Animate(Effect(true), {3, 0, 0}, nullptr, [&] { ++finished; });
  EXPECT_GE(time, 0.2f);
  EXPECT_TRUE(bezie.HaveAnimations());
  // Forty steps of 0.02 s make 0.8 s, more than the upper bound of 0.5 s, so the flight has
  // arrived whatever time it was given.
  app.Step(40, 0.02f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(bezie.HaveAnimations());

  bezie.Animate(Effect(true), {3, 0, 0}, nullptr, [&] { ++finished; });
  bezie.Animate(Effect(true), {0, 3, 0}, nullptr, nullptr);
  // Here stopping completes the flights and calls back, unlike the merges, waits and curve
  // flights, which end silently. The flight without a callback must pass through this too.
  bezie.StopAllAnimations();
  EXPECT_EQ(finished, 2) << "stopped flights end as completed";
  EXPECT_FALSE(bezie.HaveAnimations());
  app.Step(40, 0.02f);
  EXPECT_EQ(finished, 2);

  // With no path the callback runs inside Animate, before it returns 0, so a caller must be ready
  // for it by the time of the call.
  EXPECT_EQ(bezie.Animate(Effect(false), {3, 0, 0}, nullptr, [&] { ++finished; }), 0.0f) << "nothing to fly with";
  EXPECT_EQ(finished, 3);
  EXPECT_FALSE(bezie.HaveAnimations());
}

}  // namespace
