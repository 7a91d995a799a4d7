// Holds of damaged blocks ending on the fixed step, the cell lock of a surviving block, and
// the kinds of protection of the ignore service.
#include <gtest/gtest.h>

#include "board/activation/activation_test_support.h"

namespace {

using namespace activation_test;

// The counts fit a fixed step of about 0.02 s: 0.15 s runs out in the eighth step and 0.1 s in the
// fifth, so the block is still held after 7 or 4.
TEST(DamageHold, AHitBlockIsHeldForItsLayersTimeAndKeepsTheBoardBusyMeanwhile) {
  struct Case {
    const char* row;
    EBlockType heldAs;
    int heldSteps;  // fixed steps during which the block is still held
  };
  // The game's timings: boxes and ice 0.15 s, anything else 0.1 s.
  for (const Case c : {Case{"X", EBlockType::BOX, 7}, Case{"I", EBlockType::ICE, 7}, Case{"O", EBlockType::COCOS, 4}}) {
    DamageScene scene({c.row});
    IBlockModel* block = scene.At({0, 0});
    scene.door.DealDamage(block, 1);
    EXPECT_TRUE(scene.holds.IsBlockTypeDamage(*block, c.heldAs)) << c.row;
    scene.Step(c.heldSteps);
    EXPECT_TRUE(scene.holds.IsWorkContext()) << c.row;
    // Subscribed just before the last step, so the count proves that the release comes in exactly
    // that step.
    int released = 0;
    scene.subs += scene.holds.OnRemoveBlockStateDamage.Subscribe([&](IBlockModel&) { ++released; });
    scene.Step();
    EXPECT_FALSE(scene.holds.IsBlockDamage(*block)) << c.row;
    EXPECT_FALSE(scene.holds.IsWorkContext()) << c.row;
    EXPECT_EQ(released, 1) << c.row;
  }
}

TEST(DamageHold, ABlockWithoutAViewIsLetGoWithinItsHold) {
  // Reports a position for one chosen block only, so the others count as having no view. The
  // remaining overrides just complete the interface.
  struct Views : IBlockViewProgress {
    std::optional<engine::Vec3> ViewPosition(const IBlockModel& block) const override {
      return &block == shown ? std::optional<engine::Vec3>(engine::Vec3{}) : std::nullopt;
    }
    bool MoveViewToward(const IBlockModel&, engine::Vec3, float) override { return true; }
    void SetViewVisible(const IBlockModel&, bool) override {}
    const IBlockModel* shown = nullptr;
  } views;
  DamageScene scene({"XX"});
  views.shown = scene.At({1, 0});
  std::vector<std::string> events;
  scene.subs += scene.holds.OnAddBlockStateDamage.Subscribe(
      [&](IBlockModel& b, EBlockType) { events.push_back("hold " + Cell(b.Position())); });
  scene.subs += scene.holds.OnRemoveBlockStateDamage.Subscribe(
      [&](IBlockModel& b) { events.push_back("release " + Cell(b.Position())); });
  // Another release controller on the scene's own holds and timers, this one able to ask for
  // views.
  UnlockDamageController unlock(scene.holds, scene.timers, board_test::ContentBlocks().settings, &views);
  scene.holds.AddBlockDamage(*scene.At({0, 0}), EBlockType::BOX);
  // No step has run, so the release came during the call that added the hold.
  EXPECT_EQ(events, (std::vector<std::string>{"hold 0,0", "release 0,0"}));
  EXPECT_FALSE(scene.holds.IsWorkContext());
  scene.holds.AddBlockDamage(*scene.At({1, 0}), EBlockType::BOX);
  EXPECT_TRUE(scene.holds.IsBlockDamage(*scene.At({1, 0}))) << "a shown block waits its time";
  unlock.Dispose();
}

// Clearing drops the holds silently, as no block has really been let go. A block destroyed
// afterwards still raises one release, so a listener must accept a release for a block that is no
// longer held.
TEST(DamageHold, ClearForgetsWithoutEventsButAForgottenBlockDestroyedLaterIsStillReleased) {
  DamageScene scene({"X"});
  IBlockModel* box = scene.At({0, 0});
  int released = 0;
  scene.subs += scene.holds.OnRemoveBlockStateDamage.Subscribe([&](IBlockModel&) { ++released; });
  scene.holds.AddBlockDamage(*box, EBlockType::BOX);
  scene.holds.Clear();
  EXPECT_EQ(released, 0);
  EXPECT_FALSE(scene.holds.IsBlockDamage(*box));
  box->Destroy();
  EXPECT_EQ(released, 1);
}

// The type is fixed by the first hold: after ICE and then CHIP the block is still held as ICE,
// with one event and one entry in the list of cells.
TEST(DamageHold, ASecondHoldKeepsTheFirstTypeAndRaisesNothing) {
  DamageScene scene({"X"});
  IBlockModel* box = scene.At({0, 0});
  int added = 0;
  scene.subs += scene.holds.OnAddBlockStateDamage.Subscribe([&](IBlockModel&, EBlockType) { ++added; });
  scene.holds.AddBlockDamage(*box, EBlockType::ICE);
  scene.holds.AddBlockDamage(*box, EBlockType::CHIP);
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(scene.holds.IsBlockTypeDamage(*box, EBlockType::ICE));
  EXPECT_FALSE(scene.holds.IsBlockTypeDamage(*box, EBlockType::CHIP));
  EXPECT_EQ(scene.holds.LockPositionBlocks(), (std::vector<Vector2Int>{{0, 0}}));
}

// Removing a hold doesn't cancel its timer. The first, started at step 0, runs out at step 8 and
// releases the second hold, whose own timer would have lasted until step 12.
TEST(DamageHold, AFirstTimerReleasesAHoldRenewedBeforeItRunsOut) {
  DamageScene scene({"X"});
  IBlockModel* box = scene.At({0, 0});
  scene.holds.AddBlockDamage(*box, EBlockType::BOX);  // 0.15 s
  scene.Step(4);
  scene.holds.RemoveBlockDamage(*box);
  scene.holds.AddBlockDamage(*box, EBlockType::BOX);
  scene.Step(4);
  EXPECT_FALSE(scene.holds.IsBlockDamage(*box)) << "released by the first timer, 8 steps after it started";
}

// The left box locks its free cell with a timer. The right cell already belongs to the swap, and
// the damage must change neither its owner nor its kind of lock, or the cell could open before the
// swap is done.
TEST(DamageHold, ASurvivingBlocksFreeCellIsLockedForItsTypesTimeAndALockedCellIsLeftAlone) {
  struct Owner : IContextClient {
  } swap;
  DamageScene scene({"XX"});
  scene.context.SetFrameState({1, 0}, EModelState::Lock, &swap);
  scene.door.DealDamage(scene.At({0, 0}), 1);
  scene.door.DealDamage(scene.At({1, 0}), 1);
  EXPECT_TRUE(scene.context.IsLockFrameOnTime({0, 0}));
  EXPECT_FALSE(scene.context.IsLockFrameOnTime({1, 0})) << "the swap's lock stays plain";
  EXPECT_EQ(scene.context.GetFrameStateFull({1, 0})->RunClient, &swap);
  // Boxes lock their cell for 0.2 s.
  scene.Step(10);
  EXPECT_EQ(scene.context.GetFrameState({0, 0}), EModelState::Lock);
  // The lock is still there after ten steps and ends in the eleventh, so the cell stays closed a
  // little longer than the box's own hold of eight steps.
  scene.Step();
  EXPECT_EQ(scene.context.GetFrameState({0, 0}), EModelState::Free);
}

// Two points take all the health of a fresh box. A lock would only keep an empty cell closed.
TEST(DamageHold, ADestroyedBlockLocksNoCell) {
  DamageScene scene({"X"});
  scene.door.DealDamage(scene.At({0, 0}), 2);
  EXPECT_EQ(scene.At({0, 0}), nullptr);
  EXPECT_TRUE(scene.context.LockedFrames().empty());
}

// All four kinds can be added, but only Match and Damage make a block ignored. A null block is
// accepted by the query and is never ignored.
TEST(IgnoreDamage, OnlyMatchAndDamageProtectAndEachKindIsEmptiedOnItsOwn) {
  DamageScene scene({"RGBY"});
  IBlockModel *match = scene.At({0, 0}), *damage = scene.At({1, 0}), *change = scene.At({2, 0}),
              *none = scene.At({3, 0});
  scene.ignores.AddBlockIgnoreDamage(*match, IgnoreType::Match);
  scene.ignores.AddBlockIgnoreDamage(*damage, IgnoreType::Damage);
  scene.ignores.AddBlockIgnoreDamage(*change, IgnoreType::Change);
  scene.ignores.AddBlockIgnoreDamage(*none, IgnoreType::None);
  EXPECT_TRUE(scene.ignores.IsIgnore(match));
  EXPECT_TRUE(scene.ignores.IsIgnore(damage));
  EXPECT_FALSE(scene.ignores.IsIgnore(change));
  EXPECT_FALSE(scene.ignores.IsIgnore(none));
  EXPECT_FALSE(scene.ignores.IsIgnore(nullptr));
  // Lists only the blocks under Damage. The one protected by Match is ignored as well but does not
  // appear here.
  EXPECT_EQ(scene.ignores.GetIterateIgnoreDamage(), std::vector<IBlockModel*>{damage});
  scene.ignores.RemoveIgnoreDamage(IgnoreType::Match);
  EXPECT_FALSE(scene.ignores.IsIgnore(match));
  EXPECT_TRUE(scene.ignores.IsIgnore(damage));
  // All empties the remaining kinds at once, here the one under Damage that survived the removal
  // of Match.
  scene.ignores.RemoveIgnoreDamage(IgnoreType::All);
  EXPECT_FALSE(scene.ignores.IsIgnore(damage));
}

}  // namespace
