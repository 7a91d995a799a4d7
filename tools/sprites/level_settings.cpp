// The level scene's settings: the round gear button of the HUD and the sound and music
// toggles of its window, each on and off (off greys the button and strikes the icon
// through in coral).

#include "sprite_kit.h"

namespace sprites {
namespace {

void Gear(cairo_t* cr, double cx, double cy, double R) {
  const int teeth = 8;
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    // Four points make a tooth: two on the outer radius, then two at 0.78 R for the gap. Eight
    // teeth give 32 points, 11.25 degrees apart, starting at the top.
    const double a = i * 2 * kPi / (teeth * 4) - kPi / 2;
    const double r = (i % 4 < 2) ? R : R * 0.78;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
  // Without a new sub-path a line would join the rim to the hole. The hole runs against the
  // direction of the rim, so under cairo's default winding rule it stays empty and the button
  // shows through.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, R * 0.34, 2 * kPi, 0);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(kTeal, 0.4));
  cairo_stroke(cr);
}

void DrawSettingsButton(Canvas& c) {
  RoundButton(c, kTeal);
  Gear(c.cr, c.w / 2.0, c.h / 2.0 - 5, c.w * 0.26);
}

// A speaker with two waves.
void Speaker(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.55, cy - s * 0.2);
  cairo_line_to(cr, cx - s * 0.25, cy - s * 0.2);
  cairo_line_to(cr, cx + s * 0.1, cy - s * 0.55);
  cairo_line_to(cr, cx + s * 0.1, cy + s * 0.55);
  cairo_line_to(cr, cx - s * 0.25, cy + s * 0.2);
  cairo_line_to(cr, cx - s * 0.55, cy + s * 0.2);
  cairo_close_path(cr);
  Set(cr, kPanel);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, s * 0.12);
  // Each wave is stroked by itself, otherwise a line would link the end of one arc to the start of
  // the next. The arcs span 0.8 radians, about 46 degrees, above and below the horizontal.
  for (double r : {s * 0.35, s * 0.6}) {
    cairo_arc(cr, cx + s * 0.12, cy, r, -0.8, 0.8);
    cairo_stroke(cr);
  }
}

// Two beamed eighth notes.
void Notes(cairo_t* cr, double cx, double cy, double s) {
  Set(cr, kPanel);
  for (double dx : {-0.35, 0.35}) {
    cairo_save(cr);
    cairo_translate(cr, cx + dx * s, cy + s * 0.45);
    cairo_scale(cr, 1.25, 1.0);
    cairo_arc(cr, 0, 0, s * 0.17, 0, 2 * kPi);
    // The scale is undone before the fill, but the path keeps its transformed points, so the head
    // remains an oval.
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, cx + dx * s + s * 0.1, cy - s * 0.45, s * 0.09, s * 0.9);
    cairo_fill(cr);
  }
  // The beam runs from the left edge of the left stem, -0.25 s, to the right edge of the right
  // stem, 0.35 + 0.1 + 0.09 = 0.54 s. Moving a stem means changing these numbers too.
  cairo_move_to(cr, cx - s * 0.25, cy - s * 0.45);
  cairo_line_to(cr, cx + s * 0.54, cy - s * 0.62);
  cairo_line_to(cr, cx + s * 0.54, cy - s * 0.4);
  cairo_line_to(cr, cx - s * 0.25, cy - s * 0.23);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void DrawSound(Canvas& c, bool on) {
  RoundButton(c, on ? kBlue : kSwitchedOff);
  Speaker(c.cr, c.w / 2.0, c.h / 2.0 - 5, c.w * 0.36);
  // The strike comes last so that it lies over the icon, which is drawn the same in both states.
  if (!on) StrikeThrough(c);
}

void DrawMusic(Canvas& c, bool on) {
  RoundButton(c, on ? kBlue : kSwitchedOff);
  Notes(c.cr, c.w / 2.0, c.h / 2.0 - 5, c.w * 0.34);
  if (!on) StrikeThrough(c);
}

const bool kRegistered = Register({
    {"level_settings/button_settings", 150, 150, DrawSettingsButton},
    {"level_settings/sound_on", 220, 220, [](Canvas& c) { DrawSound(c, true); }},
    {"level_settings/sound_off", 220, 220, [](Canvas& c) { DrawSound(c, false); }},
    {"level_settings/music_on", 220, 220, [](Canvas& c) { DrawMusic(c, true); }},
    {"level_settings/music_off", 220, 220, [](Canvas& c) { DrawMusic(c, false); }},
});

}  // namespace
}  // namespace sprites
