// Lives and daily reward windows: the big heart (plain and infinite), the day cards of
// the daily streak (plain, today's glowing one), the closed gift pack, the taken tick,
// the item slots and a soft burst behind an opening pack.

#include "sprite_kit.h"

namespace sprites {
namespace {

void BigHeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + 0.42 * s);
  cairo_curve_to(cr, cx - 0.62 * s, cy + 0.02 * s, cx - 0.52 * s, cy - 0.52 * s, cx - 0.24 * s, cy - 0.5 * s);
  cairo_curve_to(cr, cx - 0.1 * s, cy - 0.5 * s, cx - 0.02 * s, cy - 0.42 * s, cx, cy - 0.3 * s);
  cairo_curve_to(cr, cx + 0.02 * s, cy - 0.42 * s, cx + 0.1 * s, cy - 0.5 * s, cx + 0.24 * s, cy - 0.5 * s);
  cairo_curve_to(cr, cx + 0.52 * s, cy - 0.52 * s, cx + 0.62 * s, cy + 0.02 * s, cx, cy + 0.42 * s);
  cairo_close_path(cr);
}

// A glossy coral heart with an ink outline, a darker lower rim and a highlight.
void DrawBigHeart(Canvas& c, bool infinite) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 + 8, s = c.w * 0.86;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { BigHeartPath(t, cx, cy, s); }, 0, 10, 9, kInk, 0.3);
  BigHeartPath(cr, cx, cy, s);
  FillVertical(cr, cy - 0.5 * s, cy + 0.42 * s, Lighter(kCoral, 0.25), kCoral, 0.65, Darker(kCoral, 0.28), true);
  cairo_set_line_width(cr, c.w * 0.035);
  Set(cr, kInk);
  cairo_stroke(cr);
  // highlight
  cairo_save(cr);
  cairo_translate(cr, cx - 0.2 * s, cy - 0.28 * s);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 0.13 * s, 0.07 * s);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, {1, 1, 1}, 0.7);
  cairo_fill(cr);
  if (infinite) {
    // A butter infinity loop across the heart.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 0.04 * s);
    const double a = 0.2 * s;
    cairo_new_path(cr);
    for (int i = 0; i <= 100; ++i) {
      const double t = 2 * kPi * i / 100.0;
      const double d = 1 + std::sin(t) * std::sin(t);
      const double x = a * 1.3 * std::cos(t) / d, y = a * 1.3 * std::sin(t) * std::cos(t) / d;
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_line_width(cr, c.w * 0.09);
    Set(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, c.w * 0.05);
    Set(cr, kButter);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// A day card of the streak; `today` glows butter and has a teal edge.
void DrawDayCard(Canvas& c, bool today) {
  cairo_t* cr = c.cr;
  const double m = 16, r = 30;
  auto shape = [&](cairo_t* t) { RoundedRect(t, m, m, c.w - 2 * m, c.h - 2 * m, r); };
  if (today) SoftShadow(cr, c.w, c.h, shape, 0, 0, 10, kButter, 0.95);
  SoftShadow(cr, c.w, c.h, shape, 0, 5, 5, kInk, 0.25);
  shape(cr);
  FillVertical(cr, m, c.h - m, today ? Lighter(kButter, 0.55) : kPanel, today ? Lighter(kButter, 0.15) : kCream, true);
  cairo_set_line_width(cr, today ? 6 : 3);
  Set(cr, today ? kTeal : kPanelEdge);
  cairo_stroke(cr);
}

// The closed pack: a teal gift box with a coral ribbon and bow.
void DrawGift(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  auto box = [&](cairo_t* t) { RoundedRect(t, w * 0.14, h * 0.38, w * 0.72, h * 0.52, 14); };
  SoftShadow(cr, c.w, c.h, box, 0, 6, 6, kInk, 0.3);
  box(cr);
  Set(cr, kTeal);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  Set(cr, kInk);
  cairo_stroke(cr);
  RoundedRect(cr, w * 0.08, h * 0.28, w * 0.84, h * 0.16, 10);
  Set(cr, Lighter(kTeal, 0.2));
  cairo_fill_preserve(cr);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_rectangle(cr, w * 0.44, h * 0.28, w * 0.12, h * 0.62);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, kInk);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.5 + side * w * 0.13, h * 0.2);
    cairo_rotate(cr, side * 0.5);
    cairo_scale(cr, w * 0.14, h * 0.08);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, kCoral);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    Set(cr, kInk);
    cairo_stroke(cr);
  }
  cairo_arc(cr, w * 0.5, h * 0.25, w * 0.06, 0, 2 * kPi);
  Set(cr, Darker(kCoral, 0.15));
  cairo_fill(cr);
}

// A green round tick: the taken mark.
void DrawTick(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.42;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 4, 4, kInk, 0.3);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  Set(cr, kGreen);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, c.w * 0.05);
  Set(cr, kPanel);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - r * 0.5, cy + r * 0.02);
  cairo_line_to(cr, cx - r * 0.12, cy + r * 0.4);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.38);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, c.w * 0.12);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

// A rounded slot behind an item icon; the unlimited one is mint with a butter edge.
void DrawSlot(Canvas& c, bool unlimited) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 6, 6, c.w - 12, c.h - 12, 24);
  Set(cr, unlimited ? kMint : Darker(kCream, 0.06));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, unlimited ? 5 : 3);
  Set(cr, unlimited ? kButter : kPanelEdge);
  cairo_stroke(cr);
}

// Soft rays of light behind an opening pack.
void DrawBurst(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0;
  for (int i = 0; i < 12; ++i) {
    const double a0 = 2 * kPi * i / 12.0, a1 = a0 + kPi / 14.0;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
  }
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  Stop(fade, 0, kButter, 0.9);
  Stop(fade, 1, kButter, 0.0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

const bool kRegistered = Register({
    {"lives/heart_big", 360, 340, [](Canvas& c) { DrawBigHeart(c, false); }},
    {"lives/heart_big_infinite", 360, 340, [](Canvas& c) { DrawBigHeart(c, true); }},
    {"lives/day_card", 200, 280, [](Canvas& c) { DrawDayCard(c, false); }},
    {"lives/day_card_today", 200, 280, [](Canvas& c) { DrawDayCard(c, true); }},
    {"lives/gift", 160, 160, DrawGift},
    {"lives/tick", 96, 96, DrawTick},
    {"lives/slot", 120, 120, [](Canvas& c) { DrawSlot(c, false); }},
    {"lives/slot_unlimited", 120, 120, [](Canvas& c) { DrawSlot(c, true); }},
    {"lives/burst", 300, 300, DrawBurst},
});

}  // namespace
}  // namespace sprites
