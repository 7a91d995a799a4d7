// Interface pieces: panels, ribbon, buttons, pill, spinner, logo.

#include "sprite_kit.h"

namespace sprites {
namespace {

// ---- interface ----

// Panel for nine-slicing: borders of 56 px keep the rounded corners and the shadow.
void DrawPanel(Canvas& c) {
  auto shape = [](cairo_t* cr) { RoundedRect(cr, 14, 12, 132, 130, 34); };
  SoftShadow(c.cr, c.w, c.h, shape, 0, 6, 5, kInk, 0.28);
  shape(c.cr);
  Set(c.cr, kPanel);
  cairo_fill_preserve(c.cr);
  cairo_set_line_width(c.cr, 2.0);
  Set(c.cr, kPanelEdge);
  cairo_stroke(c.cr);
}

// Coral ribbon with folded tails; nine-slice with 230 px left and right.
void DrawRibbon(Canvas& c) { Ribbon(c, kCoral, true); }

// Rounded button with a darker lower rim and a glossy top; nine-slice 64 px.
void DrawButton(Canvas& c, Rgb face, bool pressed) {
  cairo_t* cr = c.cr;
  const double x = 14, w = c.w - 28, r = 46;
  const double top = pressed ? 20 : 12, h = 112;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, x, 12, w, 124, r); }, 0, 8, 6, kInk, pressed ? 0.18 : 0.3);
  // Rim.
  RoundedRect(cr, x, 24, w, 112, r);
  Set(cr, Darker(face, 0.32));
  cairo_fill(cr);
  // Face.
  RoundedRect(cr, x, top, w, h, r);
  FillVertical(cr, top, top + h, Lighter(face, 0.14), Darker(face, 0.06), true);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(face, 0.28));
  cairo_stroke(cr);
  // Gloss.
  RoundedRect(cr, x + 18, top + 10, w - 36, h * 0.36, r * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
  cairo_fill(cr);
}

// Round coral close button with a cream cross; drawn for a 128 px square.
void DrawCloseButton(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 4, R = c.w / 2.0 - 12;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy + 4, R, 0, 2 * kPi); }, 0, 5, 4, kInk, 0.35);
  // Rim, then the face a little higher.
  cairo_arc(cr, cx, cy + 5, R, 0, 2 * kPi);
  Set(cr, Darker(kCoral, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R - 2, 0, 2 * kPi);
  FillVertical(cr, cy - R, cy + R, Lighter(kCoral, 0.2), Darker(kCoral, 0.08), true);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(kCoral, 0.3));
  cairo_stroke(cr);
  // Gloss.
  cairo_save(cr);
  cairo_translate(cr, cx, cy - R * 0.45);
  cairo_scale(cr, 1.0, 0.45);
  cairo_arc(cr, 0, 0, R * 0.62, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);
  // The cross, with a dark underline so it reads on the coral.
  const double k = R * 0.38;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    const double dy = pass == 0 ? 4 : 0;
    cairo_move_to(cr, cx - k, cy - k + dy);
    cairo_line_to(cr, cx + k, cy + k + dy);
    cairo_move_to(cr, cx + k, cy - k + dy);
    cairo_line_to(cr, cx - k, cy + k + dy);
    cairo_set_line_width(cr, pass == 0 ? 17 : 15);
    if (pass == 0)
      Set(cr, Darker(kCoral, 0.45), 0.8);
    else
      Set(cr, kPanel);
    cairo_stroke(cr);
  }
}

// Pill of the top counters: dark wood, a lighter inner edge and a soft top gloss, for
// nine-slicing with 56 px ends; the number reads in cream on it.
void DrawPill(Canvas& c) {
  cairo_t* cr = c.cr;
  const double x = 8, y = 8, w = c.w - 16, h = c.h - 20, r = h / 2;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, x, y, w, h, r); }, 0, 5, 4, kInk, 0.3);
  RoundedRect(cr, x, y, w, h, r);
  Set(cr, kDarkWood, 0.88);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, Lighter(kWood, 0.25));
  cairo_stroke(cr);
  RoundedRect(cr, x + 10, y + 7, w - 20, h * 0.38, r * 0.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
}

// Eight dots with a fading tail; white, tinted by the sprite's colour.
void DrawSpinner(Canvas& c) {
  const double cx = c.w / 2.0, cy = c.h / 2.0, ring = c.w * 0.36;
  for (int i = 0; i < 8; ++i) {
    const double a = -kPi / 2 + i * kPi / 4;
    const double r = 7.0 + 5.0 * (i / 7.0);
    cairo_arc(c.cr, cx + std::cos(a) * ring, cy + std::sin(a) * ring, r, 0, 2 * kPi);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 0.25 + 0.75 * (i / 7.0));
    cairo_fill(c.cr);
  }
}

// A round badge: teal disc, cream rings, a steaming coffee cup.
void DrawLogo(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 6, R = c.w / 2.0 - 26;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, R, 0, 2 * kPi); }, 0, 10, 8, kInk, 0.35);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R - 14, 0, 2 * kPi);
  Set(cr, kButter);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R - 26, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - R * 0.2, 0, cx, cy, R - 26);
  Stop(g, 0, Lighter(kTeal, 0.25));
  Stop(g, 1, Darker(kTeal, 0.18));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Dotted inner ring.
  for (int i = 0; i < 36; ++i) {
    const double a = i * 2 * kPi / 36;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + std::cos(a) * (R - 46), cy + std::sin(a) * (R - 46), 4, 0, 2 * kPi);
  }
  Set(cr, kCream, 0.8);
  cairo_fill(cr);

  // Cup.
  const double s = R / 150.0;
  const double cupW = 150 * s, cupH = 110 * s, cupX = cx - cupW / 2 - 12 * s, cupY = cy - 10 * s;
  cairo_set_line_width(cr, 16 * s);
  cairo_arc(cr, cupX + cupW + 4 * s, cupY + cupH * 0.38, 28 * s, -kPi / 2, kPi / 2);
  Set(cr, kCream);
  cairo_stroke(cr);
  cairo_move_to(cr, cupX, cupY);
  cairo_line_to(cr, cupX + cupW, cupY);
  cairo_curve_to(cr, cupX + cupW, cupY + cupH * 0.8, cupX + cupW * 0.8, cupY + cupH, cupX + cupW / 2, cupY + cupH);
  cairo_curve_to(cr, cupX + cupW * 0.2, cupY + cupH, cupX, cupY + cupH * 0.8, cupX, cupY);
  cairo_close_path(cr);
  Set(cr, kCream);
  cairo_fill(cr);
  cairo_rectangle(cr, cupX + 4 * s, cupY + 22 * s, cupW - 8 * s, 18 * s);
  Set(cr, kCoral);
  cairo_fill(cr);
  // Saucer.
  cairo_save(cr);
  cairo_translate(cr, cupX + cupW / 2, cupY + cupH + 4 * s);
  cairo_scale(cr, 1.0, 0.22);
  cairo_arc(cr, 0, 0, 96 * s, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, kCream);
  cairo_fill(cr);
  // Steam.
  cairo_set_line_width(cr, 10 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double x = cupX + cupW * (0.25 + 0.25 * i);
    cairo_move_to(cr, x, cupY - 14 * s);
    cairo_curve_to(cr, x - 18 * s, cupY - 40 * s, x + 18 * s, cupY - 62 * s, x, cupY - 88 * s);
  }
  Set(cr, kButter);
  cairo_stroke(cr);
}

const bool kRegistered = Register({
    {"ui/panel", 160, 160, DrawPanel},
    {"ui/ribbon", 1000, 260, DrawRibbon},
    {"ui/button_green", 360, 150, [](Canvas& c) { DrawButton(c, kGreen, false); }},
    {"ui/button_green_pressed", 360, 150, [](Canvas& c) { DrawButton(c, kGreenPressed, true); }},
    {"ui/button_blue", 360, 150, [](Canvas& c) { DrawButton(c, kBlue, false); }},
    {"ui/button_close", 128, 128, DrawCloseButton},
    {"ui/pill", 240, 112, DrawPill},
    {"ui/spinner", 128, 128, DrawSpinner},
    {"ui/logo", 420, 420, DrawLogo},
});

}  // namespace
}  // namespace sprites
