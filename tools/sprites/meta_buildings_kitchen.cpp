// The diner's kitchen as building slots: floor, wall, stove, hood, fridge and the pass
// counter, each in the three styles at two stages.

#include "meta_art.h"

namespace sprites {
namespace {

// Finished, this is a checkerboard of square tiles; unfinished, every style shows the same bare
// concrete and st is not read. The tile sizes divide the registered 1000 by 200 evenly: wood gets
// 25 by 5 tiles of 40, the other two styles 50 by 10 tiles of 20.
void DrawKitchenFloor(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  if (!finished) {
    BareConcrete(cr, c.w, c.h, 11);
    return;
  }
  const double tile = st.kind == MetaKind::Wood ? 40 : 20;
  const Rgb a = st.kind == MetaKind::Chrome ? Hex(0xE9EDF0) : st.kind == MetaKind::Wood ? Hex(0xC8704A) : st.top;
  const Rgb b = st.kind == MetaKind::Chrome ? Hex(0xB9C2CA) : st.kind == MetaKind::Wood ? Hex(0xB35F3D) : st.main;
  for (int i = 0; i * tile < c.w; ++i)
    for (int j = 0; j * tile < c.h; ++j) {
      cairo_rectangle(cr, i * tile, j * tile, tile, tile);
      // The parity of column plus row picks the colour, so tiles that share an edge differ; tile
      // (0, 0) has the sum 0 and takes b. The fill keeps the path for the joint line, and
      // cairo_stroke then clears it, so the next tile starts from an empty path.
      Set(cr, (i + j) % 2 ? a : b);
      cairo_fill_preserve(cr);
      Set(cr, Darker(b, 0.25), 0.5);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
}

// White, cream or mint tiles over a steel, wood or pink skirting.
void DrawKitchenWall(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  // The upper tiles give way to the lower colour at skirt: 150 * 0.7 = 105 at the registered
  // height. WallBase and the row loop both take it, so a change here moves both.
  const double w = c.w, h = c.h, skirt = h * 0.7;
  if (!finished) {
    WallBare(cr, w, h);
    return;
  }
  const Rgb tiles = st.kind == MetaKind::Chrome ? Hex(0xF7F7F4) : st.kind == MetaKind::Wood ? Hex(0xF1E3C6) : st.main;
  const Rgb lower = st.kind == MetaKind::Chrome ? st.trim : st.kind == MetaKind::Wood ? st.main : st.accent;
  WallBase(cr, w, h, tiles, lower, skirt);
  // Every second row starts half a tile further right. The cast is needed because % takes integers
  // and the division by 14 has to drop its fraction: y = 12 gives 0 and starts at x = 0, y = 26
  // gives 1 and starts at 14, y = 40 gives 2 and starts at 0 again.
  for (double y = 12; y < skirt - 8; y += 14)
    for (double x = (static_cast<int>(y) / 14 % 2) * 14.0; x < w; x += 28) {
      RoundedRect(cr, x + 1, y + 1, 26, 12, 2);
      Set(cr, Darker(tiles, 0.08));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  // A shelf with pots along the wall.
  cairo_rectangle(cr, 40, 40, w - 80, 5);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  // Each pot is 16 tall from y = 24, so its bottom rests on the shelf's upper edge at y = 40; move
  // the shelf and the pots have to follow. At a width of 1000 there are eight, from x = 70 to x =
  // 910.
  for (double x = 70; x < w - 60; x += 120) {
    RoundedRect(cr, x, 24, 28, 16, 4);
    Set(cr, st.kind == MetaKind::Pastel ? kCoral : st.kind == MetaKind::Wood ? kTeal : st.main);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
  }
}

// Both stages share one layout for the body, burners, knobs and door, and differ up to the early
// return only in colour. What comes after that return belongs to the finished stove.
void DrawStove(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  const Rgb body = Primed(st.kind == MetaKind::Chrome ? st.trim : st.main, finished);
  GroundShadow(cr, w / 2, base - 3, w * 0.5, 8);
  Slab(cr, 8, base, w - 16, 74, 30, body, Hex(0x3B3B40), 8, 3);
  // Chrome lays metal over the slab's 74 px front. FillMetal gets false here, and the rectangle is
  // built again before Outline so that there is a path to stroke; the calls without that argument
  // go straight on to Outline.
  if (st.kind == MetaKind::Chrome) {
    RoundedRect(cr, 8, base - 74, w - 16, 74, 8);
    FillMetal(cr, 8, w - 8, body, false);
    RoundedRect(cr, 8, base - 74, w - 16, 74, 8);
    Outline(cr, 3);
  }
  // Burners on the top, knobs and the oven door on the front.
  for (int i = 0; i < 2; ++i) {
    // The rings sit halfway up the slab's 30 px top, which begins above the 74 px front: 74 + 15 =
    // 89. At a width of 150 their centres are x = 45.5 and 104.5, mirrored about the middle.
    OvalPath(cr, 8 + (w - 16) * (0.28 + 0.44 * i), base - 89, 20, 8);
    cairo_set_line_width(cr, 3);
    Set(cr, finished ? Hex(0x8A8F96) : Hex(0x6A6A6A));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 4; ++i) {
    // Since w is a double, the spacing keeps its fraction: at a width of 150 the knobs stand at
    // 26, 58.7, 91.3 and 124, the last as far from the right edge as the first from the left.
    cairo_arc(cr, 26 + i * (w - 52) / 3, base - 64, 5, 0, 2 * kPi);
    Set(cr, finished ? kInk : Hex(0x9C9285));
    cairo_fill(cr);
  }
  RoundedRect(cr, 22, base - 52, w - 44, 40, 6);
  Set(cr, finished ? Hex(0x3B2A20) : Hex(0x9C9285));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  if (!finished) {
    WorkTape(cr, 8, base - 20, w - 8, base - 50, 10);
    return;
  }
  RoundedRect(cr, 30, base - 46, w - 60, 24, 4);
  Set(cr, kButter, 0.55);
  cairo_fill(cr);
  cairo_rectangle(cr, 30, base - 58, w - 60, 4);
  Set(cr, st.kind == MetaKind::Chrome ? Lighter(st.trim, 0.6) : st.accent);
  cairo_fill(cr);
  // A pot on the left burner.
  RoundedRect(cr, 24, base - 118, 36, 26, 5);
  Set(cr, st.kind == MetaKind::Pastel ? st.accent : kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

// The extractor hood over the stove, hung from the ceiling (its bottom is the pivot).
void DrawHood(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  // The parts are painted from the top down, each hiding the end of the one before. At a height of
  // 110 the duct runs to y = 53.5 but the canopy starts at 46.2, and the canopy stops at base -
  // 16, under the lip that starts at base - 18.
  const double w = c.w, h = c.h, base = h - 6;
  const Rgb body = Primed(st.kind == MetaKind::Wood ? st.main : st.trim, finished);
  RoundedRect(cr, w / 2 - 22, 4, 44, h * 0.45, 4);
  FillMetal(cr, w / 2 - 22, w / 2 + 22, body);
  Outline(cr, 2.5);
  cairo_move_to(cr, w / 2 - 26, h * 0.42);
  cairo_line_to(cr, w / 2 + 26, h * 0.42);
  cairo_line_to(cr, w - 8, base - 16);
  cairo_line_to(cr, 8, base - 16);
  cairo_close_path(cr);
  // Both branches fill the canopy path built above and have to leave it in place, because the
  // shared Outline after them strokes it.
  if (st.kind == MetaKind::Pastel)
    FillVertical(cr, h * 0.42, base, Lighter(body, 0.2), body, true);
  else
    FillMetal(cr, 8, w - 8, body);
  Outline(cr, 2.5);
  RoundedRect(cr, 4, base - 18, w - 8, 16, 4);
  Set(cr, Darker(body, 0.2));
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  if (!finished) {
    WorkTape(cr, 10, base - 40, w - 10, base - 30, 8);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    cairo_arc(cr, w * (0.3 + 0.4 * i), base - 10, 3, 0, 2 * kPi);
    Set(cr, kButter);
    cairo_fill(cr);
  }
  if (st.kind != MetaKind::Pastel) {
    cairo_rectangle(cr, 8, base - 34, w - 16, 5);
    Set(cr, st.kind == MetaKind::Wood ? st.accent : st.main);
    cairo_fill(cr);
  }
}

void DrawKitchenFridge(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6, x = 10, bw = w - 20, top = 10;
  const Rgb body = Primed(st.kind == MetaKind::Chrome ? st.trim : st.main, finished);
  GroundShadow(cr, w / 2, base - 3, bw * 0.6, 9);
  const double r = st.kind == MetaKind::Pastel ? 26 : 8;
  RoundedRect(cr, x, top, bw, base - top, r);
  if (st.kind == MetaKind::Chrome)
    FillMetal(cr, x, x + bw, body);
  else
    FillVertical(cr, top, base, Lighter(body, 0.12), Darker(body, 0.15), true);
  Outline(cr, 3);
  // The seam between the two doors: at a height of 210 it is 10 + 194 * 0.36 = 79.8. Handles, tape
  // and the paper note are all measured from split, so they move with it.
  const double split = top + (base - top) * 0.36;
  cairo_move_to(cr, x + 3, split);
  cairo_line_to(cr, x + bw - 3, split);
  Set(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // One handle per door: the upper one ends 10 px above the seam (split - 44 + 34), the lower one
  // starts 16 px below it.
  for (double y : {split - 44, split + 16}) {
    RoundedRect(cr, x + 12, y, 7, 34, 3);
    Set(cr, Primed(st.kind == MetaKind::Wood ? st.trim : kPanel, finished));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
  }
  if (!finished) {
    WorkTape(cr, x, split + 40, x + bw, split + 70, 10);
    return;
  }
  // Notes and magnets on the door.
  RoundedRect(cr, x + bw - 46, split + 30, 30, 36, 2);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  // The note is 30 wide from x + bw - 46, so x + bw - 31 is its middle and the magnet pins its top
  // edge.
  cairo_arc(cr, x + bw - 31, split + 30, 4, 0, 2 * kPi);
  Set(cr, kCoral);
  cairo_fill(cr);
  cairo_arc(cr, x + bw - 36, top + 30, 6, 0, 2 * kPi);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  if (st.kind != MetaKind::Chrome) {
    cairo_rectangle(cr, x, base - 26, bw, 8);
    Set(cr, st.accent);
    cairo_fill(cr);
  }
}

// The pass between kitchen and hall: a low counter with a shelf under heat lamps and
// a ticket rail.
void DrawPass(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  const Rgb main = Primed(st.main, finished), trim = Primed(st.trim, finished), top = Primed(st.top, finished);
  GroundShadow(cr, w / 2, base - 3, w * 0.5, 10);
  // The rail and lamps over the shelf.
  for (double x : {24.0, w - 30}) {
    // The right post starts at w - 30 and is 6 wide, which leaves the same 24 px margin as on the
    // left. The list above has to say 24.0, not 24: a braced list in a range-for needs one type
    // for all its elements, and w - 30 is a double.
    cairo_rectangle(cr, x, 10, 6, base - 80);
    FillMetal(cr, x, x + 6, trim);
    Outline(cr, 1.5);
  }
  RoundedRect(cr, 14, 8, w - 28, 10, 4);
  FillMetal(cr, 14, w - 14, trim);
  Outline(cr, 2);
  if (finished) {
    for (int i = 0; i < 3; ++i) {
      const double lx = w * (0.25 + 0.25 * i);
      cairo_move_to(cr, lx - 16, 34);
      cairo_line_to(cr, lx + 16, 34);
      cairo_line_to(cr, lx + 9, 18);
      cairo_line_to(cr, lx - 9, 18);
      cairo_close_path(cr);
      Set(cr, st.kind == MetaKind::Pastel ? st.accent : st.main);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
      cairo_move_to(cr, lx - 14, 36);
      cairo_line_to(cr, lx + 14, 36);
      cairo_line_to(cr, lx + 30, 70);
      cairo_line_to(cr, lx - 30, 70);
      cairo_close_path(cr);
      Set(cr, kButter, 0.25);
      cairo_fill(cr);
    }
    // Order tickets.
    for (int i = 0; i < 4; ++i) {
      // Painted after the lamps, so the ticket at x = 90 lies over the first shade, which spans 89
      // to 121 at a width of 420.
      RoundedRect(cr, 60 + i * 30, 20, 18, 22, 2);
      Set(cr, kPanel);
      cairo_fill_preserve(cr);
      Outline(cr, 1);
    }
  }
  // The counter follows the posts and the light cones in order to cover their lower ends. At a
  // height of 170 its front and top reach up to y = 64, while the posts run down to 94 and the
  // light to 70.
  Slab(cr, 6, base, w - 12, 70, 30, main, top, 8, 3);
  if (!finished) {
    WorkTape(cr, 30, base - 26, w - 30, base - 50, 10);
    return;
  }
  // Plates waiting on the pass.
  for (int i = 0; i < 3; ++i) {
    const double px = w * (0.3 + 0.2 * i);
    OvalPath(cr, px, base - 86, 22, 7);
    Set(cr, kPanel);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    OvalPath(cr, px, base - 89, 11, 5);
    Set(cr, i == 1 ? Hex(0x5CC45A) : Hex(0xC8873A));
    cairo_fill(cr);
  }
  // Only the finished pass gets this far, so the trims use the style's colours without Primed.
  switch (st.kind) {
    case MetaKind::Chrome:
      cairo_rectangle(cr, 10, base - 56, w - 20, 10);
      FillVertical(cr, base - 56, base - 46, Lighter(st.trim, 0.7), Darker(st.trim, 0.3));
      break;
    case MetaKind::Wood:
      for (double x = 20; x < w - 20; x += 50) {
        // Each cairo_move_to opens a new subpath, so all the plank lines collect in one path and
        // the single stroke after the loop draws them.
        cairo_move_to(cr, x, base - 66);
        cairo_line_to(cr, x, base - 4);
      }
      Set(cr, Darker(st.main, 0.3));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    case MetaKind::Pastel:
      for (double x = 16; x < w - 30; x += 40) {
        // A radius of 15 is half the width of 30, which makes the ends full half circles. The loop
        // stops at w - 30 so that a whole pad still fits.
        RoundedRect(cr, x, base - 56, 30, 40, 15);
        Set(cr, Lighter(st.accent, 0.2));
        cairo_fill(cr);
      }
      break;
  }
}

// Initialising this constant is what registers the slots; nothing else here reads it. Each row
// ties a slot name and its size to a draw function, and the functions use fixed pixel offsets
// beside fractions of the size, so a new size needs a look at both.
const bool kRegistered = RegisterMetaSlots({
    {"KitchenFloor", 1000, 200, DrawKitchenFloor},
    {"KitchenWall", 1000, 150, DrawKitchenWall},
    {"KitchenStove", 150, 130, DrawStove},
    {"KitchenHood", 150, 110, DrawHood},
    {"KitchenFridge", 130, 210, DrawKitchenFridge},
    {"KitchenLowAmbry", 420, 170, DrawPass},
});

}  // namespace
}  // namespace sprites
