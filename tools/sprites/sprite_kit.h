#pragma once
// What every sprite drawing shares: the palette, a cairo canvas and the shape helpers,
// and the list the drawings register themselves in. Each file of tools/sprites/ draws
// one area of the game; sprite_gen writes them all at build time.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace sprites {

inline constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

inline constexpr Rgb Hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The palette.
inline constexpr Rgb kCream = Hex(0xFFF4E0);
inline constexpr Rgb kWood = Hex(0xB9784A);
inline constexpr Rgb kDarkWood = Hex(0x6E4227);
inline constexpr Rgb kInk = Hex(0x3B2A20);
inline constexpr Rgb kTeal = Hex(0x2BA59B);
inline constexpr Rgb kCoral = Hex(0xF0685A);
inline constexpr Rgb kButter = Hex(0xFFD166);
inline constexpr Rgb kMint = Hex(0x9BE3C5);
inline constexpr Rgb kPanel = Hex(0xFFFDF7);
inline constexpr Rgb kPanelEdge = Hex(0xE9D8BD);
inline constexpr Rgb kGreen = Hex(0x5CC45A);
inline constexpr Rgb kGreenPressed = Hex(0x43A342);
inline constexpr Rgb kBlue = Hex(0x4FA3E3);

inline Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb Darker(Rgb c, double k) { return Mix(c, {0, 0, 0}, k); }
inline Rgb Lighter(Rgb c, double k) { return Mix(c, {1, 1, 1}, k); }

inline void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
inline void Stop(cairo_pattern_t* p, double at, Rgb c, double a = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a);
}

inline void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Three box blurs of an A8 surface approximate a gaussian.
inline void BlurA8(cairo_surface_t* s, int radius) {
  if (radius < 1) return;
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<unsigned char> line(static_cast<std::size_t>(std::max(w, h)));
  auto pass = [&](unsigned char* base, int count, int step) {
    int sum = 0;
    const int span = 2 * radius + 1;
    for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = base[i * step];
    auto at = [&](int i) { return i < 0 || i >= count ? 0 : line[static_cast<std::size_t>(i)]; };
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < count; ++i) {
      base[i * step] = static_cast<unsigned char>(sum / span);
      sum += at(i + radius + 1) - at(i - radius);
    }
  };
  for (int k = 0; k < 3; ++k) {
    for (int y = 0; y < h; ++y) pass(data + y * stride, w, 1);
    for (int x = 0; x < w; ++x) pass(data + x, h, stride);
  }
  cairo_surface_mark_dirty(s);
}

// A soft shadow of the shape `path` (device coordinates), offset and blurred.
inline void SoftShadow(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& path, double dx, double dy,
                       int blur, Rgb color, double alpha) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  cairo_translate(m, dx, dy);
  path(m);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_fill(m);
  cairo_destroy(m);
  BlurA8(mask, blur);
  Set(cr, color, alpha);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

struct Canvas {
  Canvas(int width, int height) : w(width), h(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  }
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  int w, h;
  cairo_surface_t* surface;
  cairo_t* cr;
};

// One sprite: its file name under sprites/ (without ".png"), its size and its drawing.
struct SpriteDef {
  std::string name;
  int width;
  int height;
  std::function<void(Canvas&)> draw;
};

inline std::vector<SpriteDef>& Registry() {
  static std::vector<SpriteDef> list;
  return list;
}

// Used at namespace scope: `const bool kRegistered = sprites::Register({...});`
inline bool Register(std::vector<SpriteDef> defs) {
  for (auto& d : defs) Registry().push_back(std::move(d));
  return true;
}

}  // namespace sprites
