#pragma once
// The editor's number fields hold 32-bit decimal integers typed as text.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace editor {

// Nothing unless the whole text is one decimal integer that fits.
inline std::optional<std::int32_t> ParseInt32(const std::string& text) {
  std::int32_t value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace editor
