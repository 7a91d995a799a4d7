/*
 * Connects the loader panel to the download's state and to the loader window. The state controller
 * turns the start, end and change events of the fetchables controller into the panel's show flag,
 * and asks the UI controller to apply it on the main window. A tap travels from the button through
 * the view's click event to the panel, which requests a remote check and opens the loader window.
 */
#include "startup/content/loader_panel.h"

#include "engine/ui/selectable.h"

namespace startup {

using ui::EPanelType;
using ui::EWindowType;

void FetchableLoaderPanelView::BindView(std::string_view /*templateName*/) {
  // Without a Button on the root the panel simply never reports a tap.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

FetchableLoaderPanel::FetchableLoaderPanel(FetchableLoaderPanelView& view, ui::IUiController& uiController,
                                           contracts::ICommonFetchablesController& commonFetchablesController,
                                           ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : ui::AbstractPanel(&view, panelAttachSettingsProvider),
      _view(view),
      _uiController(uiController),
      _commonFetchablesController(commonFetchablesController) {}

// Taps are heard only while the panel is shown; OnBeforeHide drops this subscription.
void FetchableLoaderPanel::OnBeforeShow() {
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
}

void FetchableLoaderPanel::OnViewClick() {
  _onClick.Raise(*this);
  _commonFetchablesController.CheckRemote(contracts::ELoadingCallerType::ClickContinue);
  _uiController.OpenSingle(EWindowType::FetchableLoader);
  OnWindowOpenAuto.Raise(false);
}

FetchableLoaderPanelStateController::FetchableLoaderPanelStateController(
    contracts::ICommonFetchablesController& commonFetchablesController, IFetchableLoaderPanel& fetchableLoaderPanel,
    ui::IUiController& uiController)
    : _commonFetchablesController(commonFetchablesController),
      _fetchableLoaderPanel(fetchableLoaderPanel),
      _uiController(uiController) {
  _controllerEvents += _commonFetchablesController.OnLoadingStart.Subscribe([this] { OnLoadingStart(); });
  _controllerEvents += _commonFetchablesController.OnLoadingDone.Subscribe([this] { OnLoadingDone(); });
  _controllerEvents += _commonFetchablesController.OnChangedState.Subscribe([this] { OnChangedState(); });
}

// The flag is set before SetState because CanShow answers from it. Under another window the panel
// is kept off while the flag stays true.
void FetchableLoaderPanelStateController::OnLoadingStart() {
  _fetchableLoaderPanel.SetIsShow(true);
  _uiController.SetState(EPanelType::FetchableLoaderPanel, _uiController.Current() == EWindowType::MainWindow);
}

void FetchableLoaderPanelStateController::OnLoadingDone() {
  _fetchableLoaderPanel.SetIsShow(false);
  if (_uiController.Current() == EWindowType::MainWindow)
    _uiController.SetState(EPanelType::FetchableLoaderPanel, false);
}

// The flag check stops further state changes in the same download from running the start handling
// again.
void FetchableLoaderPanelStateController::OnChangedState() {
  if (!_fetchableLoaderPanel.IsShow() && _commonFetchablesController.StateModel().IsLoading()) OnLoadingStart();
}

}  // namespace startup
