// The end of a won level: the "level complete" banner with its burst of rays, the
// tap-to-continue hint, the level-reward window's star sockets and coin row, and the
// next-level play panel in the colour of each difficulty.

#include <cmath>
#include <string>

#include "board_art.h"

namespace sprites {
namespace {

// Soft butter rays around the middle, fading outwards: the glow behind the banner.
void DrawBurst(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0;
  const int rays = 16;
  for (int i = 0; i < rays; ++i) {
    const double a0 = (i * 2.0 * M_PI) / rays, a1 = a0 + M_PI / rays;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
  }
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r);
  Stop(fade, 0.0, Lighter(kButter, 0.5), 0.9);
  Stop(fade, 1.0, kButter, 0.0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

// A wide coral plaque with a butter rim and three stars along its top edge: the
// "level complete" banner the title is written on.
void DrawBanner(Canvas& c) {
  cairo_t* cr = c.cr;
  const double x = 40, y = 90, w = c.w - 80, h = c.h - 150;
  auto plaque = [&](cairo_t* t) { RoundedRect(t, x, y, w, h, 56); };
  SoftShadow(cr, c.w, c.h, plaque, 0, 12, 8, kInk, 0.34);
  plaque(cr);
  FillVertical(cr, y, y + h, Lighter(kCoral, 0.18), Darker(kCoral, 0.16), true);
  cairo_set_line_width(cr, 10);
  Set(cr, kButter);
  cairo_stroke(cr);
  RoundedRect(cr, x + 18, y + 14, w - 36, 46, 22);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
  cairo_fill(cr);
  const double starY = y + 4;
  const double starX[] = {c.w / 2.0 - 150, c.w / 2.0, c.w / 2.0 + 150};
  const double starR[] = {52, 72, 52};
  for (int i = 0; i < 3; ++i) {
    StarPath(cr, starX[i], starY - (i == 1 ? 14 : 0), starR[i], starR[i] * 0.48);
    FillVertical(cr, starY - starR[i], starY + starR[i], Lighter(kButter, 0.35), Darker(kButter, 0.1), true);
    Outline(cr, 5);
  }
}

// A pointing fingertip over a ring: "tap anywhere".
void DrawTapHint(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w * 0.42, cy = c.h * 0.36;
  for (int ring = 0; ring < 2; ++ring) {
    cairo_arc(cr, cx, cy, 30 + ring * 22, 0, 2 * M_PI);
    cairo_set_line_width(cr, 7 - ring * 2);
    Set(cr, kPanel, 0.9 - ring * 0.35);
    cairo_stroke(cr);
  }
  auto finger = [&](cairo_t* t) {
    RoundedRect(t, cx - 20, cy - 6, 40, 96, 20);
    RoundedRect(t, cx - 14, cy + 52, 86, 86, 34);
  };
  SoftShadow(cr, c.w, c.h, finger, 0, 6, 5, kInk, 0.3);
  // One outline around both shapes: the ink stroke first, the fill over its inner half.
  finger(cr);
  cairo_set_line_width(cr, 10);
  Set(cr, kInk);
  cairo_stroke(cr);
  finger(cr);
  FillVertical(cr, cy - 6, cy + 138, kPanel, Hex(0xF3E4CC));
}

// An empty star socket: the place a star of the reward sits in.
void DrawStarSlot(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  cairo_arc(cr, cx, cy, c.w / 2.0 - 10, 0, 2 * M_PI);
  FillVertical(cr, 10, c.h - 10, Darker(kCream, 0.1), kCream, true);
  cairo_set_line_width(cr, 5);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
  StarPath(cr, cx, cy + 4, c.w * 0.36, c.w * 0.17);
  Set(cr, Darker(kCream, 0.2));
  cairo_fill(cr);
}

// The cream pill a reward row (icon and amount) sits on; nine-slice 60 px ends.
void DrawRewardRow(Canvas& c) {
  cairo_t* cr = c.cr;
  const double x = 8, y = 8, w = c.w - 16, h = c.h - 24;
  auto pill = [&](cairo_t* t) { RoundedRect(t, x, y, w, h, h / 2); };
  SoftShadow(cr, c.w, c.h, pill, 0, 6, 5, kInk, 0.25);
  pill(cr);
  FillVertical(cr, y, y + h, kPanel, Hex(0xF6EBD8), true);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
}

// The play-next-level panel: a rounded card of the difficulty's colour with a play
// triangle on its right; nine-slice 70 px.
void DrawPlayPanel(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  const double x = 10, y = 8, w = c.w - 20, h = c.h - 26;
  auto card = [&](cairo_t* t) { RoundedRect(t, x, y, w, h, 44); };
  SoftShadow(cr, c.w, c.h, card, 0, 8, 6, kInk, 0.32);
  card(cr);
  FillVertical(cr, y, y + h, Lighter(face, 0.16), Darker(face, 0.2), true);
  cairo_set_line_width(cr, 4);
  Set(cr, Darker(face, 0.4));
  cairo_stroke(cr);
  RoundedRect(cr, x + 14, y + 10, w - 28, 34, 16);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  const double tx = x + w - 110, ty = y + h / 2.0;
  cairo_arc(cr, tx, ty, 50, 0, 2 * M_PI);
  Set(cr, kPanel, 0.95);
  cairo_fill(cr);
  cairo_move_to(cr, tx - 16, ty - 26);
  cairo_line_to(cr, tx + 28, ty);
  cairo_line_to(cr, tx - 16, ty + 26);
  cairo_close_path(cr);
  Set(cr, Darker(face, 0.1));
  cairo_fill(cr);
}

std::vector<SpriteDef> Definitions() {
  std::vector<SpriteDef> defs = {
      {"reward/burst", 900, 900, DrawBurst},          {"reward/banner", 860, 380, DrawBanner},
      {"reward/tap_hint", 200, 240, DrawTapHint},     {"reward/star_slot", 220, 220, DrawStarSlot},
      {"reward/reward_row", 420, 150, DrawRewardRow},
  };
  for (const DifficultyTone& tone : kDifficultyTones) {
    const Rgb color = tone.color;
    defs.push_back(
        {std::string("reward/play_panel_") + tone.name, 640, 200, [color](Canvas& c) { DrawPlayPanel(c, color); }});
  }
  return defs;
}

const bool kRegistered = Register(Definitions());

}  // namespace
}  // namespace sprites
