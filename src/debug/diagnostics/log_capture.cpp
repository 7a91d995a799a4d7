/*
 * Keeps the latest log messages in memory and writes them, or the analytics log, to a new text
 * file when asked. The interceptor subscribes in its constructor and stores each message as two
 * entries, text and trace, beside one list of raw stack addresses. GetLogs turns waiting addresses
 * into text on reading, and the log controller puts the result after a build line. These two
 * queues must grow and shrink together, because a message's position in one gives its position in
 * the other.
 */
#include "debug/diagnostics/log_capture.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "app/global_settings.h"
#include "engine/core/stack_trace.h"
#include "services/analytics/debug_analytics.h"

namespace debug {

namespace {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Hours 0 and 12 both become 12, and 17 becomes 5.
int Hour12(engine::DateTime at) { return at.Hour() % 12 == 0 ? 12 : at.Hour() % 12; }

// Day, minute and year of the century without leading zeros: the testers' tools read
// the names in this form.
std::string DatePart(engine::DateTime at) {
  // No padding here: minute 7 gives "7" and the year 2005 gives "5".
  return std::to_string(at.Day()) + "_" + std::to_string(at.Minute()) + "_" + std::to_string(at.Year() % 100);
}

// The 12-hour hour, then the minute and second with two digits.
std::string TimePart(engine::DateTime at) {
  return std::to_string(Hour12(at)) + "_" + TwoDigits(at.Minute()) + "_" + TwoDigits(at.Second());
}

// The names repeat (morning and evening, every month, twice in a second): a name
// already taken gets "-2", "-3" ... before its ending, so no earlier file is lost.
std::filesystem::path FreePath(const std::string& folder, const std::string& fileName, const std::string& ending) {
  // The name must end with the given ending, which is cut off by length alone. A second
  // "x_09analytic.txt" thus becomes "x_09-2analytic.txt".
  const std::string stem = fileName.substr(0, fileName.size() - ending.size());
  std::filesystem::path path = std::filesystem::path(folder) / fileName;
  std::error_code ec;
  // The error_code form of exists does not throw; on an error it answers false, which ends the
  // loop with the current name.
  for (int copy = 2; std::filesystem::exists(path, ec); ++copy)
    path = std::filesystem::path(folder) / (stem + "-" + std::to_string(copy) + ending);
  return path;
}

}  // namespace

LogInterceptorController::LogInterceptorController() {
  // The stack is taken inside the handler, while the logging code is still on it. The handler
  // captures this, so Dispose must end the subscription before the object goes.
  _subscription = engine::Log::OnMessage().Subscribe(
      [this](engine::LogLevel, const std::string& line) { Capture(line, engine::CaptureStack()); });
}

void LogInterceptorController::HandleLog(const std::string& text, const std::string& stackTrace, engine::LogLevel) {
  // An empty stack marks the trace as already written, so GetLogs leaves the given text alone.
  Capture(text, {});
  // The last entry is the slot Capture has just added, since trimming removes from the front only.
  _log.back() = stackTrace;
}

void LogInterceptorController::Capture(const std::string& text, std::vector<std::uintptr_t> stack) {
  _log.push_back(text);
  _log.emplace_back();
  _pendingStacks.push_back(std::move(stack));
  // The 101st message makes 202 entries, so the oldest text, its trace and its address list leave
  // together.
  while (_log.size() > 2 * QueueLimit) {
    _log.pop_front();
    _log.pop_front();
    _pendingStacks.pop_front();
  }
}

// Const for callers, yet it fills in traces in the mutable queues. The returned reference is to
// the live queue, which later messages change.
const std::deque<std::string>& LogInterceptorController::GetLogs() const {
  for (std::size_t i = 0; i < _pendingStacks.size(); ++i) {
    if (_pendingStacks[i].empty()) continue;
    // Message i has its text at 2i and its trace at 2i + 1: message 3 uses entries 6 and 7.
    _log[2 * i + 1] = engine::DescribeStack(_pendingStacks[i]);
    // Emptying the addresses marks the trace as written, so the next read does not describe it
    // again.
    _pendingStacks[i].clear();
  }
  return _log;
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

std::string DebugConsoleLogController::DebugLogFileName(engine::DateTime at) {
  return DatePart(at) + "_" + TimePart(at) + DebugLogEnding;
}

std::string DebugConsoleLogController::AnalyticLogFileName(engine::DateTime at) {
  return DatePart(at) + "_" + std::to_string(at.Day()) + "_" + TimePart(at) + AnalyticLogEnding;
}

void DebugConsoleLogController::UploadDebugLog() {
  Write(DebugLogFileName(_localClock()), DebugLogEnding, [this](std::string& text) {
    // Every entry ends its line, so a message with an empty trace is followed by a blank line.
    for (const std::string& entry : _interceptor.GetLogs()) text += entry + "\n";
  });
}

void DebugConsoleLogController::UploadAnalyticLog() {
  Write(AnalyticLogFileName(_localClock()), AnalyticLogEnding,
        [this](std::string& text) { text += _analytics.GetFullText(); });
}

void DebugConsoleLogController::Write(const std::string& fileName, const std::string& ending,
                                      const std::function<void(std::string&)>& body) {
  std::string text = "Build: " + std::to_string(_globalSettings.BundleVersionCode()) + "\n";
  body(text);
  const std::string path = FreePath(_persistentDataPath, fileName, ending).string();
  // Binary mode writes "\n" unchanged on platforms that would otherwise translate line ends.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // A failing file system stops the write where it failed.
  file.close();
}

void DebugConsoleLogsTabView::BindView(std::string_view templateName) {
  _saveDebugLog = &Widget<DebugConsoleButtonView>("SaveDebugLog", templateName);
  _saveAnalyticLog = &Widget<DebugConsoleButtonView>("SaveAnalyticLog", templateName);
}

DebugConsoleLogTab::DebugConsoleLogTab(DebugConsoleLogsTabView& view, IDebugConsoleLogController& logController)
    : AbstractDebugConsoleTab(view) {
  // The handlers hold the controller by reference, so it must live until Dispose clears them. The
  // view must be bound before this constructor runs.
  _buttons += view.SaveDebugLog().OnClick.Subscribe(
      [&logController](IDebugConsoleButtonView&) { logController.UploadDebugLog(); });
  _buttons += view.SaveAnalyticLog().OnClick.Subscribe(
      [&logController](IDebugConsoleButtonView&) { logController.UploadAnalyticLog(); });
}

}  // namespace debug
