/*
 * Turns colour text into a Color, or nullopt when the length, the leading '#' or a digit is wrong.
 */
#include "engine/scene/hex_color.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
  // Checked first, so front() never meets empty text.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  std::uint8_t v[4] = {0, 0, 0, 255};
  // "#FF8000" has three pairs, giving 255, 128, 0; alpha keeps its preset 255.
  for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    const int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Color{v[0], v[1], v[2], v[3]};
}

}  // namespace engine
