#pragma once
// The board's pieces as drawings other areas show too: the goal icons of the play-level
// window are the same chips and obstacles the board shows, so both come from here
// (drawn in board_blocks.cpp).

#include "sprite_kit.h"

namespace sprites {

// Each chip colour keeps its own silhouette, so no player depends on colour alone.
enum class ChipShape { Drop, Diamond, Leaf, Circle, Star, Heart, Square };

struct ChipLook {
  const char* name;
  ChipShape shape;
  Rgb color;
};

inline constexpr ChipLook kChips[] = {
    {"blue", ChipShape::Drop, Hex(0x3D7FE0)},    {"cyan", ChipShape::Diamond, Hex(0x36C9D9)},
    {"green", ChipShape::Leaf, Hex(0x5CC45A)},   {"orange", ChipShape::Circle, Hex(0xF59A3A)},
    {"purple", ChipShape::Star, Hex(0x9B5BD4)},  {"red", ChipShape::Heart, Hex(0xE8474C)},
    {"yellow", ChipShape::Square, Hex(0xFFD166)}};

// The colour of each level difficulty, by its look's name: Normal teal-green, Hard
// purple, Expert dark red. Every screen that shows a difficulty takes it from here.
struct DifficultyTone {
  const char* name;
  Rgb color;
};

inline constexpr DifficultyTone kDifficultyTones[] = {
    {"normal", Hex(0x2BA59B)}, {"hard", Hex(0x8E5CC9)}, {"expert", Hex(0xA8262E)}};

inline constexpr Rgb kSteel = Hex(0x9AA3AD);
inline constexpr Rgb kSteelDark = Hex(0x2A2C33);

// The seven chip colours in rainbow order.
inline constexpr Rgb kRainbow[] = {Hex(0xE8474C), Hex(0xF59A3A), Hex(0xFFD166), Hex(0x5CC45A),
                                   Hex(0x36C9D9), Hex(0x3D7FE0), Hex(0x9B5BD4)};

// The specials as the board draws them, on a cell-sized canvas.
enum class SpecialLook { RocketVertical, RocketHorizontal, SmallBomb, BigBomb, Airplane, Rainbow };
void DrawSpecial(Canvas& c, SpecialLook look);

void ChipPath(cairo_t* cr, ChipShape shape, double cx, double cy, double r);
// A chip centred on the canvas with a small margin inside the cell.
void DrawChip(Canvas& c, ChipShape shape, Rgb color);
void DrawRainbowDisc(Canvas& c);
// health 1 (one hit left, most cracked) to 3 (whole).
void DrawBox(Canvas& c, int health);
void DrawIce(Canvas& c, int health);
// health 1: one chain across the cell; 2: two crossed chains.
void DrawChain(Canvas& c, int health);
void DrawCup(Canvas& c);
// An ice time bomb of `color` on a cell-sized canvas; `mark` draws what it carries inside,
// centred on the point it is given (drawn in board_objects.cpp).
void DrawIceBomb(Canvas& c, Rgb color, const std::function<void(cairo_t*, double, double)>& mark);
void DrawDonut(Canvas& c);
// Goal icons of objects: what the board shows (a full rubbish cup, the boxed cupcake).
void DrawRubbishCupGoal(Canvas& c);
void DrawItemInBoxGoal(Canvas& c);

// Corner tiles (128 px, centred on the point between four cells; variant = mask - 1, 1
// up-left, 2 up-right, 4 down-left, 8 down-right): the area of the cells that are on,
// shrunk by `inset` from its outline with rounded outer corners (drawn in board_field.cpp).
void CornerAreaPath(cairo_t* cr, int mask, double inset);
// The small fillets that round the inner corner where three cells are on.
void CornerFillets(cairo_t* cr, int mask, double inset, Rgb color, double alpha);

// A corner tile of a rim `rimWidth` wide around a face shaded from `faceFrom` (top left)
// to `faceTo`, `fillet` rounding its inner corners.
struct CornerTileLook {
  double rimWidth;
  Rgb rim;
  double rimAlpha;
  Rgb faceFrom, faceTo, fillet;
  double faceAlpha;
};
void DrawCornerTile(Canvas& c, int variant, const CornerTileLook& look);

}  // namespace sprites
