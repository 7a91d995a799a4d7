// The board's back light: a soft white cell glow that the game tints through its gradient.

#include "sprite_kit.h"

namespace sprites {
namespace {

// A rounded square, brightest in the middle and fading to its rim.
void DrawBackLight(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_pattern_t* glow = cairo_pattern_create_radial(c.w / 2.0, c.h / 2.0, 0, c.w / 2.0, c.h / 2.0, c.w * 0.62);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1.0);
  cairo_pattern_add_color_stop_rgba(glow, 0.6, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
  RoundedRect(cr, 4, 4, c.w - 8, c.h - 8, 22);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

const bool kRegistered = Register({
    {"board/back_light", 128, 128, DrawBackLight},
});

}  // namespace
}  // namespace sprites
