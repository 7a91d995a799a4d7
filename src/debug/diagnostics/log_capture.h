#pragma once
// The last 100 messages of the engine's log kept in memory, written into a text file of
// the data folder on request (the "Logs" tab, the error panel, a long hold on the
// frame-rate panel), with the analytics debug log beside it. Nothing leaves the device.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/log.h"

namespace app {
class GlobalSettingsData;
}
namespace services {
class IDebugAnaltyticController;
}

namespace debug {

class ILogInterceptorController {
 public:
  virtual ~ILogInterceptorController() = default;
  // Oldest first: each message's text, then its stack trace.
  virtual const std::deque<std::string>& GetLogs() const = 0;
};

// Listens to the engine's log from its scene's start to its end. Every message, of any
// level, comes with the stack trace of the code that logged it. A trace is taken as bare
// addresses when the message comes and written out as text when the log is read, so
// logging costs a frame next to nothing.
class LogInterceptorController : public ILogInterceptorController, public engine::IDisposable {
 public:
  static constexpr std::size_t QueueLimit = 100;

  LogInterceptorController();
  const std::deque<std::string>& GetLogs() const override;
  void HandleLog(const std::string& text, const std::string& stackTrace, engine::LogLevel type);
  void Dispose() override { _subscription.Reset(); }

 private:
  void Capture(const std::string& text, std::vector<std::uintptr_t> stack);

  mutable std::deque<std::string> _log;
  // Per message, oldest first: the addresses its trace entry is still to be written
  // from (empty once written, or for a message without one).
  mutable std::deque<std::vector<std::uintptr_t>> _pendingStacks;
  engine::Subscription _subscription;
};

class IDebugConsoleLogController {
 public:
  virtual ~IDebugConsoleLogController() = default;
  // A new file of the captured messages, after a line with the build number.
  virtual void UploadDebugLog() = 0;
  // A new file of the analytics debug log, after a line with the build number.
  virtual void UploadAnalyticLog() = 0;
};

class DebugConsoleLogController : public IDebugConsoleLogController {
 public:
  using LocalClock = std::function<engine::DateTime()>;

  DebugConsoleLogController(ILogInterceptorController& interceptor, services::IDebugAnaltyticController& analytics,
                            const app::GlobalSettingsData& globalSettings, std::string persistentDataPath,
                            LocalClock localClock);
  void UploadDebugLog() override;
  void UploadAnalyticLog() override;

  static constexpr const char* DebugLogEnding = ".txt";
  static constexpr const char* AnalyticLogEnding = "analytic.txt";

  // "20_7_26_5_07_09.txt" for 20 December 2026 at 17:07:09: the day, the minute (not
  // the month), the year of the century, the 12-hour hour, then the minute and second
  // with two digits. A file of that name already there is kept: the new one is named
  // "20_7_26_5_07_09-2.txt", and so on.
  static std::string DebugLogFileName(engine::DateTime at);
  // "20_7_26_20_5_07_09analytic.txt": the day once more before the hour.
  static std::string AnalyticLogFileName(engine::DateTime at);

 private:
  void Write(const std::string& fileName, const std::string& ending, const std::function<void(std::string&)>& body);

  ILogInterceptorController& _interceptor;
  services::IDebugAnaltyticController& _analytics;
  const app::GlobalSettingsData& _globalSettings;
  std::string _persistentDataPath;
  LocalClock _localClock;
};

// Buttons "SaveDebugLog" and "SaveAnalyticLog".
class DebugConsoleLogsTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& SaveDebugLog() const { return *_saveDebugLog; }
  IDebugConsoleButtonView& SaveAnalyticLog() const { return *_saveAnalyticLog; }

 private:
  IDebugConsoleButtonView* _saveDebugLog = nullptr;
  IDebugConsoleButtonView* _saveAnalyticLog = nullptr;
};

class DebugConsoleLogTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  DebugConsoleLogTab(DebugConsoleLogsTabView& view, IDebugConsoleLogController& logController);
  std::string Name() const override { return "Logs"; }
  void Dispose() override { _buttons.Clear(); }

 private:
  engine::SubscriptionBag _buttons;
};

}  // namespace debug
