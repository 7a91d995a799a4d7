#pragma once
// The content-pack cache as the save patches see it.

#include <string>
#include <vector>

#include "startup/content_cache.h"

namespace config::testing {

class FakeContentPackCache : public startup::IContentPackCache {
 public:
  bool ClearCurrentCache() override {
    calls.push_back("current");
    return true;
  }
  bool ClearAllCaches() override {
    calls.push_back("all");
    return false;
  }
  std::vector<std::string> calls;
};

}  // namespace config::testing
