// Jelly, jam and tickets. Jelly is a translucent strawberry sheet in corner tiles (the
// chips show through it), with a darker tile on each cell that still has two points; jam
// is thick blueberry jam in corner tiles; a ticket is a diner meal ticket standing over
// two cells, drawn upright at 128 x 256 px. The splashes of their effects go with them.

#include <cmath>
#include <string>

#include "board_art.h"

namespace sprites {
namespace {

constexpr int kCell = 128;
constexpr double kRim = 8;

constexpr Rgb kStrawberry = Hex(0xF25C7A);
constexpr Rgb kStrawberryDark = Hex(0xB8284A);
constexpr Rgb kBlueberry = Hex(0x5A3FAE);
constexpr Rgb kBlueberryDark = Hex(0x2C2163);

CornerTileLook Look(Rgb rim, double rimAlpha, Rgb face, double faceAlpha) {
  return {kRim, rim, rimAlpha, Lighter(face, 0.18), face, face, faceAlpha};
}

void DrawJellyTile(Canvas& c, int variant) {
  DrawCornerTile(c, variant, Look(kStrawberryDark, 0.7, kStrawberry, 0.42));
  // A soft shine along the sheet, where the sheet is.
  cairo_t* cr = c.cr;
  CornerAreaPath(cr, variant + 1, kRim + 6);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_arc(cr, kCell * 0.3, kCell * 0.3, kCell * 0.35, 0, 2 * kPi);
  cairo_fill(cr);
}

void DrawJamTile(Canvas& c, int variant) {
  DrawCornerTile(c, variant, Look(kBlueberryDark, 0.98, kBlueberry, 0.95));
  // Whole berries in the jam, each with its shine, and a wet gloss over it all.
  cairo_t* cr = c.cr;
  CornerAreaPath(cr, variant + 1, kRim + 4);
  cairo_clip(cr);
  const double berries[][3] = {{34, 40, 11}, {92, 30, 8}, {70, 88, 12}, {22, 102, 7}, {110, 106, 9}};
  for (const auto& b : berries) {
    cairo_arc(cr, b[0], b[1], b[2], 0, 2 * kPi);
    Set(cr, kBlueberryDark, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.3, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.1);
  cairo_arc(cr, kCell * 0.35, kCell * 0.25, kCell * 0.3, 0, 2 * kPi);
  cairo_fill(cr);
}

// The second point: a thicker, darker layer of jelly on the cell.
void DrawJellySecondPoint(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 10, 10, kCell - 20, kCell - 20, 26);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, kCell - 10);
  Stop(g, 0, kStrawberry, 0.5);
  Stop(g, 1, kStrawberryDark, 0.55);
  FillWith(cr, g, true);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(kStrawberryDark, 0.2), 0.55);
  cairo_stroke(cr);
  RoundedRect(cr, 22, 18, kCell - 56, 18, 9);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
  cairo_fill(cr);
}

// A diner order slip: cream paper with torn edges, a coral header, the order's lines and
// a teal "paid" stamp.
void DrawTicket(Canvas& c) {
  cairo_t* cr = c.cr;
  const double x0 = 14, x1 = c.w - 14, y0 = 16, y1 = c.h - 16;
  auto paper = [&](cairo_t* p) {
    cairo_move_to(p, x0, y0);
    const int teeth = 8;
    const double step = (x1 - x0) / teeth;
    for (int i = 0; i < teeth; ++i) {
      cairo_line_to(p, x0 + step * (i + 0.5), y0 + 8);
      cairo_line_to(p, x0 + step * (i + 1), y0);
    }
    cairo_line_to(p, x1, y1);
    for (int i = teeth - 1; i >= 0; --i) {
      cairo_line_to(p, x0 + step * (i + 0.5), y1 - 8);
      cairo_line_to(p, x0 + step * i, y1);
    }
    cairo_close_path(p);
  };
  SoftShadow(cr, c.w, c.h, paper, 3, 5, 8, kInk, 0.35);
  paper(cr);
  FillVertical(cr, y0, y1, kPanel, kCream, true);
  cairo_set_line_width(cr, 3);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
  // Header.
  cairo_rectangle(cr, x0 + 10, y0 + 22, x1 - x0 - 20, 34);
  Set(cr, kCoral);
  cairo_fill(cr);
  cairo_rectangle(cr, x0 + 24, y0 + 34, x1 - x0 - 48, 8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
  // The order's lines, each with its price.
  for (int i = 0; i < 5; ++i) {
    const double y = y0 + 82 + i * 26;
    RoundedRect(cr, x0 + 14, y, (x1 - x0) * (i % 2 ? 0.42 : 0.52), 7, 3.5);
    Set(cr, kInk, 0.55);
    cairo_fill(cr);
    RoundedRect(cr, x1 - 38, y, 24, 7, 3.5);
    Set(cr, kInk, 0.4);
    cairo_fill(cr);
  }
  // Total rule and the stamp.
  cairo_move_to(cr, x0 + 12, y1 - 56);
  cairo_line_to(cr, x1 - 12, y1 - 56);
  cairo_set_line_width(cr, 2);
  const double dash[] = {6, 4};
  cairo_set_dash(cr, dash, 2, 0);
  Set(cr, kInk, 0.5);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_arc(cr, (x0 + x1) / 2, y1 - 30, 17, 0, 2 * kPi);
  cairo_set_line_width(cr, 4);
  Set(cr, kTeal, 0.85);
  cairo_stroke(cr);
  cairo_move_to(cr, (x0 + x1) / 2 - 8, y1 - 30);
  cairo_line_to(cr, (x0 + x1) / 2 - 2, y1 - 23);
  cairo_line_to(cr, (x0 + x1) / 2 + 9, y1 - 38);
  cairo_stroke(cr);
}

// A splash: a round blob with drops flung around it.
void DrawSplash(Canvas& c, Rgb color, double alpha) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  cairo_arc(cr, cx, cy, c.w * 0.22, 0, 2 * kPi);
  Set(cr, color, alpha);
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * kPi / 7 + 0.3;
    const double d = c.w * (0.3 + 0.06 * (i % 3));
    cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, c.w * (0.05 + 0.02 * (i % 2)), 0, 2 * kPi);
    Set(cr, Lighter(color, 0.15), alpha);
    cairo_fill(cr);
  }
  cairo_arc(cr, cx - c.w * 0.07, cy - c.h * 0.07, c.w * 0.07, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

std::vector<SpriteDef> LayerSprites() {
  std::vector<SpriteDef> defs;
  for (int v = 0; v < 15; ++v) {
    defs.push_back({"board/jelly_" + std::to_string(v), kCell, kCell, [v](Canvas& c) { DrawJellyTile(c, v); }});
    defs.push_back({"board/jam_" + std::to_string(v), kCell, kCell, [v](Canvas& c) { DrawJamTile(c, v); }});
  }
  defs.push_back({"board/jelly_second_point", kCell, kCell, DrawJellySecondPoint});
  defs.push_back({"board/ticket", kCell, kCell * 2, DrawTicket});
  defs.push_back({"board/jelly_splash", kCell, kCell, [](Canvas& c) { DrawSplash(c, kStrawberry, 0.8); }});
  defs.push_back({"board/jam_splat", kCell, kCell, [](Canvas& c) { DrawSplash(c, kBlueberry, 0.9); }});
  return defs;
}

const bool kRegistered = Register(LayerSprites());

}  // namespace
}  // namespace sprites
