// The room event's two rooms, the parlor and the library: every item in its worn look
// (variant 0) and its restored look (variant 1), in each room's own colours, and the
// clutter the room's quests clear away (boxes and dust are the diner's own drawings). Upright things at 100 px per
// metre; the floor and the carpet lie on the ground, their top row the far edge.
//
// Sections:
//   items             wall, floor, window, carpet, sofa, table, plants, cart, shelf, clock
//   clutter           cobwebs, piles, crates, dead plant, junk, crumbs, broken things
//   the room's icons  the home button and the quest bubble
//   the sprite list   both rooms' items in both looks, then the clutter

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "meta_art.h"

namespace sprites {

// ---- items ----
// One drawing per item; the room's look gives its colours, `restored` its state.

namespace {

struct RoomLook {
  const char* room;
  Rgb wall;      // the upper wall's paper
  Rgb wainscot;  // the panelling below it
  Rgb fabric;    // sofa, curtains, carpet
  Rgb accent;    // stripes, trims, the carpet's border
  Rgb wood;      // furniture
  Rgb floor;     // boards
};

constexpr RoomLook kParlor{"Parlor",      Hex(0xF6D9C4), Hex(0xB9784A), Hex(0xF0685A),
                           Hex(0xFFD166), Hex(0x8A5232), Hex(0xC98E5C)};
constexpr RoomLook kLibrary{"Library",     Hex(0xCFE8E0), Hex(0x6E4227), Hex(0x2BA59B),
                            Hex(0xFFD166), Hex(0x5C3520), Hex(0x9C6A44)};

// A worn item: its colours greyed and faded towards dust.
Rgb Worn(Rgb c, bool restored) { return restored ? c : Mix(c, Hex(0xB5AC9F), 0.55); }

void Cracks(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + s * 0.3, y + s * 0.4);
  cairo_line_to(cr, x + s * 0.1, y + s * 0.7);
  cairo_line_to(cr, x + s * 0.4, y + s);
  cairo_set_line_width(cr, 2.5);
  Set(cr, Hex(0x6E665C), 0.7);
  cairo_stroke(cr);
}

void DrawWall(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, skirt = h * 0.64;
  WallBase(cr, w, h, Worn(k.wall, restored), Worn(k.wainscot, restored), skirt);
  // Stripes of the paper; worn, they peel and stain.
  for (double x = 20; x < w; x += 60) {
    cairo_rectangle(cr, x, 10, 16, skirt - 14);
    Set(cr, Worn(k.accent, restored), restored ? 0.45 : 0.25);
    cairo_fill(cr);
  }
  // Panels of the wainscot.
  for (double x = 20; x + 110 < w; x += 130) {
    RoundedRect(cr, x, skirt + 22, 110, h - skirt - 50, 8);
    Set(cr, Darker(Worn(k.wainscot, restored), 0.18), 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  if (!restored) {
    for (int i = 0; i < 5; ++i) {
      OvalPath(cr, 90 + i * 150, 70 + (i % 2) * 120, 40, 26);
      Set(cr, Hex(0x9C927F), 0.35);
      cairo_fill(cr);
    }
    Cracks(cr, w * 0.3, 30, 120);
    Cracks(cr, w * 0.78, 60, 90);
  } else {
    // A picture rail and two framed pictures.
    cairo_rectangle(cr, 0, 40, w, 6);
    Set(cr, k.wood);
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
      const double x = w * (0.42 + i * 0.16), y = 90;
      RoundedRect(cr, x, y, 80, 100, 6);
      Set(cr, k.accent);
      cairo_fill_preserve(cr);
      Outline(cr, 3);
      RoundedRect(cr, x + 10, y + 10, 60, 80, 4);
      FillVertical(cr, y + 10, y + 90, Hex(0x9BE3C5), Hex(0x4FA3E3));
    }
  }
}

// Rows of boards from y0 to y1, row j at j * 30 px: the floor beyond the room continues
// the room's own rows.
void Boards(cairo_t* cr, double w, double y0, double y1, Rgb board) {
  for (int j = static_cast<int>(y0) / 30; j * 30 < y1; ++j) {
    const double off = (j % 3) * 90.0;
    for (double x = -off; x < w; x += 260) {
      cairo_rectangle(cr, x, j * 30, 260, 30);
      Set(cr, Mix(board, Darker(board, 0.3), ((j * 7 + static_cast<int>(x + off)) % 3) * 0.15));
      cairo_fill_preserve(cr);
      Set(cr, Darker(board, 0.45), 0.7);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
}

void DrawFloor(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  Boards(cr, w, 0, h, Worn(k.floor, restored));
  if (!restored) {
    for (int i = 0; i < 7; ++i) {
      OvalPath(cr, 60 + i * 115, 80 + (i * 173) % static_cast<int>(h - 120), 50, 22);
      Set(cr, Hex(0x7F7668), 0.3);
      cairo_fill(cr);
    }
    Cracks(cr, w * 0.15, h * 0.3, 140);
    Cracks(cr, w * 0.7, h * 0.5, 120);
  } else {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    Stop(g, 0, kButter, 0.14);
    Stop(g, 1, kButter, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    FillWith(cr, g, false);
  }
}

void DrawWindow(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The window itself.
  RoundedRect(cr, w * 0.18, h * 0.12, w * 0.64, h * 0.72, 10);
  Set(cr, Worn(k.wood, restored));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  RoundedRect(cr, w * 0.23, h * 0.17, w * 0.54, h * 0.62, 6);
  FillVertical(cr, h * 0.17, h * 0.79, restored ? Hex(0x8FD3F4) : Hex(0x9AA3AD),
               restored ? Hex(0xE6F7FF) : Hex(0xC9C2B6));
  cairo_rectangle(cr, w * 0.49, h * 0.17, w * 0.02, h * 0.62);
  cairo_rectangle(cr, w * 0.23, h * 0.47, w * 0.54, h * 0.02);
  Set(cr, Worn(k.wood, restored));
  cairo_fill(cr);
  if (restored) {
    // A curtain rod, drapes tied back and a pelmet.
    cairo_rectangle(cr, w * 0.06, h * 0.06, w * 0.88, 10);
    Set(cr, k.accent);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    for (int side = 0; side < 2; ++side) {
      const double x0 = side ? w * 0.94 : w * 0.06, x1 = side ? w * 0.74 : w * 0.26;
      cairo_move_to(cr, x0, h * 0.1);
      cairo_line_to(cr, x1, h * 0.1);
      cairo_curve_to(cr, x1 + (side ? 20 : -20), h * 0.45, x1 + (side ? 30 : -30), h * 0.6, x0 + (side ? -10 : 10),
                     h * 0.95);
      cairo_line_to(cr, x0, h * 0.95);
      cairo_close_path(cr);
      FillVertical(cr, h * 0.1, h * 0.95, Lighter(k.fabric, 0.15), Darker(k.fabric, 0.15), true);
      Outline(cr, 2.5);
    }
  } else {
    // One torn drape hanging askew.
    cairo_move_to(cr, w * 0.12, h * 0.08);
    cairo_line_to(cr, w * 0.4, h * 0.1);
    cairo_line_to(cr, w * 0.34, h * 0.6);
    cairo_line_to(cr, w * 0.27, h * 0.52);
    cairo_line_to(cr, w * 0.2, h * 0.7);
    cairo_line_to(cr, w * 0.14, h * 0.62);
    cairo_close_path(cr);
    Set(cr, Worn(k.fabric, false));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    Cracks(cr, w * 0.55, h * 0.22, 60);
  }
}

void DrawCarpet(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  RoundedRect(cr, 8, 8, w - 16, h - 16, 18);
  Set(cr, Worn(k.fabric, restored));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  RoundedRect(cr, 28, 28, w - 56, h - 56, 12);
  Set(cr, Worn(k.accent, restored));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  OvalPath(cr, w / 2, h / 2, w * 0.22, h * 0.22);
  Set(cr, Worn(Lighter(k.fabric, 0.35), restored));
  cairo_fill(cr);
  if (!restored) {
    OvalPath(cr, w * 0.72, h * 0.35, 40, 22);
    Set(cr, Hex(0x5E554A), 0.45);
    cairo_fill(cr);
    // A frayed, torn corner.
    cairo_move_to(cr, w - 8, h - 70);
    cairo_line_to(cr, w - 60, h - 40);
    cairo_line_to(cr, w - 40, h - 8);
    cairo_close_path(cr);
    Set(cr, Hex(0xC9C0B2));
    cairo_fill(cr);
  }
}

void DrawSofa(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 8;
  GroundShadow(cr, w / 2, base - 4, w * 0.48, 12);
  const Rgb f = Worn(k.fabric, restored);
  Block(cr, 24, base - 130, w - 48, 80, 26, f);               // the back
  Block(cr, 16, base - 70, w - 32, 50, 16, Darker(f, 0.08));  // the seat
  Block(cr, 0, base - 100, 44, 90, 18, Darker(f, 0.15));      // the arms
  Block(cr, w - 44, base - 100, 44, 90, 18, Darker(f, 0.15));
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 30 + i * (w - 60) / 3.0 + 4, base - 22, 10, 22);
    Set(cr, Worn(k.wood, restored));
    cairo_fill(cr);
  }
  if (restored) {
    Block(cr, 60, base - 112, 60, 46, 14, k.accent, 2.5);  // cushions
    Block(cr, w - 120, base - 112, 60, 46, 14, Lighter(k.fabric, 0.3), 2.5);
  } else {
    // A sagging seat with its spring poking through.
    cairo_arc(cr, w * 0.6, base - 58, 14, kPi, 2 * kPi);
    Set(cr, Hex(0x9AA3AD));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    OvalPath(cr, w * 0.3, base - 95, 30, 12);
    Set(cr, Hex(0x6E665C), 0.4);
    cairo_fill(cr);
  }
}

void DrawTable(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.45, 10);
  const Rgb wd = Worn(k.wood, restored);
  for (double x : {w * 0.18, w * 0.78}) {
    cairo_rectangle(cr, x - 6, base - 66, 12, 66);
    Set(cr, Darker(wd, 0.2));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
  Slab(cr, 8, base - 62, w - 16, 14, 26, wd, Lighter(wd, 0.2), 2.5, 2);
  if (restored) {
    // A teapot and a cake stand on a cloth.
    cairo_rectangle(cr, 30, base - 100, w - 60, 14);
    Set(cr, kPanel);
    cairo_fill(cr);
    OvalPath(cr, w * 0.35, base - 104, 22, 18);
    Set(cr, k.accent);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    OvalPath(cr, w * 0.66, base - 100, 26, 8);
    Set(cr, kPanel);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    OvalPath(cr, w * 0.66, base - 112, 16, 10);
    Set(cr, Hex(0xF59BB8));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  } else {
    Cracks(cr, w * 0.45, base - 86, 20);
  }
}

void DrawPlants(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.4, 8);
  // The pot.
  cairo_move_to(cr, w * 0.22, base - 60);
  cairo_line_to(cr, w * 0.78, base - 60);
  cairo_line_to(cr, w * 0.68, base);
  cairo_line_to(cr, w * 0.32, base);
  cairo_close_path(cr);
  Set(cr, Worn(k.accent, restored));
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  const Rgb leaf = restored ? Hex(0x4E9A4E) : Hex(0x9C8A5A);
  for (int i = 0; i < 7; ++i) {
    const double a = -kPi / 2 + (i - 3) * 0.32;
    const double len = restored ? 95 - std::abs(i - 3) * 8 : 55 - std::abs(i - 3) * 6;
    const double droop = restored ? 0 : 0.9;
    cairo_save(cr);
    cairo_translate(cr, w / 2, base - 60);
    cairo_rotate(cr, a + kPi / 2 + (i < 3 ? -droop : i > 3 ? droop : 0));
    OvalPath(cr, 0, -len / 2, 12, len / 2);
    Set(cr, leaf);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    cairo_restore(cr);
  }
}

void DrawCart(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.45, 9);
  const Rgb frame = restored ? k.accent : Hex(0x9AA3AD);
  for (double y : {base - 100.0, base - 50.0}) {
    cairo_rectangle(cr, 12, y, w - 24, 10);
    Set(cr, Worn(k.wood, restored));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
  for (double x : {16.0, w - 22}) {
    cairo_rectangle(cr, x, base - 110, 6, 96);
    Set(cr, frame);
    cairo_fill(cr);
  }
  for (double x : {26.0, w - 26}) {
    cairo_arc(cr, x, base - 8, 8, 0, 2 * kPi);
    Set(cr, kInk);
    cairo_fill(cr);
  }
  if (restored) {
    for (int i = 0; i < 3; ++i) {
      OvalPath(cr, 34 + i * 30, base - 112, 12, 9);
      Set(cr, i == 1 ? Hex(0xF59BB8) : kPanel);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
    }
  } else {
    cairo_move_to(cr, 30, base - 60);
    cairo_line_to(cr, w - 40, base - 92);
    Set(cr, Hex(0x6E665C), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// The shelf: the parlor's cabinet of little drawers, the library's bookcase.
void DrawShelf(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.48, 10);
  const Rgb wd = Worn(k.wood, restored);
  Block(cr, 8, 10, w - 16, base - 10, 8, wd);
  const int rows = 4;
  const double rowH = (base - 40) / rows;
  GroundRandom rnd{static_cast<std::uint32_t>(k.room[0])};
  for (int r = 0; r < rows; ++r) {
    const double y = 24 + r * rowH;
    cairo_rectangle(cr, 20, y, w - 40, rowH - 10);
    Set(cr, Darker(wd, 0.35));
    cairo_fill(cr);
    if (!restored && r % 2) continue;
    double x = 24;
    while (x < w - 40) {
      const double bw = 12 + rnd.Next() * 14, bh = (rowH - 16) * (0.7 + rnd.Next() * 0.3);
      const Rgb spine = restored ? Mix(k.fabric, k.accent, rnd.Next()) : Hex(0xA69E92);
      cairo_rectangle(cr, x, y + rowH - 10 - bh, bw, bh);
      Set(cr, spine);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
      x += bw + 2;
    }
  }
  if (!restored) Cracks(cr, w * 0.3, 30, 80);
}

void DrawClock(Canvas& c, const RoomLook& k, bool restored) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  Block(cr, w * 0.15, h * 0.3, w * 0.7, h * 0.66, 10, Worn(k.wood, restored));
  cairo_arc(cr, w / 2, h * 0.3, w * 0.4, 0, 2 * kPi);
  Set(cr, Worn(k.accent, restored));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  cairo_arc(cr, w / 2, h * 0.3, w * 0.31, 0, 2 * kPi);
  Set(cr, restored ? kPanel : Hex(0xC9C2B6));
  cairo_fill(cr);
  const double hour = restored ? -kPi / 3 : kPi * 0.7, minute = restored ? -kPi / 2 : kPi * 0.1;
  for (auto [a, len] : {std::pair{hour, w * 0.18}, std::pair{minute, w * 0.26}}) {
    cairo_move_to(cr, w / 2, h * 0.3);
    cairo_line_to(cr, w / 2 + std::cos(a) * len, h * 0.3 + std::sin(a) * len);
    Set(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  // The pendulum.
  cairo_arc(cr, w / 2, h * 0.82, w * 0.12, 0, 2 * kPi);
  Set(cr, restored ? kButter : Hex(0x9AA3AD));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  if (!restored) Cracks(cr, w * 0.45, h * 0.15, w * 0.25);
}

// The wall above the room and the floor before it, so the room fills a tall phone's
// screen: drawn from y0 to y1 of the item's world picture, the room's own part beside.
void DrawWallAbove(Canvas& c, const RoomLook& k, bool restored, double y0, double y1) {
  cairo_t* cr = c.cr;
  const double w = c.w, cornice = y0 + 60;
  const Rgb paper = Worn(k.wall, restored);
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  FillVertical(cr, y0, y1, Lighter(paper, 0.16), Lighter(paper, 0.1));
  for (double x = 20; x < w; x += 60) {
    cairo_rectangle(cr, x, cornice + 30, 16, y1 - cornice - 30);
    Set(cr, Worn(k.accent, restored), restored ? 0.45 : 0.25);
    cairo_fill(cr);
  }
  // The cornice under the ceiling.
  cairo_rectangle(cr, 0, y0, w, cornice - y0);
  FillVertical(cr, y0, cornice, Darker(Worn(k.wood, restored), 0.2), Worn(k.wood, restored));
  cairo_rectangle(cr, 0, cornice, w, 8);
  Set(cr, Darker(Worn(k.wood, restored), 0.35));
  cairo_fill(cr);
  if (!restored) {
    for (int i = 0; i < 4; ++i) {
      OvalPath(cr, 150 + i * 170, cornice + 110 + (i % 2) * 150, 46, 30);
      Set(cr, Hex(0x9C927F), 0.35);
      cairo_fill(cr);
    }
    Cracks(cr, w * 0.55, cornice + 40, 130);
  }
}

void DrawFloorNear(Canvas& c, const RoomLook& k, bool restored, double y0, double y1) {
  cairo_t* cr = c.cr;
  const double w = c.w;
  Boards(cr, w, y0, y1, Worn(k.floor, restored));
  if (!restored) {
    for (int i = 0; i < 6; ++i) {
      OvalPath(cr, 90 + i * 125, y0 + 90 + (i * 211) % static_cast<int>(y1 - y0 - 180), 55, 24);
      Set(cr, Hex(0x7F7668), 0.3);
      cairo_fill(cr);
    }
    Cracks(cr, w * 0.4, y0 + 160, 130);
  }
  // A little shade towards the viewer keeps the room itself the brightest part.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  Stop(g, 0, kInk, 0);
  Stop(g, 1, kInk, 0.16);
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  FillWith(cr, g, false);
}

struct RoomItem {
  const char* slot;
  int width;
  int height;
  void (*draw)(Canvas&, const RoomLook&, bool restored);
  // The world picture's extra rows above and below the room's part (its icon shows the
  // room's part only), drawn by `extend`.
  int above = 0;
  int below = 0;
  int seam = 0;  // rows of the room part's edge that the extra rows cover
  void (*extend)(Canvas&, const RoomLook&, bool restored, double y0, double y1) = nullptr;
};

// An item's picture in the room: its room part, and the wall's and floor's extra rows,
// which run over the room part's edge so no seam shows.
void DrawInRoom(Canvas& c, const RoomItem& item, const RoomLook& k, bool restored) {
  if (!item.extend) return item.draw(c, k, restored);
  Canvas art(item.width, item.height);
  item.draw(art, k, restored);
  cairo_set_source_surface(c.cr, art.surface, 0, item.above);
  cairo_paint(c.cr);
  if (item.above > 0) item.extend(c, k, restored, 0, item.above + item.seam);
  if (item.below > 0) item.extend(c, k, restored, item.above + item.height, c.h);
}

constexpr RoomItem kRoomItems[] = {
    {"ROOM_WALL", 800, 520, DrawWall, 498, 0, 10, DrawWallAbove},
    {"ROOM_FLOOR", 800, 600, DrawFloor, 0, 900, 0, DrawFloorNear},
    {"ROOM_CURTAINS", 220, 230, DrawWindow},
    {"ROOM_CARPET", 450, 300, DrawCarpet},
    {"ROOM_SOFA", 300, 160, DrawSofa},
    {"ROOM_FOODTABLE", 180, 130, DrawTable},
    {"ROOM_PLANTS", 100, 180, DrawPlants},
    {"ROOM_CART", 140, 140, DrawCart},
    {"ROOM_CHECKBOXES", 180, 260, DrawShelf},
    {"ROOM_CLOCK", 90, 150, DrawClock},
};

// ---- clutter (upright, the dust and crumbs lie low) ----

void DrawCobwebs(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = 0, cy = 0, r = c.w * 0.95;
  for (int i = 0; i <= 6; ++i) {
    const double a = i * kPi / 12;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  for (int k = 1; k <= 5; ++k) {
    cairo_arc(cr, cx, cy, k * r / 5, 0, kPi / 2);
    cairo_new_sub_path(cr);
  }
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_stroke(cr);
}

void DrawPaperPile(Canvas& c, bool books) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.45, 8);
  GroundRandom rnd{books ? 7u : 3u};
  for (int i = 0; i < 6; ++i) {
    const double x = w * (0.1 + rnd.Next() * 0.5), y = base - 14 - i * (books ? 12 : 6);
    cairo_save(cr);
    cairo_translate(cr, x + 30, y);
    cairo_rotate(cr, (rnd.Next() - 0.5) * 0.5);
    cairo_rectangle(cr, -30, -6, 60 + rnd.Next() * 20, books ? 12 : 6);
    Set(cr, books ? Mix(Hex(0x8A5232), Hex(0x2BA59B), rnd.Next()) : Hex(0xEDE6D6));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    cairo_restore(cr);
  }
}

void DrawCrates(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.48, 9);
  for (int i = 0; i < 2; ++i) {
    const double x = 6 + i * w * 0.48, bw = w * 0.46, bh = 56;
    Block(cr, x, base - bh - i * 0, bw, bh, 4, Hex(0xB98A55), 2.5);
    for (int p = 1; p < 3; ++p) {
      cairo_move_to(cr, x, base - bh + p * bh / 3);
      cairo_line_to(cr, x + bw, base - bh + p * bh / 3);
    }
    cairo_move_to(cr, x + 4, base - bh + 4);
    cairo_line_to(cr, x + bw - 4, base - 4);
    Set(cr, Hex(0x6E4227), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void DrawDeadPlant(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.4, 7);
  cairo_move_to(cr, w * 0.25, base - 40);
  cairo_line_to(cr, w * 0.75, base - 40);
  cairo_line_to(cr, w * 0.66, base);
  cairo_line_to(cr, w * 0.34, base);
  cairo_close_path(cr);
  Set(cr, Hex(0xA0674A));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, w / 2, base - 40);
    cairo_curve_to(cr, w / 2 + (i - 1.5) * 10, base - 70, w / 2 + (i - 1.5) * 30, base - 80, w / 2 + (i - 1.5) * 34,
                   base - 60);
  }
  Set(cr, Hex(0x7A6A4A));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void DrawJunk(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.46, 9);
  Block(cr, w * 0.05, base - 40, w * 0.4, 40, 6, Hex(0x9AA3AD), 2.5);  // a bucket
  OvalPath(cr, w * 0.66, base - 18, w * 0.24, 16);                     // a tyre
  Set(cr, kInk);
  cairo_fill(cr);
  OvalPath(cr, w * 0.66, base - 18, w * 0.1, 6);
  Set(cr, Hex(0x6E665C));
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.2, base - 40);
  cairo_line_to(cr, w * 0.55, base - 80);
  Set(cr, Hex(0xB9784A));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);  // a broom handle
}

void DrawCrumbs(Canvas& c) {
  cairo_t* cr = c.cr;
  GroundRandom rnd{17u};
  for (int i = 0; i < 26; ++i) {
    cairo_arc(cr, c.w * (0.05 + rnd.Next() * 0.9), c.h * (0.3 + rnd.Next() * 0.6), 2 + rnd.Next() * 4, 0, 2 * kPi);
    Set(cr, i % 3 ? Hex(0xC89B62) : Hex(0x8A6238));
    cairo_fill(cr);
  }
}

void DrawBroken(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, base = c.h - 6;
  GroundShadow(cr, w / 2, base - 3, w * 0.45, 8);
  // A smashed vase.
  GroundRandom rnd{23u};
  for (int i = 0; i < 7; ++i) {
    const double x = w * (0.1 + rnd.Next() * 0.8), y = base - 6 - rnd.Next() * 16;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 14 + rnd.Next() * 10, y - 4 - rnd.Next() * 6);
    cairo_line_to(cr, x + 6, y + 8);
    cairo_close_path(cr);
    Set(cr, i % 2 ? Hex(0x4FA3E3) : kPanel);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
  }
}

// ---- the room's icons ----

// The room scene's way home: a round blue button with a little house on it.
void DrawHomeButton(Canvas& c) {
  RoundButton(c, kBlue);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 2, s = c.w * 0.2;
  cairo_move_to(cr, cx - s * 1.3, cy - s * 0.05);
  cairo_line_to(cr, cx, cy - s * 1.25);
  cairo_line_to(cr, cx + s * 1.3, cy - s * 0.05);
  cairo_close_path(cr);
  cairo_rectangle(cr, cx - s * 0.9, cy - s * 0.1, s * 1.8, s * 1.2);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  RoundedRect(cr, cx - s * 0.3, cy + s * 0.35, s * 0.6, s * 0.75, 4);
  Set(cr, kCoral);
  cairo_fill(cr);
}

// A quest bubble over the room: a cream badge with a teal ring and a short point at the
// bottom that shows where the quest is; the task's icon sits in the round part and the
// price pill across its lower edge.
void DrawQuestBubble(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, r = c.w * 0.42, cy = r + 8, tip = c.h - 6;
  const auto path = [cx, cy, r, tip](cairo_t* p) {
    cairo_new_path(p);
    cairo_arc(p, cx, cy, r, kPi * 0.5 + 0.5, kPi * 0.5 - 0.5 + 2 * kPi);
    cairo_line_to(p, cx, tip);
    cairo_close_path(p);
  };
  SoftShadow(cr, c.w, c.h, path, 0, 5, 8, kInk, 0.3);
  path(cr);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 9);
  Set(cr, kTeal);
  cairo_stroke_preserve(cr);
  Outline(cr, 2.5);
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
  Set(cr, Lighter(kMint, 0.55));
  cairo_fill(cr);
}

// ---- the sprite list ----

void RegisterRooms() {
  std::vector<SpriteDef> defs;
  for (const RoomLook* look : {&kParlor, &kLibrary}) {
    for (const RoomItem& item : kRoomItems) {
      for (int v = 0; v < 2; ++v) {
        const RoomLook k = *look;
        const std::string base = std::string("events/room/") + k.room + "/" + item.slot;
        defs.push_back({base + "_v" + std::to_string(v), item.width, item.above + item.height + item.below,
                        [item, k, v](Canvas& c) { DrawInRoom(c, item, k, v == 1); }});
        defs.push_back({base + "_icon_v" + std::to_string(v), 160, 160, [item, k, v](Canvas& c) {
                          IconBadge(c, Lighter(k.fabric, 0.6));
                          Canvas art(item.width, item.height);
                          item.draw(art, k, v == 1);
                          PaintFitted(c.cr, art, 22, 22, 116, 116);
                        }});
      }
    }
  }
  // The quests' icons, as the rooms' quest graphs name them: an item in its restored look.
  for (const RoomLook* look : {&kParlor, &kLibrary}) {
    for (const RoomItem& item : kRoomItems) {
      std::string room = look->room, slot = std::string(item.slot).substr(5);
      for (char& ch : room) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      for (char& ch : slot) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      const RoomLook k = *look;
      defs.push_back({"events_room/" + room + "/" + slot + "_icon", 160, 160, [item, k](Canvas& c) {
                        IconBadge(c, Lighter(k.fabric, 0.6));
                        Canvas art(item.width, item.height);
                        item.draw(art, k, true);
                        PaintFitted(c.cr, art, 22, 22, 116, 116);
                      }});
    }
  }
  Register(std::move(defs));
  Register({
      {"ui/button_home", 128, 128, DrawHomeButton},
      {"events/room/ui/quest_bubble", 168, 196, DrawQuestBubble},
      {"events/room/clutter/Cobwebs", 120, 120, DrawCobwebs},
      {"events/room/clutter/Newspapers", 140, 70, [](Canvas& c) { DrawPaperPile(c, false); }},
      {"events/room/clutter/Books", 140, 100, [](Canvas& c) { DrawPaperPile(c, true); }},
      {"events/room/clutter/Crates", 200, 80, DrawCrates},
      {"events/room/clutter/Crumbs", 120, 50, DrawCrumbs},
      {"events/room/clutter/DeadPlant", 90, 100, DrawDeadPlant},
      {"events/room/clutter/Junk", 150, 100, DrawJunk},
      {"events/room/clutter/Papers", 140, 60, [](Canvas& c) { DrawPaperPile(c, false); }},
      {"events/room/clutter/Broken", 120, 50, DrawBroken},
  });
}

const bool kRegistered = (RegisterRooms(), true);

}  // namespace
}  // namespace sprites
