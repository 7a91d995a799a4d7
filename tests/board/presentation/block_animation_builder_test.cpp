// The block animation builder: which clip a block plays for a tap, a swap, a spawn, a landing,
// a match or a blast beside it and a destroyed layer, and the timed lock on a spent block's
// cell; the blast-direction clips; the animators' designer data.
#include "board/presentation/animation/block_animation_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "board/fakes/animation_fakes.h"
#include "board/presentation/animation/animation_content.h"
#include "board/presentation/animation/block_waite_animation_animator.h"

namespace {

using namespace board;
using namespace board::testing;
using namespace board::animation_testing;
using A = EBlockAnimationType;

// The builder over a drawn board (activation_test::TextBoard letters) with the real damage
// door and wait animator; every block has a view whose clips play for 0.3 s.
class BuilderScene {
 public:
  // The views and the spawn speed are set up before Initialize(), so the builder starts with a
  // complete scene. IterateLevel() can yield null for a cell without a block, and such a cell gets
  // no view.
  explicit BuilderScene(const std::vector<std::string>& rows)
      : scene(rows),
        wait(views),
        builder(views, audio, &goals, input, speeds, scene.door, directions, wait, swap, scene.context, Settings(),
                &goals) {
    for (IBlockModel* block : scene.board.model.IterateLevel())
      if (block != nullptr) views.AddClipView(*block, block->Position(), 0.3f);
    speeds._chipAnimationSpeedDatas = {{A::ON_SPAWNEDUP, 1.5f}};
    builder.Initialize();
  }
  // The destructor body runs before any member is destroyed, so the builder is disposed while the
  // fakes and the scene it was given still exist.
  ~BuilderScene() { builder.Dispose(); }

  static const BlockModelSettingsDatabaseAsset& Settings() { return board_test::ContentBlocks().settings; }
  // Dereferences without a check, so the cell must hold a block.
  IBlockModel& At(Vector2Int cell) { return *scene.At(cell); }
  // The cast holds because the constructor adds each view through AddClipView. Don't call this for
  // a block whose view was removed.
  ClipBlockView& View(Vector2Int cell) { return static_cast<ClipBlockView&>(*views.GetBlockView(At(cell))); }

  // Declaration order matters: members are built from top to bottom and destroyed in reverse.
  // `wait` needs `views`, and `builder` is handed the members above it, so it must stay last.
  activation_test::DamageScene scene;
  ClipLevelView views;
  FakeAudio audio;
  FakeGoals goals;
  FakeInput input;
  FakeSwap swap;
  ChipAnimationSpeedDatabaseAsset speeds;
  BlockAnimationDirectionProvider directions;
  BlockWaiteAnimationAnimator wait;
  BlockAnimationBuilder builder;
};

TEST(BlockAnimationDirectionProvider, NamesTheSideABlastPushesTowardAndReadsRocketsTheOtherWay) {
  activation_test::TextBoard bombs({"sX"});
  activation_test::TextBoard rockets({"hX"});
  const BlockAnimationDirectionProvider provider;
  IBlockModel* bomb = bombs.At({0, 0});
  IBlockModel* rocket = rockets.At({0, 0});
  struct Case {
    Vector2Int position, direction;
    const IBlockModel* origin;
    A destroy, nearDestroy;
  };
  // The clip names the side opposite to the step away from the blast. With a zero direction the
  // step comes from the origin: a block at (1,0) beside a bomb at (0,0) gives LEFT. A given
  // direction needs no origin: (0,-1) gives UP. A rocket flips only the near clip, here to
  // NEAR_RIGHT. A block on the origin itself falls back to ON_DESTROY and NEAR_UP, and a step that
  // is not a neighbouring one, such as (2,0), gives ON_DESTROY for both.
  const std::vector<Case> cases = {
      {{1, 0}, {0, 0}, bomb, A::ON_BOOST_DAMAGE_LEFT, A::ON_BOOST_DAMAGE_NEAR_LEFT},
      {{1, 0}, {0, 0}, rocket, A::ON_BOOST_DAMAGE_LEFT, A::ON_BOOST_DAMAGE_NEAR_RIGHT},
      {{0, 0}, {0, 0}, bomb, A::ON_DESTROY, A::ON_BOOST_DAMAGE_NEAR_UP},
      {{5, 5}, {0, -1}, nullptr, A::ON_BOOST_DAMAGE_UP, A::ON_BOOST_DAMAGE_NEAR_UP},
      {{5, 5}, {-1, 1}, nullptr, A::ON_BOOST_DAMAGE_RIGHT_DOWN, A::ON_BOOST_DAMAGE_NEAR_RIGHT_DOWN},
      {{1, 1}, {0, 0}, bomb, A::ON_BOOST_DAMAGE_DOWN_LEFT, A::ON_BOOST_DAMAGE_NEAR_DOWN_LEFT},
      {{5, 5}, {2, 0}, bomb, A::ON_DESTROY, A::ON_DESTROY},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(provider.GetDirectionDestroyAnimation(c.position, c.direction, c.origin), c.destroy)
        << c.position.x << "," << c.position.y;
    EXPECT_EQ(provider.GetDirectionNearDestroyAnimation(c.position, c.direction, c.origin), c.nearDestroy)
        << c.position.x << "," << c.position.y;
  }
}

TEST(BlockAnimationBuilder, SwapsTapsSpawnsAndLandingsPlayTheirClips) {
  // The first string is the top row, y = 1, so the rocket `h` is at (2,1) and (2,0) is empty.
  BuilderScene s({"RXh", "GB."});
  // The test raises the event on the fake swap and never calls the builder for it. The flag picks
  // the MAJOR clip with order 200 or the MINOR one with -200; the direction picks only the axis,
  // so (1,0) and (-1,0) are both horizontal.
  s.swap.OnSwapAnimation(s.At({0, 1}), {1, 0}, true);
  s.swap.OnSwapAnimation(s.At({0, 0}), {-1, 0}, false);
  s.swap.OnSwapAnimation(s.At({1, 0}), {0, 1}, true);
  EXPECT_EQ(s.View({0, 1}).played, (std::vector<A>{A::ON_SWIPE_HORIZONTAL_MAJOR}));
  EXPECT_EQ(s.View({0, 1}).dopOrders, (std::vector<std::int32_t>{200}));
  EXPECT_EQ(s.View({0, 0}).played, (std::vector<A>{A::ON_SWIPE_HORIZONTAL_MINOR}));
  EXPECT_EQ(s.View({0, 0}).dopOrders, (std::vector<std::int32_t>{-200}));
  EXPECT_EQ(s.View({1, 0}).played, (std::vector<A>{A::ON_SWIPE_VERTICAL_MAJOR}));

  s.input.OnTouchView(&s.At({2, 1}));
  s.input.OnTouchView(&s.At({1, 1}));
  // A touch on no block must be tolerated and play nothing.
  s.input.OnTouchView(nullptr);
  EXPECT_TRUE(s.View({2, 1}).played.empty()) << "a rocket fires rather than wiggles";
  EXPECT_EQ(s.View({1, 1}).played, (std::vector<A>{A::ON_TAP}));

  // These blocks already played swap clips, so the checks below look at the last entry. Only
  // ON_SPAWNEDUP has a speed in the fixture's data.
  s.builder.AnimateBlockSpawn(s.At({0, 1}), true);
  s.builder.AnimateBlockSpawn(s.At({0, 0}), false);
  EXPECT_EQ(s.View({0, 1}).played.back(), A::ON_SPAWNEDUP);
  EXPECT_FLOAT_EQ(s.View({0, 1}).speeds.back(), 1.5f);
  EXPECT_EQ(s.View({0, 0}).played.back(), A::ON_SPAWNED);
  EXPECT_FLOAT_EQ(s.View({0, 0}).speeds.back(), 1.0f) << "a kind without a speed plays at 1";

  s.builder.AnimateBlockGravityStop(s.At({1, 0}));
  // From here on View({1, 1}) must not be used; the landing below has only its sound left to give.
  s.views.RemoveView(s.At({1, 1}));
  s.builder.AnimateBlockGravityStop(s.At({1, 1}));
  EXPECT_EQ(s.View({1, 0}).played.back(), A::ON_GRAVITY_FINISHED);
  EXPECT_EQ(s.audio.played, (std::vector<ECoreAudio>{ECoreAudio::DROP_DOWN, ECoreAudio::DROP_DOWN}))
      << "the landing sounds without a view too";
}

TEST(BlockAnimationBuilder, ABlastBesideABlockPlaysItsDirectionOnlyForACauseWaveAndAnIdleView) {
  BuilderScene s({"sX"});
  const auto blast = std::make_shared<StartExplosionData>(Vector2Int{0, 0}, s.At({0, 0}).shared_from_this());
  IBlockModel& box = s.At({1, 0});
  s.scene.door.OnFromBoosterExplosionNearbyNotDamage(box, {0, 0}, blast, false);
  EXPECT_TRUE(s.View({1, 0}).played.empty());
  // No time passes between the two calls, so the 0.3 s clip from the first is still running and
  // the second adds nothing. The direction is zero, so the side comes from the blast's origin at
  // (0,0).
  s.scene.door.OnFromBoosterExplosionNearbyNotDamage(box, {0, 0}, blast, true);
  s.scene.door.OnFromBoosterExplosionNearbyNotDamage(box, {0, 0}, blast, true);
  EXPECT_EQ(s.View({1, 0}).played, (std::vector<A>{A::ON_BOOST_DAMAGE_NEAR_LEFT})) << "the first clip still plays";
  // The match clip, unlike a second blast clip, plays even though the earlier one has not
  // finished.
  s.scene.door.OnFromMatchNearbyNotDamage(box);
  EXPECT_EQ(s.View({1, 0}).played.back(), A::ON_FROMMATCHNEARBY);
}

TEST(BlockAnimationBuilder, ASpentLayerWaitsForItsClipAndLocksItsCellForTheDestroyTime) {
  const float destroyTime = BuilderScene::Settings()._destroyTime;
  {
    // A cup the level still needs: the goals play its clip; its cell is locked all the same.
    BuilderScene s({"CC"});
    // Listing the cup as a goal is what keeps the builder from playing or waiting for a clip; the
    // last part of this block shows that it still takes the lock.
    s.goals.goalTypes = {EBlockType::CUP};
    IBlockModel& cup = s.At({0, 0});
    ClipBlockView& cupView = s.View({0, 0});
    s.scene.door.DealDamage(&cup, 1);
    const IContextClient* builder = &s.builder;
    EXPECT_FALSE(s.wait.HaveAnimations()) << "a layer with health left: nothing";
    ASSERT_NE(s.scene.context.GetFrameStateFull({0, 0}), nullptr) << "the hold's own short lock";
    EXPECT_NE(s.scene.context.GetFrameStateFull({0, 0})->RunClient, builder);
    // Lets the hold's short lock run out first. A cell that is already counting down keeps its
    // first time, so otherwise the builder's own lock could not be seen.
    s.scene.Step(20);
    s.scene.door.DealDamage(&cup, 1);
    EXPECT_TRUE(cupView.played.empty());
    EXPECT_FALSE(s.wait.HaveAnimations());
    ASSERT_NE(s.scene.context.GetFrameStateFull({0, 0}), nullptr);
    EXPECT_EQ(s.scene.context.GetFrameStateFull({0, 0})->RunClient, builder);
    EXPECT_FLOAT_EQ(s.scene.context.GetFrameStateFull({0, 0})->TimeUnlock, destroyTime);
  }
  {
    // No longer needed: its own destroy clip, waited for until the view may go.
    BuilderScene s({"C"});
    // The view is fetched before the damage because View() looks it up through the block in the
    // cell, which may be gone once both layers are spent.
    ClipBlockView& view = s.View({0, 0});
    s.scene.door.DealDamage(&s.At({0, 0}), 2);
    EXPECT_EQ(view.played, (std::vector<A>{A::ON_DESTROY}));
    EXPECT_EQ(view.waitDestroys, (std::vector<bool>{true}));
    EXPECT_TRUE(s.wait.HaveAnimations());
    EXPECT_TRUE(s.scene.context.IsLockFrameOnTime({0, 0}));
    // The division is cut down to a whole number of steps, so one more is added to get past the
    // end of the lock.
    s.scene.Step(static_cast<int>(destroyTime / activation_test::kStep) + 1);
    EXPECT_TRUE(s.scene.context.LockedFrames().empty()) << "the context frees it by itself";
  }
  {
    // A cell that already counts down keeps its first time.
    BuilderScene s({"R"});
    // The lock is placed by hand with no client. The damage must leave its 5 seconds alone instead
    // of putting the destroy time there, yet still register the wait.
    s.scene.context.LockFrameOnTime({0, 0}, 5.0f, nullptr);
    s.scene.door.DealDamage(&s.At({0, 0}), 1);
    EXPECT_FLOAT_EQ(s.scene.context.GetFrameStateFull({0, 0})->TimeUnlock, 5.0f);
    EXPECT_TRUE(s.wait.HaveAnimations()) << "waits for the chip's running clip";
  }
}

TEST(BlockAnimationBuilder, ARainbowSpentInABusyCellIsLeftToWhatHoldsTheCell) {
  // Only the Free pass expects a wait and a timed lock. In the other two the cell is already
  // taken, and the builder must add neither.
  for (EModelState state : {EModelState::Lock, EModelState::Swap, EModelState::Free}) {
    BuilderScene s({"w"});
    if (state != EModelState::Free) s.scene.context.SetFrameState({0, 0}, state, nullptr);
    s.scene.door.DealDamage(&s.At({0, 0}), 1);
    const bool free = state == EModelState::Free;
    EXPECT_EQ(s.wait.HaveAnimations(), free) << static_cast<int>(state);
    EXPECT_EQ(s.scene.context.IsLockFrameOnTime({0, 0}), free) << static_cast<int>(state);
  }
}

TEST(AnimationContent, TheGameDataLoadsQuickAndBadFilesNameTheirField) {
  const auto content = LoadAnimationDatabases(std::string(DINER_CONTENT_DIR) + "/board/animation.json");
  ASSERT_TRUE(content) << content.Error().Text();
  const MergeAnimatorSetting& merge = content->chips.GetMergeAnimatorSetting();
  // Bounds rather than exact values, so the data can be retuned within them without breaking the
  // test.
  EXPECT_GT(merge.TimeAnimation(), 0.1f);
  EXPECT_LT(merge.TimeAnimation(), 0.4f);
  EXPECT_GE(merge.CurvePosition().Evaluate(1.0f), 1.0f) << "the chips reach the special's cell";
  EXPECT_GE(content->curves.Airplanes().size(), 5u) << "three airplanes, five with the booster";

  // The smallest valid text for the cases below. It parses with a single airplane, so the count of
  // five checked above is a demand on the game data, not on the parser.
  const std::string good = R"({"AnimationChipsDatabaseAsset": {"_mergeAnimatorSetting": {"_timeAnimation": 0.2,
      "_factorPosition": 0.1, "_curvePosition": [[0, 0], [1, 1]], "_curveScale": [[0, 0]], "_curveAlpha": [[0, 0]]}},
    "ChipAnimationSpeedDatabaseAsset": {"_chipAnimationSpeedDatas": [{"_animationType": "ON_SPAWNED", "_animationSpeed": 2}]},
    "LoopAnimationCurveDatabaseAsset": {"_airplanes": [{"InitAngleDeviation": -10, "StartSpeed": 5,
      "AccelerationSpeed": 1, "StartSpeedRotation": 90, "AccelerationSpeedRotation": 0, "FixedStartRotation": 90}]}})";
  // The text is passed in directly; "a.json" is only the name that errors report.
  const auto parsed = ParseAnimationDatabases(good, "a.json");
  ASSERT_TRUE(parsed) << parsed.Error().Text();
  EXPECT_FLOAT_EQ(parsed->speeds.GetAnimationSpeed(A::ON_SPAWNED), 2.0f);
  // ON_TAP has no entry in the text, so the lookup falls back to the default speed.
  EXPECT_FLOAT_EQ(parsed->speeds.GetAnimationSpeed(A::ON_TAP), ChipAnimationSpeedDatabaseAsset::DefaultSpeed);

  // Each call edits a fresh copy, so each bad text has one fault. `from` must match `good`
  // exactly: if it isn't found, std::string::replace throws std::out_of_range.
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Bad {
    std::string text, field;
  };
  // The faults are broken syntax, a negative time, an unknown enum name, a missing key and a wrong
  // type. The reported field is the dotted path with array indexes, as in
  // `_airplanes[0].StartSpeed`; broken syntax reaches no field, so its path is empty.
  for (const Bad& bad :
       {Bad{"{", ""},
        Bad{replace("\"_timeAnimation\": 0.2", "\"_timeAnimation\": -1"),
            "AnimationChipsDatabaseAsset._mergeAnimatorSetting._timeAnimation"},
        Bad{replace("\"ON_SPAWNED\"", "\"ON_NOTHING\""),
            "ChipAnimationSpeedDatabaseAsset._chipAnimationSpeedDatas[0]._animationType"},
        Bad{replace("\"StartSpeed\": 5,", ""), "LoopAnimationCurveDatabaseAsset._airplanes[0].StartSpeed"},
        Bad{replace("\"_curveAlpha\": [[0, 0]]", "\"_curveAlpha\": 3"),
            "AnimationChipsDatabaseAsset._mergeAnimatorSetting._curveAlpha"}}) {
    const auto read = ParseAnimationDatabases(bad.text, "a.json");
    ASSERT_FALSE(read) << bad.field;
    EXPECT_EQ(read.Error().file, "a.json");
    EXPECT_EQ(read.Error().field, bad.field);
  }
  // A file that can't be opened is reported under the full path that was asked for.
  EXPECT_EQ(LoadAnimationDatabases("/nowhere/animation.json").Error().file, "/nowhere/animation.json");
}

}  // namespace
