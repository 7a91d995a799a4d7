// The diner backdrop of the title and home scenes.

#include "sprite_kit.h"

namespace sprites {
namespace {

// ---- backdrop ----

void DrawAwning(cairo_t* cr, double W, double top, double depth) {
  // The scallop radius is half a stripe, so each stripe ends in one full half circle. The width
  // has to be a multiple of 90 for this to come out even, as 1080 is with 12 stripes.
  const double stripe = 90, scallop = stripe / 2;
  // The outline is kept in a lambda because it is needed for the shadow, for the clip of each
  // stripe and for the shading, and these must match exactly.
  auto shape = [&](cairo_t* t) {
    cairo_move_to(t, 0, top);
    cairo_line_to(t, W, top);
    cairo_line_to(t, W, top + depth);
    // Starts at the right edge and steps left. With y pointing down, angles 0 to kPi pass through
    // the bottom, so the bumps hang downward, and each arc starts where the last one ended.
    for (double x = W; x > 0.5; x -= stripe) cairo_arc(t, x - scallop, top + depth, scallop, 0, kPi);
    cairo_close_path(t);
  };
  // The size covers only the upper strip of the picture: 40 + 250 + 120 = 410 px, while the
  // scallops end at 335.
  SoftShadow(cr, static_cast<int>(W), static_cast<int>(top + depth + 120), shape, 0, 18, 14, kInk, 0.28);
  for (int i = 0; static_cast<double>(i) * stripe < W; ++i) {
    const double x = i * stripe;
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    // Taller than the deepest scallop by 2 px, so the clip alone decides the lower edge and no gap
    // can show there.
    cairo_rectangle(cr, x, top, stripe, depth + scallop + 2);
    Set(cr, i % 2 == 0 ? kCoral : kPanel);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Curvature shading and a teal frame bar.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + depth + scallop);
  Stop(g, 0, {0, 0, 0}, 0.18);
  Stop(g, 0.5, {0, 0, 0}, 0.0);
  Stop(g, 0.8, {1, 1, 1}, 0.10);
  Stop(g, 1, {0, 0, 0}, 0.12);
  cairo_set_source(cr, g);
  // cairo_paint covers everything within the clip, so the shading stops at the scalloped edge
  // without a path of its own.
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // The dark bar fills the space above the awning down to y = 46, and the brighter strip from 34
  // to 46 then covers its lower end and the cloth's upper edge.
  cairo_rectangle(cr, 0, 0, W, top + 6);
  Set(cr, Darker(kTeal, 0.1));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, top - 6, W, 12);
  Set(cr, kTeal);
  cairo_fill(cr);
}

void DrawLamp(cairo_t* cr, int W, int H, double x, double top, double drop) {
  // Warm glow on the wall.
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, top + drop + 40, 10, x, top + drop + 60, 260);
  // The glow fades to nothing at 260 px, the radius of the circle being filled, so its border
  // stays invisible.
  Stop(glow, 0, kButter, 0.45);
  Stop(glow, 1, kButter, 0.0);
  cairo_arc(cr, x, top + drop + 60, 260, 0, 2 * kPi);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x, top + drop);
  cairo_set_line_width(cr, 5);
  Set(cr, kInk, 0.8);
  cairo_stroke(cr);
  // A trapezoid 52 px wide at the cord and 156 px at the bottom, 70 px high. It is built in
  // absolute coordinates and used for both the shadow and the shade itself.
  auto shade = [&](cairo_t* t) {
    cairo_move_to(t, x - 26, top + drop);
    cairo_line_to(t, x + 26, top + drop);
    cairo_line_to(t, x + 78, top + drop + 70);
    cairo_line_to(t, x - 78, top + drop + 70);
    cairo_close_path(t);
  };
  SoftShadow(cr, W, H, shade, 0, 10, 8, kInk, 0.25);
  shade(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - 78, 0, x + 78, 0);
  Stop(g, 0, Darker(kTeal, 0.15));
  Stop(g, 0.4, Lighter(kTeal, 0.2));
  Stop(g, 1, Darker(kTeal, 0.2));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  // Half an ellipse, 88 px wide and about 13 px deep, set 2 px under the shade's lower edge.
  cairo_translate(cr, x, top + drop + 72);
  cairo_scale(cr, 1.0, 0.3);
  cairo_arc(cr, 0, 0, 44, 0, kPi);
  cairo_restore(cr);
  Set(cr, Lighter(kButter, 0.4));
  cairo_fill(cr);
}

void DrawStool(cairo_t* cr, int W, int H, double x, double seatY, double floorY) {
  SoftShadow(
      cr, W, H,
      [&](cairo_t* t) {
        // The flattening is undone before the lambda returns, but the ellipse stays in the path,
        // ready to be filled by the caller.
        cairo_save(t);
        cairo_translate(t, x, floorY + 6);
        cairo_scale(t, 1.0, 0.22);
        cairo_arc(t, 0, 0, 78, 0, 2 * kPi);
        cairo_restore(t);
      },
      0, 0, 8, kInk, 0.35);
  // Pole and foot.
  cairo_pattern_t* chrome = cairo_pattern_create_linear(x - 12, 0, x + 12, 0);
  Stop(chrome, 0, Hex(0x8C8C8C));
  Stop(chrome, 0.4, Hex(0xF4F4F4));
  Stop(chrome, 1, Hex(0x7A7A7A));
  // The pole starts at the seat's centre line and ends at the foot's, and the ellipses painted
  // next hide both of its square ends.
  cairo_rectangle(cr, x - 12, seatY, 24, floorY - seatY);
  cairo_set_source(cr, chrome);
  cairo_fill(cr);
  cairo_pattern_destroy(chrome);
  cairo_save(cr);
  cairo_translate(cr, x, floorY);
  cairo_scale(cr, 1.0, 0.25);
  cairo_arc(cr, 0, 0, 56, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, Hex(0xB8B8B8));
  cairo_fill(cr);
  // Seat: a cushion with a chrome rim.
  cairo_save(cr);
  cairo_translate(cr, x, seatY + 16);
  cairo_scale(cr, 1.0, 0.34);
  cairo_arc(cr, 0, 0, 92, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, Hex(0xC9C9C9));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, x, seatY);
  cairo_scale(cr, 1.0, 0.34);
  cairo_arc(cr, 0, 0, 88, 0, 2 * kPi);
  cairo_restore(cr);
  // The cushion's half height is 88 * 0.34, about 30 px, so the range of seatY - 30 to seatY + 30
  // matches it from top to bottom.
  FillVertical(cr, seatY - 30, seatY + 30, Lighter(kCoral, 0.25), Darker(kCoral, 0.15));
}

void DrawMilkshake(cairo_t* cr, double x, double baseY) {
  // Glass.
  cairo_move_to(cr, x - 40, baseY - 150);
  cairo_line_to(cr, x + 40, baseY - 150);
  cairo_line_to(cr, x + 22, baseY - 30);
  cairo_line_to(cr, x - 22, baseY - 30);
  cairo_close_path(cr);
  Set(cr, kMint);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 6, baseY - 30, 12, 22);
  Set(cr, Hex(0xE8F6F0));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, x, baseY - 6);
  cairo_scale(cr, 1.0, 0.3);
  cairo_arc(cr, 0, 0, 30, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
  // Cream and cherry.
  for (int i = 0; i < 3; ++i) {
    // Starts a fresh sub-path for each puff so that no line joins them. The four overlapping
    // circles run the same way round and fill as one cloud.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - 24 + i * 24, baseY - 156, 22, 0, 2 * kPi);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, baseY - 176, 22, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill(cr);
  cairo_move_to(cr, x + 10, baseY - 180);
  cairo_line_to(cr, x + 44, baseY - 250);
  cairo_set_line_width(cr, 10);
  Set(cr, kCoral);
  cairo_stroke(cr);
  cairo_arc(cr, x - 4, baseY - 200, 14, 0, 2 * kPi);
  Set(cr, Hex(0xD4373A));
  cairo_fill(cr);
  // Gloss.
  cairo_move_to(cr, x - 26, baseY - 138);
  cairo_line_to(cr, x - 14, baseY - 46);
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_stroke(cr);
}

void DrawPie(cairo_t* cr, double x, double baseY) {
  // Cake stand with a pie under a glass dome.
  cairo_rectangle(cr, x - 8, baseY - 40, 16, 40);
  Set(cr, kPanel);
  cairo_fill(cr);
  // The scale applies only while the circle is being added, turning it into a plate about 38 px
  // high and 192 px wide.
  cairo_save(cr);
  cairo_translate(cr, x, baseY - 40);
  cairo_scale(cr, 1.0, 0.2);
  cairo_arc(cr, 0, 0, 96, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, kPanel);
  cairo_fill(cr);
  cairo_move_to(cr, x - 80, baseY - 50);
  cairo_line_to(cr, x + 80, baseY - 50);
  cairo_line_to(cr, x + 66, baseY - 96);
  cairo_line_to(cr, x - 66, baseY - 96);
  cairo_close_path(cr);
  Set(cr, Hex(0xE0A458));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 66, baseY - 104, 132, 12);
  Set(cr, Hex(0xC2413E));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, x - 55 + i * 22, baseY - 104, 10, kPi, 2 * kPi);
  }
  Set(cr, Hex(0xF2C27B));
  cairo_fill(cr);
  // Dome.
  cairo_arc(cr, x, baseY - 48, 100, kPi, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  // Tints the dome and keeps the path for the outline. The half circle is left open, so the stroke
  // draws no line along the bottom.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_stroke(cr);
  cairo_arc(cr, x, baseY - 160, 10, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  // From 207 to 252 degrees, an arc at the dome's upper left, 22 px inside its edge, reads as a
  // reflection.
  cairo_arc(cr, x, baseY - 48, 78, kPi * 1.15, kPi * 1.4);
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_stroke(cr);
}

// Portrait diner for the title screens: awning, lamps, wall, counter, stools, floor.
void DrawBackdrop(Canvas& c) {
  cairo_t* cr = c.cr;
  const double W = c.w, H = c.h;
  // These three heights tie the scene together: wall, wainscot, counter props and floor are placed
  // from them. The stools and lamps use numbers of their own and must be moved by hand.
  const double counterTop = 1290, counterFront = 1340, floorY = 1640;

  // Wall with soft wallpaper stripes.
  Set(cr, kCream);
  cairo_paint(cr);
  for (double x = 0; x < W; x += 120) {
    cairo_rectangle(cr, x + 60, 0, 60, counterTop);
    Set(cr, Hex(0xFBEAD0), 0.7);
    cairo_fill(cr);
  }
  for (double x = 60; x < W; x += 120) {
    // The first row at 360 clears the awning, which reaches down to 335.
    for (double y = 360; y < counterTop; y += 120) {
      cairo_arc(cr, x, y, 6, 0, 2 * kPi);
      Set(cr, kCoral, 0.18);
      cairo_fill(cr);
    }
  }
  // Teal wainscot with a chrome rail above the counter.
  cairo_rectangle(cr, 0, 1120, W, counterTop - 1120);
  Set(cr, Mix(kTeal, kCream, 0.55));
  cairo_fill(cr);
  for (double x = 0; x < W; x += 90) {
    // Each 90 px step holds a 66 px panel with 12 px on either side, and 20 px stay free above and
    // below it.
    RoundedRect(cr, x + 12, 1140, 66, counterTop - 1160, 10);
    Set(cr, Mix(kTeal, kCream, 0.45));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 1108, W, 14);
  Set(cr, Hex(0xD9D9D9));
  cairo_fill(cr);

  DrawLamp(cr, c.w, c.h, 190, 260, 150);
  DrawLamp(cr, c.w, c.h, W - 190, 260, 150);
  // Painted after the lamps because it has to hide the tops of their cords.
  DrawAwning(cr, W, 40, 250);

  // Counter: wooden top, dark panelled front, chrome kick rail.
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_rectangle(t, 0, counterTop, W, 40); }, 0, -6, 10, kInk, 0.25);
  cairo_rectangle(cr, 0, counterFront, W, floorY - counterFront);
  FillVertical(cr, counterFront, floorY, Darker(kDarkWood, 0.25), kDarkWood, 0.15, Darker(kDarkWood, 0.1));
  for (double x = 30; x < W; x += 210) {
    RoundedRect(cr, x, counterFront + 50, 170, floorY - counterFront - 120, 16);
    Set(cr, Lighter(kDarkWood, 0.08));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    Set(cr, Darker(kDarkWood, 0.25));
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, floorY - 44, W, 16);
  Set(cr, Hex(0xCFCFCF));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, counterTop, W, counterFront - counterTop);
  FillVertical(cr, counterTop, counterFront, Lighter(kWood, 0.25), kWood, 0.6, Darker(kWood, 0.25));
  cairo_set_line_width(cr, 2);
  // The grain lines are collected in one path and stroked once, so the 0.6 alpha is applied evenly
  // even where lines come close.
  for (double x = 40; x < W; x += 170) {
    cairo_move_to(cr, x, counterTop + 10);
    cairo_curve_to(cr, x + 50, counterTop + 4, x + 90, counterTop + 22, x + 140, counterTop + 14);
  }
  Set(cr, Darker(kWood, 0.2), 0.6);
  cairo_stroke(cr);

  // Things on the counter.
  DrawMilkshake(cr, 170, counterTop + 4);
  // Both props stand 4 px below the counter's back edge and must follow the counter, which would
  // otherwise cover their feet.
  DrawPie(cr, W - 200, counterTop + 4);

  // Checkered floor, shaded away from the light.
  const double tile = 90;
  for (int row = 0; floorY + row * tile < H; ++row) {
    for (int col = 0; col * tile < W; ++col) {
      cairo_rectangle(cr, col * tile, floorY + row * tile, tile, tile);
      // The parity of row plus column alternates the colours in both directions, so neighbouring
      // tiles always differ.
      Set(cr, (row + col) % 2 == 0 ? kCream : Mix(kTeal, kInk, 0.15));
      cairo_fill(cr);
    }
  }
  cairo_pattern_t* fs = cairo_pattern_create_linear(0, floorY, 0, H);
  Stop(fs, 0, {0, 0, 0}, 0.35);
  Stop(fs, 0.25, {0, 0, 0}, 0.08);
  Stop(fs, 1, {0, 0, 0}, 0.2);
  cairo_rectangle(cr, 0, floorY, W, H - floorY);
  cairo_set_source(cr, fs);
  cairo_fill(cr);
  cairo_pattern_destroy(fs);

  // Seats at 1560 overlap the counter front, which ends at 1640, and the feet at 1800 stand on the
  // floor. Coming after the floor's shading, the stools are not darkened by it.
  for (double x : {180.0, 540.0, 900.0}) DrawStool(cr, c.w, c.h, x, 1560, 1800);

  // Gentle vignette to pull the eye to the centre.
  cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H * 0.42, H * 0.3, W / 2, H * 0.45, H * 0.8);
  Stop(v, 0, kInk, 0.0);
  Stop(v, 1, kInk, 0.28);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
}

// Initialising this constant is what calls Register, during the program's static initialisation,
// so the object file has to be linked in. The entry pairs the sprite's name and its 1080 x 1920
// size with DrawBackdrop, whose fixed heights depend on that size.
const bool kRegistered = Register({
    {"backdrops/diner", 1080, 1920, DrawBackdrop},
});

}  // namespace
}  // namespace sprites
