#pragma once
// More reading helpers for record codecs (floats, strings that may be null, enums).
// Include only from .cpp files: it brings in nlohmann-json.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "storage/record_json.h"

namespace storage::record_json::extra {

// A number read as a 32-bit float.
inline bool ReadFloatMember(const nlohmann::json& object, const char* key, float& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) return Problem(key, *it, "a number");
  out = static_cast<float>(it->get<double>());
  return true;
}

// A text member; null reads as the empty text (our records use "" for none).
inline bool ReadStringMember(const nlohmann::json& object, const char* key, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (it->is_null()) {
    out.clear();
    return true;
  }
  return ReadValue(*it, out) || Problem(key, *it, "a text");
}

// Enumerations are saved as numbers; any 32-bit value is taken as it stands.
template <typename TEnum>
inline bool ReadEnumValue(const nlohmann::json& value, TEnum& out) {
  static_assert(std::is_enum_v<TEnum>);
  std::int32_t number = 0;
  if (!ReadValue(value, number)) return false;
  out = static_cast<TEnum>(number);
  return true;
}

template <typename TEnum>
inline bool ReadEnumMember(const nlohmann::json& object, const char* key, TEnum& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  return ReadEnumValue(*it, out) || Problem(key, *it, "a 32-bit whole number");
}

// A dictionary key naming an enumeration member: its member name, or its number as
// text; nothing for anything else.
template <typename TEnum, typename FromName>
inline std::optional<TEnum> EnumKeyFromName(const std::string& name, FromName fromName) {
  if (auto value = fromName(name)) return *value;
  std::int32_t number = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, error] = std::from_chars(name.data(), end, number);
  if (name.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return static_cast<TEnum>(number);
}

}  // namespace storage::record_json::extra
