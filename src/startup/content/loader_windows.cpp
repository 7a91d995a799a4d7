/*
 * Shows download progress in the loader windows and leads the player through a lost connection.
 * Opening a window fills its view through the builder, requests a remote check and starts a timer
 * that looks for an error later. If the state holds an error, the ConnectionLost window opens and
 * _isWaitWindow records that the loader is waiting for it. When that window gives way to another,
 * the switch callbacks reopen the loader or repeat the check in place. The two concrete windows
 * differ mainly in where closing leads and in whether state changes refresh the view.
 */
#include "startup/content/loader_windows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/global_settings.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "startup/content/content_texts.h"

namespace startup {

// ---- AbstractLoaderView ----

namespace {

void SetText(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

// The result is a reference, so the fallback must be a static string and not a temporary.
const std::string& TextOf(const engine::UiText* text) {
  static const std::string kNone;
  return text ? text->Text() : kNone;
}

}  // namespace

// The setters and getters test these pointers, so before binding they do nothing or return empty,
// zero or false.
void AbstractLoaderView::BindView(std::string_view templateName) {
  auto& root = Owner();
  _currentPercent = &engine::BindChildComponent<engine::UiText>(root, "CurrentPercent", templateName);
  _currentSize = &engine::BindChildComponent<engine::UiText>(root, "CurrentSize", templateName);
  _totalSize = &engine::BindChildComponent<engine::UiText>(root, "TotalSize", templateName);
  _currentCount = &engine::BindChildComponent<engine::UiText>(root, "CurrentCount", templateName);
  _totalCount = &engine::BindChildComponent<engine::UiText>(root, "TotalCount", templateName);
  _slider = &engine::BindChildComponent<engine::Slider>(root, "Slider", templateName);
  _closeButton = &engine::BindChild(root, "CloseButton", templateName);
  _downloadPanel = &engine::BindChild(root, "DownloadPanel", templateName);
  _donePanel = &engine::BindChild(root, "DonePanel", templateName);
  Connect("CloseButton", templateName, OnClose);
  HideWhenCreated();
}

void AbstractLoaderView::SetCurrentPercent(const std::string& text) { SetText(_currentPercent, text); }
void AbstractLoaderView::SetCurrentSize(const std::string& text) { SetText(_currentSize, text); }
void AbstractLoaderView::SetTotalSize(const std::string& text) { SetText(_totalSize, text); }
void AbstractLoaderView::SetCurrentCount(const std::string& text) { SetText(_currentCount, text); }
void AbstractLoaderView::SetTotalCount(const std::string& text) { SetText(_totalCount, text); }

void AbstractLoaderView::ShowProgress(float value) {
  if (_slider) _slider->SetNormalizedValue(value);
}

void AbstractLoaderView::SetDownloadState(bool isDownloading) {
  if (_downloadPanel) _downloadPanel->SetActive(isDownloading);
  if (_donePanel) _donePanel->SetActive(!isDownloading);
}

void AbstractLoaderView::SetCloseAvailable(bool value) {
  if (_closeButton) _closeButton->SetActive(value);
}

const std::string& AbstractLoaderView::CurrentPercent() const { return TextOf(_currentPercent); }
const std::string& AbstractLoaderView::CurrentSize() const { return TextOf(_currentSize); }
const std::string& AbstractLoaderView::TotalSize() const { return TextOf(_totalSize); }
const std::string& AbstractLoaderView::CurrentCount() const { return TextOf(_currentCount); }
const std::string& AbstractLoaderView::TotalCount() const { return TextOf(_totalCount); }
float AbstractLoaderView::Progress() const { return _slider ? _slider->NormalizedValue() : 0.0f; }
bool AbstractLoaderView::IsDownloadPanelShown() const { return _downloadPanel && _downloadPanel->ActiveSelf(); }
bool AbstractLoaderView::IsDonePanelShown() const { return _donePanel && _donePanel->ActiveSelf(); }
bool AbstractLoaderView::IsCloseAvailable() const { return _closeButton && _closeButton->ActiveSelf(); }

// ---- FetchableLoaderViewBuilder ----

void FetchableLoaderViewBuilder::Build(AbstractLoaderView& view, const contracts::IDownloadStateModel& model) {
  // Equal counts mean done, so 0 of 0 shows the done panel as well.
  const bool remaining = model.DownloadCurrentCount() != model.DownloadTotalCount();
  view.SetDownloadState(remaining);
  // A download stopped halfway: the texts keep what they showed.
  if (!model.IsLoading() && !model.IsError() && remaining) {
    // The slider is filled although labels remain, while the early return leaves the texts alone.
    view.ShowProgress(1.0f);
    return;
  }
  const float total = model.DownloadTotalSizeMb();
  const float current = model.DownloadCurrentSizeMb();
  float ratio = 0.0f;
  // A total of about zero leaves the ratio at 0 instead of dividing by it. Otherwise 12 of 48
  // gives 0.25, and 50 of 48 is clamped to 1 by the next line.
  if (std::fabs(total) > FLT_EPSILON) ratio = current / total;
  ratio = std::clamp(ratio, 0.0f, 1.0f);
  view.SetCurrentPercent(WholePercent(ratio));
  view.SetCurrentSize(OneDecimal(current));
  view.SetTotalSize(OneDecimal(total) + _localization.Get(MegabyteKey));
  view.SetCurrentCount(std::to_string(model.DownloadCurrentCount()));
  view.SetTotalCount(std::to_string(model.DownloadTotalCount()));
  view.ShowProgress(ratio);
}

// ---- AbstractLoaderWindow ----

template <typename TView>
AbstractLoaderWindow<TView>::AbstractLoaderWindow(
    ui::LazyView<TView>& view, contracts::ICommonFetchablesController& commonFetchablesController,
    IFetchableLoaderViewBuilder& viewBuilder, app::IFiberManager& fiberManager, ui::IUiController& uiController,
    contracts::IConnectionLostAnalyticsTracker* connectionLostAnalyticsTracker)
    : _view(view),
      _commonFetchablesController(commonFetchablesController),
      _viewBuilder(viewBuilder),
      _fiberManager(fiberManager),
      _uiController(uiController),
      _connectionLostAnalyticsTracker(connectionLostAnalyticsTracker) {}

// The old subscriptions are cleared first, so a window opened again does not handle each event
// twice.
template <typename TView>
void AbstractLoaderWindow<TView>::OnBeforeOpen() {
  TView& view = _view.Get();
  SetView(view);
  _listening.Clear();
  _listening += view.OnClose.Subscribe([this] { OnViewClose(); });
  _listening += _commonFetchablesController.OnChangedState.Subscribe([this] { OnStateChanged(); });
  StartChecking();
}

// Used both on opening and when the loader checks again in place. The view is built before the
// check is requested, so it shows the state as it stood until then. A running timer is replaced,
// which gives the new check its full timeout.
template <typename TView>
void AbstractLoaderWindow<TView>::StartChecking() {
  BuildView();
  _commonFetchablesController.CheckRemote(contracts::ELoadingCallerType::ClickContinue);
  // Not cancelled by the closing: a window closed by its button has _isClosed set.
  if (_timer.IsRunning()) _fiberManager.StopFiber(_timer);
  _timer = _fiberManager.StartAfterTimeout(_lostConnectionTimeout, [this] {
    if (!_isClosed) CheckError();
  });
}

// Does nothing unless the state holds an error at this moment. The wait flag is set before
// ConnectionLost opens, because the switch callbacks act only when they find it set.
template <typename TView>
void AbstractLoaderWindow<TView>::CheckError() {
  if (!_commonFetchablesController.StateModel().IsError()) return;
  _isWaitWindow = true;
  SetTrigger();
  _uiController.OpenSingle(ui::EWindowType::ConnectionLost);
}

// Skips the build when TryGet yields no view, so it can be called without creating one.
template <typename TView>
void AbstractLoaderWindow<TView>::BuildView() {
  if (TView* view = _view.TryGet()) _viewBuilder.Build(*view, _commonFetchablesController.StateModel());
}

// The tracker is optional; with a null pointer no trigger is set.
template <typename TView>
void AbstractLoaderWindow<TView>::SetTrigger() {
  if (_connectionLostAnalyticsTracker) _connectionLostAnalyticsTracker->SetTrigger(BUNDLE_LOAD_TRIGGER_NAME);
}

// Reacts only to leaving the ConnectionLost window that this loader waits for. The running check
// keeps a second switch from starting another fiber beside the first.
template <typename TView>
void AbstractLoaderWindow<TView>::OnBeforeWindowSwitch(ui::EWindowType /*newWindow*/, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::ConnectionLost || !_isWaitWindow || _reopen.IsRunning()) return;
  _reopen = _fiberManager.StartFiber(ReopenAfterSwitch());
}

// The loader can't be opened in the middle of the switch that triggered this, so the fiber lets a
// frame pass and then waits until no switch is going on. The flag is read again afterwards because
// OnAfterWindowSwitch may have reopened the loader during the wait.
template <typename TView>
engine::Routine AbstractLoaderWindow<TView>::ReopenAfterSwitch() {
  co_await engine::NextFrame{};
  co_await engine::WaitWhile{[this] { return _uiController.IsWindowSwitching(); }};
  // A stack window's closing has reopened the loader already.
  if (_isWaitWindow) Reopen();
}

// The direct way back, once the switch is over; clearing the flag in Reopen makes the waiting
// fiber end without a second opening.
template <typename TView>
void AbstractLoaderWindow<TView>::OnAfterWindowSwitch(ui::EWindowType /*newWindow*/, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::ConnectionLost || !_isWaitWindow) return;
  Reopen();
}

// The flag is cleared before anything opens, so whichever of the two callers comes second finds
// nothing to do. The event's true marks an automatic opening, where the panel's tap raises false.
template <typename TView>
void AbstractLoaderWindow<TView>::Reopen() {
  _isWaitWindow = false;
  BeforeReopen();
  // Beneath a front no-internet window the loader stayed open: it checks again in place,
  // and is reported opened all the same.
  if (_uiController.Current() == Type())
    StartChecking();
  else
    _uiController.OpenSingle(Type());
  OnWindowOpenAuto.Raise(true);
}

// The timer and the reopen fiber both use this object, so they are stopped here and can't run
// after it is gone.
template <typename TView>
void AbstractLoaderWindow<TView>::Dispose() {
  _listening.Clear();
  if (_timer.IsRunning()) _fiberManager.StopFiber(_timer);
  if (_reopen.IsRunning()) _fiberManager.StopFiber(_reopen);
  OnWindowOpenAuto.Clear();
}

// The template's members are defined in this source file, so each view type needs its explicit
// instantiation here; a window with a new view type would otherwise fail to link.
template class AbstractLoaderWindow<FetchableLoaderWindowView>;
template class AbstractLoaderWindow<FetchableLoaderDialogWindowView>;

// ---- FetchableLoaderWindow ----

FetchableLoaderWindow::FetchableLoaderWindow(ui::LazyView<FetchableLoaderWindowView>& view,
                                             contracts::ICommonFetchablesController& commonFetchablesController,
                                             IFetchableLoaderViewBuilder& viewBuilder, app::IFiberManager& fiberManager,
                                             ui::IUiController& uiController,
                                             const app::GlobalSettingsData& globalSettingsData,
                                             contracts::IConnectionLostAnalyticsTracker* connectionLostAnalyticsTracker)
    : AbstractLoaderWindow(view, commonFetchablesController, viewBuilder, fiberManager, uiController,
                           connectionLostAnalyticsTracker),
      _globalSettingsData(globalSettingsData) {}

// The flag is set before going back, so a timer that is still running skips its error check and
// does not open ConnectionLost over another window.
void FetchableLoaderWindow::OnViewClose() {
  _isClosed = true;
  Back();
}

// Looks for an error at each state change without waiting for the timeout, then refreshes the view
// whether or not there was one.
void FetchableLoaderWindow::OnStateChanged() {
  CheckError();
  BuildView();
}

// Only writes a log line in debug; the reopening itself is done by Reopen.
void FetchableLoaderWindow::BeforeReopen() {
  if (_globalSettingsData.IsDebug()) engine::Log::Info("Call open window FetchableLoader");
}

// ---- FetchableLoaderDialogWindow ----

FetchableLoaderDialogWindow::FetchableLoaderDialogWindow(
    ui::LazyView<FetchableLoaderDialogWindowView>& view,
    contracts::ICommonFetchablesController& commonFetchablesController, IFetchableLoaderViewBuilder& viewBuilder,
    ui::IUiController& uiController, app::IFiberManager& fiberManager,
    contracts::IConnectionLostAnalyticsTracker* connectionLostAnalyticsTracker)
    : AbstractLoaderWindow(view, commonFetchablesController, viewBuilder, fiberManager, uiController,
                           connectionLostAnalyticsTracker) {}

// Marks the window closed like the other loader, but leads to the Journal window instead of going
// back.
void FetchableLoaderDialogWindow::OnViewClose() {
  _isClosed = true;
  _uiController.OpenSingle(ui::EWindowType::Journal);
}

}  // namespace startup
