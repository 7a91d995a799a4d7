// The home-scene tutorials' overlay: a glowing butter frame that rings the control to
// press (sliced, so it fits any size; its middle is clear) and a chunky coral arrow,
// pointing up, that the game turns towards its target.

#include "sprite_kit.h"

namespace sprites {
namespace {

// A rounded ring with a soft butter halo outside and inside, a white shine on its rim.
void DrawOutlineFrame(Canvas& c) {
  cairo_t* cr = c.cr;
  const double inset = 14, w = c.w - 2 * inset, h = c.h - 2 * inset, radius = 44;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* m) { RoundedRect(m, inset - 8, inset - 8, w + 16, h + 16, radius + 8); }, 0, 0, 12,
      kButter, 0.85);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  RoundedRect(cr, inset + 8, inset + 8, w - 16, h - 16, radius - 8);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  RoundedRect(cr, inset, inset, w, h, radius);
  cairo_set_line_width(cr, 14);
  Set(cr, Darker(kButter, 0.12));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 8);
  Set(cr, kButter);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_stroke(cr);
}

// An arrow pointing up: a wide head over a short shaft, coral with a lighter top, an ink
// outline, a soft shadow below and a white gloss on the head's left face.
void DrawArrow(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, top = 10, headBottom = c.h * 0.52, shaftHalf = c.w * 0.17, bottom = c.h - 14;
  const double headHalf = c.w / 2.0 - 10;
  auto path = [&](cairo_t* p) {
    cairo_move_to(p, cx, top);
    cairo_line_to(p, cx + headHalf, headBottom);
    cairo_line_to(p, cx + shaftHalf, headBottom);
    cairo_line_to(p, cx + shaftHalf, bottom - 10);
    cairo_curve_to(p, cx + shaftHalf, bottom, cx + shaftHalf, bottom, cx + shaftHalf - 10, bottom);
    cairo_line_to(p, cx - shaftHalf + 10, bottom);
    cairo_curve_to(p, cx - shaftHalf, bottom, cx - shaftHalf, bottom, cx - shaftHalf, bottom - 10);
    cairo_line_to(p, cx - shaftHalf, headBottom);
    cairo_line_to(p, cx - headHalf, headBottom);
    cairo_close_path(p);
  };
  SoftShadow(cr, c.w, c.h, path, 0, 6, 5, kInk, 0.35);
  path(cr);
  FillVertical(cr, top, bottom, Lighter(kCoral, 0.25), Darker(kCoral, 0.12), true);
  Outline(cr, 6);
  cairo_move_to(cr, cx - 4, top + 22);
  cairo_line_to(cr, cx - headHalf + 26, headBottom - 12);
  cairo_line_to(cr, cx - headHalf + 44, headBottom - 12);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

const bool kRegistered = Register({
    {"meta_tutorials/outline_frame", 256, 256, DrawOutlineFrame},
    {"meta_tutorials/arrow", 120, 150, DrawArrow},
});

}  // namespace
}  // namespace sprites
