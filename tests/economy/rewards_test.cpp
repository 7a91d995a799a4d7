/*
 * Checks that a reward record owns its lines and reads back from its JSON text, and that the
 * controller passes rewards between caller, window and listeners. A show announces the reward
 * first and hands it to the window after. The report to listeners waits until the window raises
 * OnObtainReward, and Dispose ends that link.
 */
#include "economy/rewards/rewards.h"

#include <gtest/gtest.h>

#include <vector>

#include "currency_test_support.h"

namespace {

using economy::CurrencyItemData;
using economy::ECurrencyType;
using economy::EVisualDataTypeId;
using economy::RewardInfo;
using economy::RewardInfoPtr;

TEST(RewardInfo, KeepsItsOwnCopyOfTheLines) {
  std::vector<CurrencyItemData> items{{ECurrencyType::Coin, 100}};
  RewardInfo reward("DailyD3", EVisualDataTypeId::Daily, items);
  // Grows the caller's vector after construction; the record must still count 1 line, not 2.
  items.push_back({ECurrencyType::Star, 1});
  ASSERT_NE(reward.Items(), nullptr);
  EXPECT_EQ(reward.Items()->size(), 1u);
  EXPECT_EQ(reward.VisualDataId(), "Daily");
  // No list and an empty list stay distinct: null pointer against a pointer to an empty vector, so
  // test the pointer before reading.
  EXPECT_EQ(RewardInfo("Debug", EVisualDataTypeId::Debug, std::nullopt).Items(), nullptr);
  EXPECT_TRUE(RewardInfo("Debug", EVisualDataTypeId::Debug, std::vector<CurrencyItemData>{}).Items()->empty());
}

TEST(RewardInfo, SavedFormReadsBackAsAnEqualButDistinctRecord) {
  const RewardInfo saved("DailyD3", EVisualDataTypeId::Daily,
                         std::vector<CurrencyItemData>{{ECurrencyType::Coin, 100}, {ECurrencyType::Decor, 1, "sofa"}},
                         "GoldBox");
  const std::string text = economy::WriteRewardInfo(saved);
  // The exact text pins key order and the numeric types, Coin as 5 and Decor as 101. A line
  // without a string omits _stringField.
  EXPECT_EQ(
      text,
      R"({"_reason":"DailyD3","_visualDataId":"Daily","_chestId":"GoldBox","_items":[{"_intField":100,"_type":5},)"
      R"({"_intField":1,"_stringField":"sofa","_type":101}]})");
  const RewardInfoPtr read = economy::ReadRewardInfo(text);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read.get(), &saved);
  EXPECT_EQ(read->VisualDataTypeId(), EVisualDataTypeId::Daily);
  EXPECT_EQ(read->Reason(), saved.Reason());
  EXPECT_EQ(read->ChestId(), saved.ChestId());
  EXPECT_EQ(*read->Items(), *saved.Items());

  // Absent record fields, unlike an absent line string, keep their keys and are written as null.
  EXPECT_EQ(economy::WriteRewardInfo(RewardInfo(std::nullopt, EVisualDataTypeId::Account, std::nullopt)),
            R"({"_reason":null,"_visualDataId":"Account","_chestId":null,"_items":null})");
}

TEST(RewardInfo, ASavedRewardWithBadLinesKeepsOnlyTheGoodOnes) {
  economy::currency_test::LogCapture log;
  // Coin at -100 and the unknown type 99 are dropped; type 4 with amount 2 survives as Star. The
  // unknown kind falls back to EventCompetition.
  const auto read = economy::ReadRewardInfo(
      R"({"_reason":"Trigger","_visualDataId":"NoSuchKind","_items":[{"_type":5,"_intField":-100},)"
      R"({"_type":99,"_intField":1},{"_type":4,"_intField":2}]})");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->VisualDataTypeId(), EVisualDataTypeId::EventCompetition);
  EXPECT_EQ(*read->Items(), (std::vector<CurrencyItemData>{{ECurrencyType::Star, 2}}));
  EXPECT_EQ(log.lines.size(), 2u);
  // Valid JSON with an array at the top gives null, not an empty record.
  EXPECT_EQ(economy::ReadRewardInfo("[1]"), nullptr);
}

class FakeRewardWindow : public economy::IRewardWindow {
 public:
  void SetData(RewardInfoPtr reward) override { held = std::move(reward); }
  RewardInfoPtr held;
};

TEST(RewardsController, AnnouncesHandsOverOpensAndPassesTheReportOn) {
  economy::currency_test::FakeUi ui;
  FakeRewardWindow window;
  economy::RewardsController controller(ui, window);
  std::vector<std::string> log;
  auto before = controller.OnBeforeRewardShow.Subscribe([&](RewardInfoPtr r) {
    // Comparing pointers shows whether SetData had already run for this reward when the
    // announcement fired.
    log.push_back("before " + r->Reason().value_or("") + (window.held == r ? " held" : " not held"));
  });
  auto after = controller.OnAfterRewardShow.Subscribe([&](RewardInfoPtr r) { log.push_back("after " + *r->Reason()); });
  auto single = std::make_shared<const RewardInfo>("Trigger", EVisualDataTypeId::Trigger, std::nullopt);
  auto enqueue = std::make_shared<const RewardInfo>("BattlePass", EVisualDataTypeId::BattlePassChest, std::nullopt);
  controller.ShowRewardSingle(single);
  EXPECT_EQ(window.held, single);
  controller.ShowRewardEnqueue(enqueue);
  // Only enqueue is reported, so the log gets no "after Trigger".
  window.OnObtainReward.Raise(enqueue);
  EXPECT_EQ(log,
            (std::vector<std::string>{"before Trigger not held", "before BattlePass not held", "after BattlePass"}));
  EXPECT_EQ(ui.requests, (std::vector<std::string>{"single 111", "enqueue 111"}));

  controller.Dispose();
  window.OnObtainReward.Raise(single);
  EXPECT_EQ(log.size(), 3u) << "no report after Dispose";
}

TEST(RewardsController, AShowWithoutARewardIsAnnouncedAndOpensLikeAnyOther) {
  economy::currency_test::FakeUi ui;
  FakeRewardWindow window;
  // Starting with an old reward means a null held at the end proves SetData(nullptr) was called.
  window.held = std::make_shared<const RewardInfo>("Old", EVisualDataTypeId::Trigger, std::nullopt);
  economy::RewardsController controller(ui, window);
  int announced = 0;
  // Two null shows add up to 2; a real reward in place of one would give 11.
  auto before = controller.OnBeforeRewardShow.Subscribe([&](RewardInfoPtr r) { announced += r ? 10 : 1; });
  controller.ShowRewardSingle(nullptr);
  controller.ShowRewardEnqueue(nullptr);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(window.held, nullptr);
  EXPECT_EQ(ui.requests, (std::vector<std::string>{"single 111", "enqueue 111"}));
  controller.Dispose();
}

}  // namespace
