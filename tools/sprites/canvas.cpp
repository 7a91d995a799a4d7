// The interface canvas's own drawings: the shading strips behind the HUD rows and the
// title cards of the story ("A new day", "Some time later").

#include <cmath>

#include "sprite_kit.h"

namespace sprites {
namespace {

// Ink fading out from one edge: stretched across the screen behind a panel row.
void DrawShadowStrip(Canvas& c, bool fromTop) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, fromTop ? 0 : c.h, 0, fromTop ? c.h : 0);
  Stop(p, 0.0, kInk, 0.42);
  Stop(p, 0.45, kInk, 0.18);
  Stop(p, 1.0, kInk, 0.0);
  cairo_set_source(c.cr, p);
  cairo_paint(c.cr);
  cairo_pattern_destroy(p);
}

// A warm sunlit backdrop for the cards: butter at the centre fading to cream, with soft rays.
void DrawCardBackdrop(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w * 0.5, cy = c.h * 0.45;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, c.h * 0.7);
  Stop(glow, 0.0, Lighter(kButter, 0.35));
  Stop(glow, 0.55, kCream);
  Stop(glow, 1.0, Mix(kCream, kWood, 0.18));
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  const int rays = 16;
  for (int i = 0; i < rays; ++i) {
    const double a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays * 0.55;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * c.h, cy + std::sin(a0) * c.h);
    cairo_line_to(cr, cx + std::cos(a1) * c.h, cy + std::sin(a1) * c.h);
    cairo_close_path(cr);
  }
  Set(cr, kButter, 0.16);
  cairo_fill(cr);
}

// The morning sun over the diner's roof line, for the new-day card.
void DrawSun(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w * 0.5, cy = c.h * 0.5, r = c.w * 0.26;
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * kPi * i / 12;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    RoundedRect(cr, r * 1.18, -r * 0.11, r * 0.5, r * 0.22, r * 0.11);
    Set(cr, kButter);
    cairo_fill_preserve(cr);
    Set(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* face = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  Stop(face, 0.0, Lighter(kButter, 0.5));
  Stop(face, 1.0, Mix(kButter, kCoral, 0.35));
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  Set(cr, kInk);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
}

// A round wall clock of the diner, for the some-time-later card.
void DrawClock(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w * 0.5, cy = c.h * 0.5, r = c.w * 0.42;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  Set(cr, kTeal);
  cairo_fill_preserve(cr);
  Set(cr, kInk);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * kPi * i / 12;
    const double len = i % 3 == 0 ? 0.16 : 0.08;
    cairo_move_to(cr, cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7);
    cairo_line_to(cr, cx + std::cos(a) * r * (0.7 - len), cy + std::sin(a) * r * (0.7 - len));
  }
  Set(cr, kDarkWood);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.55);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.38, cy + r * 0.12);
  Set(cr, kInk);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.07, 0, 2 * kPi);
  Set(cr, kCoral);
  cairo_fill(cr);
}

const bool kRegistered = Register({
    {"canvas/shadow_top", 32, 240, [](Canvas& c) { DrawShadowStrip(c, true); }},
    {"canvas/shadow_bottom", 32, 240, [](Canvas& c) { DrawShadowStrip(c, false); }},
    {"canvas/card_backdrop", 540, 960, DrawCardBackdrop},
    {"canvas/sun", 360, 360, DrawSun},
    {"canvas/clock", 320, 320, DrawClock},
});

}  // namespace
}  // namespace sprites
