// The chest event: a wooden chest with butter-gold bands, shut (with its lock) or open
// (lid thrown back, a warm glow and coins inside), for the window's chain of chests and
// the HUD panel's icon.

#include "sprite_kit.h"

namespace sprites {
namespace {

constexpr Rgb kGold = Hex(0xF5B83D);

// Here w and h are the whole canvas, used for the shadow and line widths, while x, y, bw and bh
// place the box.
void Body(cairo_t* cr, int w, int h, double x, double y, double bw, double bh) {
  auto box = [&](cairo_t* t) { RoundedRect(t, x, y, bw, bh, bw * 0.06); };
  SoftShadow(cr, w, h, box, 0, 6, 6, kInk, 0.3);
  box(cr);
  FillVertical(cr, y, y + bh, Lighter(kWood, 0.15), Darker(kWood, 0.18), true);
  cairo_set_line_width(cr, w * 0.025);
  Set(cr, kInk);
  cairo_stroke(cr);
  // Planks and the two gold bands.
  cairo_set_line_width(cr, w * 0.012);
  Set(cr, Darker(kWood, 0.3));
  cairo_move_to(cr, x + bw * 0.04, y + bh * 0.5);
  cairo_line_to(cr, x + bw * 0.96, y + bh * 0.5);
  cairo_stroke(cr);
  // The bands are centred at 18% and 82% of the width and are 10% wide, so the left one covers 13%
  // to 23%. Lid uses the same fractions, which lines them up when both get the same x and bw.
  for (const double at : {0.18, 0.82}) {
    cairo_rectangle(cr, x + bw * at - bw * 0.05, y, bw * 0.1, bh);
    FillVertical(cr, y, y + bh, Lighter(kGold, 0.25), Darker(kGold, 0.2), true);
    cairo_set_line_width(cr, w * 0.012);
    Set(cr, kInk);
    cairo_stroke(cr);
  }
}

// The arch peaks at y + 0.1 * bh, not at the control points' height of y - 0.2 * bh, because the
// curve only leans towards them.
void Lid(cairo_t* cr, double x, double y, double bw, double bh, double lw) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + bh);
  cairo_curve_to(cr, x, y - bh * 0.2, x + bw, y - bh * 0.2, x + bw, y + bh);
  cairo_close_path(cr);
  FillVertical(cr, y, y + bh, Lighter(kWood, 0.3), kWood, true);
  cairo_set_line_width(cr, lw);
  Set(cr, kInk);
  cairo_stroke(cr);
  for (const double at : {0.18, 0.82}) {
    cairo_rectangle(cr, x + bw * at - bw * 0.05, y + bh * 0.08, bw * 0.1, bh * 0.92);
    FillVertical(cr, y, y + bh, Lighter(kGold, 0.3), kGold, true);
    cairo_set_line_width(cr, lw * 0.5);
    Set(cr, kInk);
    cairo_stroke(cr);
  }
}

// The canvas size is passed apart from the context so that ClosedChest works in fractions of it,
// whatever transform is in force.
struct Size {
  int w;
  int h;
};

void ClosedChest(cairo_t* cr, Size c) {
  const double bw = c.w * 0.8, x = c.w * 0.1;
  Body(cr, c.w, c.h, x, c.h * 0.45, bw, c.h * 0.42);
  // The lid ends at 0.47 of the height and the body starts at 0.45. Drawn second, the lid hides
  // the body's top edge, and the lock then bridges the seam.
  Lid(cr, x, c.h * 0.2, bw, c.h * 0.27, c.w * 0.025);
  // The lock.
  RoundedRect(cr, c.w * 0.43, c.h * 0.4, c.w * 0.14, c.h * 0.17, c.w * 0.03);
  FillVertical(cr, c.h * 0.4, c.h * 0.57, Lighter(kButter, 0.3), Darker(kGold, 0.15), true);
  cairo_set_line_width(cr, c.w * 0.015);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_arc(cr, c.w * 0.5, c.h * 0.47, c.w * 0.022, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  Gloss(cr, c.w * 0.3, c.h * 0.3, c.w * 0.12, c.h * 0.04);
}

void DrawClosed(Canvas& c) { ClosedChest(c.cr, {c.w, c.h}); }

void DrawOpen(Canvas& c) {
  cairo_t* cr = c.cr;
  const double bw = c.w * 0.8, x = c.w * 0.1;
  // The lid thrown back behind the glow.
  Lid(cr, x + bw * 0.04, c.h * 0.08, bw * 0.92, c.h * 0.2, c.w * 0.022);
  cairo_pattern_t* glow = cairo_pattern_create_radial(c.w * 0.5, c.h * 0.45, 0, c.w * 0.5, c.h * 0.45, c.w * 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.7, 0.95);
  // Zero alpha at the rim lets the glow fade out; otherwise the filled circle would show a hard
  // edge.
  cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.82, 0.4, 0.0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, c.w * 0.5, c.h * 0.45, c.w * 0.45, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  for (const double cx : {0.36, 0.5, 0.64}) {
    cairo_arc(cr, c.w * cx, c.h * 0.47, c.w * 0.08, 0, 2 * kPi);
    FillVertical(cr, c.h * 0.4, c.h * 0.55, Lighter(kGold, 0.3), Darker(kGold, 0.15), true);
    cairo_set_line_width(cr, c.w * 0.012);
    Set(cr, kInk);
    cairo_stroke(cr);
  }
  // Painted last, the body covers the coins below 0.5 of the height, so they peek out of the
  // chest. Its bottom is at 0.87, as in ClosedChest, so the base stays put when one picture
  // replaces the other.
  Body(cr, c.w, c.h, x, c.h * 0.5, bw, c.h * 0.37);
}

void DrawIcon(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.46;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 6, 6, kInk, 0.3);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, Lighter(kTeal, 0.3), Darker(kTeal, 0.12), true);
  cairo_set_line_width(cr, c.w * 0.035);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_save(cr);
  // The shift centres the shrunken chest across the disc: 0.18 + 0.64 * 0.5 = 0.5. ClosedChest
  // still gets the full canvas size, because the context does the shrinking.
  cairo_translate(cr, c.w * 0.18, c.h * 0.2);
  cairo_scale(cr, 0.64, 0.64);
  ClosedChest(cr, {c.w, c.h});
  cairo_restore(cr);
}

const bool kRegistered = Register({
    {"events/chest_closed", 240, 240, DrawClosed},
    {"events/chest_open", 240, 240, DrawOpen},
    {"events/chest_icon", 160, 160, DrawIcon},
});

}  // namespace
}  // namespace sprites
