#pragma once
// Board cells and rectangles: pairs of 32-bit signed integers, x the column growing to the
// right, y the row growing upwards. Level files, the board and every mechanic share them.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace board {

struct Vector2Int {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

  friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
  friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }
  friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
  // Row-major order, for ordered containers of cells.
  friend constexpr bool operator<(Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

// An integer rectangle: origin (x, y), width and height; max() is the exclusive upper corner.
struct RectInt {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  constexpr Vector2Int min() const { return {x, y}; }
  constexpr Vector2Int max() const { return {x + width, y + height}; }
  constexpr bool Contains(Vector2Int p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend constexpr bool operator==(const RectInt& a, const RectInt& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct Vector2IntHash {
  std::size_t operator()(Vector2Int v) const noexcept {
    return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                                      static_cast<std::uint32_t>(v.y));
  }
};

}  // namespace board

template <>
struct std::hash<board::Vector2Int> {
  std::size_t operator()(board::Vector2Int v) const noexcept { return board::Vector2IntHash()(v); }
};
