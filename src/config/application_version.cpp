/*
 * Turns dotted version text into numeric parts, prints and orders them, and reads the
 * application's version from a JSON file. The file reader uses the parser only as a check and
 * returns the text as it was written, so "2.05.0" keeps its zero there.
 */
#include "config/application_version.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"

namespace config {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  VersionNumber version;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('.', start);
    const auto part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::int32_t number = 0;
    const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // from_chars stops at the first character that is not a digit, so the rest pointer must reach
    // the end of the part: "2x" gives 2 but leaves "x" and is refused. A number too large for 32
    // bits sets the error, and "1." fails on its empty last part.
    if (part.empty() || error != std::errc() || rest != part.data() + part.size() || number < 0) return std::nullopt;
    version._parts.push_back(number);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (version._parts.size() < 2 || version._parts.size() > 4) return std::nullopt;
  return version;
}

std::string VersionNumber::ToString() const {
  std::string text;
  for (std::size_t i = 0; i < _parts.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(_parts[i]);
  }
  return text;
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
  for (std::size_t i = 0; i < 4; ++i) {
    // Parsed parts are zero or more, so -1 ranks a missing part below them: 1.2 against 1.2.0
    // compares -1 with 0 at index 2 and comes out less.
    const std::int32_t mine = i < _parts.size() ? _parts[i] : -1;
    const std::int32_t theirs = i < other._parts.size() ? other._parts[i] : -1;
    if (mine != theirs) return mine <=> theirs;
  }
  return std::strong_ordering::equal;
}

std::string ApplicationVersionProvider::ReadVersionFile(const std::string& path, const std::string& fallback) {
  if (const auto text = engine::Files::ReadText(path)) {
    if (const auto document = codec::ParseObject(*text)) {
      const auto version = codec::fields::Text(*document, "_applicationVersion");
      if (version && VersionNumber::Parse(*version)) return *version;
    }
  }
  // Reached when the file, the JSON object or the member is missing, and also when Parse refuses
  // the text.
  engine::Log::Error("ApplicationVersionProvider: '" + path + "' holds no \"_applicationVersion\"; using " + fallback);
  return fallback;
}

}  // namespace config
