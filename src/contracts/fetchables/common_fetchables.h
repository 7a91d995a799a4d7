#pragma once
// The content packs due at the player's progress: which labels are loaded, the running
// download and its state. The start-up, the home scene's loader windows, the journal's
// quest gate and the conditions all go through the one controller.

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace contracts {

// Who started a download; analytics send the member's name as text.
enum class ELoadingCallerType : int {
  MetaScene = 0,
  NewDayQuest = 1,
  ClickContinue = 2,
  SocialSync = 3,
  Preloader = 4,
  DebugConsole = 5,
};
const char* LoadingCallerName(ELoadingCallerType caller);

enum class ELoadingReason : int {
  None = 0,
  Quest = 1,
  Level = 2,
  Debug = 3,
};

// The running download, read when one of the controller's events arrives; its values
// are reset between downloads.
class IDownloadStateModel {
 public:
  virtual ~IDownloadStateModel() = default;
  // Decimal megabytes (bytes x 0.000001).
  virtual float DownloadTotalSizeMb() const = 0;
  virtual float DownloadCurrentSizeMb() const = 0;
  virtual int DownloadTotalCount() const = 0;
  virtual int DownloadCurrentCount() const = 0;
  // Empty when none.
  virtual const std::string& Error() const = 0;
  virtual bool IsLoading() const = 0;
  bool IsError() const { return !Error().empty(); }
};

class ICommonFetchablesController {
 public:
  virtual ~ICommonFetchablesController() = default;
  // A download finished successfully, or there was nothing to download.
  engine::Event<> OnLoadingDone;
  // The model changed, or a check was refused because a download runs.
  engine::Event<> OnChangedState;
  // The download proper begins (sizes are known).
  engine::Event<> OnLoadingStart;

  virtual const IDownloadStateModel& StateModel() const = 0;
  // Downloads the labels due at the player's progress.
  virtual void CheckRemote(ELoadingCallerType loadingCaller) = 0;
  // Downloads exactly these labels; the reason becomes Debug.
  virtual void CheckRemote(ELoadingCallerType loadingCaller, const std::vector<std::string>& labels) = 0;
  virtual int GetLoadedLabelsCount() const = 0;
  // Ends a running download without an event, keeping the other model values.
  virtual void StopLoading() = 0;
  // The label is among the loaded ones (exact text); reads only.
  virtual bool IsLabelLoaded(const std::string& label) const = 0;
  // Of the last accepted check.
  virtual ELoadingCallerType LoadingCaller() const = 0;
  virtual ELoadingReason LoadingReason() const = 0;
};

// Holds a quest task back while content due at the player's progress is still being
// downloaded: the task must not start, the download dialog stands in its way.
class IFetchableTaskBlocker {
 public:
  virtual ~IFetchableTaskBlocker() = default;
  virtual bool GetBlock(int questId) = 0;
};

// Raised by every element that opens a content loader window: true when it opened without
// the player's tap.
class IWindowLoadBundleAnalyticReporter {
 public:
  virtual ~IWindowLoadBundleAnalyticReporter() = default;
  engine::Event<bool> OnWindowOpenAuto;
};

}  // namespace contracts
