// The chain event's icon: the duck that walks the chain's path, a round butter duck in
// the currency icons' style (soft shadow, a top-lit fill, the ink outline, a gloss).

#include <cmath>
#include <functional>

#include "sprite_kit.h"

namespace sprites {
namespace {

void DrawDuck(Canvas& c) {
  cairo_t* cr = c.cr;
  const auto body = [](cairo_t* t) {
    cairo_new_path(t);
    cairo_save(t);
    cairo_translate(t, 124, 170);
    cairo_scale(t, 1.0, 0.72);
    cairo_arc(t, 0, 0, 92, 0, 2 * kPi);
    cairo_restore(t);
  };
  SoftShadow(cr, c.w, c.h, body, 0, 6, 5, kInk, 0.28);
  body(cr);
  FillVertical(cr, 104, 236, Lighter(kButter, 0.25), kButter, 0.6, Darker(kButter, 0.22), true);
  Outline(cr, 7);
  // The head over the breast, the wing on the body.
  const auto head = [](cairo_t* t) {
    cairo_new_path(t);
    cairo_arc(t, 168, 86, 50, 0, 2 * kPi);
  };
  SoftShadow(cr, c.w, c.h, head, 0, 4, 4, kInk, 0.22);
  head(cr);
  FillVertical(cr, 36, 136, Lighter(kButter, 0.3), kButter, 0.6, Darker(kButter, 0.2), true);
  Outline(cr, 7);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 100, 172);
  cairo_rotate(cr, -0.3);
  cairo_scale(cr, 1.0, 0.55);
  cairo_arc(cr, 0, 0, 48, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, Darker(kButter, 0.12));
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  // The coral beak and the eye.
  cairo_new_path(cr);
  cairo_move_to(cr, 206, 84);
  cairo_curve_to(cr, 238, 80, 246, 98, 240, 106);
  cairo_curve_to(cr, 226, 112, 212, 108, 204, 102);
  cairo_close_path(cr);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  cairo_new_path(cr);
  cairo_arc(cr, 180, 74, 9, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, 183, 71, 3, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill(cr);
  Gloss(cr, 150, 62, 18, 8, 0.5);
  Gloss(cr, 80, 132, 30, 9, 0.4);
}

// A level stop on the chain's path: a round token with a lighter rim, in the look of
// its state (passed teal, current butter, locked stone grey).
void DrawStop(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  const auto disc = [](cairo_t* t) {
    cairo_new_path(t);
    cairo_arc(t, 80, 76, 64, 0, 2 * kPi);
  };
  SoftShadow(cr, c.w, c.h, disc, 0, 6, 5, kInk, 0.3);
  disc(cr);
  FillVertical(cr, 12, 140, Lighter(face, 0.25), face, 0.55, Darker(face, 0.2), true);
  Outline(cr, 6);
  cairo_new_path(cr);
  cairo_arc(cr, 80, 76, 50, 0, 2 * kPi);
  cairo_set_line_width(cr, 5);
  Set(cr, Lighter(face, 0.4));
  cairo_stroke(cr);
  Gloss(cr, 58, 44, 20, 8, 0.45);
}

const bool kRegistered = Register({{"events/chain", 256, 256, DrawDuck},
                                   {"events/chain_stop_passed", 160, 160, [](Canvas& c) { DrawStop(c, kTeal); }},
                                   {"events/chain_stop_current", 160, 160, [](Canvas& c) { DrawStop(c, kButter); }},
                                   {"events/chain_stop_locked", 160, 160,
                                    [](Canvas& c) { DrawStop(c, Hex(0xB8AC9C)); }}});

}  // namespace
}  // namespace sprites
