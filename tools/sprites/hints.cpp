// The move hint and the tool explanation: a soft butter glow behind a hinted block's
// copy (drawn at 1.5 cells so it spills over the cell), a warm glowing frame over the
// selected tool's button, and a thin bright outline tile for every playable cell while
// a tool is selected.

#include <cmath>

#include "sprite_kit.h"

namespace sprites {
namespace {

// Radial butter glow, brightest a little off the centre of the cell, fading to nothing.
void DrawTipGlow(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
  Stop(g, 0, Lighter(kButter, 0.4), 0.85);
  Stop(g, 0.55, kButter, 0.45);
  Stop(g, 1, kButter, 0.0);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillWith(cr, g, false);
}

// A rounded ring of butter with a soft halo and a white inner shine.
void DrawButtonFrame(Canvas& c) {
  cairo_t* cr = c.cr;
  const double inset = 26, w = c.w - 2 * inset, h = c.h - 2 * inset, radius = 48;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* m) { RoundedRect(m, inset - 6, inset - 6, w + 12, h + 12, radius + 6); }, 0, 0, 10,
      kButter, 0.8);
  // Cut the middle back out so the button shows through.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  RoundedRect(cr, inset + 10, inset + 10, w - 20, h - 20, radius - 10);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  RoundedRect(cr, inset, inset, w, h, radius);
  cairo_set_line_width(cr, 12);
  Set(cr, kButter);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_stroke(cr);
}

// One cell's outline: a translucent cream wash with a bright butter rim, so the playable
// area reads as one lit field while its chips stay visible.
void DrawCellOutline(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 3, 3, c.w - 6, c.h - 6, 18);
  cairo_set_source_rgba(cr, kCream.r, kCream.g, kCream.b, 0.16);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  Set(cr, kButter, 0.9);
  cairo_stroke(cr);
}

const bool kRegistered = Register({
    {"hints/tip_glow", 192, 192, DrawTipGlow},
    {"tool_hints/button_frame", 230, 230, DrawButtonFrame},
    {"tool_hints/cell_outline", 128, 128, DrawCellOutline},
});

}  // namespace
}  // namespace sprites
