// The local account's picture: a guest's head and shoulders in front of a cloud, on the
// round badge of the settings' buttons. The account-connected notice shows it.

#include "sprite_kit.h"

namespace sprites {
namespace {

void CloudShape(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_arc(cr, cx - s * 0.42, cy + s * 0.08, s * 0.28, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - s * 0.08, s * 0.38, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx + s * 0.44, cy + s * 0.1, s * 0.26, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  RoundedRect(cr, cx - s * 0.7, cy + s * 0.02, s * 1.4, s * 0.34, s * 0.17);
  cairo_fill(cr);
}

void DrawAccountAvatar(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundButton(c, kTeal);
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 6, s = c.w * 0.34;
  Set(cr, Lighter(kTeal, 0.55));
  CloudShape(cr, cx, cy - s * 0.42, s * 0.95);
  Set(cr, kPanel);
  cairo_arc(cr, cx, cy + s * 0.02, s * 0.3, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy + s * 0.98, s * 0.62, kPi, 2 * kPi);
  cairo_fill(cr);
  SmilingFace(cr, cx, cy + s * 0.02, s * 0.3, Darker(kTeal, 0.35));
}

const bool kRegistered = Register({
    {"cloud/account_avatar", 200, 200, DrawAccountAvatar},
});

}  // namespace
}  // namespace sprites
