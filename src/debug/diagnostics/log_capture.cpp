#include "debug/diagnostics/log_capture.h"

#include <fstream>
#include <utility>

#include "app/global_settings.h"
#include "services/analytics/debug_analytics.h"

namespace debug {

namespace {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Day, month and year of the century without leading zeros, then the time of day.
std::string Stamp(engine::DateTime at) {
  return std::to_string(at.Day()) + "_" + std::to_string(at.Month()) + "_" + std::to_string(at.Year() % 100) + "_" +
         std::to_string(at.Hour()) + "_" + TwoDigits(at.Minute()) + "_" + TwoDigits(at.Second());
}

}  // namespace

LogInterceptorController::LogInterceptorController() {
  _subscription = engine::Log::OnMessage().Subscribe(
      [this](engine::LogLevel level, const std::string& line) { HandleLog(line, std::string(), level); });
}

void LogInterceptorController::HandleLog(const std::string& text, const std::string& stackTrace, engine::LogLevel) {
  _log.push_back(text);
  _log.push_back(stackTrace);
  while (_log.size() > 2 * QueueLimit) {
    _log.pop_front();
    _log.pop_front();
  }
}

DebugConsoleLogController::DebugConsoleLogController(ILogInterceptorController& interceptor,
                                                     services::IDebugAnaltyticController& analytics,
                                                     const app::GlobalSettingsData& globalSettings,
                                                     std::string persistentDataPath, LocalClock localClock)
    : _interceptor(interceptor),
      _analytics(analytics),
      _globalSettings(globalSettings),
      _persistentDataPath(std::move(persistentDataPath)),
      _localClock(std::move(localClock)) {}

std::string DebugConsoleLogController::DebugLogFileName(engine::DateTime at) { return Stamp(at) + ".txt"; }

std::string DebugConsoleLogController::AnalyticLogFileName(engine::DateTime at) { return Stamp(at) + "analytic.txt"; }

void DebugConsoleLogController::UploadDebugLog() {
  Write(DebugLogFileName(_localClock()), [this](std::string& text) {
    for (const std::string& entry : _interceptor.GetLogs()) text += entry + "\n";
  });
}

void DebugConsoleLogController::UploadAnalyticLog() {
  Write(AnalyticLogFileName(_localClock()), [this](std::string& text) { text += _analytics.GetFullText(); });
}

void DebugConsoleLogController::Write(const std::string& fileName, const std::function<void(std::string&)>& body) {
  std::string text = "Build: " + std::to_string(_globalSettings.BundleVersionCode()) + "\n";
  body(text);
  const std::string path = _persistentDataPath + "/" + fileName;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  // A tester asked for the file: say where it went, or that it did not.
  if (file)
    engine::Log::Info("DebugConsoleLogController: wrote " + path);
  else
    engine::Log::Warning("DebugConsoleLogController: could not write " + path);
}

void DebugConsoleLogsTabView::BindView(std::string_view templateName) {
  _saveDebugLog = &Widget<DebugConsoleButtonView>("SaveDebugLog", templateName);
  _saveAnalyticLog = &Widget<DebugConsoleButtonView>("SaveAnalyticLog", templateName);
  _logTestError = &Widget<DebugConsoleButtonView>("LogTestError", templateName);
  _saveDebugLog->SetText("Save debug log");
  _saveAnalyticLog->SetText("Save analytics log");
  _logTestError->SetText("Log a test error");
}

DebugConsoleLogTab::DebugConsoleLogTab(DebugConsoleLogsTabView& view, IDebugConsoleLogController& logController)
    : AbstractDebugConsoleTab(view) {
  _buttons += view.SaveDebugLog().OnClick.Subscribe(
      [&logController](IDebugConsoleButtonView&) { logController.UploadDebugLog(); });
  _buttons += view.SaveAnalyticLog().OnClick.Subscribe(
      [&logController](IDebugConsoleButtonView&) { logController.UploadAnalyticLog(); });
  _buttons += view.LogTestError().OnClick.Subscribe([](IDebugConsoleButtonView&) { engine::Log::Error(TestError); });
}

}  // namespace debug
