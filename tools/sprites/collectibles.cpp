// The collectibles: six one-of-a-kind decor pieces that stand in the diner once owned
// (upright at 100 px per metre, their feet on the bottom edge), three pets drawn in parts
// for the pet rig (side on, facing right, like the duck), and the round icons and the
// two backgrounds the battle pass and the offers show them with.
//
// Sections:
//   decor pieces     gramophone, palm, aquarium, cake stand, floor lamp, flower cart
//   pets             body, head, tail, foot and portrait of each pet
//   icons            the round decor icons and the reward backgrounds
//   the sprite list  pieces, pets, icons and backgrounds by name

#include <cmath>
#include <string>
#include <vector>

#include "meta_art.h"

namespace sprites {
namespace {

// ---- decor pieces ----

void DrawGramophone(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The shadow goes down first so that the piece covers it. Its height of h - 8 is in pixels,
  // while the shapes are mostly fractions of the canvas.
  GroundShadow(cr, w * 0.5, h - 8, w * 0.36, 9);
  // The cabinet.
  RoundedRect(cr, w * 0.2, h * 0.55, w * 0.6, h * 0.42, 10);
  // The closing true keeps the path after the fill, so the outline that follows strokes the same
  // shape.
  FillVertical(cr, h * 0.55, h, kWood, kDarkWood, true);
  Outline(cr, 3);
  RoundedRect(cr, w * 0.28, h * 0.63, w * 0.44, h * 0.08, 4);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  // The record and the arm.
  OvalPath(cr, w * 0.5, h * 0.55, w * 0.3, h * 0.05);
  Set(cr, kInk);
  cairo_fill(cr);
  // The horn: a thin neck from the arm, flaring into a wide bell.
  cairo_move_to(cr, w * 0.46, h * 0.53);
  cairo_curve_to(cr, w * 0.44, h * 0.42, w * 0.5, h * 0.36, w * 0.58, h * 0.34);
  cairo_set_line_width(cr, 8);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  Set(cr, Hex(0xE0A93A));
  cairo_stroke(cr);
  // The short edge from (0.56, 0.37) to (0.6, 0.31) has its middle at (0.58, 0.34), exactly where
  // the neck ends, so the bell covers the neck's open end.
  cairo_move_to(cr, w * 0.56, h * 0.37);
  cairo_line_to(cr, w * 0.6, h * 0.31);
  cairo_line_to(cr, w * 0.96, h * 0.06);
  cairo_line_to(cr, w * 0.9, h * 0.4);
  cairo_close_path(cr);
  FillVertical(cr, 0, h * 0.45, Hex(0xFFE29A), Hex(0xE0A93A), true);
  Outline(cr, 3);
  // The bell's mouth, seen a little from the side.
  cairo_save(cr);
  // The centre is the middle of the bell's outer edge: (0.96 + 0.9) / 2 = 0.93 and (0.06 + 0.4) /
  // 2 = 0.23. A unit circle under this scale becomes the ellipse. Cairo keeps the path across the
  // restore, and restoring before the outline keeps its line from being stretched with the circle.
  cairo_translate(cr, w * 0.93, h * 0.23);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, w * 0.07, h * 0.18);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, Hex(0x8A5A1E));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  Gloss(cr, w * 0.74, h * 0.2, w * 0.06, h * 0.03);
}

void DrawPalm(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  GroundShadow(cr, w * 0.5, h - 8, w * 0.3, 8);
  // Leaves fanning out from the top of the trunk.
  for (int i = 0; i < 7; ++i) {
    // The angles run from 1.05 pi to 1.95 pi in steps of 27 degrees. With y pointing down these
    // have a negative sine, so the leaves rise; i = 3 gives 1.5 pi, straight up.
    const double a = kPi * (1.05 + i * 0.15);
    const double ex = w * 0.5 + std::cos(a) * w * 0.46, ey = h * 0.3 + std::sin(a) * h * 0.26;
    cairo_move_to(cr, w * 0.5, h * 0.34);
    cairo_curve_to(cr, w * 0.5 + std::cos(a - 0.3) * w * 0.3, h * 0.34 + std::sin(a - 0.3) * h * 0.3, ex, ey - 10, ex,
                   ey);
    cairo_curve_to(cr, w * 0.5 + std::cos(a + 0.3) * w * 0.2, h * 0.34 + std::sin(a + 0.3) * h * 0.16, w * 0.5,
                   h * 0.36, w * 0.5, h * 0.36);
    cairo_close_path(cr);
    // The gradient spans the top of the canvas, not the single leaf, so the height of a point sets
    // its shade and the leaves match where they overlap.
    FillVertical(cr, 0, h * 0.4, Hex(0x7ED37A), Hex(0x3E9A4C), true);
    Outline(cr, 2);
  }
  // The trunk.
  RoundedRect(cr, w * 0.45, h * 0.32, w * 0.1, h * 0.4, 4);
  FillVertical(cr, h * 0.3, h * 0.7, Hex(0xC99563), kWood, true);
  Outline(cr, 2);
  // The pot.
  cairo_move_to(cr, w * 0.26, h * 0.68);
  cairo_line_to(cr, w * 0.74, h * 0.68);
  cairo_line_to(cr, w * 0.66, h * 0.98);
  cairo_line_to(cr, w * 0.34, h * 0.98);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.68, h, kCoral, Darker(kCoral, 0.25), true);
  Outline(cr, 3);
  RoundedRect(cr, w * 0.22, h * 0.64, w * 0.56, h * 0.07, 5);
  Set(cr, Lighter(kCoral, 0.2));
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
}

void DrawAquarium(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  GroundShadow(cr, w * 0.5, h - 8, w * 0.44, 9);
  // The stand.
  RoundedRect(cr, w * 0.1, h * 0.58, w * 0.8, h * 0.4, 8);
  FillVertical(cr, h * 0.58, h, kWood, kDarkWood, true);
  Outline(cr, 3);
  // The glass with its water.
  RoundedRect(cr, w * 0.06, h * 0.08, w * 0.88, h * 0.52, 10);
  FillVertical(cr, h * 0.08, h * 0.6, Hex(0xB7ECF2), Hex(0x4FB6C9), true);
  Outline(cr, 3);
  // Two fish and some weed.
  for (int i = 0; i < 2; ++i) {
    // On the 170 x 150 canvas the fish sit at (54.4, 39) and (112.2, 60).
    const double fx = w * (0.32 + 0.34 * i), fy = h * (0.26 + 0.14 * i);
    OvalPath(cr, fx, fy, w * 0.08, h * 0.05);
    Set(cr, i == 0 ? Hex(0xF59A3A) : kButter);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // The tail's point lies 0.07 w from the centre, just inside the body's half width of 0.08 w,
    // so no gap shows. The tail is on the left, so both fish swim to the right.
    cairo_move_to(cr, fx - w * 0.07, fy);
    cairo_line_to(cr, fx - w * 0.13, fy - h * 0.04);
    cairo_line_to(cr, fx - w * 0.13, fy + h * 0.04);
    cairo_close_path(cr);
    Set(cr, i == 0 ? Hex(0xF59A3A) : kButter);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = w * (0.18 + i * 0.3);
    // The weed comes after the fish and passes in front of them. Control points 8 px to either
    // side of x give each stem its S shape.
    cairo_move_to(cr, x, h * 0.58);
    cairo_curve_to(cr, x - 8, h * 0.48, x + 8, h * 0.44, x, h * 0.36);
    cairo_set_line_width(cr, 5);
    Set(cr, Hex(0x3E9A4C));
    cairo_stroke(cr);
  }
  Gloss(cr, w * 0.25, h * 0.15, w * 0.12, h * 0.04, 0.5);
}

void DrawCakeStand(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  GroundShadow(cr, w * 0.5, h - 8, w * 0.34, 8);
  // The column and its foot.
  RoundedRect(cr, w * 0.44, h * 0.5, w * 0.12, h * 0.44, 4);
  FillVertical(cr, h * 0.5, h, Hex(0xF2F4F7), Hex(0xC4CDD6), true);
  Outline(cr, 2.5);
  OvalPath(cr, w * 0.5, h * 0.95, w * 0.22, h * 0.04);
  Set(cr, Hex(0xC4CDD6));
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  // Two tiers of cake on plates.
  for (int tier = 0; tier < 2; ++tier) {
    // Tier 0 is the lower, wider one. At a height of 150 it spans 51 to 76.5 and hides the
    // column's top at 75; the upper tier spans 15 to 40.5.
    const double top = tier == 0 ? h * 0.34 : h * 0.1, cw = tier == 0 ? w * 0.76 : w * 0.5;
    const double ch = h * 0.17;
    // The plate's half width is 0.58 of the cake's width against the cake's own 0.5, so a rim
    // shows at both sides. It is drawn before the cake, which stands on it.
    OvalPath(cr, w * 0.5, top + ch + 4, cw * 0.58, h * 0.035);
    Set(cr, kPanel);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    RoundedRect(cr, w * 0.5 - cw / 2, top, cw, ch, 10);
    FillVertical(cr, top, top + ch, Hex(0xFFD9E4), Hex(0xF59BB8), true);
    Outline(cr, 3);
    // Icing drips.
    for (int k = 0; k < 5; ++k) {
      // The drips sit at 0.12, 0.31, 0.5, 0.69 and 0.88 of the cake's width, even about the
      // middle.
      const double x = w * 0.5 - cw / 2 + cw * (0.12 + k * 0.19);
      OvalPath(cr, x, top + ch * 0.35, cw * 0.05, ch * 0.25);
      Set(cr, kPanel);
      cairo_fill(cr);
    }
  }
  // The cherry.
  cairo_arc(cr, w * 0.5, h * 0.08, w * 0.06, 0, 2 * kPi);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

void DrawFloorLamp(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  GroundShadow(cr, w * 0.5, h - 8, w * 0.3, 7);
  // A warm glow round the shade.
  cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.5, h * 0.22, 4, w * 0.5, h * 0.22, w * 0.5);
  Stop(glow, 0, kButter, 0.55);
  Stop(glow, 1, kButter, 0.0);
  // The circle has the same radius as the gradient's outer end, where alpha reaches 0, so the glow
  // fades out without a visible edge.
  cairo_arc(cr, w * 0.5, h * 0.22, w * 0.5, 0, 2 * kPi);
  FillWith(cr, glow, false);
  // The pole and the foot.
  RoundedRect(cr, w * 0.47, h * 0.3, w * 0.06, h * 0.64, 3);
  Set(cr, kDarkWood);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  OvalPath(cr, w * 0.5, h * 0.95, w * 0.24, h * 0.035);
  Set(cr, kDarkWood);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  // The shade, teal with a butter fringe.
  cairo_move_to(cr, w * 0.3, h * 0.08);
  cairo_line_to(cr, w * 0.7, h * 0.08);
  cairo_line_to(cr, w * 0.86, h * 0.32);
  cairo_line_to(cr, w * 0.14, h * 0.32);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.08, h * 0.32, Lighter(kTeal, 0.25), kTeal, true);
  Outline(cr, 3);
  RoundedRect(cr, w * 0.13, h * 0.31, w * 0.74, h * 0.04, 3);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

void DrawFlowerCart(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  GroundShadow(cr, w * 0.5, h - 8, w * 0.44, 9);
  // The cart's box.
  RoundedRect(cr, w * 0.1, h * 0.45, w * 0.8, h * 0.3, 8);
  FillVertical(cr, h * 0.45, h * 0.75, Hex(0x9BE3C5), Hex(0x5FBF9C), true);
  Outline(cr, 3);
  for (int i = 1; i < 4; ++i) {
    // The lines at 0.3, 0.5 and 0.7 w divide the box into four equal planks. They are gathered
    // into one path and stroked once after the loop.
    cairo_move_to(cr, w * (0.1 + 0.2 * i), h * 0.48);
    cairo_line_to(cr, w * (0.1 + 0.2 * i), h * 0.72);
  }
  cairo_set_line_width(cr, 2);
  Set(cr, kInk, 0.35);
  cairo_stroke(cr);
  // Flowers heaped on top.
  GroundRandom random{7};
  for (int i = 0; i < 14; ++i) {
    // Each flower takes two numbers, x first and then y. An extra or reordered draw from the
    // generator moves the flowers that follow.
    const double x = w * (0.16 + 0.68 * random.Next()), y = h * (0.22 + 0.2 * random.Next());
    const Rgb petal = i % 3 == 0 ? kCoral : (i % 3 == 1 ? kButter : Hex(0xF59BB8));
    SmallFlower(cr, x, y, 1.75, petal, kPanel);
  }
  // Two wheels and the handle.
  for (double x : {0.26, 0.74}) {
    // Both radii come from h, so the wheels stay round at any canvas ratio. At a height of 130
    // they end at 122.2, level with the shadow at 122.
    cairo_arc(cr, w * x, h * 0.82, h * 0.12, 0, 2 * kPi);
    Set(cr, kDarkWood);
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    cairo_arc(cr, w * x, h * 0.82, h * 0.04, 0, 2 * kPi);
    Set(cr, kButter);
    cairo_fill(cr);
  }
  cairo_move_to(cr, w * 0.9, h * 0.5);
  cairo_line_to(cr, w * 0.99, h * 0.3);
  cairo_set_line_width(cr, 5);
  Set(cr, kDarkWood);
  cairo_stroke(cr);
}

struct DecorPiece {
  // Ends both sprite names, as in meta/clutter/Decor_Palm and collectibles/decor/Palm, so a change
  // here renames two sprites.
  const char* id;
  // Pixels. Line widths and some offsets in the draw functions are fixed, so a larger canvas gives
  // a relatively thinner outline.
  int width;
  int height;
  void (*draw)(Canvas&);
  // Colours the icon's badge only; the standing piece does not use it.
  Rgb badge;
};

// Keep this table above kRegistered: objects at namespace scope in one file are initialised from
// top to bottom, and the registration reads it. A size of 120 x 150 is 1.2 m by 1.5 m.
const DecorPiece kDecor[] = {
    {"Gramophone", 120, 150, DrawGramophone, Hex(0xF3DDBA)}, {"Palm", 130, 180, DrawPalm, Hex(0xC9EFC8)},
    {"Aquarium", 170, 150, DrawAquarium, Hex(0xCDEFF7)},     {"CakeStand", 110, 150, DrawCakeStand, Hex(0xFFE0EA)},
    {"FloorLamp", 100, 190, DrawFloorLamp, Hex(0xFFF0C2)},   {"FlowerCart", 170, 130, DrawFlowerCart, Hex(0xD7F4E8)},
};

// ---- pets ----
// Side on, facing right, like the duck.

struct PetLook {
  const char* id;
  Rgb fur;
  // Also colours the snout and the paw.
  Rgb belly;
  // The dog's ear and the inside of the bunny's. The cat's ears take the fur colour, and its
  // stripes use this one.
  Rgb ear;
  // Selects the ears, snout length, tail shape and stripes; the rest of the drawing is shared.
  enum class Kind { Dog, Cat, Bunny } kind;
  Rgb badge;
};

// The draw lambdas hold references to these entries, so the table has to live as long as the
// sprites can be drawn.
const PetLook kPets[] = {
    {"Dachshund", Hex(0xB9784A), Hex(0xE3B58A), Hex(0x6E4227), PetLook::Kind::Dog, Hex(0xF3DDBA)},
    {"Cat", Hex(0xF2A65A), Hex(0xFFE2C2), Hex(0xD9823A), PetLook::Kind::Cat, Hex(0xFFE6C9)},
    {"Bunny", Hex(0xF4F1EC), Hex(0xFFFFFF), Hex(0xF59BB8), PetLook::Kind::Bunny, Hex(0xE6F0FA)},
};

void DrawPetBody(Canvas& c, const PetLook& p) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  OvalPath(cr, w * 0.5, h * 0.55, w * 0.46, h * 0.4);
  FillVertical(cr, h * 0.15, h * 0.95, Lighter(p.fur, 0.12), Darker(p.fur, 0.12), true);
  Outline(cr, 2.5);
  OvalPath(cr, w * 0.55, h * 0.75, w * 0.3, h * 0.15);
  Set(cr, p.belly, 0.8);
  cairo_fill(cr);
  if (p.kind == PetLook::Kind::Cat) {
    // Stripes across the back.
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, w * (0.3 + 0.16 * i), h * 0.18);
      cairo_line_to(cr, w * (0.34 + 0.16 * i), h * 0.42);
    }
    cairo_set_line_width(cr, 3);
    Set(cr, p.ear);
    cairo_stroke(cr);
  }
}

// Depth comes from the drawing order alone: upright ears, head, snout, nose, eye, and the dog's
// ear last. Used at 34 x 38 for the rig and at 90 x 100 for the portrait, nearly the same ratio,
// so positions are fractions of the canvas.
void DrawPetHead(Canvas& c, const PetLook& p) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // Ears behind the head.
  if (p.kind == PetLook::Kind::Bunny) {
    for (double x : {0.32, 0.5}) {
      OvalPath(cr, w * x, h * 0.22, w * 0.09, h * 0.22);
      Set(cr, p.fur);
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      OvalPath(cr, w * x, h * 0.24, w * 0.045, h * 0.15);
      Set(cr, p.ear);
      cairo_fill(cr);
    }
  } else if (p.kind == PetLook::Kind::Cat) {
    for (double x : {0.28, 0.56}) {
      cairo_move_to(cr, w * (x - 0.1), h * 0.42);
      cairo_line_to(cr, w * x, h * 0.18);
      cairo_line_to(cr, w * (x + 0.1), h * 0.42);
      cairo_close_path(cr);
      Set(cr, p.fur);
      cairo_fill_preserve(cr);
      Outline(cr, 2);
    }
  }
  // The radius comes from the width only, which keeps the head round. At 34 x 38 the centre is
  // (14.96, 22.8) and the radius 10.2.
  const double cx = w * 0.44, cy = h * 0.6, r = w * 0.3;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, Lighter(p.fur, 0.15), p.fur, true);
  Outline(cr, 2.5);
  // A snout pointing right.
  const double snout = p.kind == PetLook::Kind::Dog ? 0.3 : 0.14;
  // The snout value both shifts and widens the oval. At 34 px wide the dog's reaches x = 32.6,
  // still inside the canvas, and the others' about 28.8, against 25.2 for the head itself.
  OvalPath(cr, cx + r * 0.7 + w * snout * 0.3, cy + r * 0.2, w * (0.1 + snout * 0.4), h * 0.12);
  Set(cr, p.belly);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_arc(cr, cx + r * 0.7 + w * snout * 0.7, cy + r * 0.05, w * 0.045, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  // The eye with its glint, and a blush.
  cairo_arc(cr, cx + r * 0.3, cy - r * 0.2, w * 0.05, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, cx + r * 0.34, cy - r * 0.26, w * 0.018, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  OvalPath(cr, cx + r * 0.1, cy + r * 0.35, w * 0.06, h * 0.04);
  Set(cr, kCoral, 0.45);
  cairo_fill(cr);
  // The dog's floppy ear in front.
  if (p.kind == PetLook::Kind::Dog) {
    // Sits left of the centre, toward the back of the head, and ends just short of the eye.
    OvalPath(cr, cx - r * 0.35, cy + r * 0.1, w * 0.1, h * 0.24);
    Set(cr, p.ear);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
}

void DrawPetTail(Canvas& c, const PetLook& p) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The bunny's tail is a filled disc, so it returns before the stroked curve the other two share.
  if (p.kind == PetLook::Kind::Bunny) {
    cairo_arc(cr, w * 0.5, h * 0.5, w * 0.36, 0, 2 * kPi);
    Set(cr, kPanel);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    return;
  }
  const double thick = p.kind == PetLook::Kind::Cat ? h * 0.5 : h * 0.42;
  // Runs from the body's side at the lower right to the tip at the upper left. The line's own
  // width makes the tail: on the 22 x 20 canvas 10 px for the cat and 8.4 px for the dog, with the
  // fur 3 px narrower over the ink.
  cairo_move_to(cr, w * 0.85, h * 0.8);
  cairo_curve_to(cr, w * 0.5, h * 0.75, w * 0.3, h * 0.5, w * 0.25, h * 0.22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, thick);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, thick - 3);
  Set(cr, p.fur);
  cairo_stroke(cr);
}

void DrawPetFoot(Canvas& c, const PetLook& p) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The leg starts at the top edge of the canvas. The paw is drawn over its lower end and set a
  // little to the right, the way the pet faces.
  RoundedRect(cr, w * 0.25, 0, w * 0.5, h * 0.8, w * 0.2);
  Set(cr, Darker(p.fur, 0.08));
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  OvalPath(cr, w * 0.55, h * 0.82, w * 0.38, h * 0.16);
  Set(cr, p.belly);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
}

void DrawPetPortrait(Canvas& c, const PetLook& p) {
  IconBadge(c, p.badge);
  // The head is drawn afresh on a larger canvas instead of enlarging the 34 x 38 sprite, which
  // keeps it sharper. Its outlines stay 2 to 2.5 px, so they look finer here.
  Canvas head(90, 100);
  DrawPetHead(head, p);
  PaintFitted(c.cr, head, 28, 24, 200, 200);
}

// ---- icons ----

void DrawDecorIcon(Canvas& c, const DecorPiece& piece) {
  IconBadge(c, piece.badge);
  // Drawn at the piece's own size, so fixed line widths and offsets keep the proportions of the
  // standing sprite before the picture is fitted to the badge.
  Canvas art(piece.width, piece.height);
  piece.draw(art);
  PaintFitted(c.cr, art, 46, 40, 164, 170);
}

// The backgrounds of the battle-pass items that hold a decor piece or a pet: a soft
// sunburst in the accent of each kind.
void DrawRewardBack(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  RoundedRect(cr, 6, 6, w - 12, h - 12, 24);
  FillVertical(cr, 0, h, Lighter(face, 0.45), face, true);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanel);
  cairo_stroke(cr);
  cairo_save(cr);
  // The border is 4 px wide on a path inset by 6, so its inner edge lies at 6 + 2 = 8 with a
  // radius of 24 - 2 = 22. Clipping there keeps the rays off the border.
  RoundedRect(cr, 8, 8, w - 16, h - 16, 22);
  cairo_clip(cr);
  for (int i = 0; i < 12; ++i) {
    // A ray starts every 30 degrees and is about 12.9 degrees wide. Its length w exceeds the half
    // diagonal (256 against 181), so the rays reach the corners and the clip trims them.
    const double a0 = i * kPi / 6, a1 = a0 + kPi / 14;
    cairo_move_to(cr, w / 2, h / 2);
    cairo_line_to(cr, w / 2 + std::cos(a0) * w, h / 2 + std::sin(a0) * w);
    cairo_line_to(cr, w / 2 + std::cos(a1) * w, h / 2 + std::sin(a1) * w);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---- the sprite list ----

const bool kRegistered = [] {
  // Runs while the program's static objects are initialised; the bool exists only to trigger it.
  std::vector<SpriteDef> defs;
  for (const DecorPiece& piece : kDecor) {
    defs.push_back({std::string("meta/clutter/Decor_") + piece.id, piece.width, piece.height, piece.draw});
    // The lambda captures a reference to the table's entry. The loop variable must remain a
    // reference too: with a copy, the lambda would point at an object gone after the iteration.
    defs.push_back(
        {std::string("collectibles/decor/") + piece.id, 256, 256, [&piece](Canvas& c) { DrawDecorIcon(c, piece); }});
  }
  for (const PetLook& p : kPets) {
    const std::string base = std::string("meta/characters/") + p.id + "/";
    // These canvas sizes set the size of each part, and the draw functions scale most shapes to
    // them.
    defs.push_back({base + "body", 56, 34, [&p](Canvas& c) { DrawPetBody(c, p); }});
    defs.push_back({base + "head", 34, 38, [&p](Canvas& c) { DrawPetHead(c, p); }});
    defs.push_back({base + "tail", 22, 20, [&p](Canvas& c) { DrawPetTail(c, p); }});
    defs.push_back({base + "foot", 12, 12, [&p](Canvas& c) { DrawPetFoot(c, p); }});
    defs.push_back({base + "portrait", 256, 256, [&p](Canvas& c) { DrawPetPortrait(c, p); }});
  }
  defs.push_back({"collectibles/decor_back", 256, 256, [](Canvas& c) { DrawRewardBack(c, kButter); }});
  defs.push_back({"collectibles/pet_back", 256, 256, [](Canvas& c) { DrawRewardBack(c, kMint); }});
  return Register(std::move(defs));
}();

}  // namespace
}  // namespace sprites
