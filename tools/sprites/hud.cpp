// HUD counters and simple windows: coin, hearts, star, plus button, extra-moves token,
// rating stars, placeholder tool, input field and the small window pictures.

#include "sprite_kit.h"

namespace sprites {
namespace {

// Paints back to front: shadow, a rim circle 4 px low, then the face over it, so only a crescent
// of rim shows at the bottom. DrawCoin and DrawToken call it first and draw their marks on top.
void Disc(Canvas& c, Rgb face, Rgb rim) {
  cairo_t* cr = c.cr;
  // On a 128 px canvas the centre is (64, 62) and r is 51.2, so the lowered rim ends at 117.2 and
  // leaves about 11 px below it for the shadow.
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 2, r = c.w * 0.40;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 5, 4, kInk, 0.3);
  cairo_arc(cr, cx, cy + 4, r, 0, 2 * kPi);
  Set(cr, rim);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
  Stop(g, 0, Lighter(face, 0.35));
  Stop(g, 1, face);
  cairo_set_source(cr, g);
  // The circle has to survive the fill because Outline still needs it; the pattern can be released
  // next since the context holds its own reference.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, 4);
}

void DrawCoin(Canvas& c) {
  cairo_t* cr = c.cr;
  Disc(c, kButter, Darker(kButter, 0.35));
  // This centre repeats the one in Disc; if either moves alone, the ring and gloss sit off the
  // face.
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 2, r = c.w * 0.27;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_line_width(cr, 5);
  Set(cr, Darker(kButter, 0.22));
  cairo_stroke(cr);
  // A raised centre inside the ring.
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
  Set(cr, Lighter(kButter, 0.18));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(kButter, 0.3));
  cairo_stroke(cr);
  Gloss(cr, cx - 16, cy - 22, 18, 9, 0.45);
}

// The counter's heart: broad lobes and a shallow notch.
constexpr HeartShape kCounterHeart{0.85, 1.25, 0.05, 0.85, 0.95, 0.42};

// Shared by both heart sprites, so a change here also shifts what lies under the infinity sign.
void DrawHeartBase(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, s = c.w * 0.42;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { HeartPath(t, cx, cy, s, kCounterHeart); }, 0, 5, 4, kInk, 0.3);
  HeartPath(cr, cx, cy, s, kCounterHeart);
  FillVertical(cr, cy - s, cy + s, Lighter(kCoral, 0.25), Darker(kCoral, 0.2), true);
  Outline(cr, 4);
  Gloss(cr, cx - s * 0.45, cy - s * 0.38, s * 0.22, s * 0.12, 0.5);
}

void DrawHeart(Canvas& c) { DrawHeartBase(c); }

void DrawHeartInfinite(Canvas& c) {
  DrawHeartBase(c);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 + 2, a = c.w * 0.13;
  // A lemniscate.
  for (int i = 0; i <= 64; ++i) {
    // Steps 0 and 64 give the same point, x = cx + 1.6a and y = cy, so the loop ends where it
    // began without a close_path. At steps 16 and 48 the cosine is zero and the curve crosses
    // itself at the centre.
    const double t = 2 * kPi * i / 64.0, d = 1 + std::sin(t) * std::sin(t);
    const double x = cx + a * 1.6 * std::cos(t) / d, y = cy + a * 1.6 * std::sin(t) * std::cos(t) / d;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  // The same path is stroked twice: 11 wide in dark, then 6 wide in light, which leaves a 2.5 px
  // dark edge on each side. The first stroke must preserve the path.
  cairo_set_line_width(cr, 11);
  Set(cr, Darker(kCoral, 0.45));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 6);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

// Both states use the same centre and radii, so one can replace the other without the star
// shifting; the unlit one has no shadow or gloss.
void DrawStar(Canvas& c, bool lit) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 + 3, o = c.w * 0.44, i = o * 0.5;
  if (lit)
    SoftShadow(
        cr, c.w, c.h, [&](cairo_t* t) { StarPath(t, cx, cy, o, i); }, 0, 5, 4, kInk, 0.3);
  StarPath(cr, cx, cy, o, i);
  if (lit) {
    FillVertical(cr, cy - o, cy + o, Lighter(kButter, 0.3), Darker(kButter, 0.15), true);
    Outline(cr, 4);
    Gloss(cr, cx - o * 0.18, cy - o * 0.3, o * 0.16, o * 0.08, 0.55);
  } else {
    Set(cr, kPanelEdge);
    cairo_fill_preserve(cr);
    Outline(cr, 4, Darker(kPanelEdge, 0.3));
  }
}

void DrawPlus(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 2, r = c.w * 0.40;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * kPi); }, 0, 4, 3, kInk, 0.3);
  cairo_arc(cr, cx, cy + 3, r, 0, 2 * kPi);
  Set(cr, kGreenPressed);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  Set(cr, kGreen);
  cairo_fill_preserve(cr);
  Outline(cr, 3.5);
  const double arm = r * 0.55, w = r * 0.34;
  // The bars cross in one path filled once. Under cairo's default winding rule the shared square
  // stays solid, while an even-odd rule would leave a hole there.
  RoundedRect(cr, cx - arm, cy - w / 2, 2 * arm, w, w / 2);
  RoundedRect(cr, cx - w / 2, cy - arm, w, 2 * arm, w / 2);
  Set(cr, kPanel);
  cairo_fill(cr);
}

void DrawToken(Canvas& c) {
  cairo_t* cr = c.cr;
  Disc(c, kTeal, Darker(kTeal, 0.35));
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 2, r = c.w * 0.22;
  // A curved arrow: one more move.
  cairo_arc(cr, cx, cy + 4, r, 1.05 * kPi, 2.0 * kPi);
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Set(cr, kPanel);
  cairo_stroke(cr);
  // The arc ends at (cx + r, cy + 4), so the head's base at cy + 2 overlaps it and hides the round
  // cap. Its fill reuses the colour set for the stroke.
  cairo_move_to(cr, cx + r + 12, cy + 2);
  cairo_line_to(cr, cx + r - 12, cy + 2);
  cairo_line_to(cr, cx + r, cy + 20);
  cairo_close_path(cr);
  cairo_fill(cr);
  Gloss(cr, cx - 18, cy - 24, 16, 8, 0.35);
}

void DrawHammer(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, c.w / 2.0, c.h / 2.0);
  // With y pointing down, a negative angle turns counter-clockwise: the head goes to the upper
  // left and the handle to the lower right.
  cairo_rotate(cr, -kPi / 4);
  RoundedRect(cr, -9, -20, 18, 70, 8);
  Set(cr, kWood);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  // Drawn after the handle to cover its top: the handle starts at -20 and the head reaches down to
  // -14.
  RoundedRect(cr, -34, -46, 68, 32, 8);
  Set(cr, Hex(0x8A9BA8));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_restore(cr);
}

// Nine-slice with 40 px borders.
void DrawInputField(Canvas& c) {
  cairo_t* cr = c.cr;
  // Inset 4 plus radius 24 ends each corner 28 px in, inside the 40 px border, so stretching
  // affects only straight edges.
  RoundedRect(cr, 4, 4, c.w - 8, c.h - 8, 24);
  Set(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  Outline(cr, 3, Darker(kPanelEdge, 0.2));
}

void DrawNoSignal(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h * 0.72;
  for (int i = 1; i <= 3; ++i) {
    // These angles span a quarter turn centred on straight up. At 200 px the radii are 26, 52 and
    // 78.
    cairo_arc(cr, cx, cy, i * c.w * 0.13, 1.25 * kPi, 1.75 * kPi);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Set(cr, kTeal);
    cairo_stroke(cr);
  }
  cairo_arc(cr, cx, cy, 10, 0, 2 * kPi);
  Set(cr, kTeal);
  cairo_fill(cr);
  cairo_move_to(cr, c.w * 0.2, c.h * 0.2);
  cairo_line_to(cr, c.w * 0.8, c.h * 0.8);
  // Drawn last to cross over the arcs; it keeps the round caps set in the loop, as a stroke does
  // not reset them.
  cairo_set_line_width(cr, 16);
  Set(cr, kCoral);
  cairo_stroke(cr);
}

// Only x follows the canvas; the y values are fixed pixels that suit the registered height of 250.
// Each part overlaps the one before: the stem starts at 170 under a cup ending at 172, and the
// base at 206 covers the stem's end at 210.
void DrawTrophy(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0;
  cairo_move_to(cr, cx - 70, 40);
  cairo_line_to(cr, cx + 70, 40);
  cairo_curve_to(cr, cx + 70, 150, cx + 30, 170, cx, 172);
  cairo_curve_to(cr, cx - 30, 170, cx - 70, 150, cx - 70, 40);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  RoundedRect(cr, cx - 14, 170, 28, 40, 6);
  Set(cr, Darker(kButter, 0.2));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  RoundedRect(cr, cx - 56, 206, 112, 30, 10);
  Set(cr, kWood);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  StarPath(cr, cx, 98, 30, 14);
  Set(cr, kPanel);
  cairo_fill(cr);
}

// Initialising this constant is what runs Register. The two star entries need lambdas to bind the
// lit flag, because a painter takes only the canvas.
const bool kRegistered = Register({
    {"hud/coin", 128, 128, DrawCoin},
    {"hud/heart", 128, 128, DrawHeart},
    {"hud/heart_infinite", 128, 128, DrawHeartInfinite},
    {"hud/star", 128, 128, [](Canvas& c) { DrawStar(c, true); }},
    {"hud/star_off", 128, 128, [](Canvas& c) { DrawStar(c, false); }},
    {"hud/plus", 96, 96, DrawPlus},
    {"hud/token", 128, 128, DrawToken},
    {"hud/tool_hammer", 160, 160, DrawHammer},
    {"hud/input_field", 120, 120, DrawInputField},
    {"hud/no_signal", 200, 200, DrawNoSignal},
    {"hud/trophy", 240, 250, DrawTrophy},
});

}  // namespace
}  // namespace sprites
