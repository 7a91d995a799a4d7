#include "config_test_support.h"

#include "config/config_json.h"

namespace config::testing {

bool ReadConfig(const std::string& text, TestTuning& out) {
  const auto object = config_json::ParseObject(text);
  config_json::ReadMember(object, "_lives", out._lives);
  config_json::ReadMember(object, "_title", out._title);
  config_json::ReadMember(object, "_start", out._start);
  config_json::ReadMember(object, "_mode", out._mode);
  config_json::ReadMember(object, "_steps", out._steps);
  config_json::ReadMember(object, "_label", out._label);
  return true;
}

}  // namespace config::testing
