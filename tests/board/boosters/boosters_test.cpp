/*
 * Runs the booster spawner, the controller that adds boosters at the start of a level, and the
 * controller that fires the remaining specials, on small boards written as text. Rows are listed
 * from the top down, so the last string is y = 0. Work is spread over fixed steps of 0.02 s: a
 * test queues boosters or starts firing, steps the board until a callback or a busy flag reports
 * the end, then compares cells, events and requested effects. Chip choice is seeded, so the tests
 * expect exact cells only where the rules leave one choice, or compare two equal runs.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "board/fakes/reward_fakes.h"
#include "board/model/block_model.h"
#include "fakes/log_capture.h"

namespace {

using namespace board;
using activation_test::Cell;
using board::testing::BoosterBoard;

// Alternates the kinds, starting with a horizontal rocket: Rockets(3) gives horizontal, vertical,
// horizontal.
std::deque<BoostSpawnModel> Rockets(int n) {
  std::deque<BoostSpawnModel> queue;
  for (int i = 0; i < n; ++i)
    queue.push_back({EBlockType::BOMB, i % 2 == 0 ? EBombType::HORIZONTAL : EBombType::VERTICAL});
  return queue;
}

// Cells of the board's boosters, in board order.
std::vector<std::string> BoosterCells(const BoosterBoard& b) {
  std::vector<std::string> cells;
  // Specials that were on the board from the start are included, so expected counts must add them
  // to the newly placed ones.
  for (IBlockModel* block : b.board.board.model.IterateLevel())
    if (block && (block->CurrentType() == EBlockType::BOMB || block->CurrentType() == EBlockType::RAINBOW))
      cells.push_back(Cell(block->Position()));
  return cells;
}

TEST(BoostSpawner, PutsEachBoosterOnADrawnPlainChipAfterItsEffectAndPacesThem) {
  // Box, ice over a chip, and a rocket are no plain chips.
  const std::vector<std::string> rows = {"RGXB", "IhGY", "BRGY"};
  BoosterBoard b(rows);
  std::vector<int> spawnSteps;
  int step = 0;
  auto sub = b.spawner->OnSpawn.Subscribe([&] { spawnSteps.push_back(step); });
  int finished = 0;
  // The first call stores the queue and the second places it, so they must come in this order.
  b.spawner->SetFinishSpawn(Rockets(3));
  b.spawner->FinishSpawn([&] { ++finished; });
  // The cap of 200 steps is 4 s; a placement that never ends then fails the assertion below
  // instead of hanging the run.
  while (finished == 0 && step < 200) {
    b.Step();
    ++step;
  }
  ASSERT_EQ(finished, 1);
  ASSERT_EQ(spawnSteps.size(), 3u);
  // 0.5 s after each effect, the effects 0.2 s apart (steps of 0.02 s; one frame to start).
  EXPECT_NEAR(spawnSteps[0], 26, 2);
  // 0.2 s is 10 steps. The half-second waits overlap, so the boosters land at about steps 26, 36
  // and 46, not 25 steps apart.
  EXPECT_NEAR(spawnSteps[1] - spawnSteps[0], 10, 1);
  EXPECT_NEAR(spawnSteps[2] - spawnSteps[1], 10, 1);
  EXPECT_TRUE(b.spawner->BoostsToSpawn().empty());
  EXPECT_EQ(b.board.effects.requested.size(), 3u);
  const auto cells = BoosterCells(b);
  EXPECT_EQ(cells.size(), 4u) << "three new rockets and the one that was there";
  EXPECT_EQ(b.board.KindAt({2, 2}), 'o') << "the box stays";
  EXPECT_NE(b.board.At({0, 1})->CurrentType(), EBlockType::BOMB) << "the iced chip stays";
  EXPECT_EQ(std::count(b.board.audio.played.begin(), b.board.audio.played.end(), ECoreAudio::PREBOOST_SPAWN), 3);

  // The same seed and the same board give the same cells.
  BoosterBoard again(rows);
  int finishedAgain = 0;
  again.spawner->SetFinishSpawn(Rockets(3));
  again.spawner->FinishSpawn([&] { ++finishedAgain; });
  again.StepWhile([&] { return finishedAgain == 0; });
  // Both boards draw the same number of times from the same start, so any extra draw in only one
  // of the runs would show up here.
  EXPECT_EQ(BoosterCells(again), cells);
}

TEST(BoostSpawner, MoreBoostersThanChipsDropsTheRestAndWithoutAnEffectReplacesAtOnce) {
  // Only R and G are plain chips, so two of the five boosters find a place; the other three are
  // dropped and the end is still reported.
  BoosterBoard b({"RXG", "XXX"});
  // With no effect to wait for, the half-second delay before the replacement falls away.
  b.board.effects.hasPool = false;
  int spawned = 0;
  int finished = 0;
  auto sub = b.spawner->OnSpawn.Subscribe([&] { ++spawned; });
  b.spawner->SetFinishSpawn(Rockets(5));
  b.spawner->FinishSpawn([&] { ++finished; });
  b.Step(2);
  EXPECT_EQ(spawned, 1) << "the first chip turns at the routine's first step";
  b.StepWhile([&] { return finished == 0; });
  EXPECT_EQ(spawned, 2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(b.spawner->BoostsToSpawn().empty());
}

TEST(BoostSpawner, SpawnPointsComeFirstAndReservedCellsLast) {
  struct Case {
    const char* name;
    std::vector<BoosterSpawnerData> points;
    int boosters;
    std::vector<std::string> expected;  // booster cells, in board order
  };
  // R chips at (0,1) (1,1) (2,1); I ice over a chip at (0,0); G chips at (1,0) (2,0).
  const std::vector<std::string> rows = {"RRR", "IGG"};
  // The flag marks a point as preferred (true) or reserved (false). In the second case four of the
  // five free chips are reserved, which leaves (0,1) as the whole pool. In the third, one booster
  // takes (0,1) and the other two go to drawn reserved cells; the empty expected list means that
  // only the count and (0,1) are checked.
  const Case cases[] = {
      {"a preferred point with a chip takes the booster", {{{2, 1}, true}}, 1, {"2,1"}},
      {"an iced preferred point gives none: a pool chip instead, not a reserved one",
       {{{0, 0}, true}, {{1, 1}, false}, {{2, 1}, false}, {{1, 0}, false}, {{2, 0}, false}},
       1,
       {"0,1"}},
      {"reserved cells take what the pool cannot",
       {{{1, 1}, false}, {{2, 1}, false}, {{1, 0}, false}, {{2, 0}, false}},
       3,
       {}},
  };
  for (const Case& c : cases) {
    BoosterBoard b(rows);
    // Loads the same rows again, this time with the spawn points in the level data.
    b.Relevel(rows, [&](LevelData& data) { data.BoostersSpawning = c.points; });
    int finished = 0;
    std::deque<BoostSpawnModel> queue = Rockets(c.boosters);
    b.spawner->SpawnBoostsWithSpawnPoints(queue, [&] { ++finished; });
    b.StepWhile([&] { return finished == 0; });
    EXPECT_EQ(finished, 1) << c.name;
    const auto cells = BoosterCells(b);
    if (!c.expected.empty()) {
      EXPECT_EQ(cells, c.expected) << c.name;
    } else {
      EXPECT_EQ(cells.size(), 3u) << c.name;
      EXPECT_NE(std::find(cells.begin(), cells.end(), "0,1"), cells.end()) << c.name << ": the pool's chip first";
    }
  }
}

TEST(BoostSpawner, BoostersWithNoFreeChipStayWithTheCallerUnlessTheBoardHasNoneAtAll) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // I: a chip under ice
    std::size_t placed;
    // Zero does not mean that everything was placed: with no free chip at all the queue is emptied
    // too, although nothing was put on the board.
    std::size_t left;
  } cases[] = {
      {"two chips under ice, one free", {"RII"}, 1, 2},
      {"no free chip at all", {"III"}, 0, 0},
      {"chips to spare", {"RGB", "GBR"}, 3, 0},
  };
  for (const Case& c : cases) {
    BoosterBoard b(c.rows);
    fakes::LogCapture log;
    int finished = 0;
    std::deque<BoostSpawnModel> queue = Rockets(3);
    b.spawner->SpawnBoostsWithSpawnPoints(queue, [&] { ++finished; });
    // Checked before the first step: the queue is cut down within the call, not as the boosters
    // land.
    EXPECT_EQ(queue.size(), c.left) << c.name << ": what found no chip is the caller's";
    b.StepWhile([&] { return finished == 0; });
    EXPECT_EQ(finished, 1) << c.name;
    EXPECT_EQ(BoosterCells(b).size(), c.placed) << c.name;
    EXPECT_TRUE(log.lines.empty()) << c.name << ": nothing is logged";
  }
}

TEST(AddBoostsOnField, PreLevelBoostersWithNoFreeChipAreLeftOutSilently) {
  BoosterBoard b({"RII"});
  fakes::LogCapture log;
  int finished = 0;
  auto& adder = static_cast<AddBoostsOnFieldController&>(*b.adder);
  auto sub = adder.OnPreboostSpawnFinish.Subscribe([&] { ++finished; });
  // The true argument selects placement on spawn points, the path that leaves boosters without a
  // chip in the queue.
  adder.AddPreboostsOnField(Rockets(3), true);
  b.StepWhile([&] { return finished == 0; });
  EXPECT_EQ(BoosterCells(b).size(), 1u);
  EXPECT_TRUE(log.lines.empty()) << "nothing is logged";
}

TEST(BoostSpawner, AnEmptyQueueOnSpawnPointsFinishesWithinTheCallAndAResetStopsAPlacement) {
  BoosterBoard b({"RGB", "GBR"});
  int finished = 0;
  std::deque<BoostSpawnModel> none;
  b.spawner->SpawnBoostsWithSpawnPoints(none, [&] { ++finished; });
  // No step has run yet, so the callback came from inside the call; callers must be ready for
  // that.
  EXPECT_EQ(finished, 1);

  int spawned = 0;
  auto sub = b.spawner->OnSpawn.Subscribe([&] { ++spawned; });
  b.spawner->Spawn(Rockets(4), [&] { ++finished; });
  // 30 steps are 0.6 s: the first booster lands at about step 26 and the second is due at about
  // 36, so the reset falls between them.
  b.Step(30);
  ASSERT_EQ(spawned, 1);
  b.spawner->Dispose();
  b.Step(200);
  EXPECT_EQ(spawned, 1) << "no placement after the reset";
  // The count of 1 is still the one from the empty queue. Code that waits for this callback must
  // not rely on it after a Dispose().
  EXPECT_EQ(finished, 1) << "an interrupted placement never reports its end";
  EXPECT_EQ(BoosterCells(b).size(), 1u) << "what was put stays";
}

TEST(AddBoostsOnField, AnnouncesThePlacementAndPlaysTheStoredEffectsOneAfterAnother) {
  BoosterBoard b({"RGB", "GBR"});
  auto& adder = static_cast<AddBoostsOnFieldController&>(*b.adder);
  std::vector<std::string> log;
  auto s1 = adder.OnPreboostSpawnStart.Subscribe([&] { log.push_back("start"); });
  auto s2 = adder.OnPreboostSpawnFinish.Subscribe([&] { log.push_back("finish"); });
  auto s3 = b.spawner->OnSpawn.Subscribe([&] { log.push_back("spawn"); });
  adder.AddPreboostsOnActived({EVisualEffectType::BOOST_AIR_ACTIVES, EVisualEffectType::BOOST_AIR_ACTIVES});
  adder.AddPreboostsOnField(Rockets(1), false);
  // The start is announced within the call; the spawn and the finish need steps.
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  b.StepWhile([&] { return log.size() < 3; });
  EXPECT_EQ(log, (std::vector<std::string>{"start", "spawn", "finish"}));
  auto& effects = b.board.effects;
  auto airs = [&] {
    return std::count(effects.requested.begin(), effects.requested.end(), EVisualEffectType::BOOST_AIR_ACTIVES);
  };
  EXPECT_EQ(airs(), 1) << "the first effect starts with the finish";
  EXPECT_EQ(effects.given.back()->Position().x, 1.0f);
  // Ending the first effect requests the second inside this very call, with no step between.
  effects.given.back()->Deactivate();
  EXPECT_EQ(airs(), 2) << "the second starts when the first has ended";

  log.clear();
  adder.AddPreboostsOnField({}, true);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "finish"})) << "an empty queue on spawn points is done at once";
}

TEST(AddBoostsOnField, EveryPlacementsEndPlaysTheNextStoredEffectEvenWhileOnePlaysAndOneWithoutAPoolIsTakenOut) {
  BoosterBoard b({"RGB", "GBR", "BRG"});
  auto& adder = static_cast<AddBoostsOnFieldController&>(*b.adder);
  auto& effects = b.board.effects;
  int finished = 0;
  auto sub = adder.OnPreboostSpawnFinish.Subscribe([&] { ++finished; });
  const auto place = [&] {
    // Remembering the count makes each wait end with its own placement, not with an earlier one.
    const int before = finished;
    adder.AddPreboostsOnField(Rockets(1), false);
    b.StepWhile([&] { return finished == before; });
  };
  const auto air = EVisualEffectType::BOOST_AIR_ACTIVES;
  const auto other = EVisualEffectType::AIRPLANE_FINISH;
  adder.AddPreboostsOnActived({other, air, air});
  // The first placement ends while no effect can be had, so the entry at the front is used up
  // without playing and the two air effects remain.
  effects.hasPool = false;
  place();
  effects.hasPool = true;
  // Requests are recorded even when no effect is given, so the list is emptied to count from the
  // second placement on.
  effects.requested.clear();
  place();
  EXPECT_EQ(effects.requested.back(), air) << "the entry without an effect was taken out";
  const auto airs = [&] { return std::count(effects.requested.begin(), effects.requested.end(), air); };
  EXPECT_EQ(airs(), 1);
  place();
  EXPECT_EQ(airs(), 2) << "the next placement's end plays the next entry while the first still plays";
}

TEST(BoostSpawner, ABoosterWhoseChipWasBlownAwayStillTakesItsCell) {
  BoosterBoard b({"RGB", "GBR"});
  int spawned = 0;
  int finished = 0;
  auto sub = b.spawner->OnSpawn.Subscribe([&] { ++spawned; });
  b.spawner->SetFinishSpawn(Rockets(1));
  b.spawner->FinishSpawn([&] { ++finished; });
  // Three steps are far short of the half-second wait, so the booster has its chip chosen but not
  // yet replaced.
  b.Step(3);
  ASSERT_EQ(spawned, 0) << "the replacement waits for its effect";
  // The chips are collected first, so that none is destroyed while IterateLevel() is still walking
  // the board.
  std::vector<IBlockModel*> chips;
  for (IBlockModel* block : b.board.board.model.IterateLevel())
    if (block && block->CurrentType() == EBlockType::CHIP) chips.push_back(block);
  for (IBlockModel* chip : chips) chip->Destroy();
  // The cell must have been remembered apart from the chip: by now the chip is destroyed, and the
  // booster still has to land and report the end.
  b.StepWhile([&] { return finished == 0; });
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(BoosterCells(b).size(), 1u);
}

TEST(BoostersActivation, FiresFromTheLastListedDownOnePerTenthAndKeepsTheBoardBusy) {
  // Rockets at (0,0) and (0,1), a small bomb at (2,5); the rest chips that the blasts
  // may take.
  BoosterBoard b({"BBs", "RGB", "GRY", "YBG", "hGR", "vRB"});
  std::vector<std::string> fired;
  int step = 0;
  std::vector<int> firedAt;
  auto s1 = b.activation->OnBlockToCoin.Subscribe([&](IBlockModel& block) {
    fired.push_back(Cell(block.Position()));
    firedAt.push_back(step);
  });
  auto& controller = static_cast<BoostersActivationController&>(*b.activation);
  EXPECT_FALSE(controller.HaveAnimations());
  ASSERT_TRUE(b.activation->ActivateBoosters());
  // Boosters still waiting for their turn must count as work; otherwise the move loop could take
  // the board for settled between two shots.
  EXPECT_TRUE(controller.IsWorkContext()) << "the loop sees the waiting boosters as work";
  EXPECT_TRUE(controller.IsAnimating(*b.board.At({0, 0})));
  while (controller.HaveAnimations() && step < 500) {
    b.Step();
    ++step;
  }
  // Stops the test before the indexed reads below if too few fired; the exact count is checked
  // after them.
  ASSERT_GE(fired.size(), 3u);
  EXPECT_EQ(fired[0], "2,5");
  EXPECT_EQ(fired[1], "0,1");
  EXPECT_EQ(fired[2], "0,0");
  EXPECT_EQ(fired.size(), 3u) << "every special once";
  // 0.1 s is 5 steps of 0.02 s.
  EXPECT_GE(firedAt[1] - firedAt[0], 5) << "about 0.1 s apart";
  EXPECT_FALSE(controller.IsWorkContext());
}

TEST(BoostersActivation, ABoosterBlownUpBeforeItsTurnStillCountsAndTheNextFiresAtOnce) {
  // The horizontal rocket at (1,0) fires first (listed last) and takes the rocket at
  // (0,0) with it; (0,0) still becomes a coin.
  BoosterBoard b({"RGB", "vhG"});
  std::vector<std::string> coins;
  auto s1 = b.activation->OnBlockToCoin.Subscribe([&](IBlockModel& block) { coins.push_back(Cell(block.Position())); });
  std::vector<std::string> put;
  auto s2 = b.activation->OnBoosterPut.Subscribe([&](IBlockModel& block) { put.push_back(Cell(block.Position())); });
  ASSERT_TRUE(b.activation->ActivateBoosters());
  b.StepWhile([&] { return b.board.Busy(); });
  // Each rocket is reported once, including the one destroyed by its neighbour, so no coin is lost
  // or paid twice.
  EXPECT_EQ(coins, (std::vector<std::string>{"1,0", "0,0"}));
  // Specials found when firing starts are not announced as put; that event is for those added
  // later.
  EXPECT_TRUE(put.empty());

  // While firing is on, a special put on the board is listed and fired next.
  auto rainbow = b.board.board.factory.CreateBlock(EBlockType::RAINBOW, {2, 1}, 1, EChipType::NONE, EBombType::NONE);
  // The board is quiet by now, yet firing stays on until it is stopped, so putting the block is
  // enough to raise the event, with no step needed.
  b.board.board.model.PutBlock(rainbow);
  EXPECT_EQ(put, (std::vector<std::string>{"2,1"}));
  static_cast<BoostersActivationController&>(*b.activation).StopAllAnimations();
  auto late = b.board.board.factory.CreateBlock(EBlockType::BOMB, {2, 0}, 1, EChipType::NONE, EBombType::SMALL);
  b.board.board.model.PutBlock(late);
  EXPECT_EQ(put.size(), 1u) << "after the stop nothing is listed";
}

TEST(BoostersActivation, ABoardWithoutSpecialsHasNothingToFire) {
  // A box and a chip under ice are not specials. The false result tells the caller that no firing
  // has begun, so there is no end to wait for.
  BoosterBoard b({"RGB", "XIG"});
  EXPECT_FALSE(b.activation->ActivateBoosters());
}

}  // namespace
