// The double-coins event: its icon (two gold coins stacked on a coral disc, the front
// one raised, more coins for the same pack) for the HUD panel and the window.

#include "sprite_kit.h"

namespace sprites {
namespace {

constexpr Rgb kCoinGold = Hex(0xF5B83D);

void Coin(cairo_t* cr, int w, int h, double cx, double cy, double r) {
  auto disc = [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); };
  SoftShadow(cr, w, h, disc, 0, 4, 4, kInk, 0.3);
  disc(cr);
  FillVertical(cr, cy - r, cy + r, Lighter(kCoinGold, 0.25), kCoinGold, 0.6, Darker(kCoinGold, 0.22), true);
  cairo_set_line_width(cr, r * 0.09);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * kPi);
  cairo_set_line_width(cr, r * 0.08);
  Set(cr, Darker(kCoinGold, 0.28));
  cairo_stroke(cr);
  StarPath(cr, cx, cy + r * 0.03, r * 0.42, r * 0.18);
  Set(cr, Lighter(kButter, 0.35));
  cairo_fill(cr);
  Gloss(cr, cx - r * 0.32, cy - r * 0.38, r * 0.3, r * 0.18);
}

void DrawDoubleCoinsIcon(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.46;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 6, 6, kInk, 0.3);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, Lighter(kCoral, 0.3), Darker(kCoral, 0.12), true);
  cairo_set_line_width(cr, c.w * 0.035);
  Set(cr, kInk);
  cairo_stroke(cr);
  Coin(cr, c.w, c.h, cx + c.w * 0.1, cy + c.h * 0.08, c.w * 0.24);
  Coin(cr, c.w, c.h, cx - c.w * 0.1, cy - c.h * 0.07, c.w * 0.24);
}

const bool kRegistered = Register({
    {"events/double_coins_icon", 160, 160, DrawDoubleCoinsIcon},
});

}  // namespace
}  // namespace sprites
