// Shared widgets: the progress bar's frame and fill, and the reward box along a bar.

#include "sprite_kit.h"

namespace sprites {
namespace {

// Dark-wood groove with a cream edge and a soft drop shadow; nine-slice 42 px.
void DrawBarFrame(Canvas& c) {
  cairo_t* cr = c.cr;
  auto outer = [](cairo_t* t) { RoundedRect(t, 8, 6, 144, 80, 38); };
  SoftShadow(cr, c.w, c.h, outer, 0, 5, 4, kInk, 0.3);
  outer(cr);
  Set(cr, kPanelEdge);
  cairo_fill(cr);
  RoundedRect(cr, 14, 12, 132, 68, 32);
  FillVertical(cr, 12, 80, Darker(kDarkWood, 0.25), kDarkWood, true);
  cairo_set_line_width(cr, 2.0);
  Set(cr, kInk, 0.6);
  cairo_stroke(cr);
}

// Mint to teal with a glossy top band; nine-slice 30 px so any fill length keeps its
// rounded ends.
void DrawBarFill(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 2, 2, c.w - 4, c.h - 4, (c.h - 4) / 2.0);
  FillVertical(cr, 0, c.h, Lighter(kMint, 0.2), kTeal, 0.55, Darker(kTeal, 0.2));
  RoundedRect(cr, 10, 8, c.w - 20, c.h * 0.28, c.h * 0.14);
  Set(cr, {1, 1, 1}, 0.45);
  cairo_fill(cr);
}

// A coral gift box tied with a butter ribbon and bow, ink outline, soft shadow.
void DrawRewardBox(Canvas& c) {
  cairo_t* cr = c.cr;
  const double s = c.w / 132.0;
  auto body = [s](cairo_t* t) { RoundedRect(t, 18 * s, 52 * s, 96 * s, 68 * s, 10 * s); };
  SoftShadow(cr, c.w, c.h, body, 0, 5 * s, 4, kInk, 0.3);
  // Box.
  body(cr);
  FillVertical(cr, 52 * s, 120 * s, kCoral, Darker(kCoral, 0.22), true);
  cairo_set_line_width(cr, 3 * s);
  Set(cr, kInk);
  cairo_stroke(cr);
  // Lid.
  RoundedRect(cr, 12 * s, 38 * s, 108 * s, 22 * s, 8 * s);
  Set(cr, Lighter(kCoral, 0.12));
  cairo_fill_preserve(cr);
  Set(cr, kInk);
  cairo_stroke(cr);
  // Ribbon.
  cairo_rectangle(cr, 58 * s, 38 * s, 16 * s, 82 * s);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2 * s);
  Set(cr, Darker(kButter, 0.35));
  cairo_stroke(cr);
  // Bow: two loops.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, (66 + side * 16) * s, 28 * s);
    cairo_scale(cr, 18 * s, 11 * s);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, kButter);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5 * s);
    Set(cr, kInk);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 66 * s, 30 * s, 7 * s, 0, 2 * kPi);
  Set(cr, Darker(kButter, 0.15));
  cairo_fill_preserve(cr);
  Set(cr, kInk);
  cairo_stroke(cr);
  // Gloss on the box face.
  RoundedRect(cr, 24 * s, 64 * s, 28 * s, 10 * s, 5 * s);
  Set(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
}

const bool kRegistered = Register({
    {"widgets/bar_frame", 160, 92, DrawBarFrame},
    {"widgets/bar_fill", 120, 60, DrawBarFill},
    {"widgets/reward_box", 132, 132, DrawRewardBox},
});

}  // namespace
}  // namespace sprites
