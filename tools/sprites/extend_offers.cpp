// Extend offers: the HUD icon (an hourglass on a teal disc, more time for the season)
// that opens the offer's window.

#include "sprite_kit.h"

namespace sprites {
namespace {

// An hourglass in a wooden frame, sand running into the lower bulb.
void DrawExtendIcon(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.46;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 6, 6, kInk, 0.3);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, Lighter(kTeal, 0.35), Darker(kTeal, 0.15), true);
  cairo_set_line_width(cr, c.w * 0.035);
  Set(cr, kInk);
  cairo_stroke(cr);
  const double top = c.h * 0.24, bottom = c.h * 0.76, half = c.w * 0.2, neck = c.w * 0.035;
  auto glass = [&](cairo_t* t) {
    cairo_new_path(t);
    cairo_move_to(t, cx - half, top);
    cairo_line_to(t, cx + half, top);
    cairo_curve_to(t, cx + half, cy - c.h * 0.08, cx + neck, cy - c.h * 0.03, cx + neck, cy);
    cairo_curve_to(t, cx + neck, cy + c.h * 0.03, cx + half, cy + c.h * 0.08, cx + half, bottom);
    cairo_line_to(t, cx - half, bottom);
    cairo_curve_to(t, cx - half, cy + c.h * 0.08, cx - neck, cy + c.h * 0.03, cx - neck, cy);
    cairo_curve_to(t, cx - neck, cy - c.h * 0.03, cx - half, cy - c.h * 0.08, cx - half, top);
    cairo_close_path(t);
  };
  glass(cr);
  Set(cr, kPanel);
  cairo_fill(cr);
  // The sand: a little left above, a heap below and the running thread.
  cairo_save(cr);
  glass(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - half, cy - c.h * 0.1, half * 2, c.h * 0.1);
  cairo_rectangle(cr, cx - half, bottom - c.h * 0.13, half * 2, c.h * 0.13);
  Set(cr, kButter);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - c.w * 0.01, cy - c.h * 0.02, c.w * 0.02, bottom - cy);
  cairo_fill(cr);
  cairo_restore(cr);
  glass(cr);
  cairo_set_line_width(cr, c.w * 0.025);
  Set(cr, kInk);
  cairo_stroke(cr);
  for (const double y : {top, bottom}) {
    cairo_rectangle(cr, cx - half - c.w * 0.05, y - c.h * 0.035, (half + c.w * 0.05) * 2, c.h * 0.07);
    FillVertical(cr, y - c.h * 0.035, y + c.h * 0.035, Lighter(kWood, 0.2), kDarkWood, true);
    cairo_set_line_width(cr, c.w * 0.02);
    Set(cr, kInk);
    cairo_stroke(cr);
  }
}

const bool kRegistered = Register({
    {"shop/extend_icon", 160, 160, DrawExtendIcon},
});

}  // namespace
}  // namespace sprites
