#pragma once
// Debug builds: every analytics event and error also written as plain text to a log file
// in the data folder, which the debug console exports.

#include <fstream>
#include <string>

#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"

namespace engine {
class IKeyValueStore;
}

namespace services {

class IDebugAnaltyticController {
 public:
  virtual ~IDebugAnaltyticController() = default;
  virtual std::string GetFullText() const = 0;
  virtual void ShowReportError(const std::string& condition, const std::string& stackTrace) = 0;
  virtual void ShowReportEvent(const std::string& message) = 0;
  virtual void ShowReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) = 0;
};

class DebugAnaltyticController : public IDebugAnaltyticController, public engine::IDisposable {
 public:
  static constexpr const char* PrefName = "DebugAnaltyticController";
  static constexpr const char* FileName = "Analtyticlog.txt";

  // The first debug run on a device starts the file afresh; later runs append to it.
  // `startText`: the start-of-run line (the local date and time when empty).
  DebugAnaltyticController(engine::IKeyValueStore& store, const std::string& persistentDataPath,
                           std::string startText = {});
  ~DebugAnaltyticController() override;

  std::string GetFullText() const override { return _textlog; }
  // One line: the condition, ": " and the stack trace.
  void ShowReportError(const std::string& condition, const std::string& stackTrace) override;
  void ShowReportEvent(const std::string& message) override;
  // The name, then "\t<key>: <value>" a line.
  void ShowReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override;
  void Dispose() override;

 private:
  void AddLine(const std::string& text);

  std::string _textlog;
  std::ofstream _streamWriterFile;
  std::string _pathFileLog;
};

// The same reports as lines of the engine's log, for a desktop session that wants them
// among its other lines; no installer binds it. Its error lines are logged as errors: the
// error forwarding does not forward a line logged while it forwards.
class DebugEditorAnalyticController : public IDebugAnaltyticController {
 public:
  // Kept for a listener of the lines; nothing raises it.
  engine::Event<const std::string&> OnAddLine;

  std::string GetFullText() const override { return {}; }
  // "Analytic error: condition <condition>  <stack trace>".
  void ShowReportError(const std::string& condition, const std::string& stackTrace) override;
  // "Analytic event: <name>".
  void ShowReportEvent(const std::string& message) override;
  // "Analytic event: <name>  {<key>=<value>,...}".
  void ShowReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override;
};

// The back end the mediator calls first in debug builds.
class DebugAnaltyticWrapper : public contracts::IAnalyticsWrapper, public engine::IDisposable {
 public:
  explicit DebugAnaltyticWrapper(IDebugAnaltyticController& controller) : _controller(controller) {}
  void ReportError(const std::string& condition, const std::string& stackTrace) override {
    _controller.ShowReportError(condition, stackTrace);
  }
  void ReportEvent(const std::string& message) override { _controller.ShowReportEvent(message); }
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    _controller.ShowReportEvent(message, parameters);
  }
  void Dispose() override { OnInited.Clear(); }

 private:
  IDebugAnaltyticController& _controller;
};

}  // namespace services
