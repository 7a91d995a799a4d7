// The in-level tools: the shovel, the tongs and the hammer (each also greyed for a locked
// button), the round buttons of the tool panel with their selected ring, count badge,
// free badge, lock and tip bubble, the wooden shelf they stand on, and the impact star
// of a blow on the board.

#include <cmath>
#include <string>

#include "sprite_kit.h"

namespace sprites {
namespace {

constexpr int kIcon = 192;
constexpr Rgb kSteel = Hex(0xB8C4CC);
constexpr Rgb kSteelDark = Hex(0x6F7C86);

// Draws `draw` in full colour, or greyed out with the alpha lowered for a locked button.
void Tinted(Canvas& c, bool greyed, void (*draw)(cairo_t*, double)) {
  cairo_t* cr = c.cr;
  if (!greyed) {
    draw(cr, c.w);
    return;
  }
  cairo_push_group(cr);
  draw(cr, c.w);
  cairo_pattern_t* picture = cairo_pop_group(cr);
  cairo_set_source(cr, picture);
  cairo_paint(cr);
  // A grey wash in the picture's shape takes the colour out.
  cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
  Set(cr, {0.5, 0.5, 0.5});
  cairo_mask(cr, picture);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_destroy(picture);
}

// A wooden handle from (x0, y0) to (x1, y1).
void Handle(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width + 8);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  Set(cr, kWood);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * 0.3);
  Set(cr, Lighter(kWood, 0.3));
  cairo_stroke(cr);
}

void DrawShovel(cairo_t* cr, double s) {
  const double k = s / kIcon;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  Handle(cr, 150, 30, 96, 112, 16);
  // The grip.
  cairo_move_to(cr, 132, 22);
  cairo_line_to(cr, 170, 46);
  cairo_set_line_width(cr, 22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Set(cr, kCoral);
  cairo_stroke(cr);
  // The blade: a rounded spade in teal steel.
  cairo_save(cr);
  cairo_translate(cr, 78, 138);
  cairo_rotate(cr, 0.58);
  cairo_move_to(cr, -30, -34);
  cairo_line_to(cr, 30, -34);
  cairo_curve_to(cr, 36, 6, 20, 34, 0, 50);
  cairo_curve_to(cr, -20, 34, -36, 6, -30, -34);
  cairo_close_path(cr);
  FillVertical(cr, -34, 50, Lighter(kTeal, 0.35), Darker(kTeal, 0.2), true);
  Outline(cr, 6);
  Gloss(cr, -10, -12, 8, 18, 0.5);
  cairo_restore(cr);
  cairo_restore(cr);
}

void DrawTongs(cairo_t* cr, double s) {
  const double k = s / kIcon;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Two steel arms joined at the top in a loop, opening towards the bottom.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 96, 40);
    cairo_curve_to(cr, 96 + side * 30, 70, 96 + side * 40, 120, 96 + side * 26, 168);
    cairo_set_line_width(cr, 22);
    Set(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 14);
    Set(cr, kSteel);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    Set(cr, Lighter(kSteel, 0.6));
    cairo_stroke(cr);
    // Coral grips on the arms.
    cairo_move_to(cr, 96 + side * 24, 78);
    cairo_line_to(cr, 96 + side * 34, 116);
    cairo_set_line_width(cr, 20);
    Set(cr, kCoral);
    cairo_stroke(cr);
    // Serrated tips.
    cairo_arc(cr, 96 + side * 26, 168, 10, 0, 2 * kPi);
    Set(cr, kSteelDark);
    cairo_fill_preserve(cr);
    Outline(cr, 4);
  }
  cairo_arc(cr, 96, 36, 18, 0, 2 * kPi);
  cairo_set_line_width(cr, 10);
  Set(cr, kSteelDark);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawHammer(cairo_t* cr, double s) {
  const double k = s / kIcon;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  Handle(cr, 58, 170, 122, 72, 18);
  // The head: a butter-yellow mallet with steel faces.
  cairo_save(cr);
  cairo_translate(cr, 128, 62);
  cairo_rotate(cr, 0.58);
  RoundedRect(cr, -54, -30, 108, 60, 16);
  FillVertical(cr, -30, 30, Lighter(kButter, 0.3), Darker(kButter, 0.2), true);
  Outline(cr, 6);
  for (int side = -1; side <= 1; side += 2) {
    RoundedRect(cr, side < 0 ? -62 : 46, -24, 16, 48, 5);
    FillVertical(cr, -24, 24, Lighter(kSteel, 0.3), kSteelDark, true);
    Outline(cr, 4);
  }
  Gloss(cr, -12, -14, 30, 7, 0.5);
  cairo_restore(cr);
  cairo_restore(cr);
}

// The round button every tool stands on: cream with a wooden rim and a soft shadow.
void DrawButton(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 4, r = c.w * 0.42;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 8, 6, kInk, 0.35);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, kWood, kDarkWood, true);
  Outline(cr, 5);
  cairo_arc(cr, cx, cy, r - 14, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, kPanel, kCream);
  Gloss(cr, cx, cy - r * 0.5, r * 0.55, r * 0.2, 0.5);
}

void DrawSelectedRing(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.43;
  for (int i = 4; i >= 1; --i) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_line_width(cr, 6.0 * i);
    Set(cr, kMint, 0.12 * (5 - i));
    cairo_stroke(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_line_width(cr, 10);
  Set(cr, kTeal);
  cairo_stroke(cr);
}

void DrawCountBadge(Canvas& c) {
  cairo_t* cr = c.cr;
  const double r = c.w * 0.44;
  cairo_arc(cr, c.w / 2.0, c.h / 2.0, r, 0, 2 * kPi);
  FillVertical(cr, c.h / 2.0 - r, c.h / 2.0 + r, Lighter(kCoral, 0.2), Darker(kCoral, 0.15), true);
  Outline(cr, 5);
}

void DrawFreeBadge(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 4, 4, c.w - 8, c.h - 8, (c.h - 8) / 2.0);
  FillVertical(cr, 4, c.h - 4, Lighter(kGreen, 0.2), kGreenPressed, true);
  Outline(cr, 4);
}

void DrawLock(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w;
  cairo_arc(cr, w / 2, w * 0.42, w * 0.22, kPi, 2 * kPi);
  cairo_set_line_width(cr, w * 0.14);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.08);
  Set(cr, kSteel);
  cairo_stroke(cr);
  RoundedRect(cr, w * 0.18, w * 0.42, w * 0.64, w * 0.5, w * 0.1);
  FillVertical(cr, w * 0.42, w * 0.92, Lighter(kButter, 0.2), Darker(kButter, 0.3), true);
  Outline(cr, 5);
  cairo_arc(cr, w / 2, w * 0.63, w * 0.07, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
}

void DrawTipBubble(Canvas& c) {
  cairo_t* cr = c.cr;
  auto shape = [&](cairo_t* t) {
    RoundedRect(t, 8, 8, c.w - 16, c.h - 34, 28);
    cairo_move_to(t, c.w / 2.0 - 18, c.h - 27);
    cairo_line_to(t, c.w / 2.0, c.h - 6);
    cairo_line_to(t, c.w / 2.0 + 18, c.h - 27);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, shape, 0, 4, 4, kInk, 0.25);
  shape(cr);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 4, kPanelEdge);
}

// The shelf: a dark-wood board with a lighter top edge; nine-slice 60 px.
void DrawShelf(Canvas& c) {
  cairo_t* cr = c.cr;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, 12, 12, c.w - 24, c.h - 24, 40); }, 0, 8, 7, kInk, 0.3);
  RoundedRect(cr, 12, 12, c.w - 24, c.h - 24, 40);
  FillVertical(cr, 12, c.h - 12, kWood, kDarkWood, true);
  Outline(cr, 5);
  RoundedRect(cr, 26, 22, c.w - 52, 18, 9);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
}

// The flash of a blow: a butter star with a white heart.
void DrawImpact(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  StarPath(cr, cx, cy, c.w * 0.46, c.w * 0.2, 8);
  Set(cr, kButter, 0.9);
  cairo_fill(cr);
  StarPath(cr, cx, cy, c.w * 0.28, c.w * 0.12, 8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
}

std::vector<SpriteDef> ToolSprites() {
  std::vector<SpriteDef> defs;
  const struct {
    const char* name;
    void (*draw)(cairo_t*, double);
  } tools[] = {{"shovel", DrawShovel}, {"tongs", DrawTongs}, {"hammer", DrawHammer}};
  for (const auto& tool : tools) {
    auto draw = tool.draw;
    defs.push_back({std::string("tools/") + tool.name, kIcon, kIcon, [draw](Canvas& c) { Tinted(c, false, draw); }});
    defs.push_back(
        {std::string("tools/") + tool.name + "_disabled", kIcon, kIcon, [draw](Canvas& c) { Tinted(c, true, draw); }});
  }
  defs.push_back({"tools/button", 220, 220, DrawButton});
  defs.push_back({"tools/button_selected", 250, 250, DrawSelectedRing});
  defs.push_back({"tools/count_badge", 92, 92, DrawCountBadge});
  defs.push_back({"tools/free_badge", 150, 60, DrawFreeBadge});
  defs.push_back({"tools/lock", 96, 96, DrawLock});
  defs.push_back({"tools/tip_bubble", 460, 110, DrawTipBubble});
  defs.push_back({"tools/shelf", 240, 240, DrawShelf});
  defs.push_back({"tools/impact", 128, 128, DrawImpact});
  return defs;
}

const bool kRegistered = Register(ToolSprites());

}  // namespace
}  // namespace sprites
