/*
 * Collects battle pass state into analytics parameters and sends them when the season, its
 * windows, a purchase or earned points call for it. The helper writes the season's keys and
 * remembers the current and previous window; the trackers subscribe in their constructors and
 * report from the handlers. Those handlers hold references to the constructor arguments, so these
 * have to outlive the subscriptions. While no season runs the helper adds no keys, though an event
 * may still go out.
 */
#include "events/battle_pass/analytics/battle_pass_analytics.h"

#include <algorithm>

#include "app/game_time.h"
#include "economy/currencies/currency.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_premium.h"

namespace events {

namespace {
// A missing text becomes an empty value instead of a missing key, so a report with window data has
// both window keys even before a window was recorded.
contracts::AnalyticsValue TextOrNone(const std::optional<std::string>& value) {
  if (!value) return std::monostate{};
  return *value;
}
}  // namespace

void EventBattlePassAnalyticsHelper::WriteWindowData(contracts::AnalyticsParameters& data) {
  if (!_storage.IsRunning()) return;
  data["CurrentWindow"] = TextOrNone(_currentWindow);
  data["PreviousWindow"] = TextOrNone(_previousWindow);
}

void EventBattlePassAnalyticsHelper::WriteEventProgress(contracts::AnalyticsParameters& data) {
  if (!_storage.IsRunning()) return;
  data["BattlePassPoints"] = std::to_string(_storage.ReceivedScores());
  // A completed pass counts one stage further than its current step: step 4 is sent as "4" while
  // in progress and as "5" once complete.
  data["BattlePassStage"] = std::to_string(_storage.CurrentStep() + (_storage.IsComplete() ? 1 : 0));
}

void EventBattlePassAnalyticsHelper::WriteEventInfo(contracts::AnalyticsParameters& data) {
  if (!_storage.IsRunning()) return;
  // An enumeration's text form is its member name; the one kind of points a season counts.
  data["TypeBattlePassPoints"] = std::string("WinCoreGame");
  data["TicketBought"] = std::string(_storage.IsPremiumActive() ? "True" : "False");
  const engine::DateTime now = _clock.GetCurrentTime();
  // Before the start date the timer key is left out, while the keys already written above stay.
  if (now < _storage.StartDate()) return;
  // Seconds left until the finish, so a minute and a half is 90. Past the finish date the
  // difference turns negative and is held at 0.
  data["Timer"] = contracts::AnalyticsNumberText(std::max(0.0, (_storage.FinishDate() - now).TotalSeconds()));
}

}  // namespace events

namespace events {

namespace {
// The season's own keys come from its helper; of the other events, the win streak's and
// the two chains'.
void WriteSeasonReportKeys(contracts::ICommonAnalyticsHelper& common, const contracts::EventProgressHelpers& events,
                           contracts::AnalyticsParameters& data) {
  using K = contracts::ELiveEventKeys;
  // One key set for both the season's own events and the points earned in a level, so the two stay
  // comparable; a key added here appears in both.
  contracts::WriteLiveEventKeys(
      common, events, data,
      {K::Attempt, K::StoryLevel, K::LevelName, K::Cohort, K::WinStreak, K::DuckChainName, K::SandboxChainName});
}

// Counts the steps in the Ready state alone; a step in another state does not add to the number.
std::int64_t ReadyCount(const BattlePassStepTable& table) {
  return std::count_if(table.begin(), table.end(),
                       [](const auto& entry) { return entry.second.State == EBattlePassStepState::Ready; });
}
}  // namespace

// Shared path of the season's reports. The window keys are added only on request, and the event is
// sent even when the helper has written nothing because no season runs.
void BattlePassAnalyticsTracker::Report(const std::string& action, bool withWindows) {
  contracts::AnalyticsParameters data;
  data["Action"] = action;
  _helper.WriteEventProgress(data);
  _helper.WriteEventInfo(data);
  if (withWindows) _helper.WriteWindowData(data);
  WriteSeasonReportKeys(_common, _events, data);
  WriteEventRewardData(data);
  _mediator.ReportEvent("BattlePass", data);
}

// A missing or empty table leaves its key out, whereas a table with steps but none ready sends 0,
// so the two cases can be told apart. The premium count also needs the premium pass to be active,
// so without it ready premium steps are not reported.
void BattlePassAnalyticsTracker::WriteEventRewardData(contracts::AnalyticsParameters& data) {
  if (const auto* free = _storage.GetStepData(EBattlePassRewardConfigType::Free); free && !free->empty())
    data["RewardNotGetFree"] = ReadyCount(*free);
  if (const auto* premium = _storage.GetStepData(EBattlePassRewardConfigType::Premium);
      _storage.IsPremiumActive() && premium && !premium->empty())
    data["RewardNotGetPaid"] = ReadyCount(*premium);
}

MetaBattlePassAnalyticsTracker::MetaBattlePassAnalyticsTracker(IBattlePassEventLauncher& launcher,
                                                               IBattlePassStorage& storage,
                                                               IBattlePassMainWindow& mainWindow,
                                                               IBattlePassAnalyticsTracker& tracker,
                                                               IEventBattlePassAnalyticsHelper& helper) {
  // A start is reported only if the storage is already running when the launcher signals it. The
  // finish below has no such check, so "Timeout" is sent even if the season has stopped by then,
  // in that case without the helper's keys.
  _subscriptions += launcher.OnEventStart.Subscribe([&storage, &tracker] {
    if (storage.IsRunning()) tracker.ReportEvent("Start");
  });
  _subscriptions += launcher.OnEventFinish.Subscribe([&tracker] { tracker.ReportEvent("Timeout"); });
  _subscriptions += mainWindow.OnWindowShow.Subscribe([&tracker, &helper] {
    // The window is recorded before the report, so that window data written by the report names
    // the window just opened.
    helper.SetCurrentWindow("MainEventWindow");
    tracker.ReportWindowOpenEvent("ShowWindow");
  });
  // Only the window names are recorded here; the "ShowWindow" report for the purchase window comes
  // from the premium tracker's own subscription.
  _subscriptions += mainWindow.OnBuyPremiumWindowShow.Subscribe([&helper] {
    helper.SetCurrentWindow("BuyGoldTicket");
    helper.SetPreviousWindow("main_window");
  });
}

BattlePassPremiumAnalyticsTracker::BattlePassPremiumAnalyticsTracker(
    contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
    std::vector<contracts::IEventProgressAnalyticsHelper*> events, IEventBattlePassAnalyticsHelper& helper,
    IBattlePassPremiumController& premium, IBattlePassAnalyticsTracker& tracker, IBattlePassBuyPremiumWindow& window,
    IBattlePassBuyingController& buying) {
  // The list of helpers is moved into the handler, because the constructor's parameter is gone
  // when the event fires. The list is owned there, but the helpers it points to are not.
  _subscriptions += premium.OnPremiumTaken.Subscribe(
      [&mediator, &common, events = std::move(events)](const std::vector<economy::CurrencyItemData>& items) {
        contracts::AnalyticsParameters data;
        data["Reason"] = std::string("BattlePassPremium");
        // Each item becomes a key named after its currency, with the amount as a 64-bit integer,
        // so the keys of this event vary with the reward.
        for (const auto& item : items)
          data[std::string(economy::CurrencyName(item.Type()))] = static_cast<std::int64_t>(item.IntField());
        // The competition's keys stay out of this one.
        using K = contracts::ELiveEventKeys;
        // Compared with the season's reports, this set adds StoryProgress and BattlePass. The
        // event is built without the season helper, so its progress reaches the report only
        // through these keys.
        contracts::WriteLiveEventKeys(common, events, data,
                                      {K::Attempt, K::StoryLevel, K::LevelName, K::Cohort, K::StoryProgress,
                                       K::WinStreak, K::SandboxChainName, K::DuckChainName, K::BattlePass});
        mediator.ReportEvent("Reward", data);
      });
  _subscriptions += window.OnWindowShow.Subscribe([&tracker] { tracker.ReportWindowOpenEvent("ShowWindow"); });
  // In a level as at home.
  _subscriptions += buying.OnPremiumBought.Subscribe([&tracker] { tracker.ReportWindowOpenEvent("Buy"); });
  // Closing the purchase window changes the previous window alone; the current one stays until
  // another window is recorded.
  _subscriptions += window.OnWindowHide.Subscribe([&helper] { helper.SetPreviousWindow("buy_gold_ticket"); });
  // Both names are set before the report, so the preview is reported as opened from the purchase
  // window.
  _subscriptions += window.OnPreviewShow.Subscribe([&helper, &tracker] {
    helper.SetCurrentWindow("PreviewAllDesign");
    helper.SetPreviousWindow("buy_gold_ticket");
    tracker.ReportWindowOpenEvent("ShowWindow");
  });
  // Going back swaps the roles: the purchase window is current again and the preview becomes the
  // previous one. Nothing is reported for the return.
  _subscriptions += window.OnPreviewHide.Subscribe([&helper] {
    helper.SetCurrentWindow("BuyGoldTicket");
    helper.SetPreviousWindow("PreviewAllDesign");
  });
}

CoreBattlePassAnalyticsTracker::CoreBattlePassAnalyticsTracker(IBattlePassCoreScoreController& scores,
                                                               contracts::IAnalyticsMediator& mediator,
                                                               contracts::ICommonAnalyticsHelper& common,
                                                               IEventBattlePassAnalyticsHelper& helper,
                                                               contracts::EventProgressHelpers events) {
  // The amount is read from the score controller when the event fires, not when the tracker is
  // made, so it is the score at the moment of taking. Like the season's other events it carries
  // progress and info, but no window keys and no counts of ready rewards.
  _taken = scores.OnScoresTaken.Subscribe([&scores, &mediator, &common, &helper, events = std::move(events)] {
    contracts::AnalyticsParameters data;
    data["Action"] = std::string("EarnPoints");
    helper.WriteEventProgress(data);
    helper.WriteEventInfo(data);
    WriteSeasonReportKeys(common, events, data);
    data["PointsAmount"] = static_cast<std::int64_t>(scores.CurrentScores());
    mediator.ReportEvent("BattlePassPoints", data);
  });
}

}  // namespace events
