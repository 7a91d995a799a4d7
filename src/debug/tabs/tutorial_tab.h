#pragma once
// The "Tutorial" tab: every tutorial marked passed or not yet seen, and the start
// cutscene of a new player switched on and off.

#include <string>
#include <string_view>

#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/console/tab_page.h"
#include "engine/core/event.h"

namespace board {
class IHardTutorialStateStorage;
class ISoftTutorialStateStorage;
}  // namespace board
namespace meta {
class IHardTutorialStateStorage;
}
namespace storage {
class IStorageTransactions;
}

namespace debug {

class DebugConsoleTutorialTabView : public DebugTabPageView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& TutorialCompleteButton() { return *_tutorialCompleteButton; }
  IDebugConsoleButtonView& TutorialResetButton() { return *_tutorialResetButton; }
  IDebugConsoleTextBoxViewWithButton& SwitchStartCSButton() { return *_switchStartCSButton; }

 private:
  DebugConsoleButtonView* _tutorialCompleteButton = nullptr;
  DebugConsoleButtonView* _tutorialResetButton = nullptr;
  DebugConsoleTextBoxViewWithButton* _switchStartCSButton = nullptr;
};

class DebugConsoleTutorialTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  DebugConsoleTutorialTab(DebugConsoleTutorialTabView& view, board::IHardTutorialStateStorage& coreHardTutorialStorage,
                          board::ISoftTutorialStateStorage& softTutorialStorage,
                          meta::IHardTutorialStateStorage& metaHardTutorialStorage,
                          storage::IStorageTransactions& transactions);
  std::string Name() const override { return "Tutorial"; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // The three states together, core, home and soft: all bits or none.
  void SetAllStates(bool passed);
  void SwitchStartCSButtonOnOnButtonClicked();
  // "True" while the start cutscene is to be played.
  void ShowStartCS();

  DebugConsoleTutorialTabView& _view;
  board::IHardTutorialStateStorage& _coreHardTutorialStorage;
  board::ISoftTutorialStateStorage& _softTutorialStorage;
  meta::IHardTutorialStateStorage& _metaHardTutorialStorage;
  storage::IStorageTransactions& _transactions;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace debug
