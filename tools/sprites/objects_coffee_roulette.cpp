// The coffee level and the roulettes. The coffee is a translucent espresso brown the chips
// show through, with a foamy crest riding its line; a coffee machine is a little cream
// espresso machine with a dial and drips of coffee that show as it breaks. A roulette is a
// coral tape-measure case with butter tape marked in ticks, and a steel end tab.

#include <cmath>

#include "board_art.h"

namespace sprites {
namespace {

constexpr int kCell = 128;
constexpr Rgb kCoffee = Hex(0x6B3E1F);
constexpr Rgb kCoffeeDark = Hex(0x3E220F);
constexpr Rgb kCrema = Hex(0xD9A05B);

// Stretched over the whole cup: a soft gradient, darker at the bottom.
void DrawCoffeeBody(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
  Stop(g, 0, kCoffee, 0.72);
  Stop(g, 1, kCoffeeDark, 0.85);
  FillWith(cr, g, false);
}

// The line: a wave of crema with foam bubbles along it.
void DrawCoffeeSurface(Canvas& c) {
  cairo_t* cr = c.cr;
  const double mid = c.h * 0.5;
  auto wave = [&](double lift) {
    cairo_move_to(cr, 0, mid + lift);
    for (int x = 0; x <= c.w; x += 4) cairo_line_to(cr, x, mid + lift + 5 * std::sin(x * 2 * kPi / c.w * 2));
  };
  wave(0);
  cairo_line_to(cr, c.w, c.h);
  cairo_line_to(cr, 0, c.h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, mid - 6, 0, c.h);
  Stop(g, 0, kCrema, 0.95);
  Stop(g, 1, kCoffee, 0.55);
  FillWith(cr, g, false);
  wave(0);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 1, 0.96, 0.88, 0.85);
  cairo_stroke(cr);
  const double bubbles[][2] = {{14, 2}, {40, -3}, {70, 3}, {98, -2}, {120, 1}};
  for (const auto& b : bubbles) {
    cairo_arc(cr, b[0], mid + b[1], 4, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 0.97, 0.9, 0.9);
    cairo_fill(cr);
  }
}

// A cream espresso machine with a steel group head, a cup spout and a gauge window.
void DrawCoffeeMachine(Canvas& c) {
  cairo_t* cr = c.cr;
  SoftShadow(
      cr, c.w, c.h, [](cairo_t* t) { RoundedRect(t, 16, 14, 96, 102, 18); }, 0, 4, 5, kInk, 0.3);
  RoundedRect(cr, 16, 12, 96, 100, 18);
  FillVertical(cr, 12, 112, Lighter(kCream, 0.3), kCream, 0.55, Darker(kCream, 0.12), true);
  Outline(cr, 4);
  // The gauge window the dial turns in.
  cairo_arc(cr, 64, 46, 20, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  for (int i = 0; i < 3; ++i) {
    const double a = kPi + kPi / 6 + i * kPi / 3;
    cairo_move_to(cr, 64 + std::cos(a) * 14, 46 + std::sin(a) * 14);
    cairo_line_to(cr, 64 + std::cos(a) * 18, 46 + std::sin(a) * 18);
  }
  cairo_set_line_width(cr, 3);
  Set(cr, kCoral);
  cairo_stroke(cr);
  // The group head and the drip tray.
  RoundedRect(cr, 40, 74, 48, 12, 5);
  Set(cr, kSteel);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  RoundedRect(cr, 28, 98, 72, 8, 4);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  Gloss(cr, 40, 26, 14, 5, 0.4);
}

// The dial's needle, pointing up; the view turns it.
void DrawMachineDial(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_move_to(cr, c.w * 0.5, c.h * 0.08);
  cairo_line_to(cr, c.w * 0.58, c.h * 0.5);
  cairo_line_to(cr, c.w * 0.42, c.h * 0.5);
  cairo_close_path(cr);
  Set(cr, kCoral);
  cairo_fill(cr);
  cairo_arc(cr, c.w * 0.5, c.h * 0.5, c.w * 0.12, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
}

// A drop of coffee.
void DrawCoffeeDrip(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w * 0.5;
  cairo_move_to(cr, cx, 10);
  cairo_curve_to(cr, cx + 30, 60, cx + 36, 90, cx, 112);
  cairo_curve_to(cr, cx - 36, 90, cx - 30, 60, cx, 10);
  cairo_close_path(cr);
  FillVertical(cr, 10, 112, kCrema, kCoffeeDark, true);
  Outline(cr, 6, kCoffeeDark);
  Gloss(cr, cx - 10, 72, 7, 12, 0.4);
}

// The tape-measure case: a coral rounded block with a steel hub, seen from above.
void DrawRouletteHead(Canvas& c) {
  cairo_t* cr = c.cr;
  SoftShadow(
      cr, c.w, c.h, [](cairo_t* t) { RoundedRect(t, 12, 12, 104, 104, 28); }, 0, 4, 5, kInk, 0.3);
  RoundedRect(cr, 12, 10, 104, 104, 28);
  FillVertical(cr, 10, 114, Lighter(kCoral, 0.2), kCoral, 0.5, Darker(kCoral, 0.2), true);
  Outline(cr, 4);
  cairo_arc(cr, 64, 60, 26, 0, 2 * kPi);
  FillVertical(cr, 34, 86, Lighter(kSteel, 0.35), kSteel, 0.5, Darker(kSteel, 0.25), true);
  Outline(cr, 3);
  cairo_arc(cr, 64, 60, 8, 0, 2 * kPi);
  Set(cr, kSteelDark);
  cairo_fill(cr);
  // The slot the tape runs out of, on the lower edge.
  RoundedRect(cr, 38, 102, 52, 10, 4);
  Set(cr, kInk);
  cairo_fill(cr);
  Gloss(cr, 40, 28, 16, 6, 0.4);
}

// The tape: butter yellow with ticks across it; it is stretched along its length.
void DrawRouletteTape(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 6, 0, c.w - 12, c.h);
  FillVertical(cr, 0, c.h, kButter, Darker(kButter, 0.06));
  cairo_move_to(cr, 6, 0);
  cairo_line_to(cr, 6, c.h);
  cairo_move_to(cr, c.w - 6, 0);
  cairo_line_to(cr, c.w - 6, c.h);
  cairo_set_line_width(cr, 6);
  Set(cr, kInk);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    const double y = 8 + i * 16;
    cairo_move_to(cr, 10, y);
    cairo_line_to(cr, i % 2 ? 40 : 60, y);
  }
  cairo_set_line_width(cr, 4);
  Set(cr, kInk, 0.8);
  cairo_stroke(cr);
}

// The steel end tab that hooks the far end of the tape.
void DrawRouletteEnd(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundedRect(cr, 10, 5, c.w - 20, c.h - 10, 8);
  FillVertical(cr, 5, c.h - 5, Lighter(kSteel, 0.3), Darker(kSteel, 0.2), true);
  Outline(cr, 4);
  Gloss(cr, c.w * 0.35, c.h * 0.35, c.w * 0.18, c.h * 0.12, 0.35);
}

// A small four-pointed spark for the bursts.
void DrawRouletteSpark(Canvas& c) {
  cairo_t* cr = c.cr;
  StarPath(cr, c.w * 0.5, c.h * 0.5, c.w * 0.48, c.w * 0.14, 4);
  Set(cr, kPanel);
  cairo_fill(cr);
}

std::vector<SpriteDef> Definitions() {
  return {
      {"board/coffee_body", kCell, kCell, DrawCoffeeBody},
      {"board/coffee_surface", kCell, 48, DrawCoffeeSurface},
      {"board/coffee_machine", kCell, kCell, DrawCoffeeMachine},
      {"board/coffee_machine_dial", 64, 64, DrawMachineDial},
      {"board/coffee_drip", 64, 128, DrawCoffeeDrip},
      {"board/roulette_head", kCell, kCell, DrawRouletteHead},
      {"board/roulette_tape", kCell, kCell, DrawRouletteTape},
      {"board/roulette_end", kCell, 40, DrawRouletteEnd},
      {"board/roulette_spark", 48, 48, DrawRouletteSpark},
  };
}

const bool kRegistered = Register(Definitions());

}  // namespace
}  // namespace sprites
