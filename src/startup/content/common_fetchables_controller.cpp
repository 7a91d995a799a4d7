/*
 * Runs content checks through the preloader and mirrors its progress in a state model for
 * listeners. A check passes Prepare, which refuses it while another is loading, then settles on
 * labels and a reason, and StartLoading hands the labels to the preloader. Preloader events come
 * back through the constructor's subscriptions, which write _stateModel or raise the controller's
 * own events. The model has to be written before an event is raised, since the analytics tracker
 * reads it from inside its handler.
 */
#include "startup/content/common_fetchables_controller.h"

#include <algorithm>

#include "app/global_settings.h"
#include "app/internet_check.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/log.h"
#include "startup/content/remote_fetchables_config.h"

namespace startup {

using contracts::ELoadingCallerType;
using contracts::ELoadingReason;

namespace {

const char* LoadingReasonName(ELoadingReason reason) {
  switch (reason) {
    case ELoadingReason::None: return "None";
    case ELoadingReason::Quest: return "Quest";
    case ELoadingReason::Level: return "Level";
    case ELoadingReason::Debug: return "Debug";
  }
  return "";
}

}  // namespace

CommonFetchablesController::CommonFetchablesController(
    contracts::IFetchablesPreloader& fetchablesPreloader,
    IRemoteFetchablesConfigDataProvider& remoteFetchablesConfigDataProvider,
    const app::GlobalSettingsData& globalSettingsData)
    : _fetchablesPreloader(fetchablesPreloader),
      _remoteFetchablesConfigDataProvider(remoteFetchablesConfigDataProvider),
      _globalSettingsData(globalSettingsData) {
  auto& preloader = _fetchablesPreloader;
  _preloaderEvents += preloader.OnPreloadStart.Subscribe([this] { OnLoadingStart.Raise(); });
  _preloaderEvents += preloader.OnPreloadDone.Subscribe([this] { OnPreloadDone(); });
  // A calculated size clears the error of an earlier failure, so the tracker does not take later
  // progress events for failures.
  _preloaderEvents += preloader.OnSizeCalculated.Subscribe([this](float mb) {
    _stateModel.SetDownloadTotalSizeMb(mb);
    _stateModel.SetError({});
  });
  _preloaderEvents += preloader.OnSizeLoaded.Subscribe([this](float mb) {
    _stateModel.SetDownloadCurrentSizeMb(mb);
    OnChangedState.Raise();
  });
  _preloaderEvents +=
      preloader.OnCountCalculated.Subscribe([this](int count) { _stateModel.SetDownloadTotalCount(count); });
  _preloaderEvents += preloader.OnCountLoaded.Subscribe([this](int count) {
    _stateModel.SetDownloadCurrentCount(count);
    OnChangedState.Raise();
  });
  _preloaderEvents +=
      preloader.OnPreloadError.Subscribe([this](const std::string& message) { OnPreloadError(message); });
}

bool CommonFetchablesController::Prepare(ELoadingCallerType loadingCaller) {
  if (_stateModel.IsLoading()) {
    if (_globalSettingsData.IsDebug()) engine::Log::Info("Fechables: Already loaded, return");
    // A refused check still raises the event, so listeners can show the running download; caller,
    // reason and model stay as they are.
    OnChangedState.Raise();
    return false;
  }
  _loadingCaller = loadingCaller;
  _stateModel.Reset();
  ++_acceptedChecks;
  return true;
}

void CommonFetchablesController::CheckRemote(ELoadingCallerType loadingCaller) {
  if (!Prepare(loadingCaller)) return;
  const auto levelLabels = _remoteFetchablesConfigDataProvider.GetLabelsAtLevel();
  const auto progressLabels = _remoteFetchablesConfigDataProvider.GetLabelsAtProgress();
  const auto progressCount = static_cast<int>(progressLabels.size());
  // The reason and the label set come from two separate comparisons. With 2 labels loaded, 3 due
  // by progress and 5 by level, 2 < 3 gives Quest and 3 < 5 loads the level labels; with equal
  // sizes the progress labels are taken.
  _loadingReason = GetLoadedLabelsCount() < progressCount ? ELoadingReason::Quest : ELoadingReason::Level;
  StartLoading(progressLabels.size() < levelLabels.size() ? levelLabels : progressLabels);
}

void CommonFetchablesController::CheckRemote(ELoadingCallerType loadingCaller, const std::vector<std::string>& labels) {
  if (!Prepare(loadingCaller)) return;
  _loadingReason = ELoadingReason::Debug;
  StartLoading(labels);
}

void CommonFetchablesController::StartLoading(const std::vector<std::string>& labels) {
  if (_globalSettingsData.IsDebug())
    engine::Log::Info("Fechables: found " + std::to_string(labels.size()) + " with reason " +
                      LoadingReasonName(_loadingReason));
  // Nothing to load still counts as done: OnLoadingDone is raised inside the caller's CheckRemote,
  // and the preloader is not started.
  if (labels.empty()) {
    OnPreloadDone();
    return;
  }
  // Set before the preloader starts, so events raised during StartPreload already see a loading
  // state and a nested check is refused.
  _stateModel.SetIsLoading(true);
  _fetchablesPreloader.StartPreload(labels, ByteToMegabyte);
}

void CommonFetchablesController::OnPreloadDone() {
  // Listeners read the finished download's values; the next download starts from idle.
  // A check a listener started meanwhile owns the model now: it is not reset under it.
  const auto acceptedChecks = _acceptedChecks;
  // If the count is 4 here and a listener's check is accepted, it becomes 5 and the reset is
  // skipped. After a real download IsLoading is still true during this event, so a listener has to
  // call StopLoading before its check is accepted.
  OnLoadingDone.Raise();
  if (acceptedChecks == _acceptedChecks) _stateModel.Reset();
}

void CommonFetchablesController::OnPreloadError(const std::string& message) {
  if (_globalSettingsData.IsDebug()) engine::Log::Info("Loading error " + message);
  _stateModel.SetError(message);
  // Cleared so that a retry passes Prepare; the error stays in the model for the listeners of the
  // event below.
  _stateModel.SetIsLoading(false);
  OnChangedState.Raise();
}

int CommonFetchablesController::GetLoadedLabelsCount() const {
  return static_cast<int>(_fetchablesPreloader.LoadedLabels().size());
}

void CommonFetchablesController::StopLoading() {
  _stateModel.SetIsLoading(false);
  _fetchablesPreloader.StopPreload();
}

bool CommonFetchablesController::IsLabelLoaded(const std::string& label) const {
  const auto& loaded = _fetchablesPreloader.LoadedLabels();
  return std::find(loaded.begin(), loaded.end(), label) != loaded.end();
}

void CommonFetchablesController::Dispose() {
  _preloaderEvents.Clear();
  OnLoadingDone.Clear();
  OnChangedState.Clear();
  OnLoadingStart.Clear();
}

// ---- FetchablesAnalyticsTracker ----

FetchablesAnalyticsTracker::FetchablesAnalyticsTracker(
    contracts::ICommonFetchablesController& commonFetchablesController,
    contracts::IAnalyticsMediator& analyticsMediator, app::ICheckInternetConnection& checkInternetConnection)
    : _commonFetchablesController(commonFetchablesController),
      _analyticsMediator(analyticsMediator),
      _checkInternetConnection(checkInternetConnection) {
  _changedState = _commonFetchablesController.OnChangedState.Subscribe([this] { OnChangedState(); });
}

void FetchablesAnalyticsTracker::OnChangedState() {
  const auto& model = _commonFetchablesController.StateModel();
  // The event also reports plain progress, so just a non-empty error is sent on as a failure.
  if (model.Error().empty()) return;
  _analyticsMediator.ReportEvent(
      "LoadBundleFail",
      {{"BundleName", model.Error()},
       {"FailReason", std::string(_checkInternetConnection.IsInternetConnection() ? "Other" : "NoInternet")}});
}

}  // namespace startup
