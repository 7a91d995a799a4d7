#pragma once
// Shared pieces of the level source and remote level tests: a temporary data folder
// and content folder, level texts, and stand-ins for configuration, analytics, cloud
// sync, the file store wrapper and the frame clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/fiber_test_double.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/remote_file_database.h"
#include "board/model/level_data.h"
#include "config/config_database.h"
#include "contracts/analytics/analytics.h"
#include "contracts/cloud_sync/data_storage_sync.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "fakes/log_capture.h"

namespace remote_levels_test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A real level of the game's content with the given difficulty, in the writer's form.
inline std::string LevelText(board::ELevelDifficulty difficulty, std::int32_t seed = 7) {
  static const std::string base = ReadAll(fs::path(DINER_CONTENT_DIR) / "levels" / "QZ_1.json");
  auto read = board::ReadLevelData(base, "QZ_1");
  if (!read) throw std::runtime_error(read.Error().Text());
  read.Value()->Difficulty = difficulty;
  read.Value()->LevelSeed = seed;
  return board::WriteLevelData(**read);
}

// A data folder and a content folder, both temporary.
class TempFolders {
 public:
  TempFolders() {
    std::string pattern = (fs::temp_directory_path() / "diner-levels-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    data = root / "data";
    content = root / "content";
    fs::create_directories(data);
    fs::create_directories(content / "levels");
  }
  ~TempFolders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  TempFolders(const TempFolders&) = delete;
  TempFolders& operator=(const TempFolders&) = delete;

  fs::path root;
  fs::path data;
  fs::path content;
};

// Answers one configuration type with a fixed text; nothing for the others.
class FakeConfigDatabase : public config::IConfigDatabase {
 public:
  bool TryGetConfig(config::EConfigType configType, const config::ConfigTextReader& reader) override {
    const auto it = texts.find(configType);
    if (it == texts.end()) return false;
    return reader(it->second);
  }
  std::map<config::EConfigType, std::string> texts;
};

class FakeAnalytics : public contracts::IAnalyticsMediator {
 public:
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    events.emplace_back(message, parameters);
  }
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

// Requests are kept until the test answers them.
class ScriptedFileDatabase : public board::IRemoteFileDatabase {
 public:
  struct Request {
    std::string root;
    std::string directory;
    std::string fileName;
    DownloadCallback onFinish;
  };
  void Initialize(const std::string& storageUrl) override { root = storageUrl; }
  void StartDownload(const std::string& directory, const std::string& fileName, DownloadCallback onFinish) override {
    requests.push_back({root, directory, fileName, std::move(onFinish)});
  }
  void ForceStopDownload() override {
    ++stops;
    auto open = std::move(requests);
    requests.clear();
    for (auto& request : open)
      if (request.onFinish) request.onFinish(std::nullopt);
  }
  // Answers the open request for that file; false when there is none.
  bool Answer(const std::string& fileName, std::optional<std::string> bytes) {
    for (auto it = requests.begin(); it != requests.end(); ++it) {
      if (it->fileName != fileName) continue;
      auto request = std::move(*it);
      requests.erase(it);
      request.onFinish(bytes);
      return true;
    }
    return false;
  }
  std::vector<std::string> AskedFiles() const {
    std::vector<std::string> names;
    for (const auto& request : requests) names.push_back(request.fileName);
    return names;
  }

  std::string root;
  std::vector<Request> requests;
  int stops = 0;
};

// The frame clock of a FiberTestDouble as the engine's time source.
class DoubleTime : public engine::ITimeSource {
 public:
  explicit DoubleTime(const app::testing::FiberTestDouble& fibers) : _fibers(fibers) {}
  double TimeSinceStart() const override { return _fibers.clock.time; }
  double RealTimeSinceStart() const override { return _fibers.clock.unscaledTime; }
  std::uint64_t FrameCount() const override { return _fibers.clock.frame; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}

 private:
  const app::testing::FiberTestDouble& _fibers;
};

// Collects every log line of a test.
struct LogLines : fakes::LogCapture {
  LogLines() : LogCapture(engine::LogLevel::Info) {}
};

}  // namespace remote_levels_test
