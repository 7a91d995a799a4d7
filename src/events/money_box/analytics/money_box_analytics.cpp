/*
 * Turns four money-box moments (first start, milestone reached, timeout, purchase) into one
 * "MoneyBoxEvent" report each, and adds the box's coins to reports built elsewhere. The tracker's
 * constructor wires the moments to one sender, which reads the storage when the event fires, so a
 * report shows the state at that instant. Both classes write the key "Milestone" with different
 * meanings: coins in the helper, an index from 0 to 2 in the tracker.
 */
#include "events/money_box/analytics/money_box_analytics.h"

#include <algorithm>

#include "events/money_box/home/money_box_home.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_purchase.h"
#include "events/money_box/model/money_box_storage.h"

namespace events {

// A box that isn't running leaves the key absent instead of writing 0, so an empty box and no box
// stay distinguishable.
void EventMoneyBoxAnalyticsHelper::WriteAccumulatedMoney(contracts::AnalyticsParameters& data) {
  if (!_moneyBoxStorage.IsStarted()) return;
  data["Milestone"] = static_cast<std::int64_t>(_moneyBoxStorage.GetAccumulatedMoney());
}

MetaMoneyBoxEventTracker::MetaMoneyBoxEventTracker(contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                                                   contracts::IAnalyticsMediator& analyticsMediator,
                                                   Meta::IEventMoneyBoxController& eventMoneyBoxController,
                                                   IEventMoneyBoxFacade& moneyBoxFacade,
                                                   IEventMoneyBoxPurchaseController& eventMoneyBoxPurchaseHandler,
                                                   std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _commonAnalyticsHelper(commonAnalyticsHelper),
      _analyticsMediator(analyticsMediator),
      _storage(moneyBoxFacade.Storage()),
      _dataProvider(moneyBoxFacade.DataProvider()),
      _events(std::move(events)) {
  // The box's own helper writes its coins as "Milestone": the index is this report's.
  std::erase_if(_events, [](contracts::IEventProgressAnalyticsHelper* helper) {
    // Only this tracker's own list is filtered; the helper still serves whoever else holds it.
    return dynamic_cast<EventMoneyBoxAnalyticsHelper*>(helper) != nullptr;
  });
  _subscriptions += eventMoneyBoxController.OnEventStartedFirstTime.Subscribe([this] { SendReport("Start"); });
  _subscriptions += eventMoneyBoxController.OnMilestoneReached.Subscribe([this] { SendReport("Achieve"); });
  _subscriptions += eventMoneyBoxController.OnEventTimedOut.Subscribe([this] { SendReport("Timeout"); });
  _subscriptions += eventMoneyBoxPurchaseHandler.OnBought.Subscribe([this](std::int32_t) { SendReport("Buy"); });
}

// The higher milestone is asked first, because a box past the second is past the first too. With
// milestones 500 and 1000, 700 coins give 1 and 1200 give 2.
std::int32_t MetaMoneyBoxEventTracker::GetMilestoneIndex() const {
  if (_storage.HaveAccumulatedMoney(_dataProvider.GetMilestone(EMilestoneType::Milestone2))) return 2;
  if (_storage.HaveAccumulatedMoney(_dataProvider.GetMilestone(EMilestoneType::Milestone1))) return 1;
  return 0;
}

void MetaMoneyBoxEventTracker::SendReport(const std::string& action) {
  contracts::AnalyticsParameters data;
  data["Action"] = action;
  data["Milestone"] = static_cast<std::int64_t>(GetMilestoneIndex());
  data["RestartCount"] = static_cast<std::int64_t>(_storage.FirstStartCount());
  using K = contracts::ELiveEventKeys;
  // Milestone is left out of the requested keys, in step with the helper dropped in the
  // constructor.
  contracts::WriteLiveEventKeys(_commonAnalyticsHelper, _events, data,
                                {K::StoryLevel, K::LevelName, K::Cohort, K::StoryProgress, K::Competition, K::WinStreak,
                                 K::SandboxChainName, K::DuckChainName, K::BattlePass});
  _analyticsMediator.ReportEvent("MoneyBoxEvent", data);
}

}  // namespace events
