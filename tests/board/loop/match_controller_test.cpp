// Carrying a match out: a plain match damages its blocks and their clips free the cells; a
// shape with a special merges its chips into one cell and puts the special there when the
// merge ends; the special's cell is the origin's or a seeded draw; and when a match waits
// for a block of its colour still on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/seed_random.h"
#include "board/activation/activation_test_support.h"
#include "board/fakes/animation_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/loop/match/block_match_controller.h"
#include "board/presentation/animation/block_animation_builder.h"
#include "board/presentation/animation/block_waite_animation_animator.h"
#include "board/presentation/effects/announced_effects.h"
#include "board/presentation/views/announced_block_views.h"
#include "match_test_support.h"

namespace {

using namespace board;
using namespace board::testing;
using namespace board::animation_testing;
using activation_test::kStep;

// Runs BlockMatchController on small drawn boards and checks what it leaves behind: blocks, cell
// locks, logged events, sounds and specials. MatchScene wires the controller to the real damage
// door and animation builder, while this capture takes the place of the merge flight and keeps its
// end callback, so a test decides when the merge is over. The path is TryMatch, then either damage
// at once or a captured merge finished by merge.merged(). Lock time passes through scene.Step, and
// delayed work runs through fibers.RunTimers.
class CapturedMerge : public IBlockMergeAnimator {
 public:
  // Returns without calling onMerged, so the match stays half done, its cells locked and its
  // blocks whole, until a test calls merged(). A second merge would overwrite the first capture,
  // and calls would show it.
  void AnimateMerge(engine::Vec3 c, const std::vector<IBlockModel*>& b, bool alpha,
                    std::function<void()> onMerged) override {
    ++calls;
    center = c;
    blocks = b;
    animatedAlpha = alpha;
    merged = std::move(onMerged);
  }
  int calls = 0;
  engine::Vec3 center;
  // Borrowed pointers to blocks on the board. Read them before merged() runs, since that call
  // takes the chips off the board.
  std::vector<IBlockModel*> blocks;
  bool animatedAlpha = false;
  // Empty until AnimateMerge has run. Calling an empty std::function throws, so assert first that
  // a merge began.
  std::function<void()> merged;
};

// The match finder and controller over a drawn board (activation_test::TextBoard letters)
// with the real damage door, the block animation builder and its wait animator.
class MatchScene {
 public:
  // Members are built in the order of their declaration below, whatever the order of this list.
  // With withGoals false the controller and the builder get a null pointer as their last argument;
  // seed fixes the draw of the special's cell.
  explicit MatchScene(const std::vector<std::string>& rows, bool withGoals = true, std::int32_t seed = 7)
      : scene(rows),
        search(model(), scene.context, scene.holds),
        controller(search.mediator, scene.context, random, scene.board.factory, audio.announcements, views, merge,
                   scene.door, scene.ignores, model(), fibers, Settings(), withGoals ? &goals : nullptr),
        wait(views),
        builder(views, audio, &goals, input, speeds, scene.door, directions, wait, swap, scene.context, Settings(),
                withGoals ? &goals : nullptr) {
    random.SetSeed(seed);
    for (IBlockModel* block : model().IterateLevel())
      if (block != nullptr) views.AddView(*block, block->Position());
    builder.Initialize();
    // The three subscriptions share one log, so a single vector comparison checks both which
    // events came and in what order.
    subs += controller.OnFindedMatches.Subscribe([this](const auto&) { log.push_back("found"); });
    subs += controller.OnFinishFindedMatches.Subscribe([this](const auto&) { log.push_back("finish"); });
    subs += controller.OnMatchSound.Subscribe([this] { log.push_back("sound"); });
  }
  // A destructor's body runs before the members are destroyed, so the builder is disposed while
  // everything it refers to still exists.
  ~MatchScene() { builder.Dispose(); }

  static const BlockModelSettingsDatabaseAsset& Settings() { return board_test::ContentBlocks().settings; }
  LevelModel& model() { return scene.board.model; }
  // Dereferences without a null test, so it suits cells where a block must stand. For a cell that
  // may be empty the tests use GetBlockOrDefault.
  IBlockModel& At(Vector2Int cell) { return *model().GetBlock(cell); }
  // Counts every state except Free, so a cell in the Swap state is reported as locked too,
  // although it can still match.
  bool Locked(Vector2Int cell) const { return scene.context.GetFrameState(cell) != EModelState::Free; }

  // Declared first because the search, the controller and the builder take references into it.
  // Members are destroyed in reverse order, so it also goes last.
  activation_test::DamageScene scene;
  match_test::MatchSearch search;
  board_test::FixedTime time;
  app::SeedRandom random{time};
  animation_testing::FakeAudio audio;
  FakeLevelView views;
  CapturedMerge merge;
  FakeAttacher attacher;
  board::testing::NoEffects effects;
  AnnouncedEffectsHandler shownEffects{audio.announcements, effects, views, &attacher};
  AnnouncedBlockViews shownViews{&audio.announcements, views};
  FakeFibers fibers;
  FakeGoals goals;
  BlockMatchController controller;
  BlockWaiteAnimationAnimator wait;
  BlockAnimationDirectionProvider directions;
  ChipAnimationSpeedDatabaseAsset speeds;
  FakeInput input;
  FakeSwap swap;
  BlockAnimationBuilder builder;
  // Declared after the controller and the builder, so the subscriptions end while the events they
  // belong to still exist.
  engine::SubscriptionBag subs;
  std::vector<std::string> log;
};

TEST(BlockMatchController, APlainThreeIsDamagedWithItsSoundAndItsCellsOpenAfterTheDestroyClips) {
  MatchScene s({"RRRG"});
  ASSERT_TRUE(s.controller.TryMatch(s.At({0, 0}), nullptr));
  EXPECT_EQ(s.log, (std::vector<std::string>{"sound", "found", "finish"}));
  for (std::int32_t x = 0; x < 3; ++x) {
    EXPECT_EQ(s.model().GetBlockOrDefault({x, 0}), nullptr) << x;
    EXPECT_TRUE(s.Locked({x, 0})) << "closed while the chip's clip plays";
  }
  EXPECT_EQ(s.merge.calls, 0);
  EXPECT_TRUE(s.attacher.attached.empty());
  // The cast drops the fraction and one step is added, so the simulated time gets past the end of
  // the clip. For example, 0.25 s at 0.02 s a step would give 12 + 1 steps, or 0.26 s.
  s.scene.Step(static_cast<int>(MatchScene::Settings()._destroyTime / kStep) + 1);
  EXPECT_TRUE(s.scene.context.LockedFrames().empty());
}

// A block the match cannot hurt for a moment (a tape has just uncovered it) plays no
// destroy clip, so nothing else would ever open its cell.
TEST(BlockMatchController, ABlockThatIgnoresTheHitKeepsItsCellOpen) {
  for (const IgnoreType kind : {IgnoreType::Damage, IgnoreType::Match}) {
    // Built without goals, so the plain match is also carried out with the null goals pointer.
    MatchScene s({"RRRG"}, false);
    s.scene.ignores.AddBlockIgnoreDamage(s.At({1, 0}), kind);
    ASSERT_TRUE(s.controller.TryMatch(s.At({0, 0}), nullptr));
    ASSERT_NE(s.model().GetBlockOrDefault({1, 0}), nullptr) << "the hit was ignored";
    EXPECT_FALSE(s.Locked({1, 0}));
    EXPECT_TRUE(s.Locked({0, 0}));
    s.scene.Step(static_cast<int>(MatchScene::Settings()._destroyTime / kStep) + 1);
    EXPECT_TRUE(s.scene.context.LockedFrames().empty());
  }
}

TEST(BlockMatchController, AnOriginThatCannotMatchOrMatchesNothingChangesNothing) {
  // Three ways to fail from (0, 0): a run of two ended by another colour, an X block with no
  // colour to match, and a chip whose right neighbour is a hole.
  for (const char* row : {"RRGR", "XRRR", "R.RR"}) {
    MatchScene s({row});
    EXPECT_FALSE(s.controller.TryMatch(*s.model().GetBlockOrDefault({0, 0}), nullptr)) << row;
    EXPECT_TRUE(s.log.empty()) << row;
    EXPECT_TRUE(s.scene.context.LockedFrames().empty()) << row;
  }
}

// Cells count y upward from the last string of the board, so {0, 2} in the column of four is the
// second string from the top.
struct RocketCase {
  std::vector<std::string> board;
  Vector2Int origin;
  EBombType rocket;
};

TEST(BlockMatchController, AFourMergesIntoTheOriginAndPutsTheRocketThereWhenTheMergeEnds) {
  // A row of four clears a column: a vertical rocket; a column of four a horizontal one.
  for (const RocketCase& c : {RocketCase{{"RRRR"}, {1, 0}, EBombType::VERTICAL},
                              RocketCase{{"R", "R", "R", "R"}, {0, 2}, EBombType::HORIZONTAL}}) {
    MatchScene s(c.board);
    IBlockModel& origin = s.At(c.origin);
    ASSERT_TRUE(s.controller.TryMatch(origin, nullptr));
    EXPECT_EQ(s.log, (std::vector<std::string>{"found"})) << "no plain-match sound";
    EXPECT_EQ(s.audio.played, (std::vector<ECoreAudio>{ECoreAudio::BOOSTER_COMBO_SPAWN}));
    EXPECT_EQ(s.views.View(origin)->dopOrders, (std::vector<std::int32_t>{500}));
    ASSERT_EQ(s.merge.calls, 1);
    EXPECT_EQ(s.merge.center, s.views.TransformPosition(c.origin));
    EXPECT_EQ(s.merge.blocks.size(), 4u);
    EXPECT_TRUE(s.merge.animatedAlpha) << "nothing counts toward a goal";
    for (IBlockModel* block : s.merge.blocks) {
      EXPECT_TRUE(s.Locked(block->Position()));
      EXPECT_FALSE(block->Destroyed()) << "hit only when the merge ends";
    }
    // Copied before merged() runs: the chips leave the board then, and their pointers must not be
    // read afterwards.
    std::vector<Vector2Int> cells;
    for (IBlockModel* block : s.merge.blocks) cells.push_back(block->Position());

    s.merge.merged();
    // Looked up again, because origin still refers to the chip whose place the special has taken.
    IBlockModel& special = s.At(c.origin);
    EXPECT_EQ(special.CurrentType(), EBlockType::BOMB);
    EXPECT_EQ(special.Bomb(), c.rocket);
    ASSERT_EQ(s.attacher.attached.size(), 1u);
    EXPECT_EQ(s.attacher.attached[0], std::make_pair(EVisualEffectType::BLOCK_GLOWING, &special));
    for (Vector2Int cell : cells) EXPECT_FALSE(s.Locked(cell));
    for (Vector2Int cell : cells)
      if (cell != c.origin) {
        EXPECT_EQ(s.model().GetBlockOrDefault(cell), nullptr);
      }

    // Shielded for its ignore window, whether or not it is hit meanwhile.
    EXPECT_TRUE(s.scene.ignores.IsIgnore(&special));
    ASSERT_EQ(s.fibers.timers.size(), 1u);
    EXPECT_FLOAT_EQ(s.fibers.timers[0].first, MatchScene::Settings()._bonusMatchTime);
    // The fake keeps the timer until told to run it, so the shield can be checked on both sides of
    // its window without stepping time.
    s.fibers.RunTimers();
    EXPECT_FALSE(s.scene.ignores.IsIgnore(&special));
  }
}

// The origin's chip has to be gone before the special can take its cell. The cells open last,
// since an earlier opening would announce them as free while their contents were still changing.
TEST(BlockMatchController, TheMergeEndDamagesThenPutsTheSpecialThenOpensTheCells) {
  MatchScene s({"RRRR"});
  ASSERT_TRUE(s.controller.TryMatch(s.At({0, 0}), nullptr));
  // Drops the entry TryMatch logged. The finish entry below still arrives through the scene's own
  // subscription.
  s.log.clear();
  // Repeats in a row are logged once, so hits on several blocks give one damage entry, while a
  // cell freed between two hits would still show as damage, free, damage. Puts are not folded, so
  // a second special would fail the comparison.
  s.subs += s.scene.door.OnBlockDamage.Subscribe([&](IBlockModel&, const BlockDamageInfo&) {
    if (s.log.empty() || s.log.back() != "damage") s.log.push_back("damage");
  });
  s.subs += s.model().OnBlockPut.Subscribe([&](IBlockModel&) { s.log.push_back("put"); });
  s.subs += s.scene.context.OnChangeStateFrame.Subscribe([&](Vector2Int, EModelState state) {
    if (state == EModelState::Free && (s.log.empty() || s.log.back() != "free")) s.log.push_back("free");
  });
  s.merge.merged();
  EXPECT_EQ(s.log, (std::vector<std::string>{"finish", "damage", "put", "free"}));
}

TEST(BlockMatchController, AnOriginTheMatchDoesNotDestroyLeavesTheSpecialToASeededDraw) {
  // The iced chip at (2, 0) takes two hits; the special goes to one of the three others.
  std::set<std::int32_t> chosen;
  // Two scenes are built from the same seed and must agree on the centre, which shows that the
  // draw can be repeated.
  for (std::int32_t seed = 1; seed <= 12; ++seed) {
    MatchScene first({"RRIR"}, true, seed);
    MatchScene twin({"RRIR"}, true, seed);
    ASSERT_TRUE(first.controller.TryMatch(first.At({2, 0}), nullptr));
    ASSERT_TRUE(twin.controller.TryMatch(twin.At({2, 0}), nullptr));
    EXPECT_EQ(first.merge.center, twin.merge.center) << "seed " << seed;
    EXPECT_EQ(first.merge.blocks.size(), 3u) << "the iced chip does not fly";
    // The centre's x is the column here, so it tells which cell was drawn: 0, 1 or 3.
    const auto x = static_cast<std::int32_t>(first.merge.center.x);
    EXPECT_NE(x, 2) << "seed " << seed;
    chosen.insert(x);
    first.merge.merged();
    EXPECT_EQ(first.At({x, 0}).Bomb(), EBombType::VERTICAL) << "seed " << seed;
    EXPECT_EQ(first.At({2, 0}).CurrentType(), EBlockType::CHIP) << "its ice is gone, the chip stays";
  }
  EXPECT_GT(chosen.size(), 1u) << "the draw varies with the seed";
}

// Four in a row would earn a rocket, but ice keeps each chip in its cell, so no cell is left for
// it. The controller then damages at once, which is why finish follows found without a call to
// merged().
TEST(BlockMatchController, AShapeOfBlocksTheMatchCannotDestroyIsOnlyDamaged) {
  MatchScene s({"IIII"});
  ASSERT_TRUE(s.controller.TryMatch(s.At({0, 0}), nullptr));
  EXPECT_EQ(s.log, (std::vector<std::string>{"found", "finish"}));
  EXPECT_EQ(s.merge.calls, 0) << "no special without a cell to put it in";
  for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(s.At({x, 0}).CurrentType(), EBlockType::CHIP) << x;
}

TEST(BlockMatchController, GoalBlocksAreNotFadedAndHoldTheirCellsForTheGoalTime) {
  {
    MatchScene s({"RRRR"});
    // Goals must be set before TryMatch, because the fading flag and the lock times are already
    // settled when that call returns.
    s.goals.goalChips = {EChipType::RED};
    s.controller.TryMatch(s.At({0, 0}), nullptr);
    EXPECT_FALSE(s.merge.animatedAlpha);
  }
  MatchScene s({"RRRG"});
  s.goals.goalChips = {EChipType::RED};
  s.controller.TryMatch(s.At({0, 0}), nullptr);
  for (std::int32_t x = 0; x < 3; ++x) {
    // Read before time is stepped, so TimeUnlock still holds the full time the lock was given.
    const DataLockedFrame* lock = s.scene.context.GetFrameStateFull({x, 0});
    ASSERT_NE(lock, nullptr) << x;
    EXPECT_FLOAT_EQ(lock->TimeUnlock, MatchScene::Settings()._goalTryMatchBlockTime) << x;
  }
}

// waitFor names the cell whose block should be returned; nullopt stands for a null answer, meaning
// there is nothing to wait for.
struct WaitCase {
  const char* name;
  std::vector<std::string> board;
  std::vector<Vector2Int> moving;  // cells in the Swap state: blocks still on their way
  Vector2Int origin;
  std::optional<Vector2Int> waitFor;
};

TEST(BlockMatchController, WaitsForABlockOfItsColourStillOnItsWayUnlessSixAlreadyMatch) {
  // In the first case (0, 0) and (0, 1) are a pair, and the mover at (0, 2) would make three. In
  // the third the mover at (3, 1) stands above the hole (3, 0), which adjoins the row; with # in
  // place of that hole nothing is awaited. A mover inside a row of four is awaited although the
  // other three match already. In the sixth the row and column share a corner, seven blocks in
  // all, and the six without the mover are enough.
  const std::vector<WaitCase> cases = {
      {"a moving block joins a pair", {"R", "R", "R"}, {{0, 2}}, {0, 0}, Vector2Int{0, 2}},
      {"a moving block one hole from a pair", {"R", ".", "R", "R"}, {{0, 3}}, {0, 0}, std::nullopt},
      {"a moving block beside a hole of the group", {"...R", "RRR."}, {{3, 1}}, {0, 0}, Vector2Int{3, 1}},
      {"the hole is no playable cell", {"###R", "RRR#"}, {{3, 1}}, {0, 0}, std::nullopt},
      {"a moving block of the group", {"RRRR"}, {{3, 0}}, {0, 0}, Vector2Int{3, 0}},
      {"a five and a three already match", {"R....", "R....", "RRRRR"}, {{4, 0}}, {0, 0}, std::nullopt},
      {"nothing moves", {"RRRR"}, {}, {0, 0}, std::nullopt},
      {"no colour to match", {"XRR"}, {{2, 0}}, {0, 0}, std::nullopt},
  };
  for (const WaitCase& c : cases) {
    MatchScene s(c.board);
    for (Vector2Int cell : c.moving) s.scene.context.SetFrameState(cell, EModelState::Swap, nullptr);
    IBlockModel* waited = s.controller.GetWaitBlockTryMatch(s.At(c.origin));
    if (c.waitFor)
      EXPECT_EQ(waited, s.model().GetBlockOrDefault(*c.waitFor)) << c.name;
    else
      EXPECT_EQ(waited, nullptr) << c.name;
  }
}

TEST(BlockMatchLineDetector, AnOriginInALockedCellHasNoLines) {
  MatchScene s({"RRR", "R.."});
  // The origin begins a row of three and tops a column of two. Both are returned, so a line may be
  // shorter than a match at this stage.
  EXPECT_EQ(s.search.detector.FindLines(s.At({0, 1})).size(), 2u);
  s.scene.context.SetFrameState({0, 1}, EModelState::Lock, nullptr);
  EXPECT_TRUE(s.search.detector.FindLines(s.At({0, 1})).empty());
  // Freed first, so that Swap is set on an open cell and not on top of the lock.
  s.scene.context.SetFrameState({0, 1}, EModelState::Free, nullptr);
  s.scene.context.SetFrameState({0, 1}, EModelState::Swap, nullptr);
  EXPECT_EQ(s.search.detector.FindLines(s.At({0, 1})).size(), 2u) << "a swap does not stop matching";
}

}  // namespace
