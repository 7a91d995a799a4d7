// The buy-moves and quit windows: the round "+5 moves" badge, the booster slot tile with
// its count badge, the extra-moves token, and the big heart at stake when leaving.

#include "sprite_kit.h"

namespace sprites {
namespace {

// A glossy disc of `face` with a darker rim below it and an ink outline.
void RaisedDisc(Canvas& c, double r, Rgb face) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 6, 5, kInk, 0.3);
  cairo_arc(cr, cx, cy + 6, r, 0, 2 * kPi);
  Set(cr, Darker(face, 0.3));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
  Stop(g, 0, Lighter(face, 0.35));
  Stop(g, 1, face);
  FillWith(cr, g, true);
  Outline(cr, std::max(3.0, r * 0.05));
}

// Coral, with a ring of small arrows turning round it: moves that go on.
void DrawMovesBadge(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3, r = c.w * 0.42;
  RaisedDisc(c, r, kCoral);
  cairo_set_line_width(cr, r * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double a0 = -kPi / 2 + i * 2 * kPi / 3 + 0.25, a1 = a0 + 2 * kPi / 3 - 0.7;
    cairo_arc(cr, cx, cy, r * 0.8, a0, a1);
    Set(cr, kCream, 0.8);
    cairo_stroke(cr);
    // The arrow's head at the end of its arc, pointing along it.
    const double hx = cx + r * 0.8 * std::cos(a1), hy = cy + r * 0.8 * std::sin(a1), s = r * 0.11;
    const double tx = -std::sin(a1), ty = std::cos(a1);
    cairo_move_to(cr, hx + tx * s * 1.4, hy + ty * s * 1.4);
    cairo_line_to(cr, hx - ty * s, hy + tx * s);
    cairo_line_to(cr, hx + ty * s, hy - tx * s);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  Gloss(cr, cx - r * 0.35, cy - r * 0.5, r * 0.28, r * 0.12, 0.35);
}

// A cream tile with a soft edge that a booster icon sits on.
void DrawBoosterTile(Canvas& c) {
  cairo_t* cr = c.cr;
  const double m = 10, w = c.w - 2 * m, h = c.h - 2 * m;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, m, m, w, h, 26); }, 0, 5, 4, kInk, 0.25);
  RoundedRect(cr, m, m, w, h, 26);
  FillVertical(cr, m, m + h, kPanel, kCream, true);
  Outline(cr, 4, kPanelEdge);
  RoundedRect(cr, m + 10, m + 10, w - 20, h - 20, 18);
  Set(cr, kButter, 0.18);
  cairo_fill(cr);
}

void DrawCountBadge(Canvas& c) { RaisedDisc(c, c.w * 0.4, kTeal); }

// A teal token with a raised centre and a white "+" on it.
void DrawToken(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3, r = c.w * 0.42;
  RaisedDisc(c, r, kTeal);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * kPi);
  Set(cr, Lighter(kTeal, 0.2));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, r * 0.05);
  Set(cr, Darker(kTeal, 0.3));
  cairo_stroke(cr);
  const double a = r * 0.36, t = r * 0.13;
  RoundedRect(cr, cx - a, cy - t, 2 * a, 2 * t, t * 0.6);
  RoundedRect(cr, cx - t, cy - a, 2 * t, 2 * a, t * 0.6);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(kTeal, 0.4));
  cairo_stroke(cr);
  Gloss(cr, cx - r * 0.35, cy - r * 0.5, r * 0.25, r * 0.11, 0.4);
}

constexpr HeartShape kQuitHeart{0.88, 1.2, 0.02, 0.85, 0.95, 0.4};

// The heart at stake, with a thin crack down its middle.
void DrawQuitHeart(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 4, s = c.h * 0.45;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { HeartPath(t, cx, cy, s, kQuitHeart); }, 0, 9, 8, kInk, 0.3);
  HeartPath(cr, cx, cy, s, kQuitHeart);
  FillVertical(cr, cy - s, cy + s, Lighter(kCoral, 0.25), kCoral, 0.6, Darker(kCoral, 0.28), true);
  Outline(cr, c.w * 0.03);
  cairo_move_to(cr, cx, cy - s * 0.4);
  cairo_line_to(cr, cx - s * 0.08, cy - s * 0.1);
  cairo_line_to(cr, cx + s * 0.07, cy + s * 0.12);
  cairo_line_to(cr, cx - s * 0.03, cy + s * 0.38);
  cairo_set_line_width(cr, c.w * 0.02);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Set(cr, Darker(kCoral, 0.45), 0.55);
  cairo_stroke(cr);
  Gloss(cr, cx - s * 0.45, cy - s * 0.45, s * 0.22, s * 0.11, 0.55);
}

const bool kRegistered = Register({
    {"buy_moves/moves_badge", 220, 220, DrawMovesBadge},
    {"buy_moves/booster_tile", 150, 150, DrawBoosterTile},
    {"buy_moves/count_badge", 64, 64, DrawCountBadge},
    {"buy_moves/token", 180, 180, DrawToken},
    {"buy_moves/quit_heart", 260, 246, DrawQuitHeart},
});

}  // namespace
}  // namespace sprites
