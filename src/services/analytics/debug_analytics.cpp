/*
 * Writes analytics calls out as readable text for debugging. One controller keeps the log in
 * memory and appends it to a file, with its plain calls and its parameter lists both ending in
 * AddLine; the other formats the same calls for the engine log. Both use AnalyticsValueText for
 * parameter values.
 */
#include "services/analytics/debug_analytics.h"

#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "services/analytics/analytics_mediator.h"

namespace services {

namespace {

std::string LocalDateTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

}  // namespace

DebugAnaltyticController::DebugAnaltyticController(engine::IKeyValueStore& store, const std::string& persistentDataPath,
                                                   std::string startText)
    : _pathFileLog(persistentDataPath + "/" + FileName) {
  std::error_code error;
  // A log file found without the stored key is deleted, so the log starts empty; with the key
  // present it continues across runs. This must precede both SetString, which creates the key, and
  // the reading below.
  if (!store.HasKey(PrefName) && std::filesystem::exists(_pathFileLog, error))
    std::filesystem::remove(_pathFileLog, error);
  store.SetString(PrefName, "1");
  {
    // Loads the earlier runs' text so that memory matches the file; a missing file leaves it
    // empty. The block closes the reader before the file is opened for appending.
    std::ifstream existing(_pathFileLog, std::ios::binary);
    std::ostringstream text;
    text << existing.rdbuf();
    _textlog = text.str();
  }
  _streamWriterFile.open(_pathFileLog, std::ios::app | std::ios::binary);
  if (!_streamWriterFile) engine::Log::Warning("DebugAnaltyticController: cannot open " + _pathFileLog);
  // AddLine adds its own line end, so a start text "S" is written as an empty line, "S" and
  // another empty line.
  AddLine("\n" + (startText.empty() ? LocalDateTimeText() : startText) + "\n");
}

DebugAnaltyticController::~DebugAnaltyticController() { Dispose(); }

void DebugAnaltyticController::AddLine(const std::string& text) {
  _textlog += text;
  _textlog += '\n';
  // Without an open file, after a failed open or after Dispose, lines still collect in memory.
  if (_streamWriterFile.is_open()) {
    _streamWriterFile << text << '\n';
    // Flushed per line, so entries do not wait in the stream's buffer if the run ends abruptly.
    _streamWriterFile.flush();
  }
}

void DebugAnaltyticController::ShowReportError(const std::string& condition, const std::string& stackTrace) {
  AddLine(condition + ": " + stackTrace);
}

void DebugAnaltyticController::ShowReportEvent(const std::string& message) { AddLine(message); }

void DebugAnaltyticController::ShowReportEvent(const std::string& message,
                                               const contracts::AnalyticsParameters& parameters) {
  std::string text = message;
  // One indented line per parameter: "CoinSpend" with SpendAmount 50 gives "CoinSpend", then a
  // tabbed "SpendAmount: 50".
  for (const auto& [key, value] : parameters) text += "\n\t" + key + ": " + AnalyticsValueText(value);
  AddLine(text);
}

void DebugEditorAnalyticController::ShowReportError(const std::string& condition, const std::string& stackTrace) {
  engine::Log::Error("Analytic error: condition " + condition + "  " + stackTrace);
}

void DebugEditorAnalyticController::ShowReportEvent(const std::string& message) {
  engine::Log::Info("Analytic event: " + message);
}

void DebugEditorAnalyticController::ShowReportEvent(const std::string& message,
                                                    const contracts::AnalyticsParameters& parameters) {
  std::string entries;
  for (const auto& [key, value] : parameters)
    entries += (entries.empty() ? "" : ",") + key + "=" + AnalyticsValueText(value);
  // Stays on one line, for example "Analytic event: CoinSpend  {SpendAmount=50,Target=x}"; no
  // parameters give "{}".
  engine::Log::Info("Analytic event: " + message + "  {" + entries + "}");
}

void DebugAnaltyticController::Dispose() {
  // The check makes a second call harmless, which matters because the destructor calls Dispose
  // again.
  if (_streamWriterFile.is_open()) {
    _streamWriterFile.flush();
    _streamWriterFile.close();
  }
}

}  // namespace services
