// The floor layers: the 15 corner tiles of the carpet (a red-and-cream diner rug) and of
// honey (glossy amber), the pancakes block and the puff shown where either layer spreads.
// A corner tile is centred on the point four cells share; its variant is the mask of the
// cells that carry the layer minus 1 (1 up-left, 2 up-right, 4 down-left, 8 down-right).
// The inner patterns repeat every 32 px, a quarter of a cell, so neighbouring tiles join.

#include <string>

#include "sprite_kit.h"

namespace sprites {
namespace {

constexpr int kCell = 128;
constexpr double kHalf = kCell / 2.0;
constexpr double kBleed = 10;

struct Corner {
  int bit;
  double sx, sy;  // from the tile's centre toward the quadrant (image y points down)
};
constexpr Corner kCorners[4] = {{1, -1, -1}, {2, 1, -1}, {4, -1, 1}, {8, 1, 1}};

bool Has(int mask, double sx, double sy) {
  for (const auto& q : kCorners)
    if (q.sx == sx && q.sy == sy) return (mask & q.bit) != 0;
  return false;
}

// The layer inside this tile, `inset` back from its outline: each covered quadrant runs out
// past the tile's edge; where its neighbour across a centre line is bare it stops short of
// that line, and an outer corner is rounded.
void LayerPath(cairo_t* cr, int mask, double inset, double radius) {
  for (const auto& q : kCorners) {
    if (!(mask & q.bit)) continue;
    const bool side = Has(mask, -q.sx, q.sy), above = Has(mask, q.sx, -q.sy);
    const double x0 = kHalf + (side ? 0.0 : q.sx * inset);
    const double y0 = kHalf + (above ? 0.0 : q.sy * inset);
    const double x1 = q.sx < 0 ? -kBleed : kCell + kBleed, y1 = q.sy < 0 ? -kBleed : kCell + kBleed;
    const double r = !side && !above ? radius : 0.0;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x1, y0);
    cairo_line_to(cr, x0 + q.sx * r, y0);
    if (r > 0) cairo_curve_to(cr, x0 + q.sx * r * 0.45, y0, x0, y0 + q.sy * r * 0.45, x0, y0 + q.sy * r);
    cairo_line_to(cr, x0, y1);
    cairo_line_to(cr, x1, y1);
    cairo_close_path(cr);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Clip(Canvas& c) {
  cairo_rectangle(c.cr, 0, 0, kCell, kCell);
  cairo_clip(c.cr);
}

constexpr Rgb kRug = Hex(0xC8423A);
constexpr Rgb kRugDark = Hex(0x9E2F2A);

void DrawCarpetTile(Canvas& c, int variant) {
  cairo_t* cr = c.cr;
  const int mask = variant + 1;
  Clip(c);
  // A dark rim, a cream border band, then the red field.
  LayerPath(cr, mask, 3, 22);
  Set(cr, kRugDark);
  cairo_fill(cr);
  LayerPath(cr, mask, 7, 18);
  Set(cr, kCream);
  cairo_fill(cr);
  LayerPath(cr, mask, 14, 12);
  FillVertical(cr, 0, kCell, Lighter(kRug, 0.06), kRug);
  // The weave: a cream diamond lattice and a dot in every diamond, clipped to the field.
  LayerPath(cr, mask, 14, 12);
  cairo_clip(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, kCream, 0.55);
  for (int k = -kCell; k <= 2 * kCell; k += 32) {
    cairo_move_to(cr, k, 0);
    cairo_line_to(cr, k + kCell, kCell);
    cairo_move_to(cr, k, kCell);
    cairo_line_to(cr, k + kCell, 0);
  }
  cairo_stroke(cr);
  for (int y = 0; y <= kCell; y += 32)
    for (int x = 16; x <= kCell; x += 32) {
      cairo_arc(cr, x, y, 3.2, 0, 2 * kPi);
      Set(cr, kButter, 0.8);
      cairo_fill(cr);
    }
}

constexpr Rgb kHoney = Hex(0xF2A81D);
constexpr Rgb kHoneyDark = Hex(0xB8690E);

void DrawHoneyTile(Canvas& c, int variant) {
  cairo_t* cr = c.cr;
  const int mask = variant + 1;
  Clip(c);
  LayerPath(cr, mask, 4, 26);
  Set(cr, kHoneyDark, 0.9);
  cairo_fill(cr);
  LayerPath(cr, mask, 9, 21);
  // A deep amber, darker than the yellow chip, so a yellow chip on honey stays readable.
  FillVertical(cr, 0, kCell, Darker(kHoney, 0.06), Darker(kHoney, 0.18), 0.55, Darker(kHoney, 0.3));
  // Glossy highlights every half cell, and a drip hanging from every cell's top edge.
  LayerPath(cr, mask, 9, 21);
  cairo_clip(cr);
  for (int y = 0; y <= kCell; y += 64)
    for (int x = 0; x <= kCell; x += 64) {
      Gloss(cr, x + 18, y + 14, 13, 6, 0.5);
      Gloss(cr, x + 38, y + 40, 5, 3, 0.35);
    }
  for (int x = 0; x <= kCell; x += 64) {
    cairo_move_to(cr, x + 44, 0);
    cairo_curve_to(cr, x + 44, 14, x + 52, 16, x + 52, 22);
    cairo_arc(cr, x + 48, 22, 4, 0, kPi);
    cairo_curve_to(cr, x + 44, 16, x + 40, 12, x + 40, 0);
    cairo_close_path(cr);
    Set(cr, kHoneyDark, 0.45);
    cairo_fill(cr);
  }
}

// A stack of three pancakes with a pat of butter and a run of syrup.
void DrawPancakes(Canvas& c) {
  cairo_t* cr = c.cr;
  const Rgb cake = Hex(0xE7B26A), cakeDark = Hex(0xB7773A);
  SoftShadow(
      cr, c.w, c.h,
      [](cairo_t* m) {
        cairo_save(m);
        cairo_translate(m, 64, 104);
        cairo_scale(m, 50, 12);
        cairo_arc(m, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(m);
      },
      0, 3, 5, kInk, 0.35);
  for (int i = 0; i < 3; ++i) {
    const double cy = 92 - i * 17;
    cairo_save(cr);
    cairo_translate(cr, 64, cy);
    cairo_scale(cr, 50, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillVertical(cr, cy - 15, cy + 15, Lighter(cake, 0.2), cake, 0.5, cakeDark, true);
    Outline(cr, 3.5);
  }
  // Syrup over the top, running down one side.
  cairo_save(cr);
  cairo_translate(cr, 64, 56);
  cairo_scale(cr, 36, 10);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_move_to(cr, 88, 60);
  cairo_curve_to(cr, 94, 74, 90, 84, 96, 90);
  cairo_arc(cr, 92, 90, 4, 0, kPi);
  cairo_curve_to(cr, 84, 80, 86, 70, 78, 62);
  cairo_close_path(cr);
  Set(cr, Hex(0xA5521B), 0.9);
  cairo_fill(cr);
  // The butter pat with its gloss.
  RoundedRect(cr, 52, 40, 24, 14, 4);
  FillVertical(cr, 40, 54, Lighter(kButter, 0.4), kButter, true);
  Outline(cr, 2.5);
  Gloss(cr, 60, 44, 6, 2, 0.7);
}

// The puff where a floor layer spreads: a soft ring and four small stars.
void DrawLayerSpawn(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_pattern_t* ring = cairo_pattern_create_radial(64, 64, 18, 64, 64, 60);
  cairo_pattern_add_color_stop_rgba(ring, 0.0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(ring, 0.6, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(ring, 1.0, 1, 1, 1, 0.0);
  cairo_arc(cr, 64, 64, 60, 0, 2 * kPi);
  cairo_set_source(cr, ring);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  for (int i = 0; i < 4; ++i) {
    const double a = kPi / 4 + i * kPi / 2;
    StarPath(cr, 64 + 42 * std::cos(a), 64 + 42 * std::sin(a), 11, 4.5, 4);
    Set(cr, kButter);
    cairo_fill(cr);
  }
}

std::vector<SpriteDef> FloorLayerSprites() {
  std::vector<SpriteDef> defs;
  for (int v = 0; v < 15; ++v) {
    defs.push_back({"board/carpet_" + std::to_string(v), kCell, kCell, [v](Canvas& c) { DrawCarpetTile(c, v); }});
    defs.push_back({"board/honey_" + std::to_string(v), kCell, kCell, [v](Canvas& c) { DrawHoneyTile(c, v); }});
  }
  defs.push_back({"board/pancakes", kCell, kCell, DrawPancakes});
  defs.push_back({"board/layer_spawn", kCell, kCell, DrawLayerSpawn});
  return defs;
}

const bool kRegistered = Register(FloorLayerSprites());

}  // namespace
}  // namespace sprites
