#pragma once
// Helpers for the codecs of configuration records (see config_database.h). Include
// this only from .cpp files: it brings in nlohmann-json.
//
//   bool ReadConfig(const std::string& text, HealthConfig& out) {
//     const auto object = config::config_json::ParseObject(text);
//     config::config_json::ReadMember(object, "_maxLives", out._maxLives);
//     config::config_json::ReadMember(object, "_startTime", out._startTime);  // DateTime
//     return true;
//   }
//
// Every helper throws ConfigReadError naming the member when a value has the wrong
// shape; the configuration serializer logs the message and the record is not used.
// A nested struct S gets read by declaring, in S's namespace,
//   void ReadValue(const nlohmann::json& value, S& out);   // throws ConfigReadError
// which the helpers find by argument-dependent lookup (vectors, maps and optionals of
// S then work too).

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/time_texts.h"
#include "engine/core/date_time.h"

namespace config::config_json {

class ConfigReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole text as one JSON value; throws when it is not JSON (trailing text included).
inline nlohmann::json Parse(const std::string& text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw ConfigReadError("not a JSON text");
  return value;
}

// As Parse, and the value must be an object.
inline nlohmann::json ParseObject(const std::string& text) {
  nlohmann::json value = Parse(text);
  if (!value.is_object()) throw ConfigReadError(std::string("expected an object, found ") + value.type_name());
  return value;
}

// Declared first so that the containers below can hold one another.
template <typename T>
inline void ReadValue(const nlohmann::json& value, std::optional<T>& out);
template <typename T>
inline void ReadValue(const nlohmann::json& value, std::vector<T>& out);
template <typename T>
inline void ReadValue(const nlohmann::json& value, std::map<std::string, T>& out);
template <typename T>
inline void ReadValue(const nlohmann::json& value, std::unordered_map<std::string, T>& out);

[[noreturn]] inline void Expected(const char* what, const nlohmann::json& value) {
  throw ConfigReadError(std::string("expected ") + what + ", found " + value.type_name());
}

inline void ReadValue(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) Expected("a boolean", value);
  out = value.get<bool>();
}

template <typename TInt>
inline void ReadIntegerValue(const nlohmann::json& value, TInt& out) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<TInt>::max()))
      throw ConfigReadError("number out of range");
    out = static_cast<TInt>(number);
    return;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < static_cast<std::int64_t>(std::numeric_limits<TInt>::min()) ||
        number > static_cast<std::int64_t>(std::numeric_limits<TInt>::max()))
      throw ConfigReadError("number out of range");
    out = static_cast<TInt>(number);
    return;
  }
  Expected("a whole number", value);
}

inline void ReadValue(const nlohmann::json& value, std::int32_t& out) { ReadIntegerValue(value, out); }
inline void ReadValue(const nlohmann::json& value, std::int64_t& out) { ReadIntegerValue(value, out); }

inline void ReadValue(const nlohmann::json& value, double& out) {
  if (!value.is_number()) Expected("a number", value);
  out = value.get<double>();
}

inline void ReadValue(const nlohmann::json& value, float& out) {
  if (!value.is_number()) Expected("a number", value);
  out = static_cast<float>(value.get<double>());
}

inline void ReadValue(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) Expected("a text", value);
  out = value.get<std::string>();
}

// Dates are "MM/dd/yyyy HH:mm" texts, whatever the device's locale.
inline void ReadValue(const nlohmann::json& value, engine::DateTime& out) {
  if (!value.is_string()) Expected("a date text", value);
  const auto& text = value.get_ref<const std::string&>();
  engine::DateTime parsed;
  if (!app::TimeParser{}.TryParse(text, parsed))
    throw ConfigReadError("date '" + text + "' is not \"MM/dd/yyyy HH:mm\"");
  out = parsed;
}

// Enumerations are numbers; a number that names no member is taken as it stands.
template <typename TEnum, std::enable_if_t<std::is_enum_v<TEnum>, int> = 0>
inline void ReadValue(const nlohmann::json& value, TEnum& out) {
  std::underlying_type_t<TEnum> number{};
  if constexpr (sizeof(number) <= sizeof(std::int32_t)) {
    std::int32_t wide = 0;
    ReadIntegerValue(value, wide);
    if (wide < std::numeric_limits<decltype(number)>::min() || wide > std::numeric_limits<decltype(number)>::max())
      throw ConfigReadError("number out of range");
    number = static_cast<decltype(number)>(wide);
  } else {
    ReadIntegerValue(value, number);
  }
  out = static_cast<TEnum>(number);
}

// A value that may be absent: null reads as absent.
template <typename T>
inline void ReadValue(const nlohmann::json& value, std::optional<T>& out) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  T inner{};
  ReadValue(value, inner);
  out = std::move(inner);
}

template <typename T>
inline void ReadValue(const nlohmann::json& value, std::vector<T>& out) {
  if (!value.is_array()) Expected("an array", value);
  std::vector<T> list;
  list.reserve(value.size());
  std::size_t index = 0;
  for (const auto& entry : value) {
    try {
      ReadValue(entry, list.emplace_back());
    } catch (const ConfigReadError& error) {
      throw ConfigReadError("[" + std::to_string(index) + "]: " + error.what());
    }
    ++index;
  }
  out = std::move(list);
}

template <typename TMap>
inline void ReadObjectAsMap(const nlohmann::json& value, TMap& out) {
  if (!value.is_object()) Expected("an object", value);
  TMap table;
  for (auto it = value.begin(); it != value.end(); ++it) {
    try {
      ReadValue(it.value(), table[it.key()]);
    } catch (const ConfigReadError& error) {
      throw ConfigReadError("'" + it.key() + "': " + error.what());
    }
  }
  out = std::move(table);
}

template <typename T>
inline void ReadValue(const nlohmann::json& value, std::map<std::string, T>& out) {
  ReadObjectAsMap(value, out);
}
template <typename T>
inline void ReadValue(const nlohmann::json& value, std::unordered_map<std::string, T>& out) {
  ReadObjectAsMap(value, out);
}

// A member of an object: absent keeps `out`; present is read into `out` or throws a
// ConfigReadError that names the member.
template <typename T>
inline void ReadMember(const nlohmann::json& object, const char* key, T& out) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  try {
    ReadValue(*it, out);
  } catch (const ConfigReadError& error) {
    throw ConfigReadError(std::string("'") + key + "': " + error.what());
  }
}

}  // namespace config::config_json
