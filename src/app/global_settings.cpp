#include "app/global_settings.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace app {

namespace {

bool Fits(const nlohmann::json& j, const std::string&) { return j.is_string(); }
bool Fits(const nlohmann::json& j, const bool&) { return j.is_boolean(); }
bool Fits(const nlohmann::json& j, const std::int32_t&) {
  return j.is_number_integer() && j.get<std::int64_t>() >= INT32_MIN && j.get<std::int64_t>() <= INT32_MAX;
}

// A missing field keeps its default.
template <typename T>
engine::Result<void> ReadField(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  if (!Fits(*it, out)) return engine::LoadError::At(key, "has the wrong type");
  out = it->get<T>();
  return {};
}

}  // namespace

engine::Result<GlobalSettingsData> GlobalSettingsData::FromJson(const std::string& text) {
  const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return engine::LoadError::At({}, "not valid JSON");
  if (!j.is_object()) return engine::LoadError::At({}, "the settings are not a JSON object");
  GlobalSettingsData s;
  for (auto read : {ReadField(j, "_cloudStorageUrl", s._cloudStorageUrl),
                    ReadField(j, "_cloudRealtimeDatabaseUrl", s._cloudRealtimeDatabaseUrl),
                    ReadField(j, "_cloudRealtimeUsersTableName", s._cloudRealtimeUsersTableName),
                    ReadField(j, "_cloudRealtimeRemoteProgressTableName", s._cloudRealtimeRemoteProgressTableName),
                    ReadField(j, "_cloudRealtimeLocalFolder", s._cloudRealtimeLocalFolder),
                    ReadField(j, "_cloudRealtimeToken", s._cloudRealtimeToken),
                    ReadField(j, "_localAccountUserId", s._localAccountUserId),
                    ReadField(j, "_isDebug", s._isDebug), ReadField(j, "_bundleVersionCode", s._bundleVersionCode),
                    ReadField(j, "_echoServer", s._echoServer)})
    if (!read) return read.Error();
  return s;
}

engine::Result<GlobalSettingsData> GlobalSettingsData::Load(const std::string& path) {
  return engine::LoadFile(path, FromJson);
}

}  // namespace app
