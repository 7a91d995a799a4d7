// The diner's hall as building slots: floor, wall, the counter with its cupboard, the
// booths, the stools, the jukebox, the coffee machine, the drinks fridge, the carpet,
// the floor lamp and the front wall. Each comes in the three styles at two stages (a
// bare or half-built look and the finished one).
//
// Sections:
//   surfaces   floor, walls with their windows, the front wall (walls at 50 px per metre)
//   furniture  counter, booths, stools, jukebox, coffee machine, fridge, carpet, lamp

#include <cmath>

#include "meta_art.h"

namespace sprites {
namespace {

// ---- surfaces (top-down floors, upright walls at 50 px per metre) ----

void DrawHallFloor(Canvas& c, const MetaStyle& st, bool finished) {
  // Everything is painted back to front onto one cairo surface, so later shapes cover earlier
  // ones. The finished floor is a pattern that depends on the style, with one sheen over it. The
  // unfinished floor returns early and gets no sheen.
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  if (!finished) {
    BareConcrete(cr, w, h, 3);
    // A few tiles laid in one corner.
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 3; ++j) {
        // Tiles are 24 px on a 26 px pitch, so 2 px of the concrete shows through as joints. The
        // patch runs from x = 20 to 174 and stops 24 px above the bottom edge.
        cairo_rectangle(cr, 20 + i * 26, h - 100 + j * 26, 24, 24);
        Set(cr, (i + j) % 2 ? st.main : st.top, 0.9);
        cairo_fill(cr);
      }
    return;
  }
  const double tile = 25;
  switch (st.kind) {
    case MetaKind::Chrome:
      // The loops test the tile's left and top edges, so a canvas that is not a multiple of 25
      // still gets a cut tile at the far edges. At 1000 by 400 exactly 40 by 16 tiles fit.
      for (int i = 0; i * tile < w; ++i)
        for (int j = 0; j * tile < h; ++j) {
          cairo_rectangle(cr, i * tile, j * tile, tile, tile);
          Set(cr, (i + j) % 2 ? Hex(0x2E2A2B) : Hex(0xF4F1EA));
          cairo_fill(cr);
        }
      break;
    case MetaKind::Wood:
      for (int j = 0; j * 16 < h; ++j) {
        // Rows start 0, 70 or 140 px left of the canvas, a third of the 210 px plank at a time, so
        // the end joints step from row to row. Starting at a negative x keeps the left edge
        // covered.
        const double off = (j % 3) * 70.0;
        for (double x = -off; x < w; x += 210) {
          cairo_rectangle(cr, x, j * 16, 210, 16);
          Set(cr, Mix(st.main, st.trim, ((j * 5 + static_cast<int>(x)) % 3) * 0.12));
          // The path is kept so that the stroke below can edge the same plank. The stroke then
          // clears it for the next one.
          cairo_fill_preserve(cr);
          Set(cr, Darker(st.trim, 0.3), 0.6);
          cairo_set_line_width(cr, 1.5);
          cairo_stroke(cr);
        }
      }
      break;
    case MetaKind::Pastel:
      cairo_rectangle(cr, 0, 0, w, h);
      Set(cr, st.top);
      cairo_fill(cr);
      // Diamonds are centred on grid points, so the loops go one tile further than the canvas. At
      // w = 1000 the last column is centred at x = 1000 and leaves its left half on the edge,
      // which would otherwise stay bare.
      for (int i = 0; i * tile < w + tile; ++i)
        for (int j = 0; j * tile < h + tile; ++j) {
          // Only points with an even sum get a diamond. The points left out stay in the background
          // colour, and the dots further down are placed on some of them.
          if ((i + j) % 2) continue;
          const double cx = i * tile, cy = j * tile;
          cairo_move_to(cr, cx, cy - tile / 2);
          cairo_line_to(cr, cx + tile / 2, cy);
          cairo_line_to(cr, cx, cy + tile / 2);
          cairo_line_to(cr, cx - tile / 2, cy);
          cairo_close_path(cr);
          Set(cr, st.main);
          cairo_fill(cr);
        }
      // Pink dots where four diamonds meet, every other row.
      for (int i = 0; i * tile < w; ++i)
        for (int j = 0; j * tile < h; j += 2) {
          // Since j is even here, this leaves the odd columns: dots at x = 25, 75, 125 and so on,
          // on every second row.
          if ((i + j) % 2 == 0) continue;
          cairo_arc(cr, i * tile, j * tile, 4, 0, 2 * kPi);
          Set(cr, st.accent);
          cairo_fill(cr);
        }
      break;
  }
  // A soft sheen of the sunlit room.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
  // Both ends have an alpha of 0.10, so the overlay tints from the top left to the bottom right
  // without hiding the pattern. It has to come after the switch, as it lies over all three styles.
  Stop(g, 0, kButter, 0.10);
  Stop(g, 1, kInk, 0.10);
  cairo_rectangle(cr, 0, 0, w, h);
  FillWith(cr, g, false);
}

// The wall's pattern once finished: chrome tiles with a red band, wood panelling under
// green stripes, or pastel polka dots over a pink wainscot.
void WallFinish(cairo_t* cr, const MetaStyle& st, double w, double h, double skirt) {
  // The skirt is the y where the upper wall meets the wainscot; both callers pass 0.62 of the
  // height, which is 93 on a 150 px wall. WallBase comes first in each style because the pattern
  // is drawn over it.
  switch (st.kind) {
    case MetaKind::Chrome:
      WallBase(cr, w, h, Hex(0xF7F5F0), Hex(0x2E2A2B), skirt);
      // With the skirt at 93 the rows start at y = 12, 32, 52 and 72. The last row runs into the
      // red band and the metal strip, so those two must be drawn after the tiles.
      for (double x = 0; x < w; x += 20)
        for (double y = 12; y < skirt - 20; y += 20) {
          cairo_rectangle(cr, x + 1, y + 1, 18, 18);
          Set(cr, Hex(0xE7E3DA));
          cairo_set_line_width(cr, 1);
          cairo_stroke(cr);
        }
      cairo_rectangle(cr, 0, skirt - 22, w, 14);
      Set(cr, st.main);
      cairo_fill(cr);
      cairo_rectangle(cr, 0, skirt - 8, w, 5);
      FillVertical(cr, skirt - 8, skirt - 3, Lighter(st.trim, 0.6), Darker(st.trim, 0.2));
      // Two rows of 8 px squares, shifted by 8, make a checkerboard. All the squares gather in one
      // path that is filled once after the loop, and the gaps keep the lower colour given to
      // WallBase.
      for (double x = 0; x < w; x += 16) {
        cairo_rectangle(cr, x, skirt + 6, 8, 8);
        cairo_rectangle(cr, x + 8, skirt + 14, 8, 8);
      }
      Set(cr, Hex(0xF4F1EA));
      cairo_fill(cr);
      break;
    case MetaKind::Wood:
      WallBase(cr, w, h, Hex(0xEAD9B8), st.main, skirt);
      for (double x = 0; x < w; x += 40) {
        cairo_rectangle(cr, x, 10, 18, skirt - 14);
        Set(cr, st.accent, 0.55);
        cairo_fill(cr);
      }
      // Each move_to starts a new subpath, so one stroke after the loop draws all the grooves with
      // no lines joining them.
      for (double x = 0; x < w; x += 25) {
        cairo_move_to(cr, x, skirt + 4);
        cairo_line_to(cr, x, h - 8);
      }
      Set(cr, Darker(st.main, 0.3));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    case MetaKind::Pastel:
      WallBase(cr, w, h, st.main, st.accent, skirt);
      for (double x = 10; x < w; x += 30)
        for (double y = 24; y < skirt - 10; y += 26) {
          // The cast and the integer division turn y into a row number: 24, 50 and 76 give 0, 1
          // and 2. The odd row shifts by 15, half the 30 px pitch, which staggers the dots. The
          // start of 24 and the step of 26 matter to this sum, so change them together with it.
          cairo_arc(cr, x + (static_cast<int>(y) / 26 % 2) * 15, y, 4, 0, 2 * kPi);
          Set(cr, kPanel, 0.8);
          cairo_fill(cr);
        }
      for (double x = 0; x < w; x += 50) {
        // Panels are 38 px wide on a 50 px pitch. They begin 8 px below the skirt and end 14 px
        // above the floor, so on a 150 px wall they are 35 px high.
        RoundedRect(cr, x + 6, skirt + 8, 38, h - skirt - 22, 8);
        Set(cr, Lighter(st.accent, 0.25));
        cairo_fill(cr);
      }
      break;
  }
}

void DrawHallWall(Canvas& c, const MetaStyle& st, bool finished) {
  if (finished)
    WallFinish(c.cr, st, c.w, c.h, c.h * 0.62);
  else
    WallBare(c.cr, c.w, c.h);
}

// A window in a wall, framed in the style; boarded up while not finished.
void WallWindow(cairo_t* cr, const MetaStyle& st, double x, double y, double w, double h, bool finished) {
  // The flag picks the corner shape and also decides on the awning at the end, which has a
  // straight edge and is left off the pastel windows.
  const bool round = st.kind == MetaKind::Pastel;
  // The lambda only builds the path and paints nothing. The glass, the frame and the thin outline
  // all use that one path, so each step before the last has to keep it.
  auto pane = [&] {
    if (round)
      RoundedRect(cr, x, y, w, h, w / 2);
    else
      RoundedRect(cr, x, y, w, h, 4);
  };
  pane();
  FillVertical(cr, y, y + h, Hex(0xBFE6F0), Hex(0x7FBAD0), true);
  cairo_set_line_width(cr, 6);
  Set(cr, finished ? st.trim : Hex(0xA99C8A));
  // The 6 px frame is centred on the pane's edge, 3 px to each side, and the outline then runs
  // along its middle.
  cairo_stroke_preserve(cr);
  Outline(cr, 1.5);
  if (!finished) {
    for (int i = 0; i < 2; ++i) {
      // Each board turns about its own centre, so the origin moves there first. Without the save
      // and restore the second board would add its shift and tilt to those of the first. At 1.24
      // times the window's width, a board on a 90 px window sticks out about 11 px on each side.
      cairo_save(cr);
      cairo_translate(cr, x + w / 2, y + h * (0.35 + 0.3 * i));
      cairo_rotate(cr, i ? -0.18 : 0.15);
      RoundedRect(cr, -w * 0.62, -6, w * 1.24, 12, 2);
      Set(cr, kWood);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
      cairo_restore(cr);
    }
    return;
  }
  // The bars stop 3 px short of the edge so that they end under the frame's inner half. The
  // slanted highlight that follows stays inside the upper left pane.
  cairo_move_to(cr, x + w / 2, y + 3);
  cairo_line_to(cr, x + w / 2, y + h - 3);
  cairo_move_to(cr, x + 3, y + h * 0.45);
  cairo_line_to(cr, x + w - 3, y + h * 0.45);
  Set(cr, st.trim);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, x + w * 0.15, y + h * 0.4);
  cairo_line_to(cr, x + w * 0.35, y + h * 0.12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // A striped awning over chrome and wood windows.
  if (!round) {
    for (int i = 0; i < 6; ++i) {
      // Six stripes share the window's width plus 6 px on each side: 102 / 6 = 17 px each for a 90
      // px window. The awning starts 14 px above y, so a window placed higher than that would lose
      // its top. DrawEntry's y of 30 leaves room.
      cairo_rectangle(cr, x - 6 + i * (w + 12) / 6, y - 14, (w + 12) / 6, 12);
      Set(cr, i % 2 ? st.accent : st.main);
      cairo_fill(cr);
    }
    cairo_rectangle(cr, x - 6, y - 14, w + 12, 12);
    Outline(cr, 1.5);
  }
}

void DrawEntry(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The front wall takes the same finish and the same 0.62 as the hall wall, so on equal canvases
  // their skirts fall at the same height. The door and windows are painted over it.
  if (finished)
    WallFinish(cr, st, w, h, h * 0.62);
  else
    WallBare(cr, w, h);
  // The door in the middle, windows on both sides.
  const double dw = 70, dh = 112, dx = w / 2 - dw / 2, dy = h - 8 - dh;
  // The surround is 6 px larger than the door at the left, right and top, but its bottom is flush:
  // it starts at dy - 6 and is dh + 6 high.
  RoundedRect(cr, dx - 6, dy - 6, dw + 12, dh + 6, st.kind == MetaKind::Pastel ? 36 : 6);
  Set(cr, Primed(st.trim, finished));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  RoundedRect(cr, dx, dy, dw, dh, st.kind == MetaKind::Pastel ? 32 : 4);
  FillVertical(cr, dy, dy + dh, Primed(Lighter(st.main, 0.1), finished), Primed(Darker(st.main, 0.15), finished), true);
  Outline(cr, 2);
  RoundedRect(cr, dx + 12, dy + 14, dw - 24, dh * 0.42, 6);
  FillVertical(cr, dy + 14, dy + 14 + dh * 0.42, Hex(0xBFE6F0), Hex(0x7FBAD0), true);
  Outline(cr, 1.5);
  cairo_arc(cr, dx + dw - 12, dy + dh * 0.62, 4, 0, 2 * kPi);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 1);
  if (finished) {
    RoundedRect(cr, dx + 14, dy + dh * 0.68, dw - 28, 14, 3);
    Set(cr, kPanel);
    cairo_fill_preserve(cr);
    Outline(cr, 1);
    MetaLabel(cr, "OPEN", dx + dw / 2, dy + dh * 0.68 + 7, 9, st.kind == MetaKind::Wood ? st.accent : kCoral, kInk, 0);
  }
  for (int i = 0; i < 6; ++i) {
    // Three windows go on each side, with k counting outwards from the door. As x is a left edge,
    // the left side also subtracts the window's own 90 px to mirror the right. At w = 1000 this
    // gives 320, 190 and 60 on the left and 590, 720 and 850 on the right, with a margin of 60 at
    // both ends.
    const double side = i < 3 ? -1 : 1, k = i % 3;
    const double x = w / 2 + side * (90 + k * 130) - (side < 0 ? 90 : 0);
    WallWindow(cr, st, x, 30, 90, 70, finished);
  }
  // The tape comes last so that it crosses the finished shape of the door instead of being covered
  // by it.
  if (!finished) WorkTape(cr, dx - 20, dy + 20, dx + dw + 20, dy + 40, 10);
}

// ---- furniture (upright, 100 px per metre) ----

// The counter with its back cupboard: shelves of cups and bottles behind, the bar in front.
void DrawCounter(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, base = h - 6;
  const Rgb main = Primed(st.main, finished), trim = Primed(st.trim, finished), top = Primed(st.top, finished);
  // The order is shadow, cupboard, then bar. The cupboard ends 96 px above the base while the bar
  // reaches 130 px up, so the bar hides the cupboard's lower edge and there is no gap between
  // them.
  GroundShadow(cr, w / 2, base - 4, w * 0.5, 18);
  // The cupboard: a tall back with shelves.
  const double cx = 30, cw = w - 60, cTop = 24, cBase = base - 96;
  RoundedRect(cr, cx, cTop, cw, cBase - cTop, st.kind == MetaKind::Pastel ? 30 : 8);
  FillVertical(cr, cTop, cBase, Lighter(trim, 0.1), Darker(trim, 0.1), true);
  Outline(cr, 3);
  RoundedRect(cr, cx + 12, cTop + 12, cw - 24, cBase - cTop - 24, st.kind == MetaKind::Pastel ? 22 : 4);
  Set(cr, finished ? (st.kind == MetaKind::Chrome ? Hex(0xCFE3EA) : Darker(st.top, 0.1)) : Hex(0xBDB3A5));
  cairo_fill(cr);
  for (int s = 0; s < 3; ++s) {
    const double sy = cTop + 60 + s * 52;
    // On a 330 px canvas the shelves lie at y = 84, 136 and 188, all above the limit of 212. A
    // lower canvas drops the shelves that would run out of the cupboard's bottom.
    if (sy > cBase - 16) break;
    cairo_rectangle(cr, cx + 12, sy, cw - 24, 6);
    Set(cr, Darker(trim, 0.25));
    cairo_fill(cr);
    // An unfinished cupboard keeps its bare shelves and gets no cups or bottles.
    if (!finished) continue;
    for (double x = cx + 26; x < cx + cw - 30; x += 26) {
      // A step of 26 raises x / 26 by exactly one, so k cycles through the three shapes, and
      // adding s starts each shelf on another one. The first x is 56, or 2.15 in steps, which
      // gives k = 2 on the top shelf, then 0, then 1.
      const int k = static_cast<int>(x / 26 + s) % 3;
      if (k == 0) {
        RoundedRect(cr, x, sy - 30, 10, 30, 3);
        Set(cr, s % 2 ? kTeal : kCoral);
      } else if (k == 1) {
        RoundedRect(cr, x - 2, sy - 16, 16, 16, 4);
        Set(cr, kPanel);
      } else {
        RoundedRect(cr, x + 1, sy - 24, 9, 24, 4);
        Set(cr, kButter);
      }
      // Each branch above leaves its path and colour set, and this shared fill and outline paints
      // them. A new shape must set both.
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
    }
  }
  // The bar in front.
  const double bx = 8, bw = w - 16, front = 90, depth = 40;
  Slab(cr, bx, base, bw, front, depth, main, top, 8, 3);
  if (!finished) {
    WorkTape(cr, bx + 40, base - 70, bx + bw - 40, base - 40, 12);
    return;
  }
  // Only the finished bar gets here, so the trimmings use the style's colours directly, without
  // Primed.
  switch (st.kind) {
    case MetaKind::Chrome:
      for (double y : {base - front + 14, base - 20}) {
        cairo_rectangle(cr, bx + 4, y, bw - 8, 8);
        FillVertical(cr, y, y + 8, Lighter(st.trim, 0.7), Darker(st.trim, 0.3));
      }
      break;
    case MetaKind::Wood:
      for (double x = bx + 20; x < bx + bw - 20; x += 64) {
        RoundedRect(cr, x, base - front + 12, 52, front - 26, 6);
        Set(cr, Darker(st.main, 0.15));
        cairo_fill_preserve(cr);
        Outline(cr, 1.5, Darker(st.trim, 0.2));
      }
      break;
    case MetaKind::Pastel:
      // The band starts 0.55 of the front's height above the base, 49.5 px, and is 16 px high. The
      // dots add 8 to the same y to sit on its middle, so the two must move together.
      cairo_rectangle(cr, bx + 4, base - front * 0.55, bw - 8, 16);
      Set(cr, st.accent);
      cairo_fill(cr);
      for (double x = bx + 30; x < bx + bw - 20; x += 48) {
        cairo_arc(cr, x, base - front * 0.55 + 8, 4, 0, 2 * kPi);
        Set(cr, kPanel);
        cairo_fill(cr);
      }
      break;
  }
  // A pale line near the back edge of the bar's top, for all three styles. Front plus depth is the
  // height of that edge above the base.
  cairo_rectangle(cr, bx + 10, base - front - depth + 6, bw - 20, 5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

// One bench of a booth seen side on: the back rises on the outer side, the seat faces in.
void BoothBench(cairo_t* cr, const MetaStyle& st, bool finished, double x, double base, int facing) {
  // Wood booths take green leather cushions on their wood frames.
  const Rgb seat = Primed(st.kind == MetaKind::Wood ? st.accent : st.main, finished);
  const Rgb frame = Primed(st.kind == MetaKind::Wood ? st.main : st.trim, finished);
  // A bench is 80 px wide and x is its left edge whichever way it faces. Facing right, the back
  // takes x to x + 20 and the seat x + 14 to x + 80; otherwise the back takes x + 60 to x + 80 and
  // the seat x to x + 66. The 6 px overlap closes the joint, with the seat drawn last and so in
  // front.
  const double backX = facing > 0 ? x : x + 60;
  Block(cr, x, base - 44, 80, 44, 6, frame, 2.5);
  Block(cr, backX, base - 130, 20, 100, 10, seat, 2.5);
  Block(cr, x + (facing > 0 ? 14 : 0), base - 60, 66, 24, 10, seat, 2.5);
  if (finished && st.kind != MetaKind::Wood) {
    for (int i = 0; i < 3; ++i) {
      // Three 18 px seams, 28 px apart, down the middle of the back. The seat stays 4 px clear of
      // that middle, so the lowest seam does not run over it.
      cairo_move_to(cr, backX + 10, base - 118 + i * 28);
      cairo_line_to(cr, backX + 10, base - 100 + i * 28);
    }
    Set(cr, Darker(seat, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void BoothTable(cairo_t* cr, const MetaStyle& st, bool finished, double cx, double base) {
  const Rgb top = Primed(st.top, finished), leg = Primed(st.trim, finished);
  RoundedRect(cr, cx - 6, base - 72, 12, 70, 3);
  Set(cr, leg);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  OvalPath(cr, cx, base - 4, 26, 6);
  Set(cr, leg);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  Slab(cr, cx - 52, base - 68, 104, 8, 26, Darker(top, 0.1), top, 5, 2.5);
  // Both items below end at base - 90, which lies within the table's top surface, so they stand on
  // it and not on its front edge.
  if (!finished) return;
  // A napkin holder and a ketchup bottle.
  RoundedRect(cr, cx - 20, base - 104, 16, 14, 3);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  RoundedRect(cr, cx + 8, base - 112, 9, 22, 4);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
}

void DrawBooths(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double base = c.h - 6;
  for (int b = 0; b < 2; ++b) {
    // One booth is 260 px wide: benches at 0 and 180, and the table centred at 130. On the 560 px
    // canvas the booths start at 10 and 290, which leaves 10 px at either end. The table overlaps
    // each bench by 2 px and is drawn last to lie in front.
    const double x0 = 10 + b * (c.w / 2.0);
    GroundShadow(cr, x0 + 130, base - 4, 130, 12);
    BoothBench(cr, st, finished, x0, base, 1);
    BoothBench(cr, st, finished, x0 + 180, base, -1);
    BoothTable(cr, st, finished, x0 + 130, base);
  }
  if (!finished) WorkTape(cr, 20, base - 20, c.w - 20, base - 50, 12);
}

// One bar stool: a round seat on a pole over a round foot.
void Stool(cairo_t* cr, const MetaStyle& st, bool finished, double cx, double base) {
  const Rgb seat = Primed(st.main, finished), metal = Primed(st.trim, finished);
  GroundShadow(cr, cx, base - 2, 34, 8);
  OvalPath(cr, cx, base - 6, 24, 6);
  Set(cr, metal);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_rectangle(cr, cx - 4, base - 66, 8, 60);
  FillMetal(cr, cx - 4, cx + 4, metal);
  Outline(cr, 2);
  // The foot ring is stroked and not filled, so the pole still shows through it. It comes after
  // the pole, and its front passes across it.
  OvalPath(cr, cx, base - 34, 16, 4);
  cairo_set_line_width(cr, 3);
  Set(cr, metal);
  cairo_stroke(cr);
  // The wood stool has a flat plank seat and leaves here, so it has no cushion or band. Its two
  // stages differ just in the primed colours and in the tape added by DrawStools.
  if (st.kind == MetaKind::Wood) {
    Slab(cr, cx - 26, base - 62, 52, 12, 16, Darker(seat, 0.1), seat, 6, 2.5);
    return;
  }
  RoundedRect(cr, cx - 28, base - 84, 56, 20, 9);
  FillVertical(cr, base - 84, base - 64, Lighter(seat, 0.1), Darker(seat, 0.2), true);
  Outline(cr, 2.5);
  OvalPath(cr, cx, base - 84, 28, 9);
  Set(cr, Lighter(seat, 0.2));
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  if (finished) {
    RoundedRect(cr, cx - 28, base - 72, 56, 4, 2);
    Set(cr, st.kind == MetaKind::Chrome ? kPanel : st.accent);
    cairo_fill(cr);
  }
}

void DrawStools(Canvas& c, const MetaStyle& st, bool finished) {
  // Centres at 55, 160 and 265 with seats 28 px to each side leave 27 px at both ends of a 320 px
  // canvas. The spacing is fixed and does not follow the canvas width.
  for (int i = 0; i < 3; ++i) Stool(c.cr, st, finished, 55 + i * 105, c.h - 6);
  if (!finished) WorkTape(c.cr, 10, c.h - 30, c.w - 10, c.h - 50, 10);
}

void DrawJukebox(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6, x = 12, bw = w - 24, top = 14;
  const Rgb body = Primed(st.main, finished), trim = Primed(st.trim, finished);
  GroundShadow(cr, w / 2, base - 3, bw * 0.6, 10);
  // Builds the arched outline, moved inwards by the inset on all sides. The arc from pi to 2 pi
  // runs over the top because y grows downwards, and it meets the straight sides exactly since x +
  // bw / 2 equals w / 2. The inset must stay below bw / 2, or the radius is no longer positive.
  auto shape = [&](double inset) {
    cairo_move_to(cr, x + inset, base - inset);
    cairo_line_to(cr, x + inset, top + bw / 2);
    cairo_arc(cr, w / 2, top + bw / 2, bw / 2 - inset, kPi, 2 * kPi);
    cairo_line_to(cr, x + bw - inset, base - inset);
    cairo_close_path(cr);
  };
  shape(0);
  FillVertical(cr, top, base, Lighter(body, 0.15), Darker(body, 0.15), true);
  Outline(cr, 3);
  // The same arch 9 px further in, stroked as a trim line that stays parallel to the edge.
  shape(9);
  cairo_set_line_width(cr, 5);
  Set(cr, trim);
  cairo_stroke(cr);
  // The window with the record, and the speaker grille below.
  RoundedRect(cr, x + 22, top + 34, bw - 44, 46, 16);
  Set(cr, finished ? Hex(0x2E2A2B) : Hex(0x9C9285));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  if (finished) {
    OvalPath(cr, w / 2, top + 64, 22, 9);
    Set(cr, Hex(0x111111));
    cairo_fill(cr);
    OvalPath(cr, w / 2, top + 64, 6, 3);
    Set(cr, kCoral);
    cairo_fill(cr);
    // Light tubes up the sides.
    for (int side = -1; side <= 1; side += 2) {
      // The step of 2 gives the sides -1 and 1. On a 130 px canvas the tubes stand at x = 26 and
      // 104, between the trim line and the window, and end where the arch begins.
      cairo_move_to(cr, w / 2 + side * (bw / 2 - 14), base - 14);
      cairo_line_to(cr, w / 2 + side * (bw / 2 - 14), top + bw / 2);
      cairo_set_line_width(cr, 6);
      Set(cr, st.kind == MetaKind::Pastel ? st.accent : kButter);
      cairo_stroke(cr);
    }
  }
  RoundedRect(cr, x + 24, base - 66, bw - 48, 50, 8);
  Set(cr, Darker(trim, 0.3));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  for (int i = 0; i < 5; ++i) {
    // The five slots lie 9 px apart, from base - 58 to base - 22, inside the 50 px plate, and
    // share one stroke after the loop.
    cairo_move_to(cr, x + 30, base - 58 + i * 9);
    cairo_line_to(cr, x + bw - 30, base - 58 + i * 9);
  }
  Set(cr, trim);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  if (!finished) WorkTape(cr, x, base - 90, x + bw, base - 110, 9);
}

void DrawCoffeeMachine(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 4;
  const Rgb body = Primed(st.kind == MetaKind::Chrome ? st.trim : st.main, finished);
  GroundShadow(cr, w / 2, base - 2, w * 0.45, 6);
  RoundedRect(cr, 10, base - 70, w - 20, 70, st.kind == MetaKind::Pastel ? 18 : 6);
  // The chrome machine is shaded from side to side like metal, the others from top to bottom.
  // Either way the path has to survive the fill, because the outline below uses it.
  if (st.kind == MetaKind::Chrome)
    FillMetal(cr, 10, w - 10, body);
  else
    FillVertical(cr, base - 70, base, Lighter(body, 0.12), Darker(body, 0.15), true);
  Outline(cr, 2.5);
  // Cups warming on top.
  if (finished)
    for (int i = 0; i < 3; ++i) {
      // Cups are 14 px high and start at base - 84, so they stand right on the machine's top at
      // base - 70.
      RoundedRect(cr, 22 + i * 24, base - 84, 16, 14, 3);
      Set(cr, kPanel);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
    }
  // Two gauges and two group heads over the drip tray.
  for (int i = 0; i < 2; ++i) {
    // At w = 110 the two columns are centred at x = 35 and 75. The gauge and the group head below
    // it both take their place from gx, so they stay in line.
    const double gx = w / 2 + (i ? 20 : -20);
    cairo_arc(cr, gx, base - 52, 8, 0, 2 * kPi);
    Set(cr, finished ? kPanel : Hex(0xBDB3A5));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    if (finished) {
      cairo_move_to(cr, gx, base - 52);
      cairo_line_to(cr, gx + 4, base - 56);
      Set(cr, kCoral);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    RoundedRect(cr, gx - 7, base - 38, 14, 10, 3);
    Set(cr, Hex(0x3B3B40));
    cairo_fill(cr);
  }
  RoundedRect(cr, 18, base - 16, w - 36, 8, 3);
  Set(cr, Darker(st.trim, 0.3));
  cairo_fill(cr);
  if (!finished) WorkTape(cr, 8, base - 20, w - 8, base - 44, 8);
}

void DrawDrinksFridge(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6, x = 10, bw = w - 20, top = 10;
  const Rgb body = Primed(st.main, finished);
  GroundShadow(cr, w / 2, base - 3, bw * 0.6, 10);
  RoundedRect(cr, x, top, bw, base - top, st.kind == MetaKind::Pastel ? 22 : 8);
  FillVertical(cr, top, base, Lighter(body, 0.12), Darker(body, 0.15), true);
  Outline(cr, 3);
  // The lit sign over the door.
  RoundedRect(cr, x + 10, top + 8, bw - 20, 22, 6);
  Set(cr, finished ? kPanel : Hex(0xBDB3A5));
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  if (finished) MetaLabel(cr, "COLD", w / 2, top + 19, 13, st.kind == MetaKind::Chrome ? kTeal : st.trim, kInk, 0);
  // The glass is measured from the case: 12 px in at the sides, below the sign, and ending 24 px
  // above the base. Bottles, glare and handle follow from these four values.
  const double gx = x + 12, gy = top + 38, gw = bw - 24, gh = base - 24 - gy;
  RoundedRect(cr, gx, gy, gw, gh, 6);
  Set(cr, finished ? Hex(0xD7F0F5) : Hex(0xB6AEA2));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, Primed(st.trim, finished));
  cairo_stroke(cr);
  if (finished) {
    const Rgb bottles[] = {kCoral, kTeal, kButter, Hex(0x5CC45A)};
    for (int s = 0; s < 4; ++s) {
      // At a height of 200 the glass is 122 px high, which puts the shelves 27.5 px apart, just
      // over the 26 px bottles. A lower canvas would push the bottles into the row above.
      const double sy = gy + 8 + (s + 1) * (gh - 12) / 4;
      for (int i = 0; i < 4; ++i) {
        RoundedRect(cr, gx + 8 + i * (gw - 16) / 4, sy - 26, 12, 26, 4);
        // Adding s shifts the colours by one on each shelf, so no column repeats a colour. The 4
        // is the length of the array and keeps the index in range.
        Set(cr, bottles[(i + s) % 4]);
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
      }
      cairo_rectangle(cr, gx + 3, sy, gw - 6, 3);
      Set(cr, Darker(st.trim, 0.2));
      cairo_fill(cr);
    }
    // The glare is half transparent and comes after the bottles, so they appear to be behind
    // glass.
    cairo_move_to(cr, gx + 8, gy + gh * 0.6);
    cairo_line_to(cr, gx + gw * 0.6, gy + 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  RoundedRect(cr, x + bw - 20, gy + gh * 0.35, 6, 40, 3);
  Set(cr, Primed(st.trim, finished));
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  if (!finished) WorkTape(cr, x, gy + 40, x + bw, gy + 80, 10);
}

// A rug on the floor, top-down.
void DrawCarpet(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, r = st.kind == MetaKind::Pastel ? 40 : 10;
  RoundedRect(cr, 6, 6, w - 12, h - 12, r);
  Set(cr, finished ? st.main : Mix(st.main, kPrimer, 0.6));
  cairo_fill(cr);
  if (!finished) {
    // Faded, with a stain and a rolled-up end.
    OvalPath(cr, w * 0.4, h * 0.5, 40, 22);
    Set(cr, Hex(0x8F8577), 0.35);
    cairo_fill(cr);
    RoundedRect(cr, w - 50, 0, 44, h, 20);
    // The roll ends at w - 6, level with the rug's edge, and is a little taller than the rug. The
    // return below means that an unfinished rug has no border, pattern or fringe.
    FillMetal(cr, w - 50, w - 6, Mix(st.main, kPrimer, 0.5), false);
    return;
  }
  // This colour also serves the fringes at the end, in a lighter tone.
  const Rgb border = st.kind == MetaKind::Wood ? Hex(0x7A3B2E) : st.accent;
  RoundedRect(cr, 18, 18, w - 36, h - 36, r * 0.7);
  cairo_set_line_width(cr, 10);
  Set(cr, border);
  cairo_stroke(cr);
  switch (st.kind) {
    case MetaKind::Chrome:
      for (int i = 0; i < 5; ++i) {
        // Positions are fixed for the 300 px slot, from x = 40 to 262, while the other two
        // patterns scale with w.
        cairo_rectangle(cr, 40 + i * 48, h / 2 - 6, 30, 12);
        Set(cr, kPanel);
        cairo_fill(cr);
      }
      break;
    case MetaKind::Wood:
      for (int i = 0; i < 3; ++i) {
        const double cx = w * (0.25 + 0.25 * i), cy = h / 2;
        cairo_move_to(cr, cx, cy - 34);
        cairo_line_to(cr, cx + 30, cy);
        cairo_line_to(cr, cx, cy + 34);
        cairo_line_to(cr, cx - 30, cy);
        cairo_close_path(cr);
        Set(cr, i == 1 ? kButter : st.accent);
        cairo_fill(cr);
      }
      break;
    case MetaKind::Pastel:
      cairo_move_to(cr, 40, h / 2);
      // The points lie in the middle of eleven equal steps, at x = 50, 70 and so on to 250 for w =
      // 300, and alternate 18 px above and below the centre line, starting above. The move_to
      // stays outside the loop so that they join into one zigzag.
      for (int i = 0; i < 11; ++i) cairo_line_to(cr, 40 + (i + 0.5) * (w - 80) / 11, h / 2 + (i % 2 ? 18 : -18));
      cairo_set_line_width(cr, 8);
      Set(cr, kPanel);
      cairo_stroke(cr);
      break;
  }
  // Fringes at the short ends.
  for (double y = 14; y < h - 14; y += 8) {
    // Each thread runs 8 px in from the canvas edge while the rug starts at 6, so it overlaps by 2
    // px and looks attached.
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 8, y);
    cairo_move_to(cr, w - 8, y);
    cairo_line_to(cr, w, y);
  }
  Set(cr, Lighter(border, 0.4));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void DrawTorchere(Canvas& c, const MetaStyle& st, bool finished) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, base = c.h - 4;
  const Rgb pole = Primed(st.trim, finished);
  GroundShadow(cr, cx, base - 2, 22, 5);
  OvalPath(cr, cx, base - 5, 18, 5);
  Set(cr, pole);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  if (st.kind == MetaKind::Wood) {
    for (int side = -1; side <= 1; ++side) {
      // Here side takes 0 as well, which gives three legs meeting at base - 140, the same height
      // at which the single pole ends.
      cairo_move_to(cr, cx + side * 18, base - 2);
      cairo_line_to(cr, cx, base - 140);
    }
    Set(cr, pole);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, cx, base - 6);
    // The two control points pull to opposite sides, which bends the pole into an S. Both versions
    // end at the same point, so the head fits either.
    if (st.kind == MetaKind::Pastel)
      cairo_curve_to(cr, cx + 20, base - 60, cx - 20, base - 110, cx, base - 140);
    else
      cairo_line_to(cr, cx, base - 140);
    cairo_set_line_width(cr, 7);
    Set(cr, kInk);
    // The same path is stroked twice, 7 px of ink and then 4 px of colour, which leaves a 1.5 px
    // dark rim on each side. Without the preserve the second stroke would have no path.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    Set(cr, pole);
    cairo_stroke(cr);
  }
  const double sy = base - 150;
  if (!finished) {
    // A bare bulb until the shade is on.
    cairo_arc(cr, cx, sy, 9, 0, 2 * kPi);
    Set(cr, Lighter(kButter, 0.3));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    WorkTape(cr, cx - 30, base - 60, cx + 30, base - 80, 8);
    return;
  }
  // The warm glow, then the shade.
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, sy, 0, cx, sy, 34);
  // The glow fades to nothing at a radius of 34, the same as the circle it fills, so no edge
  // shows. On the 70 by 190 canvas it reaches from x = 1 to 69 and up to y = 2; a larger one would
  // be cut off.
  Stop(glow, 0, kButter, 0.7);
  Stop(glow, 1, kButter, 0);
  cairo_arc(cr, cx, sy, 34, 0, 2 * kPi);
  FillWith(cr, glow, false);
  switch (st.kind) {
    case MetaKind::Chrome:
      // A funnel, 60 px wide at the top and 12 px at the bottom, open upwards. It covers the
      // middle of the glow, which still shows around it.
      cairo_move_to(cr, cx - 30, sy - 18);
      cairo_line_to(cr, cx + 30, sy - 18);
      cairo_line_to(cr, cx + 6, sy + 6);
      cairo_line_to(cr, cx - 6, sy + 6);
      cairo_close_path(cr);
      FillMetal(cr, cx - 30, cx + 30, st.trim);
      Outline(cr, 2.5);
      break;
    case MetaKind::Wood:
      RoundedRect(cr, cx - 22, sy - 22, 44, 30, 4);
      FillVertical(cr, sy - 22, sy + 8, Lighter(kButter, 0.5), Mix(kButter, kWood, 0.3), true);
      Outline(cr, 2.5);
      break;
    case MetaKind::Pastel:
      cairo_arc(cr, cx, sy - 6, 18, 0, 2 * kPi);
      // The gradient runs from sy - 24 to sy + 12, exactly the top and bottom of the 18 px globe
      // centred at sy - 6. Change the three together.
      FillVertical(cr, sy - 24, sy + 12, kPanel, st.accent, true);
      Outline(cr, 2.5);
      break;
  }
}

// Initialising this constant makes the call at program start, so nothing has to invoke it by hand.
// Each row gives a slot name, the canvas width and height, and the function that draws it. Many
// offsets in those functions are fixed pixels chosen for these sizes, so check the drawing when a
// size changes. The names are plain data, and tidying their spelling would register different
// slots.
const bool kRegistered = RegisterMetaSlots({
    {"SmallHallFloor", 1000, 400, DrawHallFloor},
    {"SmallHallWall", 1000, 150, DrawHallWall},
    {"SmallH5AllBarCounterAndCupboard", 640, 330, DrawCounter},
    {"SmallHallTablesAndChairs", 560, 180, DrawBooths},
    {"Barcounter", 320, 130, DrawStools},
    {"SmallHallJukeBox", 130, 180, DrawJukebox},
    {"SmallHallCoffeeMachine", 110, 100, DrawCoffeeMachine},
    {"SmallHallFridgeForDrinks", 120, 200, DrawDrinksFridge},
    {"SmallHallCarpet", 300, 150, DrawCarpet},
    {"SmallHallTorchere", 70, 190, DrawTorchere},
    {"Entry", 1000, 150, DrawEntry},
});

}  // namespace
}  // namespace sprites
