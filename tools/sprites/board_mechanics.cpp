// The board mechanics' pieces, 128 px per cell: portals (the entry at the bottom edge of
// its cell, the exit at the top edge of its cell), the despawner, the block generator,
// the collector with its path's corner tiles, spot and finish, and the conveyor's arrow
// (running toward +x; the view turns it). The belt lies on the shared white corner tiles
// its view tints.

#include "board_art.h"

namespace sprites {
namespace {

// An oval portal mouth across the cell at height `cy`, in `rim`, with chevrons showing
// the way blocks pass (down through both).
void Portal(Canvas& c, double cy, Rgb rim, bool chevronsAbove) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, rx = 54, ry = 15;
  auto oval = [&](cairo_t* t, double sx, double sy) {
    cairo_save(t);
    cairo_translate(t, cx, cy);
    cairo_scale(t, sx, sy);
    cairo_arc(t, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(t);
  };
  // The glow of the mouth.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, ry / rx);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, rx * 0.6, 0, 0, rx * 1.3);
  Stop(g, 0, Lighter(rim, 0.4), 0.7);
  Stop(g, 1, rim, 0);
  cairo_arc(cr, 0, 0, rx * 1.3, 0, 2 * kPi);
  FillWith(cr, g, false);
  cairo_restore(cr);
  oval(cr, rx, ry);
  cairo_pattern_t* in = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
  Stop(in, 0, Hex(0x1C1430));
  Stop(in, 1, Darker(rim, 0.55));
  FillWith(cr, in, true);
  cairo_set_line_width(cr, 9);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  Set(cr, Lighter(rim, 0.2));
  cairo_stroke(cr);
  // Chevrons pointing down.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 2; ++i) {
    const double y = chevronsAbove ? cy - 44 + i * 16 : cy + 26 + i * 16;
    cairo_move_to(cr, cx - 14, y);
    cairo_line_to(cr, cx, y + 10);
    cairo_line_to(cr, cx + 14, y);
    cairo_set_line_width(cr, 9);
    Set(cr, kInk, 0.8);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    Set(cr, Lighter(rim, 0.35), 0.5 + 0.4 * i);
    cairo_stroke(cr);
  }
}

void DrawPortalIn(Canvas& c) { Portal(c, c.h - 22, kTeal, true); }
void DrawPortalOut(Canvas& c) { Portal(c, 22, kCoral, false); }

// Where collected items leave the board: a dark hatch at the bottom edge with a butter
// arrow into it.
void DrawDespawner(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, y = c.h - 34;
  RoundedRect(cr, 14, y, c.w - 28, 26, 10);
  FillVertical(cr, y, y + 26, Hex(0x2A2C33), Hex(0x4D525C), true);
  Outline(cr, 4);
  cairo_set_line_width(cr, 3);
  Set(cr, Hex(0x6C7280));
  for (int i = 1; i < 5; ++i) {
    const double gx = 14 + (c.w - 28) * i / 5.0;
    cairo_move_to(cr, gx, y + 5);
    cairo_line_to(cr, gx, y + 21);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 12, y - 40);
  cairo_line_to(cr, cx + 12, y - 40);
  cairo_line_to(cr, cx + 12, y - 22);
  cairo_line_to(cr, cx + 24, y - 22);
  cairo_line_to(cr, cx, y - 2);
  cairo_line_to(cr, cx - 24, y - 22);
  cairo_line_to(cr, cx - 12, y - 22);
  cairo_close_path(cr);
  FillVertical(cr, y - 40, y, Lighter(kButter, 0.2), Darker(kButter, 0.2), true);
  Outline(cr, 4);
}

// A copper dispenser that drops new blocks from its spout.
void DrawGenerator(Canvas& c) {
  cairo_t* cr = c.cr;
  const Rgb copper = Hex(0xD08A4E);
  const double cx = c.w / 2.0;
  auto body = [&](cairo_t* t) {
    cairo_move_to(t, 16, 18);
    cairo_line_to(t, c.w - 16, 18);
    cairo_line_to(t, c.w - 30, 84);
    cairo_line_to(t, 30, 84);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, body, 0, 5, 4, kInk, 0.3);
  body(cr);
  FillVertical(cr, 18, 84, Lighter(copper, 0.3), Darker(copper, 0.2), true);
  Outline(cr, 4);
  RoundedRect(cr, 10, 10, c.w - 20, 18, 8);
  FillVertical(cr, 10, 28, Lighter(copper, 0.45), copper, true);
  Outline(cr, 4);
  // Spout.
  RoundedRect(cr, cx - 18, 82, 36, 26, 6);
  FillVertical(cr, 82, 108, Lighter(kSteel, 0.2), Darker(kSteel, 0.2), true);
  Outline(cr, 4);
  cairo_save(cr);
  cairo_translate(cr, cx, 112);
  cairo_scale(cr, 1.0, 0.35);
  cairo_arc(cr, 0, 0, 14, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, kInk);
  cairo_fill(cr);
  // A butter star badge.
  StarPath(cr, cx, 52, 20, 9);
  FillVertical(cr, 32, 72, Lighter(kButter, 0.3), Darker(kButter, 0.15), true);
  Outline(cr, 3.5);
  Gloss(cr, 38, 30, 14, 4, 0.5);
}

// The collector: a round coral bucket with a handle, the thing that rides the path.
void DrawCollector(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, top = 46, bottom = 108;
  cairo_arc(cr, cx, top, 34, kPi, 2 * kPi);
  cairo_set_line_width(cr, 10);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  Set(cr, Hex(0xB8BEC6));
  cairo_stroke(cr);
  auto body = [&](cairo_t* t, double dy) {
    cairo_move_to(t, cx - 44, top + dy);
    cairo_line_to(t, cx + 44, top + dy);
    cairo_line_to(t, cx + 32, bottom + dy);
    cairo_curve_to(t, cx + 20, bottom + 6 + dy, cx - 20, bottom + 6 + dy, cx - 32, bottom + dy);
    cairo_close_path(t);
  };
  body(cr, 5);
  Set(cr, Darker(kCoral, 0.4));
  cairo_fill(cr);
  body(cr, 0);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - 44, 0, cx + 44, 0);
  Stop(g, 0, Darker(kCoral, 0.1));
  Stop(g, 0.35, Lighter(kCoral, 0.3));
  Stop(g, 1, Darker(kCoral, 0.2));
  FillWith(cr, g, true);
  Outline(cr, 4);
  cairo_save(cr);
  cairo_translate(cr, cx, top);
  cairo_scale(cr, 44, 10);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, Darker(kCoral, 0.5));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_rectangle(cr, cx - 40, top + 22, 80, 9);
  Set(cr, kPanel, 0.9);
  cairo_fill(cr);
  Gloss(cr, cx - 22, top + 44, 6, 14, 0.4);
}

// One straight piece of the collector's track, across the cell along x.
// A collector's track as corner tiles (variant = mask - 1, see board_art.h): a pale wood
// floor in a dark wood rim, so a path reads as one strip however it turns.
void DrawHoleTile(Canvas& c, int variant) {
  DrawCornerTile(c, variant, {8, kDarkWood, 0.85, Lighter(kWood, 0.45), Lighter(kWood, 0.2), Lighter(kWood, 0.3), 0.7});
}

// A dot on an inner cell of the track, showing the way still to go.
void DrawCollectorSpot(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_arc(cr, c.w / 2.0, c.h / 2.0, c.w * 0.28, 0, 2 * kPi);
  Set(cr, kCream, 0.95);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, kDarkWood, 0.8);
  cairo_stroke(cr);
}

// The end of the track: a flag over a ring.
void DrawCollectorFinish(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 + 24;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.4);
  cairo_arc(cr, 0, 0, 46, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, kMint, 0.8);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  Set(cr, Darker(kTeal, 0.2));
  cairo_stroke(cr);
  RoundedRect(cr, cx - 4, 18, 8, cy - 18, 3);
  Set(cr, kDarkWood);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  cairo_move_to(cr, cx + 4, 20);
  cairo_curve_to(cr, cx + 20, 14, cx + 30, 30, cx + 46, 24);
  cairo_line_to(cr, cx + 46, 58);
  cairo_curve_to(cr, cx + 30, 64, cx + 20, 48, cx + 4, 54);
  cairo_close_path(cr);
  FillVertical(cr, 14, 64, Lighter(kCoral, 0.2), Darker(kCoral, 0.1), true);
  Outline(cr, 4);
  // Checks on the flag.
  cairo_save(cr);
  cairo_move_to(cr, cx + 4, 20);
  cairo_curve_to(cr, cx + 20, 14, cx + 30, 30, cx + 46, 24);
  cairo_line_to(cr, cx + 46, 58);
  cairo_curve_to(cr, cx + 30, 64, cx + 20, 48, cx + 4, 54);
  cairo_close_path(cr);
  cairo_clip(cr);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if ((i + j) % 2 == 0) {
        cairo_rectangle(cr, cx + 4 + i * 11, 14 + j * 12 + (i * 2), 11, 12);
        Set(cr, kPanel, 0.85);
        cairo_fill(cr);
      }
  cairo_restore(cr);
}

void DrawConveyorArrow(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cy = c.h / 2.0;
  cairo_move_to(cr, 30, cy - 30);
  cairo_line_to(cr, 70, cy - 30);
  cairo_line_to(cr, 104, cy);
  cairo_line_to(cr, 70, cy + 30);
  cairo_line_to(cr, 30, cy + 30);
  cairo_line_to(cr, 62, cy);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kInk, 0.5);
  cairo_stroke(cr);
}

// A belt piece running along x: dark rubber with ribs across it between two rails.
std::vector<SpriteDef> HoleTiles() {
  std::vector<SpriteDef> defs;
  for (int v = 0; v < 15; ++v)
    defs.push_back({"board/hole_" + std::to_string(v), 128, 128, [v](Canvas& c) { DrawHoleTile(c, v); }});
  return defs;
}

const bool kHoleTilesRegistered = Register(HoleTiles());

const bool kRegistered = Register({
    {"board/portal_in", 128, 128, DrawPortalIn},
    {"board/portal_out", 128, 128, DrawPortalOut},
    {"board/despawner", 128, 128, DrawDespawner},
    {"board/generator", 128, 128, DrawGenerator},
    {"board/collector", 128, 128, DrawCollector},
    {"board/collector_spot", 64, 64, DrawCollectorSpot},
    {"board/collector_finish", 128, 128, DrawCollectorFinish},
    {"board/conveyor_arrow", 128, 128, DrawConveyorArrow},
});

}  // namespace
}  // namespace sprites
