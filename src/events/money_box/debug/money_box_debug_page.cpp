/*
 * Describes the money box's debug page as a chain of buttons, number entries and read-outs, and
 * redraws it when the box starts or ends. Each press goes to the model, which decides whether it
 * applies; the page holds no state of the event itself. The controller's start and finish events
 * come back to the page, so a change made elsewhere shows up too.
 */
#include "events/money_box/debug/money_box_debug_page.h"

#include "app/event_console_page.h"
#include "events/money_box/debug/money_box_debug_tab.h"
#include "events/money_box/home/money_box_home.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_storage.h"
#include "storage/debug_console_storage.h"

namespace events {

using contracts::Refusal;
using contracts::Unrefused;

EventMoneyBoxDebugPage::EventMoneyBoxDebugPage(Meta::IEventMoneyBoxController& controller,
                                               IEventMoneyBoxStorage& storage, IEventMoneyBoxDataProvider& dataProvider,
                                               storage::IDebugConsoleStorage& debugStorage)
    : _controller(controller),
      _storage(storage),
      _debugStorage(debugStorage),
      _model(controller, storage, dataProvider, debugStorage) {}

// The callbacks capture this object, and the two subscriptions also capture the page by reference,
// so both must live as long as the page can call them. Keep hands the subscriptions to the page.
void EventMoneyBoxDebugPage::Declare(contracts::IEventDebugPage& page) {
  // Every entry acts only on a debug-started box; the model ignores it otherwise.
  const auto entry = [this](void (EventMoneyBoxDebugModel::*change)(const std::string&)) {
    // The model takes text, so the number is turned back into a string: 25 arrives as "25" and
    // passes the same parsing and debug-start check as typed text.
    return [this, change](std::int32_t value) -> Refusal {
      (_model.*change)(std::to_string(value));
      // An empty refusal is returned even when the model ignored the value.
      return {};
    };
  };
  using Model = EventMoneyBoxDebugModel;
  page.Button("ForceStart", Unrefused([this] { _model.ForceStartEvent(); }))
      .Button("ForceEnd", Unrefused([this] { _model.ForceEndEvent(); }))
      .Button("Clear", Unrefused([this] { _model.ClearEvent(); }))
      .NumberEntry("CoinMultiplier", entry(&Model::CoinMultiplierChange))
      .NumberEntry("EventTime", entry(&Model::EventTimeChange))
      .NumberEntry("CoinsInMoneyBox", entry(&Model::CoinsInMoneyBoxChange))
      .NumberEntry("MilestoneFirst", entry(&Model::MilestoneFirstChange))
      .NumberEntry("MilestoneSecond", entry(&Model::MilestoneSecondChange))
      .ReadOut("CurrentCointMultiplier", [this] { return _model.CurrentCointMultiplier(); })
      .ReadOut("CurrentUnlockLevel", [this] { return _model.CurrentUnlockLevel(); })
      .ReadOut("CurrentCoinsInMoneyBox", [this] { return _model.CurrentCoinsInMoneyBox(); })
      .ReadOut("CurrentMilestone1", [this] { return _model.CurrentMilestone1(); })
      .ReadOut("CurrentMilestone2", [this] { return _model.CurrentMilestone2(); })
      .Keep(_controller.OnEventStarted.Subscribe([this, &page] { EventStarted(page); }))
      .Keep(_controller.OnEventFinished.Subscribe([this, &page] { EventEnded(page); }));
}

void EventMoneyBoxDebugPage::EventStarted(contracts::IEventDebugPage& page) { UpdateInfo(page); }

// However the box ends, configuration is in charge of its launch again.
void EventMoneyBoxDebugPage::EventEnded(contracts::IEventDebugPage& page) {
  // The entry goes off before the redraw, so the refreshed rows are read after the change.
  _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::MoneyBox, false);
  UpdateInfo(page);
}

void EventMoneyBoxDebugPage::UpdateInfo(contracts::IEventDebugPage& page) { page.Refresh(); }

// Builds only the description of the page, under its installer name and together with the kind of
// tab that shows it.
std::vector<app::EventConsolePage> EventMoneyBoxConsolePages() {
  return {app::MakeEventConsolePage<EventMoneyBoxDebugPage>("MetaDebugConsoleEventMoneyBoxInstaller", {},
                                                            debug::EventTabKind<EventMoneyBoxDebugConsoleTab>())};
}

}  // namespace events
