/*
 * Parses typed text as a decimal 32-bit integer and accepts it only when the parse used up every
 * character.
 */
#include "events/common/debug_numbers.h"

#include <charconv>

namespace events {

std::optional<std::int32_t> ReadDebugWholeNumber(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // "12a" parses as 12 but stops at the "a", so it gives nothing; "-7" gives -7.
  if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
  return value;
}

}  // namespace events
