// What stands outside the diner as building slots: the terrace's tables under
// parasols, its fence and flower boxes, the street sign and the duck's house, each in
// the three styles at two stages.

#include "meta_art.h"

namespace sprites {
namespace {

// facing is 1 or -1 and mirrors the chair: with 1 the back stands 14 px left of cx and the seat
// looks right. base is the ground line, and heights are subtracted from it because y grows
// downwards.
void TerraceChair(cairo_t* cr, const MetaStyle& st, bool finished, double cx, double base, int facing) {
  const Rgb frame = Primed(st.trim, finished), seat = Primed(st.main, finished);
  for (int leg = -1; leg <= 1; leg += 2) {
    cairo_move_to(cr, cx + leg * 12, base);
    cairo_line_to(cr, cx + leg * 12, base - 36);
  }
  // The back post joins the path of the two legs, so one stroke draws all three. The blocks that
  // follow cover the open ends: the seat spans base - 44 to base - 34, over the leg tops at base -
  // 36 and the post's foot at base - 38.
  cairo_move_to(cr, cx - facing * 14, base - 38);
  cairo_line_to(cr, cx - facing * 14, base - 78);
  cairo_set_line_width(cr, 4);
  Set(cr, frame);
  cairo_stroke(cr);
  Block(cr, cx - 18, base - 44, 36, 10, 4, seat, 2);
  Block(cr, cx - facing * 14 - 6, base - 80, 12, 30, 5, seat, 2);
}

// Draws one set from back to front: shadow, chairs, pole, foot, table top, then the parasol and
// the things on the table. The unfinished stage stops after the table top, leaving a bare pole.
void TerraceTable(cairo_t* cr, const MetaStyle& st, bool finished, double cx, double base) {
  const Rgb canopy = Primed(st.main, finished), pole = Primed(st.trim, finished), top = Primed(st.top, finished);
  GroundShadow(cr, cx, base - 4, 90, 12);
  TerraceChair(cr, st, finished, cx - 56, base, 1);
  TerraceChair(cr, st, finished, cx + 56, base, -1);
  // The table on its pedestal, the parasol's pole through it.
  cairo_rectangle(cr, cx - 3, base - 200, 6, 196);
  Set(cr, pole);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  OvalPath(cr, cx, base - 4, 20, 5);
  Set(cr, pole);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  OvalPath(cr, cx, base - 60, 40, 12);
  Set(cr, top);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  if (!finished) return;
  // The parasol: panels of two colours, or a fringe of wood slats.
  const double py = base - 200, rx = 84;
  // The canopy is 2 * 84 = 168 wide, so each of the six panels takes 28 px of the rim. An even
  // number of panels makes the two outermost ones differ in colour.
  const int panels = 6;
  for (int i = 0; i < panels; ++i) {
    // rx is a double, so i / panels is never an integer division: the first panel runs from cx -
    // 84 to cx - 56, and each panel begins where the last one ended.
    const double x0 = cx - rx + 2 * rx * i / panels, x1 = cx - rx + 2 * rx * (i + 1) / panels;
    cairo_move_to(cr, cx, py - 26);
    cairo_line_to(cr, x0, py + 18);
    // The lower edge sags between the ribs. The control points lie 8 px below the rim, and a cubic
    // curve reaches three quarters of that at its middle, so the scallop hangs 6 px deep.
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, py + 26, x0 + (x1 - x0) * 0.7, py + 26, x1, py + 18);
    cairo_close_path(cr);
    Set(cr, i % 2 ? (st.kind == MetaKind::Wood ? kCream : st.accent) : canopy);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
  // The knob covers the point at py - 26 where all the panels meet, so it has to come after them.
  cairo_arc(cr, cx, py - 28, 4, 0, 2 * kPi);
  Set(cr, pole);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  // A glass and a little vase on the table.
  RoundedRect(cr, cx - 18, base - 76, 8, 14, 2);
  Set(cr, Hex(0xBFE6F0));
  cairo_fill_preserve(cr);
  Outline(cr, 1);
  cairo_arc(cr, cx + 16, base - 74, 5, 0, 2 * kPi);
  Set(cr, kCoral);
  cairo_fill(cr);
}

void DrawTerrace(Canvas& c, const MetaStyle& st, bool finished) {
  // The factors 0.27 and 0.73 are mirrored about the middle: at a width of 520 the tables stand at
  // 140.4 and 379.6. Their parasols reach 84 px to each side, which leaves a gap between them.
  for (int i = 0; i < 2; ++i) TerraceTable(c.cr, st, finished, c.w * (0.27 + 0.46 * i), c.h - 6);
  // One tape runs across both tables, which is why it is drawn here and not in TerraceTable.
  if (!finished) WorkTape(c.cr, 20, c.h - 40, c.w - 20, c.h - 60, 12);
}

// A fence segment: chrome rails, a wood picket fence or a pastel lattice.
void DrawFence(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6, hgt = 84;
  const Rgb color = Primed(st.kind == MetaKind::Chrome ? st.trim
                           : st.kind == MetaKind::Wood ? st.main
                                                       : kPanel,
                           finished);
  GroundShadow(cr, w / 2, base - 2, w * 0.5, 6, 0.2);
  // The <= keeps the post at the far end: at a width of 620 the finished fence has posts at 10,
  // 110 and so on up to 610, and the unfinished one at 10, 210, 410 and 610. Another width needs w
  // - 20 to be a multiple of the step, or the end stays without a post.
  for (double x = 10; x <= w - 10; x += finished ? 100 : 200)
    Block(cr, x - 6, base - hgt - 6, 12, hgt + 6, 3, color, 2);
  if (!finished) {
    Block(cr, 10, base - hgt * 0.5, w * 0.6, 8, 3, color, 2);
    WorkTape(cr, 10, base - hgt * 0.8, w - 10, base - hgt * 0.8, 10);
    return;
  }
  // The posts are already there, and each style lays its own infill over them. This part is
  // reached only when finished, so st.accent and st.main are used without Primed.
  switch (st.kind) {
    case MetaKind::Chrome:
      for (double y : {base - hgt, base - hgt * 0.55, base - hgt * 0.15}) {
        RoundedRect(cr, 6, y - 4, w - 12, 8, 4);
        FillVertical(cr, y - 4, y + 4, Lighter(color, 0.7), Darker(color, 0.3), true);
        Outline(cr, 1.5);
      }
      break;
    case MetaKind::Wood:
      // Pickets are 14 wide every 20 px, which leaves gaps of 6 for the posts to show through. At
      // a width of 620 there are thirty, the last one ending at x = 608.
      for (double x = 14; x < w - 14; x += 20) {
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x, base - hgt + 12);
        cairo_line_to(cr, x + 7, base - hgt + 2);
        cairo_line_to(cr, x + 14, base - hgt + 12);
        cairo_line_to(cr, x + 14, base);
        cairo_close_path(cr);
        FillVertical(cr, base - hgt, base, Lighter(color, 0.15), Darker(color, 0.1), true);
        Outline(cr, 1.5);
      }
      Block(cr, 6, base - hgt * 0.7, w - 12, 8, 3, Darker(color, 0.15), 1.5);
      break;
    case MetaKind::Pastel:
      // The diagonals run past the panel on purpose and the clip trims them. The restore must come
      // before the top bar: the bar spans base - 92 to base - 82 and would otherwise lose all but
      // the 2 px inside the clip.
      cairo_save(cr);
      cairo_rectangle(cr, 8, base - hgt, w - 16, hgt - 8);
      cairo_clip(cr);
      // Each step adds one line rising to the right and one falling. Starting at -hgt fills the
      // left end too, where lines that began at x = 0 would leave a bare corner.
      for (double x = -hgt; x < w + hgt; x += 22) {
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x + hgt, base - hgt);
        cairo_move_to(cr, x, base - hgt);
        cairo_line_to(cr, x + hgt, base);
      }
      cairo_set_line_width(cr, 6);
      Set(cr, kInk);
      // The same path is stroked twice, 6 px in ink and then 3.5 px in colour, which leaves an ink
      // edge of 1.25 px on each side. Because all the lines share one path, the colour runs
      // unbroken through the crossings.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 3.5);
      Set(cr, st.accent);
      cairo_stroke(cr);
      cairo_restore(cr);
      Block(cr, 4, base - hgt - 8, w - 8, 10, 5, st.main, 2);
      break;
  }
}

// A planter box of flowers.
void DrawFlowers(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  const Rgb box = Primed(st.kind == MetaKind::Wood     ? st.main
                         : st.kind == MetaKind::Chrome ? st.trim
                                                       : st.accent,
                         finished);
  GroundShadow(cr, w / 2, base - 2, w * 0.5, 8);
  if (finished) {
    const Rgb petals[] = {kCoral, kButter, Hex(0xF59BB8), kPanel, Hex(0x9B5BD4)};
    for (int i = 0; i < 9; ++i) {
      // Nine stems are spread evenly from 24 to w - 24, and i % 3 gives three heights: blossoms at
      // 64, 76 and 88 px above the base.
      const double fx = 24 + i * (w - 48) / 8, fy = base - 64 - (i % 3) * 12;
      cairo_move_to(cr, fx, base - 40);
      cairo_line_to(cr, fx, fy);
      cairo_set_line_width(cr, 3);
      Set(cr, Hex(0x3E8E4A));
      cairo_stroke(cr);
      OvalPath(cr, fx + 8, fy + 12, 9, 4);
      Set(cr, Hex(0x5CC45A));
      cairo_fill(cr);
      // Five petals sit 72 degrees apart, 7 px from the centre. With a radius of 5.5 they overlap,
      // and the heart drawn after the loop covers their inner ends.
      for (int p = 0; p < 5; ++p) {
        const double a = p * 2 * kPi / 5;
        cairo_arc(cr, fx + std::cos(a) * 7, fy + std::sin(a) * 7, 5.5, 0, 2 * kPi);
        // Colours repeat every five flowers and heights every three, so a pair of both would recur
        // only after fifteen; among these nine no two match in both. Pastel starts the cycle at
        // the third colour.
        Set(cr, petals[(i + (st.kind == MetaKind::Pastel ? 2 : 0)) % 5]);
        cairo_fill_preserve(cr);
        Outline(cr, 1);
      }
      cairo_arc(cr, fx, fy, 4, 0, 2 * kPi);
      Set(cr, kButter);
      cairo_fill(cr);
    }
  } else {
    // Soil and a few shoots.
    for (int i = 0; i < 5; ++i) {
      const double fx = 30 + i * (w - 60) / 4;
      cairo_move_to(cr, fx, base - 44);
      cairo_curve_to(cr, fx - 4, base - 52, fx + 4, base - 56, fx, base - 60);
      cairo_set_line_width(cr, 3);
      Set(cr, Hex(0x5CC45A));
      cairo_stroke(cr);
    }
  }
  // The box is painted after the plants so that it hides the lower ends of the stems and shoots,
  // which start at base - 40 and base - 44, below the back edge of its top at base - 50.
  Slab(cr, 8, base, w - 16, 36, 14, box, Hex(0x6A4A32), st.kind == MetaKind::Pastel ? 12 : 4, 2.5);
  if (finished && st.kind == MetaKind::Chrome) {
    cairo_rectangle(cr, 10, base - 22, w - 20, 6);
    Set(cr, st.main);
    cairo_fill(cr);
  }
}

// The diner's sign on its pole: it reads "DINER".
void DrawSignboard(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6, cx = w / 2;
  GroundShadow(cr, cx, base - 3, 50, 10);
  cairo_rectangle(cr, cx - 8, 160, 16, base - 160);
  FillMetal(cr, cx - 8, cx + 8, Primed(st.trim, finished));
  Outline(cr, 2);
  Block(cr, cx - 30, base - 20, 60, 20, 5, Primed(st.trim, finished), 2);
  const Rgb face = Primed(st.main, finished);
  const double sx = 14, sy = 30, sw = w - 28, sh = 130;
  // The switch only builds the outline of the board. The fill, the rim and the ink line after it
  // are shared, and each keeps the path for the next one, so a new style needs nothing but a
  // closed path here.
  switch (st.kind) {
    case MetaKind::Chrome: RoundedRect(cr, sx, sy, sw, sh, 20); break;
    case MetaKind::Wood:
      // A slanted board: both sides are 114 tall, but the right one sits 16 px higher.
      cairo_move_to(cr, sx, sy + 16);
      cairo_line_to(cr, sx + sw, sy);
      cairo_line_to(cr, sx + sw, sy + sh - 16);
      cairo_line_to(cr, sx, sy + sh);
      cairo_close_path(cr);
      break;
    case MetaKind::Pastel: OvalPath(cr, cx, sy + sh / 2, sw / 2, sh / 2); break;
  }
  FillVertical(cr, sy, sy + sh, Lighter(face, 0.12), Darker(face, 0.15), true);
  // The 7 px rim is stroked centred on the edge, and the thinner ink line then runs along its
  // middle.
  cairo_set_line_width(cr, 7);
  Set(cr, Primed(st.kind == MetaKind::Chrome ? st.trim : st.kind == MetaKind::Wood ? st.trim : kPanel, finished));
  cairo_stroke_preserve(cr);
  Outline(cr, 2.5);
  if (!finished) {
    MetaLabel(cr, "DINER", cx, sy + sh / 2, 50, Hex(0xEDE6DA), Hex(0xA99C8A), 4);
    WorkTape(cr, sx - 4, sy + sh - 20, sx + sw + 4, sy + 30, 14);
    return;
  }
  // Bulbs around the chrome sign, a star over the wood one, a glow over the pastel one.
  if (st.kind == MetaKind::Chrome)
    for (int i = 0; i < 12; ++i) {
      // 12.0 keeps this a floating-point division. With the integer 12 every t would be 0 and the
      // bulbs would pile up in one spot.
      const double t = i / 12.0;
      const double bx = sx + 16 + t * (sw - 32);
      for (double by : {sy + 10, sy + sh - 10}) {
        cairo_arc(cr, bx, by, 4, 0, 2 * kPi);
        Set(cr, kButter);
        cairo_fill_preserve(cr);
        Outline(cr, 1);
      }
    }
  const Rgb letters = st.kind == MetaKind::Chrome ? kPanel : st.kind == MetaKind::Wood ? kButter : kCoral;
  MetaLabel(cr, "DINER", cx, sy + sh / 2 + 2, 54, letters, kInk, 6);
  if (st.kind == MetaKind::Wood) {
    StarPath(cr, cx, sy - 14, 20, 9);
    Set(cr, kButter);
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
  }
  if (st.kind == MetaKind::Pastel) {
    // The plaque is 22 tall from sy + sh - 4, so its middle is at sy + sh + 7, the height given to
    // the label. Coming after the pole, it covers the pole's upper end.
    RoundedRect(cr, cx - 50, sy + sh - 4, 100, 22, 10);
    Set(cr, st.accent);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    MetaLabel(cr, "OPEN", cx, sy + sh + 7, 14, kPanel, kInk, 0);
  }
}

// The pet duck's little house with a round door and a roof.
void DrawDuckHome(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6, cx = w / 2;
  const Rgb walls = Primed(st.kind == MetaKind::Chrome ? kPanel : st.main, finished);
  const Rgb roof = Primed(st.kind == MetaKind::Chrome ? st.main
                          : st.kind == MetaKind::Wood ? st.trim
                                                      : st.accent,
                          finished);
  GroundShadow(cr, cx, base - 3, w * 0.48, 10);
  // The walls and the door are the same in both stages apart from the Primed colour; the stages
  // part at the roof.
  Block(cr, 18, base - 70, w - 36, 70, 6, walls, 2.5);
  if (st.kind == MetaKind::Wood && finished)
    for (double y = base - 60; y < base; y += 14) {
      cairo_move_to(cr, 20, y);
      cairo_line_to(cr, w - 20, y);
      Set(cr, Darker(walls, 0.25));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  // The round door.
  cairo_arc(cr, cx, base - 22, 20, kPi, 2 * kPi);
  cairo_line_to(cr, cx + 20, base);
  cairo_line_to(cr, cx - 20, base);
  cairo_close_path(cr);
  Set(cr, Hex(0x3B2A20));
  cairo_fill(cr);
  if (finished) {
    // The roof comes after the walls and covers their upper edge: the eaves are at base - 66, 4 px
    // below the wall top, and reach 10 px past the walls on each side.
    cairo_move_to(cr, 8, base - 66);
    cairo_line_to(cr, cx, base - 118);
    cairo_line_to(cr, w - 8, base - 66);
    cairo_close_path(cr);
    FillVertical(cr, base - 118, base - 66, Lighter(roof, 0.15), Darker(roof, 0.15), true);
    Outline(cr, 2.5);
    RoundedRect(cr, cx - 26, base - 96, 52, 16, 4);
    Set(cr, kPanel);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    MetaLabel(cr, "DUCK", cx, base - 88, 11, kInk, kInk, 0);
  } else {
    // Roof boards leaning, not yet nailed on.
    for (int i = 0; i < 3; ++i) {
      // Each board gets its own origin and tilt, at x = 24, 64 and 104 with -0.4, -0.05 and 0.3
      // radians. Without the save and restore, every move and turn would add to those of the
      // boards before.
      cairo_save(cr);
      cairo_translate(cr, 24 + i * 40, base - 80);
      cairo_rotate(cr, -0.4 + i * 0.35);
      RoundedRect(cr, -4, -30, 8, 46, 2);
      Set(cr, kWood);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
      cairo_restore(cr);
    }
  }
}

// As a namespace-scope constant this table registers the slots during start-up. The draw functions
// have internal linkage, so their addresses in these rows are the way other code gets to call
// them.
const bool kRegistered = RegisterMetaSlots({
    {"VerandaTablesAndChairs", 520, 260, DrawTerrace},
    {"VerandaFence", 620, 110, DrawFence},
    {"VerandaFlowers", 220, 110, DrawFlowers},
    {"StreetSignboard", 280, 380, DrawSignboard},
    {"DuckHome", 140, 130, DrawDuckHome},
});

}  // namespace
}  // namespace sprites
