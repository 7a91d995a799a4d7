/*
 * Pairs a page view, which keeps pointers to its three rows, with a tab that works on those rows
 * through interface references. The view is bound first, then the tab is constructed, initialised
 * and at last disposed. The constructor hooks nothing, so the button handlers exist between
 * Initialize and Dispose.
 */
#pragma once
// The "Notifications" tab: any kind of local notification sent a few seconds from now,
// and the daily limit of notifications lifted.

#include <string>
#include <string_view>

#include "app/initialization.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/console/tab_page.h"
#include "engine/core/event.h"

namespace services {
class INotificationController;
}
namespace storage {
class IDebugConsoleStorage;
class IStorageTransactions;
}  // namespace storage

namespace debug {

class DebugConsolePushNotificationsTabView : public DebugTabPageView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& SendNotificationButton() { return *_sendNotificationButton; }
  IDebugConsoleTextBoxViewWithButton& IgnoreDailyLimitInput() { return *_ignoreDailyLimitInput; }
  IDebugConsoleDropDownView& NotificationsDropDown() { return *_notificationsDropDown; }

 private:
  // Null until BindView has run; the accessors above dereference these three pointers without a
  // check, so none may be called earlier.
  DebugConsoleButtonView* _sendNotificationButton = nullptr;
  DebugConsoleTextBoxViewWithButton* _ignoreDailyLimitInput = nullptr;
  DebugConsoleDropDownView* _notificationsDropDown = nullptr;
};

class DebugConsolePushNotificationsTab : public AbstractDebugConsoleTab,
                                         public app::ICommonInitializable,
                                         public engine::IDisposable {
 public:
  DebugConsolePushNotificationsTab(DebugConsolePushNotificationsTabView& view,
                                   storage::IDebugConsoleStorage& debugConsoleStorage,
                                   services::INotificationController& notificationController,
                                   storage::IStorageTransactions& transactions);
  std::string Name() const override { return "Notifications"; }
  // The kinds in the order of their values, so an item's position is its kind.
  void Initialize() override;
  // The handlers capture this tab by pointer, so they are dropped here, before the tab goes away.
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SendNotificationButtonOnOnClick();
  void IgnoreDailyLimitInputOnButtonClicked();
  void ShowIgnoreDailyLimit();

  // The tab owns none of these four objects; each has to outlive it, the view also because both
  // handlers use its rows at every press.
  DebugConsolePushNotificationsTabView& _view;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  services::INotificationController& _notificationController;
  storage::IStorageTransactions& _transactions;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace debug
