/*
 * Parses a typed number strictly, then clamps it to the caller's range.
 */
#include "editor/shell/level_info.h"

#include <algorithm>
#include <charconv>

namespace editor {

std::int32_t ReadNumberField(const std::string& text, std::int32_t lo, std::int32_t hi) {
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // Partly read text counts as unreadable: "12a" with [1, 9] gives 1.
  if (error != std::errc() || end != last) value = 0;
  return std::clamp(value, lo, hi);
}

}  // namespace editor
