// The home scene's settings window: the notifications switch (a bell, on and off) and
// the round buttons to the profile (a smiling guest) and to the information window.

#include "sprite_kit.h"

namespace sprites {
namespace {

void Bell(cairo_t* cr, double cx, double cy, double s) {
  Set(cr, kPanel);
  cairo_move_to(cr, cx - s * 0.55, cy + s * 0.35);
  cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.2, cx - s * 0.45, cy - s * 0.55, cx, cy - s * 0.55);
  cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.55, cx + s * 0.4, cy + s * 0.2, cx + s * 0.55, cy + s * 0.35);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy - s * 0.62, s * 0.09, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy + s * 0.48, s * 0.14, 0, 2 * kPi);
  cairo_fill(cr);
}

// The strike goes on last so that it crosses the bell.
void DrawNotifications(Canvas& c, bool on) {
  RoundButton(c, on ? kBlue : kSwitchedOff);
  Bell(c.cr, c.w / 2.0, c.h / 2.0 - 5, c.w * 0.34);
  if (!on) StrikeThrough(c);
}

// The dot ends 0.46 s above the centre and the stem starts at 0.3 s above, a gap of about 7 px on
// a 150 px button.
void DrawInfo(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundButton(c, kTeal);
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, s = c.w * 0.3;
  Set(cr, kPanel);
  cairo_arc(cr, cx, cy - s * 0.62, s * 0.16, 0, 2 * kPi);
  cairo_fill(cr);
  RoundedRect(cr, cx - s * 0.14, cy - s * 0.3, s * 0.28, s * 0.95, s * 0.1);
  cairo_fill(cr);
}

void DrawProfile(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundButton(c, kCoral);
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, s = c.w * 0.32;
  Set(cr, kPanel);
  cairo_arc(cr, cx, cy - s * 0.3, s * 0.38, 0, 2 * kPi);
  cairo_fill(cr);
  // The fill closes this upper half circle along its diameter, giving shoulders with a flat base.
  // Their top lies 0.02 s below the head, about 1 px at 150 px.
  cairo_arc(cr, cx, cy + s * 0.85, s * 0.75, kPi, 2 * kPi);
  cairo_fill(cr);
  // The face takes the head's own centre and radius, so all three values must change together.
  SmilingFace(cr, cx, cy - s * 0.3, s * 0.38, Darker(kCoral, 0.3));
}

// The two notification sprites share one function, and the lambdas bind its flag.
const bool kRegistered = Register({
    {"meta_settings/notifications_on", 220, 220, [](Canvas& c) { DrawNotifications(c, true); }},
    {"meta_settings/notifications_off", 220, 220, [](Canvas& c) { DrawNotifications(c, false); }},
    {"meta_settings/button_info", 150, 150, DrawInfo},
    {"meta_settings/button_profile", 150, 150, DrawProfile},
});

}  // namespace
}  // namespace sprites
