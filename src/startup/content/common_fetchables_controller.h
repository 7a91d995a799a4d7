#pragma once
// The one place that chooses which content labels to download for the player's progress
// and tracks the running download: it hands the chosen labels to the pack preloader and
// mirrors the preloader's reports into a small state model with three events. Beside
// it, the tracker that reports every failed download.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/fetchables/common_fetchables.h"
#include "contracts/fetchables/fetchables_preloader.h"
#include "engine/core/event.h"
#include "engine/di/container.h"

namespace app {
class GlobalSettingsData;
class ICheckInternetConnection;
}  // namespace app
namespace contracts {
class IAnalyticsMediator;
}

namespace startup {

class IRemoteFetchablesConfigDataProvider;

class DownloadStateModel : public contracts::IDownloadStateModel {
 public:
  float DownloadTotalSizeMb() const override { return _downloadTotalSizeMb; }
  float DownloadCurrentSizeMb() const override { return _downloadCurrentSizeMb; }
  int DownloadTotalCount() const override { return _downloadTotalCount; }
  int DownloadCurrentCount() const override { return _downloadCurrentCount; }
  const std::string& Error() const override { return _error; }
  bool IsLoading() const override { return _isLoading; }

  void SetDownloadTotalSizeMb(float value) { _downloadTotalSizeMb = value; }
  void SetDownloadCurrentSizeMb(float value) { _downloadCurrentSizeMb = value; }
  void SetDownloadTotalCount(int value) { _downloadTotalCount = value; }
  void SetDownloadCurrentCount(int value) { _downloadCurrentCount = value; }
  void SetError(std::string value) { _error = std::move(value); }
  void SetIsLoading(bool value) { _isLoading = value; }
  // Idle: not loading, no error, sizes and counts 0.
  void Reset() { *this = DownloadStateModel{}; }

 private:
  float _downloadTotalSizeMb = 0.0f;
  float _downloadCurrentSizeMb = 0.0f;
  int _downloadTotalCount = 0;
  int _downloadCurrentCount = 0;
  std::string _error;
  bool _isLoading = false;
};

class CommonFetchablesController : public contracts::ICommonFetchablesController, public engine::IDisposable {
 public:
  // Sizes are decimal megabytes.
  static constexpr float ByteToMegabyte = 0.000001f;

  CommonFetchablesController(contracts::IFetchablesPreloader& fetchablesPreloader,
                             IRemoteFetchablesConfigDataProvider& remoteFetchablesConfigDataProvider,
                             const app::GlobalSettingsData& globalSettingsData);

  const contracts::IDownloadStateModel& StateModel() const override { return _stateModel; }
  // Refused with OnChangedState while a download runs (the running one goes on). Fetches
  // the longer of the level and progress lists (a tie takes the progress list); the
  // reason is Quest while fewer labels are loaded than the progress list holds.
  void CheckRemote(contracts::ELoadingCallerType loadingCaller) override;
  void CheckRemote(contracts::ELoadingCallerType loadingCaller, const std::vector<std::string>& labels) override;
  int GetLoadedLabelsCount() const override;
  void StopLoading() override;
  bool IsLabelLoaded(const std::string& label) const override;
  contracts::ELoadingCallerType LoadingCaller() const override { return _loadingCaller; }
  contracts::ELoadingReason LoadingReason() const override { return _loadingReason; }

  void Dispose() override;

 private:
  // False when a download runs (refused); otherwise takes the caller and resets the model.
  bool Prepare(contracts::ELoadingCallerType loadingCaller);
  void StartLoading(const std::vector<std::string>& labels);
  void OnPreloadDone();
  void OnPreloadError(const std::string& message);

  contracts::IFetchablesPreloader& _fetchablesPreloader;
  IRemoteFetchablesConfigDataProvider& _remoteFetchablesConfigDataProvider;
  const app::GlobalSettingsData& _globalSettingsData;
  DownloadStateModel _stateModel;
  contracts::ELoadingCallerType _loadingCaller = contracts::ELoadingCallerType::MetaScene;
  contracts::ELoadingReason _loadingReason = contracts::ELoadingReason::None;
  std::uint64_t _acceptedChecks = 0;
  engine::SubscriptionBag _preloaderEvents;
};

// Marks the tracker for the container; it has no operations.
class IFetchablesAnalyticsTracker {
 public:
  virtual ~IFetchablesAnalyticsTracker() = default;
};

// "LoadBundleFail" once per failed download: "BundleName" the failure's text,
// "FailReason" "Other" while the last internet check found the internet, else
// "NoInternet".
class FetchablesAnalyticsTracker : public IFetchablesAnalyticsTracker, public engine::IDisposable {
 public:
  FetchablesAnalyticsTracker(contracts::ICommonFetchablesController& commonFetchablesController,
                             contracts::IAnalyticsMediator& analyticsMediator,
                             app::ICheckInternetConnection& checkInternetConnection);
  void Dispose() override { _changedState.Reset(); }

 private:
  void OnChangedState();

  contracts::ICommonFetchablesController& _commonFetchablesController;
  contracts::IAnalyticsMediator& _analyticsMediator;
  app::ICheckInternetConnection& _checkInternetConnection;
  engine::Subscription _changedState;
};

}  // namespace startup
