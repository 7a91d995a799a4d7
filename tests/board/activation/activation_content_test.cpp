// The designer data of damage and explosions: the game's own files, the lookups by kind and
// by pair, and bad files answered with the file, the field and the reason.
#include <gtest/gtest.h>

#include "board/activation/activation_test_support.h"
#include "board/activation/explosion/explosion_settings.h"

namespace {

using namespace activation_test;

// DINER_CONTENT_DIR is wrapped in a std::string first because two string literals cannot be joined
// with +.
const std::string kExplosionsPath = std::string(DINER_CONTENT_DIR) + "/board/explosions.json";

// Loads the real table and asks it only through the provider, so a row that is dropped, renamed or
// given another shape in the content fails here by its kind.
TEST(ExplosionSettings, TheGameTablesGiveEachSpecialAndEachPairItsShape) {
  const auto database = LoadBlockExplosionDatabaseAsset(kExplosionsPath);
  // The assertion leaves the test at once on a failed load, so the result is never dereferenced
  // without a value.
  ASSERT_TRUE(database) << database.Error().Text();
  const BlockExplosionDataProvider provider(*database);
  using T = EBlockExplosionPatternType;
  // A kind without an entry is turned into None, which makes a missing row fail as a wrong shape
  // instead of crashing on a null pointer.
  const auto single = [&](EBombType kind) {
    const ExplosionData* data = provider.GetExplosionData(kind);
    return data ? data->ExplosionPattern : T::None;
  };
  // Either order of a pair, as the pair's caller asks.
  const auto pair = [&](EBombType a, EBombType b) {
    // The provider matches a pair only in the order it is written, so the reverse is tried when
    // the first lookup finds nothing. One row for SMALL with HORIZONTAL therefore answers both
    // pair(SMALL, HORIZONTAL) and pair(HORIZONTAL, SMALL).
    const ExplosionData* data = provider.GetExplosionData(a, b);
    if (!data) data = provider.GetExplosionData(b, a);
    return data ? data->ExplosionPattern : T::None;
  };
  EXPECT_EQ(single(EBombType::HORIZONTAL), T::Horizontal);
  EXPECT_EQ(single(EBombType::VERTICAL), T::Vertical);
  EXPECT_EQ(single(EBombType::SMALL), T::Bomb);
  EXPECT_EQ(single(EBombType::BIG), T::BigBomb);
  const EBombType rockets[] = {EBombType::HORIZONTAL, EBombType::VERTICAL};
  const EBombType bombs[] = {EBombType::SMALL, EBombType::BIG};
  // The nested loops run over all four ordered rocket pairs, a rocket with its own kind included,
  // and then over each of the two bombs with each rocket.
  for (const EBombType r : rockets) {
    for (const EBombType other : rockets) EXPECT_EQ(pair(r, other), T::Cross);
    for (const EBombType b : bombs) EXPECT_EQ(pair(b, r), T::BigCross);
  }
  for (const EBombType a : bombs)
    for (const EBombType b : bombs) EXPECT_EQ(pair(a, b), T::BigBomb);
  // A cascade stays readable: a first wave soon after the start, waves a few steps apart.
  for (const EBombType kind : {EBombType::HORIZONTAL, EBombType::SMALL, EBombType::BIG}) {
    const ExplosionData& data = *provider.GetExplosionData(kind);
    // The gap between waves must be above 0 and at most 0.1. At that upper limit the sixth wave
    // comes 0.5 after the first.
    EXPECT_GT(data.IterationDelay, 0.0f);
    EXPECT_LE(data.IterationDelay, 0.1f);
    EXPECT_LE(data.StartDelay, 0.3f);
  }
}

// The database is built in memory so that it can hold duplicate, short and overlong keys on
// purpose.
TEST(ExplosionSettings, TheFirstEntryOfAKeyWinsAndAPairIsOrdered) {
  // Entries that compete for one key get different shapes, so the shape that comes back tells
  // which entry answered.
  const auto asset = [](EBlockExplosionPatternType type) {
    ExplosionData data;
    data.ExplosionPattern = type;
    return std::make_shared<const BlockExplosionAsset>(data);
  };
  using T = EBlockExplosionPatternType;
  BlockExplosionDatabaseAsset database;
  database._singleExplosions = {{EBombType::BIG, asset(T::BigBomb)}, {EBombType::BIG, asset(T::Bomb)}};
  // The first two rows have too few kinds to form a pair and must be passed over without harm to
  // the rows behind them. The last row has three kinds, of which the first two are the key: asking
  // for NONE with AIRPLANE finds it, and the trailing BIG plays no part.
  database._doubleExplosions = {{{EBombType::SMALL}, asset(T::Bomb)},
                                {{}, asset(T::Bomb)},
                                {{EBombType::SMALL, EBombType::BIG}, asset(T::BigCross)},
                                {{EBombType::NONE, EBombType::AIRPLANE, EBombType::BIG}, asset(T::AirplaneFinish)}};
  const BlockExplosionDataProvider provider(database);
  EXPECT_EQ(provider.GetExplosionData(EBombType::BIG)->ExplosionPattern, T::BigBomb);
  // SMALL appears only among the pairs, and a pair row must not answer a lookup for a single kind.
  EXPECT_EQ(provider.GetExplosionData(EBombType::SMALL), nullptr);
  EXPECT_EQ(provider.GetExplosionData(EBombType::SMALL, EBombType::BIG)->ExplosionPattern, T::BigCross);
  // The reversed pair has no row of its own and gives null. Callers that don't care about the
  // order have to ask twice.
  EXPECT_EQ(provider.GetExplosionData(EBombType::BIG, EBombType::SMALL), nullptr);
  EXPECT_EQ(provider.GetExplosionData(EBombType::NONE, EBombType::AIRPLANE)->ExplosionPattern, T::AirplaneFinish);
}

// A shape given as a number is stored without a range check, unlike a shape given as a name, where
// an unknown one is an error. Code that receives ExplosionPattern can therefore meet a value
// outside the enumerators.
TEST(ExplosionSettings, AShapeNumberThatNoShapeProvidesIsReadAsWritten) {
  // The spelling "Exploison" in the keys belongs to the file format and has to stay as it is for
  // the parser to find them.
  const auto database = ParseBlockExplosionDatabaseAsset(R"({"BlockExploisonDatabaseAsset": {"_exploisonAssets": {
      "A": {"ExplosionPattern": 40, "EffectType": 20, "AudioType": 26, "IterationDelay": 0.1, "StartDelay": 0}},
      "_singleExploisons": [{"BombType": "BIG", "ExploisonAsset": "A"}]}})",
                                                         "explosions.json");
  ASSERT_TRUE(database) << database.Error().Text();
  // The provider is a temporary that ends with this statement, so the record read below has to be
  // one that the database keeps alive. The database must stay in scope as long as data is used.
  const ExplosionData* data = BlockExplosionDataProvider(*database).GetExplosionData(EBombType::BIG);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(static_cast<std::int32_t>(data->ExplosionPattern), 40);
  // Effects can be written as numbers too: the 20 in the text comes back as BOMB_EXPLOSION.
  EXPECT_EQ(data->EffectType, EVisualEffectType::BOMB_EXPLOSION);
}

// Delays are taken as written: below 0 the executors wait no time, and one left out is 0.
TEST(ExplosionSettings, DelaysAreReadAsWritten) {
  struct Case {
    // A piece of JSON, one or more fields without a comma at the end, that is pasted into the
    // record behind its shape.
    const char* delays;
    float iteration;
    float start;
  };
  const Case cases[] = {
      {R"("IterationDelay": -1, "StartDelay": -0.5)", -1.0f, -0.5f},
      {R"("IterationDelay": 0.05)", 0.05f, 0.0f},
      {R"("StartDelay": 0.2)", 0.0f, 0.2f},
  };
  for (const Case& c : cases) {
    // The second case, for example, makes the record {"ExplosionPattern": "Bomb",
    // "IterationDelay": 0.05}, which must load with a StartDelay of 0 and not be refused for the
    // absent field.
    const auto database = ParseBlockExplosionDatabaseAsset(
        R"({"BlockExploisonDatabaseAsset": {"_exploisonAssets": {"A": {"ExplosionPattern": "Bomb", )" +
            std::string(c.delays) + R"(}}, "_singleExploisons": [{"BombType": "SMALL", "ExploisonAsset": "A"}]}})",
        "explosions.json");
    ASSERT_TRUE(database) << c.delays << ": " << database.Error().Text();
    const ExplosionData* data = BlockExplosionDataProvider(*database).GetExplosionData(EBombType::SMALL);
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->IterationDelay, c.iteration) << c.delays;
    EXPECT_FLOAT_EQ(data->StartDelay, c.start) << c.delays;
  }
}

// Each row breaks one thing in an otherwise readable text and compares the whole error, so
// rewording a message or changing how a field path is built means updating this table.
TEST(ActivationContent, BadFilesNameTheFileTheFieldAndTheReason) {
  struct Case {
    bool damage;  // else explosions
    const char* text;
    // The path to the faulty value: a dot steps into a record, [n] counts list entries from 0. It
    // is empty when the text isn't JSON, since there is no field to point at.
    const char* field;
    const char* reason;
  };
  // Some rows also fix finer rules. Kind 3 and "BOX" are the same kind, so a duplicate is found
  // even when one row uses the name and the other the number. In the jelly list "CHIP" passes and
  // the error points at index 1. The "HUGE" row also refers to an absent record "A", yet the kind
  // is what gets reported, so the kind is checked before the record.
  const Case cases[] = {
      {true, "{", "", "not valid JSON"},
      {true, "{}", "BlockDamageControllerConfig", "missing"},
      {true, R"({"BlockDamageControllerConfig": {"_blockDamage": 3}})", "_blockDamage", "must be a list"},
      {true, R"({"BlockDamageControllerConfig": {"_blockDamage": [{"_blockType": "BOXX", "_damageConditions": 2}]}})",
       "_blockDamage[0]._blockType", "unknown block kind \"BOXX\""},
      {true, R"({"BlockDamageControllerConfig": {"_blockDamage": [{"_blockType": "BOX"}]}})",
       "_blockDamage[0]._damageConditions", "missing"},
      {true, R"({"BlockDamageControllerConfig": {"_blockDamage": [{"_blockType": "BOX", "_damageConditions": 3}]}})",
       "_blockDamage[0]._damageConditions", "causes 3 name no cause"},
      {true,
       R"({"BlockDamageControllerConfig": {"_blockDamage": [{"_blockType": "BOX", "_damageConditions": ["MATCH"]}]}})",
       "_blockDamage[0]._damageConditions", "unknown cause \"MATCH\""},
      {true, R"({"BlockDamageControllerConfig": {"_blockDamage": [{"_blockType": "BOX", "_damageConditions": 2},
                {"_blockType": 3, "_damageConditions": 4}]}})",
       "_blockDamage[1]._blockType", "BOX already has a row at _blockDamage[0]"},
      {true, R"({"BlockDamageControllerConfig": {"_damagesJellyOnDestroy": ["CHIP", 99]}})",
       "_damagesJellyOnDestroy[1]", "unknown block kind 99"},
      {false, "[]", "BlockExploisonDatabaseAsset", "missing"},
      {false, R"({"BlockExploisonDatabaseAsset": {}})", "_exploisonAssets", "missing"},
      {false, R"({"BlockExploisonDatabaseAsset": {"_exploisonAssets": {"A": {"ExplosionPattern": "Square",
                "IterationDelay": 0, "StartDelay": 0}}}})",
       "_exploisonAssets.A.ExplosionPattern", "unknown explosion shape \"Square\""},
      {false, R"({"BlockExploisonDatabaseAsset": {"_exploisonAssets": {"A": {"ExplosionPattern": "Bomb",
                "IterationDelay": 0.1, "StartDelay": "soon"}}}})",
       "_exploisonAssets.A.StartDelay", "must be a number"},
      {false, R"({"BlockExploisonDatabaseAsset": {"_exploisonAssets": {},
                "_singleExploisons": [{"BombType": "HUGE", "ExploisonAsset": "A"}]}})",
       "_singleExploisons[0].BombType", "unknown special kind \"HUGE\""},
      {false, R"({"BlockExploisonDatabaseAsset": {"_exploisonAssets": {},
                "_singleExploisons": [{"BombType": "BIG", "ExploisonAsset": "A"}]}})",
       "_singleExploisons[0].ExploisonAsset", "no record \"A\" in _exploisonAssets"},
      {false, R"({"BlockExploisonDatabaseAsset": {"_exploisonAssets": {},
                "_doubleExploisons": [{"BombTypes": ["BIG", "ROCKET"], "ExploisonAsset": "A"}]}})",
       "_doubleExploisons[0].BombTypes[1]", "unknown special kind \"ROCKET\""},
  };
  for (const Case& c : cases) {
    // Every row is expected to fail, so the error is read without asking for success first. It is
    // held by value because the parse result it comes from ends with this statement.
    const engine::LoadError error = c.damage ? ParseBlockDamageControllerConfig(c.text, "damage.json").Error()
                                             : ParseBlockExplosionDatabaseAsset(c.text, "explosions.json").Error();
    // The parsers take text, so the file name in the error is just the second argument handed
    // back.
    EXPECT_EQ(error.file, c.damage ? "damage.json" : "explosions.json") << c.text;
    EXPECT_EQ(error.field, c.field) << c.text;
    EXPECT_EQ(error.reason, c.reason) << c.text;
  }
  // Here the loader itself is used, and the path it was given must appear in the error even though
  // there is no text to parse.
  const auto missing = LoadBlockDamageControllerConfig("/nonexistent/damage.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().file, "/nonexistent/damage.json");
}

TEST(ActivationContent, TheGameRulesReadAndHoldOneRowPerType) {
  const BlockDamageConfigController rules(ContentRules());
  // Equal counts show that the controller holds as many entries as the file has rows, so none was
  // merged or lost.
  EXPECT_EQ(rules.Blocks().size(), ContentRules()._blockDamage.size());
  // The whole mask is compared, so an extra cause fails the test just as a missing one does.
  EXPECT_EQ(DamageConditionsOf(rules, EBlockType::CHIP), EBlockDamageCondition::MATCH_DIRECT |
                                                             EBlockDamageCondition::RAINBOW_ORB_DIRECT |
                                                             EBlockDamageCondition::BOMB_EXPLOSION_DIRECT);
  EXPECT_EQ(DamageConditionsOf(rules, EBlockType::TICKET), static_cast<EBlockDamageCondition>(0));
}

}  // namespace
