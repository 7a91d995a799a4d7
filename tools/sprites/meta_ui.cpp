// The home scene's interface: the characters' speech bubble and dialog window, the
// building design window and its buttons, the long-press ring over a building, the
// padlock, tooltip and floor shade of a masked zone, the preview frame, the emoji bubbles and the
// small particles characters give off. Panels follow the interface's look: a cream
// panel with a light edge and a soft drop shadow.
//
// Sections:
//   panels and buttons   bubble, dialog name, design slots, confirm, cancel, ring, padlock
//   emoji and particles  the emoji bubbles, splash, birds, cinema stripes, zone shade
//   the sprite list      every sprite by name

#include "meta_art.h"

namespace sprites {
namespace {

// ---- panels and buttons ----

constexpr HeartShape kMetaHeart{0.52, 0.7, 0.05, 0.62, 0.6, 0.3};

// A rounded panel with its soft shadow, inset `pad` from the canvas (the shadow's room);
// a nine-slice of pad + radius on every side keeps its corners.
void MetaPanel(Canvas& c, double pad, double radius, Rgb face = kPanel) {
  cairo_t* cr = c.cr;
  const double x = pad, y = pad * 0.6, w = c.w - 2 * pad, h = c.h - 1.6 * pad;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, x, y, w, h, radius); }, 0, pad * 0.4, static_cast<int>(pad * 0.4),
      kInk, 0.28);
  RoundedRect(cr, x, y, w, h, radius);
  Set(cr, face);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
}

// A rounded bubble with a tail under it, the tail's base centred at `tailX`.
void BubblePath(cairo_t* cr, double x, double y, double w, double h, double r, double tail, double tailX) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_line_to(cr, tailX + tail * 0.6, y + h);
  cairo_line_to(cr, tailX - tail * 0.1, y + h + tail);
  cairo_line_to(cr, tailX - tail * 0.5, y + h);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// `cornerTail` puts the tail under the bottom-left corner, inside the corner slice of a
// nine-slice (left 90, bottom 50 + tail, right 50, top 50), so the bubble stretches to
// its text without bending the tail; otherwise the tail is under the middle.
void DrawBubble(Canvas& c, double tail, bool cornerTail) {
  cairo_t* cr = c.cr;
  const double pad = 10, x = pad, y = pad, w = c.w - 2 * pad, h = c.h - 2 * pad - tail;
  const double tailX = cornerTail ? x + 56 : x + w / 2;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { BubblePath(t, x, y, w, h, 40, tail, tailX); }, 0, 4, 4, kInk, 0.25);
  BubblePath(cr, x, y, w, h, 40, tail, tailX);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 5);
}

void DrawDialogName(Canvas& c, Rgb face) {
  cairo_t* cr = c.cr;
  const double pad = 8;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, pad, pad, c.w - 2 * pad, c.h - 2 * pad, 24); }, 0, 5, 4, kInk,
      0.3);
  RoundedRect(cr, pad, pad, c.w - 2 * pad, c.h - 2 * pad, 24);
  FillVertical(cr, pad, c.h - pad, Lighter(face, 0.18), Darker(face, 0.14), true);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanel);
  cairo_stroke(cr);
  RoundedRect(cr, pad + 10, pad + 6, c.w - 2 * pad - 20, 18, 9);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
}

// A design slot: a light tile the variant's icon sits on; the selected one glows teal
// with a tick in its corner.
void DrawDesignSlot(Canvas& c, bool selected) {
  cairo_t* cr = c.cr;
  const double pad = 12, w = c.w - 2 * pad, h = c.h - 2 * pad;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, pad, pad, w, h, 28); }, 0, 5, 5, kInk, 0.22);
  RoundedRect(cr, pad, pad, w, h, 28);
  FillVertical(cr, pad, pad + h, selected ? Lighter(kMint, 0.45) : kCream, selected ? kMint : Darker(kCream, 0.06),
               true);
  cairo_set_line_width(cr, selected ? 9 : 4);
  Set(cr, selected ? kTeal : kPanelEdge);
  cairo_stroke(cr);
  if (!selected) return;
  const double cx = c.w - pad - 26, cy = pad + 26;
  cairo_arc(cr, cx, cy, 22, 0, 2 * kPi);
  Set(cr, kGreen);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanel);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 10, cy);
  cairo_line_to(cr, cx - 3, cy + 8);
  cairo_line_to(cr, cx + 11, cy - 8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 6);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

void DrawConfirm(Canvas& c) {
  RoundButton(c, kGreen);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, s = c.w / 160.0;
  cairo_move_to(cr, cx - 34 * s, cy + 2 * s);
  cairo_line_to(cr, cx - 10 * s, cy + 26 * s);
  cairo_line_to(cr, cx + 36 * s, cy - 24 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 24 * s);
  Set(cr, kInk, 0.35);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 16 * s);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

void DrawCancel(Canvas& c) {
  RoundButton(c, kCoral);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, d = c.w * 0.17;
  cairo_move_to(cr, cx - d, cy - d);
  cairo_line_to(cr, cx + d, cy + d);
  cairo_move_to(cr, cx + d, cy - d);
  cairo_line_to(cr, cx - d, cy + d);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, c.w * 0.15);
  Set(cr, kInk, 0.35);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, c.w * 0.1);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

// The ring over a held building: a dim track, and the butter ring the view reveals by
// angle as the press goes on.
void DrawRing(Canvas& c, bool fill) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.38, width = c.w * 0.12;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  if (!fill) {
    cairo_set_line_width(cr, width + 8);
    Set(cr, kPanel, 0.9);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    Set(cr, kInk, 0.45);
    cairo_stroke(cr);
    return;
  }
  cairo_set_line_width(cr, width);
  Set(cr, kButter);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * 0.35);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_stroke(cr);
}

void DrawLock(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, cx = w / 2;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, w * 0.14, h * 0.42, w * 0.72, h * 0.5, 16); }, 0, 5, 4, kInk, 0.3);
  // The shackle.
  cairo_arc(cr, cx, h * 0.4, w * 0.24, kPi, 2 * kPi);
  cairo_line_to(cr, cx + w * 0.24, h * 0.46);
  cairo_move_to(cr, cx - w * 0.24, h * 0.46);
  cairo_line_to(cr, cx - w * 0.24, h * 0.4);
  cairo_set_line_width(cr, w * 0.13);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.08);
  Set(cr, Hex(0xC4CDD6));
  cairo_stroke(cr);
  RoundedRect(cr, w * 0.14, h * 0.42, w * 0.72, h * 0.5, 16);
  FillVertical(cr, h * 0.42, h * 0.92, Lighter(kButter, 0.2), Mix(kButter, kWood, 0.45), true);
  Outline(cr, 5);
  cairo_arc(cr, cx, h * 0.62, w * 0.08, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  RoundedRect(cr, cx - w * 0.035, h * 0.64, w * 0.07, h * 0.14, 3);
  Set(cr, kInk);
  cairo_fill(cr);
  Gloss(cr, cx - w * 0.14, h * 0.5, w * 0.14, h * 0.04, 0.4);
}

// The masked zone's tooltip: a panel bubble with its tail pointing down at the zone.
void DrawTooltip(Canvas& c) { DrawBubble(c, 26, true); }

// The preview window's frame: a wooden picture frame with an open middle.
void DrawPreviewFrame(Canvas& c) {
  cairo_t* cr = c.cr;
  const double pad = 12, border = 48;
  SoftShadow(
      cr, c.w, c.h,
      [&](cairo_t* t) {
        cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRect(t, pad, pad, c.w - 2 * pad, c.h - 2 * pad, 30);
        RoundedRect(t, pad + border, pad + border, c.w - 2 * (pad + border), c.h - 2 * (pad + border), 14);
      },
      0, 6, 6, kInk, 0.3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRect(cr, pad, pad, c.w - 2 * pad, c.h - 2 * pad, 30);
  RoundedRect(cr, pad + border, pad + border, c.w - 2 * (pad + border), c.h - 2 * (pad + border), 14);
  FillVertical(cr, pad, c.h - pad, Lighter(kWood, 0.2), kDarkWood, true);
  Outline(cr, 5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundedRect(cr, pad + 14, pad + 14, c.w - 2 * (pad + 14), c.h - 2 * (pad + 14), 22);
  cairo_set_line_width(cr, 4);
  Set(cr, kButter, 0.7);
  cairo_stroke(cr);
  RoundedRect(cr, pad + border, pad + border, c.w - 2 * (pad + border), c.h - 2 * (pad + border), 14);
  cairo_set_line_width(cr, 6);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

// ---- emoji and particles ----

void HeartShapeAt(cairo_t* cr, double cx, double cy, double s, Rgb color) {
  HeartPath(cr, cx, cy, s, kMetaHeart);
  FillVertical(cr, cy - s * 0.6, cy + s * 0.52, Lighter(color, 0.25), Darker(color, 0.15), true);
  Outline(cr, s * 0.08);
  Gloss(cr, cx - s * 0.25, cy - s * 0.25, s * 0.12, s * 0.08, 0.5);
}

void NoteShapeAt(cairo_t* cr, double cx, double cy, double s, Rgb color) {
  OvalPath(cr, cx - s * 0.25, cy + s * 0.3, s * 0.2, s * 0.15);
  OvalPath(cr, cx + s * 0.3, cy + s * 0.2, s * 0.2, s * 0.15);
  Set(cr, color);
  cairo_fill_preserve(cr);
  Outline(cr, s * 0.07);
  cairo_move_to(cr, cx - s * 0.08, cy + s * 0.3);
  cairo_line_to(cr, cx - s * 0.08, cy - s * 0.4);
  cairo_line_to(cr, cx + s * 0.47, cy - s * 0.5);
  cairo_line_to(cr, cx + s * 0.47, cy + s * 0.2);
  cairo_set_line_width(cr, s * 0.16);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.08);
  Set(cr, color);
  cairo_stroke(cr);
}

void CoffeeShapeAt(cairo_t* cr, double cx, double cy, double s) {
  cairo_arc(cr, cx + s * 0.36, cy + s * 0.05, s * 0.16, -kPi / 2, kPi / 2);
  cairo_set_line_width(cr, s * 0.14);
  Set(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.07);
  Set(cr, kPanel);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - s * 0.4, cy - s * 0.18);
  cairo_line_to(cr, cx + s * 0.36, cy - s * 0.18);
  cairo_curve_to(cr, cx + s * 0.36, cy + s * 0.3, cx + s * 0.2, cy + s * 0.42, cx, cy + s * 0.42);
  cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.42, cx - s * 0.4, cy + s * 0.3, cx - s * 0.4, cy - s * 0.18);
  cairo_close_path(cr);
  FillVertical(cr, cy - s * 0.2, cy + s * 0.42, kPanel, Darker(kCream, 0.1), true);
  Outline(cr, s * 0.07);
  OvalPath(cr, cx - s * 0.02, cy - s * 0.18, s * 0.36, s * 0.07);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  for (int i = 0; i < 2; ++i) {
    const double x = cx - s * 0.12 + i * s * 0.2;
    cairo_move_to(cr, x, cy - s * 0.3);
    cairo_curve_to(cr, x - s * 0.08, cy - s * 0.4, x + s * 0.08, cy - s * 0.48, x, cy - s * 0.58);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, s * 0.06);
  Set(cr, Darker(kCream, 0.25));
  cairo_stroke(cr);
}

enum class Emoji { Heart, Note, Coffee };

void DrawEmojiBubble(Canvas& c, Emoji emoji) {
  DrawBubble(c, 22, false);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = (c.h - 22) / 2.0, s = c.w * 0.55;
  switch (emoji) {
    case Emoji::Heart: HeartShapeAt(cr, cx, cy + s * 0.05, s * 0.9, kCoral); break;
    case Emoji::Note: NoteShapeAt(cr, cx - s * 0.08, cy, s, kTeal); break;
    case Emoji::Coffee: CoffeeShapeAt(cr, cx - s * 0.05, cy + s * 0.06, s); break;
  }
}

void DrawSplash(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h * 0.6;
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi * (0.15 + 0.175 * i);
    const double x = cx + std::cos(a) * c.w * 0.3, y = cy + std::sin(a) * c.h * 0.3;
    cairo_move_to(cr, x, y - c.w * 0.1);
    cairo_curve_to(cr, x + c.w * 0.08, y, x + c.w * 0.06, y + c.w * 0.08, x, y + c.w * 0.08);
    cairo_curve_to(cr, x - c.w * 0.06, y + c.w * 0.08, x - c.w * 0.08, y, x, y - c.w * 0.1);
    cairo_close_path(cr);
    FillVertical(cr, y - c.w * 0.1, y + c.w * 0.08, Hex(0xE6F7FB), Hex(0x7FC8E0), true);
    Outline(cr, 2);
  }
  OvalPath(cr, cx, cy + c.h * 0.2, c.w * 0.3, c.h * 0.08);
  cairo_set_line_width(cr, 3);
  Set(cr, Hex(0x7FC8E0));
  cairo_stroke(cr);
}

// A small bird perched side-on, beak to the right: round body, tail up behind, a wing
// and an eye; the feet stand on the sprite's bottom edge.
void DrawBird(Canvas& c, Rgb body, Rgb belly, Rgb wing) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // Feet.
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Set(cr, Hex(0xD98A3A));
  for (double fx : {0.44, 0.56}) {
    cairo_move_to(cr, w * fx, h * 0.78);
    cairo_line_to(cr, w * fx, h * 0.97);
  }
  cairo_stroke(cr);
  // Tail.
  cairo_move_to(cr, w * 0.3, h * 0.55);
  cairo_line_to(cr, w * 0.03, h * 0.38);
  cairo_line_to(cr, w * 0.08, h * 0.58);
  cairo_close_path(cr);
  Set(cr, wing);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  // Body and head.
  OvalPath(cr, w * 0.47, h * 0.58, w * 0.27, h * 0.22);
  FillVertical(cr, h * 0.36, h * 0.8, body, belly, true);
  Outline(cr, 2.2);
  cairo_arc(cr, w * 0.7, h * 0.34, w * 0.15, 0, 2 * kPi);
  Set(cr, body);
  cairo_fill_preserve(cr);
  Outline(cr, 2.2);
  // Beak, eye, wing.
  cairo_move_to(cr, w * 0.83, h * 0.3);
  cairo_line_to(cr, w * 0.98, h * 0.36);
  cairo_line_to(cr, w * 0.83, h * 0.41);
  cairo_close_path(cr);
  Set(cr, Hex(0xF2A93B));
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  cairo_arc(cr, w * 0.74, h * 0.31, w * 0.03, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  OvalPath(cr, w * 0.42, h * 0.55, w * 0.17, h * 0.1);
  Set(cr, wing);
  cairo_fill_preserve(cr);
  Outline(cr, 1.8);
}

// A letterbox stripe for cutscenes: dark wood fading to ink towards the screen's edge,
// a thin butter line along the picture side (below the top stripe, above the bottom one).
void DrawCinemaStripe(Canvas& c, bool top) {
  cairo_t* cr = c.cr;
  const double edge = top ? c.h : 0.0, screen = top ? 0.0 : c.h;
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  FillVertical(cr, screen, edge, Darker(kInk, 0.35), Darker(kDarkWood, 0.25), false);
  cairo_rectangle(cr, 0, top ? c.h - 6 : 3, c.w, 3);
  Set(cr, kButter, 0.85);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, top ? c.h - 3 : 0, c.w, 3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
}

// The floor shade of a quest-locked zone: white (the zone tints it), its edges fading
// out so the shade has no hard border on the floor.
void DrawZoneShade(Canvas& c) {
  const double pad = c.h * 0.16;
  SoftShadow(
      c.cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, pad, pad, c.w - 2 * pad, c.h - 2 * pad, pad * 1.5); }, 0, 0,
      static_cast<int>(pad * 0.7), Rgb{1, 1, 1}, 1.0);
}

// ---- the sprite list ----

const bool kRegistered = Register({
    {"meta/ui/zone_shade", 256, 128, DrawZoneShade},
    {"meta/ui/cinema_stripe_top", 256, 96, [](Canvas& c) { DrawCinemaStripe(c, true); }},
    {"meta/ui/cinema_stripe_bottom", 256, 96, [](Canvas& c) { DrawCinemaStripe(c, false); }},
    {"meta/location/bird_sparrow", 64, 56, [](Canvas& c) { DrawBird(c, Hex(0xA9744F), Hex(0xF0DCC0), Hex(0x7A4E33)); }},
    {"meta/location/bird_pigeon", 64, 56, [](Canvas& c) { DrawBird(c, Hex(0x9AA3AE), Hex(0xD9DEE3), Hex(0x6D7782)); }},
    {"meta/ui/bubble", 220, 190, [](Canvas& c) { DrawBubble(c, 36, true); }},
    {"meta/ui/dialog_panel", 1000, 380, [](Canvas& c) { MetaPanel(c, 20, 40); }},
    {"meta/ui/dialog_name", 380, 96, [](Canvas& c) { DrawDialogName(c, kCoral); }},
    // The host's own plate, in the teal of his shirt.
    {"meta/ui/dialog_name_host", 380, 96, [](Canvas& c) { DrawDialogName(c, kTeal); }},
    {"meta/ui/design_panel", 1040, 560, [](Canvas& c) { MetaPanel(c, 20, 44); }},
    {"meta/ui/design_slot", 220, 220, [](Canvas& c) { DrawDesignSlot(c, false); }},
    {"meta/ui/design_slot_selected", 220, 220, [](Canvas& c) { DrawDesignSlot(c, true); }},
    {"meta/ui/button_confirm", 160, 160, DrawConfirm},
    {"meta/ui/button_cancel", 160, 160, DrawCancel},
    {"meta/ui/long_press_ring_bg", 160, 160, [](Canvas& c) { DrawRing(c, false); }},
    {"meta/ui/long_press_ring_fill", 160, 160, [](Canvas& c) { DrawRing(c, true); }},
    {"meta/ui/lock", 120, 140, DrawLock},
    {"meta/ui/tooltip", 420, 150, DrawTooltip},
    {"meta/ui/preview_frame", 640, 480, DrawPreviewFrame},
    {"meta/ui/emoji_heart", 120, 130, [](Canvas& c) { DrawEmojiBubble(c, Emoji::Heart); }},
    {"meta/ui/emoji_note", 120, 130, [](Canvas& c) { DrawEmojiBubble(c, Emoji::Note); }},
    {"meta/ui/emoji_coffee", 120, 130, [](Canvas& c) { DrawEmojiBubble(c, Emoji::Coffee); }},
    {"meta/particles/heart", 48, 48, [](Canvas& c) { HeartShapeAt(c.cr, 24, 24, 40, kCoral); }},
    {"meta/particles/star", 48, 48,
     [](Canvas& c) {
       StarPath(c.cr, 24, 25, 21, 9);
       FillVertical(c.cr, 4, 46, Lighter(kButter, 0.3), Mix(kButter, kCoral, 0.3), true);
       Outline(c.cr, 2.5);
     }},
    {"meta/particles/note", 48, 48, [](Canvas& c) { NoteShapeAt(c.cr, 22, 24, 38, kTeal); }},
    {"meta/particles/splash", 64, 64, DrawSplash},
});

}  // namespace
}  // namespace sprites
