#include <gtest/gtest.h>

#include "board/presentation/views/layered_block_views.h"
#include "engine/render/sprite_renderer.h"
#include "presentation_test_support.h"

namespace {

using namespace presentation_test;

const std::vector<std::string> kVariants = {"v1", "v2", "v3"};

template <typename Companion>
engine::Prefab LayeredPrefab(const std::string& name) {
  return engine::Prefab::FromSetup(name, [](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    auto& viewRoot = root.CreateChild("ViewRoot");
    viewRoot.AddComponent<engine::SpriteRenderer>("v1");
    viewRoot.AddComponent<engine::ClipPlayer>().AddClip(Clip("BoxHit", 0.2f));
    auto& view = root.AddComponent<PoolableBlockView>();
    PoolableBlockView::Paths paths;
    paths.spriteRenderers = {"ViewRoot"};
    view.SetPaths(paths);
    auto& companion = root.AddComponent<Companion>();
    companion._spritePath = "ViewRoot";
    companion._spriteVariants = kVariants;
    if constexpr (std::is_same_v<Companion, PoolableBoxView>) companion._damageAnimationPath = "ViewRoot";
  });
}

engine::SpriteRenderer& SpriteOf(PoolableBlockView& view) {
  return *view.Object().Find("ViewRoot")->GetComponent<engine::SpriteRenderer>();
}

TEST(PoolableBoxView, AHitShakesItThenSwapsTheSpriteAndThrowsSplintersAfterTheDelay) {
  World w;
  auto box = w.factory.CreateBlock(EBlockType::BOX, {0, 0}, 4, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(LayeredPrefab<PoolableBoxView>("box"), *box, box->Current());
  EXPECT_EQ(SpriteOf(view).Sprite(), "v3") << "a health above the variants shows the last";
  box->DealDamage(1);
  EXPECT_TRUE(view.Object().Find("ViewRoot")->GetComponent<engine::ClipPlayer>()->IsPlaying("BoxHit"));
  w.Run(0.05f);
  EXPECT_TRUE(w.effects.asked.empty());
  w.Run(0.07f);
  EXPECT_EQ(w.effects.asked,
            (std::vector<EVisualEffectType>{EVisualEffectType::BOX_DAMAGE, EVisualEffectType::BOX_ROPE_DAMAGE}));
  EXPECT_EQ(SpriteOf(view).Sprite(), "v3");
  w.effects.asked.clear();

  // Two hits within the delay: only the second one's sprite and effects.
  box->DealDamage(1);
  w.Run(0.05f);
  box->DealDamage(1);
  w.Run(0.12f);
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::BOX_DAMAGE}));
  EXPECT_EQ(SpriteOf(view).Sprite(), "v1");
  w.effects.asked.clear();
  box->DealDamage(1);
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::BOX_DESTROY}));
}

TEST(PoolableIceView, SpawnsTheEffectOfTheHealthLeftOnlyWhenHealthWasLost) {
  World w;
  auto chip = w.Chip();
  w.factory.CreateBlockWithModel(chip, EBlockType::ICE, 2);
  auto& view = w.Bound(LayeredPrefab<PoolableIceView>("ice"), *chip, chip->Current());
  EXPECT_EQ(SpriteOf(view).Sprite(), "v2");
  chip->Current().OnModuleDamaged.Raise(chip->Current());  // a damage notice without a loss
  EXPECT_TRUE(w.effects.asked.empty());
  chip->DealDamage(1);
  EXPECT_EQ(SpriteOf(view).Sprite(), "v1");
  chip->DealDamage(1);
  EXPECT_EQ(w.effects.asked,
            (std::vector<EVisualEffectType>{EVisualEffectType::ICE_DAMAGE_1HP, EVisualEffectType::ICE_DAMAGE_0HP}));
  EXPECT_FALSE(SpriteOf(view).Enabled()) << "no sprite at 0";
}

TEST(PoolableChainView, HidesAtNoHealthAndStillSpawnsItsEffect) {
  World w;
  auto chip = w.Chip();
  w.factory.CreateBlockWithModel(chip, EBlockType::CHAIN, 1);
  auto& view = w.Bound(LayeredPrefab<PoolableChainView>("chain"), *chip, chip->Current());
  EXPECT_TRUE(SpriteOf(view).Enabled());
  chip->DealDamage(1);
  EXPECT_FALSE(SpriteOf(view).Enabled());
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::CHAIN_DAMAGE}));
  // Bound to a new block, it shows the new layer's health.
  auto next = w.Chip();
  w.factory.CreateBlockWithModel(next, EBlockType::CHAIN, 2);
  view.Initialize(*next, next->Current(), w.clips, w.effects);
  EXPECT_TRUE(SpriteOf(view).Enabled());
  EXPECT_EQ(SpriteOf(view).Sprite(), "v2");
  chip->Current().OnModuleDamaged.Raise(chip->Current());  // the old layer is not followed any more
  EXPECT_EQ(w.effects.asked.size(), 1u);
}

}  // namespace

namespace {

engine::Prefab CupPrefab(const std::string& name, bool forget) {
  return engine::Prefab::FromSetup(name, [forget](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    auto& viewRoot = root.CreateChild("ViewRoot");
    viewRoot.AddComponent<engine::SpriteRenderer>("cup");
    auto& hits = viewRoot.AddComponent<engine::ClipPlayer>();
    hits.AddClip(Clip("Hit0", 0.2f));
    hits.AddClip(Clip("Hit1", 0.2f));
    root.CreateChild("Hp1");
    root.CreateChild("Hp2");
    root.AddComponent<PoolableBlockView>();
    auto& cup = root.AddComponent<IceCreamView>();
    cup._damageAnimationPath = "ViewRoot";
    cup._groupPaths = {"Hp1", "Hp2"};
    cup._forgetDestructionEffect = forget;
  });
}

TEST(IceCreamView, ShowsTheLookOfItsHealthPlaysEachHitAndBurstsOnTheLast) {
  World w;
  auto cup = w.factory.CreateBlock(EBlockType::CUP, {0, 0}, 2, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(CupPrefab("cup", false), *cup, cup->Current());
  auto* hp1 = view.Object().Find("Hp1");
  auto* hp2 = view.Object().Find("Hp2");
  EXPECT_FALSE(hp1->ActiveSelf());
  EXPECT_TRUE(hp2->ActiveSelf());
  cup->DealDamage(1);
  auto* hits = view.Object().Find("ViewRoot")->GetComponent<engine::ClipPlayer>();
  EXPECT_TRUE(hits->IsPlaying("Hit1"));
  EXPECT_TRUE(hp2->ActiveSelf()) << "the look changes when the hit's clip has ended";
  w.Run(0.25f);
  EXPECT_TRUE(hp1->ActiveSelf());
  EXPECT_FALSE(hp2->ActiveSelf());
  cup->DealDamage(1);
  EXPECT_TRUE(hits->IsPlaying("Hit0"));
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::CUP_DESTROY}));

  auto quiet = w.factory.CreateBlock(EBlockType::CUP, {1, 0}, 1, EChipType::NONE, EBombType::NONE);
  w.Bound(CupPrefab("quiet", true), *quiet, quiet->Current());
  quiet->DealDamage(1);
  EXPECT_EQ(w.effects.asked.size(), 1u) << "a cup set to forget its destruction bursts nowhere";
}

}  // namespace
