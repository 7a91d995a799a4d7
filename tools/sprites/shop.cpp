// The shop's offer pictures ("shop/<name>"): piles of coins that grow with the pack, a
// picnic basket for the starter bundle and a treasure chest for the big one, drawn on a
// 256 px square with the currency icons' ink outline, gloss and soft shadow.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "sprite_kit.h"

namespace sprites {
namespace {

constexpr int kSize = 256;
inline constexpr Rgb kGold = Hex(0xF5B83D);

// One coin seen from a little above: an ellipse face over a darker rim.
void Coin(cairo_t* cr, double cx, double cy, double r) {
  const double ry = r * 0.55;
  auto rim = [&](cairo_t* t) {
    cairo_save(t);
    cairo_translate(t, cx, cy + r * 0.16);
    cairo_scale(t, 1.0, ry / r);
    cairo_arc(t, 0, 0, r, 0, 2 * kPi);
    cairo_restore(t);
  };
  rim(cr);
  Set(cr, Darker(kGold, 0.3));
  cairo_fill_preserve(cr);
  Outline(cr, 4.0);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, ry / r);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_restore(cr);
  FillVertical(cr, cy - ry, cy + ry, Lighter(kGold, 0.35), kGold, true);
  Outline(cr, 4.0);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, ry / r);
  cairo_arc(cr, 0, 0, r * 0.68, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_line_width(cr, 3.0);
  Set(cr, Darker(kGold, 0.25));
  cairo_stroke(cr);
  Gloss(cr, cx - r * 0.35, cy - ry * 0.35, r * 0.28, ry * 0.25, 0.5);
}

// Coins stacked in columns, back to front; `columns` lists each column's height.
void Pile(Canvas& c, const std::vector<int>& columns, double r) {
  cairo_t* cr = c.cr;
  SoftShadow(
      cr, c.w, c.h,
      [&](cairo_t* t) {
        cairo_save(t);
        cairo_translate(t, c.w / 2.0, 206);
        cairo_scale(t, 1.0, 0.28);
        cairo_arc(t, 0, 0, r * (columns.size() + 1.2), 0, 2 * kPi);
        cairo_restore(t);
      },
      0, 4, 6, kInk, 0.25);
  const double step = r * 1.25;
  const double left = c.w / 2.0 - step * (columns.size() - 1) / 2.0;
  // Odd columns stand a little behind: draw them first.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (static_cast<int>(i % 2) == pass) continue;
      const double x = left + step * i;
      const double base = 196 - (i % 2 ? 14 : 0);
      for (int k = 0; k < columns[i]; ++k) Coin(cr, x, base - k * r * 0.34, r);
    }
}

void DrawBasket(Canvas& c) {
  cairo_t* cr = c.cr;
  // The handle behind the basket.
  cairo_arc(cr, 128, 120, 70, kPi, 2 * kPi);
  cairo_set_line_width(cr, 16);
  Set(cr, kDarkWood);
  cairo_stroke(cr);
  // Goods peeking out: a coin, a heart and a rocket booster's colours.
  Coin(cr, 92, 112, 30);
  HeartPath(cr, 160, 118, 0.55, HeartShape{52, 70, 5, 62, 60, 30});
  FillVertical(cr, 80, 150, Lighter(kCoral, 0.2), kCoral, true);
  Outline(cr, 4.0);
  auto body = [](cairo_t* t) {
    cairo_move_to(t, 40, 130);
    cairo_line_to(t, 216, 130);
    cairo_line_to(t, 196, 222);
    cairo_line_to(t, 60, 222);
    cairo_close_path(t);
  };
  SoftShadow(cr, c.w, c.h, body, 0, 5, 5, kInk, 0.3);
  body(cr);
  FillVertical(cr, 130, 222, Lighter(kWood, 0.25), kWood, true);
  Outline(cr, 5.0);
  // The weave.
  Set(cr, Darker(kWood, 0.3));
  cairo_set_line_width(cr, 3);
  for (double y = 152; y < 222; y += 22) {
    cairo_move_to(cr, 44 + (y - 130) * 0.22, y);
    cairo_line_to(cr, 212 - (y - 130) * 0.22, y);
  }
  cairo_stroke(cr);
  // The cloth's rim.
  RoundedRect(cr, 32, 122, 192, 22, 10);
  FillVertical(cr, 122, 144, Lighter(kTeal, 0.3), kTeal, true);
  Outline(cr, 4.0);
}

void DrawChest(Canvas& c) {
  cairo_t* cr = c.cr;
  auto box = [](cairo_t* t) { RoundedRect(t, 36, 110, 184, 110, 14); };
  SoftShadow(cr, c.w, c.h, box, 0, 6, 6, kInk, 0.3);
  // Coins heaped in the open chest.
  for (int i = 0; i < 5; ++i) Coin(cr, 70 + i * 29, 106 - (i % 2) * 10, 26);
  Coin(cr, 112, 86, 24);
  Coin(cr, 146, 84, 24);
  box(cr);
  FillVertical(cr, 110, 220, Lighter(kWood, 0.2), Darker(kWood, 0.1), true);
  Outline(cr, 5.0);
  // Gold bands and the lock.
  for (double x : {64.0, 178.0}) {
    cairo_rectangle(cr, x, 110, 16, 110);
    FillVertical(cr, 110, 220, Lighter(kGold, 0.3), kGold, true);
    Outline(cr, 3.0);
  }
  RoundedRect(cr, 110, 134, 36, 44, 8);
  FillVertical(cr, 134, 178, Lighter(kGold, 0.3), kGold, true);
  Outline(cr, 4.0);
  // The lid, thrown back.
  auto lid = [](cairo_t* t) {
    cairo_move_to(t, 40, 110);
    cairo_curve_to(t, 50, 40, 206, 40, 216, 110);
    cairo_line_to(t, 200, 70);
    cairo_curve_to(t, 180, 30, 76, 30, 56, 70);
    cairo_close_path(t);
  };
  lid(cr);
  FillVertical(cr, 36, 110, Lighter(kWood, 0.3), kWood, true);
  Outline(cr, 4.0);
  StarPath(cr, 206, 52, 16, 6);
  Set(cr, Lighter(kButter, 0.4));
  cairo_fill(cr);
  StarPath(cr, 46, 64, 11, 4);
  cairo_fill(cr);
}

SpriteDef Picture(std::string name, std::function<void(Canvas&)> draw) {
  return {"shop/" + std::move(name), kSize, kSize, std::move(draw)};
}

const bool kRegistered = Register({
    Picture("coins_1", [](Canvas& c) { Pile(c, {2}, 44); }),
    Picture("coins_2",
            [](Canvas& c) {
              Pile(c, {2, 3}, 40);
            }),
    Picture("coins_3",
            [](Canvas& c) {
              Pile(c, {2, 4, 3}, 36);
            }),
    Picture("coins_4",
            [](Canvas& c) {
              Pile(c, {3, 5, 4, 2}, 32);
            }),
    Picture("coins_5",
            [](Canvas& c) {
              Pile(c, {3, 5, 7, 5, 3}, 28);
            }),
    Picture("bundle_basket", DrawBasket),
    Picture("bundle_chest", DrawChest),
    // The side panel's special-offer icons, named as the offers' icon variants.
    {"special_offers/gift", 160, 160, [](Canvas& c) { DrawSprite(c, "lives/gift", 80, 80, 160); }},
    {"special_offers/coins", 160, 160, [](Canvas& c) { DrawSprite(c, "shop/coins_2", 80, 80, 160); }},
    {"special_offers/pet", 160, 160,
     [](Canvas& c) { DrawSprite(c, "meta/characters/Dachshund/portrait", 80, 80, 160); }},
});

}  // namespace
}  // namespace sprites
