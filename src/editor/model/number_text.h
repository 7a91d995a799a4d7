#pragma once
// The editor's number fields hold 32-bit decimal integers typed as text.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace editor {

// Nothing unless the text, blanks around it aside, is one decimal integer with an optional
// sign that fits in 32 bits.
inline std::optional<std::int32_t> ParseInt32(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t") + 1;
  const char* begin = text.data() + first;
  const char* end = text.data() + last;
  if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
  std::int32_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// What a number field stores: text that does not read is 0.
inline std::int32_t NumberFieldValue(const std::string& text) { return ParseInt32(text).value_or(0); }

}  // namespace editor
