#include "app/global_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {

namespace {
template <typename T>
bool ReadField(const nlohmann::json& j, const char* key, T& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;  // a missing field keeps its default
  try {
    out = it->get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    error = std::string("field '") + key + "' has the wrong type";
    return false;
  }
}
}  // namespace

std::optional<GlobalSettingsData> GlobalSettingsData::FromJson(const std::string& text, std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "the settings are not a JSON object";
    return std::nullopt;
  }
  GlobalSettingsData s;
  if (!ReadField(j, "_cloudStorageUrl", s._cloudStorageUrl, error) ||
      !ReadField(j, "_cloudRealtimeDatabaseUrl", s._cloudRealtimeDatabaseUrl, error) ||
      !ReadField(j, "_cloudRealtimeUsersTableName", s._cloudRealtimeUsersTableName, error) ||
      !ReadField(j, "_cloudRealtimeRemoteProgressTableName", s._cloudRealtimeRemoteProgressTableName, error) ||
      !ReadField(j, "_isDebug", s._isDebug, error) ||
      !ReadField(j, "_bundleVersionCode", s._bundleVersionCode, error) ||
      !ReadField(j, "_echoServer", s._echoServer, error)) {
    return std::nullopt;
  }
  return s;
}

std::optional<GlobalSettingsData> GlobalSettingsData::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "settings file '" + path + "' cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto s = FromJson(ss.str(), error);
  if (!s) error = "settings file '" + path + "': " + error;
  return s;
}

}  // namespace app
