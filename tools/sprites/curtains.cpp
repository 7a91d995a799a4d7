// The curtain halves in the three velvets of the level difficulties, the tip card and
// the tip pictures shown on the closed curtains.

#include "sprite_kit.h"

namespace sprites {
namespace {

// ---- curtains ----

// One velvet: the cloth's base, ridge and crease colours.
struct Velvet {
  Rgb base, light, deep;
};

const Velvet kRedVelvet{Hex(0xD9443B), Lighter(kCoral, 0.08), Hex(0x7E2320)};
const Velvet kPurpleVelvet{Hex(0x8A3FB8), Hex(0xB274DB), Hex(0x45195F)};
const Velvet kBlueVelvet{Hex(0x24407E), Hex(0x4A6DB5), Hex(0x0F1C3E)};

// The left half of a theatre curtain: vertical folds, a gold trim on the inner edge, a
// fringe along the hem. The right half is its mirror image.
void DrawCurtain(Canvas& c, bool right, const Velvet& velvet) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  if (right) {
    cairo_translate(cr, c.w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double W = c.w, H = c.h, trim = 26;
  const Rgb base = velvet.base, light = velvet.light, deep = velvet.deep;
  // Folds: a ridge and a crease every fold width, the gradient repeated across.
  cairo_pattern_t* folds = cairo_pattern_create_linear(0, 0, W - trim, 0);
  const int kFolds = 7;
  for (int i = 0; i <= kFolds * 8; ++i) {
    const double t = static_cast<double>(i) / (kFolds * 8);
    const double phase = std::cos(t * kFolds * 2 * kPi);  // 1 ridge, -1 crease
    const Rgb col = phase > 0 ? Mix(base, light, phase) : Mix(base, deep, -phase * 0.85);
    Stop(folds, t, col);
  }
  cairo_rectangle(cr, 0, 0, W - trim, H);
  cairo_set_source(cr, folds);
  cairo_fill(cr);
  cairo_pattern_destroy(folds);
  // Light from above, shade toward the hem.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, H);
  Stop(shade, 0, {0, 0, 0}, 0.30);
  Stop(shade, 0.12, {0, 0, 0}, 0.0);
  Stop(shade, 0.75, {0, 0, 0}, 0.0);
  Stop(shade, 1, {0, 0, 0}, 0.25);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  // Gathered header band.
  cairo_rectangle(cr, 0, 0, W - trim, 70);
  Set(cr, deep, 0.55);
  cairo_fill(cr);
  for (double x = 30; x < W - trim; x += 60) {
    cairo_arc(cr, x, 44, 9, 0, 2 * kPi);
    Set(cr, kButter);
    cairo_fill(cr);
  }
  // Inner trim.
  cairo_pattern_t* tg = cairo_pattern_create_linear(W - trim, 0, W, 0);
  Stop(tg, 0, Darker(kButter, 0.35));
  Stop(tg, 0.45, Lighter(kButter, 0.25));
  Stop(tg, 1, Darker(kButter, 0.2));
  cairo_rectangle(cr, W - trim, 0, trim, H);
  cairo_set_source(cr, tg);
  cairo_fill(cr);
  cairo_pattern_destroy(tg);
  // Fringe along the hem.
  const double hem = H - 90;
  cairo_rectangle(cr, 0, hem, W, 22);
  Set(cr, Darker(kButter, 0.15));
  cairo_fill(cr);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x = 8; x < W; x += 14) {
    cairo_move_to(cr, x, hem + 22);
    cairo_line_to(cr, x, hem + 62 + 6 * std::sin(x * 0.21));
  }
  Set(cr, kButter);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- tips ----

// The card a tip sits on: a cream panel with a butter edge and a soft shadow; the
// picture's medallion on the left.
void DrawTipCard(Canvas& c) {
  cairo_t* cr = c.cr;
  const double pad = 24, x = pad, y = pad - 6, w = c.w - 2 * pad, h = c.h - 2 * pad, r = 44;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* m) { RoundedRect(m, x, y, w, h, r); }, 0, 10, 12, kInk, 0.45);
  RoundedRect(cr, x, y, w, h, r);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  Set(cr, kButter);
  cairo_stroke(cr);
  RoundedRect(cr, x + 10, y + 10, w - 20, h - 20, r - 10);
  cairo_set_line_width(cr, 2);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
  // Medallion behind the picture.
  const double mx = x + 30 + 110, my = y + h / 2;
  cairo_arc(cr, mx, my, 112, 0, 2 * kPi);
  Set(cr, Lighter(kMint, 0.45));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, Lighter(kTeal, 0.3));
  cairo_stroke(cr);
}

// The highlight of a round piece of radius r at (x, y), up and to the left.
void PieceGloss(cairo_t* cr, double x, double y, double r) {
  Gloss(cr, x - r * 0.35, y - r * 0.4, r * 0.38, r * 0.24, 0.55);
}

// A round chip of one colour.
void Chip(cairo_t* cr, double x, double y, double r, Rgb colour) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  Set(cr, colour);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  PieceGloss(cr, x, y, r);
}

// A rocket along `angle` (radians; 0 points right): capsule, fins, stripes.
void Rocket(cairo_t* cr, double x, double y, double len, double angle, Rgb colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  const double w = len * 0.36;
  // Fins.
  cairo_move_to(cr, -len * 0.3, -w * 0.5);
  cairo_line_to(cr, -len * 0.55, -w * 1.05);
  cairo_line_to(cr, -len * 0.5, 0);
  cairo_line_to(cr, -len * 0.55, w * 1.05);
  cairo_line_to(cr, -len * 0.3, w * 0.5);
  cairo_close_path(cr);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  // Body.
  cairo_new_sub_path(cr);
  cairo_arc(cr, len * 0.5 - w / 2, 0, w / 2, -kPi / 2, kPi / 2);
  cairo_arc(cr, -len * 0.5 + w / 2, 0, w / 2, kPi / 2, 3 * kPi / 2);
  cairo_close_path(cr);
  Set(cr, colour);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  for (double sx : {-0.12, 0.08}) {
    cairo_rectangle(cr, len * sx, -w / 2 + 3, len * 0.07, w - 6);
    Set(cr, kPanel);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A round bomb with a lit fuse.
void Bomb(cairo_t* cr, double x, double y, double r) {
  cairo_move_to(cr, x + r * 0.45, y - r * 0.8);
  cairo_curve_to(cr, x + r * 0.7, y - r * 1.25, x + r * 1.05, y - r * 1.05, x + r * 1.1, y - r * 1.35);
  cairo_set_line_width(cr, r * 0.12);
  Set(cr, kDarkWood);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    cairo_move_to(cr, x + r * 1.1, y - r * 1.35);
    cairo_line_to(cr, x + r * 1.1 + std::cos(a) * r * 0.32, y - r * 1.35 + std::sin(a) * r * 0.32);
  }
  cairo_set_line_width(cr, 4);
  Set(cr, kButter);
  cairo_stroke(cr);
  cairo_rectangle(cr, x + r * 0.2, y - r * 0.98, r * 0.42, r * 0.3);
  Set(cr, Hex(0x6B6F7A));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  Set(cr, Hex(0x3C4350));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  PieceGloss(cr, x, y, r);
}

// A disc of all seven chip colours with a white core.
void Rainbow(cairo_t* cr, double x, double y, double r) {
  const Rgb colours[] = {Hex(0xE8454B), Hex(0xF59A3A), Hex(0xF7D046), Hex(0x5CC45A),
                         Hex(0x3FC6D6), Hex(0x4F7FE3), Hex(0x9A5BD8)};
  for (int i = 0; i < 7; ++i) {
    cairo_move_to(cr, x, y);
    cairo_arc(cr, x, y, r, i * 2 * kPi / 7 - kPi / 2, (i + 1) * 2 * kPi / 7 - kPi / 2);
    cairo_close_path(cr);
    Set(cr, colours[i]);
    cairo_fill(cr);
  }
  cairo_arc(cr, x, y, r * 0.38, 0, 2 * kPi);
  Set(cr, {1, 1, 1});
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  Outline(cr, 4);
  PieceGloss(cr, x, y, r);
}

// A paper plane pointing up and right.
void Plane(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -kPi / 5);
  cairo_move_to(cr, s, 0);
  cairo_line_to(cr, -s * 0.8, -s * 0.62);
  cairo_line_to(cr, -s * 0.4, 0);
  cairo_line_to(cr, -s * 0.8, s * 0.62);
  cairo_close_path(cr);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_move_to(cr, s, 0);
  cairo_line_to(cr, -s * 0.4, 0);
  cairo_set_line_width(cr, 3);
  Set(cr, kBlue);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A firecracker: a striped red stick with a spark.
void Petard(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -kPi / 8);
  RoundedRect(cr, -s * 0.22, -s * 0.6, s * 0.44, s * 1.2, s * 0.1);
  Set(cr, Hex(0xE8454B));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  for (double t : {-0.3, 0.0, 0.3}) {
    cairo_rectangle(cr, -s * 0.22 + 2, s * t - s * 0.05, s * 0.44 - 4, s * 0.1);
    Set(cr, kButter);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 0, -s * 0.6);
  cairo_curve_to(cr, s * 0.1, -s * 0.8, -s * 0.1, -s * 0.85, s * 0.05, -s * 0.98);
  cairo_set_line_width(cr, 5);
  Set(cr, kDarkWood);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3;
    cairo_move_to(cr, s * 0.05, -s * 0.98);
    cairo_line_to(cr, s * 0.05 + std::cos(a) * s * 0.2, -s * 0.98 + std::sin(a) * s * 0.2);
  }
  Set(cr, kButter);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A five-pointed star, for "super" boosters.
void Star(cairo_t* cr, double x, double y, double r, Rgb colour) {
  StarPath(cr, x, y, r, r * 0.45);
  Set(cr, colour);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
}

// A plus between the two halves of a combo.
void Plus(cairo_t* cr, double x, double y, double s) {
  cairo_rectangle(cr, x - s, y - s * 0.3, 2 * s, s * 0.6);
  cairo_rectangle(cr, x - s * 0.3, y - s, s * 0.6, 2 * s);
  Set(cr, kTeal);
  cairo_fill(cr);
}

// Sparks around a picture: the effect it makes.
void Sparks(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + kPi / 8;
    cairo_move_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    cairo_line_to(cr, x + std::cos(a) * (r + 16), y + std::sin(a) * (r + 16));
  }
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Set(cr, kButter);
  cairo_stroke(cr);
}

const Rgb kChipRed = Hex(0xE8454B), kChipBlue = Hex(0x4F7FE3), kChipGreen = Hex(0x5CC45A);

void DrawTip(Canvas& c, int id) {
  cairo_t* cr = c.cr;
  const double m = c.w / 2;  // 200 x 200 pictures
  switch (id) {
    case 0:  // three of a kind in a row
      Chip(cr, 44, 100, 30, kChipRed);
      Chip(cr, 100, 100, 30, kChipRed);
      Chip(cr, 156, 100, 30, kChipRed);
      cairo_move_to(cr, 100, 150);
      cairo_line_to(cr, 100, 182);
      cairo_move_to(cr, 86, 168);
      cairo_line_to(cr, 100, 182);
      cairo_line_to(cr, 114, 168);
      Outline(cr, 6);
      break;
    case 1: Petard(cr, m, m + 12, 130); break;
    case 2:  // four in a row makes a rocket
      for (int i = 0; i < 4; ++i) Chip(cr, 32 + i * 45, 56, 20, kChipBlue);
      Rocket(cr, m, 138, 120, 0, kChipBlue);
      break;
    case 3:  // an L or T of five makes a bomb
      for (int i = 0; i < 3; ++i) Chip(cr, 40 + i * 40, 44, 18, kChipGreen);
      for (int i = 1; i < 3; ++i) Chip(cr, 40, 44 + i * 40, 18, kChipGreen);
      Bomb(cr, 138, 132, 40);
      break;
    case 4:  // five in a row makes a rainbow
      for (int i = 0; i < 5; ++i) Chip(cr, 24 + i * 38, 46, 17, kChipRed);
      Rainbow(cr, m, 132, 50);
      break;
    case 5:  // a big bomb with a star
      Sparks(cr, 92, 118, 62);
      Bomb(cr, 92, 118, 52);
      Star(cr, 150, 54, 30, kButter);
      break;
    case 6:  // crossed rockets with a star
      Rocket(cr, m - 6, m + 14, 118, kPi / 4, kChipBlue);
      Rocket(cr, m - 6, m + 14, 118, -kPi / 4, kChipRed);
      Star(cr, 158, 40, 28, kButter);
      break;
    case 7:  // rainbow with a chip
      Rainbow(cr, 62, 110, 46);
      Plus(cr, 120, 110, 14);
      Chip(cr, 164, 110, 28, kChipGreen);
      break;
    case 8:  // two planes
      Plane(cr, 62, 118, 48);
      Plus(cr, 104, 100, 12);
      Plane(cr, 150, 92, 48);
      break;
    case 9:  // bomb and rocket
      Bomb(cr, 58, 122, 38);
      Plus(cr, 112, 110, 12);
      Rocket(cr, 158, 110, 90, -kPi / 2, kChipBlue);
      break;
    case 10:  // rocket and rocket
      Rocket(cr, 52, 104, 100, -kPi / 2, kChipRed);
      Plus(cr, 100, 104, 12);
      Rocket(cr, 148, 104, 84, 0.0, kChipBlue);
      break;
    case 11:  // bomb and bomb
      Bomb(cr, 58, 124, 38);
      Plus(cr, 106, 110, 12);
      Bomb(cr, 152, 124, 38);
      break;
  }
}

const char* const kTipPictures[] = {"base_match",
                                    "petard",
                                    "collecting_rocket",
                                    "collecting_bomb",
                                    "collecting_rainbow",
                                    "collecting_super_bomb",
                                    "collecting_super_rocket",
                                    "combo_rainbow",
                                    "plane_plane_combo",
                                    "bomb_rocket_combo",
                                    "rocket_rocket_combo",
                                    "bomb_bomb_combo"};

std::vector<SpriteDef> CurtainSprites() {
  std::vector<SpriteDef> defs = {
      {"curtains/curtain_left", 780, 1920, [](Canvas& c) { DrawCurtain(c, false, kRedVelvet); }},
      {"curtains/curtain_right", 780, 1920, [](Canvas& c) { DrawCurtain(c, true, kRedVelvet); }},
      {"curtains/curtain_hard_left", 780, 1920, [](Canvas& c) { DrawCurtain(c, false, kPurpleVelvet); }},
      {"curtains/curtain_hard_right", 780, 1920, [](Canvas& c) { DrawCurtain(c, true, kPurpleVelvet); }},
      {"curtains/curtain_expert_left", 780, 1920, [](Canvas& c) { DrawCurtain(c, false, kBlueVelvet); }},
      {"curtains/curtain_expert_right", 780, 1920, [](Canvas& c) { DrawCurtain(c, true, kBlueVelvet); }},
      {"curtains/tip_card", 940, 330, DrawTipCard},
  };
  for (int i = 0; i < 12; ++i)
    defs.push_back({std::string("curtains/tip_") + kTipPictures[i], 200, 200, [i](Canvas& c) { DrawTip(c, i); }});
  return defs;
}

const bool kRegistered = Register(CurtainSprites());

}  // namespace
}  // namespace sprites
