// The ground around the diner (tileable ground quads), the clutter quests clear away
// and the puffs, sparkles and scaffold of a building going up.

#include <cstdint>

#include "meta_art.h"

namespace sprites {
namespace {

// Calls `at` at (x, y) and at its copies across the edges, so a tile wraps seamlessly.
template <typename F>
void Wrapped(double size, double x, double y, double reach, F&& at) {
  // Tries the nine placements of a point on a three by three grid of tiles. `at` can run several
  // times for one shape, so callers draw their random numbers beforehand; drawing them inside `at`
  // would give each copy a different shape and break the seam.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const double px = x + dx * size, py = y + dy * size;
      // `reach` must cover how far the shape extends from its point, or the part that spills over
      // an edge goes missing on the opposite side. With size 512, x = 10 and reach 50, the copy at
      // 522 is kept because it shows at the right edge, while the one at -502 is skipped.
      if (px < -reach || px > size + reach || py < -reach || py > size + reach) continue;
      at(px, py);
    }
}

// Paints from back to front: base colour, soft patches, blades, flowers. All layers take numbers
// from one generator, so adding or removing a draw in an early layer shifts everything after it.
// The tile is taken to be square, since the width serves for both axes.
void DrawGrass(Canvas& c) {
  cairo_t* cr = c.cr;
  const double s = c.w;
  cairo_rectangle(cr, 0, 0, s, s);
  Set(cr, Hex(0x7CC36A));
  cairo_fill(cr);
  GroundRandom rnd{7};
  for (int i = 0; i < 40; ++i) {
    const double x = rnd.Next() * s, y = rnd.Next() * s, r = 30 + rnd.Next() * 50;
    const bool light = i % 2;
    // The oval is widest along x, where its radius is r, so r is enough reach for both directions.
    Wrapped(s, x, y, r, [&](double px, double py) {
      OvalPath(cr, px, py, r, r * 0.7);
      Set(cr, light ? Hex(0x8ED17A) : Hex(0x6AB35C), 0.5);
      cairo_fill(cr);
    });
  }
  // The blades gather in one path that is stroked once after the loop. Stroking them one by one
  // would darken the translucent green wherever two blades cross.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 260; ++i) {
    const double x = rnd.Next() * s, y = rnd.Next() * s, lean = (rnd.Next() - 0.5) * 6;
    // A blade rises 9 px and its round cap adds 1.25 px, which stays within the reach of 12.
    Wrapped(s, x, y, 12, [&](double px, double py) {
      cairo_move_to(cr, px, py);
      cairo_line_to(cr, px + lean, py - 9);
    });
  }
  Set(cr, Hex(0x4E9A46), 0.7);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 14; ++i) {
    const double x = rnd.Next() * s, y = rnd.Next() * s;
    const Rgb petal = i % 3 == 0 ? kPanel : i % 3 == 1 ? kButter : Hex(0xF59BB8);
    Wrapped(s, x, y, 10, [&](double px, double py) { SmallFlower(cr, px, py, 1, petal, kButter); });
  }
}

// Asphalt along x with a kerb and pavement along the top edge and a dashed centre line;
// it tiles along the street.
void DrawStreet(Canvas& c) {
  // The asphalt covers the whole tile first and the bands are painted over it: pavement from 0 to
  // 80, kerb from 80 to 100, the kerb's shadow from 100 to 106. These heights are fixed pixels and
  // do not scale with the canvas.
  cairo_t* cr = c.cr;
  const double s = c.w;
  cairo_rectangle(cr, 0, 0, s, s);
  Set(cr, Hex(0x5B5F66));
  cairo_fill(cr);
  GroundRandom rnd{19};
  for (int i = 0; i < 900; ++i) {
    const double x = rnd.Next() * s, y = 100 + rnd.Next() * (s - 100);
    cairo_rectangle(cr, x, y, 2, 2);
    Set(cr, i % 2 ? Hex(0x6E727A) : Hex(0x4A4E55));
    cairo_fill(cr);
  }
  // Pavement, then the kerb.
  cairo_rectangle(cr, 0, 0, s, 80);
  Set(cr, Hex(0xD9D2C5));
  cairo_fill(cr);
  for (double x = 0; x < s; x += 64) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, 80);
  }
  cairo_move_to(cr, 0, 40);
  cairo_line_to(cr, s, 40);
  Set(cr, Hex(0xB9B1A3));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, 80, s, 20);
  FillVertical(cr, 80, 100, Hex(0xEFEAE0), Hex(0x9A9488));
  cairo_rectangle(cr, 0, 100, s, 6);
  Set(cr, kInk, 0.25);
  cairo_fill(cr);
  // Dashes are 64 px long with 64 px gaps. On a 512 px tile the last one ends at 480 and the first
  // starts at 32, so the gap across the seam is 32 + 32 = 64 like the others. A width that is not
  // a multiple of 128 would break this rhythm.
  for (double x = 32; x < s; x += 128) {
    RoundedRect(cr, x, s * 0.62 - 6, 64, 12, 3);
    Set(cr, kPanel, 0.9);
    cairo_fill(cr);
  }
}

// Terrace boards running along x with staggered ends.
void DrawDeck(Canvas& c) {
  cairo_t* cr = c.cr;
  const double s = c.w, board = 32;
  for (int j = 0; j * board < s; ++j) {
    // Boards repeat every 256 px, so offsets 0 and 256 put the joints in the same places, as do
    // 128 and 384; neighbouring rows therefore differ by half a board. Starting a whole tile to
    // the left brings in the boards that cross the left edge.
    const double off = (j % 4) * 128.0;
    for (double x = off - s; x < s; x += 256) {
      // The shade follows the board's place in the tile, so a board cut by the edge
      // matches its other half.
      const int slot = static_cast<int>(std::fmod(x + 2 * s, s) / 128);
      // In row 1 the boards at x = -128 and x = 384 are two halves of one board across the seam.
      // Both give slot 3, so both get (7 + 9) % 5 * 0.03 = 0.03. The 2 * s above keeps the fmod
      // argument positive for the negative x values.
      const double shade = ((j * 7 + slot * 3) % 5) * 0.03;
      RoundedRect(cr, x + 1, j * board + 1, 254, board - 2, 3);
      FillVertical(cr, j * board, (j + 1) * board, Darker(Lighter(kWood, 0.15), shade), Darker(kWood, shade + 0.08));
      for (double nx : {x + 8, x + 246}) {
        cairo_arc(cr, nx, j * board + board / 2, 2, 0, 2 * kPi);
        Set(cr, kDarkWood, 0.7);
        cairo_fill(cr);
      }
    }
    cairo_rectangle(cr, 0, j * board + board - 2, s, 3);
    Set(cr, kDarkWood, 0.8);
    cairo_fill(cr);
  }
}

// Square paving tiles with mossy joints.
void DrawPath(Canvas& c) {
  // The base colour stays visible as the joints. Each paving tile is inset by 3 px on every side,
  // which makes joints 6 px wide, including the one formed where two copies of the image meet.
  cairo_t* cr = c.cr;
  const double s = c.w, tile = 64;
  cairo_rectangle(cr, 0, 0, s, s);
  Set(cr, Hex(0x9C9486));
  cairo_fill(cr);
  GroundRandom rnd{23};
  for (int i = 0; i * tile < s; ++i)
    for (int j = 0; j * tile < s; ++j) {
      const double shade = rnd.Next() * 0.12;
      RoundedRect(cr, i * tile + 3, j * tile + 3, tile - 6, tile - 6, 6);
      FillVertical(cr, j * tile, (j + 1) * tile, Darker(Hex(0xE6DCCB), shade), Darker(Hex(0xCFC3AF), shade));
    }
  for (int i = 0; i < 30; ++i) {
    // Rounding to a whole number of tiles puts the moss on a vertical joint: 0.3 * 8 = 2.4 becomes
    // 2, so x = 128. Results of 0 and 512 are the same seam, and Wrapped draws the moss at both
    // edges.
    const double x = std::round(rnd.Next() * 8) * tile, y = rnd.Next() * s;
    Wrapped(s, x, y, 12, [&](double px, double py) {
      OvalPath(cr, px, py, 4, 9);
      Set(cr, Hex(0x6AB35C), 0.8);
      cairo_fill(cr);
    });
  }
}

// ---- clutter (upright, 100 px per metre) ----

void CardboardBox(cairo_t* cr, double x, double base, double w, double h, double tilt) {
  // `x` is the left side and `base` the bottom. The origin moves to the middle of the bottom edge,
  // so the box tilts about that point and heights inside are negative.
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, base);
  cairo_rotate(cr, tilt);
  Slab(cr, -w / 2, 0, w, h, w * 0.3, Hex(0xC89B62), Hex(0xDDB77F), 3, 2.5);
  // The tape runs over the top and down the front as two rectangles that overlap by 3 px. Filling
  // them together keeps the overlap from turning more opaque. The w * 0.3 here matches the depth
  // given to Slab, so change both together.
  cairo_rectangle(cr, -w * 0.1, -h - w * 0.3, w * 0.2, w * 0.3 + 3);
  cairo_rectangle(cr, -w * 0.1, -h, w * 0.2, h * 0.35);
  Set(cr, Hex(0xE9D7A8), 0.9);
  cairo_fill(cr);
  cairo_move_to(cr, -w * 0.35, -h * 0.5);
  cairo_line_to(cr, -w * 0.15, -h * 0.5);
  Set(cr, Hex(0x8A6238));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Any look other than 1 or 2 gets the four-box pile. Box positions and widths scale with the
// canvas, but heights and stacking offsets are fixed pixels, so resizing a sprite means checking
// these numbers again.
void DrawBoxes(Canvas& c, int look) {
  cairo_t* cr = c.cr;
  const double base = c.h - 6, w = c.w;
  GroundShadow(cr, w / 2, base - 3, w * 0.48, 10);
  if (look == 1) {
    CardboardBox(cr, w * 0.12, base, w * 0.45, 44, 0);
    CardboardBox(cr, w * 0.5, base, w * 0.38, 36, 0.04);
    // Drawn after the boxes below so that it covers them. At width 180 the left box is 44 px high
    // with a depth of 24, so a base raised by 56 lands within its top.
    CardboardBox(cr, w * 0.22, base - 56, w * 0.36, 32, -0.08);
  } else if (look == 2) {
    // Bottom to top, with tilts of -0.06, 0 and 0.06.
    for (int i = 0; i < 3; ++i) CardboardBox(cr, w * 0.3, base - i * 40, w * 0.4, 34, (i - 1) * 0.06);
  } else {
    CardboardBox(cr, w * 0.05, base, w * 0.4, 40, -0.05);
    CardboardBox(cr, w * 0.5, base, w * 0.45, 46, 0.02);
    CardboardBox(cr, w * 0.55, base - 60, w * 0.3, 28, 0.12);
    CardboardBox(cr, w * 0.12, base - 52, w * 0.3, 26, -0.1);
  }
}

// A grey drift of dust with a cobweb or crumbs in it.
void DrawDust(Canvas& c, int look) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The look is part of the seed, so each pile gets its own arrangement.
  GroundRandom rnd{static_cast<std::uint32_t>(31 + look)};
  for (int i = 0; i < 16; ++i) {
    const double x = w * (0.15 + 0.7 * rnd.Next()), y = h * (0.45 + 0.4 * rnd.Next()), r = 10 + rnd.Next() * 18;
    OvalPath(cr, x, y, r, r * 0.6);
    Set(cr, i % 2 ? Hex(0xA69E92) : Hex(0x8F877C), 0.55);
    cairo_fill(cr);
  }
  for (int i = 0; i < 10; ++i) {
    cairo_arc(cr, w * (0.1 + 0.8 * rnd.Next()), h * (0.3 + 0.6 * rnd.Next()), 2 + rnd.Next() * 2, 0, 2 * kPi);
    Set(cr, Hex(0x6E665C), 0.8);
    cairo_fill(cr);
  }
  if (look == 2) {
    // A cobweb in the corner of the pile.
    const double cx = w * 0.2, cy = h * 0.2;
    // Five spokes from 9 to 81 degrees; y points down, so the web fans out to the lower right.
    for (int i = 0; i < 5; ++i) {
      const double a = kPi * 0.05 + i * kPi * 0.1;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(a) * 60, cy + std::sin(a) * 60);
    }
    for (int k = 1; k <= 3; ++k) {
      cairo_arc(cr, cx, cy, k * 18, kPi * 0.05, kPi * 0.45);
      cairo_new_sub_path(cr);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_stroke(cr);
  }
}

// A chair that has lost a leg, lying or leaning, with a loose leg beside it.
void DrawBrokenChairs(Canvas& c, int look) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.45, 10);
  // Draws one chair around a point at its feet, so `angle` tips it about the floor: negative leans
  // left, positive right, and -1.45 (about -83 degrees) lays it almost flat. The legs come first
  // because the seat covers their tops.
  auto chair = [&](double x, double angle, Rgb seat) {
    cairo_save(cr);
    cairo_translate(cr, x, base - 6);
    cairo_rotate(cr, angle);
    for (double lx : {-20.0, 16.0}) {
      RoundedRect(cr, lx, -40, 5, 40, 2);
      Set(cr, kDarkWood);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
    }
    Block(cr, -24, -50, 48, 12, 4, seat, 2);
    Block(cr, -24, -100, 8, 54, 3, kWood, 2);
    Block(cr, -24, -100, 40, 14, 4, seat, 2);
    cairo_restore(cr);
  };
  if (look == 1) {
    // This look is the one with the loose leg, turned by 1.3 radians (about 74 degrees) so that it
    // nearly lies on the floor.
    chair(w * 0.4, -0.35, Hex(0xD9434B));
    cairo_save(cr);
    cairo_translate(cr, w * 0.75, base - 8);
    cairo_rotate(cr, 1.3);
    RoundedRect(cr, -3, -36, 6, 36, 2);
    Set(cr, kDarkWood);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    cairo_restore(cr);
  } else {
    chair(w * 0.3, 0.25, Hex(0x4E8A5E));
    chair(w * 0.68, -1.45, Hex(0xD9434B));
  }
  // Splinters.
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, w * (0.2 + 0.17 * i), base - 4);
    cairo_line_to(cr, w * (0.24 + 0.17 * i), base - 8);
  }
  Set(cr, kWood);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// ---- the build effect ----

// One frame of the dust puff that hides a building while it changes: `t` from 0 (a
// tight burst) to 1 (wide and fading).
void DrawBuildPuff(Canvas& c, double t) {
  cairo_t* cr = c.cr;
  // On a 200 px canvas the ring widens from 36 px at t = 0 to 80 px at t = 1, while alpha falls
  // from 1 to 0.45.
  const double cx = c.w / 2.0, cy = c.h * 0.6, spread = c.w * (0.18 + 0.22 * t);
  const double alpha = 1.0 - 0.55 * t;
  for (int i = 0; i < 9; ++i) {
    // Adding t turns the ring by up to one radian, so the frames do not look like plain
    // enlargements of each other.
    const double a = i * 2 * kPi / 9 + t;
    const double r = c.w * (0.16 - 0.04 * t) * (i % 2 ? 1 : 0.8);
    const double x = cx + std::cos(a) * spread, y = cy + std::sin(a) * spread * 0.5;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
    Stop(g, 0, kPanel, alpha);
    Stop(g, 1, Hex(0xD8CDBE), alpha * 0.85);
    FillWith(cr, g, false);
  }
  // Painted last to close the hole in the middle of the ring.
  cairo_arc(cr, cx, cy, c.w * (0.2 + 0.05 * t), 0, 2 * kPi);
  Set(cr, kPanel, alpha * 0.9);
  cairo_fill(cr);
}

// The glow keeps one colour and fades to zero alpha exactly at the disc's radius, so no edge
// shows. The star goes on top of it.
void DrawBuildSparkle(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.46;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  Stop(glow, 0, kButter, 0.8);
  Stop(glow, 1, kButter, 0);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillWith(cr, glow, false);
  StarPath(cr, cx, cy, r * 0.9, r * 0.16, 4);
  Set(cr, kPanel);
  cairo_fill(cr);
}

// Scaffolding: two frames and planks, stood in front of a building being built.
void DrawScaffold(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 4;
  // Poles are 6 px wide, which leaves 12 px free on both sides and centres the middle one. They
  // are stacked from the ground in 70 px sections, and the topmost may run past the canvas and be
  // clipped.
  for (double x : {12.0, w / 2 - 3, w - 18})
    for (double y = base; y > 20; y -= 70) {
      cairo_rectangle(cr, x, y - 70, 6, 70);
      FillMetal(cr, x, x + 6, Hex(0xC4CDD6));
      Outline(cr, 1.5);
    }
  // Starts one section up, so there is no plank at ground level. The braces begin and end on the
  // centres of the outer poles (15 and w - 15), and their low point, y + 60, meets the top of the
  // next plank down.
  for (double y = base - 70; y > 20; y -= 70) {
    Block(cr, 6, y - 10, w - 12, 10, 2, kWood, 2);
    cairo_move_to(cr, 15, y);
    cairo_line_to(cr, w / 2, y + 60);
    cairo_line_to(cr, w - 15, y);
    cairo_set_line_width(cr, 3);
    Set(cr, Hex(0x9AA3AD));
    cairo_stroke(cr);
  }
}

// Initialising this constant is what registers the sprites, at program start. The ground tiles
// need a square size that is a multiple of 256, because the boards, dashes and paving repeat at
// 256, 128 and 64 px.
const bool kRegistered = Register({
    {"meta/ground/grass", 512, 512, DrawGrass},
    {"meta/ground/street", 512, 512, DrawStreet},
    {"meta/ground/deck", 512, 512, DrawDeck},
    {"meta/ground/path", 512, 512, DrawPath},
    {"meta/clutter/Boxes_1", 180, 140, [](Canvas& c) { DrawBoxes(c, 1); }},
    {"meta/clutter/Boxes_2", 120, 150, [](Canvas& c) { DrawBoxes(c, 2); }},
    {"meta/clutter/Boxes_3", 200, 140, [](Canvas& c) { DrawBoxes(c, 3); }},
    {"meta/clutter/Dust_1", 160, 80, [](Canvas& c) { DrawDust(c, 1); }},
    {"meta/clutter/Dust_2", 200, 100, [](Canvas& c) { DrawDust(c, 2); }},
    {"meta/clutter/BrokenChairs_1", 180, 130, [](Canvas& c) { DrawBrokenChairs(c, 1); }},
    {"meta/clutter/BrokenChairs_2", 200, 130, [](Canvas& c) { DrawBrokenChairs(c, 2); }},
    {"meta/effects/build_puff_1", 200, 200, [](Canvas& c) { DrawBuildPuff(c, 0.0); }},
    {"meta/effects/build_puff_2", 200, 200, [](Canvas& c) { DrawBuildPuff(c, 0.5); }},
    {"meta/effects/build_puff_3", 200, 200, [](Canvas& c) { DrawBuildPuff(c, 1.0); }},
    {"meta/effects/build_sparkle", 64, 64, DrawBuildSparkle},
    {"meta/effects/build_scaffold", 240, 240, DrawScaffold},
});

}  // namespace
}  // namespace sprites
