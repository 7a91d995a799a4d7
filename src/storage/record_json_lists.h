#pragma once
// List members of saved records. Include only from .cpp files: it brings in
// nlohmann-json.

#include <vector>

#include "storage/record_json.h"

namespace storage::record_json {

// A list member: absent keeps `out`, null reads as an empty list (a list the game has
// not created yet), an array is read entry by entry; anything else fails.
template <typename T, typename ReadEntry>
bool ReadListMember(const nlohmann::json& object, const char* key, std::vector<T>& out, ReadEntry readEntry) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (it->is_null()) {
    out.clear();
    return true;
  }
  if (!it->is_array()) return false;
  std::vector<T> list;
  list.reserve(it->size());
  for (const auto& value : *it) {
    if (!value.is_object()) return false;
    T entry{};
    if (!readEntry(value, entry)) return false;
    list.push_back(std::move(entry));
  }
  out = std::move(list);
  return true;
}

template <typename T, typename WriteEntry>
nlohmann::json WriteList(const std::vector<T>& list, WriteEntry writeEntry) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& entry : list) array.push_back(writeEntry(entry));
  return array;
}

}  // namespace storage::record_json
