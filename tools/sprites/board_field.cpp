// The ground of the board: the 15 corner tiles of the field and the tile under every
// playable cell. A corner tile is centred on the point between four cells and covers a
// quarter of each; its variant is the mask of the cells that are on minus 1 (1 up-left,
// 2 up-right, 4 down-left, 8 down-right), so neighbouring tiles join into one board of
// translucent dark wood with a thin lighter rim and rounded corners along its outline.

#include <string>

#include "board_art.h"

namespace sprites {
namespace {

constexpr int kCell = 128;
constexpr double kHalf = kCell / 2.0;
// Beyond the tile's edge, so the shapes' own edges there never show.
constexpr double kBleed = 12;
constexpr double kRim = 7;
constexpr double kCorner = 26;

struct Quadrant {
  int bit;
  double sx, sy;  // the quadrant's direction from the centre (image y points down)
};
constexpr Quadrant kQuadrants[4] = {{1, -1, -1}, {2, 1, -1}, {4, -1, 1}, {8, 1, 1}};

bool On(int mask, double sx, double sy) {
  for (const auto& q : kQuadrants)
    if (q.sx == sx && q.sy == sy) return (mask & q.bit) != 0;
  return false;
}

// The quadrant's rectangle, pulled back from the centre lines by `inset` where `pullX` /
// `pullY` say, its centre corner rounded with `radius` (0: square) or notched by `notch`.
void QuadrantPath(cairo_t* cr, const Quadrant& q, double inset, bool pullX, bool pullY, double radius, double notch) {
  const double cx = kHalf + (pullX ? q.sx * inset : 0), cy = kHalf + (pullY ? q.sy * inset : 0);
  const double fx = q.sx < 0 ? -kBleed : kCell + kBleed, fy = q.sy < 0 ? -kBleed : kCell + kBleed;
  cairo_new_sub_path(cr);
  if (radius > 0) {
    // Corner at (cx, cy) rounded: start on the x edge, arc to the y edge.
    cairo_move_to(cr, fx, cy);
    cairo_line_to(cr, cx + q.sx * radius, cy);
    cairo_curve_to(cr, cx + q.sx * radius * 0.45, cy, cx, cy + q.sy * radius * 0.45, cx, cy + q.sy * radius);
    cairo_line_to(cr, cx, fy);
    cairo_line_to(cr, fx, fy);
  } else if (notch > 0) {
    cairo_move_to(cr, fx, cy);
    cairo_line_to(cr, cx + q.sx * notch, cy);
    cairo_line_to(cr, cx + q.sx * notch, cy + q.sy * notch);
    cairo_line_to(cr, cx, cy + q.sy * notch);
    cairo_line_to(cr, cx, fy);
    cairo_line_to(cr, fx, fy);
  } else {
    cairo_move_to(cr, fx, cy);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx, fy);
    cairo_line_to(cr, fx, fy);
  }
  cairo_close_path(cr);
}

}  // namespace

// The area in this corner tile, shrunk by `inset` away from its outline.
void CornerAreaPath(cairo_t* cr, int mask, double inset) {
  for (const auto& q : kQuadrants) {
    if (!(mask & q.bit)) continue;
    const bool h = On(mask, -q.sx, q.sy), v = On(mask, q.sx, -q.sy), d = On(mask, -q.sx, -q.sy);
    const bool convex = !h && !v;
    const bool concave = h && v && !d;
    QuadrantPath(cr, q, inset, !h, !v, convex ? std::max(kCorner - inset, 1.0) : 0, concave ? inset : 0);
  }
}

// Where three cells are on, the fourth's corner gets a small fillet so the inner corner is
// rounded too.
void CornerFillets(cairo_t* cr, int mask, double inset, Rgb color, double alpha) {
  for (const auto& q : kQuadrants) {
    if (mask & q.bit) continue;
    if (!On(mask, -q.sx, q.sy) || !On(mask, q.sx, -q.sy) || !On(mask, -q.sx, -q.sy)) continue;
    const double r = 12;
    // The shrunk area's inner corner sits `inset` back from the point, toward the cells.
    const double x0 = kHalf - q.sx * inset, y0 = kHalf - q.sy * inset;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + q.sx * r, y0);
    cairo_curve_to(cr, x0 + q.sx * r * 0.45, y0, x0, y0 + q.sy * r * 0.45, x0, y0 + q.sy * r);
    cairo_close_path(cr);
    // The fillet's curve bulges toward the empty corner; fill the part between it and the lines.
    Set(cr, color, alpha);
    cairo_fill(cr);
  }
}

void DrawCornerTile(Canvas& c, int variant, const CornerTileLook& look) {
  cairo_t* cr = c.cr;
  const int mask = variant + 1;
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  cairo_clip(cr);
  // The rim: the whole area...
  CornerAreaPath(cr, mask, 0);
  Set(cr, look.rim, look.rimAlpha);
  cairo_fill(cr);
  CornerFillets(cr, mask, 0, look.rim, look.rimAlpha);
  // ...then the face inside it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  CornerAreaPath(cr, mask, look.rimWidth);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kCell, kCell);
  Stop(g, 0, look.faceFrom, look.faceAlpha);
  Stop(g, 1, look.faceTo, look.faceAlpha);
  FillWith(cr, g, false);
  CornerFillets(cr, mask, look.rimWidth, look.fillet, look.faceAlpha);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

namespace {

// A lighter wood rim, then the board inside it in translucent dark wood with a faint grain.
void DrawFieldTile(Canvas& c, int variant) {
  DrawCornerTile(c, variant,
                 {kRim, Lighter(kWood, 0.25), 0.95, Darker(kDarkWood, 0.05), Darker(kDarkWood, 0.2),
                  Darker(kDarkWood, 0.12), 0.62});
}

// The tile under a playable cell: a rounded, slightly lighter inset with a soft inner shade.
void DrawFrameCell(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 6, 6, kCell - 12, kCell - 12, 20);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, kCell - 6);
  Stop(g, 0, Lighter(kDarkWood, 0.32), 0.55);
  Stop(g, 1, Lighter(kDarkWood, 0.18), 0.55);
  FillWith(cr, g, true);
  cairo_set_line_width(cr, 2.5);
  Set(cr, Lighter(kWood, 0.35), 0.35);
  cairo_stroke(cr);
  RoundedRect(cr, 14, 12, kCell - 28, 22, 10);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
  cairo_fill(cr);
}

std::vector<SpriteDef> FieldSprites() {
  std::vector<SpriteDef> defs;
  for (int v = 0; v < 15; ++v)
    defs.push_back({"board/field_" + std::to_string(v), kCell, kCell, [v](Canvas& c) { DrawFieldTile(c, v); }});
  defs.push_back({"board/frame_cell", kCell, kCell, DrawFrameCell});
  return defs;
}

const bool kRegistered = Register(FieldSprites());

}  // namespace
}  // namespace sprites
