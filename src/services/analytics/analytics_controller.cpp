/*
 * Opens the analytics session, hands on the crash reports kept on disk, then listens to the log
 * and forwards the levels that the configuration allows. Application pauses and resumes are passed
 * on as session changes.
 */
#include "services/analytics/analytics_controller.h"

#include "engine/analytics/crash_reports.h"
#include "engine/core/log.h"

namespace services {

AnalyticsController::AnalyticsController(contracts::IAnalyticsMediator& analyticsMediator,
                                         AnalyticsControllerConfig config, engine::ICrashReportStore& crashReports)
    : _analyticsMediator(analyticsMediator), _config(config), _crashReports(crashReports) {}

void AnalyticsController::Initialize() {
  // The desktop has no location service: EnableLocationTracking has nothing to start.
  _analyticsMediator.TrackSessionResume();
  if (_config.ReportCrashes())
    for (const auto& report : _crashReports.Reports()) {
      // Handed on before it is removed, so a stop between the two steps repeats the report at the
      // next start instead of losing it.
      _analyticsMediator.ReportError("Crash", "Time: " + report.time + "\nText: " + report.text);
      if (!_crashReports.Remove(report))
        engine::Log::Warning("AnalyticsController: the sent crash report " + report.path + " cannot be removed");
    }
  // Subscribed last, so errors logged while the crash reports are sent are not forwarded.
  _logSubscription = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& message) {
    const bool forward = (level == engine::LogLevel::Exception && _config.ReportExceptions()) ||
                         (level == engine::LogLevel::Error && _config.ReportErrors());
    // A back end that logs an error while reporting would enter this handler again without end;
    // the flag drops such a line.
    if (!forward || _forwarding) return;
    _forwarding = true;
    // The engine's log lines carry no stack trace.
    _analyticsMediator.ReportError(message, std::string());
    _forwarding = false;
  });
}

void AnalyticsController::OnApplicationPause(bool isPaused) {
  if (isPaused)
    _analyticsMediator.TrackSessionPause();
  else
    _analyticsMediator.TrackSessionResume();
}

}  // namespace services
