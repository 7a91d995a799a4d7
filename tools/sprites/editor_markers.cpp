// The level editor's own markers, 128 px per cell, for what a level holds but the board
// never shows as such: a chip whose colour is drawn at load (a question mark on a cream
// chip ringed by the seven colours), the same chip drawn from a generator's table (in that
// generator's colour in the generators panel, its id on a badge), and the ice time bomb
// of random colour.

#include <string>

#include "board_art.h"

namespace sprites {
namespace {

constexpr int kCell = 128;
constexpr Rgb kUnknown = Hex(0xEADCC4);

// The generators panel names generators 0 to 4 by these colours (red, green, blue,
// yellow, magenta, softened to the board's look) and every later one by white.
constexpr Rgb kGeneratorColors[] = {Hex(0xE8474C), Hex(0x5CC45A), Hex(0x3D7FE0), Hex(0xFFE04A), Hex(0xD24FC8)};
constexpr int kGeneratorVariants = 8;

void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
                 double outlineWidth) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, outlineWidth);
  Set(cr, outline);
  cairo_stroke_preserve(cr);
  Set(cr, fill);
  cairo_fill(cr);
}

// A round chip of `body` with a question mark: its colour is not the level file's to say.
void DrawUnknownChip(Canvas& c, Rgb body) {
  DrawChip(c, ChipShape::Circle, body);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3;
  CentredText(cr, "?", cx, cy + 2, 62, kPanel, kInk, 8);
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
  CentredText(cr, std::to_string(generator), bx, by, 26, kInk, kPanel, 1);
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
    CentredText(cr, "?", x, y + 1, 22, kInk, kPanel, 1);
  });
}

std::vector<SpriteDef> EditorMarkers() {
  std::vector<SpriteDef> defs{{"editor/random_chip", kCell, kCell, DrawRandomChip},
                              {"editor/ice_bomb_random", kCell, kCell, DrawRandomIceBomb}};
  for (int g = 0; g < kGeneratorVariants; ++g)
    defs.push_back({"editor/random_chip_generator_" + std::to_string(g), kCell, kCell,
                    [g](Canvas& c) { DrawGeneratorChip(c, g); }});
  return defs;
}

const bool kRegistered = Register(EditorMarkers());

}  // namespace
}  // namespace sprites
