// The carpet layer and its spreading: the layer only grows, matched groups and specials
// that start on carpet lay it under the blocks they reach, blasts from carpet carpet their
// cells, other blasts carry it along the rays that crossed it, and cells refuse it by kind,
// layers under the top, health and exclusion.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "board/fakes/activation_fakes.h"
#include "board/fakes/carpet_fakes.h"
#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/carpet/carpet_model.h"

namespace {

using namespace board;
using board::testing::FakeActivation;
using board::testing::FakeSalver;
using board::testing::FakeSalvers;
using board::testing::LayerBoard;
using board::testing::RecordingSpawnView;
using Block = std::shared_ptr<IBlockModel>;

// A 7 by 3 board of empty cells (row y = 1 in the middle); the corner (6, 2) is no cell.
struct CarpetRig : LayerBoard {
  // Members are built in the order they are declared below, not in the order of this list. The
  // interaction and the spreader are handed the carpet, the event sources and the settings, so
  // they must stay declared after them; destruction then runs the other way round, controllers
  // first.
  explicit CarpetRig(FloorLayerKindLists lists = {})
      : LayerBoard({"......#", ".......", "......."}),
        settings(std::move(lists)),
        interaction(carpet, matches, {&single, &pair}),
        spreader(board.model, carpet, &salvers, spawns, interaction, door, settings) {
    spreads = spreader.OnCarpetSpread.Subscribe([this] {
      // Listeners hear of a cell before it is laid.
      laidWhenHeard.push_back(carpet.Count());
      ++spreadCount;
    });
  }

  // No match finder runs here: the event is raised by hand, so a test may group blocks of any
  // kind, in any order.
  void Match(const std::vector<Block>& group) { matches.OnFindedMatches.Raise(group); }
  // Each call is one wave. Passing the same blast again makes a later wave of it, which is how
  // tests check what is remembered between waves. The zero direction suits blasts without rays.
  void Explode(const std::shared_ptr<StartExplosionData>& blast, const std::vector<Vector2Int>& cells,
               Vector2Int direction = {0, 0}) {
    door.OnBlocksExplode.Raise(blast, Wave(cells, direction));
  }
  std::shared_ptr<StartExplosionData> Blast(Block activated) {
    // The position is read before the pointer is moved on the next line, as the block can't be
    // reached through it afterwards. With no block the origin falls back to (0, 0).
    const Vector2Int at = activated ? activated->Position() : Vector2Int{};
    return std::make_shared<StartExplosionData>(at, std::move(activated));
  }

  CarpetLevelDataModel carpet;
  CarpetSettingsDatabase settings;
  board::testing::NoMatches matches;
  FakeActivation single, pair;
  board_fakes::SilentDamageController door;
  FakeSalvers salvers;
  RecordingSpawnView spawns;
  CarpetInteractionController interaction;
  CarpetSpreaderController spreader;
  engine::Subscription spreads;
  int spreadCount = 0;
  // One carpet count per spread event. With a single cell laid beforehand the first entry is 1; an
  // event raised after the laying would give 2.
  std::vector<std::size_t> laidWhenHeard;
};

TEST(CarpetLayer, OnlyGrowsAndTellsOfEachNewCellOnce) {
  CarpetLevelDataModel carpet;
  std::vector<Vector2Int> changes;
  auto sub = carpet.OnCarpetChange.Subscribe([&](ICarpetModel& m, Vector2Int p) {
    EXPECT_EQ(m.Position(), p);
    changes.push_back(p);
  });
  LevelData data;
  // The cell (1, 1) is listed twice on purpose: the second entry must raise no change.
  data.Of<CarpetLevelData>().Carpet = {{1, 1}, {2, 1}, {1, 1}};
  CarpetLevelModelBuilder builder(carpet);
  // The empty result shows that carpet makes no blocks; its cells go straight into the model.
  EXPECT_TRUE(builder.Build(data).empty());
  carpet.SetCarpet({2, 1}, true);
  // Passing false neither takes carpet off a laid cell nor raises a change for a bare one, as the
  // next call shows.
  carpet.SetCarpet({1, 1}, false);
  carpet.SetCarpet({3, 3}, false);
  EXPECT_EQ(changes, (std::vector<Vector2Int>{{1, 1}, {2, 1}}));
  EXPECT_TRUE(carpet.GetCarpet({1, 1}));
  EXPECT_FALSE(carpet.GetCarpet({3, 3}));
  // Clear is what takes carpet off again, where setting a cell to false leaves it laid.
  carpet.Clear();
  EXPECT_FALSE(carpet.GetCarpet({1, 1}));
  EXPECT_EQ(changes.size(), 2u) << "clearing raises nothing";
}

// A group of two: a red chip standing on carpet at (0, 1) (or `anchor` when given) and the
// case's block at (1, 1).
TEST(CarpetSpreading, AMatchedGroupOnCarpetLaysItUnderBlocksThatAllowIt) {
  struct Case {
    const char* name;
    std::function<Block(CarpetRig&, Vector2Int)> make;
    bool carpeted;
    // Left null, the anchor is a plain chip; the last case sets it to test the block that stands
    // on carpet rather than the one beside it.
    std::function<Block(CarpetRig&, Vector2Int)> anchor = nullptr;
  };
  const Vector2Int at{1, 1};
  // Kind, health and layer are varied one at a time. An ice cream on top is carpeted, yet one
  // under ice is not, so the layers beneath are judged by a different rule from the top. A
  // 1-health cover passes where a 2-health one fails. In the last case the block itself would
  // pass, and it is the anchor's health that stops the group.
  const std::vector<Case> cases = {
      {"a chip", [](CarpetRig& r, Vector2Int p) { return r.Chip(p); }, true},
      {"a chip in a 1-health chain", [](CarpetRig& r, Vector2Int p) { return r.Over(r.Chip(p), EBlockType::CHAIN, 1); },
       true},
      {"a chip under 2-health ice", [](CarpetRig& r, Vector2Int p) { return r.Over(r.Chip(p), EBlockType::ICE, 2); },
       false},
      {"a 2-health box", [](CarpetRig& r, Vector2Int p) { return r.Kind(EBlockType::BOX, p, 2); }, false},
      {"a cup", [](CarpetRig& r, Vector2Int p) { return r.Kind(EBlockType::CUP, p); }, false},
      {"pancakes", [](CarpetRig& r, Vector2Int p) { return r.Kind(EBlockType::PANCAKES, p); }, false},
      {"ice over a cup",
       [](CarpetRig& r, Vector2Int p) { return r.Over(r.Kind(EBlockType::CUP, p), EBlockType::ICE, 1); }, false},
      {"a chain over pancakes",
       [](CarpetRig& r, Vector2Int p) { return r.Over(r.Kind(EBlockType::PANCAKES, p), EBlockType::CHAIN, 1); }, false},
      {"ice over an ice cream",
       [](CarpetRig& r, Vector2Int p) { return r.Over(r.Kind(EBlockType::ICE_CREAM, p), EBlockType::ICE, 1); }, false},
      {"an ice cream on top", [](CarpetRig& r, Vector2Int p) { return r.Kind(EBlockType::ICE_CREAM, p); }, true},
      {"a chip beside an anchor under 2-health ice", [](CarpetRig& r, Vector2Int p) { return r.Chip(p); }, false,
       [](CarpetRig& r, Vector2Int p) { return r.Over(r.Chip(p), EBlockType::ICE, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, so the counts and drawn cells start from nothing.
    CarpetRig rig;
    const Vector2Int anchorCell{0, 1};
    rig.carpet.SetCarpet(anchorCell, true);
    Block anchor = c.anchor ? c.anchor(rig, anchorCell) : rig.Chip(anchorCell);
    Block block = c.make(rig, at);
    // The block off carpet comes first in the group, so the carpet has to be found under a later
    // member too.
    rig.Match({block, anchor});
    EXPECT_EQ(rig.carpet.GetCarpet(at), c.carpeted);
    EXPECT_EQ(rig.spreadCount, c.carpeted ? 1 : 0) << "the anchor's cell is carpeted already";
    // The view must be told of exactly the cells laid: one when the block allows carpet, none when
    // it refuses.
    EXPECT_EQ(rig.spawns.drawn, c.carpeted ? std::vector<Vector2Int>{at} : std::vector<Vector2Int>{});
  }
}

TEST(CarpetSpreading, TheSettingsIgnoredKindsNeverReceiveCarpet) {
  FloorLayerKindLists lists;
  lists._blocksIgnoredCarpetAfterDestroy = {EBlockType::DONUT};
  CarpetRig rig(lists);
  rig.carpet.SetCarpet({0, 1}, true);
  Block donut = rig.Kind(EBlockType::DONUT, {1, 1});
  Block chip = rig.Chip({2, 1});
  // The refusing donut stands between the two chips in the group. It keeps its own cell bare but
  // doesn't stop the chip after it from getting carpet.
  rig.Match({rig.Chip({0, 1}), donut, chip});
  EXPECT_FALSE(rig.carpet.GetCarpet({1, 1}));
  EXPECT_TRUE(rig.carpet.GetCarpet({2, 1}));
  // One entry, because the refused donut raises no event, and its value is 1 because just the
  // anchor's cell was laid by then.
  EXPECT_EQ(rig.laidWhenHeard, (std::vector<std::size_t>{1})) << "heard before the cell was laid";
}

TEST(CarpetSpreading, ASpecialFiredFromCarpetCarpetsWhatItReaches) {
  CarpetRig rig;
  rig.carpet.SetCarpet({0, 1}, true);
  Block rainbow = rig.Kind(EBlockType::RAINBOW, {0, 1});
  Block offCarpet = rig.Kind(EBlockType::RAINBOW, {4, 1});
  Block reached = rig.Chip({2, 0});
  Block other = rig.Chip({3, 0});
  // The first argument is the block that fired and the second the one it reached. Carpet is looked
  // for under the first: (0, 1) has it, so (2, 0) is laid, while (4, 1) is bare and (3, 0) stays
  // so.
  rig.single.OnInteracted.Raise(*rainbow, *reached);
  rig.pair.OnInteracted.Raise(*offCarpet, *other);
  EXPECT_TRUE(rig.carpet.GetCarpet({2, 0}));
  EXPECT_FALSE(rig.carpet.GetCarpet({3, 0}));
}

TEST(CarpetSpreading, ABlastFromCarpetCarpetsEveryAllowedCellOfEveryWave) {
  CarpetRig rig;
  rig.carpet.SetCarpet({1, 1}, true);
  Block bomb = rig.Kind(EBlockType::BOMB, {1, 1}, 1, EBombType::SMALL);
  rig.Chip({0, 1});
  rig.Kind(EBlockType::CUP, {2, 1});
  // The wave mixes a chip, a cup, two empty cells and the missing corner. The empty cells come
  // after the cup, so a refusal must skip its own cell and not end the wave.
  rig.Explode(rig.Blast(bomb), {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {6, 2}});
  EXPECT_TRUE(rig.carpet.GetCarpet({0, 1}));
  EXPECT_FALSE(rig.carpet.GetCarpet({2, 1})) << "a cup refuses carpet";
  EXPECT_TRUE(rig.carpet.GetCarpet({1, 0})) << "an empty playable cell";
  EXPECT_FALSE(rig.carpet.GetCarpet({6, 2})) << "no board cell";

  // The hammer names no block: it lays nothing, even on carpet.
  auto hammer = std::make_shared<StartExplosionData>(Vector2Int{1, 1}, nullptr, EToolType::HAMMER);
  // Both cells are empty and on the board, so it is the missing block, not the cells, that keeps
  // them bare.
  rig.Explode(hammer, {{2, 2}, {3, 2}});
  EXPECT_FALSE(rig.carpet.GetCarpet({2, 2}));
}

TEST(CarpetSpreading, ARocketCarriesCarpetBeyondWhereItsRayCrossedIt) {
  CarpetRig rig;
  Block rocket = rig.Kind(EBlockType::BOMB, {3, 1}, 1, EBombType::HORIZONTAL);
  // The rocket's own cell (3, 1) has no carpet, so the blast doesn't count as one from carpet.
  // Whatever is laid must come from the ray crossing (5, 1) in the second wave.
  rig.carpet.SetCarpet({5, 1}, true);
  auto blast = rig.Blast(rocket);
  // Wave k reaches (3 + k, 1) going right and (3 - k, 1) going left.
  for (int k = 1; k <= 3; ++k) {
    // The lambda is called on the spot to join both directions into one wave, so the two rays
    // advance together: (4, 1) with (2, 1), then (5, 1) with (1, 1), then (6, 1) with (0, 1).
    rig.door.OnBlocksExplode.Raise(blast, [&] {
      auto wave = rig.Wave({{3 + k, 1}}, {1, 0});
      auto left = rig.Wave({{3 - k, 1}}, {-1, 0});
      wave.insert(wave.end(), left.begin(), left.end());
      return wave;
    }());
    // The right ray has just met the carpet at (5, 1). The cell it passed before and the cell hit
    // on the other side in this same wave must both be bare.
    if (k == 2) {
      EXPECT_FALSE(rig.carpet.GetCarpet({4, 1}) || rig.carpet.GetCarpet({1, 1}));
    }
  }
  EXPECT_TRUE(rig.carpet.GetCarpet({6, 1})) << "beyond the recorded distance on its own ray";
  EXPECT_FALSE(rig.carpet.GetCarpet({4, 1})) << "nearer than where the ray met carpet";
  EXPECT_FALSE(rig.carpet.GetCarpet({0, 1})) << "the left ray is keyed apart";
  // Just (6, 1) counts: the crossed cell (5, 1) was carpeted already and raises no event.
  EXPECT_EQ(rig.spreadCount, 1);
}

TEST(CarpetSpreading, ExcludedCellsRefuseCarpetForTheRestOfTheLevelOnly) {
  FloorLayerKindLists lists;
  lists._blocksIgnoredCarpetAfterDestroy = {EBlockType::COLLECTOR};
  CarpetRig rig(lists);
  rig.salvers.Put(std::make_shared<FakeSalver>(std::vector<Vector2Int>{{4, 0}, {5, 0}}));
  // The event is raised by hand for the one salver put in. Both cells it covered become excluded,
  // not just one.
  rig.salvers.OnDestroy.Raise(**rig.salvers.AllData().begin());
  // A blast that hits an ignored kind keeps its cell bare, also after the block is gone.
  Block collector = rig.Kind(EBlockType::COLLECTOR, {0, 0});
  // This rocket starts off carpet and meets none, so its blast lays nothing; it is here to record
  // (0, 0) as excluded.
  Block rocket = rig.Kind(EBlockType::BOMB, {1, 0}, 1, EBombType::HORIZONTAL);
  rig.Explode(rig.Blast(rocket), {{0, 0}}, {-1, 0});
  // With the collector gone its cell is empty and would pass a check by kind. What still refuses
  // carpet is the remembered exclusion.
  collector->Destroy();
  rig.carpet.SetCarpet({1, 1}, true);
  Block bomb = rig.Kind(EBlockType::BOMB, {1, 1}, 1, EBombType::BIG);
  rig.Explode(rig.Blast(bomb), {{0, 0}, {2, 0}, {4, 0}, {5, 0}});
  EXPECT_FALSE(rig.carpet.GetCarpet({0, 0}));
  EXPECT_TRUE(rig.carpet.GetCarpet({2, 0}));
  EXPECT_FALSE(rig.carpet.GetCarpet({4, 0}) || rig.carpet.GetCarpet({5, 0})) << "a destroyed salver's cells";

  // The next level in the same scene starts without the last one's exclusions.
  rig.spreader.OnLevelLoadingStart();
  rig.Explode(rig.Blast(bomb), {{0, 0}, {4, 0}});
  EXPECT_TRUE(rig.carpet.GetCarpet({0, 0}));
  EXPECT_TRUE(rig.carpet.GetCarpet({4, 0}));
}

TEST(CarpetSpreading, EachBlastJudgesItsOwnOriginBlock) {
  CarpetRig rig;
  rig.carpet.SetCarpet({1, 1}, true);
  rig.carpet.SetCarpet({4, 1}, true);
  // A shovel dug into a 2-health box on carpet: too healthy to spread.
  Block box = rig.Kind(EBlockType::BOX, {1, 1}, 2);
  // One blast object is kept for both waves below, so the second is judged as a continuation of
  // the first.
  auto shovel = rig.Blast(box);
  rig.Explode(shovel, {{1, 1}});
  EXPECT_FALSE(rig.carpet.GetCarpet({0, 1}));
  rig.Explode(shovel, {{0, 1}});
  EXPECT_FALSE(rig.carpet.GetCarpet({0, 1})) << "the shovel's later waves judge the box as it was";
  // A bomb on carpet afterwards spreads: the earlier blast's block does not speak for it.
  Block bomb = rig.Kind(EBlockType::BOMB, {4, 1}, 1, EBombType::SMALL);
  // A new blast with its own block, from the other carpeted cell. If the box were still the one
  // judged, its 2 health would keep both cells bare.
  rig.Explode(rig.Blast(bomb), {{5, 1}, {4, 0}});
  EXPECT_TRUE(rig.carpet.GetCarpet({5, 1}));
  EXPECT_TRUE(rig.carpet.GetCarpet({4, 0}));
}

}  // namespace
