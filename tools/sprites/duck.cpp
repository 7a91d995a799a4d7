// The duck event: the duck itself (a round yellow rubber duck with an orange beak, seen
// from the side), its route's stepping stones (a start tile and a step tile of teal
// stone), the dotted path between them, a coral badge for the step number and the
// extra-moves icon (a footprint arrow on a mint disc).

#include "sprite_kit.h"

namespace sprites {
namespace {

constexpr Rgb kDuckYellow = Hex(0xFFD34D);
constexpr Rgb kBeak = Hex(0xF59A3A);

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void DrawDuck(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { Ellipse(t, w * 0.5, h * 0.9, w * 0.34, h * 0.05); }, 0, 0, 8, kInk, 0.35);
  // The body, a wide egg with a raised tail.
  cairo_move_to(cr, w * 0.14, h * 0.58);
  cairo_curve_to(cr, w * 0.1, h * 0.42, w * 0.2, h * 0.44, w * 0.3, h * 0.5);
  cairo_curve_to(cr, w * 0.46, h * 0.56, w * 0.62, h * 0.5, w * 0.7, h * 0.52);
  cairo_curve_to(cr, w * 0.92, h * 0.56, w * 0.94, h * 0.74, w * 0.82, h * 0.82);
  cairo_curve_to(cr, w * 0.66, h * 0.92, w * 0.3, h * 0.92, w * 0.2, h * 0.8);
  cairo_curve_to(cr, w * 0.14, h * 0.74, w * 0.14, h * 0.66, w * 0.14, h * 0.58);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.45, h * 0.9, Lighter(kDuckYellow, 0.3), kDuckYellow, 0.55, Darker(kDuckYellow, 0.18), true);
  Outline(cr, w * 0.03);
  // The head.
  Ellipse(cr, w * 0.64, h * 0.34, w * 0.2, h * 0.2);
  FillVertical(cr, h * 0.14, h * 0.54, Lighter(kDuckYellow, 0.35), kDuckYellow, 0.6, Darker(kDuckYellow, 0.1), true);
  Outline(cr, w * 0.03);
  // The beak.
  cairo_move_to(cr, w * 0.8, h * 0.34);
  cairo_curve_to(cr, w * 0.9, h * 0.3, w * 0.97, h * 0.36, w * 0.95, h * 0.4);
  cairo_curve_to(cr, w * 0.92, h * 0.45, w * 0.84, h * 0.45, w * 0.79, h * 0.42);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.3, h * 0.45, Lighter(kBeak, 0.2), Darker(kBeak, 0.1), true);
  Outline(cr, w * 0.025);
  // The eye with its shine, and a wing.
  Ellipse(cr, w * 0.67, h * 0.29, w * 0.035, h * 0.045);
  Set(cr, kInk);
  cairo_fill(cr);
  Ellipse(cr, w * 0.68, h * 0.275, w * 0.012, h * 0.014);
  Set(cr, kPanel);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.32, h * 0.62);
  cairo_curve_to(cr, w * 0.4, h * 0.56, w * 0.56, h * 0.58, w * 0.6, h * 0.66);
  cairo_curve_to(cr, w * 0.52, h * 0.76, w * 0.38, h * 0.74, w * 0.32, h * 0.62);
  cairo_close_path(cr);
  Set(cr, Darker(kDuckYellow, 0.12));
  cairo_fill_preserve(cr);
  Outline(cr, w * 0.02);
  Gloss(cr, w * 0.58, h * 0.22, w * 0.07, h * 0.04);
}

void DrawStone(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { Ellipse(t, w * 0.5, h * 0.56, w * 0.42, h * 0.34); }, 0, 8, 8, kInk, 0.3);
  Ellipse(cr, w * 0.5, h * 0.58, w * 0.42, h * 0.3);
  Set(cr, Darker(face, 0.3));
  cairo_fill(cr);
  Ellipse(cr, w * 0.5, h * 0.5, w * 0.42, h * 0.3);
  FillVertical(cr, h * 0.2, h * 0.8, Lighter(face, 0.25), face, 0.6, Darker(face, 0.15), true);
  Outline(cr, w * 0.03);
  Gloss(cr, w * 0.38, h * 0.36, w * 0.14, h * 0.06);
}

void DrawPath(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  for (double y = h * 0.04; y < h; y += w * 1.1) {
    Ellipse(cr, w * 0.5, y, w * 0.32, w * 0.32);
    Set(cr, kPanelEdge);
    cairo_fill(cr);
  }
}

void DrawBadge(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  cairo_arc(cr, w * 0.5, h * 0.5, w * 0.44, 0, 2 * kPi);
  FillVertical(cr, h * 0.06, h * 0.94, Lighter(kCoral, 0.2), Darker(kCoral, 0.15), true);
  Outline(cr, w * 0.06);
}

void DrawMoves(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  cairo_arc(cr, w * 0.5, h * 0.5, w * 0.42, 0, 2 * kPi);
  FillVertical(cr, h * 0.08, h * 0.92, Lighter(kMint, 0.3), Darker(kMint, 0.2), true);
  Outline(cr, w * 0.04);
  // A curved arrow: one more move.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, w * 0.5, h * 0.54, w * 0.2, kPi * 0.9, kPi * 2.05);
  cairo_set_line_width(cr, w * 0.09);
  Set(cr, kTeal);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.6, h * 0.6);
  cairo_line_to(cr, w * 0.82, h * 0.6);
  cairo_line_to(cr, w * 0.72, h * 0.4);
  cairo_close_path(cr);
  Set(cr, kTeal);
  cairo_fill(cr);
  Gloss(cr, w * 0.4, h * 0.26, w * 0.14, h * 0.06, 0.35);
}

const bool kRegistered = Register({
    {"events/duck", 256, 256, DrawDuck},
    {"events/duck_step", 220, 220, [](Canvas& c) { DrawStone(c, kTeal); }},
    {"events/duck_start", 220, 220, [](Canvas& c) { DrawStone(c, kWood); }},
    {"events/duck_path", 40, 760, DrawPath},
    {"events/duck_badge", 96, 96, DrawBadge},
    {"events/duck_moves", 160, 160, DrawMoves},
});

}  // namespace
}  // namespace sprites
