// Salvers and plaid covers. A salver is a polished silver serving tray drawn over two by
// two cells (256 x 256 px); the coins on it are the game's own coins. A plaid is a coral
// and cream tartan picnic cloth, one seamless tile per cell, with a cream badge that
// carries the plaid's goal.

#include <cmath>

#include "board_art.h"

namespace sprites {
namespace {

constexpr int kCell = 128;

constexpr Rgb kSilver = Hex(0xD9DEE3);
constexpr Rgb kSilverDark = Hex(0x8E98A3);
constexpr Rgb kTartanDark = Hex(0xC2483D);

void DrawSalver(Canvas& c) {
  cairo_t* cr = c.cr;
  const double m = 10;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* p) { RoundedRect(p, m, m, c.w - 2 * m, c.h - 2 * m, 46); }, 0, 6, 8, kInk, 0.35);
  // The rim, then the sunken plate inside it.
  RoundedRect(cr, m, m, c.w - 2 * m, c.h - 2 * m, 46);
  FillVertical(cr, m, c.h - m, Lighter(kSilver, 0.4), kSilver, 0.5, kSilverDark, true);
  Outline(cr, 4);
  const double in = m + 22;
  RoundedRect(cr, in, in, c.w - 2 * in, c.h - 2 * in, 30);
  FillVertical(cr, in, c.h - in, kSilverDark, kSilver, 0.35, Lighter(kSilver, 0.5), true);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(kSilverDark, 0.25), 0.8);
  cairo_stroke(cr);
  // Two handles and a shine across the plate.
  for (double x : {m + 4.0, c.w - m - 4.0}) {
    RoundedRect(cr, x - 9, c.h / 2.0 - 26, 18, 52, 9);
    FillVertical(cr, c.h / 2.0 - 26, c.h / 2.0 + 26, Lighter(kSilver, 0.3), kSilverDark, true);
    Outline(cr, 3);
  }
  Gloss(cr, c.w * 0.38, c.h * 0.3, c.w * 0.26, c.h * 0.08, 0.35);
}

// Bands at the same place in every tile, so neighbouring cells join into one cloth.
void DrawPlaidTile(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  Set(cr, kCoral);
  cairo_fill(cr);
  for (double at : {20.0, 84.0}) {
    const double width = at < 50 ? 30 : 16;
    cairo_rectangle(cr, at, 0, width, c.h);
    Set(cr, kCream, 0.55);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, at, c.w, width);
    Set(cr, kCream, 0.55);
    cairo_fill(cr);
  }
  for (double at : {60.0, 116.0}) {
    cairo_rectangle(cr, at, 0, 6, c.h);
    Set(cr, kTartanDark, 0.8);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, at, c.w, 6);
    Set(cr, kTartanDark, 0.8);
    cairo_fill(cr);
  }
  // The weave: fine diagonal threads over the whole tile.
  cairo_set_line_width(cr, 1.5);
  for (int i = -c.h; i < c.w; i += 8) {
    cairo_move_to(cr, i, 0);
    cairo_line_to(cr, i + c.h, c.h);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.09);
  cairo_stroke(cr);
}

void DrawBadge(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0 - 8;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* p) { cairo_arc(p, cx, cy, r, 0, 2 * kPi); }, 0, 4, 6, kInk, 0.35);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  Set(cr, kTeal);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  Outline(cr, 3);
}

std::vector<SpriteDef> ObjectSprites() {
  return {
      {"board/salver", kCell * 2, kCell * 2, DrawSalver},
      {"board/plaid", kCell, kCell, DrawPlaidTile},
      {"board/plaid_badge", kCell, kCell, DrawBadge},
  };
}

const bool kRegistered = Register(ObjectSprites());

}  // namespace
}  // namespace sprites
