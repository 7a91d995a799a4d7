// The story-progress event: its milestone chests (a wooden one and a golden one, each a
// rounded trunk with a domed lid, bands and a lock, and each open with its lid raised
// over a warm glow) for the gift slots, the panel's box and the reward window's boxes.

#include "sprite_kit.h"

namespace sprites {
namespace {

constexpr Rgb kGold = Hex(0xF5B83D);

void Band(cairo_t* cr, double x, double top, double w, double bottom, Rgb c) {
  cairo_rectangle(cr, x, top, w, bottom - top);
  FillVertical(cr, top, bottom, Lighter(c, 0.2), c, 0.6, Darker(c, 0.25), true);
  cairo_set_line_width(cr, 4);
  Set(cr, kInk);
  cairo_stroke(cr);
}

void DrawChest(Canvas& c, Rgb body, Rgb trim, bool open) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  const double left = w * 0.12, right = w * 0.88, lidTop = h * 0.2, seam = h * 0.48, bottom = h * 0.86;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, left, lidTop, right - left, bottom - lidTop, 22); }, 0, 8, 8, kInk,
      0.3);
  // The trunk.
  RoundedRect(cr, left, seam, right - left, bottom - seam, 16);
  FillVertical(cr, seam, bottom, Lighter(body, 0.18), body, 0.6, Darker(body, 0.25), true);
  cairo_set_line_width(cr, 7);
  Set(cr, kInk);
  cairo_stroke(cr);
  for (double x : {w * 0.24, w * 0.68}) Band(cr, x, seam, w * 0.08, bottom, trim);
  if (open) {
    // The inside glows, the lid stands raised and tilted back above it.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, seam);
    cairo_scale(cr, (right - left) * 0.46, h * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, Lighter(kButter, 0.3));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, seam - h * 0.16);
    cairo_rotate(cr, -0.18);
    cairo_translate(cr, -w * 0.5, -(seam - h * 0.16));
    cairo_translate(cr, 0, -h * 0.16);
  }
  // The domed lid.
  cairo_move_to(cr, left, seam);
  cairo_line_to(cr, left, lidTop + h * 0.1);
  cairo_curve_to(cr, left, lidTop - h * 0.02, right, lidTop - h * 0.02, right, lidTop + h * 0.1);
  cairo_line_to(cr, right, seam);
  cairo_close_path(cr);
  FillVertical(cr, lidTop, seam, Lighter(body, 0.3), Lighter(body, 0.08), 0.6, body, true);
  cairo_set_line_width(cr, 7);
  Set(cr, kInk);
  cairo_stroke(cr);
  // Bands over lid and trunk.
  for (double x : {w * 0.24, w * 0.68}) Band(cr, x, lidTop + h * 0.03, w * 0.08, seam, trim);
  if (open) {
    cairo_restore(cr);
    return;
  }
  // The lock.
  RoundedRect(cr, w * 0.42, seam - h * 0.07, w * 0.16, h * 0.16, 8);
  FillVertical(cr, seam - h * 0.07, seam + h * 0.09, Lighter(kGold, 0.3), kGold, 0.6, Darker(kGold, 0.25), true);
  cairo_set_line_width(cr, 5);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_arc(cr, w * 0.5, seam + h * 0.005, w * 0.025, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  Gloss(cr, left + w * 0.12, lidTop + h * 0.08, w * 0.1, h * 0.05);
}

const bool kRegistered = Register({
    {"reward_ui/story_chest_wood", 420, 420, [](Canvas& c) { DrawChest(c, kWood, Hex(0x8C97A3), false); }},
    {"reward_ui/story_chest_gold", 420, 420, [](Canvas& c) { DrawChest(c, kGold, kCoral, false); }},
    {"reward_ui/story_chest_wood_open", 420, 420, [](Canvas& c) { DrawChest(c, kWood, Hex(0x8C97A3), true); }},
    {"reward_ui/story_chest_gold_open", 420, 420, [](Canvas& c) { DrawChest(c, kGold, kCoral, true); }},
});

}  // namespace
}  // namespace sprites
