#pragma once
// What a chest-event test stands on besides the event's own code: no remote
// configuration, and the content limit of the last story level.

#include <cstdint>

#include "config/config_database.h"
#include "config/content_limit.h"

namespace chest_testing {

class NoConfig : public config::IConfigDatabase {
 public:
  bool TryGetConfig(config::EConfigType, const config::ConfigTextReader&) override { return false; }
};

class Limit : public config::IContentLimitDataProvider {
 public:
  std::int32_t LastQuestId() const override { return 0; }
  std::int32_t LastLevelNumber() const override { return last; }
  std::int32_t last = 120;
};

}  // namespace chest_testing
