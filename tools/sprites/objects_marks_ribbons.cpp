// Ribbons and mark generators. A ribbon is a coral satin bow tied on its cell, with five
// petals drawn apart so the block view can drop them one by one; the chain's line is a satin
// strip texture (across: u, along: v). A mark is a butter-yellow star badge worn on a chip's
// lower right; a mark generator is a teal rubber-stamp press on a wooden base, with amber
// lamps drawn apart. Sprites at 128 px per cell.

#include <cmath>

#include "board_art.h"

namespace sprites {
namespace {

constexpr int kCell = 128;
constexpr Rgb kSatin = Hex(0xF0685A);
constexpr Rgb kSatinDark = Hex(0xB83F36);
constexpr Rgb kSatinLight = Hex(0xFF9C8C);
constexpr Rgb kAmber = Hex(0xFFB238);

void BowLoop(cairo_t* cr, double cx, double cy, double dir) {
  cairo_move_to(cr, cx, cy);
  cairo_curve_to(cr, cx + dir * 20, cy - 34, cx + dir * 52, cy - 26, cx + dir * 50, cy);
  cairo_curve_to(cr, cx + dir * 52, cy + 26, cx + dir * 20, cy + 34, cx, cy);
  cairo_close_path(cr);
}

// The knot and its two loops; the tails hang below.
void DrawRibbonKnot(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 4;
  // Tails.
  for (double dir : {-1.0, 1.0}) {
    cairo_move_to(cr, cx, cy + 4);
    cairo_line_to(cr, cx + dir * 26, cy + 46);
    cairo_line_to(cr, cx + dir * 14, cy + 42);
    cairo_line_to(cr, cx + dir * 10, cy + 52);
    cairo_close_path(cr);
    FillVertical(cr, cy, cy + 52, kSatin, kSatinDark, true);
    Outline(cr, 3);
  }
  for (double dir : {-1.0, 1.0}) {
    BowLoop(cr, cx, cy, dir);
    FillVertical(cr, cy - 30, cy + 30, kSatinLight, kSatin, 0.45, kSatinDark, true);
    Outline(cr, 3.5);
  }
  cairo_arc(cr, cx, cy, 13, 0, 2 * kPi);
  FillVertical(cr, cy - 13, cy + 13, kSatinLight, kSatinDark, true);
  Outline(cr, 3.5);
  Gloss(cr, cx - 20, cy - 12, 12, 6, 0.4);
}

// One petal, butter-yellow against the coral bow, pointing up from its base.
void DrawPetal(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0;
  cairo_move_to(cr, cx, c.h - 8);
  cairo_curve_to(cr, cx - c.w * 0.42, c.h * 0.55, cx - c.w * 0.25, 10, cx, 14);
  cairo_curve_to(cr, cx + c.w * 0.25, 10, cx + c.w * 0.42, c.h * 0.55, cx, c.h - 8);
  cairo_close_path(cr);
  FillVertical(cr, 10, c.h - 8, Lighter(kButter, 0.35), Darker(kButter, 0.1), true);
  Outline(cr, 3);
  Gloss(cr, cx - 6, c.h * 0.35, 6, 10, 0.35);
}

void DrawPetalBurst(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3 + 0.4;
    cairo_save(cr);
    cairo_translate(cr, cx + std::cos(a) * c.w * 0.28, cy + std::sin(a) * c.h * 0.28);
    cairo_rotate(cr, a + kPi / 2);
    cairo_scale(cr, 0.9, 1.6);
    cairo_arc(cr, 0, 0, c.w * 0.06, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, i % 2 ? kSatinLight : kSatin, 0.9);
    cairo_fill(cr);
  }
  StarPath(cr, cx, cy, c.w * 0.16, c.w * 0.07, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
}

// Satin across the strip: darker edges, a bright middle band, a fine sheen line.
void DrawRibbonLine(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, c.w, 0);
  Stop(g, 0.0, kSatinDark);
  Stop(g, 0.2, kSatin);
  Stop(g, 0.45, kSatinLight);
  Stop(g, 0.55, kSatinLight);
  Stop(g, 0.8, kSatin);
  Stop(g, 1.0, kSatinDark);
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  FillWith(cr, g, false);
  cairo_rectangle(cr, c.w * 0.47, 0, c.w * 0.06, c.h);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

// A star badge on the chip's lower right, with a teal ring.
void DrawMark(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w * 0.72, cy = c.h * 0.72, r = c.w * 0.2;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, Lighter(kTeal, 0.25), Darker(kTeal, 0.2), true);
  Outline(cr, 3);
  StarPath(cr, cx, cy, r * 0.78, r * 0.36);
  FillVertical(cr, cy - r, cy + r, Lighter(kButter, 0.3), Darker(kButter, 0.15), true);
  Outline(cr, 2.5);
  Gloss(cr, cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.18, 0.45);
}

// The press: a wooden base, a teal stamp body with a handle, a star on its face.
void DrawMarkGenerator(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* p) { RoundedRect(p, 10, 14, w - 20, h - 20, 18); }, 0, 5, 6, kInk, 0.3);
  RoundedRect(cr, 10, h * 0.62, w - 20, h * 0.32, 14);
  FillVertical(cr, h * 0.62, h * 0.94, Lighter(kWood, 0.15), kDarkWood, true);
  Outline(cr, 4);
  RoundedRect(cr, 22, h * 0.26, w - 44, h * 0.4, 16);
  FillVertical(cr, h * 0.26, h * 0.66, Lighter(kTeal, 0.3), kTeal, 0.5, Darker(kTeal, 0.25), true);
  Outline(cr, 4);
  RoundedRect(cr, w * 0.38, 8, w * 0.24, h * 0.22, 10);
  FillVertical(cr, 8, h * 0.3, Lighter(kCoral, 0.2), Darker(kCoral, 0.2), true);
  Outline(cr, 4);
  StarPath(cr, w / 2, h * 0.46, h * 0.13, h * 0.06);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  Gloss(cr, w * 0.36, h * 0.32, w * 0.14, h * 0.04, 0.4);
}

void DrawLamp(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.4;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, Lighter(kAmber, 0.45), kAmber, true);
  Outline(cr, 3);
  Gloss(cr, cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.2, 0.6);
}

std::vector<SpriteDef> ObjectSprites() {
  return {
      {"board/ribbon_knot", kCell, kCell, DrawRibbonKnot},
      {"board/ribbon_petal", 48, 48, DrawPetal},
      {"board/ribbon_petal_burst", 64, 64, DrawPetalBurst},
      {"board/ribbon_line", 32, 32, DrawRibbonLine},
      {"board/mark", kCell, kCell, DrawMark},
      {"board/mark_generator", kCell, kCell, DrawMarkGenerator},
      {"board/mark_generator_lamp", 32, 32, DrawLamp},
  };
}

const bool kRegistered = Register(ObjectSprites());

}  // namespace
}  // namespace sprites
