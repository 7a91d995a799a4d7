// The home scene's play panel: a big glossy button in the colour of the next level's
// difficulty, with a round play badge on its left where reward icons land.

#include <string>

#include "board_art.h"

namespace sprites {
namespace {

// The button face; nine-slice 90 px left and right.
void DrawPlayPanel(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  const double x = 10, y = 8, w = c.w - 20, h = c.h - 30, r = h / 2;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, x, y, w, h, r); }, 0, 10, 7, kInk, 0.35);
  // The darker rim under the face reads as the button's thickness.
  RoundedRect(cr, x, y + 10, w, h - 10, r);
  Set(cr, Darker(face, 0.35));
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h - 12, r);
  FillVertical(cr, y, y + h - 12, Lighter(face, 0.22), Darker(face, 0.08), true);
  Outline(cr, 4, Darker(face, 0.45));
  RoundedRect(cr, x + 26, y + 10, w - 52, (h - 12) * 0.34, r * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_fill(cr);
}

// A cream disc with a coral play triangle.
void DrawPlayBadge(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3, rad = c.w / 2.0 - 10;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, rad, 0, 2 * kPi); }, 0, 5, 4, kInk, 0.3);
  cairo_arc(cr, cx, cy, rad, 0, 2 * kPi);
  FillVertical(cr, cy - rad, cy + rad, kPanel, Darker(kCream, 0.06), true);
  Outline(cr, 5, kPanelEdge);
  const double s = rad * 0.5;
  cairo_move_to(cr, cx - s * 0.7, cy - s);
  cairo_line_to(cr, cx + s * 1.05, cy);
  cairo_line_to(cr, cx - s * 0.7, cy + s);
  cairo_close_path(cr);
  FillVertical(cr, cy - s, cy + s, Lighter(kCoral, 0.15), Darker(kCoral, 0.12), true);
  Outline(cr, 4, Darker(kCoral, 0.45));
  Gloss(cr, cx - rad * 0.3, cy - rad * 0.45, rad * 0.35, rad * 0.18, 0.5);
}

std::vector<SpriteDef> Definitions() {
  std::vector<SpriteDef> defs;
  for (const DifficultyTone& tone : kDifficultyTones) {
    const Rgb color = tone.color;
    defs.push_back(
        {std::string("meta_flow/play_panel_") + tone.name, 420, 200, [color](Canvas& c) { DrawPlayPanel(c, color); }});
  }
  defs.push_back({"meta_flow/play_badge", 160, 160, DrawPlayBadge});
  return defs;
}

const bool kRegistered = Register(Definitions());

}  // namespace
}  // namespace sprites
