#pragma once
// The field readers content files share (include from .cpp files: it brings in
// nlohmann-json). Each answers the value or a LoadError naming
// the field; an optional field given a fallback answers it when absent.
//
//   auto root = json::parse(text, nullptr, false);
//   auto settings = json_fields::Root(root, "MovementSettings");   // "not valid JSON", "missing"
//   auto speed = json_fields::Number(**settings, "_speed", 10.0f);   // absent: 10
//   auto delay = json_fields::Seconds(**settings, "_delay");         // required, not negative
//   auto kind = json_fields::Kind(**settings, "_type", kBlockKinds);  // "BOX" or 3

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/load_result.h"

namespace engine::json_fields {

using nlohmann::json;

// "key[i]", the field name of a list's entry.
std::string Index(const std::string& key, std::size_t i);

// The object member `key` of a parsed text (parsed without exceptions, so a text that
// is not JSON arrives discarded).
Result<const json*> Root(const json& root, const char* key);
// An object member `key`, required.
Result<const json*> Object(const json& object, const std::string& key);
// A list member; absent or null reads as an empty list.
Result<const json*> List(const json& object, const std::string& key);
// A list member that must be there.
Result<const json*> RequiredList(const json& object, const std::string& key);

Result<float> Number(const json& object, const std::string& field, std::optional<float> fallback = std::nullopt,
                     bool allowNegative = true);
// A number not below 0.
Result<float> Seconds(const json& object, const std::string& field, std::optional<float> fallback = std::nullopt);
Result<std::int32_t> Whole(const json& object, const std::string& field,
                           std::optional<std::int32_t> fallback = std::nullopt);
Result<std::string> Text(const json& object, const std::string& field,
                         std::optional<std::string> fallback = std::nullopt);
Result<bool> Flag(const json& object, const std::string& field, std::optional<bool> fallback = std::nullopt);

// The members of an enumeration a content file may name, and the word its reasons use
// for the enumeration ("unknown block kind \"BOXX\"").
template <typename E>
struct KindNames {
  std::string what;
  std::vector<std::pair<E, std::string>> members;
  // A member may be written as its number too.
  bool numbers = true;
};

// A kind written as a member's name (or number, where the names allow it).
template <typename E>
Result<E> KindValue(const json& v, const KindNames<E>& names) {
  if (v.is_string()) {
    const auto& name = v.get_ref<const std::string&>();
    for (const auto& [e, n] : names.members)
      if (n == name) return e;
    return LoadError::At({}, "unknown " + names.what + " \"" + name + "\"");
  }
  if (names.numbers && v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    for (const auto& [e, name] : names.members)
      if (static_cast<std::int64_t>(e) == n) return e;
    return LoadError::At({}, "unknown " + names.what + " " + std::to_string(n));
  }
  return LoadError::At({}, std::string("expected a member name") + (names.numbers ? " or number" : "") + " of a " +
                               names.what + ", found " + v.dump());
}

// The kind in member `field`; absent: `fallback`, or "missing".
template <typename E>
Result<E> Kind(const json& object, const std::string& field, const KindNames<E>& names,
               std::optional<std::type_identity_t<E>> fallback = std::nullopt) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (fallback) return *fallback;
    return LoadError::At(field, "missing");
  }
  Result<E> kind = KindValue(*it, names);
  if (!kind) return LoadError::At(field, kind.Error().reason);
  return kind;
}

// Reads a whole text with `read` (taking the parsed root); a failure names `source`.
template <typename T, typename Read>
Result<T> ParseWith(const std::string& text, const std::string& source, Read read) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  Result<T> result = read(root);
  if (!result) return std::move(result.Error()).InFile(source);
  return result;
}

}  // namespace engine::json_fields
