// The start screen's update window: a round teal button with a white arrow dropping into
// a tray, the sign of a new version to fetch.

#include "sprite_kit.h"

namespace sprites {
namespace {

void DrawUpdateIcon(Canvas& c) {
  RoundButton(c, kTeal);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, R = c.w / 2.0 - 12;

  // The arrow: a shaft and a head pointing down.
  const double s = R * 0.9;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Set(cr, kPanel);
  cairo_set_line_width(cr, s * 0.17);
  cairo_move_to(cr, cx, cy - s * 0.5);
  cairo_line_to(cr, cx, cy + s * 0.12);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - s * 0.32, cy - s * 0.08);
  cairo_line_to(cr, cx, cy + s * 0.24);
  cairo_line_to(cr, cx + s * 0.32, cy - s * 0.08);
  cairo_stroke(cr);
  // The tray it drops into.
  cairo_set_line_width(cr, s * 0.13);
  cairo_move_to(cr, cx - s * 0.5, cy + s * 0.2);
  cairo_line_to(cr, cx - s * 0.5, cy + s * 0.48);
  cairo_line_to(cr, cx + s * 0.5, cy + s * 0.48);
  cairo_line_to(cr, cx + s * 0.5, cy + s * 0.2);
  cairo_stroke(cr);
}

const bool kRegistered = Register({
    {"preloader/update_icon", 240, 240, DrawUpdateIcon},
});

}  // namespace
}  // namespace sprites
