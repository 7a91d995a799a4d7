/*
 * Checks how an atlased sprite reference is read from JSON, through one table of texts with either
 * the expected reference or the expected field and reason.
 */
#include "contracts/fetchables/fetchables_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using contracts::AssetReferenceAtlasedSprite;
using contracts::ReadAssetReferenceAtlasedSprite;

TEST(AtlasedSpriteReference, ReadsBothNamesAsWrittenAndNamesTheMemberAtFault) {
  struct Case {
    const char* text;
    const char* field;
    const char* reason;  // empty: the reference reads as `read`
    AssetReferenceAtlasedSprite read;
  };
  // An error about the whole value has an empty field; an error about one member names it.
  const Case cases[] = {
      {R"({"AtlasName": "hud", "SpriteName": "heart"})", "", "", {"hud", "heart"}},
      {R"(["hud", "heart"])", "", "must be an object with AtlasName and SpriteName", {}},
      {R"({"AtlasName": 3, "SpriteName": "heart"})", "AtlasName", "must be a text", {}},
      // A missing or empty name reads as empty: it loads the loader's stand-in.
      {R"({"AtlasName": "hud"})", "", "", {"hud", ""}},
      {R"({"AtlasName": "hud", "SpriteName": ""})", "", "", {"hud", ""}},
      {R"({"AtlasName": "hud", "Spritename": "heart"})", "", "", {"hud", ""}},
  };
  // Member names are matched by exact case: Spritename is ignored as an unknown member, so the
  // sprite name reads as missing and therefore empty.
  for (const Case& c : cases) {
    const auto read = ReadAssetReferenceAtlasedSprite(nlohmann::json::parse(c.text));
    if (*c.reason == '\0') {
      ASSERT_TRUE(read) << c.text << ": " << read.Error().Text();
      EXPECT_EQ(*read, c.read) << c.text;
      // The error is read only for cases that expect one.
      continue;
    }
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    EXPECT_EQ(read.Error().reason, c.reason) << c.text;
  }
}

}  // namespace
