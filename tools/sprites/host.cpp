// The diner's host beside the level's windows: a round-faced owner in a paper cap and
// apron, drawn in parts (body, head, one face per emotion, two arms) that the rig in
// content/templates/board/host moves; his speech bubble in the three difficulty tints;
// and the soft tutorials' pictures, one small board sketch per mechanic.
//
// Sections:
//   the host           body, head, faces, arms and the speech bubble
//   tutorial pictures  a board sketch per mechanic, with arrows and sparks

#include <functional>
#include <string>

#include "board_art.h"

namespace sprites {
namespace {

// The host's parts share these colours, so a change here shifts the neck, face, nose, ears, hands
// and sleeves together. kSkin and kSkinShade are the light and dark ends of the skin gradients,
// and kApron also colours the cuffs in DrawArm.
constexpr Rgb kSkin = Hex(0xF6C9A0);
constexpr Rgb kSkinShade = Hex(0xE3A77E);
constexpr Rgb kHair = Hex(0x5A3A28);
constexpr Rgb kShirt = Hex(0x2BA59B);
constexpr Rgb kApron = Hex(0xFFFDF7);

// Adds an ellipse to the current path and leaves filling and stroking to the caller. A unit circle
// is stretched by the transform, which is restored before returning; the path survives the
// restore, so a later outline keeps an even width instead of being stretched too. cairo_arc joins
// on from an existing current point with a line, so start with an empty path. Both radii must be
// non-zero, or the scale puts the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// ---- the host ----

// Shoulders to waist: a teal shirt, the cream apron with its coral trim and a bow tie;
// the neck's top sits at the sprite's top centre, where the head is parented.
void DrawBody(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The shape closes along y = h, the sprite's bottom edge, so the waist ends in a straight cut
  // there. It is a function because the shadow and the shirt both need the same path.
  auto torso = [&](cairo_t* t) {
    cairo_move_to(t, w * 0.12, h);
    cairo_curve_to(t, w * 0.06, h * 0.45, w * 0.18, h * 0.2, w * 0.5, h * 0.16);
    cairo_curve_to(t, w * 0.82, h * 0.2, w * 0.94, h * 0.45, w * 0.88, h);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, torso, 0, 6, 6, kInk, 0.25);
  torso(cr);
  FillVertical(cr, h * 0.16, h, Lighter(kShirt, 0.15), Darker(kShirt, 0.2), true);
  Outline(cr, 5);
  // Neck.
  RoundedRect(cr, w * 0.42, 0, w * 0.16, h * 0.22, 12);
  FillVertical(cr, 0, h * 0.22, kSkin, kSkinShade, true);
  Outline(cr, 4);
  // Apron with a bib.
  cairo_move_to(cr, w * 0.3, h * 0.34);
  cairo_line_to(cr, w * 0.7, h * 0.34);
  cairo_line_to(cr, w * 0.74, h * 0.58);
  cairo_curve_to(cr, w * 0.8, h * 0.75, w * 0.8, h * 0.9, w * 0.78, h);
  cairo_line_to(cr, w * 0.22, h);
  cairo_curve_to(cr, w * 0.2, h * 0.9, w * 0.2, h * 0.75, w * 0.26, h * 0.58);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.34, h, kApron, Darker(kCream, 0.04), true);
  Outline(cr, 4);
  cairo_move_to(cr, w * 0.3, h * 0.37);
  cairo_line_to(cr, w * 0.7, h * 0.37);
  cairo_set_line_width(cr, 7);
  Set(cr, kCoral);
  cairo_stroke(cr);
  // Pocket with a pencil.
  RoundedRect(cr, w * 0.42, h * 0.66, w * 0.16, h * 0.12, 6);
  Set(cr, Darker(kCream, 0.06));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  // Starts just inside the pocket, whose top is at 0.66 h, and rises above it. Drawn after the
  // pocket, so the pencil lies over the pocket's rim.
  cairo_move_to(cr, w * 0.53, h * 0.67);
  cairo_line_to(cr, w * 0.56, h * 0.56);
  cairo_set_line_width(cr, 6);
  Set(cr, kButter);
  cairo_stroke(cr);
  // Bow tie.
  for (int side = -1; side <= 1; side += 2) {
    // Each pass draws one triangle from the knot outwards, and side mirrors it. At w = 320 the
    // outer corners lie at x = 160 - 35.2 and 160 + 35.2. The knot drawn after the loop hides the
    // point where the two triangles meet.
    cairo_move_to(cr, w * 0.5, h * 0.25);
    cairo_line_to(cr, w * 0.5 + side * w * 0.11, h * 0.2);
    cairo_line_to(cr, w * 0.5 + side * w * 0.11, h * 0.31);
    cairo_close_path(cr);
    Set(cr, kCoral);
    cairo_fill_preserve(cr);
    Outline(cr, 3.5);
  }
  Ellipse(cr, w * 0.5, h * 0.255, w * 0.03, h * 0.03);
  Set(cr, Darker(kCoral, 0.2));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
}

// A round face with ears and side hair under a white paper cap with a coral band;
// the face itself is blank: the emotion sprites go on top.
void DrawHead(Canvas& c) {
  cairo_t* cr = c.cr;
  // At 260 x 260 this gives cx = 130, cy = 156 and r = 88.4. The rest of the head is placed in
  // multiples of r, so changing r scales the ears, hair and cap with the face; the outline widths
  // stay in pixels.
  const double cx = c.w / 2.0, cy = c.h * 0.6, r = c.w * 0.34;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { Ellipse(t, cx, cy, r, r * 0.95); }, 0, 5, 5, kInk, 0.22);
  for (int side = -1; side <= 1; side += 2) {
    // The ears go down before the face. They reach from 0.82 r to 1.14 r from the centre, so the
    // face covers their inner part and leaves the outer rim showing.
    Ellipse(cr, cx + side * r * 0.98, cy + r * 0.05, r * 0.16, r * 0.2);
    Set(cr, kSkinShade);
    cairo_fill_preserve(cr);
    Outline(cr, 4);
  }
  Ellipse(cr, cx, cy, r, r * 0.95);
  // The light spot sits up and to the left of the centre. The outer circle is 1.1 r, a little
  // beyond the face, so the edge of the face stops short of the full shade colour.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r * 1.1);
  Stop(g, 0, Lighter(kSkin, 0.2));
  Stop(g, 1, kSkinShade);
  FillWith(cr, g, true);
  Outline(cr, 5);
  // Side hair.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * r * 0.92, cy - r * 0.35);
    cairo_curve_to(cr, cx + side * r * 1.05, cy - r * 0.1, cx + side * r * 1.0, cy + r * 0.15, cx + side * r * 0.86,
                   cy + r * 0.2);
    cairo_curve_to(cr, cx + side * r * 0.8, cy, cx + side * r * 0.78, cy - r * 0.2, cx + side * r * 0.92,
                   cy - r * 0.35);
    Set(cr, kHair);
    cairo_fill(cr);
  }
  // Paper cap.
  const double capY = cy - r * 0.62;
  cairo_move_to(cr, cx - r * 0.95, capY + r * 0.12);
  cairo_curve_to(cr, cx - r * 0.9, capY - r * 0.55, cx + r * 0.9, capY - r * 0.55, cx + r * 0.95, capY + r * 0.12);
  cairo_close_path(cr);
  FillVertical(cr, capY - r * 0.5, capY + r * 0.12, kPanel, Darker(kCream, 0.08), true);
  Outline(cr, 4.5);
  // The band spans capY to capY + 0.22 r and so covers the crown's straight lower edge at capY +
  // 0.12 r. It has to be drawn after the crown.
  RoundedRect(cr, cx - r * 0.98, capY, r * 1.96, r * 0.22, 8);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_arc(cr, cx, capY - r * 0.18, r * 0.09, 0, 2 * kPi);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
}

// DrawFace has no exhaustive switch over these. A value added here without its own branches would
// get the Normal brows and eyes, the cheeks, and the wide mouth, since that mouth goes to
// everything but Normal and Sad.
enum class Face { Normal, Happy, Sad, Inspired };

// Brows, eyes, the big moustache and the mouth of one emotion, centred on the sprite.
void DrawFace(Canvas& c, Face face) {
  cairo_t* cr = c.cr;
  // Sizes and offsets are in units of a 200 px wide sprite, so s = 1 at 200 x 160, with eyeY = 48
  // and the eyes at x = 62 and 138. The height sets eyeY alone: a taller sprite moves the whole
  // face down without stretching it.
  const double cx = c.w / 2.0, eyeY = c.h * 0.3, s = c.w / 200.0;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * 38 * s;
    // Brows: raised when inspired, slanted up in the middle when sad.
    double inner = eyeY - 24 * s, outer = eyeY - 26 * s;
    if (face == Face::Sad) {
      inner = eyeY - 34 * s;
      outer = eyeY - 20 * s;
    } else if (face == Face::Inspired) {
      inner = outer = eyeY - 36 * s;
    } else if (face == Face::Happy) {
      inner = outer = eyeY - 30 * s;
    }
    // The inner end is the one nearer the nose, for both values of side. With s = 1 a sad brow
    // runs from y = 14 inside to y = 28 outside, which gives the worried slant; a normal one is
    // almost level, from 24 to 22.
    cairo_move_to(cr, ex - side * 14 * s, inner);
    cairo_line_to(cr, ex + side * 14 * s, outer);
    cairo_set_line_width(cr, 8 * s);
    Set(cr, kHair);
    cairo_stroke(cr);
    if (face == Face::Happy) {
      // Smiling eyes: little arcs.
      cairo_arc(cr, ex, eyeY + 4 * s, 11 * s, kPi * 1.1, kPi * 1.9);
      cairo_set_line_width(cr, 6 * s);
      Set(cr, kInk);
      cairo_stroke(cr);
      // The arc is the whole eye here, so the pupil and its highlight below are skipped.
      continue;
    }
    const double ry = face == Face::Inspired ? 15 * s : 12 * s;
    Ellipse(cr, ex, eyeY, 9 * s, ry);
    Set(cr, kInk);
    cairo_fill(cr);
    // The highlight is offset to the right in both eyes, not mirrored by side, so the two look lit
    // from the same direction. It follows ry, so it rises with the taller inspired eye.
    Ellipse(cr, ex + 3 * s, eyeY - ry * 0.4, 3 * s, 3.5 * s);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
  }
  // Cheeks.
  if (face != Face::Sad)
    for (int side = -1; side <= 1; side += 2) {
      Ellipse(cr, cx + side * 62 * s, eyeY + 30 * s, 14 * s, 9 * s);
      Set(cr, kCoral, 0.35);
      cairo_fill(cr);
    }
  // Mouth under the moustache.
  const double my = eyeY + 58 * s;
  if (face == Face::Sad) {
    // With y pointing down, going backwards from -0.15 pi to -0.85 pi passes through -0.5 pi, the
    // top of the circle, so the mouth arches upwards as a frown. cairo_arc would take the long way
    // round underneath.
    cairo_arc_negative(cr, cx, my + 22 * s, 18 * s, -kPi * 0.15, -kPi * 0.85);
    cairo_set_line_width(cr, 6 * s);
    Set(cr, kInk);
    cairo_stroke(cr);
  } else {
    // The curve's control points lie 1.4 * open below the mouth line, and a curve with level ends
    // reaches three quarters of that. At s = 1 the mouth is about 12.6 px deep for Normal and 23.1
    // px for Happy and Inspired.
    const double open = face == Face::Normal ? 12 * s : 22 * s;
    cairo_move_to(cr, cx - 22 * s, my);
    cairo_curve_to(cr, cx - 18 * s, my + open * 1.4, cx + 18 * s, my + open * 1.4, cx + 22 * s, my);
    cairo_close_path(cr);
    Set(cr, Hex(0x9E3B33));
    cairo_fill_preserve(cr);
    Outline(cr, 4 * s);
  }
  // Moustache.
  cairo_move_to(cr, cx, eyeY + 38 * s);
  cairo_curve_to(cr, cx - 20 * s, eyeY + 28 * s, cx - 52 * s, eyeY + 36 * s, cx - 60 * s, eyeY + 56 * s);
  cairo_curve_to(cr, cx - 40 * s, eyeY + 50 * s, cx - 20 * s, eyeY + 58 * s, cx, eyeY + 48 * s);
  cairo_curve_to(cr, cx + 20 * s, eyeY + 58 * s, cx + 40 * s, eyeY + 50 * s, cx + 60 * s, eyeY + 56 * s);
  cairo_curve_to(cr, cx + 52 * s, eyeY + 36 * s, cx + 20 * s, eyeY + 28 * s, cx, eyeY + 38 * s);
  Set(cr, kHair);
  cairo_fill_preserve(cr);
  Outline(cr, 3 * s, Darker(kHair, 0.3));
  // Nose over the moustache.
  Ellipse(cr, cx, eyeY + 26 * s, 13 * s, 11 * s);
  Set(cr, kSkinShade);
  cairo_fill_preserve(cr);
  Outline(cr, 3.5 * s);
}

// A sleeve and an open hand; the shoulder sits at the sprite's top centre (the pivot
// the rig turns it about). `side` -1 is his right arm (left on screen).
void DrawArm(Canvas& c, int side) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // Mirrors an x position for the left arm, so both arms come from one set of coordinates. It maps
  // single points; a shape given by its left edge and width needs more care, as the cuff below
  // shows.
  auto X = [&](double x) { return side < 0 ? x : w - x; };
  auto sleeve = [&](cairo_t* t) {
    cairo_move_to(t, X(w * 0.28), h * 0.02);
    cairo_line_to(t, X(w * 0.76), h * 0.04);
    cairo_curve_to(t, X(w * 0.8), h * 0.3, X(w * 0.7), h * 0.55, X(w * 0.66), h * 0.7);
    cairo_line_to(t, X(w * 0.3), h * 0.7);
    cairo_curve_to(t, X(w * 0.24), h * 0.5, X(w * 0.2), h * 0.3, X(w * 0.28), h * 0.02);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, sleeve, 0, 4, 4, kInk, 0.2);
  sleeve(cr);
  FillVertical(cr, 0, h * 0.7, Lighter(kShirt, 0.12), Darker(kShirt, 0.2), true);
  Outline(cr, 4.5);
  // RoundedRect takes a left edge, so the mirrored cuff must start from the original's right edge.
  // The cuff spans 0.27 w to 0.69 w on one arm; on the other X(0.69 w) = 0.31 w, and it ends at
  // 0.73 w. Mirroring 0.27 w instead would push it out past the sleeve.
  RoundedRect(cr, X(side < 0 ? w * 0.27 : w * 0.69), h * 0.62, w * 0.42, h * 0.08, 6);
  Set(cr, kApron);
  cairo_fill_preserve(cr);
  Outline(cr, 3.5);
  // Hand with a thumb.
  Ellipse(cr, X(w * 0.48), h * 0.8, w * 0.22, h * 0.12);
  Set(cr, kSkin);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  // The thumb lies on the side towards the body: at 0.7 w on the arm at screen left, and at 0.3 w
  // on the other.
  Ellipse(cr, X(w * 0.7), h * 0.76, w * 0.08, h * 0.05);
  Set(cr, kSkin);
  cairo_fill_preserve(cr);
  Outline(cr, 3.5);
}

// A rounded speech bubble with its tail at the lower left, edged in the difficulty's
// tint.
void DrawBubble(Canvas& c, Rgb edge) {
  cairo_t* cr = c.cr;
  // The height leaves room below for the tail and the shadow. At 560 x 320 the bubble is 512 x 230
  // with its bottom edge at y = 246, and the tail's tip is at (54, 306). The tail's offsets are
  // fixed pixels from x; its root starts at x + 70, clear of the corner of radius 60.
  const double x = 24, y = 16, w = c.w - 48, h = c.h - 90;
  auto shape = [&](cairo_t* t) {
    RoundedRect(t, x, y, w, h, 60);
    cairo_move_to(t, x + 70, y + h - 4);
    cairo_line_to(t, x + 30, c.h - 14);
    cairo_line_to(t, x + 150, y + h - 4);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, shape, 0, 8, 7, kInk, 0.28);
  shape(cr);
  FillVertical(cr, y, c.h, kPanel, Darker(kCream, 0.03));
  RoundedRect(cr, x, y, w, h, 60);
  cairo_set_line_width(cr, 8);
  Set(cr, edge);
  cairo_stroke(cr);
  // The tail's edge is an open path of two sides, as the rectangle's own edge already runs across
  // its root.
  cairo_move_to(cr, x + 74, y + h + 2);
  cairo_line_to(cr, x + 30, c.h - 14);
  cairo_line_to(cr, x + 146, y + h + 2);
  cairo_stroke(cr);
}

// ---- tutorial pictures ----

// A little wooden board of cols x rows cells with cream tiles; `cell` gives each
// cell's centre and size to the motif drawn over it.
struct Board {
  // x0 and y0 are the top left corner of the cell area, without the wooden frame, and size is the
  // side of a square cell, all in canvas pixels. CX and CY give a cell's centre and check no
  // range.
  double x0, y0, size;
  int cols, rows;
  double CX(int col) const { return x0 + (col + 0.5) * size; }
  double CY(int row) const { return y0 + (row + 0.5) * size; }
};

// Draws the frame and empty tiles, and returns the layout that the motifs are placed by, so each
// picture calls it first. The 60 px taken off leave at least 30 px a side, of which the frame uses
// 14. On 480 x 360 with 4 x 3 cells, size = min(105, 100) = 100, x0 = 40 and y0 = 30, so the
// centre of cell (1, 1) is (190, 180).
Board DrawBoard(Canvas& c, int cols, int rows) {
  cairo_t* cr = c.cr;
  const double size = std::min((c.w - 60.0) / cols, (c.h - 60.0) / rows);
  Board b{(c.w - size * cols) / 2, (c.h - size * rows) / 2, size, cols, rows};
  auto frame = [&](cairo_t* t) { RoundedRect(t, b.x0 - 14, b.y0 - 14, size * cols + 28, size * rows + 28, 24); };
  SoftShadow(cr, c.w, c.h, frame, 0, 6, 6, kInk, 0.3);
  frame(cr);
  FillVertical(cr, b.y0 - 14, b.y0 + size * rows + 14, kWood, kDarkWood, true);
  Outline(cr, 4);
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < cols; ++col) {
      RoundedRect(cr, b.x0 + col * size + 4, b.y0 + r * size + 4, size - 8, size - 8, 12);
      Set(cr, (r + col) % 2 ? Darker(kCream, 0.04) : kCream);
      cairo_fill(cr);
    }
  return b;
}

// Draws one chip with a radius of 0.32 of the cell. look wraps at 7 but must not be negative,
// because the remainder would then be a negative index.
void Chip(cairo_t* cr, const Board& b, int col, int row, int look) {
  const ChipLook& chip = kChips[look % 7];
  ChipPath(cr, chip.shape, b.CX(col), b.CY(row), b.size * 0.32);
  FillVertical(cr, b.CY(row) - b.size * 0.32, b.CY(row) + b.size * 0.32, Lighter(chip.color, 0.2),
               Darker(chip.color, 0.15), true);
  Outline(cr, 3);
}

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb color = kCoral) {
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x0, y0);
  // The shaft stops 14 px short of the tip so that its round end stays hidden inside the head,
  // which is about 23 px long. The head is filled with the colour still set from the shaft.
  cairo_line_to(cr, x1 - 14 * std::cos(a), y1 - 14 * std::sin(a));
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Set(cr, color);
  cairo_stroke(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - 26 * std::cos(a - 0.5), y1 - 26 * std::sin(a - 0.5));
  cairo_line_to(cr, x1 - 26 * std::cos(a + 0.5), y1 - 26 * std::sin(a + 0.5));
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Chips on every cell but the ones `skip` names (col + row * cols).
void Chips(cairo_t* cr, const Board& b, std::initializer_list<int> skip) {
  for (int r = 0; r < b.rows; ++r)
    for (int col = 0; col < b.cols; ++col) {
      const int at = col + r * b.cols;
      if (std::find(skip.begin(), skip.end(), at) != skip.end()) continue;
      Chip(cr, b, col, r, (col * 3 + r * 5) % 7);
    }
}

// Two cells of the middle row carry the block kind (drawn as the board draws it, over a
// chip where the kind covers one), with a spark where a match next to them lands.
void TutorialBlock(Canvas& c, const std::function<void(Canvas&)>& drawBlock, bool overChip) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  Chips(cr, b, {5, 6});
  for (int col = 1; col <= 2; ++col) {
    // Looks 5 and 0 repeat the chips at the two ends of this row, so with overChip set the row
    // reads 5, 5, 0, 0.
    if (overChip) Chip(cr, b, col, 1, col == 1 ? 5 : 0);
    // The block is drawn on its own 128 px canvas because its drawing takes a whole Canvas, and is
    // then scaled into the cell, here by 100 / 128. The source is set after the translate and
    // scale, since cairo fixes a source to the transform in force at that moment.
    Canvas cell(128, 128);
    drawBlock(cell);
    cairo_save(cr);
    cairo_translate(cr, b.x0 + col * b.size, b.y0 + b.size);
    cairo_scale(cr, b.size / 128.0, b.size / 128.0);
    cairo_set_source_surface(cr, cell.surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  StarPath(cr, b.CX(1) + b.size * 0.5, b.CY(1) - b.size * 0.55, 26, 11);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
}

void TutorialCoffee(Canvas& c) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  Chips(cr, b, {5});
  const double x = b.CX(1), y = b.CY(1);
  // The cup sits left of the cell's centre, from -0.36 to +0.26 of its size, to leave room for the
  // handle, which reaches +0.44. The coffee's ellipse is centred on the cup at -0.05, not on the
  // cell.
  RoundedRect(cr, x - b.size * 0.36, y - b.size * 0.3, b.size * 0.62, b.size * 0.62, 12);
  FillVertical(cr, y - b.size * 0.3, y + b.size * 0.32, kPanel, Darker(kCream, 0.1), true);
  Outline(cr, 4);
  cairo_arc(cr, x + b.size * 0.3, y, b.size * 0.14, -kPi / 2, kPi / 2);
  cairo_set_line_width(cr, 7);
  Set(cr, kInk);
  cairo_stroke(cr);
  Ellipse(cr, x - b.size * 0.05, y - b.size * 0.24, b.size * 0.28, b.size * 0.08);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, x + i * 16, y - b.size * 0.4);
    cairo_curve_to(cr, x + i * 16 - 10, y - b.size * 0.55, x + i * 16 + 10, y - b.size * 0.6, x + i * 16,
                   y - b.size * 0.72);
  }
  cairo_set_line_width(cr, 5);
  Set(cr, kInk, 0.45);
  cairo_stroke(cr);
}

void TutorialPortal(Canvas& c) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  Chips(cr, b, {});
  for (int col : {0, 3}) {
    // The left portal is at the foot of its column and the right one at the head of its column, y
    // = 324 and 36 on this board. The arrow below leads from the first to the second.
    const double y = col == 0 ? b.y0 + b.size * b.rows - 6 : b.y0 + 6;
    Ellipse(cr, b.CX(col), y, b.size * 0.42, b.size * 0.12);
    Set(cr, kTeal);
    cairo_fill_preserve(cr);
    Outline(cr, 4);
  }
  Arrow(cr, b.CX(0), b.y0 + b.size * b.rows + 10, b.CX(3) - 30, b.y0 - 20, kTeal);
}

void TutorialJelly(Canvas& c) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  for (int col = 1; col <= 2; ++col)
    for (int r = 0; r < 3; ++r) {
      // Laid before the chips so that they sit on the jelly. The 2 px inset is smaller than the
      // tiles' 4 px, so the jelly covers the tile edges too.
      RoundedRect(cr, b.x0 + col * b.size + 2, b.y0 + r * b.size + 2, b.size - 4, b.size - 4, 14);
      Set(cr, Hex(0xF28DB5), 0.65);
      cairo_fill(cr);
    }
  Chips(cr, b, {});
  Gloss(cr, b.CX(1) + b.size * 0.5, b.CY(0), b.size * 0.6, b.size * 0.12, 0.35);
}

void TutorialTicket(Canvas& c) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  // The ticket fills cells 5 and 6 with an 8 px margin: 184 x 84 at (148, 138). The jelly loop and
  // Chips both leave out these two cells, so the ticket stays uncovered; keep the three in step if
  // it moves.
  const double x = b.x0 + b.size + 8, y = b.y0 + b.size + 8, w = b.size * 2 - 16, h = b.size - 16;
  RoundedRect(cr, x, y, w, h, 10);
  FillVertical(cr, y, y + h, kButter, Darker(kButter, 0.15), true);
  Outline(cr, 4);
  for (int line = 1; line <= 3; ++line) {
    cairo_move_to(cr, x + 20, y + h * line / 4.5);
    cairo_line_to(cr, x + w - 20 - (line == 3 ? 40 : 0), y + h * line / 4.5);
  }
  cairo_set_line_width(cr, 5);
  Set(cr, kInk, 0.5);
  cairo_stroke(cr);
  for (int col = 0; col < 4; ++col)
    for (int r = 0; r < 3; ++r) {
      if (r == 1 && (col == 1 || col == 2)) continue;
      RoundedRect(cr, b.x0 + col * b.size + 2, b.y0 + r * b.size + 2, b.size - 4, b.size - 4, 14);
      Set(cr, Hex(0xF28DB5), 0.55);
      cairo_fill(cr);
    }
  Chips(cr, b, {5, 6});
}

void TutorialConveyor(Canvas& c) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  cairo_rectangle(cr, b.x0, b.y0 + b.size + 6, b.size * 4, b.size - 12);
  Set(cr, kSteel);
  cairo_fill(cr);
  for (int col = 0; col < 4; ++col) {
    // Three points form a chevron pointing right, the way the arrow below runs. The belt and its
    // chevrons go down before the chips, which ride on top.
    cairo_move_to(cr, b.x0 + col * b.size + 12, b.y0 + b.size + 14);
    cairo_line_to(cr, b.x0 + col * b.size + 28, b.CY(1));
    cairo_line_to(cr, b.x0 + col * b.size + 12, b.y0 + 2 * b.size - 14);
  }
  cairo_set_line_width(cr, 5);
  Set(cr, kSteelDark, 0.6);
  cairo_stroke(cr);
  Chips(cr, b, {});
  Arrow(cr, b.CX(0), b.CY(1) + b.size * 0.6, b.CX(3), b.CY(1) + b.size * 0.6);
}

void TutorialHole(Canvas& c) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  Chips(cr, b, {9, 10});
  for (int col = 1; col <= 2; ++col) {
    Ellipse(cr, b.CX(col), b.CY(2) + b.size * 0.12, b.size * 0.4, b.size * 0.24);
    Set(cr, kSteelDark);
    cairo_fill_preserve(cr);
    Outline(cr, 4);
  }
  // Runs down the line between columns 1 and 2. The chips there leave a gap of 36 px and the
  // arrowhead is about 25 px wide, so it passes between them.
  Arrow(cr, b.CX(1) + b.size * 0.5, b.CY(0), b.CX(1) + b.size * 0.5, b.CY(2) - 4);
}

void TutorialLevel(Canvas& c) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  Chips(cr, b, {});
  // The wash covers the whole canvas, not just the board, so the transparent margin turns faintly
  // white as well. It comes after the chips to fade them behind the stars.
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    const double x = c.w / 2.0 + (i - 1) * 90, y = c.h / 2.0 - (i == 1 ? 20 : 0);
    StarPath(cr, x, y, i == 1 ? 58 : 46, i == 1 ? 25 : 20);
    // All three stars use the middle star's radius of 58 for the gradient, so the smaller ones
    // show just the inner part of the same range.
    FillVertical(cr, y - 58, y + 58, Lighter(kButter, 0.3), Darker(kButter, 0.15), true);
    Outline(cr, 4);
  }
}

void TutorialSpecialSpawning(Canvas& c) {
  cairo_t* cr = c.cr;
  Board b = DrawBoard(c, 4, 3);
  Chips(cr, b, {2});
  const double x = b.CX(2), y = b.CY(0);
  cairo_arc(cr, x, y + 6, b.size * 0.3, 0, 2 * kPi);
  FillVertical(cr, y - b.size * 0.3, y + b.size * 0.36, Hex(0x4A4A55), kSteelDark, true);
  Outline(cr, 4);
  // The fuse starts on the bomb's rim: (15, -20) from the cell's centre is 30 px from the bomb's
  // centre at (0, 6), which is its radius.
  cairo_move_to(cr, x + b.size * 0.15, y - b.size * 0.2);
  cairo_curve_to(cr, x + b.size * 0.3, y - b.size * 0.4, x + b.size * 0.35, y - b.size * 0.35, x + b.size * 0.4,
                 y - b.size * 0.46);
  cairo_set_line_width(cr, 5);
  Set(cr, kWood);
  cairo_stroke(cr);
  StarPath(cr, x + b.size * 0.42, y - b.size * 0.48, 16, 7);
  Set(cr, kButter);
  cairo_fill(cr);
  // Comes in from the canvas's top edge, as y0 - 30 = 0 here, crosses the frame and stops 18 px
  // above the bomb.
  Arrow(cr, x, b.y0 - 30, x, y - b.size * 0.42, kTeal);
}

// The lambda runs while static objects are initialised, and the constant gives that call a place
// to happen. The order between source files is not fixed at that stage, so the list should not
// rely on another file's sprites being registered already. The entries hold functions, and
// building the list draws nothing.
const bool kRegistered = [] {
  std::vector<SpriteDef> defs = {
      {"host/body", 320, 300, DrawBody},
      {"host/head", 260, 260, DrawHead},
      {"host/face_normal", 200, 160, [](Canvas& c) { DrawFace(c, Face::Normal); }},
      {"host/face_happy", 200, 160, [](Canvas& c) { DrawFace(c, Face::Happy); }},
      {"host/face_sad", 200, 160, [](Canvas& c) { DrawFace(c, Face::Sad); }},
      {"host/face_inspired", 200, 160, [](Canvas& c) { DrawFace(c, Face::Inspired); }},
      {"host/arm_right", 110, 230, [](Canvas& c) { DrawArm(c, -1); }},
      {"host/arm_left", 110, 230, [](Canvas& c) { DrawArm(c, 1); }},
      {"host/bubble_normal", 560, 320, [](Canvas& c) { DrawBubble(c, kTeal); }},
      {"host/bubble_hard", 560, 320, [](Canvas& c) { DrawBubble(c, Hex(0x8E5CC9)); }},
      {"host/bubble_expert", 560, 320, [](Canvas& c) { DrawBubble(c, Hex(0xA8262E)); }},
      {"host/tutorial_block", 480, 360,
       [](Canvas& c) {
         // The false leaves the two middle cells without chips under the block. The ice and chain
         // entries pass true, so a chip is drawn first and the block goes over it.
         TutorialBlock(
             c, [](Canvas& b) { DrawBox(b, 3); }, false);
       }},
      {"host/tutorial_block_ice", 480, 360,
       [](Canvas& c) {
         TutorialBlock(
             c, [](Canvas& b) { DrawIce(b, 1); }, true);
       }},
      {"host/tutorial_block_chain", 480, 360,
       [](Canvas& c) {
         TutorialBlock(
             c, [](Canvas& b) { DrawChain(b, 2); }, true);
       }},
      {"host/tutorial_block_cup", 480, 360, [](Canvas& c) { TutorialBlock(c, DrawCup, false); }},
      {"host/tutorial_coffee", 480, 360, TutorialCoffee},
      {"host/tutorial_portal", 480, 360, TutorialPortal},
      {"host/tutorial_jelly", 480, 360, TutorialJelly},
      {"host/tutorial_ticket", 480, 360, TutorialTicket},
      {"host/tutorial_conveyor", 480, 360, TutorialConveyor},
      {"host/tutorial_hole", 480, 360, TutorialHole},
      {"host/tutorial_level", 480, 360, TutorialLevel},
      {"host/tutorial_special_spawning", 480, 360, TutorialSpecialSpawning},
  };
  return Register(std::move(defs));
}();

}  // namespace
}  // namespace sprites
