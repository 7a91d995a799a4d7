// Salvers: a coin per hit on any of their cells, whatever the damage, flying from the coin
// that stood for it; gone with their blocks once empty; a tray over their cells.
#include <gtest/gtest.h>

#include "board/model/explosion_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "engine/render/sorting_group.h"
#include "salver_plaid_support.h"

namespace {

using namespace objects_test;

// Loads boards with a single salver and records where each obtained coin flew from, in the order
// the controller reports them.
class SalverBoard : public SalverPlaidScope {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the salver controller is resolved from the scope right
    // after it.
    SalverPlaidScope::SetUp();
    _coins = scope.Resolve<ISalverController>().OnCoinObtained.Subscribe(
        [this](engine::Vec3 from) { coins.push_back(from); });
  }
  // A board of chips with one salver of `health` on `cells`.
  void LoadSalver(std::int32_t width, std::int32_t height, std::int32_t health, std::vector<Vector2Int> cells) {
    // The chip board is given `cells` before the next line moves them into the salver; swapped, it
    // would see an emptied vector.
    LevelData data = layers_test::ChipBoard(width, height, {}, cells);
    data.Of<SalverLevelData>().Salvers = {{health, std::move(cells)}};
    Load(data);
  }
  std::vector<engine::Vec3> coins;
  engine::Subscription _coins;
};

TEST_F(SalverBoard, OneBlastOverEveryCellTakesOneCoinPerCellAndTheEmptySalverTakesItsBlocks) {
  const std::vector<Vector2Int> cells = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  LoadSalver(3, 3, 3, cells);
  ISalverModel* salver = OnlySalver();
  ASSERT_NE(salver, nullptr);
  for (Vector2Int c : cells) {
    ASSERT_NE(Model().GetBlockOrDefault(c), nullptr);
    EXPECT_EQ(Model().GetBlockOrDefault(c)->CurrentType(), EBlockType::SALVER);
  }
  SalverView* view = ViewOf(*salver);
  ASSERT_NE(view, nullptr);
  ASSERT_GE(view->Coins().size(), 3u);
  std::vector<engine::Vec3> expected;
  // The positions are read before the blast, while the view still stands. Health 3 fills coins 0
  // to 2 and the last one goes first, hence the walk from 2 down to 0, with z flattened to 0 as
  // the event reports it.
  for (int i = 2; i >= 0; --i) {
    const auto p = view->Coins()[static_cast<std::size_t>(i)]->WorldPosition();
    expected.push_back({p.x, p.y, 0.0f});
  }

  // Four cells in one blast: three coins, and the fourth finds the salver gone.
  Blast(cells);
  EXPECT_EQ(coins, expected) << "third, second, first coin";
  EXPECT_EQ(Played(ECoreAudio::SALVER_COIN_DAMAGE), 3);
  EXPECT_EQ(Played(ECoreAudio::SALVER_DESTROY), 1);
  EXPECT_TRUE(Salvers().AllData().empty());
  for (Vector2Int c : cells) EXPECT_EQ(Model().GetBlockOrDefault(c), nullptr) << c.x << "," << c.y;
  EXPECT_TRUE(view->Owner().IsDestroying());

  // Its cells stay held for the destroy time: the board does not settle before.
  for (Vector2Int c : cells) EXPECT_TRUE(Context().IsLockFrameOnTime(c));
  // Two steps beyond the destroy time leave room for rounding before the locks are checked as
  // released.
  Run(Timings()._destroyTime + 2 * kStep);
  for (Vector2Int c : cells) EXPECT_FALSE(Context().IsLockFrameOnTime(c));
}

TEST_F(SalverBoard, AMatchBesideItAndADirectHitEachTakeOneCoinWhateverTheAmount) {
  LoadSalver(3, 2, 5, {{1, 0}, {2, 0}});
  ISalverModel* salver = OnlySalver();
  SalverView* view = ViewOf(*salver);
  ASSERT_NE(view, nullptr);
  // Counts the coins switched on in the view, so the picture can be compared with the model's
  // health.
  const auto shown = [view] {
    std::int32_t n = 0;
    for (auto* coin : view->Coins()) n += coin->ActiveSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 5);

  // The chip at 0,0 is no salver cell but touches the one at 1,0: the match beside it costs one
  // coin, 5 to 4.
  Damage().DealMatchDamage({Model().GetBlockOrDefault({0, 0})});
  EXPECT_EQ(salver->Health(), 4);
  // A damage of 3 on a salver cell still costs a single coin, 4 to 3.
  Damage().DealDamage(Model().GetBlockOrDefault({2, 0}), 3);
  EXPECT_EQ(salver->Health(), 3);
  EXPECT_EQ(coins.size(), 2u);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(Played(ECoreAudio::SALVER_DESTROY), 0);
  EXPECT_EQ(Model().GetBlockOrDefault({1, 0})->CurrentType(), EBlockType::SALVER) << "damage never destroys its blocks";
}

TEST_F(SalverBoard, ASalverBlockDestroyedFromOutsideTakesTheSalverButLeavesItsOtherBlocks) {
  LoadSalver(3, 1, 2, {{0, 0}, {1, 0}});
  ISalverModel* salver = OnlySalver();
  SalverView* view = ViewOf(*salver);
  // Destroy bypasses the damage path, so no coin is paid, no destroy sound plays and the
  // neighbouring cell is not locked.
  Model().GetBlockOrDefault({0, 0})->Destroy();
  EXPECT_FALSE(Context().IsLockFrameOnTime({1, 0})) << "no destroy hold";
  EXPECT_TRUE(Salvers().AllData().empty());
  EXPECT_TRUE(view->Owner().IsDestroying());
  ASSERT_NE(Model().GetBlockOrDefault({1, 0}), nullptr);
  EXPECT_EQ(Model().GetBlockOrDefault({1, 0})->CurrentType(), EBlockType::SALVER);
  // Hits on the block left behind no longer reach a salver.
  Damage().DealDamage(Model().GetBlockOrDefault({1, 0}), 1);
  EXPECT_TRUE(coins.empty());
  EXPECT_EQ(Played(ECoreAudio::SALVER_DESTROY), 0);
}

TEST_F(SalverBoard, ASalverWithoutCoinsTakesNoHits) {
  // With health 0 the hit must not count as the one that empties the salver: it pays nothing and
  // leaves both the salver and its block in place.
  LoadSalver(2, 1, 0, {{0, 0}});
  Damage().DealDamage(Model().GetBlockOrDefault({0, 0}), 1);
  EXPECT_TRUE(coins.empty());
  EXPECT_EQ(Salvers().AllData().size(), 1u);
  EXPECT_NE(Model().GetBlockOrDefault({0, 0}), nullptr);
}

TEST_F(SalverBoard, ATrayStandsAtTheMeanOfItsCellsSortedByItsHeight) {
  struct Case {
    std::vector<Vector2Int> cells;
    float x, y;
    std::int32_t order;
  };
  // The sorting order follows the mean height times 100: cells at y 0, 0, 1 and 1 average 0.5 and
  // give 50, a single cell at y 3 gives 300.
  const Case cases[] = {
      {{{1, 1}, {2, 1}}, 1.5f, 1.0f, 100},
      {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 0.5f, 0.5f, 50},
      {{{2, 3}}, 2.0f, 3.0f, 300},
  };
  for (const auto& c : cases) {
    // Each case loads over the previous board, so OnlySalver is right only if a load clears the
    // earlier salver.
    LoadSalver(3, 4, 2, c.cells);
    SalverView* view = ViewOf(*OnlySalver());
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->Owner().WorldPosition().x, c.x) << c.cells.size();
    EXPECT_FLOAT_EQ(view->Owner().WorldPosition().y, c.y) << c.cells.size();
    ASSERT_NE(view->SortingGroup(), nullptr);
    EXPECT_EQ(view->SortingGroup()->SortingOrder(), c.order) << c.cells.size();
    // Health 2: the first two coins; a coin's position past the last coin is the origin.
    EXPECT_TRUE(view->Coins()[0]->ActiveSelf());
    EXPECT_TRUE(view->Coins()[1]->ActiveSelf());
    EXPECT_FALSE(view->Coins()[2]->ActiveSelf());
    const auto first = view->Coins()[0]->WorldPosition();
    // Both 0 and 1 must answer the first coin's place, while 99 lies past the list.
    EXPECT_EQ(view->GetCoinPosition(0), (engine::Vec3{first.x, first.y, 0.0f}));
    EXPECT_EQ(view->GetCoinPosition(1), (engine::Vec3{first.x, first.y, 0.0f}));
    EXPECT_EQ(view->GetCoinPosition(99), (engine::Vec3{0.0f, 0.0f, 0.0f}));
  }
}

}  // namespace
