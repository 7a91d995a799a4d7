// The board's effects. Most are white so the effect can tint them with the chip's
// colour at run time; the orb and the splinter keep their own colours.

#include "board_art.h"

namespace sprites {
namespace {

// A radial fill from `inner` (full alpha `a0`) to transparent at `outer`.
void RadialSoft(cairo_t* cr, double cx, double cy, double inner, double outer, Rgb color, double a0) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, inner, cx, cy, outer);
  Stop(g, 0, color, a0);
  Stop(g, 1, color, 0);
  cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
  FillWith(cr, g, false);
}

void DrawSpark(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, R = c.w / 2.0 - 2;
  RadialSoft(cr, cx, cy, 0, R, {1, 1, 1}, 0.55);
  StarPath(cr, cx, cy, R * 0.95, R * 0.22, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

// A ring of radius `r` and width `width` whose edges fade over `soft` pixels.
void SoftRing(cairo_t* cr, double cx, double cy, double r, double width, double soft, double alpha) {
  const double r0 = r - width / 2 - soft, r1 = r + width / 2 + soft;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  const double span = r1 - r0;
  Stop(g, 0, {1, 1, 1}, 0);
  Stop(g, soft / span, {1, 1, 1}, alpha);
  Stop(g, (soft + width) / span, {1, 1, 1}, alpha);
  Stop(g, 1, {1, 1, 1}, 0);
  cairo_arc(cr, cx, cy, r1, 0, 2 * kPi);
  FillWith(cr, g, false);
}

void DrawBurstRing(Canvas& c) { SoftRing(c.cr, c.w / 2.0, c.h / 2.0, c.w * 0.4, 8, 3, 1.0); }

void DrawGlow(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, R = c.w / 2.0;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
  Stop(g, 0, {1, 1, 1}, 1.0);
  Stop(g, 0.35, {1, 1, 1}, 0.55);
  Stop(g, 0.7, {1, 1, 1}, 0.15);
  Stop(g, 1, {1, 1, 1}, 0);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  FillWith(cr, g, false);
}

// The marker on a selected cell: a bright butter frame with a soft outer glow.
void DrawSelection(Canvas& c) {
  cairo_t* cr = c.cr;
  auto frame = [&](cairo_t* t) { RoundedRect(t, 10, 10, c.w - 20, c.h - 20, 22); };
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w, c.h);
  cairo_t* m = cairo_create(mask);
  frame(m);
  cairo_set_line_width(m, 12);
  cairo_stroke(m);
  cairo_destroy(m);
  BlurA8(mask, 4);
  cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
  frame(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 7);
  Set(cr, kButter);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, {1, 1, 1});
  cairo_stroke(cr);
}

// A streak that is bright at its head (the right end) and fades to nothing at its tail.
void Streak(Canvas& c, double halfHeight, double headRound) {
  cairo_t* cr = c.cr;
  const double cy = c.h / 2.0, head = c.w - 6;
  auto shape = [&](cairo_t* t, double hh) {
    cairo_move_to(t, 4, cy);
    cairo_curve_to(t, c.w * 0.4, cy - hh * 0.4, head - headRound * 2, cy - hh, head - headRound, cy - hh);
    cairo_curve_to(t, head, cy - hh, head + 2, cy - hh * 0.4, head + 2, cy);
    cairo_curve_to(t, head + 2, cy + hh * 0.4, head, cy + hh, head - headRound, cy + hh);
    cairo_curve_to(t, head - headRound * 2, cy + hh, c.w * 0.4, cy + hh * 0.4, 4, cy);
    cairo_close_path(t);
  };
  for (int pass = 0; pass < 2; ++pass) {
    const double hh = pass == 0 ? halfHeight : halfHeight * 0.45;
    shape(cr, hh);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, c.w, 0);
    Stop(g, 0, {1, 1, 1}, 0);
    Stop(g, 0.6, {1, 1, 1}, pass == 0 ? 0.35 : 0.7);
    Stop(g, 1, {1, 1, 1}, pass == 0 ? 0.7 : 1.0);
    FillWith(cr, g, false);
  }
}

void DrawRocketTrail(Canvas& c) {
  Streak(c, c.h * 0.3, 18);
  // Sparks left along the way.
  cairo_t* cr = c.cr;
  const double xs[] = {70, 112, 150, 186}, ys[] = {-18, 14, -10, 20};
  for (int i = 0; i < 4; ++i) {
    StarPath(cr, xs[i], c.h / 2.0 + ys[i], 7 + i, 2 + i * 0.4, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35 + 0.15 * i);
    cairo_fill(cr);
  }
}

void DrawSwapTrail(Canvas& c) { Streak(c, c.h * 0.32, 10); }

void DrawBombWave(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  SoftRing(cr, cx, cy, c.w * 0.36, c.w * 0.08, c.w * 0.06, 0.95);
  SoftRing(cr, cx, cy, c.w * 0.24, c.w * 0.04, c.w * 0.08, 0.3);
}

// A beam along +x: a hot core with soft edges, fading in at its start.
void DrawRainbowRay(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 0, c.h);
  Stop(across, 0, {1, 1, 1}, 0);
  Stop(across, 0.3, {1, 1, 1}, 0.55);
  Stop(across, 0.5, {1, 1, 1}, 1);
  Stop(across, 0.7, {1, 1, 1}, 0.55);
  Stop(across, 1, {1, 1, 1}, 0);
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, c.w, 0);
  Stop(along, 0, {0, 0, 0}, 0);
  Stop(along, 0.12, {0, 0, 0}, 1);
  Stop(along, 0.92, {0, 0, 0}, 1);
  Stop(along, 1, {0, 0, 0}, 0.4);
  cairo_set_source(cr, across);
  cairo_mask(cr, along);
  cairo_pattern_destroy(across);
  cairo_pattern_destroy(along);
}

// The orb the rainbow sends out: a white core in a ring of the seven colours.
void DrawRainbowOrb(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, R = c.w * 0.3;
  RadialSoft(cr, cx, cy, R * 0.6, c.w / 2.0, {1, 1, 1}, 0.6);
  for (int i = 0; i < 7; ++i) {
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, R, i * 2 * kPi / 7, (i + 1) * 2 * kPi / 7);
    cairo_close_path(cr);
    Set(cr, Lighter(kRainbow[i], 0.25));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
  Stop(core, 0, {1, 1, 1}, 1);
  Stop(core, 0.45, {1, 1, 1}, 0.95);
  Stop(core, 1, {1, 1, 1}, 0);
  FillWith(cr, core, false);
  Gloss(cr, cx - R * 0.35, cy - R * 0.45, R * 0.28, R * 0.14, 0.7);
}

// The ball a rainbow throws at a chip: a white core in a soft halo with a four-pointed
// glint, white so the ball takes the chip's colour.
void DrawRainbowBall(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, R = c.w / 2.0;
  RadialSoft(cr, cx, cy, R * 0.25, R, {1, 1, 1}, 0.5);
  cairo_arc(cr, cx, cy, R * 0.42, 0, 2 * kPi);
  cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R * 0.42);
  Stop(core, 0, {1, 1, 1}, 1);
  Stop(core, 0.7, {1, 1, 1}, 0.95);
  Stop(core, 1, {1, 1, 1}, 0.6);
  FillWith(cr, core, false);
  StarPath(cr, cx, cy, R * 0.9, R * 0.12, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  Gloss(cr, cx - R * 0.15, cy - R * 0.18, R * 0.14, R * 0.08, 0.9);
}

// A soft rounded square of light behind a special block.
void DrawBackLight(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w, c.h);
  cairo_t* m = cairo_create(mask);
  RoundedRect(m, 20, 20, c.w - 40, c.h - 40, 26);
  cairo_fill(m);
  cairo_destroy(m);
  BlurA8(mask, 8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

// A chip of wood from a breaking box.
void DrawSplinter(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 6, 30);
  cairo_line_to(cr, 18, 12);
  cairo_line_to(cr, 42, 8);
  cairo_line_to(cr, 36, 22);
  cairo_line_to(cr, 42, 34);
  cairo_line_to(cr, 20, 40);
  cairo_close_path(cr);
  FillVertical(cr, 8, 40, Lighter(kWood, 0.3), Darker(kWood, 0.1), true);
  Outline(cr, 3);
  cairo_move_to(cr, 14, 26);
  cairo_line_to(cr, 34, 18);
  cairo_set_line_width(cr, 2);
  Set(cr, kDarkWood, 0.7);
  cairo_stroke(cr);
}

const bool kRegistered = Register({
    {"board/spark", 64, 64, DrawSpark},
    {"board/burst_ring", 128, 128, DrawBurstRing},
    {"board/glow", 128, 128, DrawGlow},
    {"board/selection", 128, 128, DrawSelection},
    {"board/rocket_trail", 256, 128, DrawRocketTrail},
    {"board/bomb_wave", 256, 256, DrawBombWave},
    {"board/rainbow_ray", 256, 32, DrawRainbowRay},
    {"board/rainbow_orb", 128, 128, DrawRainbowOrb},
    {"board/rainbow_ball", 96, 96, DrawRainbowBall},
    {"board/swap_trail", 128, 64, DrawSwapTrail},
    {"board/back_light", 128, 128, DrawBackLight},
    {"board/splinter", 48, 48, DrawSplinter},
});

}  // namespace
}  // namespace sprites
