// The goal icons of the special-block goals: one special, any special, and two specials
// swapped together (the two drawn overlapping, the first behind).

#include <string>
#include <vector>

#include "board_art.h"

namespace sprites {

namespace {

constexpr int kIcon = 128;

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

std::vector<SpriteDef> Definitions() {
  std::vector<SpriteDef> defs;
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
