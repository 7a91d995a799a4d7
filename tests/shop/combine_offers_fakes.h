#pragma once
// A home-scene session of the combine offers over one preference file, as the game opens
// it at each start: the saved balances, purchase history, sandbox store transactions and
// the combine offers' state; the configuration as texts; the sandbox store with a
// scripted dialog; a clock the test moves; and the windows and panels as a record of
// what was asked of them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/time_texts.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/analytics/analytics.h"
#include "contracts/audio/common_audio.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "fakes/counting_save_layer.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/combine_offers/combine_offers_purchase.h"
#include "shop/combine_offers/combine_offers_timing.h"
#include "shop/special_offers/offer_selection.h"
#include "storage/player_records.h"
#include "store_purchase_fakes.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/window_base.h"

namespace shop::testing {

// Three parts bought in order: a free one, then two paid ones; and a plain offer of
// lower priority whose single part is of another type.
inline const char* const kCombineOffers = R"({"_combineOffersData": [
  {"_combineOfferID": "trio", "_combineOfferName": "SHOP/TRIO", "_priority": 5, "_durationH": 48,
   "_cooldownNonBuyH": 24, "_cooldownBuyH": 72, "_consistentOffers": 1, "_partOfferDatas": [
     {"_offerCombineSlot": 1, "_offerID": "trio_1", "_priceID": "", "_offerType": 1, "_discount": 100,
      "_items": [{"_type": 5, "_intField": 300}, {"_type": 10, "_intField": 0}]},
     {"_offerCombineSlot": 2, "_offerID": "trio_2", "_priceID": "combine_2", "_offerType": 1, "_discount": 40,
      "_items": [{"_type": 5, "_intField": 1500}, {"_type": 5, "_intField": 7}, {"_type": 10, "_intField": 2}]},
     {"_offerCombineSlot": 3, "_offerID": "trio_3", "_priceID": "combine_3", "_offerType": 1, "_discount": 60,
      "_items": [{"_type": 10, "_intField": 3}]}]},
  {"_combineOfferID": "solo", "_combineOfferName": "SHOP/SOLO", "_priority": 1, "_durationH": 24,
   "_cooldownNonBuyH": 0, "_cooldownBuyH": 0, "_partOfferDatas": [
     {"_offerCombineSlot": 1, "_offerID": "solo_1", "_priceID": "combine_2", "_offerType": 2,
      "_items": [{"_type": 5, "_intField": 50}]}]}
]})";

// Every `SKU` here matches a `_priceID` in `kCombineOffers`, and combine_2 serves two parts,
// trio_2 and solo_1. Changing an id in one text means changing it in the other.
inline const char* const kCombineSkuList = R"({
  "a": {"SKU": "combine_2", "AnalyticPrice": 4.99, "ProductType": 0},
  "b": {"SKU": "combine_3", "AnalyticPrice": 9.99, "ProductType": 0}
})";

// Time stands still until a test assigns `now`. Offsets are ignored, so code under test cannot
// shift the clock through `SetTimeOffset`.
class MovableClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000);
};

// Each type closes for `hours` after a purchase of it.
class HourTypeCooldown : public IOfferTypeCooldownController {
 public:
  explicit HourTypeCooldown(app::IDateTimeProvider& clock) : _clock(clock) {}
  void SetNextOfferTypeShowTime(storage::EOfferType offerType) override {
    // The end is fixed at the moment of the call: with `hours` at 10 and the clock at 12:00 the
    // type stays closed until 22:00. Changing `hours` later affects only later calls, and a second
    // call for the same type replaces the first end.
    next[offerType] = _clock.GetCurrentTime().AddHours(hours);
  }
  engine::DateTime GetNextOfferTypeShowTime(storage::EOfferType offerType) const override {
    const auto it = next.find(offerType);
    // A type without an entry answers the earliest possible date, which any current time has
    // already reached, so it counts as open.
    return it == next.end() ? engine::DateTime::MinValue : it->second;
  }
  std::map<storage::EOfferType, engine::DateTime> next;
  int hours = 10;

 private:
  app::IDateTimeProvider& _clock;
};

// One flag answers all three checks, so a test closes or opens every condition at once by setting
// `hold`.
class SwitchConditions : public config::IConditionsChecker {
 public:
  bool CheckConditions(const config::ConditionDataList&) override { return hold; }
  bool CheckConditions(const config::ConditionDataGroups&, const config::ConditionDataList*& chain) override {
    // The chain is cleared on success as well as on failure, so a caller gets no matching
    // condition list even when the answer is true.
    chain = nullptr;
    return hold;
  }
  bool CheckCondition(const config::ConditionData&) override { return hold; }
  bool hold = true;
};

class RecordingPanelsUi : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  // The three ways of opening write to the same list, so a test sees which windows were asked for
  // and in what order, but not by which call. `current` does not follow; the test sets it.
  void OpenEnqueue(ui::EWindowType w) override { opened.push_back(w); }
  void OpenSingle(ui::EWindowType w) override { opened.push_back(w); }
  void OpenReplace(ui::EWindowType w) override { opened.push_back(w); }
  void BackOnce() override {}
  void BackFull() override {}
  engine::Event<ui::IPanel&>& OnPanelClick() override { return _click; }
  engine::Event<ui::EWindowType>& OnAfterSetActualState() override { return _after; }
  void SetAllHidedPermanently(bool) override {}
  // Only the last state of each panel is kept. A panel that was never asked for has no entry,
  // which differs from one that was set to false.
  void SetState(ui::EPanelType panel, bool state) override { panels[panel] = state; }

  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> opened;
  std::map<ui::EPanelType, bool> panels;

 private:
  engine::Event<ui::IPanel&> _click;
  engine::Event<ui::EWindowType> _after;
};

class RecordingAnalytics : public contracts::IAnalyticsMediator, public contracts::ICommonAnalyticsHelper {
 public:
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    events.emplace_back(message, parameters);
  }
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{4}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override {
    data["LevelName"] = std::string("l4");
  }
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override { data["Cohort"] = std::string("Null"); }
  // Flattens the events to one string each, in reporting order. An event with Action "Show" and
  // ShowWindowOpen "Auto" gives "Show Auto"; without the second parameter it gives "Show". Each
  // event must carry Action as a string, since `at` and `std::get` throw otherwise.
  std::vector<std::string> Actions() const {
    std::vector<std::string> actions;
    for (const auto& [name, parameters] : events) {
      const auto& action = std::get<std::string>(parameters.at("Action"));
      const auto open = parameters.find("ShowWindowOpen");
      actions.push_back(open == parameters.end() ? action : action + " " + std::get<std::string>(open->second));
    }
    return actions;
  }
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

// What a window asked of its stack.
class OpenCloseListener : public ui::IWindowActionListener {
 public:
  void OnOpenned(ui::IWindow&) override { ++opened; }
  void OnClosed(ui::IWindow&) override { ++closed; }
  void OnBack(ui::IWindow&) override { ++backs; }
  int opened = 0;
  int closed = 0;
  int backs = 0;
};

// Every panel hangs on the plain panel point.
class AttachEverywhere : public ui::IPanelAttachSettingsProvider {
 public:
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

class TapAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override { ++taps; }
  int taps = 0;
};

// Every currency has an icon but decor and pets; every amount shows as "x<n>".
class PlainCurrencyPresentation : public economy::ICurrencyIconProvider,
                                  public economy::ICurrencyBehaviourModelProvider,
                                  public economy::ICurrencyBehaviourModel {
 public:
  // Calls back before returning, so a view under test has its icon answer without any waiting.
  void GetIcon(economy::ECurrencyType, IconCallback onCallback) override { onCallback(""); }
  bool IsCurrencyHasIcon(economy::ECurrencyType type) override {
    return type != economy::ECurrencyType::Decor && type != economy::ECurrencyType::Pet;
  }
  economy::ICurrencyBehaviourModel& GetBehaviour(economy::ECurrencyType) override { return *this; }
  economy::ECurrencyType CurrencyType() const override { return economy::ECurrencyType::Coin; }
  economy::ECurrencyTimeType CurrencyTimeType() const override { return economy::ECurrencyTimeType::Once; }
  // The completion callback is never called, so nothing that waits for an obtain to end will
  // proceed with this fake.
  void ExecuteObtain(const economy::CurrencyItemData&, std::function<void()>) override {}
  // An item with an int field of 1500 reads "x1500"; the type plays no part in the text.
  std::string GetFormattedData(const economy::CurrencyItemData& item) override {
    return "x" + std::to_string(item.IntField());
  }
};

// One start of the game over `path`: the project-scope records and, as the home scene
// builds them, the combine offers' controllers.
struct CombineSession {
  explicit CombineSession(const std::string& path, MovableClock& clock)
      : prefs(std::move(engine::SqliteKeyValueStore::Open(path).store)),
        behaviour(*prefs),
        saves(behaviour),
        transactions(saves),
        mediator(saves, defaults, {&currencies, &history, &sandboxStorage, &combineStorage}, transactions),
        sku(config),
        store(sandboxStorage, SandboxStoreSettings{}),
        iap(store, sku, localization, transactions, history, clock),
        obtain(currencies, transactions),
        clock(clock),
        cooldown(clock),
        data(config),
        info(data, conditions, cooldown, clock),
        timer(clock),
        purchase(iap, obtain, combineStorage, data, cooldown, ui),
        finish(combineStorage, timer, purchase, clock, ui),
        launcher(combineStorage, session, finish, info, timer, ui, clock, transactions),
        helper(combineStorage, clock, purchase),
        tracker(analytics, analytics, progress, combineStorage, helper),
        reporter(tracker, {&launcher, &finish}) {
    // The texts must be in place before `sku` and `data` initialize, as both draw on `config`.
    config.texts[config::EConfigType::SkuList] = kCombineSkuList;
    config.texts[config::EConfigType::CombineOffers] = kCombineOffers;
    sku.Initialize();
    data.Initialize();
    // The dialog is attached before `iap` starts, and `confirmation` is ready before unfinished
    // purchases are delivered. `finish` comes last, so it starts on the state that delivery leaves
    // behind. `launcher` is only constructed here.
    store.SetDialog(&dialog);
    iap.Initialize();
    confirmation.Initialize();
    iap.DeliverUnfinished();
    finish.Initialize();
  }
  // Disposal runs opposite to construction, so each controller lets go while those it was built on
  // still work: `launcher` before `finish` and `timer`, `purchase` before `iap`. The members
  // themselves are destroyed only after this body.
  ~CombineSession() {
    reporter.Dispose();
    helper.Dispose();
    launcher.Dispose();
    finish.Dispose();
    purchase.Dispose();
    timer.Dispose();
    iap.Dispose();
  }
  // Frames of a fixed 0.1 s while the clock stands still.
  void Frames(int count) {
    // `Frames(20)` gives the timer twenty steps, about two seconds in all, yet `clock.now` is
    // unchanged; a test that needs the date to move sets it separately.
    for (int i = 0; i < count; ++i) timer.CustomUpdate(0.1f);
  }

  // Members are constructed in the order declared here, whatever the initializer list says. Each
  // must stay below those its initializer uses, such as `behaviour` below `prefs` and `launcher`
  // below `finish`.
  std::unique_ptr<engine::SqliteKeyValueStore> prefs;
  storage::PrefsStorageBehaviour behaviour;
  fakes::CountingSaveBehaviour saves;
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions;
  economy::CurrencyStorage currencies;
  storage::PlayerPurchaseHistoryStorage history;
  SandboxStoreStorage sandboxStorage;
  CombineOffersStorage combineStorage;
  // The mediator holds pointers to the four storages above it. `progress` and `session` are not in
  // its list, so they begin fresh with each session instead of coming from the file.
  storage::DataStorageMediator mediator;
  TextConfigDatabase config;
  SKUDataProvider sku;
  SandboxStore store;
  KeyLocalization localization;
  IAPController iap;
  BalanceObtainHandler obtain;
  CountingConfirmPurchase confirm;
  PurchaseConfirmation confirmation{iap, &confirm};
  ScriptedDialog dialog;
  // Refers to the test's clock, which must outlive the session. `iap` is declared earlier yet gets
  // a valid clock, because in the initializer list the name means the constructor's parameter, not
  // this member.
  MovableClock& clock;
  HourTypeCooldown cooldown;
  SwitchConditions conditions;
  RecordingPanelsUi ui;
  RecordingAnalytics analytics;
  storage::PlayerProgressStorage progress;
  CombineOffersVirtualStorage session;
  CombineOffersDataProvider data;
  CombineOffersInfoProvider info;
  CombineOfferTimeController timer;
  CombineOfferPurchaseController purchase;
  CombineOfferStartFinishController finish;
  CombineOffersLauncher launcher;
  CombineOffersAnalyticsHelper helper;
  CombineOfferEventTracker tracker;
  CombineOffersAnalyticsReporter reporter;
};

}  // namespace shop::testing
