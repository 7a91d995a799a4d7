// The money box: a coral piggy bank with a coin slot, drawn empty, with coins showing in
// the slot, and full with coins heaped over it; large for its window, small for the HUD.

#include "sprite_kit.h"

namespace sprites {
namespace {

void CoinDisc(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  FillVertical(cr, y - r, y + r, Lighter(kButter, 0.3), Darker(kButter, 0.18), true);
  cairo_set_line_width(cr, r * 0.18);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r * 0.6, 0, 2 * kPi);
  cairo_set_line_width(cr, r * 0.1);
  Set(cr, Darker(kButter, 0.3));
  cairo_stroke(cr);
}

// `fill` 0 (empty), 1 (coins in the slot), 2 (full, heaped over).
void DrawPiggy(Canvas& c, int fill) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  const double cx = w * 0.5, cy = h * 0.58, rx = w * 0.38, ry = h * 0.28;
  auto body = [&](cairo_t* t) {
    cairo_new_path(t);
    cairo_save(t);
    cairo_translate(t, cx, cy);
    cairo_scale(t, rx, ry);
    cairo_arc(t, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(t);
  };
  SoftShadow(cr, c.w, c.h, body, 0, h * 0.03, w * 0.03, kInk, 0.3);
  // Legs behind the body.
  for (const double lx : {cx - rx * 0.55, cx + rx * 0.45}) {
    RoundedRect(cr, lx - w * 0.06, cy + ry * 0.55, w * 0.12, h * 0.14, w * 0.04);
    FillVertical(cr, cy + ry * 0.55, cy + ry * 0.55 + h * 0.14, kCoral, Darker(kCoral, 0.25), true);
    Outline(cr, w * 0.02);
  }
  // The ear.
  cairo_move_to(cr, cx - rx * 0.35, cy - ry * 0.8);
  cairo_line_to(cr, cx - rx * 0.15, cy - ry * 1.35);
  cairo_line_to(cr, cx + rx * 0.05, cy - ry * 0.9);
  cairo_close_path(cr);
  Set(cr, Darker(kCoral, 0.1));
  cairo_fill_preserve(cr);
  Outline(cr, w * 0.02);
  body(cr);
  FillVertical(cr, cy - ry, cy + ry, Lighter(kCoral, 0.3), Darker(kCoral, 0.12), true);
  Outline(cr, w * 0.025);
  Gloss(cr, cx - rx * 0.3, cy - ry * 0.45, rx * 0.35, ry * 0.22);
  // The snout, the eye and the tail.
  cairo_save(cr);
  cairo_translate(cr, cx + rx * 0.95, cy + ry * 0.05);
  cairo_scale(cr, w * 0.08, h * 0.1);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, Lighter(kCoral, 0.45));
  cairo_fill_preserve(cr);
  Outline(cr, w * 0.02);
  for (const double dy : {-0.035, 0.035}) {
    cairo_arc(cr, cx + rx * 0.97, cy + ry * 0.05 + h * dy, w * 0.014, 0, 2 * kPi);
    Set(cr, kInk);
    cairo_fill(cr);
  }
  cairo_arc(cr, cx + rx * 0.5, cy - ry * 0.3, w * 0.028, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  cairo_move_to(cr, cx - rx, cy);
  cairo_curve_to(cr, cx - rx - w * 0.1, cy - h * 0.04, cx - rx - w * 0.02, cy - h * 0.12, cx - rx - w * 0.08,
                 cy - h * 0.1);
  cairo_set_line_width(cr, w * 0.025);
  Set(cr, kInk);
  cairo_stroke(cr);
  // The slot on the back.
  const double slotY = cy - ry * 0.93;
  if (fill >= 1) CoinDisc(cr, cx, slotY - h * 0.035, w * 0.07);
  if (fill >= 2) {
    CoinDisc(cr, cx - w * 0.12, slotY - h * 0.05, w * 0.065);
    CoinDisc(cr, cx + w * 0.12, slotY - h * 0.06, w * 0.065);
    CoinDisc(cr, cx, slotY - h * 0.13, w * 0.07);
  }
  RoundedRect(cr, cx - w * 0.11, slotY - h * 0.012, w * 0.22, h * 0.03, h * 0.015);
  Set(cr, kDarkWood);
  cairo_fill(cr);
}

// The buy button while the box cannot be bought yet: the green button's shape in grey.
void DrawDisabledButton(Canvas& c) {
  cairo_t* cr = c.cr;
  const double inset = c.h * 0.06, r = c.h * 0.32;
  RoundedRect(cr, inset, inset, c.w - 2 * inset, c.h - 2 * inset - c.h * 0.06, r);
  FillVertical(cr, inset, c.h - inset, Lighter(kSwitchedOff, 0.2), Darker(kSwitchedOff, 0.15), true);
  Outline(cr, c.h * 0.035, Darker(kSwitchedOff, 0.45));
}

void DrawEmpty(Canvas& c) { DrawPiggy(c, 0); }
void DrawHalf(Canvas& c) { DrawPiggy(c, 1); }
void DrawFull(Canvas& c) { DrawPiggy(c, 2); }

const bool kRegistered = Register({
    {"money_box/piggy_empty", 360, 360, DrawEmpty},
    {"money_box/piggy_half", 360, 360, DrawHalf},
    {"money_box/piggy_full", 360, 360, DrawFull},
    {"money_box/panel_empty", 160, 160, DrawEmpty},
    {"money_box/panel_half", 160, 160, DrawHalf},
    {"money_box/panel_full", 160, 160, DrawFull},
    {"money_box/button_disabled", 360, 150, DrawDisabledButton},
});

}  // namespace
}  // namespace sprites
