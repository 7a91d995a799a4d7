// The pictures behind a level's board: the diner's dining room as the player restores
// it, from a shabby first stage to a shiny last one. The board covers the middle of the
// screen, so the room's detail sits above it (wall, window, lamps) and below it (counter
// front, stools, floor); the whole picture is softened and kept light so the chips read
// on top.

#include <cstdint>

#include "sprite_kit.h"

namespace sprites {
namespace {

// What changes from stage to stage; `wear` runs from 1 (shabby) to 0 (shiny).
struct Stage {
  double wear;
  Rgb wall;
  Rgb stripe;
  Rgb wainscot;
  Rgb counter;
  Rgb floorDark;
  int litLamps;
  bool boardedWindow;
  bool curtains;
  bool plants;
  bool sign;
};

// A small fixed sequence for stains, cracks and dust, so every build draws the same.
struct Scatter {
  std::uint32_t state;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
};

constexpr double kW = 1080, kH = 1920;
constexpr double kWallBottom = 1240;  // where the counter top begins
constexpr double kCounterFront = 1290;
constexpr double kFloorTop = 1500;

// Separable box blur over the four channels of an ARGB32 surface, three passes: close
// to a gaussian, which makes the room read as out of focus behind the board.
void BlurArgb(cairo_surface_t* s, int radius) {
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int span = 2 * radius + 1;
  std::vector<unsigned char> line(static_cast<std::size_t>(std::max(w, h)) * 4);
  auto pass = [&](unsigned char* base, int count, int step) {
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < 4; ++c) line[static_cast<std::size_t>(i * 4 + c)] = base[i * step + c];
    for (int c = 0; c < 4; ++c) {
      // Edges repeat the border pixel, so the picture does not darken at its rim.
      auto at = [&](int i) { return line[static_cast<std::size_t>(std::clamp(i, 0, count - 1) * 4 + c)]; };
      int sum = 0;
      for (int i = -radius; i <= radius; ++i) sum += at(i);
      for (int i = 0; i < count; ++i) {
        base[i * step + c] = static_cast<unsigned char>(sum / span);
        sum += at(i + radius + 1) - at(i - radius);
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    for (int y = 0; y < h; ++y) pass(data + y * stride, w, 4);
    for (int x = 0; x < w; ++x) pass(data + x * 4, h, stride);
  }
  cairo_surface_mark_dirty(s);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void Wall(cairo_t* cr, const Stage& st, Scatter& rnd) {
  cairo_rectangle(cr, 0, 0, kW, kWallBottom);
  FillVertical(cr, 0, kWallBottom, Lighter(st.wall, 0.12), st.wall, 0.5, Darker(st.wall, 0.06));
  // Broad wallpaper stripes; on a worn wall some have faded away.
  for (int i = 0; i * 135.0 < kW; ++i) {
    if (rnd.Next() < st.wear * 0.35) continue;
    cairo_rectangle(cr, i * 135.0 + 40, 0, 55, kWallBottom);
    Set(cr, st.stripe, 0.55 - st.wear * 0.25);
    cairo_fill(cr);
  }
  // Wainscot panels below the window line.
  const double top = 930;
  cairo_rectangle(cr, 0, top, kW, kWallBottom - top);
  Set(cr, st.wainscot);
  cairo_fill(cr);
  for (double x = 20; x < kW; x += 180) {
    RoundedRect(cr, x, top + 40, 140, kWallBottom - top - 80, 14);
    Set(cr, Lighter(st.wainscot, 0.12));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, top - 10, kW, 20);
  Set(cr, st.wear > 0.5 ? Darker(kWood, 0.2) : Hex(0xE2E2E2));
  cairo_fill(cr);
  // Water stains and peeling patches on the shabby wall.
  for (int i = 0; i < static_cast<int>(st.wear * 14); ++i) {
    const double x = rnd.Next() * kW, y = 120 + rnd.Next() * 760, r = 40 + rnd.Next() * 90;
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    Stop(g, 0, Darker(st.wall, 0.35), 0.35 * st.wear);
    Stop(g, 1, Darker(st.wall, 0.35), 0.0);
    cairo_set_source(cr, g);
    Ellipse(cr, x, y, r, r * 1.3);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void WindowWithLight(cairo_t* cr, const Stage& st) {
  const double x = 290, y = 170, w = 500, h = 560;
  // The light falling into the room, stronger as the window is cleaned.
  const double light = 0.10 + (1.0 - st.wear) * 0.22;
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x + w + 260, kH);
  cairo_line_to(cr, x - 260, kH);
  cairo_close_path(cr);
  cairo_pattern_t* beam = cairo_pattern_create_linear(0, y + h, 0, kH);
  Stop(beam, 0, kButter, light);
  Stop(beam, 1, kButter, 0.0);
  FillWith(cr, beam, false);
  // Frame and the sky outside.
  RoundedRect(cr, x - 24, y - 24, w + 48, h + 48, 30);
  Set(cr, st.wear > 0.5 ? Darker(kWood, 0.3) : kPanel);
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h, 18);
  FillVertical(cr, y, y + h, Mix(Hex(0x9ED8F0), Hex(0xB8B8B0), st.wear * 0.8),
               Mix(Hex(0xFFF1C9), Hex(0xCFC8B8), st.wear * 0.8), true);
  cairo_save(cr);
  cairo_clip(cr);
  // A sun behind soft clouds.
  cairo_pattern_t* sun = cairo_pattern_create_radial(x + w * 0.7, y + 150, 10, x + w * 0.7, y + 150, 240);
  Stop(sun, 0, kButter, 0.9 - st.wear * 0.6);
  Stop(sun, 1, kButter, 0.0);
  cairo_set_source(cr, sun);
  cairo_paint(cr);
  cairo_pattern_destroy(sun);
  for (int i = 0; i < 3; ++i) {
    Ellipse(cr, x + 110 + i * 150, y + 330 - (i % 2) * 60, 95, 38);
    Set(cr, kPanel, 0.75);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Mullions.
  cairo_rectangle(cr, x + w / 2 - 9, y, 18, h);
  cairo_rectangle(cr, x, y + h / 2 - 9, w, 18);
  Set(cr, st.wear > 0.5 ? Darker(kWood, 0.3) : kPanel);
  cairo_fill(cr);
  if (st.boardedWindow) {
    // Planks nailed across the broken panes.
    for (int i = 0; i < 2; ++i) {
      cairo_save(cr);
      cairo_translate(cr, x + w / 2, y + 180 + i * 230);
      cairo_rotate(cr, i == 0 ? -0.18 : 0.12);
      RoundedRect(cr, -w / 2 - 40, -32, w + 80, 64, 8);
      FillVertical(cr, -32, 32, Lighter(kWood, 0.1), Darker(kWood, 0.25));
      for (double nx : {-w / 2 - 10, w / 2 + 10}) {
        cairo_arc(cr, nx, 0, 7, 0, 2 * kPi);
        Set(cr, Hex(0x5A5A5A));
        cairo_fill(cr);
      }
      cairo_restore(cr);
    }
  }
  if (st.curtains) {
    for (int side = 0; side < 2; ++side) {
      const double cx = side == 0 ? x - 40 : x + w + 40;
      const double dir = side == 0 ? 1 : -1;
      cairo_move_to(cr, cx - dir * 40, y - 60);
      cairo_line_to(cr, cx + dir * 120, y - 60);
      cairo_curve_to(cr, cx + dir * 40, y + 200, cx + dir * 90, y + 380, cx + dir * 20, y + h + 60);
      cairo_line_to(cr, cx - dir * 40, y + h + 60);
      cairo_close_path(cr);
      Set(cr, kCoral);
      cairo_fill(cr);
    }
    RoundedRect(cr, x - 110, y - 80, w + 220, 36, 18);
    Set(cr, kTeal);
    cairo_fill(cr);
  }
}

void Lamp(cairo_t* cr, double x, bool lit, double wear) {
  const double drop = 120;
  cairo_move_to(cr, x, 0);
  cairo_line_to(cr, x, drop);
  cairo_set_line_width(cr, 6);
  Set(cr, kInk, 0.7);
  cairo_stroke(cr);
  if (lit) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, drop + 70, 10, x, drop + 90, 300);
    Stop(glow, 0, kButter, 0.55);
    Stop(glow, 1, kButter, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, drop + 90, 300, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  cairo_move_to(cr, x - 30, drop);
  cairo_line_to(cr, x + 30, drop);
  cairo_line_to(cr, x + 95, drop + 80);
  cairo_line_to(cr, x - 95, drop + 80);
  cairo_close_path(cr);
  FillVertical(cr, drop, drop + 80, wear > 0.5 ? Hex(0x8A8F88) : Lighter(kTeal, 0.15),
               wear > 0.5 ? Hex(0x646A62) : Darker(kTeal, 0.15));
  Ellipse(cr, x, drop + 82, 56, 14);
  Set(cr, lit ? Lighter(kButter, 0.5) : Hex(0x77766F));
  cairo_fill(cr);
}

void Sign(cairo_t* cr) {
  // A neon-framed "open" plate beside the window: only the restored diner has it.
  RoundedRect(cr, 840, 260, 190, 110, 24);
  Set(cr, kInk, 0.85);
  cairo_fill(cr);
  RoundedRect(cr, 852, 272, 166, 86, 18);
  cairo_set_line_width(cr, 8);
  Set(cr, kCoral);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, 890 + i * 45, 315, 14, 0, 2 * kPi);
    Set(cr, i == 1 ? kMint : kButter);
    cairo_fill(cr);
  }
}

void Plant(cairo_t* cr, double x, double baseY) {
  cairo_move_to(cr, x - 46, baseY - 90);
  cairo_line_to(cr, x + 46, baseY - 90);
  cairo_line_to(cr, x + 34, baseY);
  cairo_line_to(cr, x - 34, baseY);
  cairo_close_path(cr);
  Set(cr, kCoral);
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    const double a = -kPi / 2 + (i - 3) * 0.33;
    Ellipse(cr, x + std::cos(a) * 70, baseY - 110 + std::sin(a) * 80, 22, 46);
    Set(cr, i % 2 == 0 ? Hex(0x4FAF6A) : Hex(0x6CC784));
    cairo_fill(cr);
  }
}

void Counter(cairo_t* cr, const Stage& st, Scatter& rnd) {
  // Top, then the front down to the floor.
  cairo_rectangle(cr, 0, kWallBottom, kW, kCounterFront - kWallBottom);
  FillVertical(cr, kWallBottom, kCounterFront, Lighter(st.counter, 0.3), Darker(st.counter, 0.15));
  cairo_rectangle(cr, 0, kCounterFront, kW, kFloorTop - kCounterFront);
  FillVertical(cr, kCounterFront, kFloorTop, Darker(st.counter, 0.25), Darker(st.counter, 0.45));
  for (double x = 30; x < kW; x += 210) {
    RoundedRect(cr, x, kCounterFront + 30, 170, kFloorTop - kCounterFront - 70, 16);
    Set(cr, Darker(st.counter, 0.18));
    cairo_fill(cr);
  }
  // The chrome band of the restored counter, or scratches on the old one.
  if (st.wear < 0.5) {
    cairo_rectangle(cr, 0, kCounterFront - 4, kW, 14);
    Set(cr, Hex(0xEDEDED));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kWallBottom + 6, kW, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
  } else {
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 12; ++i) {
      const double x = rnd.Next() * kW, y = kCounterFront + 20 + rnd.Next() * 150;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 30 + rnd.Next() * 60, y + rnd.Next() * 12 - 6);
    }
    Set(cr, Darker(st.counter, 0.6), 0.5);
    cairo_stroke(cr);
  }
}

void Floor(cairo_t* cr, const Stage& st, Scatter& rnd) {
  // Checkered tiles in perspective towards a point above the board.
  const double vanishX = kW / 2, vanishY = 700;
  const int rows = 7, cols = 16;
  auto rowY = [&](int r) {
    const double t = static_cast<double>(r) / rows;
    return kFloorTop + (kH - kFloorTop) * t * t * 0.6 + (kH - kFloorTop) * t * 0.4;
  };
  auto colX = [&](int c, double y) {
    const double base = (c - cols / 2.0) * 150.0;
    return vanishX + base * (y - vanishY) / (kFloorTop - vanishY) * 0.55;
  };
  const Rgb light = Mix(kCream, Hex(0xBDB6A4), st.wear * 0.6);
  for (int r = 0; r < rows; ++r) {
    const double y0 = rowY(r), y1 = rowY(r + 1);
    for (int c = -2; c < cols + 2; ++c) {
      cairo_move_to(cr, colX(c, y0), y0);
      cairo_line_to(cr, colX(c + 1, y0), y0);
      cairo_line_to(cr, colX(c + 1, y1), y1);
      cairo_line_to(cr, colX(c, y1), y1);
      cairo_close_path(cr);
      const bool dark = ((r + c) % 2 + 2) % 2 == 0;
      // Some tiles of the old floor are chipped to a grey patch.
      const bool chipped = rnd.Next() < st.wear * 0.12;
      Set(cr, chipped ? Hex(0x9C968A) : dark ? st.floorDark : light);
      cairo_fill(cr);
    }
  }
  // The polished floor mirrors the window's light.
  if (st.wear < 0.5) {
    Ellipse(cr, kW / 2, kFloorTop + 160, 360, 60);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18 * (1.0 - st.wear));
    cairo_fill(cr);
  }
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, kFloorTop, 0, kH);
  Stop(shade, 0, kInk, 0.30);
  Stop(shade, 0.3, kInk, 0.05);
  Stop(shade, 1, kInk, 0.15);
  cairo_rectangle(cr, 0, kFloorTop, kW, kH - kFloorTop);
  FillWith(cr, shade, false);
}

void Stool(cairo_t* cr, double x, double seatY, const Stage& st, bool broken) {
  const double footY = 1800;
  Ellipse(cr, x, footY + 10, 80, 18);
  Set(cr, kInk, 0.25);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 11, seatY, 22, footY - seatY);
  Set(cr, st.wear > 0.5 ? Hex(0x8E8A80) : Hex(0xDADADA));
  cairo_fill(cr);
  Ellipse(cr, x, footY, 58, 14);
  Set(cr, st.wear > 0.5 ? Hex(0x77736A) : Hex(0xC4C4C4));
  cairo_fill(cr);
  if (broken) return;  // the seat is gone, only the pole is left
  Ellipse(cr, x, seatY + 14, 92, 30);
  Set(cr, st.wear > 0.5 ? Hex(0x8E8A80) : Hex(0xCFCFCF));
  cairo_fill(cr);
  Ellipse(cr, x, seatY, 88, 30);
  const Rgb seat = Mix(kCoral, Hex(0x9A7F72), st.wear * 0.75);
  FillVertical(cr, seatY - 30, seatY + 30, Lighter(seat, 0.25), Darker(seat, 0.15));
}

void DrawRoom(Canvas& c, const Stage& st, std::uint32_t seed) {
  cairo_t* cr = c.cr;
  Scatter rnd{seed};
  Wall(cr, st, rnd);
  WindowWithLight(cr, st);
  if (st.sign) Sign(cr);
  const double lamps[] = {150, 930};
  for (int i = 0; i < 2; ++i) Lamp(cr, lamps[i], i < st.litLamps, st.wear);
  Counter(cr, st, rnd);
  if (st.plants) {
    Plant(cr, 110, kWallBottom);
    Plant(cr, kW - 110, kWallBottom);
  }
  Floor(cr, st, rnd);
  const double stools[] = {170, 420, 660, 910};
  for (int i = 0; i < 4; ++i) Stool(cr, stools[i], 1590, st, st.wear > 0.9 && i == 2);
  // Dust over the shabby room, then the softening.
  for (int i = 0; i < static_cast<int>(st.wear * 60); ++i) {
    cairo_arc(cr, rnd.Next() * kW, rnd.Next() * kH, 2 + rnd.Next() * 4, 0, 2 * kPi);
    Set(cr, Hex(0x8C8272), 0.25);
    cairo_fill(cr);
  }
  BlurArgb(c.surface, 7);
  // A light veil keeps the room behind the board's colours, darker at the edges.
  cairo_rectangle(cr, 0, 0, kW, kH);
  Set(cr, kCream, 0.18);
  cairo_fill(cr);
  cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2, kH * 0.45, kH * 0.28, kW / 2, kH * 0.45, kH * 0.75);
  Stop(v, 0, kInk, 0.0);
  Stop(v, 1, kInk, 0.22 + st.wear * 0.1);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
}

// Shabby, tidied, restored, shiny.
const Stage kStages[] = {
    {1.0, Hex(0xCDBFA3), Hex(0xB9AA8C), Hex(0x8C8670), Hex(0x7A5A42), Hex(0x5E6A66), 1, true, false, false, false},
    {0.65, Hex(0xEADCC0), Hex(0xD9C7A4), Mix(kTeal, Hex(0xB0A890), 0.7), kWood, Hex(0x4D6E6A), 1, false, false, false,
     false},
    {0.3, Hex(0xFBEBD2), Hex(0xF3D9B4), Mix(kTeal, kCream, 0.5), kWood, Mix(kTeal, kInk, 0.25), 2, false, true, true,
     false},
    {0.0, kCream, Hex(0xFFE0DA), Mix(kTeal, kCream, 0.35), Hex(0xC98A58), Mix(kTeal, kInk, 0.12), 2, false, true, true,
     true},
};

const bool kRegistered = Register({
    {"board_backgrounds/diner_1", 1080, 1920, [](Canvas& c) { DrawRoom(c, kStages[0], 11u); }},
    {"story_backgrounds/diner_2", 1080, 1920, [](Canvas& c) { DrawRoom(c, kStages[1], 23u); }},
    {"story_backgrounds/diner_3", 1080, 1920, [](Canvas& c) { DrawRoom(c, kStages[2], 37u); }},
    {"board_backgrounds/diner_4", 1080, 1920, [](Canvas& c) { DrawRoom(c, kStages[3], 41u); }},
});

}  // namespace
}  // namespace sprites
