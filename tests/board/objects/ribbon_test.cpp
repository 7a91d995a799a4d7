// Ribbon chains: a ribbon that loses its last point breaks its whole chain within the same
// hit, a ribbon taken off the board outright takes its chain along without damage, and the
// chain's line and the ribbons' petals follow.

#include <gtest/gtest.h>

#include "board/objects/marks_ribbons_test_support.h"
#include "board/objects/ribbon/ribbon_chain.h"
#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/ports/core_audio.h"
#include "engine/render/mesh_renderer.h"

namespace {

using namespace marks_ribbons_test;

// Chains are written into level data, loaded onto a small board and then hit or destroyed one
// block at a time; the checks read back the board, the controller's chain list, the sounds and the
// line views. The fixture's helpers look up live state on each call, so a level has to be loaded
// before they are used. The petal test at the end needs no board: it binds a single ribbon block
// to a prefab built in code and watches that view alone.
RibbonChainData Chain(std::vector<std::pair<Vector2Int, std::int32_t>> ribbons) {
  RibbonChainData chain;
  for (const auto& [cell, health] : ribbons) chain.Ribbons.push_back({cell, health});
  return chain;
}

class Ribbons : public MarkRibbonScope {
 protected:
  // A 5 x 3 board of chips with the chains laid over their cells.
  void LoadChains(std::vector<RibbonChainData> chains) {
    // ChipBoard gets the ribbon cells as its third argument; the eviction test below leaves that
    // argument out to have chips lying where its ribbons go.
    std::vector<Vector2Int> cells;
    for (const auto& chain : chains)
      for (const auto& ribbon : chain.Ribbons) cells.push_back(ribbon.Position);
    LevelData data = ChipBoard(5, 3, cells);
    // `chains` is moved from here, so its cells must have been gathered before this.
    data.Of<RibbonLevelData>().RibbonChains = std::move(chains);
    Load(data);
  }
  // A cast to a reference throws std::bad_cast on a mismatch, so no null can come back from here.
  RibbonController& Controller() { return dynamic_cast<RibbonController&>(scope.Resolve<IRibbonController>()); }
  bool IsRibbon(Vector2Int cell) { return At(cell) && At(cell)->CurrentType() == EBlockType::RIBBON; }
  // Picks the chain lines out of the animated views by type. The pointers own nothing and may
  // dangle once a chain breaks.
  std::vector<RibbonChainView*> Lines() {
    std::vector<RibbonChainView*> lines;
    for (auto* v : animated.views)
      if (auto* line = dynamic_cast<RibbonChainView*>(v)) lines.push_back(line);
    return lines;
  }
};

TEST_F(Ribbons, AHitThatLeavesHealthSoundsAndTheLastPointBreaksTheWholeChainInOneHit) {
  LoadChains({Chain({{{0, 0}, 3}, {{1, 0}, 1}, {{2, 0}, 2}})});
  ASSERT_EQ(Controller().RibbonChains().size(), 1u);
  std::vector<EBlockType> hits;
  auto onHit = Damage().OnBlockDamage.Subscribe(
      [&](IBlockModel&, const BlockDamageInfo& info) { hits.push_back(info.DamagedModule); });

  Damage().DealDamage(At({0, 0}), 1);
  EXPECT_EQ(audio.played, (std::vector<ECoreAudio>{ECoreAudio::RIBBON_DAMAGE}));
  EXPECT_TRUE(IsRibbon({0, 0}) && IsRibbon({1, 0}) && IsRibbon({2, 0}));
  EXPECT_EQ(At({0, 0})->ModuleHealth(), 2);

  audio.played.clear();
  hits.clear();
  Damage().DealDamage(At({1, 0}), 1);
  EXPECT_EQ(audio.played, (std::vector<ECoreAudio>{ECoreAudio::RIBBON_DESTROY})) << "the chain sounds once";
  // One blow per ribbon, not per point: 1 for the ribbon hit and 1 for each of the other two,
  // although both still had 2 health. Draining them point by point would give 5.
  EXPECT_EQ(hits.size(), 3u) << "the hit ribbon, then one blow on each other ribbon";
  for (const Vector2Int c : {Vector2Int{0, 0}, Vector2Int{1, 0}, Vector2Int{2, 0}}) EXPECT_EQ(At(c), nullptr);
  EXPECT_TRUE(Controller().RibbonChains().empty());
  EXPECT_TRUE(scope.Resolve<ILevelDataModel<IRibbonChainModel>>().AllData().empty());
  EXPECT_EQ(At({3, 0})->CurrentType(), EBlockType::CHIP) << "cells beside the chain take nothing";
}

TEST_F(Ribbons, ChainsBreakApartAndAOneRibbonChainBreaksAlone) {
  LoadChains({Chain({{{0, 0}, 1}, {{0, 1}, 2}}), Chain({{{4, 0}, 1}}), Chain({{{2, 2}, 1}, {{3, 2}, 1}})});
  std::size_t hits = 0;
  auto onHit = Damage().OnBlockDamage.Subscribe([&](IBlockModel&, const BlockDamageInfo&) { ++hits; });

  Damage().DealDamage(At({4, 0}), 1);
  EXPECT_EQ(hits, 1u) << "the only ribbon of its chain: no further blows";
  EXPECT_EQ(At({4, 0}), nullptr);
  EXPECT_TRUE(IsRibbon({0, 0}) && IsRibbon({0, 1}) && IsRibbon({2, 2}) && IsRibbon({3, 2}));

  Damage().DealDamage(At({0, 0}), 1);
  EXPECT_EQ(At({0, 1}), nullptr) << "health 2 left, broken by the chain all the same";
  EXPECT_TRUE(IsRibbon({2, 2}) && IsRibbon({3, 2}));
  // Three chains were loaded; the single ribbon and the left pair are gone, which leaves the pair
  // at the top.
  EXPECT_EQ(Controller().RibbonChains().size(), 1u);
}

TEST_F(Ribbons, ARibbonRemovedOutrightTakesItsChainWithoutDamage) {
  LoadChains({Chain({{{1, 1}, 2}, {{2, 1}, 3}, {{3, 1}, 1}})});
  std::size_t hits = 0;
  auto onHit = Damage().OnBlockDamage.Subscribe([&](IBlockModel&, const BlockDamageInfo&) { ++hits; });
  // Goes to the model directly instead of through the damage controller. The ribbon is the middle
  // one, so the removal has to reach neighbours on both sides, and none of the three had run out
  // of health.
  At({2, 1})->Destroy();
  EXPECT_EQ(hits, 0u);
  EXPECT_TRUE(audio.played.empty());
  for (const Vector2Int c : {Vector2Int{1, 1}, Vector2Int{2, 1}, Vector2Int{3, 1}}) EXPECT_EQ(At(c), nullptr);
  EXPECT_TRUE(Controller().RibbonChains().empty());
}

TEST_F(Ribbons, AChipLaidOnARibbonCellIsEvictedAtTheBuildWithoutBreakingTheChain) {
  LevelData data = ChipBoard(4, 2);
  // Both ribbons have 1 health, so if evicting a chip counted as a blow or as a lost ribbon, the
  // pair would already be gone after the load.
  data.Of<RibbonLevelData>().RibbonChains = {Chain({{{0, 0}, 1}, {{1, 0}, 1}})};
  Load(data);
  EXPECT_TRUE(IsRibbon({0, 0}) && IsRibbon({1, 0}));
  EXPECT_EQ(Controller().RibbonChains().size(), 1u);
}

TEST_F(Ribbons, TheLineIsOpenUnlessTheEndsAreSideNeighboursOfAChainOfThreeOrMore) {
  struct Case {
    const char* name;
    RibbonChainData chain;
    std::size_t points;
    bool loop;
  };
  // The pair's ends touch, but two ribbons are too few for a loop. The square runs from (0,0) to
  // (0,1), side neighbours, and closes. The L ends at (1,1), diagonal to (0,0), and stays open.
  const Case cases[] = {
      {"a straight pair", Chain({{{0, 0}, 1}, {{1, 0}, 1}}), 2, false},
      {"a square", Chain({{{0, 0}, 1}, {{1, 0}, 1}, {{1, 1}, 1}, {{0, 1}, 1}}), 4, true},
      {"an L with diagonal ends", Chain({{{0, 0}, 1}, {{1, 0}, 1}, {{1, 1}, 1}}), 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the views of the previous case, so that the count of one line below is about this
    // load.
    animated.Clear();
    LoadChains({c.chain});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Points().size(), c.points);
    EXPECT_EQ(lines[0]->Loop(), c.loop);
    EXPECT_EQ(lines[0]->Points().front(), view.TransformPosition(c.chain.Ribbons.front().Position));
    const auto* mesh = lines[0]->Owner().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    // Four vertices per segment. An open line has one segment fewer than points, a loop has one
    // more to close it: 4 for the pair, 8 for the L, 16 for the square.
    EXPECT_EQ(mesh->GetMesh().vertices.size(), 4 * (c.loop ? c.points : c.points - 1));
  }
}

TEST_F(Ribbons, ABreakingChainTakesItsLineAway) {
  LoadChains({Chain({{{0, 0}, 1}, {{1, 0}, 1}})});
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // Taken while the line still exists; after the hit and the flush `lines[0]` must not be touched,
  // and the weak reference tells whether its object is gone.
  const auto weak = lines[0]->Owner().Weak();
  Damage().DealDamage(At({0, 0}), 1);
  ViewScene().FlushDestroyed();
  EXPECT_FALSE(weak);
}

// ---- petals ----

engine::Prefab RibbonPrefab(int petals) {
  return engine::Prefab::FromSetup("ribbon", [petals](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    root.CreateChild("ViewRoot").AddComponent<engine::SpriteRenderer>("knot");
    auto& view = root.AddComponent<PoolableBlockView>();
    view.SetPaths({});
    auto& ribbon = root.AddComponent<PoolableRibbonView>();
    for (int i = 0; i < petals; ++i) {
      auto& petal = root.CreateChild("Petal" + std::to_string(i));
      petal.GetTransform().localPosition = {0.1f * static_cast<float>(i), 0.3f, 0.0f};
      petal.AddComponent<engine::ClipPlayer>();
      // Path and position are pushed in the same pass, so index i means the same petal in both
      // lists.
      ribbon._petalPaths.push_back("Petal" + std::to_string(i));
      ribbon._petalPositions.push_back({0.1f * static_cast<float>(i), 0.3f, 0.0f});
    }
  });
}

TEST(PoolableRibbonView, ShowsAPetalPerPointAndDropsEachLostOneWithItsEffect) {
  presentation_test::World w;
  const auto prefab = RibbonPrefab(5);
  auto ribbon = w.factory.CreateBlock(EBlockType::RIBBON, {2, 1}, 4, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(prefab, *ribbon, ribbon->Current());
  // Moved away from the origin so that the effect's place shows both parts: 2 + 0.1 * 3 = 2.3
  // across and 1 + 0.3 = 1.3 up.
  view.Object().GetTransform().localPosition = {2.0f, 1.0f, 0.0f};
  const auto* petals = view.Object().GetComponent<PoolableRibbonView>();
  EXPECT_EQ(petals->PetalStates(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_FALSE(view.Object().Find("Petal4")->ActiveSelf());

  ribbon->DealDamage(1);
  EXPECT_EQ(petals->PetalStates(), (std::vector<bool>{true, true, true, false, false}));
  ASSERT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{kRibbonPetalDestroyEffect}));
  const auto at = w.effects.made.back()->Position();
  EXPECT_NEAR(at.x, 2.3f, 1e-4f) << "at petal 3's place";
  EXPECT_NEAR(at.y, 1.3f, 1e-4f);

  // Health goes from 3 to 1 in one blow, dropping petals 2 and 1; with the earlier effect that
  // makes 3.
  ribbon->DealDamage(2);
  EXPECT_EQ(petals->PetalStates(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(w.effects.asked.size(), 3u) << "one effect per dropped petal";

  auto fresh = w.factory.CreateBlock(EBlockType::RIBBON, {0, 0}, 2, EChipType::NONE, EBombType::NONE);
  // The same view is bound again without being rebuilt, so petal 1, dropped above, has to come
  // back for a block of 2 health.
  view.Initialize(*fresh, fresh->Current(), w.clips, w.effects);
  EXPECT_EQ(petals->PetalStates(), (std::vector<bool>{true, true, false, false, false})) << "drawn anew per block";
}

}  // namespace
