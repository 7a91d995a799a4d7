// The codec of the patch record, apart so the controller does not pay for the JSON
// header.
#include "config/patches/patch.h"
#include "storage/record_json.h"

namespace config {

bool ReadRecord(const std::string& text, PatchStorageData& out) {
  const auto object = storage::record_json::ParseObject(text);
  if (!object) return false;
  PatchStorageData record;
  if (const auto it = object->find("Version"); it != object->end() && !it->is_null()) {
    if (!it->is_string()) return false;
    record.Version = it->get<std::string>();
  }
  out = std::move(record);
  return true;
}

std::string WriteRecord(const PatchStorageData& record) {
  nlohmann::json version = nullptr;
  if (record.Version) version = *record.Version;
  return nlohmann::json{{"Version", std::move(version)}}.dump();
}

}  // namespace config
