// Reward screens: the gift box (closed, and open with its lid off and light rising),
// the glow rays behind it, the item slots of the reward window, the shiny glow behind
// an item, confetti, the speech bubble of box contents, and the sparkle tail and star
// burst of flying icons.

#include <cstdint>

#include "sprite_kit.h"

namespace sprites {
namespace {

// An ink stroke that keeps the default sharp joins of the box's corners.
void InkStroke(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  Set(cr, kInk);
  cairo_stroke(cr);
}

// A filled shape with a vertical gradient from a lighter top to a darker bottom.
void GradientFill(cairo_t* cr, double top, double bottom, Rgb c) {
  FillVertical(cr, top, bottom, Lighter(c, 0.22), c, 0.6, Darker(c, 0.22), true);
}

void Bow(cairo_t* cr, double cx, double cy, double w, double h) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + side * w * 0.5, cy);
    cairo_rotate(cr, side * 0.45);
    cairo_scale(cr, w * 0.55, h * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    GradientFill(cr, cy - h, cy + h, kButter);
    InkStroke(cr, 5);
  }
  cairo_arc(cr, cx, cy + h * 0.1, w * 0.22, 0, 2 * kPi);
  Set(cr, Darker(kButter, 0.2));
  cairo_fill_preserve(cr);
  InkStroke(cr, 4);
}

// The box body: coral with a butter ribbon down the middle.
void BoxBody(cairo_t* cr, double w, double h, double top) {
  RoundedRect(cr, w * 0.16, top, w * 0.68, h * 0.9 - top, 18);
  GradientFill(cr, top, h * 0.9, kCoral);
  InkStroke(cr, 7);
  cairo_rectangle(cr, w * 0.44, top, w * 0.12, h * 0.9 - top);
  GradientFill(cr, top, h * 0.9, kButter);
  InkStroke(cr, 4);
  // A glossy streak on the left of the body.
  RoundedRect(cr, w * 0.22, top + 14, w * 0.05, (h * 0.9 - top) * 0.6, 8);
  Set(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
}

void BoxLid(cairo_t* cr, double w, double h, double top) {
  RoundedRect(cr, w * 0.1, top, w * 0.8, h * 0.14, 14);
  GradientFill(cr, top, top + h * 0.14, Lighter(kCoral, 0.1));
  InkStroke(cr, 7);
  cairo_rectangle(cr, w * 0.43, top, w * 0.14, h * 0.14);
  GradientFill(cr, top, top + h * 0.14, kButter);
  InkStroke(cr, 4);
}

void DrawGiftBox(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, w * 0.12, h * 0.3, w * 0.76, h * 0.62, 20); }, 0, 12, 10, kInk,
      0.3);
  BoxBody(cr, w, h, h * 0.42);
  BoxLid(cr, w, h, h * 0.3);
  Bow(cr, w * 0.5, h * 0.24, w * 0.2, h * 0.1);
}

void DrawGiftBoxOpen(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // Light rising out of the box.
  cairo_move_to(cr, w * 0.2, h * 0.44);
  cairo_line_to(cr, w * 0.05, 0);
  cairo_line_to(cr, w * 0.95, 0);
  cairo_line_to(cr, w * 0.8, h * 0.44);
  cairo_close_path(cr);
  cairo_pattern_t* light = cairo_pattern_create_linear(0, h * 0.44, 0, 0);
  Stop(light, 0, kButter, 0.85);
  Stop(light, 1, kButter, 0.0);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, w * 0.14, h * 0.42, w * 0.72, h * 0.5, 20); }, 0, 12, 10, kInk,
      0.3);
  // The inside of the box, dark wood in shadow.
  cairo_move_to(cr, w * 0.16, h * 0.46);
  cairo_line_to(cr, w * 0.84, h * 0.46);
  cairo_line_to(cr, w * 0.8, h * 0.54);
  cairo_line_to(cr, w * 0.2, h * 0.54);
  cairo_close_path(cr);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  BoxBody(cr, w, h, h * 0.5);
  // The lid, tilted off to the side.
  cairo_save(cr);
  cairo_translate(cr, w * 0.64, h * 0.2);
  cairo_rotate(cr, 0.38);
  cairo_scale(cr, 0.8, 0.8);
  cairo_translate(cr, -w * 0.5, -h * 0.3);
  BoxLid(cr, w, h, h * 0.3);
  Bow(cr, w * 0.5, h * 0.24, w * 0.2, h * 0.1);
  cairo_restore(cr);
}

void DrawGlowRays(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.5;
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r);
  Stop(fade, 0, kButter, 0.9);
  Stop(fade, 0.55, kButter, 0.45);
  Stop(fade, 1, kButter, 0.0);
  constexpr int kRays = 14;
  for (int i = 0; i < kRays; ++i) {
    const double a = i * 2 * kPi / kRays;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

// The slot of one item: cream card with an edge; the time-limited slot is mint.
void DrawItemSlot(Canvas& c, bool unlimited) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  auto card = [&](cairo_t* t) { RoundedRect(t, 8, 6, w - 16, h - 18, 30); };
  SoftShadow(cr, c.w, c.h, card, 0, 6, 6, kInk, 0.22);
  card(cr);
  Set(cr, unlimited ? Lighter(kMint, 0.45) : kCream);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, unlimited ? Darker(kMint, 0.25) : kPanelEdge);
  cairo_stroke(cr);
  // The amount's band at the bottom.
  RoundedRect(cr, 20, h - 86, w - 40, 58, 22);
  Set(cr, unlimited ? kTeal : Lighter(kWood, 0.55), unlimited ? 0.85 : 0.6);
  cairo_fill(cr);
}

void DrawShine(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.5;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  Stop(fade, 0, {1, 1, 1}, 0.95);
  Stop(fade, 0.35, kButter, 0.7);
  Stop(fade, 1, kButter, 0.0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

// A small deterministic generator, so confetti comes out the same every build.
struct Lcg {
  std::uint32_t state;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / static_cast<double>(1u << 24);
  }
};

void DrawConfetti(Canvas& c) {
  cairo_t* cr = c.cr;
  const Rgb colours[] = {kCoral, kTeal, kButter, kMint, kBlue, kGreen};
  Lcg random{20240311u};
  for (int i = 0; i < 90; ++i) {
    const double x = random.Next() * c.w, y = random.Next() * c.h;
    const double angle = random.Next() * kPi;
    const Rgb colour = colours[i % 6];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    if (i % 3 == 0) {
      cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
    } else {
      RoundedRect(cr, -14, -6, 28, 12, 4);
    }
    cairo_restore(cr);
    Set(cr, colour, 0.95);
    cairo_fill(cr);
  }
}

// A cream speech bubble whose tail points down at the box it describes.
void DrawBubble(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, tail = 46;
  auto shape = [&](cairo_t* t) {
    RoundedRect(t, 10, 8, w - 20, h - tail - 16, 40);
    cairo_move_to(t, w * 0.5 - 36, h - tail - 10);
    cairo_line_to(t, w * 0.5, h - 10);
    cairo_line_to(t, w * 0.5 + 36, h - tail - 10);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, shape, 0, 6, 7, kInk, 0.3);
  shape(cr);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
  // Cover the body's edge where the tail joins it, so the two read as one shape.
  cairo_move_to(cr, w * 0.5 - 33, h - tail - 13);
  cairo_line_to(cr, w * 0.5, h - 14);
  cairo_line_to(cr, w * 0.5 + 33, h - tail - 13);
  cairo_close_path(cr);
  Set(cr, kPanel);
  cairo_fill(cr);
}

// The tail of a flying icon: a soft glow with small sparkles.
void DrawSparkleTail(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  cairo_arc(cr, cx, cy, c.w * 0.5, 0, 2 * kPi);
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, c.w * 0.5);
  Stop(fade, 0, kButter, 0.75);
  Stop(fade, 1, kButter, 0.0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  const double spots[][3] = {{0.22, 0.3, 0.09}, {0.78, 0.26, 0.07}, {0.3, 0.78, 0.06}, {0.74, 0.72, 0.08}};
  for (const auto& s : spots) {
    StarPath(cr, c.w * s[0], c.h * s[1], c.w * s[2], c.w * s[2] * 0.35, 4);
    Set(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
  }
}

// The burst where an icon lands: a ring of small stars around a flash.
void DrawStarBurst(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  cairo_arc(cr, cx, cy, c.w * 0.3, 0, 2 * kPi);
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, c.w * 0.3);
  Stop(fade, 0, {1, 1, 1}, 0.9);
  Stop(fade, 1, kButter, 0.0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  constexpr int kStars = 8;
  for (int i = 0; i < kStars; ++i) {
    const double a = i * 2 * kPi / kStars;
    const double x = cx + c.w * 0.36 * std::cos(a), y = cy + c.w * 0.36 * std::sin(a);
    StarPath(cr, x, y, c.w * 0.08, c.w * 0.035, 5);
    Set(cr, i % 2 == 0 ? kButter : Lighter(kCoral, 0.2));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Set(cr, kInk, 0.6);
    cairo_stroke(cr);
  }
}

const bool kRegistered = Register({
    {"reward_ui/gift_box", 420, 420, DrawGiftBox},
    {"reward_ui/gift_box_open", 420, 420, DrawGiftBoxOpen},
    {"reward_ui/glow_rays", 640, 640, DrawGlowRays},
    {"reward_ui/item_slot", 220, 260, [](Canvas& c) { DrawItemSlot(c, false); }},
    {"reward_ui/item_slot_unlimited", 220, 260, [](Canvas& c) { DrawItemSlot(c, true); }},
    {"reward_ui/shine", 200, 200, DrawShine},
    {"reward_ui/confetti", 1000, 700, DrawConfetti},
    {"reward_ui/bubble", 520, 300, DrawBubble},
    {"reward_ui/sparkle_tail", 140, 140, DrawSparkleTail},
    {"reward_ui/star_burst", 260, 260, DrawStarBurst},
});

}  // namespace
}  // namespace sprites
