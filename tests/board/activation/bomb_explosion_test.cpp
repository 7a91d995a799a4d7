// The rocket and bomb explosion executor: waves dealt one step apart, each wave's cells held
// until the next one, the explosion's start and end announced once, the effect and sound of
// its settings, and explosions dropped when a level starts loading.
#include <gtest/gtest.h>

#include <set>

#include "board/activation/activation_scene.h"
#include "board/activation/explosion/bomb_explosion_controller.h"
#include "engine/core/log.h"

namespace {

using namespace activation_test;

// Per fixed step after the firing: the cells hit in that step and the cells the executor
// holds after it, until the board has settled.
struct Timeline {
  // One entry per step, with cells separated by spaces in the order they were hit. An empty string
  // is a step without hits.
  std::vector<std::string> hits;
  // Built the same way but sorted by cell, so its order can differ from the hits: the wave hit as
  // "3,0 1,0" is held as "1,0 3,0".
  std::vector<std::string> held;
};

// Steps the scene until it is no longer busy, at most 40 times, so an explosion that never ends
// can't hang the test. It clears the scene's hit list before each step, so hits collected earlier
// are lost.
Timeline RunToTheEnd(ActivationScene& scene, const BombExplosionController& executor) {
  Timeline t;
  for (int i = 0; i < 40 && scene.Busy(); ++i) {
    scene.hits.clear();
    scene.Step();
    std::string hit, held;
    for (const auto& h : scene.hits) hit += (hit.empty() ? "" : " ") + h;
    std::set<Vector2Int> cells;
    // Counts only locks owned by this executor that have no release time, which a negative
    // RunTimeUnlock marks. Locks on a timer, such as the one on the rocket's own cell, are left
    // out.
    for (const auto& [cell, frame] : scene.context->LockedFrames())
      if (frame.RunClient == &executor && frame.RunTimeUnlock < 0.0f) cells.insert(cell);
    for (Vector2Int c : cells) held += (held.empty() ? "" : " ") + Cell(c);
    t.hits.push_back(hit);
    t.held.push_back(held);
  }
  return t;
}

// In GGhGG the rocket at x = 2 hits 3 and 1 in the third step, then 4 and 0 in the fourth. The
// second wave takes over the hold from the first. With no wave after it, it stays held through the
// fifth step and is free in the sixth.
TEST(BombExplosion, ARocketSweepsItsRowCellByCellAndHoldsEachWaveUntilTheNext) {
  struct Case {
    const char* what;
    std::string row;
    Vector2Int rocket;
    std::vector<std::string> hits;
    std::vector<std::string> held;
  };
  const Case cases[] = {
      {"in the middle of a row",
       "GGhGG",
       {2, 0},
       {"", "", "3,0 1,0", "4,0 0,0", "", ""},
       {"", "", "1,0 3,0", "0,0 4,0", "0,0 4,0", ""}},
      {"at the right edge",
       "GGGh",
       {3, 0},
       {"", "", "2,0", "1,0", "0,0", "", ""},
       {"", "", "2,0", "1,0", "0,0", "0,0", ""}},
  };
  for (const Case& c : cases) {
    ActivationScene scene({c.row}, OneWavePerStep());
    auto& executor = scene.scope.Resolve<BombExplosionController>();
    ASSERT_TRUE(scene.single->TryActivate(*scene.At(c.rocket)));
    // Read before the first step, while the rocket's cell is already locked by time. That lock is
    // why the cell never shows up in the held lists.
    EXPECT_TRUE(scene.context->IsLockFrameOnTime(c.rocket)) << c.what << ": the rocket's own cell waits on its timer";
    const Timeline t = RunToTheEnd(scene, executor);
    // The expected lists are only the beginning of the timeline, as the board may take longer to
    // settle. This check must stop the test on a shorter one, or the ranges below would run past
    // its end.
    ASSERT_GE(t.hits.size(), c.hits.size()) << c.what;
    EXPECT_EQ(std::vector<std::string>(t.hits.begin(), t.hits.begin() + c.hits.size()), c.hits) << c.what;
    EXPECT_EQ(std::vector<std::string>(t.held.begin(), t.held.begin() + c.held.size()), c.held) << c.what;
    EXPECT_FALSE(executor.HaveAnimations()) << c.what;
    EXPECT_FALSE(scene.Busy()) << c.what;
    // The rocket's own cell is part of the loop, so it must be empty as well.
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(c.row.size()); ++x)
      EXPECT_EQ(scene.At({x, 0}), nullptr) << c.what << ": cell " << x;
  }
}

// The bracket collects each start or end notice with its record, and the waves collect the record
// they were dealt with. Comparing the shared pointers proves that one object travels through the
// whole explosion, so a listener can match waves to their explosion by pointer.
TEST(BombExplosion, StartAndEndAreAnnouncedOnceWithOneRecordAroundEveryWave) {
  ActivationScene scene({"GGGGG", "GGsGG", "GGGGG"}, OneWavePerStep());
  std::vector<std::pair<std::shared_ptr<StartExplosionData>, bool>> bracket;
  std::vector<std::shared_ptr<StartExplosionData>> waves;
  auto a = scene.context->OnBlocksExplodeStart.Subscribe(
      [&](const std::shared_ptr<StartExplosionData>& e, bool start) { bracket.emplace_back(e, start); });
  auto b =
      scene.door->OnBlocksExplode.Subscribe([&](const std::shared_ptr<StartExplosionData>& e, const ExplosionWave&) {
        // Exactly one entry means the start has been announced and the end has not.
        EXPECT_EQ(bracket.size(), 1u) << "every wave lies inside the bracket";
        waves.push_back(e);
      });
  // After the explosion this pointer is only compared with the one in the record, never followed.
  IBlockModel* bomb = scene.At({2, 1});
  ASSERT_TRUE(scene.single->TryActivate(*bomb));
  scene.Settle();
  ASSERT_EQ(bracket.size(), 2u);
  EXPECT_TRUE(bracket[0].second);
  EXPECT_FALSE(bracket[1].second);
  EXPECT_EQ(bracket[0].first, bracket[1].first);
  const StartExplosionData& record = *bracket[0].first;
  EXPECT_EQ(record.StartPosition, (Vector2Int{2, 1}));
  EXPECT_EQ(record.Activeted.get(), bomb);
  EXPECT_EQ(record.ToolActivatedType, EToolType::NONE);
  EXPECT_EQ(record.FinishAirplaneBlocType, EBlockType::CHIP);
  EXPECT_EQ(waves.size(), 4u) << "the bomb diamond's four waves";
  for (const auto& w : waves) EXPECT_EQ(w, bracket[0].first);
}

// The effect and sound are asked for during the activation itself: everything here is checked
// without a single step.
TEST(BombExplosion, ShowsTheEffectAndPlaysTheSoundOfItsKindAtTheSpecialsCell) {
  struct Case {
    char special;
    EVisualEffectType effect;
    ECoreAudio sound;
  };
  const Case cases[] = {
      {'h', EVisualEffectType::ROCKET_HORIZONTAL_EXPLOSION, ECoreAudio::ROCKET},
      {'v', EVisualEffectType::ROCKET_VERTICAL_EXPLOSION, ECoreAudio::ROCKET},
      {'s', EVisualEffectType::BOMB_EXPLOSION, ECoreAudio::SMALL_BOMB},
      {'b', EVisualEffectType::BOMB_EXPLOSION_HUGE, ECoreAudio::BOMB},
  };
  for (const Case& c : cases) {
    ActivationScene scene({"GGG", std::string("G") + c.special + "G", "GGG"});
    ASSERT_TRUE(scene.single->TryActivate(*scene.At({1, 1})));
    EXPECT_EQ(scene.effects.requested, std::vector<EVisualEffectType>{c.effect}) << c.special;
    EXPECT_EQ(scene.audio.played, std::vector<ECoreAudio>{c.sound}) << c.special;
    ASSERT_EQ(scene.effects.given.size(), 1u);
    const auto& transform = scene.effects.given[0]->Owner().GetTransform();
    // Cell (1, 1) maps to position (1, 1), one unit per cell.
    EXPECT_EQ(scene.effects.given[0]->Position().x, 1.0f);
    EXPECT_EQ(scene.effects.given[0]->Position().y, 1.0f);
    // The vertical rocket has an effect of its own, so no effect is rotated to fit the direction.
    EXPECT_EQ(transform.localEulerAngles.z, 0.0f);
    EXPECT_EQ(transform.localScale.x, 1.0f);
  }
  // With no effect pool the show part has nothing to give out, yet the waves must still clear the
  // neighbours.
  ActivationScene noPool({"GhG"});
  noPool.effects.hasPool = false;
  ASSERT_TRUE(noPool.single->TryActivate(*noPool.At({1, 0})));
  noPool.Settle();
  EXPECT_EQ(noPool.At({0, 0}), nullptr) << "without its effect the explosion still runs";
}

// Dropping an explosion is not the same as finishing it: neither the end notice nor the caller's
// callback may come, because both would act on a level that is being replaced.
TEST(BombExplosion, ALevelStartingToLoadDropsRunningExplosionsWithoutTheirEnd) {
  ActivationScene scene({"GGhGG"}, OneWavePerStep());
  auto& executor = scene.scope.Resolve<BombExplosionController>();
  int ends = 0, callbacks = 0;
  auto sub = scene.context->OnBlocksExplodeStart.Subscribe(
      [&](const std::shared_ptr<StartExplosionData>&, bool start) { ends += start ? 0 : 1; });
  // Calls the executor directly and not through the activation, because only this way can the test
  // pass a callback and see that it is never called.
  executor.ActivateBombExplosion(
      *scene.At({2, 0}), nullptr,
      *scene.scope.Resolve<IBlockExplosionDataProvider>().GetExplosionData(EBombType::HORIZONTAL),
      [&] { ++callbacks; });
  // After three steps the first wave has hit x = 1 and x = 3, and the wave for x = 0 and x = 4 is
  // still due. The survival of x = 0 then shows that the second wave was dropped.
  scene.Step(3);
  EXPECT_TRUE(executor.IsWorkContext());
  executor.OnLevelLoadingStart();
  EXPECT_FALSE(executor.IsWorkContext());
  scene.Step(5);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_NE(scene.At({0, 0}), nullptr) << "no further wave";
}

// Two bombs in opposite corners set off the specials in their reach, so several explosions overlap
// near edges and holes. The log is watched from before the scene is built, which counts errors
// during its setup too.
TEST(BombExplosion, ExplosionsOverAHalfEmptyBoardStayInsideIt) {
  int errors = 0;
  auto log = engine::Log::OnMessage().Subscribe(
      [&](engine::LogLevel level, const std::string&) { errors += level >= engine::LogLevel::Error ? 1 : 0; });
  // Holes in the frame, empty cells and specials on every edge.
  ActivationScene scene({"b.#G.h", "G#..Gv", "..s#..", "hG.#.b", "v..G#s"}, OneWavePerStep());
  std::vector<Vector2Int> reached;
  auto sub =
      scene.door->OnBlocksExplode.Subscribe([&](const std::shared_ptr<StartExplosionData>&, const ExplosionWave& wave) {
        // Takes every entry of a wave, including those for empty cells, so the bounds check covers
        // more than the blocks that were hit.
        for (const auto& e : wave) reached.push_back(e.Position);
      });
  // The top row of the drawing has the highest y: (0, 4) is the huge bomb at the top left and (5,
  // 0) the small bomb at the bottom right.
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({0, 4})));
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({5, 0})));
  EXPECT_LT(scene.Settle(), 500);
  // One step beyond settling, so a repeated announcement in it would raise the count to 2.
  scene.Step();
  EXPECT_EQ(scene.settled, 1) << "the board settled once, after the last wave";
  EXPECT_EQ(errors, 0);
  ASSERT_FALSE(reached.empty());
  for (Vector2Int p : reached) EXPECT_TRUE(scene.board.model.CheckBounds(p)) << Cell(p);
  // Every lock still present is reported with its cell, whoever owns it.
  for (const auto& [cell, frame] : scene.context->LockedFrames()) ADD_FAILURE() << "left locked: " << Cell(cell);
}

}  // namespace
