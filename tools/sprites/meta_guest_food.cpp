// The food the diner's guests eat at their tables: a cup of coffee on its saucer, a
// burger and a slice of cherry pie on a plate, seen slightly from above.

#include "meta_art.h"

namespace sprites {
namespace {

constexpr Rgb kPlate = Hex(0xFFFDF7);
constexpr Rgb kPlateRim = Hex(0xE9D8BD);

// A plate or saucer: an oval with a rim, its shadow on the table.
void FoodPlate(cairo_t* cr, double cx, double cy, double rx, double ry) {
  GroundShadow(cr, cx, cy + ry * 0.25, rx * 1.02, ry * 1.05, 0.22);
  OvalPath(cr, cx, cy, rx, ry);
  Set(cr, kPlate);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  OvalPath(cr, cx, cy, rx * 0.68, ry * 0.62);
  Set(cr, kPlateRim);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void DrawFoodCoffee(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  FoodPlate(cr, w / 2, h * 0.8, w * 0.44, h * 0.14);
  // The cup: a rounded body with a handle, coffee at the brim.
  cairo_new_path(cr);
  cairo_arc(cr, w * 0.8, h * 0.5, w * 0.1, -kPi / 2, kPi / 2);
  cairo_set_line_width(cr, 9);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kCoral);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.22, h * 0.32);
  cairo_line_to(cr, w * 0.78, h * 0.32);
  cairo_curve_to(cr, w * 0.78, h * 0.7, w * 0.66, h * 0.8, w * 0.5, h * 0.8);
  cairo_curve_to(cr, w * 0.34, h * 0.8, w * 0.22, h * 0.7, w * 0.22, h * 0.32);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.32, h * 0.8, Lighter(kCoral, 0.15), Darker(kCoral, 0.15), true);
  Outline(cr, 3.5);
  OvalPath(cr, w * 0.5, h * 0.32, w * 0.28, h * 0.07);
  Set(cr, kDarkWood);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  Gloss(cr, w * 0.36, h * 0.52, w * 0.05, h * 0.12, 0.35);
}

void DrawFoodBurger(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  FoodPlate(cr, w / 2, h * 0.8, w * 0.46, h * 0.14);
  // Bottom bun, patty, cheese, lettuce, top bun with seeds.
  Block(cr, w * 0.16, h * 0.62, w * 0.68, h * 0.12, h * 0.05, Hex(0xE0A45E));
  Block(cr, w * 0.13, h * 0.52, w * 0.74, h * 0.12, h * 0.06, Hex(0x7A4A2E));
  cairo_move_to(cr, w * 0.16, h * 0.52);
  cairo_line_to(cr, w * 0.84, h * 0.52);
  cairo_line_to(cr, w * 0.7, h * 0.6);
  cairo_line_to(cr, w * 0.58, h * 0.53);
  cairo_line_to(cr, w * 0.44, h * 0.61);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  for (int i = 0; i < 5; ++i) {
    OvalPath(cr, w * (0.2 + i * 0.15), h * 0.49, w * 0.1, h * 0.045);
    Set(cr, Hex(0x7CC36A));
    cairo_fill(cr);
  }
  cairo_move_to(cr, w * 0.14, h * 0.48);
  cairo_curve_to(cr, w * 0.14, h * 0.16, w * 0.86, h * 0.16, w * 0.86, h * 0.48);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.2, h * 0.48, Hex(0xF2B86C), Hex(0xD9913F), true);
  Outline(cr, 3.5);
  for (double x : {0.32, 0.46, 0.6, 0.7, 0.4, 0.55}) {
    OvalPath(cr, w * x, h * (x < 0.45 ? 0.3 : 0.36), w * 0.02, h * 0.012);
    Set(cr, kCream);
    cairo_fill(cr);
  }
  Gloss(cr, w * 0.36, h * 0.28, w * 0.1, h * 0.04, 0.4);
}

void DrawFoodPie(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  FoodPlate(cr, w / 2, h * 0.74, w * 0.46, h * 0.18);
  // A wedge: cherry filling under a crust with a lattice.
  cairo_move_to(cr, w * 0.2, h * 0.7);
  cairo_line_to(cr, w * 0.82, h * 0.56);
  cairo_line_to(cr, w * 0.82, h * 0.72);
  cairo_line_to(cr, w * 0.2, h * 0.84);
  cairo_close_path(cr);
  Set(cr, Hex(0xC2373F));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  cairo_move_to(cr, w * 0.2, h * 0.7);
  cairo_line_to(cr, w * 0.82, h * 0.56);
  cairo_curve_to(cr, w * 0.86, h * 0.42, w * 0.72, h * 0.3, w * 0.62, h * 0.34);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.3, h * 0.7, Hex(0xF2C27A), Hex(0xD99A4E), true);
  Outline(cr, 3.5);
  cairo_set_line_width(cr, 3);
  Set(cr, Hex(0xB5763A));
  for (double t : {0.3, 0.5, 0.7}) {
    cairo_move_to(cr, w * (0.2 + 0.42 * t), h * (0.7 - 0.36 * t));
    cairo_line_to(cr, w * (0.2 + 0.62 * t), h * (0.7 - 0.14 * t));
    cairo_stroke(cr);
  }
  cairo_arc(cr, w * 0.7, h * 0.36, w * 0.05, 0, 2 * kPi);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
}

const bool kRegistered = Register({
    {"meta/guests/food_coffee", 128, 128, DrawFoodCoffee},
    {"meta/guests/food_burger", 128, 128, DrawFoodBurger},
    {"meta/guests/food_pie", 128, 128, DrawFoodPie},
});

}  // namespace
}  // namespace sprites
