#include "contracts/fetchables/fetchables_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using contracts::AssetReferenceAtlasedSprite;
using contracts::ReadAssetReferenceAtlasedSprite;

TEST(AtlasedSpriteReference, ReadsBothNamesAndNamesTheMemberAtFault) {
  struct Case {
    const char* text;
    const char* field;  // empty: the reference reads
    const char* reason;
  };
  const Case cases[] = {
      {R"({"AtlasName": "hud", "SpriteName": "heart"})", "", ""},
      {R"(["hud", "heart"])", "", "must be an object with AtlasName and SpriteName"},
      {R"({"AtlasName": "hud"})", "SpriteName", "missing"},
      {R"({"AtlasName": 3, "SpriteName": "heart"})", "AtlasName", "must be a text"},
      {R"({"AtlasName": "hud", "SpriteName": ""})", "SpriteName", "must not be empty"},
      {R"({"AtlasName": "hud", "Spritename": "heart"})", "Spritename", "not a field of a sprite reference"},
  };
  for (const Case& c : cases) {
    const auto read = ReadAssetReferenceAtlasedSprite(nlohmann::json::parse(c.text));
    if (*c.reason == '\0') {
      ASSERT_TRUE(read) << c.text << ": " << read.Error().Text();
      EXPECT_EQ(*read, (AssetReferenceAtlasedSprite{"hud", "heart"}));
      continue;
    }
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    EXPECT_EQ(read.Error().reason, c.reason) << c.text;
  }
}

}  // namespace
