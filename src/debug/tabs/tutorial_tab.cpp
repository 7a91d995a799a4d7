/*
 * Marks the tutorials as passed or not passed in three storages together, and flips the stored
 * flag that skips the start CS. The constructor shows the flag and hooks the three buttons, so
 * BindView must have filled the view's rows before the tab is made. Both actions write inside a
 * change scope, and the flag's text is then read back from storage.
 */
#include "debug/tabs/tutorial_tab.h"

#include "board/sequences/soft_tutorial_data.h"
#include "board/tutorial/hard_tutorial_config.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/change_scope.h"

namespace debug {

void DebugConsoleTutorialTabView::BindView(std::string_view templateName) {
  _tutorialCompleteButton = &Row<DebugConsoleButtonView>("TutorialCompleteButton", templateName);
  _tutorialResetButton = &Row<DebugConsoleButtonView>("TutorialResetButton", templateName);
  _switchStartCSButton = &Row<DebugConsoleTextBoxViewWithButton>("SwitchStartCSButton", templateName);
  BindMessage(templateName);
}

DebugConsoleTutorialTab::DebugConsoleTutorialTab(DebugConsoleTutorialTabView& view,
                                                 board::IHardTutorialStateStorage& coreHardTutorialStorage,
                                                 board::ISoftTutorialStateStorage& softTutorialStorage,
                                                 meta::IHardTutorialStateStorage& metaHardTutorialStorage,
                                                 storage::IStorageTransactions& transactions)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _coreHardTutorialStorage(coreHardTutorialStorage),
      _softTutorialStorage(softTutorialStorage),
      _metaHardTutorialStorage(metaHardTutorialStorage),
      _transactions(transactions) {
  ShowStartCS();
  _subscriptions +=
      _view.TutorialCompleteButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { SetAllStates(true); });
  _subscriptions +=
      _view.TutorialResetButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { SetAllStates(false); });
  _subscriptions += _view.SwitchStartCSButton().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton&) { SwitchStartCSButtonOnOnButtonClicked(); });
}

void DebugConsoleTutorialTab::SetAllStates(bool passed) {
  // One change scope covers the three writes below and lasts until the method returns, so they
  // belong to a single change.
  const storage::ChangeScope change = _transactions.Begin();
  _coreHardTutorialStorage.SetTutorialState(passed ? board::ETutorialType::ALL : board::ETutorialType::NONE);
  // This storage takes an enum of its own, with All and None, while the two others share the
  // board's ALL and NONE.
  _metaHardTutorialStorage.SetTutorialState(passed ? contracts::EHardTutorialType::All
                                                   : contracts::EHardTutorialType::None);
  _softTutorialStorage.SetTutorialState(passed ? board::ETutorialType::ALL : board::ETutorialType::NONE);
}

void DebugConsoleTutorialTab::SwitchStartCSButtonOnOnButtonClicked() {
  {
    // The scope closes with the inner braces, ahead of the refresh that reads the flag again.
    const storage::ChangeScope change = _transactions.Begin();
    _metaHardTutorialStorage.SetIsSkipStartCS(!_metaHardTutorialStorage.IsSkipStartCS());
  }
  ShowStartCS();
}

void DebugConsoleTutorialTab::ShowStartCS() {
  // The storage keeps whether to skip, while the text tells the opposite, so the value is
  // inverted: a stored true reads "False", and the press that turns it to false makes the box read
  // "True".
  _view.SwitchStartCSButton().SetText(_metaHardTutorialStorage.IsSkipStartCS() ? "False" : "True");
}

}  // namespace debug
