// The special offers' visuals: window templates by blueprint and the side panel's icons
// by sprite name, loaded through the scene's sprite loader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/special_offers/special_offer_window.h"
#include "startup/content/library/atlased_sprites.h"

namespace {

using contracts::AssetReferenceAtlasedSprite;

// Answers as the pack loader does: the default first, the sprite later.
struct RecordingAtlased : contracts::IFetchablesAtlasedController {
  // Calls back twice for one load: at once with the default sprite, then again when the test runs
  // the queued entry. The queued lambda copies the reference and the callback, since both
  // parameters may be gone by then.
  void Load(const AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    loads.push_back(reference);
    onLoaded(startup::FetchablesAtlasedController::DefaultSprite);
    pending.push_back(
        [reference, onLoaded] { onLoaded("sprites/" + reference.AtlasName + "/" + reference.SpriteName); });
  }
  void Unload(const AssetReferenceAtlasedSprite& reference) override { unloads.push_back(reference); }
  // Kept in call order, so comparing the two vectors also compares the order of loading and
  // unloading.
  std::vector<AssetReferenceAtlasedSprite> loads, unloads;
  std::vector<std::function<void()>> pending;
};

TEST(SpecialOfferVisualDataProvider, FindsAnIconByItsExactSpriteNameAndTheDefaultOtherwise) {
  shop::SpecialOfferVisualDatabaseAsset visuals;
  visuals.BlueprintVariants[shop::ESpecialOfferBlueprintType::Pet] = "ui/special_offers/special_offer_pet_window";
  // Two entries share the sprite name "gift" in different atlases, so the lookup has to settle on
  // one of them. The expected path sprites/special_offers/gift shows that list order decides.
  visuals.IconVariant = {{"special_offers", "gift"}, {"other", "gift"}, {"special_offers", "coins"}};
  RecordingAtlased atlased;
  shop::SpecialOfferVisualDataProvider provider(visuals, atlased);

  // An ASSERT, because the next check dereferences the pointer.
  ASSERT_NE(provider.GetBlueprintVariant(shop::ESpecialOfferBlueprintType::Pet), nullptr);
  EXPECT_EQ(*provider.GetBlueprintVariant(shop::ESpecialOfferBlueprintType::Pet),
            "ui/special_offers/special_offer_pet_window");
  // A blueprint type with no entry in the map gives null rather than some default window.
  EXPECT_EQ(provider.GetBlueprintVariant(shop::ESpecialOfferBlueprintType::DefaultPurple), nullptr);

  const struct {
    const char* variant;
    std::vector<std::string> shown;
  } cases[] = {
      {"gift", {"sprites/content_library/transparent", "sprites/special_offers/gift"}},  // the first entry wins
      {"coins", {"sprites/content_library/transparent", "sprites/special_offers/coins"}},
      {"Gift", {"sprites/content_library/transparent"}},  // names match exactly
      {"", {"sprites/content_library/transparent"}},
  };
  for (const auto& c : cases) {
    // Callbacks left from the previous case hold a reference to that case's `shown`, which no
    // longer exists, so they must be dropped before the queue is run again.
    atlased.pending.clear();
    std::vector<std::string> shown;
    // The default arrives during this call and the real sprite when the queue is run, which gives
    // the order in the expected lists. With "coins" that is the transparent sprite, then
    // sprites/special_offers/coins.
    provider.GetIconVariant(c.variant, [&shown](const std::string& sprite) { shown.push_back(sprite); });
    for (auto& finish : atlased.pending) finish();
    EXPECT_EQ(shown, c.shown) << c.variant;
  }
  // Four lookups make two loads: "gift" and "coins" reach the loader, while "Gift" and the empty
  // name get the default without it.
  ASSERT_EQ(atlased.loads.size(), 2u) << "no load for a name no icon has";
  EXPECT_EQ(atlased.loads[0], (AssetReferenceAtlasedSprite{"special_offers", "gift"}));

  // Dispose has to hand back both references in the order they were loaded.
  provider.Dispose();
  EXPECT_EQ(atlased.unloads, atlased.loads) << "each load let go with the scene";
}

}  // namespace
