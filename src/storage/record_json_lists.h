#pragma once
// List members of saved records. Include only from .cpp files: it brings in
// nlohmann-json.

#include <vector>

#include "storage/record_json.h"

namespace storage::record_json {

// A list member: absent keeps `out`, null reads as an empty list (a list the game has
// not created yet), an array is read entry by entry, an entry that does not read is
// logged and skipped; anything else fails.
template <typename T, typename ReadEntry>
bool ReadListMember(const nlohmann::json& object, const char* key, std::vector<T>& out, ReadEntry readEntry) {
  return storage::record_json::ReadObjectListMember(object, key, out, readEntry);
}

template <typename T, typename WriteEntry>
nlohmann::json WriteList(const std::vector<T>& list, WriteEntry writeEntry) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& entry : list) array.push_back(writeEntry(entry));
  return array;
}

}  // namespace storage::record_json
