#pragma once
// What every sprite drawing shares: the palette, a cairo canvas and the shape helpers,
// and the list the drawings register themselves in. Each file of tools/sprites/ draws
// one area of the game; sprite_gen writes them all at build time.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Strokes the current path in ink (or `color`) with round joins: the outline every
// icon and piece of art carries.
inline void Outline(cairo_t* cr, double width, Rgb color = kInk) {
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Set(cr, color);
  cairo_stroke(cr);
}

// Fills the current path with `pattern` and releases it; `preserve` keeps the path for
// an outline.
inline void FillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve) {
  cairo_set_source(cr, pattern);
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

// Fills the current path with a top-to-bottom gradient between y0 and y1.
inline void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, bool preserve = false) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  Stop(g, 0, top);
  Stop(g, 1, bottom);
  FillWith(cr, g, preserve);
}

// The same with a third colour `mid` at `midAt` (0..1) of the way down.
inline void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb mid, double midAt, Rgb bottom,
                         bool preserve = false) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  Stop(g, 0, top);
  Stop(g, midAt, mid);
  Stop(g, 1, bottom);
  FillWith(cr, g, preserve);
}

// A white glossy oval centred at (cx, cy) with radii rx, ry.
inline void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

// A closed star path with `points` tips, the first one straight up.
inline void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5) {
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = -kPi / 2 + i * kPi / points;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The proportions of a two-curve heart, in units of its size: the tip below the centre,
// the lower control point of each lobe (out, down), the upper one (out, up) and the
// notch above the centre. Each area keeps its own.
struct HeartShape {
  double tip, lobeX, lobeY, topX, topY, notch;
};

inline void HeartPath(cairo_t* cr, double cx, double cy, double s, const HeartShape& k) {
  cairo_move_to(cr, cx, cy + k.tip * s);
  cairo_curve_to(cr, cx - k.lobeX * s, cy + k.lobeY * s, cx - k.topX * s, cy - k.topY * s, cx, cy - k.notch * s);
  cairo_curve_to(cr, cx + k.topX * s, cy - k.topY * s, cx + k.lobeX * s, cy + k.lobeY * s, cx, cy + k.tip * s);
  cairo_close_path(cr);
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

// A window ribbon of `face` with folded tails, a gloss and stitching; nine-slice 230 px
// left and right. `faceMidway` holds the face colour a little below the band's middle.
inline void Ribbon(Canvas& c, Rgb face, bool faceMidway = false) {
  cairo_t* cr = c.cr;
  const double bandX0 = 120, bandX1 = c.w - 120, bandY0 = 36, bandY1 = 196;
  const double tailTop = 96, tailBottom = 236, tailInner = 230;
  auto tails = [&](cairo_t* t) {
    for (int side = 0; side < 2; ++side) {
      auto X = [&](double x) { return side == 0 ? x : c.w - x; };
      cairo_move_to(t, X(14), tailTop);
      cairo_line_to(t, X(tailInner), tailTop);
      cairo_line_to(t, X(tailInner), tailBottom);
      cairo_line_to(t, X(14), tailBottom);
      cairo_line_to(t, X(74), (tailTop + tailBottom) / 2);
      cairo_close_path(t);
    }
  };
  auto band = [&](cairo_t* t) { RoundedRect(t, bandX0, bandY0, bandX1 - bandX0, bandY1 - bandY0, 12); };
  SoftShadow(
      cr, c.w, c.h,
      [&](cairo_t* t) {
        tails(t);
        cairo_fill(t);
        band(t);
      },
      0, 10, 7, kInk, 0.30);
  tails(cr);
  FillVertical(cr, tailTop, tailBottom, Darker(face, 0.12), Darker(face, 0.28));
  // The folds where the band turns into the tails.
  for (int side = 0; side < 2; ++side) {
    auto X = [&](double x) { return side == 0 ? x : c.w - x; };
    cairo_move_to(cr, X(bandX0), bandY1);
    cairo_line_to(cr, X(tailInner), bandY1);
    cairo_line_to(cr, X(tailInner), tailBottom);
    cairo_close_path(cr);
    Set(cr, Darker(face, 0.5));
    cairo_fill(cr);
  }
  band(cr);
  if (faceMidway)
    FillVertical(cr, bandY0, bandY1, Lighter(face, 0.18), face, 0.55, Darker(face, 0.14));
  else
    FillVertical(cr, bandY0, bandY1, Lighter(face, 0.18), Darker(face, 0.14));
  // Gloss along the top.
  RoundedRect(cr, bandX0 + 8, bandY0 + 6, bandX1 - bandX0 - 16, 40, 10);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_fill(cr);
  // Stitching.
  const double dash[] = {18, 12};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double y : {bandY0 + 16, bandY1 - 16}) {
    cairo_move_to(cr, bandX0 + 20, y);
    cairo_line_to(cr, bandX1 - 20, y);
  }
  Set(cr, kCream, 0.65);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The grey of a switch that is off.
inline constexpr Rgb kSwitchedOff = Hex(0x9AA3AD);

// Two eyes and a smile on a round head of radius `r` centred at (cx, cy).
inline void SmilingFace(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
  Set(cr, ink);
  for (double dx : {-0.34, 0.34}) {
    cairo_arc(cr, cx + dx * r, cy - r * 0.16, r * 0.13, 0, 2 * kPi);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, r * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, cx, cy + r * 0.1, r * 0.42, 0.3, kPi - 0.3);
  cairo_stroke(cr);
}

// A round glossy button of `face` filling the canvas, with room below for its rim.
inline void RoundButton(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, R = c.w / 2.0 - 12;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy + 6, R, 0, 2 * kPi); }, 0, 4, 5, kInk, 0.3);
  cairo_arc(cr, cx, cy + 7, R, 0, 2 * kPi);
  Set(cr, Darker(face, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  FillVertical(cr, cy - R, cy + R, Lighter(face, 0.2), Darker(face, 0.1), true);
  cairo_set_line_width(cr, 5);
  Set(cr, kPanel);
  cairo_stroke(cr);
  Gloss(cr, cx - R * 0.2, cy - R * 0.55, R * 0.5, R * 0.18, 0.3);
}

// A coral stroke across a round button's icon: the switch is off.
inline void StrikeThrough(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, d = c.w * 0.26;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - d, cy - d);
  cairo_line_to(cr, cx + d, cy + d);
  cairo_set_line_width(cr, 16);
  Set(cr, kPanel);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 9);
  Set(cr, kCoral);
  cairo_stroke(cr);
}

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

// Another registered sprite drawn into this one, `size` px wide, centred at (cx, cy)
// and turned by `angle` radians. Looked up when the drawing runs, after every file
// has registered.
inline void DrawSprite(Canvas& c, const std::string& name, double cx, double cy, double size, double angle = 0) {
  for (const auto& def : Registry()) {
    if (def.name != name) continue;
    Canvas part(def.width, def.height);
    def.draw(part);
    cairo_surface_flush(part.surface);
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double k = size / def.width;
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, part.surface, -def.width / 2.0, -def.height / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
    return;
  }
  std::fprintf(stderr, "sprite_gen: no sprite '%s' to compose\n", name.c_str());
}

}  // namespace sprites
