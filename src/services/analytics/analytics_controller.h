#pragma once
// The session's start, pauses and resumes, the crash reports kept from earlier runs and
// the log's errors and exceptions, told to the analytics back ends.

#include "app/initialization.h"
#include "app/main_loop.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"

namespace engine {
class ICrashReportStore;
}

namespace services {

class AnalyticsControllerConfig {
 public:
  AnalyticsControllerConfig(bool enableLocationTracking, bool reportExceptions, bool reportErrors, bool reportCrashes)
      : _enableLocationTracking(enableLocationTracking),
        _reportExceptions(reportExceptions),
        _reportErrors(reportErrors),
        _reportCrashes(reportCrashes) {}
  bool EnableLocationTracking() const { return _enableLocationTracking; }
  bool ReportExceptions() const { return _reportExceptions; }
  bool ReportErrors() const { return _reportErrors; }
  bool ReportCrashes() const { return _reportCrashes; }

 private:
  bool _enableLocationTracking = false;
  bool _reportExceptions = true;
  bool _reportErrors = true;
  bool _reportCrashes = true;
};

class AnalyticsController : public app::ICommonInitializable,
                            public app::IApplicationPauseListener,
                            public engine::IDisposable {
 public:
  AnalyticsController(contracts::IAnalyticsMediator& analyticsMediator, AnalyticsControllerConfig config,
                      engine::ICrashReportStore& crashReports);

  // The session starts; kept crash reports are sent as "Crash" and removed, each after
  // it was handed on; from now on logged errors and exceptions are forwarded.
  void Initialize() override;
  void OnApplicationPause(bool isPaused) override;
  void Dispose() override { _logSubscription.Reset(); }

 private:
  contracts::IAnalyticsMediator& _analyticsMediator;
  AnalyticsControllerConfig _config;
  engine::ICrashReportStore& _crashReports;
  engine::Subscription _logSubscription;
  // A line logged while an error is being reported is not reported again.
  bool _forwarding = false;
};

}  // namespace services
