/*
 * Carries out the debug tab's actions on the money box and formats its current values as text.
 * Actions that change the whole run go through the home controller, while the multiplier, coins
 * and milestones are written straight to storage. The storage's debug-started flag gates them:
 * starting needs it off, the rest need it on. The read-outs have no such gate and show a regular
 * box as well.
 */
#include "events/money_box/debug/money_box_debug.h"

#include <optional>

#include "events/common/debug_numbers.h"
#include "events/money_box/home/money_box_home.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_storage.h"
#include "storage/debug_console_storage.h"

namespace events {

EventMoneyBoxDebugModel::EventMoneyBoxDebugModel(Meta::IEventMoneyBoxController& controller,
                                                 IEventMoneyBoxStorage& storage,
                                                 IEventMoneyBoxDataProvider& dataProvider,
                                                 storage::IDebugConsoleStorage& debugStorage)
    : _controller(controller), _storage(storage), _dataProvider(dataProvider), _debugStorage(debugStorage) {}

void EventMoneyBoxDebugModel::DisableLaunchEntry() {
  _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::MoneyBox, false);
}

// A second press during a debug run would launch the box again, so it stops here.
void EventMoneyBoxDebugModel::ForceStartEvent() {
  if (_storage.IsDebugStarted()) return;
  _controller.ForceStartDebugEvent();
}

void EventMoneyBoxDebugModel::ForceEndEvent() {
  if (!_storage.IsDebugStarted()) return;
  // The box's end reaches the page, which gives the launch back to configuration.
  _controller.ForceEndDebugEvent();
}

// The run itself goes on: the launch entry is switched off, and the controller resets the coins
// and the last shown milestone.
void EventMoneyBoxDebugModel::ClearEvent() {
  if (!_storage.IsDebugStarted()) return;
  DisableLaunchEntry();
  _controller.ClearMoneyBoxProgress();
}

// The parsed value is tested first, so it is never dereferenced when the text held no whole
// number. The four changes below follow the same pattern.
void EventMoneyBoxDebugModel::CoinMultiplierChange(const std::string& text) {
  if (const auto value = ReadDebugWholeNumber(text); value && _storage.IsDebugStarted())
    _storage.SetCoinsMultiplier(*value);
}

void EventMoneyBoxDebugModel::EventTimeChange(const std::string& text) {
  if (const auto value = ReadDebugWholeNumber(text); value && _storage.IsDebugStarted())
    _controller.SetEventTime(*value);
}

void EventMoneyBoxDebugModel::CoinsInMoneyBoxChange(const std::string& text) {
  if (const auto value = ReadDebugWholeNumber(text); value && _storage.IsDebugStarted())
    _storage.SetAccumulatedMoney(*value);
}

void EventMoneyBoxDebugModel::MilestoneFirstChange(const std::string& text) {
  if (const auto value = ReadDebugWholeNumber(text); value && _storage.IsDebugStarted())
    _storage.SetDebugMilestone1(*value);
}

void EventMoneyBoxDebugModel::MilestoneSecondChange(const std::string& text) {
  if (const auto value = ReadDebugWholeNumber(text); value && _storage.IsDebugStarted())
    _storage.SetDebugMilestone2(*value);
}

// An override of 1 or more wins; anything lower counts as not set and falls back to the cohort.
// With a stored 0 and a cohort multiplier of 3 this gives "3", and without a cohort "-".
std::string EventMoneyBoxDebugModel::CurrentCointMultiplier() const {
  if (_storage.CoinsMultiplier() >= 1) return std::to_string(_storage.CoinsMultiplier());
  const CohortData* cohort = _dataProvider.GetCohortData();
  return cohort ? std::to_string(cohort->CoinsMultiplier) : "-";
}

std::string EventMoneyBoxDebugModel::CurrentUnlockLevel() const {
  return std::to_string(_dataProvider.GetRequiredLevel());
}

std::string EventMoneyBoxDebugModel::CurrentCoinsInMoneyBox() const {
  return std::to_string(_storage.GetAccumulatedMoney());
}

// Milestones are read through the data provider, not from the debug fields that the setters write,
// so the row shows the value the rest of the event uses.
std::string EventMoneyBoxDebugModel::CurrentMilestone1() const {
  return std::to_string(_dataProvider.GetMilestone(EMilestoneType::Milestone1));
}

std::string EventMoneyBoxDebugModel::CurrentMilestone2() const {
  return std::to_string(_dataProvider.GetMilestone(EMilestoneType::Milestone2));
}

}  // namespace events
