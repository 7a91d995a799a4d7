#pragma once
// How far the story goes in the running application version: the last quest and the
// last story level, picked from one configured entry per version.

#include <cstdint>
#include <map>
#include <string>

#include "config/application_version.h"
#include "config/config_database.h"
#include "engine/core/load_result.h"

namespace config {

struct ContentLimitData {
  std::int32_t QuestId = 0;
  std::int32_t Level = 0;
  bool operator==(const ContentLimitData&) const = default;
};

// The ContentLimit record: version text ("2.4.0") to its limit.
using ContentLimitConfig = std::map<std::string, ContentLimitData>;
engine::Result<void> ReadConfig(const std::string& text, ContentLimitConfig& out);

class IContentLimitDataProvider {
 public:
  virtual ~IContentLimitDataProvider() = default;
  virtual std::int32_t LastQuestId() const = 0;
  virtual std::int32_t LastLevelNumber() const = 0;
};

class ContentLimitDataProvider : public IContentLimitDataProvider, public IAfterConfigDatabaseInitializable {
 public:
  ContentLimitDataProvider(IConfigDatabase& configDatabase,
                           config::IApplicationVersionProvider& applicationVersionProvider)
      : _configDatabase(configDatabase), _applicationVersionProvider(applicationVersionProvider) {}

  // The running version is clamped to the configured range and must then be one of its
  // keys, written exactly; otherwise the failure is logged and both values stay 0.
  void Initialize() override;
  std::int32_t LastQuestId() const override { return _lastQuestId; }
  std::int32_t LastLevelNumber() const override { return _lastLevelNumber; }

 private:
  IConfigDatabase& _configDatabase;
  config::IApplicationVersionProvider& _applicationVersionProvider;
  std::int32_t _lastQuestId = 0;
  std::int32_t _lastLevelNumber = 0;
};

}  // namespace config
