#pragma once
// Reading helpers for the JSON codecs of saved records. Include this only from .cpp
// files: it brings in nlohmann-json.
//
// The rules every record follows: the text is exactly one JSON object (trailing text,
// "null" or any other value fails); members the record does not know are ignored; a
// missing member keeps the record's default; a member of the wrong type (null
// included) fails the whole record, except inside a list: an entry that does not read
// is logged and skipped, and the rest of the list is kept (ReadObjectListMember,
// ReadValueListMember).

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "storage/record_read_report.h"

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

template <typename T>
inline const char* Expected(const T&) {
  return "a valid value";
}
inline const char* Expected(const bool&) { return "true or false"; }
inline const char* Expected(const std::int32_t&) { return "a 32-bit whole number"; }
inline const char* Expected(const std::int64_t&) { return "a 64-bit whole number"; }
inline const char* Expected(const double&) { return "a number"; }
inline const char* Expected(const std::string&) { return "a text"; }

// The value as the messages show it, cut short.
inline std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Notes why `key` did not read, for the list readers' messages; returns false.
inline bool Problem(const char* key, const nlohmann::json& value, const char* expected) {
  CurrentReadReport().lastField = key;
  CurrentReadReport().lastReason = Shown(value) + " is not " + expected;
  return false;
}

// A member of an object: true when it is absent (`out` keeps its value) or read;
// false when it is present with the wrong type or out of range.
template <typename T>
inline bool ReadMember(const nlohmann::json& object, const char* key, T& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  return ReadValue(*it, out) || Problem(key, *it, Expected(out));
}

// Logs and counts one skipped list entry.
// "<record>: <list>[<index>][.<field>]: <reason>"; an empty reason says only that the
// entry does not read.
inline void SkipEntry(const char* key, std::size_t index, const std::string& field, const std::string& reason) {
  auto& report = CurrentReadReport();
  ++report.skipped;
  engine::Log::Warning((report.record.empty() ? std::string("saved record") : report.record) + ": " + key + "[" +
                       std::to_string(index) + "]" + (field.empty() ? "" : "." + field) + ": " +
                       (reason.empty() ? "does not read" : reason) + "; the entry is skipped, the rest is kept");
}

// The frame of a list member: absent keeps `out`, null reads as an empty list,
// anything but a list fails the record. `readAt(value, index, entry)` reads one entry;
// false leaves it out (after it said why).
template <typename T, typename ReadAt>
bool ReadListEntries(const nlohmann::json& object, const char* key, std::vector<T>& out, ReadAt readAt) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (it->is_null()) {
    out.clear();
    return true;
  }
  if (!it->is_array()) return Problem(key, *it, "a list");
  std::vector<T> list;
  list.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    T entry{};
    if (readAt((*it)[i], i, entry)) list.push_back(std::move(entry));
  }
  out = std::move(list);
  return true;
}

// A list member read entry by entry (see ReadListEntries). Each entry must be an
// object that `readEntry(const json&, T&)` reads; one that does not is logged and
// skipped.
template <typename T, typename ReadEntry>
bool ReadObjectListMember(const nlohmann::json& object, const char* key, std::vector<T>& out, ReadEntry readEntry) {
  return ReadListEntries(object, key, out, [&](const nlohmann::json& value, std::size_t i, T& entry) {
    auto& report = CurrentReadReport();
    report.lastField.clear();
    report.lastReason.clear();
    if (!value.is_object()) {
      SkipEntry(key, i, "", Shown(value) + " is not an object");
      return false;
    }
    if (!readEntry(value, entry)) {
      SkipEntry(key, i, report.lastField, report.lastReason);
      return false;
    }
    return true;
  });
}

// As ReadObjectListMember, for a list of plain values, each read by
// `readValue(const json&, T&)` (ReadValue for the plain types).
template <typename T, typename ReadEntry>
bool ReadValueListMember(const nlohmann::json& object, const char* key, std::vector<T>& out, ReadEntry readValue) {
  return ReadListEntries(object, key, out, [&](const nlohmann::json& value, std::size_t i, T& entry) {
    if (readValue(value, entry)) return true;
    SkipEntry(key, i, "", Shown(value) + " is not " + Expected(entry));
    return false;
  });
}

template <typename T>
bool ReadValueListMember(const nlohmann::json& object, const char* key, std::vector<T>& out) {
  return ReadValueListMember(object, key, out,
                             [](const nlohmann::json& value, T& entry) { return ReadValue(value, entry); });
}

}  // namespace storage::record_json
