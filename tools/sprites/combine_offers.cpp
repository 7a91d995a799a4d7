// Combine offers: the golden key on the part to buy next, and the HUD icon (three
// stacked gift boxes) that opens the offer's window.

#include "sprite_kit.h"

namespace sprites {
namespace {

// A butter key lying across, ring on the left, two teeth on the right.
void DrawCombineKey(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cy = c.h / 2.0, r = c.h * 0.3, rx = c.w * 0.26;
  auto shape = [&](cairo_t* t) {
    cairo_new_path(t);
    cairo_arc(t, rx, cy, r, 0, 2 * kPi);
    cairo_rectangle(t, rx + r * 0.8, cy - c.h * 0.08, c.w * 0.6, c.h * 0.16);
    cairo_rectangle(t, c.w * 0.72, cy, c.w * 0.07, c.h * 0.26);
    cairo_rectangle(t, c.w * 0.84, cy, c.w * 0.07, c.h * 0.2);
  };
  SoftShadow(cr, c.w, c.h, shape, 0, 4, 4, kInk, 0.3);
  shape(cr);
  FillVertical(cr, cy - r, cy + r, Lighter(kButter, 0.3), Darker(kButter, 0.15), true);
  cairo_set_line_width(cr, c.h * 0.05);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_arc(cr, rx, cy, r * 0.42, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Set(cr, kInk);
  cairo_set_line_width(cr, c.h * 0.04);
  cairo_stroke(cr);
}

void CombineBox(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
  cairo_rectangle(cr, x, y, w, h);
  FillVertical(cr, y, y + h, Lighter(colour, 0.25), Darker(colour, 0.2), true);
  cairo_set_line_width(cr, 4);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_rectangle(cr, x + w * 0.42, y, w * 0.16, h);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Set(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// Three gift boxes, growing from left to right, on a cream disc.
void DrawCombineIcon(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.46;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 6, 6, kInk, 0.3);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, kPanel, Hex(0xFFE9C2), true);
  cairo_set_line_width(cr, c.w * 0.035);
  Set(cr, kInk);
  cairo_stroke(cr);
  const double base = cy + r * 0.5;
  CombineBox(cr, c.w * 0.17, base - c.h * 0.22, c.w * 0.2, c.h * 0.22, kTeal);
  CombineBox(cr, c.w * 0.39, base - c.h * 0.3, c.w * 0.22, c.h * 0.3, kCoral);
  CombineBox(cr, c.w * 0.63, base - c.h * 0.38, c.w * 0.2, c.h * 0.38, kGreen);
}

const bool kRegistered = Register({
    {"shop/combine_key", 128, 72, DrawCombineKey},
    {"shop/combine_icon", 160, 160, DrawCombineIcon},
});

}  // namespace
}  // namespace sprites
