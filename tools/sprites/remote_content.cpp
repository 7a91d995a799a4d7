// The remote content's art: the download cloud of the loader panel and windows, and the
// tick shown once every pack is in.

#include "sprite_kit.h"

namespace sprites {
namespace {

void CloudPath(cairo_t* cr, double w, double h) {
  // Three bumps over a flat, rounded base.
  const double base = h * 0.74;
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.24, base);
  cairo_arc(cr, w * 0.26, h * 0.56, h * 0.18, 0.5 * kPi, 1.45 * kPi);
  cairo_arc(cr, w * 0.47, h * 0.40, h * 0.24, 1.1 * kPi, 1.95 * kPi);
  cairo_arc(cr, w * 0.72, h * 0.54, h * 0.20, 1.45 * kPi, 0.5 * kPi);
  cairo_close_path(cr);
}

void DrawDownloadCloud(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  SoftShadow(
      cr, c.w, c.h, [w, h](cairo_t* m) { CloudPath(m, w, h); }, 0, 6, 6, kInk, 0.25);
  CloudPath(cr, w, h);
  FillVertical(cr, h * 0.16, h * 0.74, Lighter(kTeal, 0.55), kTeal, true);
  Outline(cr, w * 0.045);
  // The arrow down, in butter, over the cloud's belly.
  const double cx = w * 0.49;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.07, h * 0.36);
  cairo_line_to(cr, cx + w * 0.07, h * 0.36);
  cairo_line_to(cr, cx + w * 0.07, h * 0.60);
  cairo_line_to(cr, cx + w * 0.16, h * 0.60);
  cairo_line_to(cr, cx, h * 0.86);
  cairo_line_to(cr, cx - w * 0.16, h * 0.60);
  cairo_line_to(cr, cx - w * 0.07, h * 0.60);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, w * 0.035);
  Gloss(cr, w * 0.36, h * 0.34, w * 0.10, h * 0.05, 0.5);
}

void DrawDoneTick(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * kPi);
  FillVertical(cr, h * 0.06, h * 0.94, Lighter(kGreen, 0.3), kGreenPressed, true);
  Outline(cr, w * 0.04);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.28, h * 0.52);
  cairo_line_to(cr, w * 0.44, h * 0.68);
  cairo_line_to(cr, w * 0.73, h * 0.36);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, w * 0.11);
  Set(cr, kPanel);
  cairo_stroke(cr);
  Gloss(cr, w * 0.38, h * 0.26, w * 0.16, h * 0.07, 0.35);
}

const bool kRegistered = Register({
    {"content/download_cloud", 200, 200, DrawDownloadCloud},
    {"content/done_tick", 160, 160, DrawDoneTick},
});

}  // namespace
}  // namespace sprites
