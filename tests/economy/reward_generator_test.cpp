/*
 * Checks how a reward template becomes a list of currency items and how templates are read from
 * JSON. Generate takes the guaranteed lines first and then draws random ones by weight, with a
 * result that holds one line per currency. Most tests pass a seed, which fixes the draw and makes
 * even the counts over many draws repeatable.
 */
#include "economy/rewards/reward_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "currency_test_support.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/random.h"
#include "engine/files/files.h"

namespace {

using economy::CurrencyItemData;
using economy::ECurrencyType;
using economy::RewardGenerationData;
using economy::RewardGenerationItemData;
using economy::RewardGenerationRandomItemsData;

// Guaranteed lines can leave the weight at its default of 0; a random candidate with that weight
// is never drawn.
RewardGenerationItemData Line(ECurrencyType type, std::int32_t amount, std::int32_t weight = 0, std::string id = {}) {
  return {CurrencyItemData(type, amount, std::move(id)), weight};
}

struct Generator {
  // Declared first, because the generator is constructed from it.
  engine::SharedRandom random;
  economy::RewardGenerator generator{random};
};

TEST(RewardGenerator, GuaranteedLinesKeepOneLinePerCurrencyInFirstPosition) {
  Generator g;
  RewardGenerationData data;
  data._guaranteedItems = std::vector{Line(ECurrencyType::Coin, 100), Line(ECurrencyType::Decor, 1, 0, "sofa"),
                                      Line(ECurrencyType::Star, 2), Line(ECurrencyType::Decor, 1, 0, "lamp")};
  // The drawn 50 coins replace the guaranteed 100 instead of adding to them, and keep the first
  // position. The lamp likewise replaces the sofa, since lines are matched by currency type and
  // not by id.
  data._randomItems = RewardGenerationRandomItemsData{{Line(ECurrencyType::Coin, 50, 1)}, 1, 1};
  const auto items = g.generator.Generate(data);
  EXPECT_EQ(items, (std::vector<CurrencyItemData>{
                       {ECurrencyType::Coin, 50}, {ECurrencyType::Decor, 1, "lamp"}, {ECurrencyType::Star, 2}}));
  EXPECT_TRUE(g.generator.Generate(RewardGenerationData{}).empty()) << "a template without lines gives nothing";
}

TEST(RewardGenerator, TheSameSeedGivesTheSameDraw) {
  Generator g;
  RewardGenerationData data;
  data._randomItems =
      RewardGenerationRandomItemsData{{Line(ECurrencyType::Tool1, 1, 5), Line(ECurrencyType::Tool2, 1, 5),
                                       Line(ECurrencyType::Tool3, 1, 5), Line(ECurrencyType::Coin, 25, 5)},
                                      1,
                                      3};
  const auto first = g.generator.Generate(data, 42);
  // This moves the shared random source on, so an equal second draw shows that a seeded call
  // depends on its seed and not on that source's state.
  g.random.Range(0, 1000);  // someone else draws in between
  EXPECT_EQ(g.generator.Generate(data, 42), first);
  std::set<std::string> seen;
  for (int seed = 0; seed < 40; ++seed) {
    // The text joins type and amount in the order drawn, so the same rewards in another order
    // count as another draw.
    std::string draw;
    for (const auto& item : g.generator.Generate(data, seed))
      draw += std::to_string(static_cast<int>(item.Type())) + ":" + std::to_string(item.IntField()) + " ";
    seen.insert(draw);
  }
  EXPECT_GT(seen.size(), 5u) << "other seeds draw other rewards";
}

TEST(RewardGenerator, WeightsGiveTheChancesAndACandidateComesAtMostOnce) {
  Generator g;
  RewardGenerationData one;
  one._randomItems = RewardGenerationRandomItemsData{
      {Line(ECurrencyType::Tool1, 1, 10), Line(ECurrencyType::Tool2, 1, 0), Line(ECurrencyType::Tool3, 1, 30)}, 1, 1};
  // The weights 10, 0 and 30 sum to 40, so Tool1 has a chance of 10/40 and Tool3 of 30/40: about
  // 500 and 1500 of 2000 draws. The margin of 80 is about four standard deviations.
  std::map<ECurrencyType, int> counts;
  for (int seed = 0; seed < 2000; ++seed) {
    const auto items = g.generator.Generate(one, seed);
    ASSERT_EQ(items.size(), 1u);
    ++counts[items[0].Type()];
  }
  EXPECT_EQ(counts[ECurrencyType::Tool2], 0) << "weight 0 never comes";
  EXPECT_NEAR(counts[ECurrencyType::Tool1], 500, 80);
  EXPECT_NEAR(counts[ECurrencyType::Tool3], 1500, 80);

  RewardGenerationData both;
  both._randomItems =
      RewardGenerationRandomItemsData{{Line(ECurrencyType::Tool1, 1, 1), Line(ECurrencyType::Tool2, 1, 1)}, 2, 2};
  // Drawing one candidate twice would merge into a single line, so a size of 2 on every seed shows
  // that both came once.
  for (int seed = 0; seed < 20; ++seed) EXPECT_EQ(g.generator.Generate(both, seed).size(), 2u);

  RewardGenerationData tooMany;
  tooMany._randomItems =
      RewardGenerationRandomItemsData{{Line(ECurrencyType::Tool1, 1, 1), Line(ECurrencyType::Tool2, 1, 1)}, 3, 3};
  EXPECT_TRUE(g.generator.Generate(tooMany, 7).empty()) << "a count above the pool gives no random line at all";
}

TEST(RewardGenerator, TemplateLinesWithUnknownCurrencyOrNegativeAmountsAreSkipped) {
  economy::currency_test::LogCapture log;
  RewardGenerationData data;
  // Three lines must go: the unknown type 99, the amount -3 and the weight -4. Each leaves one log
  // line, and the good lines beside them are kept. One candidate remains in the random pool, so
  // the seed cannot change the final result.
  ASSERT_TRUE(economy::ReadRewardGenerationData(std::string(R"({"_id":"Chest",
      "_guaranteedItems":[{"_item":{"_type":5,"_intField":100}},{"_item":{"_type":99,"_intField":5}},
                          {"_item":{"_type":4,"_intField":-3}}],
      "_randomItems":{"_minItemCount":1,"_maxItemCount":1,
                      "_items":[{"_item":{"_type":10,"_intField":1},"_weight":-4},{"_item":{"_type":11,"_intField":2},"_weight":3}]}})"),
                                                data));
  ASSERT_NE(data.GuarantedItems(), nullptr);
  EXPECT_EQ(data.GuarantedItems()->size(), 1u);
  ASSERT_NE(data.RandomItems(), nullptr);
  ASSERT_EQ(data.RandomItems()->Items().size(), 1u);
  EXPECT_EQ(data.RandomItems()->Items()[0].Item().Type(), ECurrencyType::Tool2);
  EXPECT_EQ(log.lines.size(), 3u);
  Generator g;
  EXPECT_EQ(g.generator.Generate(data, 1),
            (std::vector<CurrencyItemData>{{ECurrencyType::Coin, 100}, {ECurrencyType::Tool2, 2}}));
}

TEST(RewardGenerator, TheDesignerExamplesRead) {
  const auto text =
      engine::Files::ReadText(std::string(DINER_CONTENT_DIR) + "/economy/reward_generation_examples.json");
  ASSERT_TRUE(text);
  const auto examples = nlohmann::json::parse(*text);
  // Capturing starts before the first template is read, so one skipped line in any example fails
  // the check at the end.
  economy::currency_test::LogCapture log;
  Generator g;
  for (const auto& entry : examples.at("_templates")) {
    RewardGenerationData data;
    ASSERT_TRUE(economy::ReadRewardGenerationData(entry, data));
    EXPECT_FALSE(g.generator.Generate(data, 3).empty()) << data.Id();
  }
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
