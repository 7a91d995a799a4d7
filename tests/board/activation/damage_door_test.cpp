// The damage door with the game's rules: which causes reach which blocks, the order of a
// match's hits, the spread of nearby damage, and the locks of ignored and held blocks.
#include <gtest/gtest.h>

#include "board/activation/activation_test_support.h"

namespace {

using namespace activation_test;

// Each direct cause is dealt to the target itself. Each nearby cause is dealt to the chip beside
// it and reaches the target only by spreading.
enum class Cause { Match, MatchNearby, Orb, OrbNearby, Explosion, ExplosionNearby };

// Used in failure messages only. The return after the switch covers a value outside the enum.
const char* Name(Cause c) {
  switch (c) {
    case Cause::Match: return "match";
    case Cause::MatchNearby: return "match nearby";
    case Cause::Orb: return "orb";
    case Cause::OrbNearby: return "orb nearby";
    case Cause::Explosion: return "explosion";
    case Cause::ExplosionNearby: return "explosion nearby";
  }
  return "?";
}

// The shared record of an explosion with no special behind it, as the damage door needs one for
// every wave and orb hit.
std::shared_ptr<StartExplosionData> Blast(Vector2Int start) {
  return std::make_shared<StartExplosionData>(start, nullptr);
}

// The target stands at (1, 0); the chip at (0, 0) is the one whose destruction spreads the
// nearby causes.
void Deal(DamageScene& scene, Cause cause) {
  IBlockModel* target = scene.At({1, 0});
  IBlockModel* chip = scene.At({0, 0});
  switch (cause) {
    case Cause::Match: scene.door.DealMatchDamage({target}); break;
    case Cause::MatchNearby: scene.door.DealMatchDamage({chip}); break;
    case Cause::Orb: scene.door.DealRainbowOrbDamage(target, 7, Blast({1, 0})); break;
    case Cause::OrbNearby: scene.door.DealRainbowOrbDamage(chip, 7, Blast({0, 0})); break;
    case Cause::Explosion:
      // The start is two cells from the target, so the target takes the direct hit and isn't a
      // neighbour of the start. The zero direction means the wave has no cell ahead to spare.
      scene.door.DealBombExplosionDamage(
          Blast({3, 0}), {BlockExplosionData({3, 0}, {1, 0}, target->shared_from_this(), {0, 0})}, true);
      break;
    case Cause::ExplosionNearby:
      // A blast from far away destroys the chip; its neighbours take the nearby cause.
      scene.door.DealBombExplosionDamage(Blast({0, 3}),
                                         {BlockExplosionData({0, 3}, {0, 0}, chip->shared_from_this(), {0, 0})}, true);
      break;
  }
}

// The row is a red chip, the target and an empty cell. Not every refusal is announced: a direct
// match on a box is dropped silently, while a nearby match on a chip raises an event. The table
// therefore checks the damage and the event separately.
TEST(DamageRules, EachBlockTypeTakesOnlyTheCausesOfItsRow) {
  struct Case {
    char target;
    Cause cause;
    bool damaged;
    const char* refusal;  // the refusal event raised, or empty
  };
  const Case cases[] = {
      {'G', Cause::Match, true, ""},
      {'G', Cause::MatchNearby, false, "match nearby 1,0"},
      {'G', Cause::Orb, true, ""},
      {'G', Cause::OrbNearby, false, ""},
      {'G', Cause::Explosion, true, ""},
      {'G', Cause::ExplosionNearby, false, "explosion nearby 1,0"},
      {'X', Cause::Match, false, ""},
      {'X', Cause::MatchNearby, true, ""},
      {'X', Cause::OrbNearby, true, ""},
      {'X', Cause::Explosion, true, ""},
      {'X', Cause::ExplosionNearby, false, "explosion nearby 1,0"},
      {'C', Cause::MatchNearby, true, ""},
      {'C', Cause::Explosion, true, ""},
      {'h', Cause::Match, false, ""},
      {'h', Cause::MatchNearby, false, "match nearby 1,0"},
      {'h', Cause::Explosion, true, ""},
      {'w', Cause::Explosion, true, ""},
      {'w', Cause::Orb, false, ""},
      {'I', Cause::Match, true, ""},
      {'I', Cause::MatchNearby, false, "match nearby 1,0"},
      {'D', Cause::Match, false, ""},
      {'D', Cause::Explosion, false, "explosion 1,0"},
  };
  for (const Case& c : cases) {
    DamageScene scene({std::string("R") + c.target + "."});
    Deal(scene, c.cause);
    // The scene logs hits by cell, so the target counts as damaged if "1,0" is anywhere in the
    // list, whatever happened to the chip.
    const bool damaged = std::find(scene.hits.begin(), scene.hits.end(), "1,0") != scene.hits.end();
    EXPECT_EQ(damaged, c.damaged) << c.target << " by " << Name(c.cause);
    // Only the target's refusals: the source chip refuses some nearby causes of its own.
    std::vector<std::string> refusals;
    // Each refusal ends with its cell, as in "match nearby 1,0", so the last three characters pick
    // out the target. The length check keeps the subtraction from wrapping, and on a row three
    // cells wide no other cell ends the same way.
    for (const std::string& r : scene.refusals)
      if (r.size() >= 3 && r.compare(r.size() - 3, 3, "1,0") == 0) refusals.push_back(r);
    EXPECT_EQ(refusals, c.refusal[0] ? std::vector<std::string>{c.refusal} : std::vector<std::string>{})
        << c.target << " by " << Name(c.cause);
  }
}

// With a row for chips only, the box has no entry at all. Both caused hits are refused with an
// event and leave its health at 2, then a hit without a cause skips the rules and takes it to 1.
TEST(DamageRules, ATypeWithoutARowIsImmuneToCausedHitsButNotToUncausedOnes) {
  BlockDamageControllerConfig onlyChips;
  onlyChips._blockDamage.emplace_back(EBlockType::CHIP, EBlockDamageCondition::MATCH_DIRECT);
  DamageScene scene({"RX."}, onlyChips);
  Deal(scene, Cause::MatchNearby);
  Deal(scene, Cause::Explosion);
  EXPECT_EQ(scene.At({1, 0})->TotalHealth(), 2);
  EXPECT_EQ(scene.refusals, (std::vector<std::string>{"match nearby 1,0", "explosion 1,0"}));
  scene.door.DealDamage(scene.At({1, 0}), 1);
  EXPECT_EQ(scene.At({1, 0})->TotalHealth(), 1);
}

// The chips are passed in a different order from the one expected. The door sorts them by x going
// up and, within a column, by y going down: (1, 2) comes first, then (2, 3) before (2, 1).
TEST(DamageDoor, AMatchHitsLeftColumnFirstAndTopRowFirst) {
  DamageScene scene({"..R", ".R.", "..R", "..."});
  // (2, 3), (1, 2), (2, 1) in the drawing's coordinates.
  scene.door.DealMatchDamage({scene.At({2, 3}), scene.At({2, 1}), scene.At({1, 2})});
  EXPECT_EQ(scene.hits, (std::vector<std::string>{"1,2", "2,3", "2,1"}));
}

// The box at (1, 1) borders both matched chips but drops only from 2 to 1, so nearby damage is
// gathered per match and not per chip.
TEST(DamageDoor, ABlockerBesideSeveralMatchedChipsTakesOneNearbyHitPerMatch) {
  // The box touches two matched chips: the one above it and the one to its left.
  DamageScene scene({".R.", "RX.", "G.."});
  scene.door.DealMatchDamage({scene.At({1, 2}), scene.At({0, 1})});
  EXPECT_EQ(scene.At({1, 1})->TotalHealth(), 1);
  EXPECT_EQ(std::count(scene.hits.begin(), scene.hits.end(), "1,1"), 1);
  // The chip below a matched chip refuses the nearby cause and says so.
  EXPECT_EQ(scene.refusals, std::vector<std::string>{"match nearby 0,0"});
}

// A merge deals the nearby damage early, before its chips are destroyed. The flag left on each
// chip tells the later match hit not to spread it again.
TEST(DamageDoor, TheNearbyDamageOfAMergeIsDealtOnceAndMarksTheChips) {
  DamageScene scene({"RX"});
  IBlockModel* chip = scene.At({0, 0});
  scene.door.WillBeDealMatchDamage({chip});
  EXPECT_EQ(scene.At({1, 0})->TotalHealth(), 1);
  EXPECT_TRUE(HasFlags(chip->State(), EBlockState::FROM_MATCH_NEARBY));
  // Without this wait the hold alone would keep the box at 1, and the last check would say nothing
  // about the flag.
  scene.Step(20);  // the box's hold ends
  scene.door.DealMatchDamage({chip});
  EXPECT_EQ(scene.At({0, 0}), nullptr);
  EXPECT_EQ(scene.At({1, 0})->TotalHealth(), 1) << "the merge already dealt it";
}

// The box may take explosions by its rule and is stopped by its hold, so nothing is announced. The
// donut is refused by its rule before its protection is even looked at, so its refusal is raised.
TEST(DamageDoor, HeldAndIgnoredBlocksTakeNoCausedHitButTheRulesStillSpeak) {
  DamageScene scene({"RXD"});
  IBlockModel* box = scene.At({1, 0});
  IBlockModel* donut = scene.At({2, 0});
  scene.holds.AddBlockDamage(*box, EBlockType::BOX);
  scene.ignores.AddBlockIgnoreDamage(*donut, IgnoreType::Damage);
  EXPECT_TRUE(scene.door.IsLockDamage(*box));
  EXPECT_TRUE(scene.door.IsLockDamage(*donut));
  const auto blast = Blast({0, 1});
  scene.door.DealBombExplosionDamage(blast,
                                     {BlockExplosionData({0, 1}, {1, 0}, box->shared_from_this(), {0, 0}),
                                      BlockExplosionData({0, 1}, {2, 0}, donut->shared_from_this(), {0, 0})},
                                     true);
  EXPECT_EQ(box->TotalHealth(), 2);
  EXPECT_TRUE(scene.hits.empty());
  EXPECT_EQ(scene.refusals, std::vector<std::string>{"explosion 2,0"}) << "rules come before locks";
  // Uncaused damage and outright destruction pass every lock.
  scene.door.DealDamage(box, 1);
  EXPECT_EQ(box->TotalHealth(), 1);
  int destroyEvents = 0;
  scene.subs += scene.door.OnBlockDestroy.Subscribe([&](IBlockModel& b) {
    ++destroyEvents;
    EXPECT_FALSE(b.Destroyed()) << "raised before the destruction";
  });
  // Keeps the model alive after it leaves the board, so its destroyed state can still be read.
  const auto kept = donut->shared_from_this();
  scene.door.DealDestroy(donut);
  // The second call finds the block already destroyed and must not raise the event again.
  scene.door.DealDestroy(donut);
  EXPECT_TRUE(kept->Destroyed());
  EXPECT_EQ(destroyEvents, 1);
}

// Protected blocks are taken out of a wave first, and a wave left with no entries is not
// announced. An entry for an empty cell has no block to protect, so it stays and carries the wave.
TEST(DamageDoor, AWaveOfIgnoredBlocksOnlyIsNoWaveButAnEmptyCellMakesItOne) {
  DamageScene scene({"R.."});
  IBlockModel* chip = scene.At({0, 0});
  scene.ignores.AddBlockIgnoreDamage(*chip, IgnoreType::Match);
  int waves = 0;
  scene.subs += scene.door.OnBlocksExplode.Subscribe(
      [&](const std::shared_ptr<StartExplosionData>&, const ExplosionWave&) { ++waves; });
  const auto blast = Blast({2, 0});
  const BlockExplosionData ignored({2, 0}, {0, 0}, chip->shared_from_this(), {0, 0});
  scene.door.DealBombExplosionDamage(blast, {ignored}, true);
  scene.door.DealBombExplosionDamage(blast, {}, true);
  EXPECT_EQ(waves, 0);
  scene.door.DealBombExplosionDamage(blast, {ignored, BlockExplosionData({2, 0}, {2, 0}, nullptr, {0, 0})}, true);
  EXPECT_EQ(waves, 1);
  EXPECT_EQ(chip->TotalHealth(), 1);
}

// The nearby cause spreads from the explosion's start cell and from each chip the wave destroys,
// in the order right, left, up, down. On a line, the cell ahead is left out because the line
// itself will reach it.
TEST(DamageDoor, AWaveSpreadsNearbyDamageAroundDestroyedChipsAndItsStartCellButNotAhead) {
  struct Case {
    const char* what;
    // The entry holds the cell, the block and the direction of travel. The chip belongs to a scene
    // that doesn't exist yet when the table is built, so its block is null here and filled in
    // later.
    BlockExplosionData entry;
    EToolType tool;
    EBlockType finish;
    std::vector<std::string> reached;
  };
  // Boxes all around the centre (2, 2) and the red chip at (2, 3).
  const std::vector<std::string> rows = {"..X..", ".XRX.", ".X.X.", "..X..", "....."};
  const auto chipAt = [](DamageScene& s) { return s.At({2, 3})->shared_from_this(); };
  // In the line case the chip at (2, 3) is hit while moving up. Its neighbours at x = 3 and x = 1
  // are reached, (2, 4) is spared as the cell ahead, and (2, 2) behind it is empty and has nothing
  // to report.
  const Case cases[] = {
      {"the empty start cell of a burst spreads to all four",
       BlockExplosionData({2, 2}, {2, 2}, nullptr, {0, 0}),
       EToolType::NONE,
       EBlockType::CHIP,
       {"3,2", "1,2", "2,3", "2,1"}},
      {"an empty entry next to the start spreads nothing",
       BlockExplosionData({2, 1}, {2, 1}, nullptr, {0, 0}),
       EToolType::NONE,
       EBlockType::CHIP,
       {}},
      {"a line's destroyed chip spares the cell ahead",
       BlockExplosionData({2, 2}, {2, 3}, nullptr, {0, 1}),
       EToolType::NONE,
       EBlockType::CHIP,
       {"3,3", "1,3"}},
      {"an airplane landing on jam spreads nothing",
       BlockExplosionData({2, 2}, {2, 3}, nullptr, {0, 1}),
       EToolType::NONE,
       EBlockType::JAM,
       {}},
  };
  for (const Case& c : cases) {
    DamageScene scene(rows);
    BlockExplosionData entry = c.entry;
    // Each scene makes its own chip, so the entry is completed only after the scene is built. The
    // entries for other cells keep their null block.
    if (entry.Position == Vector2Int{2, 3}) entry.BlockModel = chipAt(scene);
    auto blast = std::make_shared<StartExplosionData>(Vector2Int{2, 2}, nullptr, c.tool, c.finish);
    scene.door.DealBombExplosionDamage(blast, {entry}, true);
    // The game's rules refuse the nearby cause of waves to every block here, so each cell it
    // reaches says so.
    const std::string prefix = "explosion nearby ";
    std::vector<std::string> reached;
    // Looking for the prefix at position 0 only is a test for "starts with". Cutting it off leaves
    // the bare cell.
    for (const std::string& r : scene.refusals)
      if (r.rfind(prefix, 0) == 0) reached.push_back(r.substr(prefix.size()));
    EXPECT_EQ(reached, c.reached) << c.what;
  }
}

// The coconut starts with 3 health: an ordinary explosion leaves 2, the hammer takes two at once
// and leaves 1.
TEST(DamageDoor, TheHammerHitsACoconutTwiceAsHard) {
  for (const EToolType tool : {EToolType::NONE, EToolType::HAMMER}) {
    DamageScene scene({"O"});
    IBlockModel* coconut = scene.At({0, 0});
    auto blast = std::make_shared<StartExplosionData>(Vector2Int{0, 0}, nullptr, tool);
    scene.door.DealBombExplosionDamage(blast, {BlockExplosionData({0, 0}, {0, 0}, coconut->shared_from_this(), {0, 0})},
                                       true);
    EXPECT_EQ(coconut->TotalHealth(), tool == EToolType::HAMMER ? 1 : 2);
  }
}

// The hold is placed before the destruction, so listeners see a held block go away and then its
// release. The destruction itself ends the hold, without waiting for the timer.
TEST(DamageDoor, ADestroyingHitHoldsTheBlockAndEndsTheHoldWithIt) {
  DamageScene scene({"R"});
  std::vector<std::string> events;
  scene.subs += scene.holds.OnAddBlockStateDamage.Subscribe(
      [&](IBlockModel&, EBlockType t) { events.push_back(std::string("hold ") + BlockTypeName(t)); });
  scene.subs += scene.holds.OnRemoveBlockStateDamage.Subscribe([&](IBlockModel&) { events.push_back("release"); });
  scene.subs += scene.board.model.OnBlockDestroy.Subscribe([&](IBlockModel&) { events.push_back("destroyed"); });
  scene.door.DealMatchDamage({scene.At({0, 0})});
  EXPECT_EQ(events, (std::vector<std::string>{"hold CHIP", "destroyed", "release"}));
  EXPECT_FALSE(scene.holds.IsWorkContext());
  scene.Step(10);  // its release timer finds nothing to release
  // The count is unchanged, so the late timer did not raise a second release.
  EXPECT_EQ(events.size(), 3u);
}

// The first match breaks only the ice and holds the block under the ice's type. The second falls
// within that hold and does nothing. The third, after the hold, is judged as a hit on a chip and
// destroys it.
TEST(DamageDoor, AnOverlayIsPeeledAndTheBlockUnderItIsJudgedByItsOwnRow) {
  DamageScene scene({"I"});
  const auto kept = scene.At({0, 0})->shared_from_this();
  IBlockModel* block = kept.get();
  scene.door.DealMatchDamage({block});
  EXPECT_EQ(scene.lastInfo.DamagedModule, EBlockType::ICE);
  // Tells listeners that a block remains beneath the broken layer.
  EXPECT_TRUE(scene.lastInfo.HasSubmodule);
  EXPECT_EQ(block->CurrentType(), EBlockType::CHIP);
  EXPECT_TRUE(scene.holds.IsBlockTypeDamage(*block, EBlockType::ICE));
  scene.door.DealMatchDamage({block});
  EXPECT_FALSE(block->Destroyed()) << "held after the ice broke";
  // Ten steps are enough to outlast the ice's hold of 0.15 s, which ends in the eighth.
  scene.Step(10);
  scene.door.DealMatchDamage({block});
  EXPECT_TRUE(block->Destroyed());
}

}  // namespace
