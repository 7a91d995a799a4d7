/*
 * Lists the notification kinds in a drop-down, hands the picked kind to the notification
 * controller on a press, and flips a stored flag that lifts the daily limit. BindView fills the
 * view's row pointers and has to come before Initialize, which uses them to set the items and hook
 * both handlers. The flag lives in the debug console storage, and the text box merely mirrors it.
 */
#include "debug/tabs/notifications_tab.h"

#include <vector>

#include "contracts/notifications/notifications.h"
#include "services/notifications/notifications.h"
#include "storage/change_scope.h"
#include "storage/debug_console_storage.h"

namespace debug {

using contracts::ENotificationType;

namespace {
// Bounds both the list and the check before sending, so a kind whose value lies above this one is
// neither shown nor sent.
constexpr int kLastNotificationType = static_cast<int>(ENotificationType::EventRoomNDaysLeft);
}

void DebugConsolePushNotificationsTabView::BindView(std::string_view templateName) {
  _sendNotificationButton = &Row<DebugConsoleButtonView>("SendNotificationButton", templateName);
  _ignoreDailyLimitInput = &Row<DebugConsoleTextBoxViewWithButton>("IgnoreDailyLimitInput", templateName);
  _notificationsDropDown = &Row<DebugConsoleDropDownView>("NotificationsDropDown", templateName);
  BindMessage(templateName);
}

DebugConsolePushNotificationsTab::DebugConsolePushNotificationsTab(
    DebugConsolePushNotificationsTabView& view, storage::IDebugConsoleStorage& debugConsoleStorage,
    services::INotificationController& notificationController, storage::IStorageTransactions& transactions)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _debugConsoleStorage(debugConsoleStorage),
      _notificationController(notificationController),
      _transactions(transactions) {}

void DebugConsolePushNotificationsTab::Initialize() {
  std::vector<std::string> kinds;
  for (int value = 0; value <= kLastNotificationType; ++value)
    kinds.push_back(services::NotificationTypeName(static_cast<ENotificationType>(value)));
  _view.NotificationsDropDown().SetItems(kinds);
  ShowIgnoreDailyLimit();
  _subscriptions += _view.IgnoreDailyLimitInput().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton&) { IgnoreDailyLimitInputOnButtonClicked(); });
  _subscriptions += _view.SendNotificationButton().OnClick.Subscribe(
      [this](IDebugConsoleButtonView&) { SendNotificationButtonOnOnClick(); });
}

void DebugConsolePushNotificationsTab::SendNotificationButtonOnOnClick() {
  const int selected = _view.NotificationsDropDown().SelectedItem();
  // Item 0 is listed but sends nothing, and a position below 0 or past the last kind is dropped
  // too. Item 1 is the first that passes, and the cast turns it straight back into the kind of
  // value 1.
  if (selected <= 0 || selected > kLastNotificationType) return;
  _notificationController.DebugSendNotificationImmediately(static_cast<ENotificationType>(selected));
}

void DebugConsolePushNotificationsTab::IgnoreDailyLimitInputOnButtonClicked() {
  {
    // The inner braces end the change scope before the text is read back from storage.
    const storage::ChangeScope change = _transactions.Begin();
    _debugConsoleStorage.SetIsIgnoreDailyNotificationLimit(!_debugConsoleStorage.IsIgnoreDailyNotificationLimit());
  }
  ShowIgnoreDailyLimit();
}

void DebugConsolePushNotificationsTab::ShowIgnoreDailyLimit() {
  _view.IgnoreDailyLimitInput().SetText(_debugConsoleStorage.IsIgnoreDailyNotificationLimit() ? "True" : "False");
}

}  // namespace debug
