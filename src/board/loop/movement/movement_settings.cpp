#include "board/loop/movement/movement_settings.h"

#include <nlohmann/json.hpp>

namespace board {

namespace {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

constexpr const char* kRecord = "BlockMovementSettingDatabaseAsset";

struct Field {
  const char* name;
  float BlockMovementSettingDatabaseAsset::*member;
  // Speeds must move a block; the acceleration and the delay may be 0.
  bool positive;
};

constexpr Field kFields[] = {
    {"_swapSpeed", &BlockMovementSettingDatabaseAsset::_swapSpeed, true},
    {"_startSpeed", &BlockMovementSettingDatabaseAsset::_startSpeed, true},
    {"_maxSpeed", &BlockMovementSettingDatabaseAsset::_maxSpeed, true},
    {"_acceleration", &BlockMovementSettingDatabaseAsset::_acceleration, false},
    {"_spawnSpeed", &BlockMovementSettingDatabaseAsset::_spawnSpeed, true},
    {"_startDelay", &BlockMovementSettingDatabaseAsset::_startDelay, false},
};

Result<BlockMovementSettingDatabaseAsset> Read(const json& root) {
  if (root.is_discarded()) return LoadError::At({}, "not valid JSON");
  if (!root.is_object() || !root.contains(kRecord) || !root[kRecord].is_object())
    return LoadError::At(kRecord, "missing");
  const json& record = root[kRecord];
  BlockMovementSettingDatabaseAsset settings;
  for (const auto& [key, value] : record.items()) {
    const std::string at = std::string(kRecord) + "." + key;
    if (key == "_comment") continue;
    const Field* field = nullptr;
    for (const Field& f : kFields)
      if (key == f.name) field = &f;
    if (field == nullptr) return LoadError::At(at, "not a field of the movement settings");
    if (!value.is_number()) return LoadError::At(at, "must be a number");
    const float v = value.get<float>();
    if (field->positive ? !(v > 0.0f) : !(v >= 0.0f))
      return LoadError::At(at, field->positive ? "must be above 0" : "must not be negative");
    settings.*(field->member) = v;
  }
  return settings;
}

}  // namespace

Result<BlockMovementSettingDatabaseAsset> ParseBlockMovementSettingDatabaseAsset(const std::string& text,
                                                                                 const std::string& source) {
  auto result = Read(json::parse(text, nullptr, /*allow_exceptions=*/false));
  if (!result) return std::move(result.Error()).InFile(source);
  return result;
}

Result<BlockMovementSettingDatabaseAsset> LoadBlockMovementSettingDatabaseAsset(const std::string& path) {
  return engine::LoadFile(path,
                          [&](const std::string& text) { return ParseBlockMovementSettingDatabaseAsset(text, path); });
}

}  // namespace board
