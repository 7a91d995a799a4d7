// The scripted tutorial's look: the darkening's corner tiles (white, tinted by the
// layer; each tile fills the quarters of the four cells around a corner that are dark,
// so the holes are the open cells), the pointing hand, the glowing frame over a panel
// element and its arrow.

#include <string>

#include "sprite_kit.h"

namespace sprites {
namespace {

// Variant = mask - 1; mask bits 1 up-left, 2 up-right, 4 down-left, 8 down-right.
void DrawDarkCorner(Canvas& c, int mask) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  const bool ul = mask & 1, ur = mask & 2, dl = mask & 4, dr = mask & 8;
  Set(cr, {1, 1, 1});
  auto quarter = [&](double x, double y) {
    cairo_rectangle(cr, x, y, w / 2, h / 2);
    cairo_fill(cr);
  };
  if (ul) quarter(0, 0);
  if (ur) quarter(w / 2, 0);
  if (dl) quarter(0, h / 2);
  if (dr) quarter(w / 2, h / 2);
}

// A cartoon hand pointing up-left with its index finger, in the host's warm skin tone.
void DrawHand(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  auto hand = [&](cairo_t* t) {
    cairo_new_path(t);
    // Finger.
    cairo_move_to(t, w * 0.22, h * 0.12);
    cairo_curve_to(t, w * 0.22, h * 0.02, w * 0.40, h * 0.02, w * 0.40, h * 0.12);
    cairo_line_to(t, w * 0.40, h * 0.42);
    // Knuckles.
    cairo_curve_to(t, w * 0.46, h * 0.36, w * 0.56, h * 0.38, w * 0.58, h * 0.46);
    cairo_curve_to(t, w * 0.64, h * 0.40, w * 0.74, h * 0.43, w * 0.75, h * 0.52);
    cairo_curve_to(t, w * 0.82, h * 0.48, w * 0.90, h * 0.54, w * 0.88, h * 0.64);
    cairo_curve_to(t, w * 0.88, h * 0.82, w * 0.78, h * 0.96, w * 0.56, h * 0.96);
    cairo_line_to(t, w * 0.40, h * 0.96);
    // Thumb.
    cairo_curve_to(t, w * 0.26, h * 0.90, w * 0.10, h * 0.70, w * 0.08, h * 0.58);
    cairo_curve_to(t, w * 0.06, h * 0.48, w * 0.16, h * 0.46, w * 0.22, h * 0.54);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, hand, 4, 8, 8, kInk, 0.3);
  hand(cr);
  FillVertical(cr, 0, h, Hex(0xF9D3B0), Hex(0xE3A77E), true);
  Outline(cr, 6);
  // The nail.
  RoundedRect(cr, w * 0.26, h * 0.06, w * 0.10, h * 0.08, 8);
  Set(cr, kCream, 0.9);
  cairo_fill(cr);
}

// A rounded butter-yellow frame with a soft glow, transparent inside.
void DrawOutline(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, m = 22;
  for (int i = 4; i >= 1; --i) {
    RoundedRect(cr, m - i * 3, m - i * 3, w - 2 * (m - i * 3), h - 2 * (m - i * 3), 36 + i * 3);
    Set(cr, kButter, 0.12);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, 36);
  Set(cr, kButter);
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  Set(cr, Darker(kButter, 0.25));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// An arrow pointing right: a coral shaft and head with the house outline.
void DrawArrow(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  auto arrow = [&](cairo_t* t) {
    cairo_new_path(t);
    cairo_move_to(t, w * 0.06, h * 0.38);
    cairo_line_to(t, w * 0.56, h * 0.38);
    cairo_line_to(t, w * 0.56, h * 0.14);
    cairo_line_to(t, w * 0.94, h * 0.5);
    cairo_line_to(t, w * 0.56, h * 0.86);
    cairo_line_to(t, w * 0.56, h * 0.62);
    cairo_line_to(t, w * 0.06, h * 0.62);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, arrow, 0, 5, 5, kInk, 0.25);
  arrow(cr);
  FillVertical(cr, 0, h, Lighter(kCoral, 0.2), Darker(kCoral, 0.15), true);
  Outline(cr, 5);
}

const bool kRegistered = [] {
  std::vector<SpriteDef> defs;
  for (int v = 0; v < 15; ++v)
    defs.push_back({"tutorial/dark_" + std::to_string(v), 128, 128, [v](Canvas& c) { DrawDarkCorner(c, v + 1); }});
  defs.push_back({"tutorial/hand", 200, 220, DrawHand});
  defs.push_back({"tutorial/outline", 240, 240, DrawOutline});
  defs.push_back({"tutorial/arrow", 160, 100, DrawArrow});
  return Register(std::move(defs));
}();

}  // namespace
}  // namespace sprites
