/*
 * The readers look up one member of a parsed object, check its JSON type and range, and answer the
 * value or a LoadError that names the member. Root comes first and yields the object the others
 * are then given. The scalar readers use a fallback only when the member is absent; a null or
 * wrongly typed one still fails. The object and list readers hand out pointers into the caller's
 * tree, so that tree must outlive them and stay unchanged.
 */
#include "engine/core/json_fields.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace engine::json_fields {

std::string Index(const std::string& key, std::size_t i) { return key + "[" + std::to_string(i) + "]"; }

Result<const json*> Root(const json& root, const char* key) {
  // A discarded value is no object either, so it is tested first; otherwise broken text would be
  // reported as a missing key.
  if (root.is_discarded()) return LoadError::At({}, "not valid JSON");
  if (!root.is_object()) return LoadError::At(key, "missing");
  return Object(root, key);
}

Result<const json*> Object(const json& object, const std::string& key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_object()) return LoadError::At(key, "missing");
  return &*it;
}

Result<const json*> List(const json& object, const std::string& key) {
  static const json empty = json::array();
  const auto it = object.find(key);
  // An absent or null member points at one shared empty array that outlives the call, so callers
  // can loop without a null test.
  if (it == object.end() || it->is_null()) return &empty;
  if (!it->is_array()) return LoadError::At(key, "must be a list");
  return &*it;
}

Result<const json*> RequiredList(const json& object, const std::string& key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return LoadError::At(key, "must be a list");
  return &*it;
}

Result<float> Number(const json& object, const std::string& field, std::optional<float> fallback, bool allowNegative) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (fallback) return *fallback;
    return LoadError::At(field, "missing");
  }
  if (!it->is_number()) return LoadError::At(field, "must be a number");
  const float v = it->get<float>();
  // Written as a negated >= so that a NaN would be refused as well.
  if (!allowNegative && !(v >= 0.0f)) return LoadError::At(field, "must not be negative");
  return v;
}

Result<float> Seconds(const json& object, const std::string& field, std::optional<float> fallback) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (fallback) return *fallback;
    return LoadError::At(field, "missing");
  }
  if (!it->is_number()) return LoadError::At(field, "must be a number of seconds");
  const float t = it->get<float>();
  if (!(t >= 0.0f)) return LoadError::At(field, "must not be negative");
  return t;
}

Result<std::int32_t> Whole(const json& object, const std::string& field, std::optional<std::int32_t> fallback) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (fallback) return *fallback;
    return LoadError::At(field, "missing");
  }
  // 2.0 is stored as a floating-point number, so it is refused here though its value is whole.
  if (!it->is_number_integer()) return LoadError::At(field, "must be a whole number");
  const auto v = it->get<std::int64_t>();
  // Compared in 64 bits before narrowing: 3000000000 exceeds 2147483647 and is refused, where a
  // direct cast would give a negative number.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return LoadError::At(field, "is out of range");
  return static_cast<std::int32_t>(v);
}

Result<std::string> Text(const json& object, const std::string& field, std::optional<std::string> fallback) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (fallback) return *fallback;
    return LoadError::At(field, "missing");
  }
  if (!it->is_string()) return LoadError::At(field, "must be a text");
  return it->get<std::string>();
}

Result<bool> Flag(const json& object, const std::string& field, std::optional<bool> fallback) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (fallback) return *fallback;
    return LoadError::At(field, "missing");
  }
  if (!it->is_boolean()) return LoadError::At(field, "must be true or false");
  return it->get<bool>();
}

}  // namespace engine::json_fields
