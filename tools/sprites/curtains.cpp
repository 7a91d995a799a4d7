// The two curtain halves.

#include "sprite_kit.h"

namespace sprites {
namespace {

// ---- curtains ----

// The left half of a theatre curtain: vertical folds, a gold trim on the inner edge, a
// fringe along the hem. The right half is its mirror image.
void DrawCurtain(Canvas& c, bool right) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  if (right) {
    cairo_translate(cr, c.w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double W = c.w, H = c.h, trim = 26;
  const Rgb base = Hex(0xD9443B), light = Lighter(kCoral, 0.08), deep = Hex(0x7E2320);
  // Folds: a ridge and a crease every fold width, the gradient repeated across.
  cairo_pattern_t* folds = cairo_pattern_create_linear(0, 0, W - trim, 0);
  const int kFolds = 7;
  for (int i = 0; i <= kFolds * 8; ++i) {
    const double t = static_cast<double>(i) / (kFolds * 8);
    const double phase = std::cos(t * kFolds * 2 * kPi);  // 1 ridge, -1 crease
    const Rgb col = phase > 0 ? Mix(base, light, phase) : Mix(base, deep, -phase * 0.85);
    Stop(folds, t, col);
  }
  cairo_rectangle(cr, 0, 0, W - trim, H);
  cairo_set_source(cr, folds);
  cairo_fill(cr);
  cairo_pattern_destroy(folds);
  // Light from above, shade toward the hem.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, H);
  Stop(shade, 0, {0, 0, 0}, 0.30);
  Stop(shade, 0.12, {0, 0, 0}, 0.0);
  Stop(shade, 0.75, {0, 0, 0}, 0.0);
  Stop(shade, 1, {0, 0, 0}, 0.25);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  // Gathered header band.
  cairo_rectangle(cr, 0, 0, W - trim, 70);
  Set(cr, deep, 0.55);
  cairo_fill(cr);
  for (double x = 30; x < W - trim; x += 60) {
    cairo_arc(cr, x, 44, 9, 0, 2 * kPi);
    Set(cr, kButter);
    cairo_fill(cr);
  }
  // Inner trim.
  cairo_pattern_t* tg = cairo_pattern_create_linear(W - trim, 0, W, 0);
  Stop(tg, 0, Darker(kButter, 0.35));
  Stop(tg, 0.45, Lighter(kButter, 0.25));
  Stop(tg, 1, Darker(kButter, 0.2));
  cairo_rectangle(cr, W - trim, 0, trim, H);
  cairo_set_source(cr, tg);
  cairo_fill(cr);
  cairo_pattern_destroy(tg);
  // Fringe along the hem.
  const double hem = H - 90;
  cairo_rectangle(cr, 0, hem, W, 22);
  Set(cr, Darker(kButter, 0.15));
  cairo_fill(cr);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x = 8; x < W; x += 14) {
    cairo_move_to(cr, x, hem + 22);
    cairo_line_to(cr, x, hem + 62 + 6 * std::sin(x * 0.21));
  }
  Set(cr, kButter);
  cairo_stroke(cr);
  cairo_restore(cr);
}

const bool kRegistered = Register({
    {"curtains/curtain_left", 780, 1920, [](Canvas& c) { DrawCurtain(c, false); }},
    {"curtains/curtain_right", 780, 1920, [](Canvas& c) { DrawCurtain(c, true); }},
});

}  // namespace
}  // namespace sprites
