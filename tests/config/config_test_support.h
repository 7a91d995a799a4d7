#pragma once
// Shared pieces of the configuration tests: analytics doubles, a temporary data folder,
// a captured log, a scripted remote service and a small tuning record with every kind
// of member.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/config_chain.h"
#include "config/remote_config_fetch.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"

namespace config::testing {

// Every event reported, in order.
struct RecordingAnalytics : contracts::IAnalyticsMediator {
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    events.emplace_back(message, parameters);
  }
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

// The common parameters of a player on level 12 without a cohort.
struct FixedCommonHelper : contracts::ICommonAnalyticsHelper {
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{12}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override {
    data["LevelName"] = std::string("level_12");
  }
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override { data["Cohort"] = std::string("Null"); }
};

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("diner-config-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  std::string Path() const { return _path.string(); }
  std::string File(const std::string& name) const { return (_path / name).string(); }

 private:
  std::filesystem::path _path;
};

// Every log line written while it lives.
class LogCapture {
 public:
  LogCapture()
      : _subscription(engine::Log::OnMessage().Subscribe(
            [this](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); })) {}
  bool Contains(const std::string& part) const {
    for (const auto& [level, line] : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string all;
    for (const auto& entry : lines) all += entry.second + "\n";
    return all;
  }
  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  engine::Subscription _subscription;
};

// The remote service: requests are kept until the test answers the latest one.
class ScriptedRemoteConfigs : public IRemoteConfigs {
 public:
  void StartFetchConfigs(RemoteConfigTable configs, RemoteConfigsCallback callback) override {
    requests.push_back(std::move(configs));
    _callback = std::move(callback);
  }
  // Answers with `values` (key to text) for the keys that are set on the service; the
  // other requested keys come back with their default text.
  void AnswerRemote(const std::vector<std::pair<std::string, std::string>>& values) {
    RemoteConfigTable table;
    bool any = false;
    for (const auto& [key, fallback] : requests.back()) {
      std::optional<std::string> set;
      for (const auto& [k, v] : values)
        if (k == key) set = v;
      any = any || set.has_value();
      table.emplace_back(key, set.value_or(fallback));
    }
    Answer(any ? ERemoteConfigState::Remote : ERemoteConfigState::StaticDefault, &table);
  }
  void AnswerFailed() { Answer(ERemoteConfigState::FetchNotCompleted, nullptr); }
  void Answer(ERemoteConfigState state, const RemoteConfigTable* table) {
    auto callback = _callback;
    callback(state, table);
  }

  std::vector<RemoteConfigTable> requests;

 private:
  RemoteConfigsCallback _callback;
};

enum class ETestMode : std::int32_t { Off = 0, Slow = 1, Fast = 2 };

// A tuning record as a feature would declare it.
struct TestTuning {
  std::int32_t _lives = 5;
  std::string _title = "default";
  engine::DateTime _start;
  ETestMode _mode = ETestMode::Off;
  std::vector<std::int32_t> _steps;
  std::optional<std::string> _label;
  bool operator==(const TestTuning&) const = default;
};

engine::Result<void> ReadConfig(const std::string& text, TestTuning& out);

inline ConfigTextAssetData Entry(EConfigType type, std::optional<std::string> text) {
  ConfigTextAssetData data;
  data._configType = type;
  data._configAsset = std::move(text);
  return data;
}

}  // namespace config::testing
