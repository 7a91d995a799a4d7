#include "meta/buildings/presentation/building_effects.h"

#include <gtest/gtest.h>

#include <string>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace {

struct MaskLoader : engine::Component, contracts::IFetchableSpriteMaskLoaderView {
  const contracts::AssetReferenceAtlasedSprite& AtlasedSprite() const override { return sprite; }
  std::string MaskSprite() const override { return {}; }
  contracts::AssetReferenceAtlasedSprite sprite;
};

TEST(BuildingEffectView, ListsTheSpriteMaskLoadersBelowItInactiveOnesIncludedOnceOnFirstRead) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& root = scene.CreateObject("Effect");
  auto& effect = root.AddComponent<meta::BuildingEffectView>();
  auto& own = root.AddComponent<MaskLoader>();
  auto& hidden = root.CreateChild("Hidden");
  hidden.SetActive(false);
  auto& deep = hidden.CreateChild("Deep").AddComponent<MaskLoader>();
  root.CreateChild("Plain");

  const auto& masks = effect.FetchableSpriteMaskLoaderViews();
  EXPECT_EQ(masks, (std::vector<contracts::IFetchableSpriteMaskLoaderView*>{&own, &deep}));
  root.CreateChild("Later").AddComponent<MaskLoader>();
  EXPECT_EQ(effect.FetchableSpriteMaskLoaderViews().size(), 2u) << "kept from the first read";
}

}  // namespace
