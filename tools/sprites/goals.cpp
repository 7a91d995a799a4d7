// The goals panel at the top of the level (a wooden board with a cream inner field,
// the moves plate and the level badge in each difficulty's colour, cream goal slots,
// the done tick) and the goal icons the board's own pieces do not already give: the
// layers, the collectables, the coin, one special, any special, and two specials
// swapped together (the two drawn overlapping, the first behind). Icons that show a
// board piece draw that piece's own drawing, so the goal and the board always match.
//
// Sections:
//   drawing helpers     another sprite drawn into this one, an outlined body
//   the panel           the board, moves plate, level badge, slots and the done tick
//   layers              one icon per layer and collectable kind
//   specials and pairs  one special, any special, two swapped together
//   the sprite list     every goal sprite by name

#include <cstdio>
#include <string>
#include <vector>

#include "board_art.h"

namespace sprites {
namespace {

// ---- drawing helpers ----

constexpr int kIcon = 128;

// A shape with a soft shadow, a top-lit fill of `color` and an ink outline.
void Body(Canvas& c, const std::function<void(cairo_t*)>& path, Rgb color, double outline = 4) {
  cairo_t* cr = c.cr;
  SoftShadow(cr, c.w, c.h, path, 0, 5, 4, kInk, 0.28);
  path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  FillVertical(cr, y0, y1, Lighter(color, 0.28), color, 0.55, Darker(color, 0.22), true);
  Outline(cr, outline);
}

// ---- the panel ----

// The board: dark wood rim of the difficulty's tint, a lighter wood face and a cream
// field inside; nine-slice 48 px.
void DrawPanel(Canvas& c, Rgb tone) {
  cairo_t* cr = c.cr;
  const Rgb rim = Mix(kDarkWood, tone, 0.35);
  auto outer = [](cairo_t* t) { RoundedRect(t, 8, 6, 144, 140, 40); };
  SoftShadow(cr, c.w, c.h, outer, 0, 8, 6, kInk, 0.35);
  outer(cr);
  FillVertical(cr, 6, 146, Lighter(rim, 0.15), Darker(rim, 0.2), true);
  Outline(cr, 3);
  RoundedRect(cr, 16, 13, 128, 124, 32);
  FillVertical(cr, 13, 137, Lighter(kWood, 0.18), Darker(kWood, 0.1));
  // Grain along the face.
  cairo_set_line_width(cr, 2);
  for (double y : {24.0, 31.0, 122.0, 129.0}) {
    cairo_move_to(cr, 30, y);
    cairo_curve_to(cr, 60, y - 2, 100, y + 2, 130, y);
  }
  Set(cr, Darker(kWood, 0.3), 0.35);
  cairo_stroke(cr);
  RoundedRect(cr, 28, 38, 104, 76, 22);
  FillVertical(cr, 38, 114, Lighter(kCream, 0.3), kCream);
  cairo_set_line_width(cr, 3);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
}

// The round moves plate in the difficulty's colour, with a cream ring and a gloss.
void DrawMovesPlate(Canvas& c, Rgb tone) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3, r = c.w / 2.0 - 12;
  Body(
      c, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, tone);
  cairo_arc(cr, cx, cy, r - 11, 0, 2 * kPi);
  cairo_set_line_width(cr, 5);
  Set(cr, kCream, 0.75);
  cairo_stroke(cr);
  Gloss(cr, cx - r * 0.3, cy - r * 0.5, r * 0.45, r * 0.2, 0.35);
}

// A pill for the level number; nine-slice 34 px ends.
void DrawLevelBadge(Canvas& c, Rgb tone) {
  const double h = c.h - 12;
  Body(
      c, [&](cairo_t* t) { RoundedRect(t, 6, 4, c.w - 12, h, h / 2); }, tone, 3);
}

// A cream well for one goal.
void DrawSlot(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 6, 6, c.w - 12, c.h - 12, 26);
  FillVertical(cr, 6, c.h - 6, Darker(kCream, 0.06), Lighter(kCream, 0.4), true);
  cairo_set_line_width(cr, 3);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
  // An inner shade along the top, as if pressed into the board.
  RoundedRect(cr, 9, 9, c.w - 18, 18, 9);
  Set(cr, kDarkWood, 0.1);
  cairo_fill(cr);
}

// A green disc with a white tick: the goal is met.
void DrawDoneTick(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 2, r = c.w / 2.0 - 8;
  Body(
      c, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, kGreen);
  cairo_move_to(cr, cx - r * 0.48, cy + r * 0.02);
  cairo_line_to(cr, cx - r * 0.12, cy + r * 0.38);
  cairo_line_to(cr, cx + r * 0.5, cy - r * 0.34);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, r * 0.34);
  Set(cr, kInk, 0.55);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, r * 0.22);
  Set(cr, kPanel);
  cairo_stroke(cr);
  Gloss(cr, cx - r * 0.3, cy - r * 0.5, r * 0.4, r * 0.18, 0.4);
}

// ---- layers ----

// A pink translucent jelly square with a wobbly top and a highlight.
void DrawJelly(Canvas& c) {
  cairo_t* cr = c.cr;
  const Rgb pink = Hex(0xF27BA8);
  auto shape = [](cairo_t* t) {
    cairo_move_to(t, 20, 40);
    cairo_curve_to(t, 40, 24, 56, 34, 64, 28);
    cairo_curve_to(t, 76, 20, 92, 30, 108, 36);
    cairo_line_to(t, 110, 100);
    cairo_curve_to(t, 108, 110, 100, 112, 92, 112);
    cairo_line_to(t, 36, 112);
    cairo_curve_to(t, 26, 112, 18, 108, 18, 98);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, shape, 0, 5, 4, kInk, 0.25);
  shape(cr);
  FillVertical(cr, 24, 112, Lighter(pink, 0.35), pink, 0.6, Darker(pink, 0.18), true);
  Outline(cr, 4, Darker(pink, 0.55));
  Gloss(cr, 46, 48, 18, 8, 0.6);
  cairo_arc(cr, 88, 84, 6, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

// Three purple jam blobs.
void DrawJam(Canvas& c) {
  const Rgb jam = Hex(0x8E3FA8);
  const double blobs[][3] = {{46, 74, 30}, {82, 66, 26}, {70, 96, 20}};
  for (const auto& b : blobs)
    Body(
        c, [&](cairo_t* t) { cairo_arc(t, b[0], b[1], b[2], 0, 2 * kPi); }, jam);
  for (const auto& b : blobs) Gloss(c.cr, b[0] - b[2] * 0.3, b[1] - b[2] * 0.45, b[2] * 0.4, b[2] * 0.18, 0.5);
}

// A short stack of pancakes with butter and an amber honey drip.
void DrawPancakes(Canvas& c) {
  cairo_t* cr = c.cr;
  const Rgb cake = Hex(0xE9B36A);
  for (int i = 0; i < 3; ++i) {
    const double y = 92 - i * 18;
    Body(
        c,
        [&](cairo_t* t) {
          cairo_save(t);
          cairo_translate(t, 64, y);
          cairo_scale(t, 46, 14);
          cairo_arc(t, 0, 0, 1, 0, 2 * kPi);
          cairo_restore(t);
        },
        cake, 3);
  }
  // Honey over the top.
  cairo_move_to(cr, 26, 52);
  cairo_curve_to(cr, 40, 40, 88, 40, 102, 52);
  cairo_line_to(cr, 98, 62);
  cairo_curve_to(cr, 94, 76, 88, 76, 86, 62);
  cairo_curve_to(cr, 70, 66, 56, 66, 44, 62);
  cairo_curve_to(cr, 42, 78, 34, 78, 32, 62);
  cairo_close_path(cr);
  Set(cr, Hex(0xF2A93B), 0.92);
  cairo_fill_preserve(cr);
  Outline(cr, 3, Darker(Hex(0xF2A93B), 0.45));
  RoundedRect(cr, 54, 38, 20, 12, 4);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
}

// A blue admission ticket with a notched edge and a star.
void DrawTicket(Canvas& c) {
  cairo_t* cr = c.cr;
  const Rgb blue = kBlue;
  auto shape = [](cairo_t* t) {
    RoundedRect(t, 16, 34, 96, 62, 10);
    cairo_new_sub_path(t);
    cairo_arc_negative(t, 16, 65, 10, kPi / 2, -kPi / 2);
    cairo_new_sub_path(t);
    cairo_arc(t, 112, 65, 10, kPi / 2, 3 * kPi / 2);
  };
  cairo_save(cr);
  cairo_translate(cr, 64, 64);
  cairo_rotate(cr, -0.18);
  cairo_translate(cr, -64, -64);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Body(c, shape, blue);
  const double dash[] = {6, 6};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 84, 40);
  cairo_line_to(cr, 84, 90);
  cairo_set_line_width(cr, 3);
  Set(cr, kPanel, 0.8);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  StarPath(cr, 50, 66, 17, 7);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  cairo_restore(cr);
}

// A silver salver with a coin knocked off it.
void DrawSalverCoin(Canvas& c) {
  cairo_t* cr = c.cr;
  Body(
      c,
      [](cairo_t* t) {
        cairo_save(t);
        cairo_translate(t, 60, 92);
        cairo_scale(t, 46, 16);
        cairo_arc(t, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(t);
      },
      kSteel);
  DrawSprite(c, "currency/coin", 74, 54, 78);
  (void)cr;
}

// A round hole with the collector heading into it.
void DrawHole(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, 64, 86);
  cairo_scale(cr, 50, 20);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, kDarkWood);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  DrawSprite(c, "board/collector", 64, 58, 84);
}

// A chocolate duck: a brown rubber-duck silhouette with a butter beak.
void DrawChocolateDuck(Canvas& c) {
  cairo_t* cr = c.cr;
  const Rgb choc = Hex(0x7A4A2C);
  Body(
      c,
      [](cairo_t* t) {
        cairo_move_to(t, 22, 78);
        cairo_curve_to(t, 22, 112, 104, 116, 108, 80);
        cairo_curve_to(t, 110, 66, 96, 64, 88, 70);
        cairo_curve_to(t, 96, 52, 90, 26, 68, 26);
        cairo_curve_to(t, 48, 26, 40, 46, 48, 64);
        cairo_curve_to(t, 36, 62, 22, 66, 22, 78);
        cairo_close_path(t);
      },
      choc);
  cairo_move_to(cr, 46, 42);
  cairo_curve_to(cr, 30, 40, 24, 48, 26, 52);
  cairo_curve_to(cr, 34, 54, 42, 52, 48, 50);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  cairo_arc(cr, 62, 40, 5, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  Gloss(cr, 70, 34, 12, 5, 0.4);
}

// A coconut half with a white mark.
void DrawCocosMark(Canvas& c) {
  cairo_t* cr = c.cr;
  const Rgb shell = Hex(0x8A5A3A);
  Body(
      c, [](cairo_t* t) { cairo_arc(t, 64, 66, 44, 0, 2 * kPi); }, shell);
  cairo_arc(cr, 64, 66, 30, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  StarPath(cr, 64, 67, 17, 7);
  Set(cr, kCoral);
  cairo_fill(cr);
}

// A measuring tape's reel with its tongue pulled out.
void DrawRoulette(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 62, 76, 56, 18, 4);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  for (double x = 70; x < 114; x += 8) {
    cairo_move_to(cr, x, 76);
    cairo_line_to(cr, x, 84);
  }
  cairo_set_line_width(cr, 2);
  Set(cr, kInk);
  cairo_stroke(cr);
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 14, 34, 64, 64, 18); }, kCoral);
  cairo_arc(cr, 46, 66, 14, 0, 2 * kPi);
  Set(cr, kSteel);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
}

// ---- specials and pairs ----

// A special drawn on its own canvas and laid in at `scale`, centred on (cx, cy).
void Piece(Canvas& c, SpecialLook look, double cx, double cy, double scale) {
  Canvas piece(kIcon, kIcon);
  DrawSpecial(piece, look);
  cairo_surface_flush(piece.surface);
  cairo_save(c.cr);
  cairo_translate(c.cr, cx - kIcon * scale / 2.0, cy - kIcon * scale / 2.0);
  cairo_scale(c.cr, scale, scale);
  cairo_set_source_surface(c.cr, piece.surface, 0, 0);
  cairo_paint(c.cr);
  cairo_restore(c.cr);
}

void Pair(Canvas& c, SpecialLook first, SpecialLook second) {
  Piece(c, first, 46, 46, 0.72);
  Piece(c, second, 82, 82, 0.72);
}

struct PairIcon {
  const char* name;
  SpecialLook first;
  SpecialLook second;
};

constexpr PairIcon kPairs[] = {
    {"bomb_rocket", SpecialLook::BigBomb, SpecialLook::RocketHorizontal},
    {"bomb_bomb", SpecialLook::BigBomb, SpecialLook::BigBomb},
    {"bomb_air", SpecialLook::BigBomb, SpecialLook::Airplane},
    {"rocket_rocket", SpecialLook::RocketVertical, SpecialLook::RocketHorizontal},
    {"rocket_air", SpecialLook::RocketVertical, SpecialLook::Airplane},
    {"air_air", SpecialLook::Airplane, SpecialLook::Airplane},
    {"rainbow_rainbow", SpecialLook::Rainbow, SpecialLook::Rainbow},
    {"rainbow_rocket", SpecialLook::Rainbow, SpecialLook::RocketHorizontal},
    {"rainbow_air", SpecialLook::Rainbow, SpecialLook::Airplane},
    {"rainbow_bomb", SpecialLook::Rainbow, SpecialLook::BigBomb},
};

// ---- the sprite list ----

std::vector<SpriteDef> Definitions() {
  std::vector<SpriteDef> defs;
  for (const DifficultyTone& tone : kDifficultyTones) {
    const Rgb color = tone.color;
    const std::string name = tone.name;
    defs.push_back({"goals/panel_" + name, 160, 152, [color](Canvas& c) { DrawPanel(c, color); }});
    defs.push_back({"goals/moves_plate_" + name, 196, 196, [color](Canvas& c) { DrawMovesPlate(c, color); }});
    defs.push_back({"goals/level_badge_" + name, 160, 70, [color](Canvas& c) { DrawLevelBadge(c, color); }});
  }
  defs.push_back({"goals/slot", 124, 176, DrawSlot});
  defs.push_back({"goals/done_tick", 96, 96, DrawDoneTick});

  auto icon = [&defs](const std::string& name, std::function<void(Canvas&)> draw) {
    defs.push_back({"goals/goal_" + name, kIcon, kIcon, std::move(draw)});
  };
  icon("jelly", DrawJelly);
  icon("jam", DrawJam);
  icon("pancakes", DrawPancakes);
  icon("ticket", DrawTicket);
  icon("salver_coin", DrawSalverCoin);
  icon("coin", [](Canvas& c) { DrawSprite(c, "currency/coin", 64, 64, 116); });
  icon("hole", DrawHole);
  icon("chocolate_duck", DrawChocolateDuck);
  icon("cocos_mark", DrawCocosMark);
  icon("roulette", DrawRoulette);
  // The room event's mark is its key token.
  icon("event_room_mark", [](Canvas& c) { DrawSprite(c, "currency/eventroomtoken", 64, 64, 116); });
  defs.push_back({"goals/goal_rocket", kIcon, kIcon, [](Canvas& c) { DrawSpecial(c, SpecialLook::RocketVertical); }});
  defs.push_back({"goals/goal_air", kIcon, kIcon, [](Canvas& c) { DrawSpecial(c, SpecialLook::Airplane); }});
  defs.push_back({"goals/goal_bomb", kIcon, kIcon, [](Canvas& c) { DrawSpecial(c, SpecialLook::BigBomb); }});
  defs.push_back({"goals/goal_rainbow", kIcon, kIcon, [](Canvas& c) { DrawSpecial(c, SpecialLook::Rainbow); }});
  // Any special: a rocket, a bomb and a rainbow together.
  defs.push_back({"goals/goal_boost_all", kIcon, kIcon, [](Canvas& c) {
                    Piece(c, SpecialLook::Rainbow, 64, 40, 0.62);
                    Piece(c, SpecialLook::BigBomb, 40, 84, 0.62);
                    Piece(c, SpecialLook::RocketVertical, 88, 84, 0.62);
                  }});
  for (const PairIcon& pair : kPairs) {
    const SpecialLook first = pair.first, second = pair.second;
    defs.push_back(
        {std::string("goals/goal_") + pair.name, kIcon, kIcon, [first, second](Canvas& c) { Pair(c, first, second); }});
  }
  return defs;
}

const bool kRegistered = Register(Definitions());

}  // namespace
}  // namespace sprites
