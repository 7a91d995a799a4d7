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

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// The dining car seen from inside: a cream wall with a window over each pair of
// tables, wood panelling below them and a carpet running down the aisle.
void DrawDiningCar(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  FillVertical(cr, 0, c.h, Hex(0xFFF4E0), Hex(0xF4DFC0));
  for (int row = 0; row < 4; ++row) {
    const double y = 120 + row * 330;
    for (int side = 0; side < 2; ++side) {
      const double x = side == 0 ? 70 : c.w - 70 - 400;
      RoundedRect(cr, x, y, 400, 150, 40);
      FillVertical(cr, y, y + 150, Hex(0xBFE3F5), Hex(0xEAF6FB));
      Outline(cr, 8, kDarkWood);
      Gloss(cr, x + 110, y + 40, 60, 16, 0.5);
    }
    cairo_rectangle(cr, 0, y + 190, c.w, 26);
    Set(cr, kWood);
    cairo_fill(cr);
  }
  // The carpet down the middle, with its border stripes.
  cairo_rectangle(cr, c.w / 2 - 90, 0, 180, c.h);
  Set(cr, Hex(0xB8423A));
  cairo_fill(cr);
  for (double x : {c.w / 2 - 80.0, c.w / 2 + 70.0}) {
    cairo_rectangle(cr, x, 0, 10, c.h);
    Set(cr, kButter);
    cairo_fill(cr);
  }
}

// A round dining table with its white cloth and a coral hem, on a wooden foot.
void DrawTable(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0;
  cairo_rectangle(cr, cx - 18, c.h * 0.55, 36, c.h * 0.38);
  Set(cr, kDarkWood);
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  Ellipse(cr, cx, c.h * 0.93, 90, 16);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  SoftShadow(
      cr, c.w, c.h, [cx, &c](cairo_t* t) { Ellipse(t, cx, c.h * 0.5, c.w * 0.46, c.h * 0.3); }, 0, 8, 6, kInk, 0.25);
  Ellipse(cr, cx, c.h * 0.5, c.w * 0.46, c.h * 0.3);
  Set(cr, kCoral);
  cairo_fill(cr);
  Ellipse(cr, cx, c.h * 0.45, c.w * 0.44, c.h * 0.26);
  FillVertical(cr, c.h * 0.2, c.h * 0.7, kPanel, Hex(0xF1E6D6), true);
  Outline(cr, 6);
}

// The plate a table's number stands on.
void DrawPlate(Canvas& c) {
  cairo_t* cr = c.cr;
  const double r = c.w * 0.44;
  cairo_arc(cr, c.w / 2.0, c.h / 2.0, r, 0, 2 * kPi);
  FillVertical(cr, c.h / 2.0 - r, c.h / 2.0 + r, kPanel, Hex(0xE7DCCB), true);
  Outline(cr, 5);
  cairo_arc(cr, c.w / 2.0, c.h / 2.0, r * 0.72, 0, 2 * kPi);
  Set(cr, kPanelEdge);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A menu card held up by a guest who is choosing.
void DrawMenu(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 8, 6, c.w - 16, c.h - 12, 10);
  Set(cr, kTeal);
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 26, 24 + i * 16, c.w - 52, 6);
    Set(cr, kButter);
    cairo_fill(cr);
  }
}

const bool kRegistered = Register({{"events/train", 256, 256, DrawTrain},
                                   {"events/train/dining_car", 1080, 1920, DrawDiningCar},
                                   {"events/train/table", 380, 300, DrawTable},
                                   {"events/train/plate", 128, 128, DrawPlate},
                                   {"events/train/menu", 120, 90, DrawMenu}});

}  // namespace
}  // namespace sprites
