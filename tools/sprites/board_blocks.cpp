// The board's blocks, 128 px per cell: the seven chips, the specials (rockets, bombs,
// the airplane and the rainbow) and the obstacles with their health levels.
//
// Sections:
//   specials            sparks, fuses, bombs, rockets and the airplane
//   obstacles           cracks for the worn health levels
//   the board's pieces  chips, specials and obstacles other sheets draw too
//   the sprite list     every block's name and size

#include <string>

#include "board_art.h"

namespace sprites {

namespace {

// Every sprite in this list uses this cell size. The chips, box, ice, rainbow disc and donut scale
// with `c.w`, but the bombs, rockets, airplane, cup, chain links and marshmallow use fixed pixel
// numbers, so a change here alone would leave those off scale.
constexpr int kCell = 128;

// ---- specials ----

void Spark(cairo_t* cr, double x, double y, double r) {
  StarPath(cr, x, y, r, r * 0.42, 4);
  Set(cr, kPanel);
  // The preserving fill keeps the star's path for the butter stroke that follows.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  Set(cr, kButter);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r * 0.28, 0, 2 * kPi);
  Set(cr, Hex(0xFFF7C2));
  cairo_fill(cr);
}

// A fuse from (x0, y0) bending up to its lit tip at (x1, y1).
void Fuse(cairo_t* cr, double x0, double y0, double x1, double y1, double bend) {
  // The same curve is stroked twice: 9 px of ink, then 4.5 px of tan, which leaves an ink edge of
  // 2.25 px on each side.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0);
    // `bend` pushes the two control points in opposite directions, so the fuse makes a slight S. A
    // negative value mirrors it.
    cairo_curve_to(cr, x0 + bend, y0 - 14, x1 - bend, y1 + 12, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, pass == 0 ? 9 : 4.5);
    Set(cr, pass == 0 ? kInk : Hex(0xD9B27C));
    cairo_stroke(cr);
  }
  Spark(cr, x1, y1, 13);
}

// A round bomb of radius R at (cx, cy): dark steel with a gloss, a cap and `fuses` lit
// fuses; `band` adds a butter band with rivets (the big one).
void Bomb(Canvas& c, double cx, double cy, double R, int fuses, bool band) {
  cairo_t* cr = c.cr;
  const double capW = R * 0.62, capH = R * 0.36;
  auto capAt = [&](double angle) {
    // `angle` is measured from straight up, positive to the right. After the rotation local -y
    // points away from the bomb, so the cap spans from 4 px inside its anchor at 0.9 R to 1.26 R.
    // The body is painted later and hides the inner end.
    cairo_save(cr);
    cairo_translate(cr, cx + std::sin(angle) * R * 0.9, cy - std::cos(angle) * R * 0.9);
    cairo_rotate(cr, angle);
    RoundedRect(cr, -capW / 2, -capH, capW, capH + 4, 5);
    FillVertical(cr, -capH, 4, Hex(0x8A919C), Hex(0x4D525C), true);
    Outline(cr, 3.5);
    cairo_restore(cr);
  };
  // A single fuse leans right by 0.55 rad; a pair stands at 0.5 on either side. There are two
  // entries, so `fuses` must not exceed 2.
  const double angles[] = {fuses == 1 ? 0.55 : 0.5, -0.5};
  for (int i = 0; i < fuses; ++i) {
    const double a = angles[i];
    // The fuse starts at about 1.29 R, just past the cap's outer edge at 1.26 R. Its round end
    // reaches back under the cap, which is why the cap is drawn after the fuse.
    const double bx = cx + std::sin(a) * (R + capH * 0.8), by = cy - std::cos(a) * (R + capH * 0.8);
    const double side = a > 0 ? 1 : -1;
    Fuse(cr, bx, by, bx + side * R * 0.38, by - R * 0.42, side * 10);
    capAt(a);
  }
  // Darker rim below, then the body.
  cairo_arc(cr, cx, cy + 5, R, 0, 2 * kPi);
  Set(cr, Hex(0x15161A));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - R * 0.35, cy - R * 0.4, R * 0.05, cx, cy, R);
  Stop(g, 0, Hex(0x7A8190));
  Stop(g, 0.55, Hex(0x3A3E48));
  Stop(g, 1, kSteelDark);
  FillWith(cr, g, true);
  Outline(cr, 4);
  if (band) {
    cairo_save(cr);
    // The clip circle is 2 px smaller than the body, so the band stops at the inner edge of the 4
    // px outline already drawn. The save and restore around it are what lift the clip again for
    // the gloss.
    cairo_arc(cr, cx, cy, R - 2, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - R, cy + R * 0.08, 2 * R, R * 0.34);
    FillVertical(cr, cy + R * 0.08, cy + R * 0.42, Lighter(kCoral, 0.2), Darker(kCoral, 0.15), true);
    cairo_set_line_width(cr, 3.5);
    Set(cr, kInk);
    cairo_stroke(cr);
    for (int i = -2; i <= 2; ++i) {
      // The rivets sit at 0.25 R, the middle of a band that runs from 0.08 R to 0.42 R. The
      // outermost are 0.76 R from the centre, inside the circle's half width of about 0.97 R at
      // that height.
      cairo_arc(cr, cx + i * R * 0.38, cy + R * 0.25, 3.5, 0, 2 * kPi);
      Set(cr, kButter);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  Gloss(cr, cx - R * 0.36, cy - R * 0.42, R * 0.3, R * 0.17, 0.5);
  cairo_arc(cr, cx - R * 0.55, cy - R * 0.12, R * 0.07, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

// A rocket along local +x centred at the origin: a capsule with a nose, two fins at the
// back, butter stripes along its axis, a porthole and a small flame.
constexpr double kRocketHalfLength = 50, kRocketHalfHeight = 19;

// Only builds the path, with no fill or stroke, so the rim in DrawRocket and the body in
// RocketLocal get the same silhouette. `L` and `R` are half the length and half the height; the
// nose tip reaches 4 px beyond `L`.
void RocketBody(cairo_t* t, double L, double R) {
  cairo_move_to(t, -L, -R);
  cairo_line_to(t, L * 0.35, -R);
  cairo_curve_to(t, L * 0.75, -R, L, -R * 0.45, L + 4, 0);
  cairo_curve_to(t, L, R * 0.45, L * 0.75, R, L * 0.35, R);
  cairo_line_to(t, -L, R);
  cairo_curve_to(t, -L - 5, R * 0.5, -L - 5, -R * 0.5, -L, -R);
  cairo_close_path(t);
}

// Paints from back to front around the origin: flame, fins, body, then details. Each layer hides
// the roots of the one before it, so the order matters. The caller must already have set the
// position and rotation.
void RocketLocal(cairo_t* cr) {
  const double L = kRocketHalfLength, R = kRocketHalfHeight;
  // Flame behind.
  cairo_move_to(cr, -L + 4, -R * 0.55);
  cairo_curve_to(cr, -L - 10, -R * 0.5, -L - 16, -2, -L - 20, 0);
  cairo_curve_to(cr, -L - 16, 2, -L - 10, R * 0.5, -L + 4, R * 0.55);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, Hex(0xF59A3A));
  cairo_stroke(cr);
  // Fins.
  for (int side = -1; side <= 1; side += 2) {
    // `side` mirrors the fin across the axis. Its root lies at 0.6 to 0.7 R, inside the hull, so
    // the body painted next covers the joint; the tip stands out to 1.85 R, about 35 px.
    cairo_move_to(cr, -L * 0.3, side * R * 0.7);
    cairo_line_to(cr, -L * 1.0, side * R * 1.85);
    cairo_line_to(cr, -L * 1.05, side * R * 0.6);
    cairo_close_path(cr);
    FillVertical(cr, -R * 1.6, R * 1.6, Lighter(kTeal, 0.2), Darker(kTeal, 0.2), true);
    Outline(cr, 4);
  }
  // The hull path is needed twice, because cairo_clip consumes it and the outline has to be
  // stroked after the clip is gone.
  auto body = [&](cairo_t* t) { RocketBody(t, L, R); };
  body(cr);
  FillVertical(cr, -R, R, Lighter(kCoral, 0.3), kCoral, 0.5, Darker(kCoral, 0.3), true);
  cairo_save(cr);
  cairo_clip(cr);
  // Stripes along the axis.
  for (double y : {-R * 0.55, R * 0.3}) {
    // The stripe overshoots the hull by 6 px at both ends and relies on the clip to cut it to the
    // rounded shape. The nose cap's rectangle below is trimmed in the same way.
    cairo_rectangle(cr, -L - 6, y, 2 * L + 12, R * 0.24);
    Set(cr, kButter);
    cairo_fill(cr);
  }
  // Nose cap.
  cairo_rectangle(cr, L * 0.45, -R, L, 2 * R);
  Set(cr, kPanel, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
  // The outline comes after the clip is lifted; inside it, the outer half of the stroke would be
  // cut away.
  body(cr);
  Outline(cr, 4);
  cairo_move_to(cr, L * 0.45, -R + 1);
  cairo_line_to(cr, L * 0.45, R - 1);
  Outline(cr, 3);
  // Porthole.
  cairo_arc(cr, L * 0.05, 0, R * 0.42, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(-2, -3, 1, 0, 0, R * 0.42);
  Stop(g, 0, kPanel);
  Stop(g, 1, Hex(0x7FC8F0));
  FillWith(cr, g, true);
  Outline(cr, 3);
  // Gloss along the top.
  RoundedRect(cr, -L * 0.8, -R * 0.86, L * 1.2, R * 0.24, R * 0.12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

void DrawRocket(Canvas& c, bool vertical) {
  cairo_t* cr = c.cr;
  // The drawing reaches 54 px ahead of its origin at the nose but 70 px behind it at the flame, so
  // the origin moves 4 px towards the nose: right when horizontal, up when vertical.
  const double cx = c.w / 2.0 + (vertical ? 0 : 4), cy = c.h / 2.0 - (vertical ? 4 : 0);
  // The darker lower rim, below the body whichever way it points.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 5);
  // The rotation must follow the translation. The 5 px offset then stays a drop on the canvas,
  // while the other order would rotate the whole offset along with the rocket.
  if (vertical) cairo_rotate(cr, -kPi / 2);
  RocketBody(cr, kRocketHalfLength, kRocketHalfHeight);
  Set(cr, Darker(kCoral, 0.45));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A quarter turn to the left sends local +x upwards, so the nose points up and the lighter top
  // side of the hull faces left.
  if (vertical) cairo_rotate(cr, -kPi / 2);
  RocketLocal(cr);
  cairo_restore(cr);
}

// A paper plane flying to the upper right: a bright upper wing, a shaded lower wing
// and its fold.
void DrawAirplane(Canvas& c) {
  cairo_t* cr = c.cr;
  const double nx = 112, ny = 22;  // nose
  const double lx = 14, ly = 62;   // tip of the upper wing
  const double fx = 56, fy = 74;   // where the fold meets the wings
  const double tx = 72, ty = 114;  // tail of the lower wing
  const double kx = 50, ky = 92;   // keel under the fold
  // The shadow takes its outline as a function. The four points enclose both wings together; the
  // keel is left out.
  SoftShadow(
      cr, c.w, c.h,
      [&](cairo_t* t) {
        cairo_move_to(t, nx, ny);
        cairo_line_to(t, lx, ly);
        cairo_line_to(t, fx, fy);
        cairo_line_to(t, tx, ty);
        cairo_close_path(t);
      },
      2, 6, 4, kInk, 0.3);
  // The keel, seen below the fold.
  cairo_move_to(cr, nx, ny);
  cairo_line_to(cr, fx, fy);
  cairo_line_to(cr, kx, ky);
  cairo_close_path(cr);
  Set(cr, Darker(kTeal, 0.15));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_move_to(cr, nx, ny);
  cairo_line_to(cr, fx, fy);
  cairo_line_to(cr, tx, ty);
  cairo_close_path(cr);
  FillVertical(cr, ny, ty, Lighter(kTeal, 0.35), kTeal, true);
  Outline(cr, 4);
  cairo_move_to(cr, nx, ny);
  cairo_line_to(cr, lx, ly);
  cairo_line_to(cr, fx, fy);
  cairo_close_path(cr);
  FillVertical(cr, ny, fy, kPanel, Darker(kCream, 0.06), true);
  Outline(cr, 4);
  // A coral stripe on the upper wing.
  cairo_save(cr);
  // The upper wing's path is built again to serve as a clip, so the 7 px stripe, which runs close
  // along the wing's top edge, cannot spill outside it.
  cairo_move_to(cr, nx, ny);
  cairo_line_to(cr, lx, ly);
  cairo_line_to(cr, fx, fy);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_move_to(cr, lx + 10, ly - 6);
  cairo_line_to(cr, nx - 18, ny + 6);
  cairo_set_line_width(cr, 7);
  Set(cr, kCoral);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- obstacles ----

// A zigzag crack from (x, y) heading `angle`, `steps` segments long.
void Crack(cairo_t* cr, double x, double y, double angle, int steps, double len, double width) {
  // The stroke uses whatever source the caller has set, so a colour must be chosen before the
  // call. The line width, cap and join set here stay in force afterwards.
  cairo_move_to(cr, x, y);
  for (int i = 0; i < steps; ++i) {
    // The heading swings 0.45 rad to either side of `angle`, so the crack zigzags but keeps its
    // course. With `len` 11 each segment gains about 9.9 px along `angle` and moves 4.8 px
    // sideways; four segments cover roughly 40 px.
    const double a = angle + (i % 2 == 0 ? 0.45 : -0.45);
    x += std::cos(a) * len;
    y += std::sin(a) * len;
    cairo_line_to(cr, x, y);
  }
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

// ---- the board's pieces ----
// Goals and tutorials draw these same pieces, so an icon always matches the board.

void DrawSpecial(Canvas& c, SpecialLook look) {
  // The rocket and bomb arguments here repeat those in Definitions. Change both together, or icons
  // drawn through this function will no longer match the board's sprites.
  switch (look) {
    case SpecialLook::RocketVertical: DrawRocket(c, true); break;
    case SpecialLook::RocketHorizontal: DrawRocket(c, false); break;
    // The centre is left of and below the middle to make room for the fuse at the upper right: its
    // tip lands near (98, 17), and the 13 px spark around it reaches about x 111 and y 4.
    case SpecialLook::SmallBomb: Bomb(c, 60, 72, 36, 1, false); break;
    case SpecialLook::BigBomb: Bomb(c, 64, 74, 46, 2, true); break;
    case SpecialLook::Airplane: DrawAirplane(c); break;
    case SpecialLook::Rainbow: DrawRainbowDisc(c); break;
  }
}

// Adds the outline to the current path and paints nothing. `r` is a nominal size and not a strict
// bound: the drop, for example, reaches 1.15 r below `cy`. Cases that break share the closing call
// at the end; the star, heart and square come from kit helpers and return early.
void ChipPath(cairo_t* cr, ChipShape shape, double cx, double cy, double r) {
  switch (shape) {
    case ChipShape::Drop:
      cairo_move_to(cr, cx, cy - r);
      cairo_curve_to(cr, cx + r * 0.35, cy - r * 0.45, cx + r * 0.85, cy - r * 0.05, cx + r * 0.85, cy + r * 0.3);
      // The right-hand curve ends exactly where this arc starts, at angle 0. With y pointing down,
      // the arc to pi runs through the bottom to the left side, where the last curve climbs back
      // to the tip.
      cairo_arc(cr, cx, cy + r * 0.3, r * 0.85, 0, kPi);
      cairo_curve_to(cr, cx - r * 0.85, cy - r * 0.05, cx - r * 0.35, cy - r * 0.45, cx, cy - r);
      break;
    case ChipShape::Diamond:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r * 0.85, cy - r * 0.2);
      cairo_line_to(cr, cx, cy + r);
      cairo_line_to(cr, cx - r * 0.85, cy - r * 0.2);
      break;
    case ChipShape::Leaf:
      cairo_move_to(cr, cx - r * 0.8, cy + r * 0.8);
      cairo_curve_to(cr, cx - r * 0.9, cy - r * 0.4, cx - r * 0.1, cy - r, cx + r * 0.85, cy - r * 0.85);
      cairo_curve_to(cr, cx + r, cy + r * 0.1, cx + r * 0.3, cy + r * 0.9, cx - r * 0.8, cy + r * 0.8);
      break;
    // cairo_arc draws a line from an existing current point to its start, so a caller must come
    // here with an empty path or the circle gains a stray edge.
    case ChipShape::Circle: cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi); break;
    case ChipShape::Star: StarPath(cr, cx, cy, r, r * 0.5); return;
    // A heart fills less of its box than the other shapes: drawn larger, it reads as big.
    case ChipShape::Heart: HeartPath(cr, cx, cy + r * 0.04, r * 1.12, {0.9, 1.1, 0.1, 0.95, 0.95, 0.45}); return;
    case ChipShape::Square: RoundedRect(cr, cx - r * 0.82, cy - r * 0.82, r * 1.64, r * 1.64, r * 0.38); return;
  }
  cairo_close_path(cr);
}

void DrawChip(Canvas& c, ChipShape shape, Rgb color) {
  cairo_t* cr = c.cr;
  // On a 128 px cell this gives centre (64, 61) and r of about 48.6. The 3 px lift makes room for
  // the rim: the drop's lower edge is at 117, the rim 6 px below that at 123, and its outline
  // still ends inside the cell.
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3, r = c.w * 0.38;
  // The darker lower rim.
  ChipPath(cr, shape, cx, cy + 6, r);
  Set(cr, Darker(color, 0.42));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  ChipPath(cr, shape, cx, cy, r);
  FillVertical(cr, cy - r, cy + r, Lighter(color, 0.3), color, 0.45, Darker(color, 0.12), true);
  Outline(cr, 4);
  // An inner shine that follows the shape, then the glossy highlight.
  cairo_save(cr);
  // The clip keeps the shine inside the chip whatever its shape. It consumes the path, so the
  // smaller copy, scaled to 0.8 and slightly raised, starts afresh.
  ChipPath(cr, shape, cx, cy, r);
  cairo_clip(cr);
  ChipPath(cr, shape, cx, cy - r * 0.08, r * 0.8);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_stroke(cr);
  cairo_restore(cr);
  Gloss(cr, cx - r * 0.24, cy - r * 0.42, r * 0.3, r * 0.15, 0.6);
  cairo_arc(cr, cx + r * 0.2, cy - r * 0.5, r * 0.06, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
}

void DrawRainbowDisc(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 3, R = c.w * 0.4;
  cairo_arc(cr, cx, cy + 5, R, 0, 2 * kPi);
  Set(cr, Hex(0x4A3A6A));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  for (int i = 0; i < 7; ++i) {
    // Starting at the centre makes cairo_arc add the first straight side of the slice, and closing
    // the path adds the second. Slice 0 starts at the top and the others follow clockwise, each
    // about 51.4 degrees. The loop count must match the entries of kRainbow.
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, R, -kPi / 2 + i * 2 * kPi / 7, -kPi / 2 + (i + 1) * 2 * kPi / 7);
    cairo_close_path(cr);
    Set(cr, kRainbow[i]);
    cairo_fill(cr);
  }
  // Shade toward the rim, so the disc reads round.
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx, cy - R * 0.2, R * 0.3, cx, cy, R);
  Stop(shade, 0, {1, 1, 1}, 0.0);
  Stop(shade, 1, {0, 0, 0}, 0.25);
  FillWith(cr, shade, true);
  Outline(cr, 4);
  // The white core with a soft glow.
  cairo_arc(cr, cx, cy, R * 0.5, 0, 2 * kPi);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, R * 0.25, cx, cy, R * 0.5);
  // The glow fades from 0.25 R to 0.5 R, but the solid core drawn next covers everything up to 0.3
  // R. What remains visible is a halo of about 15 to 26 px from the centre.
  Stop(glow, 0, {1, 1, 1}, 0.8);
  Stop(glow, 1, {1, 1, 1}, 0.0);
  FillWith(cr, glow, false);
  cairo_arc(cr, cx, cy, R * 0.3, 0, 2 * kPi);
  FillVertical(cr, cy - R * 0.3, cy + R * 0.3, {1, 1, 1}, kCream, true);
  Outline(cr, 3);
  Gloss(cr, cx - R * 0.32, cy - R * 0.58, R * 0.3, R * 0.12, 0.5);
}

void DrawBox(Canvas& c, int health) {
  cairo_t* cr = c.cr;
  const double x = 10, y = 8, s = c.w - 20;
  // On a 128 px cell the dark back plate ends at y 120 and the front face at 112, so 8 px of it
  // shows as the box's lower edge.
  RoundedRect(cr, x, y + 6, s, s - 2, 12);
  Set(cr, kDarkWood);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  RoundedRect(cr, x, y, s, s - 4, 12);
  FillVertical(cr, y, y + s, Lighter(kWood, 0.12), Darker(kWood, 0.12), true);
  Outline(cr, 4);
  // Three planks between a frame, each with its grain.
  const double in = 13, py0 = y + in, ph = (s - 4 - 2 * in) / 3.0;
  for (int i = 0; i < 3; ++i) {
    const double py = py0 + i * ph;
    // Each of the three planks has a 26 px slot between y 21 and 99. Drawing it 1.5 px short at
    // top and bottom leaves a 3 px gap between neighbours.
    RoundedRect(cr, x + in, py + 1.5, s - 2 * in, ph - 3, 4);
    FillVertical(cr, py, py + ph, Lighter(kWood, 0.28 - i * 0.04), Lighter(kWood, 0.05), true);
    cairo_set_line_width(cr, 3);
    Set(cr, kDarkWood);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.8);
    Set(cr, kDarkWood, 0.45);
    // Both grain lines go into one path and are stroked together after the loop. The second is
    // inset further at both ends, so the two do not line up.
    for (int g = 0; g < 2; ++g) {
      const double gy = py + ph * (0.35 + 0.3 * g);
      cairo_move_to(cr, x + in + 8 + g * 14, gy);
      cairo_curve_to(cr, x + s * 0.4, gy - 3, x + s * 0.6, gy + 3, x + s - in - 10 - g * 10, gy);
    }
    cairo_stroke(cr);
  }
  for (double nx : {x + 7, x + s - 7})
    for (double ny : {y + 7, y + s - 11}) {
      // The lower nails use `s - 11` because the front face is only `s - 4` high, which puts them
      // 7 px from its edge like the upper ones.
      cairo_arc(cr, nx, ny, 3.5, 0, 2 * kPi);
      Set(cr, kInk, 0.7);
      cairo_fill(cr);
    }
  // Cracks, more as the box nears breaking.
  Set(cr, kInk, 0.85);
  // The tests add up: health 3 shows no crack, 2 shows one, and 1 shows three plus the chipped
  // corner. A value below 1 looks like 1.
  if (health <= 2) Crack(cr, x + s * 0.7, y + in + 2, 1.9, 4, 11, 3.5);
  if (health <= 1) {
    Crack(cr, x + in + 4, y + s * 0.55, -0.2, 5, 11, 3.5);
    Crack(cr, x + s * 0.35, y + s - in - 6, -1.3, 3, 11, 3);
    // A chipped corner.
    cairo_move_to(cr, x + s - in, y + s - 4 - in);
    cairo_line_to(cr, x + s - in - 18, y + s - 4 - in);
    cairo_line_to(cr, x + s - in, y + s - 4 - in - 14);
    cairo_close_path(cr);
    // This replaces the ink that the cracks are stroked with, so any further crack has to be drawn
    // before it.
    Set(cr, kDarkWood);
    cairo_fill(cr);
  }
  Gloss(cr, x + s * 0.3, y + 6, s * 0.2, 3, 0.35);
}

void DrawIce(Canvas& c, int health) {
  cairo_t* cr = c.cr;
  const double x = 6, y = 6, s = c.w - 12;
  // Thin enough glass that the chip's colour shows through at every health.
  const double alpha = 0.26 + 0.08 * health;
  RoundedRect(cr, x, y, s, s, 16);
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + s, y + s);
  // `alpha` is 0.34, 0.42 and 0.50 for health 1, 2 and 3, so thicker ice is more opaque. The
  // middle stop takes 0.8 of that, which makes the centre of the pane the clearest part.
  Stop(g, 0, Hex(0xEFFCFF), alpha);
  Stop(g, 0.5, Hex(0xBCEBF7), alpha * 0.8);
  Stop(g, 1, Hex(0x86D3EA), alpha);
  FillWith(cr, g, true);
  cairo_set_line_width(cr, 4);
  Set(cr, Hex(0x3C8FB0));
  cairo_stroke(cr);
  // Bevel: a bright inner edge at the top left.
  RoundedRect(cr, x + 6, y + 6, s - 12, s - 12, 11);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_stroke(cr);
  // Glints.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_move_to(cr, x + 16, y + s * 0.4);
  cairo_line_to(cr, x + s * 0.4, y + 16);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, x + 18, y + s * 0.6);
  cairo_line_to(cr, x + s * 0.6, y + 18);
  cairo_stroke(cr);
  // Frost in the thick ice, cracks as it wears.
  if (health >= 3)
    for (int i = 0; i < 5; ++i) {
      // The remainders spread five small stars over three columns and two rows in the lower right,
      // and `i * 4` lowers each one a little more so the rows look uneven.
      const double fx = x + s * (0.62 + 0.07 * (i % 3)), fy = y + s * (0.6 + 0.08 * (i % 2)) + i * 4;
      StarPath(cr, fx, fy, 5, 2, 4);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
      cairo_fill(cr);
    }
  // Crack strokes with the current source, so this colour has to be set first. Health 3 has frost
  // and no cracks, health 2 has one crack, and health 1 has four.
  Set(cr, Hex(0x2F7FA0), 0.9);
  if (health <= 2) Crack(cr, x + s * 0.55, y + 8, 1.8, 4, 12, 2.5);
  if (health <= 1) {
    Crack(cr, x + s - 8, y + s * 0.5, 2.9, 5, 11, 2.5);
    Crack(cr, x + s * 0.3, y + s - 8, -1.4, 3, 12, 2.5);
    Crack(cr, x + s * 0.5, y + s * 0.52, 0.6, 3, 10, 2);
  }
}

void DrawChain(Canvas& c, int health) {
  cairo_t* cr = c.cr;
  // One chain from corner to corner: links alternate flat (a ring) and edge-on (a bar).
  auto chain = [&](double angle) {
    cairo_save(cr);
    cairo_translate(cr, c.w / 2.0, c.h / 2.0);
    cairo_rotate(cr, angle);
    const int links = 5;
    const double step = 30;
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < links; ++i) {
        // The five links are centred at -60, -30, 0, 30 and 60 along the rotated axis. The end
        // rings reach about 88 px with their stroke, just short of the cell's corner at 90.5.
        const double lx = (i - (links - 1) / 2.0) * step;
        const bool flat = i % 2 == 0;
        // The first pass draws the rings at even `i`, the second the bars at odd `i`, so the bars
        // always lie on top. A bar is 40 px long and overlaps the ring at each end by about 11 px,
        // which makes the links look joined.
        if (flat != (pass == 0)) continue;
        if (flat)
          RoundedRect(cr, lx - 21, -12, 42, 24, 12);
        else
          RoundedRect(cr, lx - 20, -3, 40, 6, 3);
        cairo_set_line_width(cr, flat ? 14 : 10);
        Set(cr, kInk);
        // The path is kept so that the narrower steel stroke can follow the same line: 7.5 px over
        // 14 leaves 3.25 px of ink on both sides of a ring.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, flat ? 7.5 : 4);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, -12, 0, 12);
        Stop(g, 0, Lighter(kSteel, 0.45));
        Stop(g, 1, Darker(kSteel, 0.15));
        cairo_set_source(cr, g);
        cairo_stroke(cr);
        // cairo_set_source holds its own reference, so the one created for this link must be
        // released here.
        cairo_pattern_destroy(g);
        if (flat) {
          cairo_move_to(cr, lx - 12, -9);
          cairo_line_to(cr, lx + 4, -9);
          cairo_set_line_width(cr, 2);
          cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
          cairo_stroke(cr);
        }
      }
    // A padlock where the chain is fastened.
    cairo_restore(cr);
  };
  chain(-kPi / 4);
  // The first chain rises from lower left to upper right. The second crosses over it, and the
  // padlock drawn afterwards covers the middle at either health.
  if (health >= 2) chain(kPi / 4);
  const double cx = c.w / 2.0, cy = c.h / 2.0 + 6;
  // With y pointing down, pi to 2 pi is the upper half of the circle. The shackle's ends sit on
  // the top edge of the lock body, which is painted later and hides them.
  cairo_arc(cr, cx, cy - 10, 9, kPi, 2 * kPi);
  cairo_set_line_width(cr, 9);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kSteel);
  cairo_stroke(cr);
  RoundedRect(cr, cx - 14, cy - 10, 28, 22, 5);
  FillVertical(cr, cy - 10, cy + 12, Lighter(kButter, 0.2), Darker(kButter, 0.25), true);
  Outline(cr, 3.5);
  cairo_arc(cr, cx, cy, 3.5, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
}

void DrawCup(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0 - 6, top = 34, w = 76, h = 66;
  cairo_set_line_width(cr, 12);
  // Only the right half of a circle is drawn, before the cup, so the cup's wall covers both ends.
  // The cup itself stands 6 px left of centre to make room for this handle.
  cairo_arc(cr, cx + w / 2 + 2, top + h * 0.4, 16, -kPi / 2, kPi / 2);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 7);
  Set(cr, kPanel);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - w / 2, top);
  cairo_line_to(cr, cx + w / 2, top);
  cairo_curve_to(cr, cx + w / 2, top + h * 0.85, cx + w * 0.3, top + h, cx, top + h);
  cairo_curve_to(cr, cx - w * 0.3, top + h, cx - w / 2, top + h * 0.85, cx - w / 2, top);
  cairo_close_path(cr);
  FillVertical(cr, top, top + h, kPanel, Darker(kCream, 0.08), true);
  Outline(cr, 4);
  cairo_rectangle(cr, cx - w / 2 + 4, top + 14, w - 8, 12);
  Set(cr, kCoral);
  cairo_fill(cr);
  // Coffee at the brim.
  cairo_save(cr);
  cairo_translate(cr, cx, top + 2);
  cairo_scale(cr, 1.0, 0.18);
  cairo_arc(cr, 0, 0, w / 2 - 3, 0, 2 * kPi);
  // The scale is undone before painting. The path keeps its flattened shape, here 35 by 6.3 px,
  // while later strokes and gradients work in plain pixels. The saucer below needs this for an
  // outline of even width.
  cairo_restore(cr);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, top + h + 6);
  cairo_scale(cr, 1.0, 0.25);
  // The saucer, 44 by 11 px around y 106, is painted after the cup and so overlaps its base at y
  // 100.
  cairo_arc(cr, 0, 0, 44, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 2; ++i) {
    const double sx = cx - 12 + 24 * i;
    cairo_move_to(cr, sx, top - 6);
    cairo_curve_to(cr, sx - 10, top - 16, sx + 10, top - 22, sx, top - 30);
  }
  Set(cr, kWood, 0.8);
  cairo_stroke(cr);
  Gloss(cr, cx - w * 0.25, top + h * 0.5, 5, 12, 0.5);
}

void DrawDonut(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, R = c.w * 0.4;
  cairo_arc(cr, cx, cy + 4, R, 0, 2 * kPi);
  // Without a new sub-path a straight line would join the outer circle to the hole. The hole runs
  // in the opposite direction, so cairo's default winding rule leaves it empty.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy + 4, R * 0.36, 2 * kPi, 0);
  Set(cr, Darker(kWood, 0.2));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, R * 0.36, 2 * kPi, 0);
  Set(cr, Lighter(kWood, 0.3));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  // Pink icing with a wavy edge.
  cairo_new_path(cr);
  for (int i = 0; i <= 24; ++i) {
    const double a = i * 2 * kPi / 24;
    // The sine moves the edge between 0.78 R and 0.90 R, so a margin of dough always shows outside
    // the icing.
    const double rr = R * (0.84 + 0.06 * std::sin(i * 2.0));
    if (i == 0)
      cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else
      cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The icing's hole, 0.46 R, is wider than the dough's 0.36 R, which leaves a ring of bare dough
  // around the middle.
  cairo_arc_negative(cr, cx, cy, R * 0.46, 2 * kPi, 0);
  Set(cr, Hex(0xF28DB5));
  cairo_fill(cr);
  const Rgb sprinkles[] = {kButter, kMint, kPanel, kBlue};
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2 * kPi / 10 + 0.3;
    // Sprinkles alternate between two rings, both centred on the icing. Doubling the angle for the
    // rotation below gives each a different tilt from its neighbour.
    const double rr = R * (i % 2 ? 0.6 : 0.72);
    cairo_save(cr);
    cairo_translate(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    cairo_rotate(cr, a * 2);
    RoundedRect(cr, -7, -2.5, 14, 5, 2.5);
    cairo_restore(cr);
    Set(cr, sprinkles[i % 4]);
    cairo_fill(cr);
  }
  Gloss(cr, cx - R * 0.35, cy - R * 0.5, R * 0.25, R * 0.1, 0.35);
}

namespace {

// A puffy marshmallow: a soft pink-white cylinder seen from slightly above.
void DrawMarshmallow(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, top = 36, bottom = 100, rx = 44, ry = 16;
  const Rgb pink = Hex(0xF7B6CF);
  // Builds the side wall moved down by `dy`, so the dark rim at 5, the body at 0 and the clip for
  // the swirl use one shape. Its straight top edge is hidden later by the top ellipse.
  auto side = [&](cairo_t* t, double dy) {
    cairo_move_to(t, cx - rx, top + dy);
    cairo_curve_to(t, cx - rx - 4, top + 20 + dy, cx - rx - 4, bottom - 20 + dy, cx - rx, bottom + dy);
    cairo_curve_to(t, cx - rx * 0.5, bottom + ry + dy, cx + rx * 0.5, bottom + ry + dy, cx + rx, bottom + dy);
    cairo_curve_to(t, cx + rx + 4, bottom - 20 + dy, cx + rx + 4, top + 20 + dy, cx + rx, top + dy);
    cairo_close_path(t);
  };
  side(cr, 5);
  Set(cr, Darker(pink, 0.35));
  cairo_fill(cr);
  side(cr, 0);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
  Stop(g, 0, Darker(pink, 0.08));
  Stop(g, 0.35, Lighter(pink, 0.35));
  Stop(g, 1, Darker(pink, 0.15));
  FillWith(cr, g, true);
  Outline(cr, 4);
  // A white swirl band around the middle.
  cairo_save(cr);
  side(cr, 0);
  cairo_clip(cr);
  // The swirl starts and ends 6 px outside the wall, and the clip trims it to the bulging sides.
  cairo_move_to(cr, cx - rx - 6, top + 30);
  cairo_curve_to(cr, cx - 10, top + 48, cx + 10, top + 30, cx + rx + 6, top + 44);
  cairo_set_line_width(cr, 10);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The top.
  cairo_save(cr);
  cairo_translate(cr, cx, top);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  FillVertical(cr, top - ry, top + ry, {1, 1, 1}, Lighter(pink, 0.5), true);
  Outline(cr, 4);
  Gloss(cr, cx - rx * 0.35, top - 3, rx * 0.28, ry * 0.3, 0.8);
  // Sugar dust.
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, cx - 30 + i * 12, bottom - 10 - (i % 2) * 14, 1.8, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
  }
}

// ---- the sprite list ----

std::vector<SpriteDef> Definitions() {
  std::vector<SpriteDef> defs;
  for (const ChipLook& chip : kChips) {
    // The lambda captures copies of the shape and colour, so it does not depend on the loop's
    // `chip` reference when it is called later.
    const ChipShape shape = chip.shape;
    const Rgb color = chip.color;
    defs.push_back({std::string("board/chip_") + chip.name, kCell, kCell,
                    [shape, color](Canvas& c) { DrawChip(c, shape, color); }});
  }
  defs.push_back({"board/rocket_horizontal", kCell, kCell, [](Canvas& c) { DrawRocket(c, false); }});
  defs.push_back({"board/rocket_vertical", kCell, kCell, [](Canvas& c) { DrawRocket(c, true); }});
  defs.push_back({"board/bomb_small", kCell, kCell, [](Canvas& c) { Bomb(c, 60, 72, 36, 1, false); }});
  defs.push_back({"board/bomb_big", kCell, kCell, [](Canvas& c) { Bomb(c, 64, 74, 46, 2, true); }});
  defs.push_back({"board/airplane", kCell, kCell, DrawAirplane});
  defs.push_back({"board/rainbow", kCell, kCell, DrawRainbowDisc});
  // `health` is captured by value because the drawing functions run after this loop has ended. The
  // number also becomes the name's suffix, from `board/box_1`, the most cracked, to `board/box_3`,
  // the whole one.
  for (int health = 1; health <= 3; ++health) {
    const std::string n = std::to_string(health);
    defs.push_back({"board/box_" + n, kCell, kCell, [health](Canvas& c) { DrawBox(c, health); }});
    defs.push_back({"board/ice_" + n, kCell, kCell, [health](Canvas& c) { DrawIce(c, health); }});
  }
  // Chains have only two looks, one strand or two crossed, so their loop stops at 2.
  for (int health = 1; health <= 2; ++health)
    defs.push_back(
        {"board/chain_" + std::to_string(health), kCell, kCell, [health](Canvas& c) { DrawChain(c, health); }});
  defs.push_back({"board/cup", kCell, kCell, DrawCup});
  defs.push_back({"board/donut", kCell, kCell, DrawDonut});
  defs.push_back({"board/marshmallow", kCell, kCell, DrawMarshmallow});
  return defs;
}

// The initializer registers the list during static initialization, so nothing has to call it.
// Definitions may therefore rely only on values that exist by then, such as the constexpr kChips
// and kCell.
const bool kRegistered = Register(Definitions());

}  // namespace
}  // namespace sprites
