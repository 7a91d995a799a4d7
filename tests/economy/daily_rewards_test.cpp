/*
 * Runs the daily reward controller against a scripted clock and a saved history, and checks which
 * day is offered, when a claim is recorded and when nothing is offered. In the DailyStreak
 * fixture, Launch plays one start of the home scene with a new window and controller over the same
 * storage, and Claim grants and leaves the window. Saved replaces the history beforehand, so a
 * test sets up its past, launches, and reads the window's data or the done count. Further tests
 * cover the configuration provider, the notification collector and the shipped default files.
 */
#include "economy/daily/daily_rewards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "contracts/localization/localization.h"
#include "fakes/texts.h"
#include "lives_test_support.h"

namespace economy {
namespace {

using engine::DateTime;

// Hands out the guaranteed lines of a template.
class GuaranteedRewards : public IRewardGenerator {
 public:
  // Returns the guaranteed items in the order listed and ignores their weights, so a test can
  // predict exact amounts. A template without a guaranteed list gives an empty result.
  std::vector<CurrencyItemData> Generate(const RewardGenerationData& data) override {
    std::vector<CurrencyItemData> items;
    if (data.GuarantedItems())
      for (const auto& line : *data.GuarantedItems()) items.push_back(line.Item());
    return items;
  }
  std::vector<CurrencyItemData> Generate(const RewardGenerationData& data, std::int32_t) override {
    return Generate(data);
  }
};

class Conditions : public config::IConditionsChecker {
 public:
  bool CheckConditions(const config::ConditionDataList&) override { return hold; }
  bool CheckConditions(const config::ConditionDataGroups&, const config::ConditionDataList*& chain) override {
    // Written on both outcomes, so the caller's pointer never stays uninitialised.
    chain = nullptr;
    return hold;
  }
  bool CheckCondition(const config::ConditionData&) override { return hold; }
  // One answer for all three checks; a test sets it to false to play a player who does not meet
  // the rules.
  bool hold = true;
};

class RecordingWindow : public IDailyRewardWindow {
 public:
  void SetData(std::shared_ptr<const DailyRewardWindowData> d, std::shared_ptr<const RewardInfo> r) override {
    data = std::move(d);
    reward = std::move(r);
  }
  // Null until SetData is called, which is how the tests tell that a launch offered nothing.
  std::shared_ptr<const DailyRewardWindowData> data;
  std::shared_ptr<const RewardInfo> reward;
};

class RecordingUi : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  // Only single openings are recorded; an enqueued window would leave the list empty.
  void OpenSingle(ui::EWindowType type) override { opened.push_back(type); }
  void BackOnce() override {}
  std::vector<ui::EWindowType> opened;
};

// Seven streak days, day d pays d + 1 hundred coins.
std::string DailyConfigText(int period = 86400) {
  std::string rewards, days;
  for (int d = 0; d < 7; ++d) {
    // The comma operator puts both appends under the one if, so separators stand only between
    // entries and the JSON stays valid.
    if (d) rewards += ",", days += ",";
    // Day 0 becomes template "d0" with 100 coins, day 6 becomes "d6" with 700.
    rewards += R"({"_id": "d)" + std::to_string(d) + R"(", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": )" +
               std::to_string((d + 1) * 100) + R"(}, "_weight": 1}]})";
    days += R"({"_day": )" + std::to_string(d) + R"(, "_reward": "d)" + std::to_string(d) + R"("})";
  }
  return R"({"_rewardPeriod": )" + std::to_string(period) + R"(, "_rewards": [)" + rewards + R"(], "_days": [)" + days +
         R"(], "_conditions": []})";
}

// One player's home-scene starts over one saved history.
class DailyStreak : public ::testing::Test {
 protected:
  DailyStreak() {
    // The text has to be in the database before Initialize, which reads it.
    database.texts[config::EConfigType::DailyRewards] = DailyConfigText();
    provider.Initialize();
  }

  // A home-scene start: the launch step over the saved history.
  void Launch() {
    window = std::make_unique<RecordingWindow>();
    ui = std::make_unique<RecordingUi>();
    controller =
        std::make_unique<DailyRewardController>(provider, generator, storage, *window, *ui, clock, fibers, conditions);
    // Reset and subscribed before Launch, because a launch with nothing to offer raises OnDone
    // straight away. The count therefore covers the latest launch alone.
    done = 0;
    _done = controller->OnDone.Subscribe([this] { ++done; });
    controller->Launch();
  }
  // The window granted and closed, and was left.
  void Claim() {
    // Needs a launch that offered a reward, since reward is dereferenced. The obtain event comes
    // first and the switch away from the daily window second, as when a player closes it; the
    // fibers are then stepped by hand before a test looks at the result.
    window->OnObtainRewards.Raise(*window->reward);
    controller->OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::DailyReward);
    fibers.Frame(2);
  }
  void Saved(std::vector<std::pair<int, double>> dayAndHoursAgo) {
    DailyRewardStorageData record;
    // Hours count back from the scripted now, 10 March 14:30 unless a test moves it: 24 gives 9
    // March 14:30, and -30 gives 11 March 20:30, a claim in the future. The amount is 100 for any
    // day, as the tests using this look at days, times and counts.
    for (const auto& [day, hours] : dayAndHoursAgo)
      record.Rewards.push_back({clock.now.AddHours(-hours).Ticks(), day, {CurrencyItem(ECurrencyType::Coin, 100)}});
    storage.SetData(record);
  }

  test::TextConfigDatabase database;
  DailyRewardDataProvider provider{database};
  GuaranteedRewards generator;
  DailyRewardStateStorage storage;
  test::ScriptedClock clock{DateTime(2024, 3, 10, 14, 30, 0)};
  app::testing::FiberTestDouble fibers;
  Conditions conditions;
  std::unique_ptr<RecordingWindow> window;
  std::unique_ptr<RecordingUi> ui;
  // Declared after the objects it is given, so at teardown it is destroyed before them. The
  // subscription to it, further down, goes even earlier.
  std::unique_ptr<DailyRewardController> controller;
  int done = 0;

 private:
  engine::Subscription _done;
};

TEST_F(DailyStreak, ChoosesTheStreakDayFromTheLastClaim) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> saved;
    int day;
    bool interrupted;
    // Records left after the launch and before any claim: a continued streak keeps its history, a
    // restarted one begins empty.
    std::size_t historyKept;
  };
  // 20 hours before 14:30 is still yesterday, so day 3 leads to day 4. Day 6 is the last of the
  // seven and wraps to 0 without counting as interrupted. A claim 48 hours old skipped 9 March,
  // and one 30 hours ahead lies in the future; both restart at day 0 and are marked interrupted.
  const Case cases[] = {
      {"first ever", {}, 0, false, 0},
      {"day 3 yesterday", {{0, 72}, {1, 48}, {2, 30}, {3, 20}}, 4, false, 4},
      {"last day yesterday", {{6, 24}}, 0, false, 0},
      {"missed a day", {{2, 48}}, 0, true, 0},
      {"clock set back", {{2, -30}}, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Saved(c.saved);
    Launch();
    ASSERT_NE(window->data, nullptr);
    EXPECT_EQ(window->data->NewRewardDay, c.day);
    // Days count from 0 in the data but from 1 in the reason, so day 4 is reported as "DailyD5".
    EXPECT_EQ(window->reward->Reason(), "DailyD" + std::to_string(c.day + 1));
    EXPECT_EQ(window->reward->VisualDataTypeId(), EVisualDataTypeId::Daily);
    EXPECT_EQ(window->data->NewRewardItems,
              std::vector<CurrencyItemData>{CurrencyItemData(ECurrencyType::Coin, (c.day + 1) * 100)});
    EXPECT_EQ(controller->DailyRewardInterruptedRecently(), c.interrupted);
    EXPECT_EQ(storage.AllRewards().size(), c.historyKept);
    EXPECT_EQ(ui->opened, std::vector<ui::EWindowType>{ui::EWindowType::DailyReward});
    // While the window is on offer the launch step is not finished.
    EXPECT_EQ(done, 0);
  }
}

TEST_F(DailyStreak, AClaimIsSavedWithTheTimeItWasPreparedAndOnlyOncePerDay) {
  Launch();
  const DateTime prepared = clock.now;
  // Moves the clock between offer and claim, so that a date taken at the claim would differ from
  // prepared and fail the check below.
  clock.Advance(600);
  Claim();
  EXPECT_EQ(done, 1);
  ASSERT_EQ(storage.AllRewards().size(), 1u);
  EXPECT_EQ(storage.AllRewards()[0]->Date(), prepared);

  test::CapturedLog log;
  // A second start on the same day finishes at once: no window is opened and the reason is logged.
  Launch();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(ui->opened.empty());
  EXPECT_TRUE(log.Contains("DailyRewardController: Already got reward."));

  // The saved text restores the streak on the next start.
  DailyRewardStateStorage restored;
  // The record goes out as text from one storage and into another, so both writing and parsing
  // have to agree on the format.
  restored.SetData(*restored.ParseRecord(storage.WriteRecord()));
  ASSERT_EQ(restored.AllRewards().size(), 1u);
  EXPECT_EQ(restored.AllRewards()[0]->Items(),
            std::vector<CurrencyItemData>{CurrencyItemData(ECurrencyType::Coin, 100)});
}

TEST_F(DailyStreak, MidnightStartsTheNextRewardDay) {
  // One second lies between the two launches. Day 1 is offered all the same, so what counts is the
  // day boundary and not a full 86400 seconds since the claim.
  clock.now = DateTime(2024, 3, 10, 23, 59, 59);
  Launch();
  Claim();
  clock.now = DateTime(2024, 3, 11, 0, 0, 0);
  Launch();
  ASSERT_NE(window->data, nullptr);
  EXPECT_EQ(window->data->NewRewardDay, 1);
}

TEST_F(DailyStreak, AClosedAppBeforeTheClaimOffersTheSameDayAgain) {
  Saved({{1, 24}});
  Launch();
  ASSERT_EQ(window->data->NewRewardDay, 2);
  Launch();  // the window was never closed: nothing granted or recorded
  EXPECT_EQ(window->data->NewRewardDay, 2);
}

TEST_F(DailyStreak, NothingIsOfferedWithoutTheRulesATemplateOrAPeriod) {
  conditions.hold = false;
  Launch();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(window->data, nullptr);
  conditions.hold = true;

  test::CapturedLog log;
  // Days 0 and 1 name template "a", but day 2 names one that does not exist. Reading reports a
  // single exception, yet MaxDay is already 2 and the earlier days stay usable.
  database.texts[config::EConfigType::DailyRewards] =
      R"({"_rewardPeriod": 86400, "_rewards": [{"_id": "a", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": 1}}]}],
          "_days": [{"_day": 0, "_reward": "a"}, {"_day": 1, "_reward": "a"}, {"_day": 2, "_reward": "missing"}]})";
  provider.Initialize();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].first, engine::LogLevel::Exception) << "a configuration failure is an exception";
  EXPECT_NE(log.lines[0].second.find("DailyRewardDataProvider"), std::string::npos);
  EXPECT_EQ(provider.MaxDay(), 2);
  EXPECT_NE(provider.GetDayReward(1), nullptr) << "what was read before the failure stays";
  // Day 1 claimed yesterday makes day 2 due today, the very day without a template.
  Saved({{1, 24}});
  Launch();
  EXPECT_EQ(done, 1) << "day 2 has no template";
  EXPECT_EQ(window->data, nullptr);
  EXPECT_EQ(storage.AllRewards().size(), 1u) << "a continued streak keeps its history";

  // This provider is neither given a text nor initialised, so the controller built on it has no
  // reward period to divide by. It must still report done, or the launch sequence waiting on it
  // would stall.
  test::TextConfigDatabase empty;
  DailyRewardDataProvider unconfigured(empty);
  DailyRewardController bare(unconfigured, generator, storage, *window, *ui, clock, fibers, conditions);
  int bareDone = 0;
  auto sub = bare.OnDone.Subscribe([&] { ++bareDone; });
  bare.Launch();
  EXPECT_EQ(bareDone, 1) << "no period configured: no division by zero, no window";
}

TEST(DailyRewardConfig, LaterDayEntriesAndTemplatesWin) {
  test::TextConfigDatabase database;
  // The result tells which entries won: the first "a" would give 1 and "b" would give 3, so 2
  // needs both the later template and the later day entry.
  database.texts[config::EConfigType::DailyRewards] =
      R"({"_rewardPeriod": 60,
          "_rewards": [{"_id": "a", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": 1}}]},
                       {"_id": "a", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": 2}}]},
                       {"_id": "b", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": 3}}]}],
          "_days": [{"_day": 0, "_reward": "b"}, {"_day": 0, "_reward": "a"}]})";
  DailyRewardDataProvider provider(database);
  provider.Initialize();
  ASSERT_NE(provider.GetDayReward(0), nullptr);
  EXPECT_EQ((*provider.GetDayReward(0)->GuarantedItems())[0].Item().IntField(), 2);
  EXPECT_EQ(provider.GetDayReward(1), nullptr);
  EXPECT_EQ(provider.RewardPeriod(), 60);
}

// Echoes the key behind a prefix, so an expected text shows which key was looked up.
struct Texts : fakes::Texts {
  Texts() : fakes::Texts(fakes::EchoKeys{}, "text of ") {}
};
class Keys : public contracts::INotificationDataProvider {
 public:
  std::string GetLocalizationKey(contracts::ENotificationType type) override {
    // Any other type gets a different key, so a collector asking for the wrong one would show up
    // in the text.
    return type == contracts::ENotificationType::DailyReward ? "DailyReward" : "LivesFull";
  }
};

TEST(DailyRewardNotification, IsDueOnePeriodAfterTheLastRewardWasPrepared) {
  test::TextConfigDatabase database;
  database.texts[config::EConfigType::DailyRewards] = DailyConfigText();
  DailyRewardDataProvider provider(database);
  provider.Initialize();
  DailyRewardStateStorage storage;
  Texts texts;
  Keys keys;
  DailyRewardNotificationCollector collector(storage, provider, texts, keys);
  EXPECT_FALSE(collector.CanCollect());
  collector.Initialize();
  EXPECT_TRUE(collector.CanCollect());

  auto allowed = [](contracts::ENotificationType) { return true; };
  // Without a recorded reward there is still one entry, but its time is the largest date, so it
  // never comes due.
  auto none = collector.Collect(allowed);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].EstimatedFireTime, DateTime::MaxValue);

  // The period is 86400 seconds, one day, so a reward prepared on 10 March at 14:30 is due on 11
  // March at 14:30.
  storage.RecordReward(
      std::make_shared<DailyRewardStateInfo>(DateTime(2024, 3, 10, 14, 30), 0, std::vector<CurrencyItemData>{}));
  auto due = collector.Collect(allowed);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].EstimatedFireTime, DateTime(2024, 3, 11, 14, 30));
  EXPECT_EQ(due[0].Text, "text of DailyReward");
  // A filter that refuses the type yields no entries, and so does an empty one.
  EXPECT_TRUE(collector.Collect([](contracts::ENotificationType) { return false; }).empty());
  EXPECT_TRUE(collector.Collect({}).empty());
}

}  // namespace
}  // namespace economy

#include "economy/lives/health_config.h"
#include "engine/files/files.h"

namespace economy {
namespace {

TEST(ShippedDefaults, LivesAndDailyRewardRecordsRead) {
  // Reads the real file from the content folder set at build time, so a change to the shipped
  // defaults can fail this test.
  const auto health = engine::Files::ReadText(std::string(DINER_CONTENT_DIR) + "/config/defaults/Health.json");
  ASSERT_TRUE(health);
  HealthControllerConfig lives;
  ASSERT_TRUE(ReadConfig(*health, lives));
  EXPECT_EQ(lives.MaxLifes, 5);

  test::TextConfigDatabase database;
  const auto daily = engine::Files::ReadText(std::string(DINER_CONTENT_DIR) + "/config/defaults/DailyRewards.json");
  ASSERT_TRUE(daily);
  database.texts[config::EConfigType::DailyRewards] = *daily;
  // Has to be listening before Initialize, because a failed read shows itself as a log line naming
  // the provider.
  test::CapturedLog log;
  DailyRewardDataProvider provider(database);
  provider.Initialize();
  EXPECT_FALSE(log.Contains("DailyRewardDataProvider"));
  EXPECT_EQ(provider.MaxDay(), 6) << "one card per day of the window";
  for (int day = 0; day <= 6; ++day) EXPECT_NE(provider.GetDayReward(day), nullptr) << day;
}

}  // namespace
}  // namespace economy
