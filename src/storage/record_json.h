#pragma once
// Reading helpers for the JSON codecs of saved records. Include this only from .cpp
// files: it brings in nlohmann-json.
//
// The rules every record follows: the text is exactly one JSON object (trailing text,
// "null" or any other value fails); members the record does not know are ignored; a
// missing member keeps the record's default; a member of the wrong type (null
// included) fails the whole record.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace storage::record_json {

// The whole text as one JSON value, or nothing when it is not JSON or has trailing text.
inline std::optional<nlohmann::json> ParseStrict(const std::string& text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// As ParseStrict, and the value must be an object.
inline std::optional<nlohmann::json> ParseObject(const std::string& text) {
  auto value = ParseStrict(text);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

// One value of a known type; false (and `out` untouched) when the type does not match.
inline bool ReadValue(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

template <typename TInt>
inline bool ReadIntegerValue(const nlohmann::json& value, TInt& out) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<TInt>::max())) return false;
    out = static_cast<TInt>(number);
    return true;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < static_cast<std::int64_t>(std::numeric_limits<TInt>::min()) ||
        number > static_cast<std::int64_t>(std::numeric_limits<TInt>::max()))
      return false;
    out = static_cast<TInt>(number);
    return true;
  }
  return false;
}

inline bool ReadValue(const nlohmann::json& value, std::int32_t& out) { return ReadIntegerValue(value, out); }
inline bool ReadValue(const nlohmann::json& value, std::int64_t& out) { return ReadIntegerValue(value, out); }

inline bool ReadValue(const nlohmann::json& value, double& out) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return true;
}

inline bool ReadValue(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

// A member of an object: true when it is absent (`out` keeps its value) or read;
// false when it is present with the wrong type.
template <typename T>
inline bool ReadMember(const nlohmann::json& object, const char* key, T& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  return ReadValue(*it, out);
}

}  // namespace storage::record_json
