// The train event's icon: the diner's dining-car locomotive, seen from the side, in the
// currency icons' style (soft shadow, a top-lit fill, the ink outline, a gloss).

#include <cmath>
#include <functional>

#include "sprite_kit.h"

namespace sprites {
namespace {

using Path = std::function<void(cairo_t*)>;

void Part(Canvas& c, const Path& path, Rgb color) {
  cairo_t* cr = c.cr;
  SoftShadow(cr, c.w, c.h, path, 0, 6, 5, kInk, 0.28);
  double x0, y0, x1, y1;
  path(cr);
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  FillVertical(cr, y0, y1, Lighter(color, 0.25), color, 0.6, Darker(color, 0.22), true);
  Outline(cr, 7);
}

void Wheel(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, Hex(0x5C4A3D), kInk, true);
  Outline(cr, 6);
  cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * kPi);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
}

void DrawTrain(Canvas& c) {
  cairo_t* cr = c.cr;
  // The chimney with a puff of steam, behind the boiler.
  cairo_arc(cr, 70, 40, 20, 0, 2 * kPi);
  cairo_arc(cr, 98, 30, 15, 0, 2 * kPi);
  Set(cr, kPanel, 0.95);
  cairo_fill(cr);
  Part(
      c, [](cairo_t* t) { RoundedRect(t, 56, 58, 34, 46, 8); }, kInk);
  // The cab, then the boiler in front of it.
  Part(
      c, [](cairo_t* t) { RoundedRect(t, 136, 66, 90, 110, 16); }, kCoral);
  RoundedRect(cr, 152, 82, 58, 40, 10);
  Set(cr, Hex(0xCFE8F6));
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  Gloss(cr, 168, 92, 12, 6, 0.6);
  Part(
      c, [](cairo_t* t) { RoundedRect(t, 30, 100, 128, 76, 30); }, kTeal);
  // A butter band round the boiler and its lamp.
  cairo_rectangle(cr, 88, 102, 14, 72);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_arc(cr, 34, 128, 13, 0, 2 * kPi);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  Gloss(cr, 66, 116, 24, 8, 0.45);
  // The chassis and the wheels.
  Part(
      c, [](cairo_t* t) { RoundedRect(t, 22, 168, 212, 26, 10); }, kDarkWood);
  Wheel(cr, 64, 204, 26);
  Wheel(cr, 128, 204, 26);
  Wheel(cr, 194, 204, 26);
  cairo_move_to(cr, 64, 204);
  cairo_line_to(cr, 194, 204);
  cairo_set_line_width(cr, 8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Set(cr, Hex(0xB5AC9F));
  cairo_stroke(cr);
}

const bool kRegistered = Register({{"events/train", 256, 256, DrawTrain}});

}  // namespace
}  // namespace sprites
