/*
 * Declares a view with three text boxes and the tab that fills them and takes their edits.
 * BindView must run before the tab is constructed, because the constructor already subscribes to
 * the boxes. Initialize then writes the first values, CustomUpdate keeps the infinite minutes
 * current, and Dispose ends the subscriptions.
 */
#pragma once
// The "Health" tab: the player's lives, the refill delay of one life and the minutes of
// infinite lives left.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/console/tab_page.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"

namespace economy {
class IHealthConfigProvider;
class IHealthController;
}  // namespace economy
namespace engine {
class ITimeSource;
}
namespace storage {
class IStorageTransactions;
}

namespace debug {

class DebugConsoleHealthTabView : public DebugTabPageView {
 public:
  void BindView(std::string_view templateName);
  // The three accessors dereference pointers that are null until BindView has set them.
  IDebugConsoleTextBoxView& LivesTextBox() { return *_livesTextBox; }
  IDebugConsoleTextBoxView& LivesRestorationTextBox() { return *_livesRestorationTextBox; }
  IDebugConsoleTextBoxView& LivesInfiniteTextBox() { return *_livesInfiniteTextBox; }

 private:
  DebugConsoleTextBoxView* _livesTextBox = nullptr;
  DebugConsoleTextBoxView* _livesRestorationTextBox = nullptr;
  DebugConsoleTextBoxView* _livesInfiniteTextBox = nullptr;
};

class DebugConsoleHealthTab : public AbstractDebugConsoleTab,
                              public app::ICommonInitializable,
                              public app::IUpdatable,
                              public engine::IDisposable {
 public:
  DebugConsoleHealthTab(DebugConsoleHealthTabView& view, economy::ICurrencyStorage& currencyStorage,
                        economy::IHealthConfigProvider& healthConfigProvider,
                        economy::IHealthController& healthController, engine::ITimeSource& time,
                        storage::IStorageTransactions& transactions);
  std::string Name() const override { return "Health"; }
  void Initialize() override;
  // Follows the scaled time: at game speed 2 the minutes refresh twice per real second.
  void CustomUpdate(float deltaTime) override;
  // The handlers capture the tab, so this must run before the tab or the view is destroyed.
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnLivesTextBoxModified();
  void OnLivesRestorationTextModified();
  void OnLivesInfiniteTextBoxModified();
  std::string Lives() const;
  std::string RestorationMinutes() const;
  std::string InfiniteMinutesLeft() const;

  // These references are not owned, and what they refer to must outlive the tab.
  DebugConsoleHealthTabView& _view;
  economy::ICurrencyStorage& _currencyStorage;
  economy::IHealthConfigProvider& _healthConfigProvider;
  economy::IHealthController& _healthController;
  engine::ITimeSource& _time;
  storage::IStorageTransactions& _transactions;
  // Starts below zero so that the first refresh need not wait a full second: at 0.1 seconds the
  // difference is already 1.1, which passes the check for more than 1.0.
  double _lastUpdateTime = -1.0;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace debug
