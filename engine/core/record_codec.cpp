/*
 * Shares parsed content texts across the process, words errors for configuration records, and
 * gives hand-written readers access to one member at a time. The scalar readers choose a kind and
 * leave the rest to Member, which handles absence, applies the content rules and puts the field
 * name on the error. Root, Object and the list readers return pointers into the tree they are
 * given, so the shared pointer from ParseContentText must be held while those are in use.
 */
#include "engine/core/record_codec.h"

#include <mutex>
#include <unordered_map>

namespace engine::record_codec {

std::shared_ptr<const json> ParseContentText(const std::string& text) {
  // The shipped designer files come to a few megabytes; past this the texts are not the
  // same files again and again, and parsing each afresh costs no more than before.
  constexpr std::size_t kKeptBytes = std::size_t{32} << 20;
  // Never destroyed: a library may still read content while statics are torn down at exit.
  static auto& mutex = *new std::mutex();
  // Keyed by the whole text, not a path, so an edited file simply misses. Text that is not JSON is
  // kept too, as a discarded value.
  static auto& parsed = *new std::unordered_map<std::string, std::shared_ptr<const json>>();
  static std::size_t keptBytes = 0;
  {
    std::lock_guard lock(mutex);
    if (const auto it = parsed.find(text); it != parsed.end()) return it->second;
  }
  // Parsed outside the lock so that a long text does not hold up other readers. Two threads may
  // parse the same text at once; each gets an equal value and only the first is kept.
  auto value = std::make_shared<const json>(json::parse(text, nullptr, /*allow_exceptions=*/false));
  std::lock_guard lock(mutex);
  // Bytes are counted only when emplace really inserted, so a lost race is not charged twice.
  // Nothing is evicted: a text that would pass the limit is parsed on each call.
  if (keptBytes + text.size() <= kKeptBytes && parsed.emplace(text, value).second) keptBytes += text.size();
  return value;
}

// Walks the path left to right: "_items[3]._count" becomes "'_items': [3]: '_count': " before the
// reason. The file name is left out, and an empty field gives the reason alone.
std::string ConfigText(const LoadError& error) {
  std::string text;
  const std::string& field = error.field;
  std::size_t at = 0;
  while (at < field.size()) {
    if (field[at] == '.') {
      ++at;
      continue;
    }
    if (field[at] == '[') {
      const std::size_t end = field.find(']', at);
      const std::size_t stop = end == std::string::npos ? field.size() : end + 1;
      text += field.substr(at, stop - at) + ": ";
      at = stop;
      continue;
    }
    const std::size_t end = field.find_first_of(".[", at);
    const std::size_t stop = end == std::string::npos ? field.size() : end;
    text += "'" + field.substr(at, stop - at) + "': ";
    at = stop;
  }
  return text + error.reason;
}

}  // namespace engine::record_codec

namespace engine::record_codec::fields {

std::string Index(const std::string& key, std::size_t i) { return record_codec::Indexed(key, i); }

Result<const json*> Root(const json& root, const char* key) {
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
  // Null counts as absent here, unlike in RequiredList, which refuses both.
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
  if (allowNegative) return Member<float>(object, field, fallback);
  return Member<float>(object, field, fallback, record_codec::NonNegative{});
}

Result<float> Seconds(const json& object, const std::string& field, std::optional<float> fallback) {
  // Qualified because the plain name here is this function, not the kind.
  return Member<float>(object, field, fallback, record_codec::Seconds);
}

Result<std::int32_t> Whole(const json& object, const std::string& field, std::optional<std::int32_t> fallback) {
  // The default kind checks the 32-bit range before narrowing, so 3000000000 gives "is out of
  // range".
  return Member<std::int32_t>(object, field, fallback);
}

Result<std::string> Text(const json& object, const std::string& field, std::optional<std::string> fallback) {
  return Member<std::string>(object, field, std::move(fallback));
}

Result<bool> Flag(const json& object, const std::string& field, std::optional<bool> fallback) {
  return Member<bool>(object, field, fallback);
}

}  // namespace engine::record_codec::fields
