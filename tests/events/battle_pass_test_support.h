#pragma once
// A small battle-pass world for tests: a clock, the season record as text, the real
// providers, storages and home-scene controllers over them, and a stand-in for the
// universal reward window that keeps what it was shown in the reward memory.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/time_texts.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/text_config_database.h"
#include "contracts/analytics/analytics.h"
#include "contracts/fetchables/common_fetchables.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_storage.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "events/battle_pass/battle_pass_installer.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_rewards.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "fakes/storage_transactions.h"
#include "startup/fetchables_condition_fakes.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace bp_testing {

using namespace events;

// The events sent, and the common parameters of the story level 7.
class EventLog : public contracts::IAnalyticsMediator, public contracts::ICommonAnalyticsHelper {
 public:
  void ReportEvent(const std::string& name, const contracts::AnalyticsParameters& data) override {
    events.emplace_back(name, data);
  }
  // The value is written as a 64-bit integer, so an expected value in a test needs the same type.
  // The two writers below leave the parameters untouched.
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters&) override {}
  void WritePlayerCohort(contracts::AnalyticsParameters&) override {}
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

// Time stands still until a test assigns now; SetTimeOffset is ignored, so code that sets an
// offset does not shift it.
class Clock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now{2026, 12, 29, 12, 0};
};

// Date rules against the test clock; every other rule holds.
class DateConditions : public config::IConditionsChecker {
 public:
  // Keeps a reference, not a copy of the time, so each check sees the clock as it stands at that
  // moment.
  explicit DateConditions(const app::IDateTimeProvider& clock) : _clock(clock) {}
  // All conditions must hold, and the first failure ends the check. An empty list passes.
  bool CheckConditions(const config::ConditionDataList& list) override {
    for (const auto& c : list)
      if (!CheckCondition(c)) return false;
    return true;
  }
  // Groups are alternatives: the first one whose conditions all hold wins, and done points to it
  // inside the caller's groups, so the pointer lives no longer than they do. With no groups the
  // result is true but done stays null, so a null done alone does not mean failure.
  bool CheckConditions(const config::ConditionDataGroups& groups, const config::ConditionDataList*& done) override {
    done = nullptr;
    if (groups.empty()) return true;
    for (const auto& group : groups)
      if (CheckConditions(group)) {
        done = &group;
        return true;
      }
    return false;
  }
  bool CheckCondition(const config::ConditionData& c) override {
    if (c.Condition != config::EConditionType::CurrentDateTime) return true;
    engine::DateTime at;
    // A date that cannot be parsed fails the condition, which keeps a season with a mistyped date
    // closed.
    if (!_parser.TryParse(c.String, at)) return false;
    // Both comparisons are strict, so a clock exactly on the boundary fails either way: with a
    // start of 12/01/2026 00:00, a season is still closed at 00:00 and passes its start rule from
    // the next moment. Any comparer other than MoreThan is treated as "before".
    return c.Comparer == config::ECompareType::MoreThan ? _clock.GetCurrentTime() > at : _clock.GetCurrentTime() < at;
  }

 private:
  const app::IDateTimeProvider& _clock;
  app::TimeParser _parser;
};

using config::testing::TextConfigDatabase;

using NoFetchables = condition_fakes::FakeFetchables;

// Exactly one error line, holding every part.
inline bool OneErrorWith(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
  // Two errors fail even if one of them matches. The parts may appear in any order within the
  // line, and an empty parts list checks only the count.
  if (lines.size() != 1) return false;
  for (const auto& part : parts)
    if (lines[0].find(part) == std::string::npos) return false;
  return true;
}

// The reward window as the game's reward memory sees it: a reward shown is kept until
// the window credits it.
class RewardWindowStandIn : public economy::IRewardsController {
 public:
  explicit RewardWindowStandIn(economy::IRewardMemoryStorage& memory) : _memory(memory) {}
  void ShowRewardEnqueue(economy::RewardInfoPtr reward) override {
    _memory.AddReward(reward);
    shown.push_back(reward);
  }
  void ShowRewardSingle(economy::RewardInfoPtr reward) override { ShowRewardEnqueue(std::move(reward)); }
  std::vector<economy::RewardInfoPtr> shown;

 private:
  economy::IRewardMemoryStorage& _memory;
};

// The decor and pet flows as a claim sees them: every item granted is kept, and its
// flow ends at once.
class ContentGrantsStandIn : public economy::ICurrencyBehaviourModelProvider,
                             public economy::ICurrencyBehaviourModel,
                             public economy::IMultipleCurrencyBehaviourModel {
 public:
  // Hands back this same object for every currency type, so all grants land in one list;
  // CurrencyType still reports Decor whatever was asked for.
  ICurrencyBehaviourModel& GetBehaviour(economy::ECurrencyType) override { return *this; }
  economy::ECurrencyType CurrencyType() const override { return economy::ECurrencyType::Decor; }
  economy::ECurrencyTimeType CurrencyTimeType() const override { return economy::ECurrencyTimeType::Once; }
  // The callback runs before this call returns, after the item is recorded, so code that continues
  // from it already finds the grant in the list. Only the string field is kept, not the amount.
  void ExecuteObtain(const economy::CurrencyItemData& item, std::function<void()> onCallback) override {
    granted.push_back(item.StringField());
    if (onCallback) onCallback();
  }
  void ExecuteObtain(const std::vector<economy::CurrencyItemData>& items, std::function<void()> onCallback) override {
    // A batch is recorded last item first: items "lamp", "cat" leave granted as "cat", "lamp".
    // Expected lists must follow that order. The callback then runs once for the whole batch, even
    // an empty one.
    for (auto it = items.rbegin(); it != items.rend(); ++it) granted.push_back(it->StringField());
    if (onCallback) onCallback();
  }
  std::string GetFormattedData(const economy::CurrencyItemData&) override { return {}; }
  std::vector<std::string> granted;
};

// The window system as the claims see it: which window is in front, and the backs asked.
class WindowsStandIn : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  // There is no queue: the window comes to the front at once, just as with OpenSingle.
  void OpenEnqueue(ui::EWindowType type) override { OpenSingle(type); }
  void OpenSingle(ui::EWindowType type) override {
    opened.push_back(type);
    current = type;
  }
  // Returns to the battle-pass main screen whatever was opened before, as no window history is
  // kept. Only this call raises backs; BackFull does not.
  void BackOnce() override {
    ++backs;
    current = ui::EWindowType::BattlePassMainScreen;
  }
  void BackFull() override { current = ui::EWindowType::MainWindow; }
  ui::EWindowType current = ui::EWindowType::BattlePassMainScreen;
  std::vector<ui::EWindowType> opened;
  int backs = 0;
};

// Two steps per group: "MM/dd/yyyy HH:mm" texts of a season's window.
inline std::string Season(const std::string& id, const std::string& start, const std::string& end) {
  return R"({"seasonId": ")" + id + R"(", "_conditionDatas": [[{"Condition": 8, "Comparer": 1, "String": ")" + start +
         R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + end + R"("}]]})";
}

// The seasons argument is one or more Season texts joined by commas, and steps is a complete JSON
// array. The default season id stays "winter" whatever seasons are passed.
inline std::string SeasonRecord(const std::string& seasons, const std::string& steps = "[100, 150, 200]") {
  return R"({"_seasonDatas": [)" + seasons + R"(], "_stepDatas": )" + steps +
         R"(, "_attemptScoreDatas": [{"Difficult": 1, "AttemptScoreValues": [10, 30, 20]},
              {"Difficult": 0, "AttemptScoreValues": [15, 5]}],
            "_eventTimeH": 24, "_defaultSeasonId": "winter", "_maxAttemptForReward": 3})";
}

// One season whose window is open at the clock's start.
inline const std::string kWinterSeason = SeasonRecord(Season("winter", "12/01/2026 00:00", "01/15/2027 00:00"));

// The tracks differ in length on purpose of coverage: category 1 has steps 0 to 3, category 2 has
// 0 to 2 and category 3 only step 0. Step 2 of category 1 carries two items, and step 2 of
// category 2 is the one entry with a string field, "lamp". The season id has to match the one in
// the season record.
inline const char* kRewards = R"({"_seasons": [{"seasonId": "winter", "rewardsList": [
  {"categoryType": 1, "rewardInfoList": [
    {"stepNumber": 0, "data": [{"_type": 5, "_intField": 50}]},
    {"stepNumber": 1, "data": [{"_type": 5, "_intField": 60}]},
    {"stepNumber": 2, "data": [{"_type": 10, "_intField": 1}, {"_type": 5, "_intField": 5}]},
    {"stepNumber": 3, "data": [{"_type": 13, "_intField": 30}]}]},
  {"categoryType": 2, "rewardInfoList": [
    {"stepNumber": 0, "data": [{"_type": 0, "_intField": 10}]},
    {"stepNumber": 1, "data": [{"_type": 5, "_intField": 200}]},
    {"stepNumber": 2, "data": [{"_type": 101, "_intField": 1, "_stringField": "lamp"}]}]},
  {"categoryType": 3, "rewardInfoList": [{"stepNumber": 0, "data": [{"_type": 5, "_intField": 1000}]}]}]}]})";

// The home scene's rules of the battle pass over given storages (one start of the game).
struct HomeRules {
  // Members are built in the order they are declared below, not in the order of this list, so a
  // member must be declared after those it is given.
  HomeRules(BattlePassStorage& storage, economy::CurrencyStorage& currencies, economy::IRewardMemoryStorage& memory,
            storage::IStorageTransactions& transactions, Clock& clock, const std::string& seasons,
            const std::string& rewards = kRewards)
      : storage(storage),
        currencies(currencies),
        clock(clock),
        conditions(clock),
        config(database, clock, progressStorage, fetchables, parser),
        rewardData(ReadSeasonRewardAssets(rewards, "season_rewards.json")),
        rewardConfig(rewardData),
        time(storage, clock),
        controller(storage, currencies, time, conditions, config, clock, transactions),
        progress(storage, config, currencies),
        premium(storage),
        final(storage),
        behaviours({&free, &premium, &final}),
        handler(behaviours),
        steps(storage, config, handler),
        window(memory),
        rewardView(window),
        currencyRewards(storage, rewardConfig, rewardView, fibers, transactions),
        contentRewards(fibers, storage, rewardConfig, contentGrants, transactions, LeaveDesignCutscene(windows)),
        completeRewards(storage, currencyRewards, contentRewards, rewardConfig, fibers) {
    // The config was built over a still empty database, so the season text has to be in place
    // before config.Initialize, and the steps, which work over that config, are initialized last.
    database.texts[config::EConfigType::BattlePass] = seasons;
    config.Initialize();
    steps.Initialize();
  }

  BattlePassStorage& storage;
  economy::CurrencyStorage& currencies;
  Clock& clock;
  DateConditions conditions;
  TextConfigDatabase database;
  storage::PlayerProgressStorage progressStorage;
  NoFetchables fetchables;
  app::TimeParser parser;
  BattlePassConfigProvider config;
  BattlePassRewardDataProvider rewardData;
  BattlePassRewardConfigProvider rewardConfig;
  BattlePassTimeController time;
  BattlePassController controller;
  BattlePassProgressController progress;
  FreeDataBehaviourModel free;
  PremiumDataBehaviourModel premium;
  FinalDataBehaviourModel final;
  // Built from the addresses of the three models above, which therefore have to be declared before
  // it.
  BattlePassDataModelBehaviorProvider behaviours;
  BattlePassStepStepDataHandler handler;
  BattlePassStepController steps;
  // One double shared by the currency, content and complete reward controllers, so their fibers
  // all run through it.
  app::testing::FiberTestDouble fibers;
  RewardWindowStandIn window;
  BattlePassRewardViewController rewardView;
  BattlePassCurrencyRewardController currencyRewards;
  ContentGrantsStandIn contentGrants;
  WindowsStandIn windows;
  BattlePassContentRewardController contentRewards;
  BattlePassCompleteRewardController completeRewards;

  // Reads the storage directly rather than asking a controller. Empty is returned for a track
  // without a table, for a step missing from it and for a step stored as Empty, so a test cannot
  // tell these apart; the check also keeps at() from throwing.
  EBattlePassStepState StateOf(EBattlePassRewardConfigType track, std::int32_t step) {
    const auto* table = storage.GetStepData(track);
    if (!table || !table->contains(step)) return EBattlePassStepState::Empty;
    return table->at(step).State;
  }
  // The player closes the universal reward window.
  void CloseRewardWindow() {
    // WindowsStandIn notifies nobody of a switch, so the view controller is told directly. The
    // front window, the shown list and the opened list are not changed by this call itself.
    rewardView.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
  }
};

}  // namespace bp_testing
