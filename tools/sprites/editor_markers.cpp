// The level editor's own markers, 128 px per cell, for what a level holds but the board
// never shows as such: a chip whose colour is drawn at load (a question mark on a cream
// chip ringed by the seven colours), the same chip drawn from a generator's table (in that
// generator's colour in the generators panel, its id on a badge), and the ice time bomb
// of random colour; and the palette's icons of the tools that place no board picture of
// their own (clearing a layer or the blocks, spawn points, the chip-down fill).

#include <functional>
#include <string>

#include "board_art.h"
#include "meta_art.h"

namespace sprites {
namespace {

constexpr int kCell = 128;
constexpr Rgb kUnknown = Hex(0xEADCC4);

// The generators panel names generators 0 to 4 by these colours (red, green, blue,
// yellow, magenta, softened to the board's look) and every later one by white.
constexpr Rgb kGeneratorColors[] = {Hex(0xE8474C), Hex(0x5CC45A), Hex(0x3D7FE0), Hex(0xFFE04A), Hex(0xD24FC8)};
constexpr int kGeneratorVariants = 8;

// A round chip of `body` with a question mark: its colour is not the level file's to say.
void DrawUnknownChip(Canvas& c, Rgb body) {
  DrawChip(c, ChipShape::Circle, body);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3;
  MetaLabel(cr, "?", cx, cy + 2, 62, kPanel, kInk, 8);
}

void DrawRandomChip(Canvas& c) {
  DrawUnknownChip(c, kUnknown);
  // The seven colours it may take, round its rim.
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3, r = c.w * 0.3;
  for (int i = 0; i < 7; ++i) {
    const double a = -kPi / 2 + (i + 0.5) * 2 * kPi / 7;
    cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), 6.5, 0, 2 * kPi);
    Set(cr, kRainbow[i]);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
}

void DrawGeneratorChip(Canvas& c, int generator) {
  DrawUnknownChip(c, generator < 5 ? kGeneratorColors[generator] : kPanel);
  // The generator's id on a badge at the lower right, for generators past the colours.
  cairo_t* cr = c.cr;
  const double bx = c.w * 0.77, by = c.h * 0.77;
  cairo_arc(cr, bx, by, 19, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 3.5);
  MetaLabel(cr, std::to_string(generator), bx, by, 26, kInk, kPanel, 1);
}

void DrawRandomIceBomb(Canvas& c) {
  DrawIceBomb(c, Hex(0xA9C7D6), [](cairo_t* cr, double x, double y) {
    // The colours it may take as a ring of wedges round a question mark.
    for (int i = 0; i < 7; ++i) {
      cairo_move_to(cr, x, y);
      cairo_arc(cr, x, y, 21, -kPi / 2 + i * 2 * kPi / 7, -kPi / 2 + (i + 1) * 2 * kPi / 7);
      cairo_close_path(cr);
      Set(cr, kRainbow[i]);
      cairo_fill(cr);
    }
    cairo_arc(cr, x, y, 21, 0, 2 * kPi);
    Outline(cr, 2.5);
    cairo_arc(cr, x, y, 13, 0, 2 * kPi);
    Set(cr, kPanel);
    cairo_fill(cr);
    MetaLabel(cr, "?", x, y + 1, 22, kInk, kPanel, 1);
  });
}

// A teal arrow pointing down, from (cx, top) to (cx, top + length): what spawns falls in.
void DownArrow(cairo_t* cr, double cx, double top, double length) {
  const double head = length * 0.45, half = length * 0.32, shaft = length * 0.13;
  cairo_move_to(cr, cx - shaft, top);
  cairo_line_to(cr, cx + shaft, top);
  cairo_line_to(cr, cx + shaft, top + length - head);
  cairo_line_to(cr, cx + half, top + length - head);
  cairo_line_to(cr, cx, top + length);
  cairo_line_to(cr, cx - half, top + length - head);
  cairo_line_to(cr, cx - shaft, top + length - head);
  cairo_close_path(cr);
  FillVertical(cr, top, top + length, Lighter(kTeal, 0.25), Darker(kTeal, 0.1), true);
  Outline(cr, 4);
}

// A coral cross over the lower right: what the tool takes away.
void RemovalCross(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.32);
  Set(cr, kPanel);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx - r * 0.45, cy - side * r * 0.45);
    cairo_line_to(cr, cx + r * 0.45, cy + side * r * 0.45);
  }
  cairo_stroke(cr);
}

// Draws `draw` (a cell-sized picture) shrunk by `k` about the point (x, y) of the canvas.
void Shrunk(Canvas& c, double x, double y, double k, const std::function<void(Canvas&)>& draw) {
  cairo_save(c.cr);
  cairo_translate(c.cr, x, y);
  cairo_scale(c.cr, k, k);
  draw(c);
  cairo_restore(c.cr);
}

// A pane of the board's ice (the top layer) with the cross.
void DrawLayerClearingTool(Canvas& c) {
  Shrunk(c, 4, 4, 0.8, [](Canvas& k) { DrawIce(k, 3); });
  RemovalCross(c.cr, 94, 94, 26);
}

// Three chips in a row with the cross: every solid block of the cell goes.
void DrawBlocksClearingTool(Canvas& c) {
  Shrunk(c, -6, 10, 0.55, [](Canvas& k) { DrawChip(k, kChips[0].shape, kChips[0].color); });
  Shrunk(c, 30, 0, 0.55, [](Canvas& k) { DrawChip(k, kChips[5].shape, kChips[5].color); });
  Shrunk(c, 56, 12, 0.5, [](Canvas& k) { DrawBox(k, 3); });
  RemovalCross(c.cr, 94, 94, 26);
}

void DrawSpecialSpawningTool(Canvas& c) {
  DownArrow(c.cr, 30, 10, 56);
  Shrunk(c, 34, 40, 0.68, [](Canvas& k) { DrawSpecial(k, SpecialLook::RocketVertical); });
}

void DrawChipDownTool(Canvas& c) {
  DownArrow(c.cr, 30, 10, 56);
  Shrunk(c, 34, 40, 0.68, [](Canvas& k) { DrawUnknownChip(k, kUnknown); });
}

void DrawBoosterSpawningTool(Canvas& c) {
  DownArrow(c.cr, 30, 10, 56);
  Shrunk(c, 34, 40, 0.68, [](Canvas& k) { DrawSpecial(k, SpecialLook::SmallBomb); });
}

std::vector<SpriteDef> EditorMarkers() {
  std::vector<SpriteDef> defs{{"editor/random_chip", kCell, kCell, DrawRandomChip},
                              {"editor/ice_bomb_random", kCell, kCell, DrawRandomIceBomb},
                              {"editor/tool_layer_clearing", kCell, kCell, DrawLayerClearingTool},
                              {"editor/tool_blocks_clearing", kCell, kCell, DrawBlocksClearingTool},
                              {"editor/tool_special_spawning", kCell, kCell, DrawSpecialSpawningTool},
                              {"editor/tool_chip_down", kCell, kCell, DrawChipDownTool},
                              {"editor/tool_booster_spawning", kCell, kCell, DrawBoosterSpawningTool}};
  for (int g = 0; g < kGeneratorVariants; ++g)
    defs.push_back({"editor/random_chip_generator_" + std::to_string(g), kCell, kCell,
                    [g](Canvas& c) { DrawGeneratorChip(c, g); }});
  return defs;
}

const bool kRegistered = Register(EditorMarkers());

}  // namespace
}  // namespace sprites
