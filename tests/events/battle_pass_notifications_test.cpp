// The season's proposed notifications.
#include "events/battle_pass/model/battle_pass_notifications.h"

#include <gtest/gtest.h>

#include "contracts/localization/localization.h"
#include "events/battle_pass_test_support.h"

namespace battle_pass_notifications_test {

using namespace bp_testing;
using contracts::ENotificationType;

// Returns the type's number as the key, so the localization fake below can tell the proposals
// apart and give one of them a text of its own.
class KeyTexts : public contracts::INotificationDataProvider {
 public:
  std::string GetLocalizationKey(ENotificationType type) override { return std::to_string(static_cast<int>(type)); }
};

class EchoLocalization : public contracts::ILocalization {
 public:
  std::string Get(std::string_view key) const override {
    // The one key with a {Days} placeholder shows that the collector fills it in: the second
    // proposal must read "2 days left".
    return key == "25" ? "{Days} days left" : "text " + std::string(key);
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "English";
};

TEST(BattlePassNotifications, TheFourProposalsAndTheirTimes) {
  Clock clock;
  TextConfigDatabase database;
  database.texts[config::EConfigType::BattlePass] =
      std::string(R"({"_triggerDate": 1, "_pushNotificationMinTimeD": 2, "_seasonDatas": [)") +
      R"({"seasonId": "spring", "_conditionDatas": [[{"Condition": 8, "Comparer": 1, "String": "02/01/2027 00:00"},
          {"Condition": 8, "Comparer": 0, "String": "03/01/2027 00:00"}, {"Condition": 2, "Comparer": 1, "Value0": 3}]]}]})";
  storage::PlayerProgressStorage progress;
  NoFetchables fetchables;
  app::TimeParser parser;
  BattlePassConfigProvider config{database, clock, progress, fetchables, parser};
  config.Initialize();
  BattlePassStorage storage;
  KeyTexts keys;
  EchoLocalization localization;
  BattlePassNotificationCollector collector(config, storage, clock, keys, localization);
  const auto all = [](ENotificationType) { return true; };

  // Never a season, and the player not past level 3: nothing to propose.
  EXPECT_TRUE(collector.Collect(all).empty());
  // The same collector is asked again after the level changes, so each Collect has to read the
  // current progress. Dates in the record are month first: "02/01/2027" fires on 1 February.
  progress.SetLevel(4);
  auto proposals = collector.Collect(all);
  ASSERT_EQ(proposals.size(), 1u);
  EXPECT_EQ(proposals[0].NotificationType, ENotificationType::EventBattlePassStart);
  EXPECT_EQ(proposals[0].EstimatedFireTime, (engine::DateTime{2027, 2, 1, 0, 0}));

  storage.SetStartDate(engine::DateTime{2026, 12, 28, 0, 0});
  storage.SetFinishDate(engine::DateTime{2026, 12, 28, 5, 0});  // five hours: the middle is 2 h before the end
  // Turning the start away in the filter leaves the three proposals tied to the stored dates, so
  // the indices below count from the first of those.
  proposals = collector.Collect([](ENotificationType type) { return type != ENotificationType::EventBattlePassStart; });
  ASSERT_EQ(proposals.size(), 3u);
  // Half of five hours counts as 2 whole hours: 05:00 less 2 is 03:00, not 02:30.
  EXPECT_EQ(proposals[0].EstimatedFireTime, (engine::DateTime{2026, 12, 28, 3, 0}));
  // Two days before the finish falls ahead of this short season's start, and the time is not moved
  // up to it.
  EXPECT_EQ(proposals[1].EstimatedFireTime, (engine::DateTime{2026, 12, 26, 5, 0}));
  EXPECT_EQ(proposals[1].ExpireTime, storage.FinishDate());
  EXPECT_EQ(proposals[1].Text, "2 days left");
  EXPECT_EQ(proposals[2].NotificationType, ENotificationType::EventBattlePassFinish);
  EXPECT_EQ(proposals[2].EstimatedFireTime, storage.FinishDate());
  // A missing filter gives an empty list, not every proposal.
  EXPECT_TRUE(collector.Collect(nullptr).empty());
}

}  // namespace battle_pass_notifications_test
