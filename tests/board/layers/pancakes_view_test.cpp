// The pancakes block's view shows the first of its pictures every time its pooled view is
// bound to a block, however often the pooled object was switched on and off meanwhile.

#include <gtest/gtest.h>

#include "board/layers/honey/presentation/honey_view.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace presentation_test;

// Both views on the root point at the one renderer under ViewRoot, so the picture the pancakes
// view sets takes the place of "template" there.
engine::Prefab PancakesPrefab() {
  return engine::Prefab::FromSetup("pancakes", [](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    root.CreateChild("ViewRoot").AddComponent<engine::SpriteRenderer>("template");
    auto& view = root.AddComponent<PoolableBlockView>();
    PoolableBlockView::Paths paths;
    paths.spriteRenderers = {"ViewRoot"};
    view.SetPaths(paths);
    auto& pancakes = root.AddComponent<PoolablePancakesView>();
    pancakes._spritePath = "ViewRoot";
    pancakes._spriteVariants = {"stack", "unused"};
  });
}

TEST(PoolablePancakesView, ShowsItsFirstPictureEachTimeItIsBound) {
  World w;
  const auto prefab = PancakesPrefab();
  auto first = w.factory.CreateBlock(EBlockType::PANCAKES, {0, 0}, 1, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(prefab, *first, first->Current());
  auto& sprite = *view.Object().Find("ViewRoot")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite.Sprite(), "stack");

  // Stands for a picture left over from earlier use. Switching the object off and on must not
  // matter; the binding below has to bring the first picture back.
  sprite.SetSprite("worn");
  for (int i = 0; i < 3; ++i) {
    view.Object().SetActive(false);
    view.Object().SetActive(true);
  }
  // Another block on another cell, bound to the same view object, as happens when a pooled view is
  // used again.
  auto second = w.factory.CreateBlock(EBlockType::PANCAKES, {1, 0}, 1, EChipType::NONE, EBombType::NONE);
  view.Initialize(*second, second->Current(), w.clips, w.effects);
  EXPECT_EQ(sprite.Sprite(), "stack");
  const auto* pancakes = view.Object().GetComponent<PoolablePancakesView>();
  // The index is held within the two pictures: 7 becomes 1, and -1 becomes 0.
  EXPECT_EQ(*pancakes->GetSprite(7), "unused") << "an index past the pictures takes the last";
  EXPECT_EQ(*pancakes->GetSprite(-1), "stack");
}

}  // namespace
