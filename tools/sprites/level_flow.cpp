// The play-level window of the level scene: ribbons, frames and badges in the colour of
// each difficulty, goal tiles and goal icons, booster slots with their icons, count
// badge, check mark, infinity badge and lock, the broken heart of a lost life and the
// battle-pass multiplier badge.

#include <string>

#include "board_art.h"

namespace sprites {
namespace {

// ---- difficulty pieces ----

// The window ribbon of the difficulty's colour; nine-slice 230 px left and right.
void DrawRibbon(Canvas& c, Rgb face) { Ribbon(c, face); }

// A coloured rim around the cream panel; nine-slice 64 px.
void DrawFrame(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  // The shape is in fixed pixels, not taken from the canvas, so it fits only the 160 x 160 size
  // registered below. It spans 10 to 150 across, and a corner ends at 10 + 44 = 54, inside the 64
  // px slice, so stretching the middle never bends a curve.
  auto shape = [](cairo_t* t) { RoundedRect(t, 10, 8, 140, 140, 44); };
  SoftShadow(cr, c.w, c.h, shape, 0, 8, 6, kInk, 0.32);
  shape(cr);
  FillVertical(cr, 8, 148, Lighter(face, 0.12), Darker(face, 0.18), true);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(face, 0.35));
  cairo_stroke(cr);
  RoundedRect(cr, 18, 14, 124, 30, 16);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
}

// A pill inset from the sprite's edges, with room below it for the shadow dropped by
// `shadowDy`, a top-lit fill and a coloured edge.
struct PillLook {
  // Callers fill these by name, and C++ wants designated initialisers in declaration order, so
  // moving a field means moving it in each caller too. `inset` is kept on all four sides;
  // `shadowRoom` is taken off the height only, below the pill.
  double inset, shadowRoom, shadowDy;
  int blur;
  Rgb top, bottom;
  double edgeWidth;
  Rgb edge;
};

// The radius is half the height left after the margins, so the ends are half circles whose width
// follows from the canvas height. For the 200 x 76 badge the height is 76 - 12 - 4 = 60 and the
// radius 30: the left end runs from x = 6 to 36 and fits its 38 px slice. Raising the canvas or
// lowering the inset widens the ends, so check the slice width with it.
void Pill(Canvas& c, const PillLook& look) {
  cairo_t* cr = c.cr;
  const double x = look.inset, y = look.inset, w = c.w - 2 * look.inset;
  const double h = c.h - 2 * look.inset - look.shadowRoom, r = h / 2;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, x, y, w, h, r); }, 0, look.shadowDy, look.blur, kInk, 0.3);
  RoundedRect(cr, x, y, w, h, r);
  // The last argument keeps the path after the fill; the edge stroke below needs it.
  FillVertical(cr, y, y + h, look.top, look.bottom, true);
  cairo_set_line_width(cr, look.edgeWidth);
  Set(cr, look.edge);
  cairo_stroke(cr);
}

// Pill under the ribbon that names a hard level; nine-slice 38 px ends.
void DrawBadge(Canvas& c, Rgb face) {
  Pill(c, {.inset = 6,
           .shadowRoom = 4,
           .shadowDy = 4,
           .blur = 3,
           .top = Lighter(face, 0.1),
           .bottom = Darker(face, 0.2),
           .edgeWidth = 3,
           .edge = Darker(face, 0.4)});
}

// A round slot for a pre-level booster: a cream well in a ring of the difficulty's colour.
void DrawBoosterSlot(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  // On the 220 px canvas the centre is (110, 106) and R is 98. The ring sits 4 px high to leave
  // room beneath for its lip and shadow.
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 4, R = c.w / 2.0 - 12;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy + 4, R, 0, 2 * kPi); }, 0, 6, 5, kInk, 0.3);
  // A darker disc 5 px lower goes in first; the ring then covers all but a crescent at the bottom,
  // which reads as the slot's thickness.
  cairo_arc(cr, cx, cy + 5, R, 0, 2 * kPi);
  Set(cr, Darker(face, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  FillVertical(cr, cy - R, cy + R, Lighter(face, 0.15), Darker(face, 0.1));
  cairo_arc(cr, cx, cy, R - 16, 0, 2 * kPi);
  // The inner circle is a point 0.3 R above the centre, so the lightest spot sits high in the
  // well. The outer circle has the well's own radius, R - 16, which brings the last stop exactly
  // to its edge.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - R * 0.3, 0, cx, cy, R - 16);
  Stop(g, 0, kPanel);
  Stop(g, 1, kCream);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to a source pattern, so this drops only the one from the
  // create call; without it the pattern would leak.
  cairo_pattern_destroy(g);
  // The fill above used up the path, so the same circle is laid again for its edge.
  cairo_arc(cr, cx, cy, R - 16, 0, 2 * kPi);
  cairo_set_line_width(cr, 3);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
}

// ---- goal tiles ----

void DrawGoalTile(Canvas& c) {
  cairo_t* cr = c.cr;
  auto shape = [&](cairo_t* t) { RoundedRect(t, 8, 6, c.w - 16, c.h - 16, 30); };
  SoftShadow(cr, c.w, c.h, shape, 0, 4, 4, kInk, 0.2);
  shape(cr);
  // The gradient ends at c.h - 10 because the tile starts at 6 and is c.h - 16 high; change the
  // margins of `shape` and these two limits together.
  FillVertical(cr, 6, c.h - 10, kCream, Darker(kCream, 0.05), true);
  cairo_set_line_width(cr, 3);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
}

// ---- boosters ----

void DrawRocket(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, c.w / 2.0, c.h / 2.0);
  // The rocket is drawn upright around the origin, nose towards negative y. Cairo's positive
  // angles turn clockwise on a y-down canvas, so an eighth of a turn points the nose to the top
  // right.
  cairo_rotate(cr, kPi / 4);
  const double L = c.w * 0.36, R = c.w * 0.15;
  // Fins.
  for (int side = -1; side <= 1; side += 2) {
    // `side` mirrors one fin to the left and right. The fins come before the body, which then
    // hides their inner edges: these lie at 0.8 R, while the body is R wide on each side there.
    cairo_move_to(cr, side * R * 0.8, L * 0.3);
    cairo_line_to(cr, side * R * 1.9, L * 0.95);
    cairo_line_to(cr, side * R * 0.8, L * 0.8);
    cairo_close_path(cr);
    Set(cr, kBlue);
    cairo_fill_preserve(cr);
    Outline(cr, 4);
  }
  // Body.
  cairo_move_to(cr, 0, -L);
  cairo_curve_to(cr, R * 1.2, -L * 0.6, R, L * 0.2, R, L * 0.8);
  cairo_line_to(cr, -R, L * 0.8);
  cairo_curve_to(cr, -R, L * 0.2, -R * 1.2, -L * 0.6, 0, -L);
  cairo_close_path(cr);
  // The gradient is laid in the rotated coordinates, so it runs from nose to tail and not down the
  // sprite.
  FillVertical(cr, -L, L, Lighter(kCoral, 0.25), Darker(kCoral, 0.1), true);
  Outline(cr, 4);
  cairo_rectangle(cr, -R * 0.95, L * 0.1, R * 1.9, L * 0.16);
  Set(cr, kPanel);
  cairo_fill(cr);
  cairo_arc(cr, 0, -L * 0.3, R * 0.45, 0, 2 * kPi);
  Set(cr, Hex(0xBFE9FF));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  // Flame.
  cairo_move_to(cr, -R * 0.6, L * 0.85);
  cairo_curve_to(cr, -R * 0.4, L * 1.25, R * 0.4, L * 1.25, R * 0.6, L * 0.85);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawBomb(Canvas& c) {
  cairo_t* cr = c.cr;
  // The ball is moved left and down to make room for the fuse. At 160 px the centre is (74, 90)
  // and R is 51.2, so the spark lies at x = 138 and its 16 px rays reach 154.
  const double cx = c.w / 2.0 - 6, cy = c.h / 2.0 + 10, R = c.w * 0.32;
  // Parts are painted from back to front: the metal cap covers the lower end of the fuse, and the
  // ball covers the bottom of the cap.
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, cx + R * 0.5, cy - R * 0.8);
  cairo_curve_to(cr, cx + R * 0.8, cy - R * 1.4, cx + R * 1.2, cy - R * 1.1, cx + R * 1.25, cy - R * 1.45);
  Set(cr, kDarkWood);
  cairo_stroke(cr);
  // Spark.
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    // Each ray starts with its own move, so the eight gather in one path as separate lines, and
    // the single stroke after the loop paints them all.
    cairo_move_to(cr, cx + R * 1.25, cy - R * 1.45);
    cairo_line_to(cr, cx + R * 1.25 + std::cos(a) * 16, cy - R * 1.45 + std::sin(a) * 16);
  }
  cairo_set_line_width(cr, 4);
  Set(cr, kButter);
  cairo_stroke(cr);
  RoundedRect(cr, cx + R * 0.25, cy - R * 1.0, R * 0.6, R * 0.42, 6);
  Set(cr, Hex(0x5B5F6B));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - R * 0.3, cy - R * 0.35, 0, cx, cy, R);
  Stop(g, 0, Hex(0x6C7280));
  Stop(g, 1, Hex(0x2A2C33));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, 4);
  Gloss(cr, cx - R * 0.35, cy - R * 0.4, R * 0.28, R * 0.16, 0.4);
}

// The count under a booster: a dark pill, nine-slice 34 px ends.
void DrawCountBadge(Canvas& c) {
  Pill(c, {.inset = 4,
           .shadowRoom = 2,
           .shadowDy = 3,
           .blur = 2,
           .top = Lighter(kCoral, 0.1),
           .bottom = Darker(kCoral, 0.15),
           .edgeWidth = 3,
           .edge = kPanel});
}

void DrawCheck(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, R = c.w / 2.0 - 6;
  cairo_arc(cr, cx, cy + 3, R, 0, 2 * kPi);
  Set(cr, kGreenPressed);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  FillVertical(cr, cy - R, cy + R, Lighter(kGreen, 0.15), kGreen, true);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanel);
  cairo_stroke(cr);
  // Round caps and joins are set after the ring is stroked and stay in force on the context; they
  // soften the ends and the bend of the thick tick.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx - R * 0.45, cy + R * 0.02);
  cairo_line_to(cr, cx - R * 0.1, cy + R * 0.38);
  cairo_line_to(cr, cx + R * 0.5, cy - R * 0.35);
  cairo_set_line_width(cr, 11);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

void DrawInfinity(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, R = c.w / 2.0 - 5;
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  FillVertical(cr, cy - R, cy + R, Lighter(kBlue, 0.15), Darker(kBlue, 0.1), true);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanel);
  cairo_stroke(cr);
  const double a = R * 0.5;
  // Four curves make the loop: right lobe over and back under, then left lobe over and back under,
  // each pair returning to the centre. The control points beside the centre lie on two straight
  // lines through it, so the strokes cross without a kink. With R = 37 the loop reaches 1.3 x
  // 18.5, about 24 px, to each side.
  cairo_move_to(cr, cx, cy);
  cairo_curve_to(cr, cx + a * 0.5, cy - a * 0.8, cx + a * 1.3, cy - a * 0.8, cx + a * 1.3, cy);
  cairo_curve_to(cr, cx + a * 1.3, cy + a * 0.8, cx + a * 0.5, cy + a * 0.8, cx, cy);
  cairo_curve_to(cr, cx - a * 0.5, cy - a * 0.8, cx - a * 1.3, cy - a * 0.8, cx - a * 1.3, cy);
  cairo_curve_to(cr, cx - a * 1.3, cy + a * 0.8, cx - a * 0.5, cy + a * 0.8, cx, cy);
  cairo_set_line_width(cr, 8);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

void DrawLock(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, bodyY = c.h * 0.45, w = c.w * 0.78, h = c.h * 0.48;
  // From pi to 2 pi is the upper half of the circle on a y-down canvas. The arc is stroked twice,
  // 18 px of ink and then 11 px of grey, which leaves a 3.5 px ink border on both sides. The body
  // is painted later and covers the joint at `bodyY`.
  cairo_arc(cr, cx, bodyY, w * 0.3, kPi, 2 * kPi);
  cairo_set_line_width(cr, 18);
  Set(cr, kInk);
  cairo_stroke(cr);
  cairo_arc(cr, cx, bodyY, w * 0.3, kPi, 2 * kPi);
  cairo_set_line_width(cr, 11);
  Set(cr, Hex(0xB8BEC6));
  cairo_stroke(cr);
  RoundedRect(cr, cx - w / 2, bodyY, w, h, 14);
  FillVertical(cr, bodyY, bodyY + h, Lighter(kButter, 0.1), Darker(kButter, 0.2), true);
  Outline(cr, 4);
  cairo_arc(cr, cx, bodyY + h * 0.42, 8, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  // The slot starts at the middle of the round hole and is filled with the ink still set as the
  // source, so the two merge into one keyhole.
  cairo_rectangle(cr, cx - 3.5, bodyY + h * 0.42, 7, h * 0.3);
  cairo_fill(cr);
}

void DrawBrokenHeart(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 + 2, r = c.w * 0.42;
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    const double shift = half == 0 ? -4 : 4;
    // The offset comes before the clip, so crack and heart move together. The halves end up 8 px
    // apart, with the right one 3 px lower.
    cairo_translate(cr, shift, half == 0 ? 0 : 3);
    // Each half is the heart clipped along a zigzag crack.
    cairo_new_path(cr);
    // Crack points as fractions of r, downwards and sideways from the centre. Both halves use the
    // same points, so their broken edges match.
    const double zig[] = {-0.45, -0.15, 0.1, 0.35, 0.9};
    const double off[] = {0.0, -0.12, 0.1, -0.08, 0.0};
    if (half == 0) {
      cairo_move_to(cr, 0, 0);
      for (int i = 0; i < 5; ++i) cairo_line_to(cr, cx + off[i] * r, cy + zig[i] * r);
      cairo_line_to(cr, 0, c.h);
    } else {
      cairo_move_to(cr, c.w, 0);
      for (int i = 0; i < 5; ++i) cairo_line_to(cr, cx + off[i] * r, cy + zig[i] * r);
      cairo_line_to(cr, c.w, c.h);
    }
    cairo_close_path(cr);
    // Clipping also clears the path, so the heart below starts afresh. A later clip can only
    // narrow an earlier one, so without the save and restore around each half the right half would
    // be cut by the left one's area.
    cairo_clip(cr);
    ChipPath(cr, ChipShape::Heart, cx, cy, r);
    FillVertical(cr, cy - r, cy + r, Lighter(kCoral, 0.2), Darker(kCoral, 0.1), true);
    // The path is still the whole heart, so ink follows its contour only and the cracked edges
    // stay without an outline.
    Outline(cr, 4);
    cairo_restore(cr);
  }
}

// The battle-pass multiplier: a butter pill, nine-slice 48 px ends.
void DrawModifierBadge(Canvas& c) {
  Pill(c, {.inset = 6,
           .shadowRoom = 4,
           .shadowDy = 5,
           .blur = 4,
           .top = Lighter(kButter, 0.25),
           .bottom = Darker(kButter, 0.08),
           .edgeWidth = 4,
           .edge = Darker(kButter, 0.4)});
}

std::vector<SpriteDef> Definitions() {
  std::vector<SpriteDef> defs;
  for (const DifficultyTone& tone : kDifficultyTones) {
    // The drawings run later, when main walks the registry, so each lambda must hold its own copy
    // of the colour; a reference to this local would be dead by then.
    const Rgb color = tone.color;
    const std::string name = tone.name;
    defs.push_back({"level_flow/ribbon_" + name, 1000, 260, [color](Canvas& c) { DrawRibbon(c, color); }});
    defs.push_back({"level_flow/frame_" + name, 160, 160, [color](Canvas& c) { DrawFrame(c, color); }});
    defs.push_back({"level_flow/badge_" + name, 200, 76, [color](Canvas& c) { DrawBadge(c, color); }});
    defs.push_back({"level_flow/booster_slot_" + name, 220, 220, [color](Canvas& c) { DrawBoosterSlot(c, color); }});
  }
  for (const ChipLook& chip : kChips) {
    const ChipShape shape = chip.shape;
    const Rgb color = chip.color;
    defs.push_back({std::string("level_flow/goal_chip_") + chip.name, 128, 128,
                    [shape, color](Canvas& c) { DrawChip(c, shape, color); }});
  }
  defs.push_back({"level_flow/goal_tile", 170, 200, DrawGoalTile});
  defs.push_back({"level_flow/goal_box", 128, 128, [](Canvas& c) { DrawBox(c, 3); }});
  // The name is the path of the saved PNG under the sprites folder and the function only its
  // picture, so goal_bear.png comes from DrawDonut.
  defs.push_back({"level_flow/goal_bear", 128, 128, DrawDonut});
  defs.push_back({"level_flow/goal_ice", 128, 128, [](Canvas& c) { DrawIce(c, 3); }});
  defs.push_back({"level_flow/goal_cup", 128, 128, DrawCup});
  defs.push_back({"level_flow/goal_chain", 128, 128, [](Canvas& c) { DrawChain(c, 1); }});
  defs.push_back({"level_flow/goal_item_in_box", 128, 128, DrawItemInBoxGoal});
  defs.push_back({"level_flow/goal_rubbish_cup", 128, 128, DrawRubbishCupGoal});
  defs.push_back({"level_flow/preboost1", 160, 160, DrawRocket});
  defs.push_back({"level_flow/preboost2", 160, 160, DrawBomb});
  defs.push_back({"level_flow/preboost3", 160, 160, DrawRainbowDisc});
  defs.push_back({"level_flow/count_badge", 150, 68, DrawCountBadge});
  defs.push_back({"level_flow/check", 96, 96, DrawCheck});
  defs.push_back({"level_flow/infinity", 84, 84, DrawInfinity});
  defs.push_back({"level_flow/lock", 104, 120, DrawLock});
  defs.push_back({"level_flow/heart_broken", 100, 94, DrawBrokenHeart});
  defs.push_back({"level_flow/modifier_badge", 190, 96, DrawModifierBadge});
  return defs;
}

// Initialising this constant is what adds the sprites to the registry that main reads. C++ does
// not fix the order of such initialisers between source files, so the list must not rely on
// another file having registered first.
const bool kRegistered = Register(Definitions());

}  // namespace
}  // namespace sprites
