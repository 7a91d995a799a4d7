// Board objects, 128 px per cell: the ice time bomb in each chip colour (a frosted bomb
// with its chip's silhouette inside and a dark disc where its counter is written), the
// treat in a box and its crate with a peephole, the chocolate duck with a bite more per
// lost health, the coconut and the marks each hit knocks off it, the rubbish cup emptier
// per lost health, and the scraps of their effects.

#include <cmath>
#include <string>

#include "board_art.h"

namespace sprites {
namespace {

constexpr int kCell = 128;
constexpr Rgb kFrost = Hex(0xDDF6FF);
constexpr Rgb kFrostEdge = Hex(0x7CC8E8);
constexpr Rgb kChocolate = Hex(0x7A4A2A);
constexpr Rgb kChocolateDark = Hex(0x4A2A16);
constexpr Rgb kCoconut = Hex(0x8A5A35);
constexpr Rgb kPaper = Hex(0xF3E6CF);

}  // namespace

void DrawIceBomb(Canvas& c, Rgb color, const std::function<void(cairo_t*, double, double)>& mark) {
  cairo_t* cr = c.cr;
  const double cx = kCell / 2.0, cy = kCell / 2.0 + 6, r = 46;
  // The frozen fuse: an icicle cap on top.
  cairo_move_to(cr, cx - 12, cy - r + 4);
  cairo_line_to(cr, cx - 8, cy - r - 16);
  cairo_line_to(cr, cx + 8, cy - r - 16);
  cairo_line_to(cr, cx + 12, cy - r + 4);
  cairo_close_path(cr);
  FillVertical(cr, cy - r - 16, cy - r + 4, kFrost, kFrostEdge, true);
  Outline(cr, 3);
  cairo_move_to(cr, cx, cy - r - 16);
  cairo_curve_to(cr, cx + 4, cy - r - 26, cx + 14, cy - r - 24, cx + 16, cy - r - 32);
  cairo_set_line_width(cr, 4);
  Set(cr, kFrostEdge);
  cairo_stroke(cr);
  // The body in the chip's colour under a coat of frost.
  cairo_arc(cr, cx, cy + 4, r, 0, 2 * kPi);
  Set(cr, Darker(color, 0.45));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 14, cy - 16, 4, cx, cy, r);
  Stop(g, 0, Lighter(color, 0.55));
  Stop(g, 1, color);
  FillWith(cr, g, true);
  Outline(cr, 4);
  mark(cr, cx - 6, cy - 4);
  // Frost cracks along the rim.
  cairo_set_line_width(cr, 3);
  Set(cr, kFrost, 0.85);
  for (int i = 0; i < 5; ++i) {
    const double a = -2.4 + i * 0.45;
    cairo_move_to(cr, cx + std::cos(a) * (r - 3), cy + std::sin(a) * (r - 3));
    cairo_line_to(cr, cx + std::cos(a + 0.12) * (r - 14), cy + std::sin(a + 0.12) * (r - 14));
  }
  cairo_stroke(cr);
  Gloss(cr, cx - 14, cy - 20, 16, 9, 0.55);
  // The counter's disc (the number is written over it).
  cairo_arc(cr, cx + 22, cy + 21, 23, 0, 2 * kPi);
  Set(cr, Hex(0x1D5E78));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, kFrost);
  cairo_stroke(cr);
}

namespace {

// The chip's own silhouette inside, so that no player depends on colour alone.
void DrawChipIceBomb(Canvas& c, const ChipLook& chip) {
  DrawIceBomb(c, chip.color, [&chip](cairo_t* cr, double x, double y) {
    ChipPath(cr, chip.shape, x, y, 20);
    Set(cr, Lighter(chip.color, 0.7), 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Set(cr, Darker(chip.color, 0.35));
    cairo_stroke(cr);
  });
}

// A cupcake: the treat kept in a box.
void Cupcake(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - 26 * s, cy);
  cairo_line_to(cr, cx + 26 * s, cy);
  cairo_line_to(cr, cx + 18 * s, cy + 34 * s);
  cairo_line_to(cr, cx - 18 * s, cy + 34 * s);
  cairo_close_path(cr);
  FillVertical(cr, cy, cy + 34 * s, kTeal, Darker(kTeal, 0.25), true);
  Outline(cr, 3.5 * s);
  cairo_arc(cr, cx, cy - 2 * s, 28 * s, kPi, 2 * kPi);
  cairo_curve_to(cr, cx + 32 * s, cy + 6 * s, cx - 32 * s, cy + 6 * s, cx - 28 * s, cy - 2 * s);
  cairo_close_path(cr);
  FillVertical(cr, cy - 30 * s, cy + 6 * s, Hex(0xFBC4D8), Hex(0xF28DB5), true);
  Outline(cr, 3.5 * s);
  cairo_arc(cr, cx + 3 * s, cy - 32 * s, 8 * s, 0, 2 * kPi);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 3 * s);
}

void DrawItem(Canvas& c) { Cupcake(c.cr, kCell / 2.0, 58, 1.25); }

void DrawBoxWithItem(Canvas& c, int health) {
  DrawBox(c, health);
  cairo_t* cr = c.cr;
  // A round peephole with the treat inside.
  const double cx = kCell / 2.0, cy = kCell / 2.0 + 4;
  cairo_arc(cr, cx, cy, 24, 0, 2 * kPi);
  Set(cr, kDarkWood);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  Cupcake(cr, cx, cy + 2, 0.55);
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, 24, 0, 2 * kPi);
  Outline(cr, 4);
}

void DuckPath(cairo_t* cr) {
  // Body, tail and head of a sitting duck, facing left.
  cairo_move_to(cr, 22, 84);
  cairo_curve_to(cr, 22, 108, 100, 112, 110, 80);
  cairo_line_to(cr, 118, 62);
  cairo_curve_to(cr, 100, 70, 88, 66, 80, 62);
  cairo_curve_to(cr, 90, 44, 80, 18, 58, 18);
  cairo_curve_to(cr, 38, 18, 30, 38, 38, 56);
  cairo_curve_to(cr, 28, 62, 22, 72, 22, 84);
  cairo_close_path(cr);
}

void DrawChocolateDuck(Canvas& c, int health) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, 0, 6);
  DuckPath(cr);
  Set(cr, kChocolateDark);
  cairo_fill(cr);
  cairo_restore(cr);
  DuckPath(cr);
  FillVertical(cr, 18, 112, Lighter(kChocolate, 0.2), kChocolate, true);
  Outline(cr, 4);
  // Beak, eye and wing.
  cairo_move_to(cr, 38, 40);
  cairo_line_to(cr, 16, 46);
  cairo_line_to(cr, 38, 52);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  cairo_arc(cr, 54, 36, 5, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  cairo_move_to(cr, 56, 78);
  cairo_curve_to(cr, 70, 66, 92, 72, 96, 84);
  cairo_set_line_width(cr, 4);
  Set(cr, kChocolateDark);
  cairo_stroke(cr);
  Gloss(cr, 52, 28, 12, 6, 0.35);
  // Bites: none when whole, one more per lost point; each leaves a darker bitten edge.
  const double bites[][3] = {{110, 62, 20}, {34, 104, 19}};
  for (int i = 0; i < 3 - health && i < 2; ++i) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, bites[i][0], bites[i][1], bites[i][2], 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_save(cr);
    DuckPath(cr);
    cairo_clip(cr);
    cairo_arc(cr, bites[i][0], bites[i][1], bites[i][2] + 2, 0, 2 * kPi);
    cairo_set_line_width(cr, 6);
    Set(cr, kChocolateDark);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void DrawCocos(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = kCell / 2.0, cy = kCell / 2.0 + 4, r = 48;
  cairo_arc(cr, cx, cy + 5, r, 0, 2 * kPi);
  Set(cr, Darker(kCoconut, 0.45));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 16, cy - 18, 6, cx, cy, r);
  Stop(g, 0, Lighter(kCoconut, 0.3));
  Stop(g, 1, kCoconut);
  FillWith(cr, g, true);
  Outline(cr, 4);
  // Fibres.
  cairo_set_line_width(cr, 2.5);
  Set(cr, Darker(kCoconut, 0.3), 0.8);
  for (int i = 0; i < 12; ++i) {
    const double a = i * 2 * kPi / 12 + 0.2;
    const double d = r * (0.35 + 0.4 * ((i * 7) % 5) / 5.0);
    cairo_move_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
    cairo_line_to(cr, cx + std::cos(a + 0.25) * (d + 9), cy + std::sin(a + 0.25) * (d + 9));
  }
  cairo_stroke(cr);
  // Its three eyes.
  for (const auto& e : {std::pair{cx - 12, cy + 10}, std::pair{cx + 12, cy + 10}, std::pair{cx, cy + 26}}) {
    cairo_arc(cr, e.first, e.second, 6, 0, 2 * kPi);
    Set(cr, Darker(kCoconut, 0.6));
    cairo_fill(cr);
  }
  Gloss(cr, cx - 16, cy - 22, 14, 7, 0.3);
}

// A flake of white coconut flesh: what each hit knocks off.
void DrawCocosMark(Canvas& c) {
  cairo_t* cr = c.cr;
  const double s = c.w / 64.0;
  cairo_move_to(cr, 10 * s, 44 * s);
  cairo_curve_to(cr, 12 * s, 20 * s, 36 * s, 6 * s, 54 * s, 14 * s);
  cairo_curve_to(cr, 50 * s, 34 * s, 34 * s, 54 * s, 10 * s, 44 * s);
  cairo_close_path(cr);
  FillVertical(cr, 6 * s, 54 * s, kPanel, kCream, true);
  Outline(cr, 3 * s);
  cairo_move_to(cr, 50 * s, 16 * s);
  cairo_curve_to(cr, 46 * s, 30 * s, 32 * s, 44 * s, 14 * s, 42 * s);
  cairo_set_line_width(cr, 4 * s);
  Set(cr, kCoconut);
  cairo_stroke(cr);
}

void Scrap(cairo_t* cr, double x, double y, double r, double turn) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_move_to(cr, -r, -r * 0.6);
  cairo_line_to(cr, r * 0.2, -r);
  cairo_line_to(cr, r, -r * 0.2);
  cairo_line_to(cr, r * 0.6, r * 0.8);
  cairo_line_to(cr, -r * 0.5, r);
  cairo_close_path(cr);
  Set(cr, kPaper);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  cairo_restore(cr);
}

// A take-away cup of rubbish: 3 overflowing, 1 only a scrap left at the top.
void DrawRubbishCup(Canvas& c, int health) {
  cairo_t* cr = c.cr;
  const double top = 44, bottom = 118;
  // Health 1 keeps only the first scrap, 2 the first three.
  const double scraps[][4] = {{64, 32, 14, 0.3}, {44, 30, 13, 1.2}, {84, 28, 13, 2.1},
                              {54, 16, 12, 0.9}, {76, 14, 12, 2.6}, {64, 8, 10, 0.5}};
  const int shown = health >= 3 ? 6 : health == 2 ? 3 : 1;
  for (int i = 0; i < shown; ++i) Scrap(cr, scraps[i][0], scraps[i][1], scraps[i][2], scraps[i][3]);
  cairo_move_to(cr, 28, top);
  cairo_line_to(cr, 100, top);
  cairo_line_to(cr, 90, bottom);
  cairo_line_to(cr, 38, bottom);
  cairo_close_path(cr);
  FillVertical(cr, top, bottom, Lighter(kCoral, 0.2), Darker(kCoral, 0.15), true);
  Outline(cr, 4);
  cairo_rectangle(cr, 33, 66, 62, 18);
  Set(cr, kPanel, 0.9);
  cairo_fill(cr);
  RoundedRect(cr, 22, top - 8, 84, 12, 5);
  Set(cr, Darker(kCoral, 0.3));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  Gloss(cr, 44, 90, 6, 18, 0.3);
}

void DrawIceShard(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a - 0.15) * 18, cy + std::sin(a - 0.15) * 18);
    cairo_line_to(cr, cx + std::cos(a) * 50, cy + std::sin(a) * 50);
    cairo_line_to(cr, cx + std::cos(a + 0.15) * 18, cy + std::sin(a + 0.15) * 18);
    cairo_close_path(cr);
  }
  Set(cr, kFrost, 0.95);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  Set(cr, kFrostEdge);
  cairo_stroke(cr);
}

std::vector<SpriteDef> ObjectSprites() {
  std::vector<SpriteDef> defs;
  for (const ChipLook& chip : kChips)
    defs.push_back(
        {std::string("board/ice_bomb_") + chip.name, kCell, kCell, [chip](Canvas& c) { DrawChipIceBomb(c, chip); }});
  defs.push_back({"board/item_in_box", kCell, kCell, DrawItem});
  for (int h = 1; h <= 3; ++h) {
    defs.push_back(
        {"board/box_with_item_" + std::to_string(h), kCell, kCell, [h](Canvas& c) { DrawBoxWithItem(c, h); }});
    defs.push_back(
        {"board/chocolate_duck_" + std::to_string(h), kCell, kCell, [h](Canvas& c) { DrawChocolateDuck(c, h); }});
    defs.push_back({"board/rubbish_cup_" + std::to_string(h), kCell, kCell, [h](Canvas& c) { DrawRubbishCup(c, h); }});
  }
  defs.push_back({"board/cocos", kCell, kCell, DrawCocos});
  defs.push_back({"board/cocos_mark", 64, 64, DrawCocosMark});
  defs.push_back({"board/ice_shard", kCell, kCell, DrawIceShard});
  defs.push_back({"board/rubbish_scrap", 64, 64, [](Canvas& c) { Scrap(c.cr, 32, 32, 22, 0.4); }});
  return defs;
}

const bool kRegistered = Register(ObjectSprites());

}  // namespace

void DrawRubbishCupGoal(Canvas& c) { DrawRubbishCup(c, 3); }
void DrawItemInBoxGoal(Canvas& c) { DrawItem(c); }

}  // namespace sprites
