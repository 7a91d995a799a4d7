// The props the home scene's people hold in a hand during the story's cutscenes (a box
// of clutter, a broom, a coffee cup ...), each a small rounded drawing with the ink
// outline of the rigs, at 100 px per metre like the rest of the characters.

#include <string>

#include "meta_art.h"

namespace sprites {
namespace {

// On the 48 by 40 canvas the body spans x 4 to 44 and y 10 to 36, and the gradient runs over the
// same height, so the two must change together.
void PropBox(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 4, 10, c.w - 8, c.h - 14, 4);
  FillVertical(cr, 10, c.h - 4, Lighter(kWood, 0.2), kWood, true);
  Outline(cr, 2);
  // The lid's seam and the short centre strip are separate subpaths, so one stroke paints both.
  cairo_move_to(cr, 4, 20);
  cairo_line_to(cr, c.w - 4, 20);
  cairo_move_to(cr, c.w / 2.0, 10);
  cairo_line_to(cr, c.w / 2.0, 20);
  Set(cr, kDarkWood);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The handle ends at 0.62 of the height and the bristles start at 0.6: on a 64 px canvas that is y
// 41.7 against 38.4. The overlap hides the handle's end under the bristles, which are therefore
// painted second.
void PropBroom(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, c.w / 2.0 - 2, 2, 4, c.h * 0.62, 2);
  Set(cr, kWood);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  cairo_move_to(cr, c.w / 2.0 - 6, c.h * 0.6);
  cairo_line_to(cr, c.w / 2.0 + 6, c.h * 0.6);
  cairo_line_to(cr, c.w - 6, c.h - 3);
  cairo_line_to(cr, 6, c.h - 3);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

void PropCup(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_arc(cr, c.w * 0.72, c.h * 0.55, 7, -kPi / 2, kPi / 2);
  Set(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundedRect(cr, 8, 14, c.w * 0.58, c.h - 20, 6);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  // The coffee is inset 2 px from the body's left, top and right, which leaves a pale rim around
  // it.
  RoundedRect(cr, 10, 16, c.w * 0.58 - 4, 5, 2);
  Set(cr, kDarkWood);
  cairo_fill(cr);
}

// The head is painted over the handle, whose top at y 12 lies 4 px inside the head's y 4 to 16.
void PropHammer(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, c.w / 2.0 - 3, 12, 6, c.h - 14, 3);
  Set(cr, kWood);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  RoundedRect(cr, 8, 4, c.w - 16, 12, 3);
  FillVertical(cr, 4, 16, Hex(0xB8C2CC), Hex(0x7C8794), true);
  Outline(cr, 2);
}

// A 9 px ink stroke under a 5 px grey one on the same path leaves a 2 px ink border on each side
// of the shaft.
void PropWrench(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, c.w / 2.0, 14);
  cairo_line_to(cr, c.w / 2.0, c.h - 6);
  Set(cr, kInk);
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  Set(cr, Hex(0xA7B1BC));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, c.w / 2.0, 11, 8, 0, 2 * kPi);
  Set(cr, Hex(0xA7B1BC));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  // The jaw is cut out to transparency, through the head's fill and outline alike, so it has to
  // follow both. It starts at y 1, above the outline's top edge at y 2, so no ink is left across
  // the opening.
  cairo_rectangle(cr, c.w / 2.0 - 3, 1, 6, 9);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  // The operator stays set on the context, so without this any later drawing on it would erase
  // too.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The spout starts inside the body, at x 29.8 where the body reaches 33.8 on a 48 px canvas, so
// painting the body last hides the joint.
void PropWaterCan(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_move_to(cr, c.w * 0.62, c.h * 0.5);
  cairo_line_to(cr, c.w - 3, c.h * 0.22);
  Set(cr, kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  Set(cr, kTeal);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundedRect(cr, 5, c.h * 0.35, c.w * 0.6, c.h * 0.6, 6);
  FillVertical(cr, c.h * 0.35, c.h * 0.95, Lighter(kTeal, 0.2), kTeal, true);
  Outline(cr, 2);
}

// The bristles start at 0.58 of the height, just above the handle's end, and cover it.
void PropPaintBrush(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, c.w / 2.0 - 3, 2, 6, c.h * 0.6, 3);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  RoundedRect(cr, c.w / 2.0 - 7, c.h * 0.58, 14, c.h * 0.4, 4);
  Set(cr, kMint);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

void PropPaintBucket(Canvas& c) {
  cairo_t* cr = c.cr;
  // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. Its ends
  // rest on the rim's line at y 16.
  cairo_arc(cr, c.w / 2.0, 16, c.w * 0.3, kPi, 2 * kPi);
  Set(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 8, 16);
  cairo_line_to(cr, c.w - 8, 16);
  cairo_line_to(cr, c.w - 12, c.h - 3);
  cairo_line_to(cr, 12, c.h - 3);
  cairo_close_path(cr);
  FillVertical(cr, 16, c.h - 3, Hex(0xD9DEE3), Hex(0xA7B1BC), true);
  Outline(cr, 2);
  // The paint's band is 1 px inside the rim on each side, which keeps it within the tapering walls
  // over its 7 px of height.
  RoundedRect(cr, 9, 16, c.w - 18, 7, 3);
  Set(cr, kMint);
  cairo_fill(cr);
}

void PropPiePlate(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, c.w / 2.0, c.h * 0.62);
  cairo_scale(cr, 1.0, 0.45);
  cairo_arc(cr, 0, 0, c.w * 0.46, 0, 2 * kPi);
  // The path keeps its squashed shape after the restore, while the outline's pen is round again.
  // Outlining under the scale would thin the line at the plate's top and bottom.
  cairo_restore(cr);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_arc(cr, c.w / 2.0, c.h * 0.58, c.w * 0.3, kPi, 2 * kPi);
  // Closing the half circle draws the pie's flat base, so the outline runs along it as well.
  cairo_close_path(cr);
  FillVertical(cr, c.h * 0.28, c.h * 0.58, kButter, Darker(kButter, 0.2), true);
  Outline(cr, 2);
}

// The rules sit at fixed y 14, 22 and 30, so a much shorter canvas would push them off the cover.
void PropNotebook(Canvas& c, Rgb cover) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 8, 4, c.w - 16, c.h - 8, 3);
  Set(cr, cover);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  for (int line = 0; line < 3; ++line) {
    cairo_move_to(cr, 14, 14 + line * 8);
    cairo_line_to(cr, c.w - 14, 14 + line * 8);
  }
  Set(cr, kPanel);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PropLetter(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 3, 12, c.w - 6, c.h - 22, 3);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_move_to(cr, 4, 13);
  cairo_line_to(cr, c.w / 2.0, c.h * 0.55);
  cairo_line_to(cr, c.w - 4, 13);
  Set(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The seal is centred on the flap's tip and painted last, so it covers the point where the two
  // lines meet.
  cairo_arc(cr, c.w / 2.0, c.h * 0.55, 4, 0, 2 * kPi);
  Set(cr, kCoral);
  cairo_fill(cr);
}

// The lambda is called at once, during static initialisation, and gives the shared name prefix a
// local scope.
const bool kRegistered = [] {
  const std::string base = "meta/characters/props/";
  return Register({
      {base + "box", 48, 40, PropBox},
      {base + "broom", 32, 64, PropBroom},
      {base + "coffee_cup", 40, 40, PropCup},
      {base + "hammer", 40, 48, PropHammer},
      {base + "wrench", 32, 48, PropWrench},
      {base + "water_can", 48, 40, PropWaterCan},
      {base + "paint_brush", 24, 48, PropPaintBrush},
      {base + "paint_bucket", 44, 44, PropPaintBucket},
      {base + "pie_plate", 48, 40, PropPiePlate},
      {base + "notebook", 40, 48, [](Canvas& c) { PropNotebook(c, kBlue); }},
      {base + "letter", 48, 40, PropLetter},
  });
}();

}  // namespace
}  // namespace sprites
