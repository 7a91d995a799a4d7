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
