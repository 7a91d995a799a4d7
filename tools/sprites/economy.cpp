// Currency icons ("currency/<member name lowercased>") and the tool-buy window's
// icon backdrop. Every icon is drawn on a 160 px square around its centre with an ink
// outline, a glossy highlight and a soft shadow, so icons read alike in every window.
//
// Sections:
//   the icon kit        the palette, the outlined glossy body and the label
//   soft currencies     coin, star, hearts, gem, ticket
//   tools               shovel, tongs, hammer
//   pre-level boosters  the specials they place, and their unlimited badge
//   event tokens        extra moves, chain, trophy, pass points, key, the icon backdrop
//   the sprite list     every icon's name

#include <string>

#include "sprite_kit.h"

namespace sprites {
namespace {

// ---- the icon kit ----

constexpr int kSize = 160;
// Body and DrawRainbow share this outline width. It is in user units, so a scale in force at the
// stroke thins it too: under Infinite the rainbow's rim comes out at 6 * 0.86 = 5.16 px.
constexpr double kOutline = 6.0;

// These are base tones. Highlights, rims and gradient ends are derived from them with Lighter and
// Darker, so changing one shifts the whole shading of each icon built on it.
inline constexpr Rgb kGold = Hex(0xF5B83D);
inline constexpr Rgb kPurple = Hex(0x9B6BD3);
inline constexpr Rgb kGrey = Hex(0x9AA3AD);
inline constexpr Rgb kRed = Hex(0xE5484D);
inline constexpr Rgb kSky = Hex(0x63C7F0);
inline constexpr Rgb kSteel = Hex(0xC8D2DA);

using Path = std::function<void(cairo_t*)>;

// Fills `path` with a top-to-bottom gradient of `color`, outlines it in ink and lays a
// soft shadow under it.
void Body(Canvas& c, const Path& path, Rgb color, bool shadow = true) {
  // The path function runs again for each pass, so it must add the same shape each time and rely
  // on nothing but the context it gets. The current path must be empty on entry, or leftovers
  // would be filled and outlined with the shape. Pass false for shadow when a part lies on or
  // against another, so that it does not darken what is already drawn.
  cairo_t* cr = c.cr;
  if (shadow) SoftShadow(cr, c.w, c.h, path, 0, 5, 4, kInk, 0.30);
  double x0, y0, x1, y1;
  path(cr);
  // The gradient is fitted to the shape's own height, so small parts get the full range of
  // shading. The coin, centred at 80 with radius 62, runs from y 18 to 142.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  FillVertical(cr, y0, y1, Lighter(color, 0.25), color, 0.6, Darker(color, 0.22), true);
  Outline(cr, kOutline);
}

// The hearts of the currency icons: wide lobes and a deep notch.
constexpr HeartShape kIconHeart{52, 70, 5, 62, 60, 30};

// Centres the inked box of the text on (cx, cy), not its baseline. The bearings are subtracted
// because ink rarely starts at the text origin: for a height of 40 and a y bearing of -40 at cy
// 82, the baseline lands on 102 and the ink spans 62 to 102.
void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
  // The stroke is centred on the glyph edge and the fill then covers its inner half, so only half
  // the width shows. At size 58 that is 9.28 wide with about 4.6 visible. Filling first would let
  // the outline eat into the letters.
  cairo_set_line_width(cr, size * 0.16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Set(cr, outline);
  cairo_stroke_preserve(cr);
  Set(cr, fill);
  cairo_fill(cr);
}

// ---- soft currencies ----

void DrawCoin(Canvas& c) {
  cairo_t* cr = c.cr;
  Body(
      c, [](cairo_t* t) { cairo_arc(t, 80, 80, 62, 0, 2 * kPi); }, kGold);
  // Body has used up its path by now, so this ring starts fresh. Details like this go on after
  // Body because its fill would cover them.
  cairo_arc(cr, 80, 80, 44, 0, 2 * kPi);
  cairo_set_line_width(cr, 5);
  Set(cr, Darker(kGold, 0.28));
  cairo_stroke(cr);
  StarPath(cr, 80, 82, 26, 11);
  Set(cr, Lighter(kButter, 0.35));
  cairo_fill(cr);
  Gloss(cr, 60, 56, 20, 12);
}

void DrawStar(Canvas& c) {
  Body(
      c, [](cairo_t* t) { StarPath(t, 80, 86, 68, 30); }, kButter);
  Gloss(c.cr, 66, 62, 14, 9);
}

// The colour is a parameter because the life icons use this heart in red and the chain token uses
// it in purple as its base.
void DrawHeart(Canvas& c, Rgb color) {
  Body(
      c, [](cairo_t* t) { HeartPath(t, 80, 84, 1.0, kIconHeart); }, color);
  Gloss(c.cr, 56, 62, 15, 10);
}

void DrawGem(Canvas& c) {
  cairo_t* cr = c.cr;
  auto gem = [](cairo_t* t) {
    cairo_move_to(t, 44, 50);
    cairo_line_to(t, 116, 50);
    cairo_line_to(t, 140, 74);
    cairo_line_to(t, 80, 140);
    cairo_line_to(t, 20, 74);
    cairo_close_path(t);
  };
  Body(c, gem, kTeal);
  // Facets.
  cairo_move_to(cr, 20, 74);
  // The facet lines reuse the outline's corners (20, 74), (140, 74) and (80, 140), so moving a
  // corner in the lambda means moving it here as well.
  cairo_line_to(cr, 140, 74);
  cairo_move_to(cr, 60, 50);
  cairo_line_to(cr, 56, 74);
  cairo_line_to(cr, 80, 140);
  cairo_line_to(cr, 104, 74);
  cairo_line_to(cr, 100, 50);
  cairo_set_line_width(cr, 3);
  // The facets are gathered into one path and stroked once. With 0.8 opacity, separate strokes
  // would show darker spots where the lines cross at (56, 74) and (104, 74).
  Set(cr, Darker(kTeal, 0.35), 0.8);
  cairo_stroke(cr);
  Gloss(cr, 62, 60, 16, 6, 0.6);
}

void DrawTicket(Canvas& c) {
  cairo_t* cr = c.cr;
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 18, 36, 124, 88, 18); }, kBlue);
  cairo_move_to(cr, 66, 58);
  cairo_line_to(cr, 104, 80);
  cairo_line_to(cr, 66, 102);
  cairo_close_path(cr);
  Set(cr, kPanel);
  cairo_fill(cr);
  Gloss(cr, 52, 50, 22, 6, 0.35);
}

// ---- tools ----

void DrawShovel(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  // The shovel is drawn upright and turned about the canvas centre. Cairo applies the last
  // transform to the points first: move the centre to the origin, shrink, rotate clockwise, move
  // back. The blade tip at (80, 154) ends near (34, 126), at the lower left.
  cairo_translate(cr, 80, 80);
  cairo_rotate(cr, kPi / 4);
  cairo_scale(cr, 0.88, 0.88);
  cairo_translate(cr, -80, -80);
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 72, 8, 16, 84, 6); }, kWood);
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 60, 4, 40, 16, 8); }, kDarkWood, false);
  Body(
      c,
      [](cairo_t* t) {
        cairo_move_to(t, 50, 92);
        cairo_line_to(t, 110, 92);
        cairo_curve_to(t, 112, 128, 96, 148, 80, 154);
        cairo_curve_to(t, 64, 148, 48, 128, 50, 92);
        cairo_close_path(t);
      },
      kSteel);
  Gloss(cr, 68, 110, 7, 14, 0.55);
  cairo_restore(cr);
}

void DrawTongs(Canvas& c) {
  cairo_t* cr = c.cr;
  // The two arms mirror each other about x = 80: an offset of 44 gives 124 for side 1 and 36 for
  // side -1. The final curve ends at 80 - side * 4, past the middle, so the arms cross at the top,
  // where the coral pivot drawn afterwards covers the joint.
  for (int side = -1; side <= 1; side += 2) {
    Body(
        c,
        [side](cairo_t* t) {
          cairo_move_to(t, 80 + side * 6, 18);
          cairo_curve_to(t, 80 + side * 44, 50, 80 + side * 40, 110, 80 + side * 24, 144);
          cairo_line_to(t, 80 + side * 12, 140);
          cairo_curve_to(t, 80 + side * 24, 108, 80 + side * 26, 56, 80 - side * 4, 26);
          cairo_close_path(t);
        },
        kSteel);
  }
  Body(
      c, [](cairo_t* t) { cairo_arc(t, 80, 22, 12, 0, 2 * kPi); }, kCoral, false);
  Gloss(cr, 58, 70, 4, 16, 0.55);
}

void DrawHammer(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, 80, 80);
  cairo_rotate(cr, -kPi / 6);
  cairo_scale(cr, 0.8, 0.8);
  // The pivot is (80, 76), not the canvas centre, so that point of the upright drawing lands on
  // (80, 80) and the hammer turns about it, counter-clockwise by 30 degrees.
  cairo_translate(cr, -80, -76);
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 70, 52, 20, 100, 8); }, kWood);
  // The head comes after the handle and hides its top 12 units, from y 52 to 64. The two darker
  // end caps then overlap the head and stick out 6 units on either side.
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 26, 16, 108, 48, 12); }, kGrey);
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 20, 22, 14, 36, 5); }, Darker(kGrey, 0.2), false);
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 126, 22, 14, 36, 5); }, Darker(kGrey, 0.2), false);
  Gloss(cr, 62, 28, 26, 6, 0.5);
  cairo_restore(cr);
}

// ---- pre-level boosters (the specials they place) ----

void DrawRocket(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, 80, 80);
  cairo_rotate(cr, kPi / 4);
  cairo_scale(cr, 0.86, 0.86);
  // The upright rocket reaches from its nose at y 10 to the flame's tip at 158. Their midpoint is
  // 84, so this shift keeps the tilted rocket centred on the canvas.
  cairo_translate(cr, -80, -84);
  // The fins go first so that the hull covers their inner edges and they seem to grow from behind
  // it.
  for (int side = -1; side <= 1; side += 2) {
    Body(
        c,
        [side](cairo_t* t) {
          cairo_move_to(t, 80 + side * 22, 100);
          cairo_line_to(t, 80 + side * 46, 134);
          cairo_line_to(t, 80 + side * 20, 130);
          cairo_close_path(t);
        },
        kCoral, false);
  }
  Body(
      c,
      [](cairo_t* t) {
        cairo_move_to(t, 80, 10);
        cairo_curve_to(t, 112, 36, 108, 90, 102, 132);
        cairo_line_to(t, 58, 132);
        cairo_curve_to(t, 52, 90, 48, 36, 80, 10);
        cairo_close_path(t);
      },
      kPanel);
  cairo_arc(cr, 80, 66, 14, 0, 2 * kPi);
  Set(cr, kSky);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kInk);
  cairo_stroke(cr);
  RoundedRect(cr, 56, 100, 48, 10, 3);
  Set(cr, kCoral);
  cairo_fill(cr);
  // Flame.
  cairo_move_to(cr, 64, 136);
  // The flame starts at y 136, just under the hull's base at 132 and its ink line, so it needs no
  // outline to stand apart.
  cairo_curve_to(cr, 66, 150, 76, 156, 80, 158);
  cairo_curve_to(cr, 84, 156, 94, 150, 96, 136);
  cairo_close_path(cr);
  Set(cr, kButter);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawBomb(Canvas& c) {
  cairo_t* cr = c.cr;
  Body(
      c, [](cairo_t* t) { cairo_arc(t, 76, 92, 52, 0, 2 * kPi); }, Hex(0x4A4F63));
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 92, 32, 30, 22, 5); }, kGrey, false);
  // The fuse starts inside the neck and ends at (140, 22), under the spark drawn next at (142,
  // 20), so neither end shows a bare cut.
  cairo_move_to(cr, 112, 34);
  cairo_curve_to(cr, 118, 16, 132, 14, 140, 22);
  cairo_set_line_width(cr, 5);
  Set(cr, kWood);
  cairo_stroke(cr);
  StarPath(cr, 142, 20, 14, 6);
  Set(cr, kButter);
  cairo_fill(cr);
  Gloss(cr, 56, 72, 16, 11, 0.35);
}

void DrawRainbow(Canvas& c) {
  cairo_t* cr = c.cr;
  // The loop and its angles count on exactly seven colours here. A shorter list would be read past
  // its end, and a longer one would leave colours unused.
  const Rgb colors[] = {kRed, Hex(0xF59B3D), kButter, kGreen, kSky, kBlue, kPurple};
  SoftShadow(
      cr, c.w, c.h, [](cairo_t* t) { cairo_arc(t, 80, 80, 64, 0, 2 * kPi); }, 0, 5, 4, kInk, 0.3);
  for (int i = 0; i < 7; ++i) {
    // Starting at the centre makes the arc draw a spoke to its own first point, and closing the
    // path adds the other spoke. Wedge 0 runs clockwise from the top, -90 degrees, to about -38.6.
    cairo_move_to(cr, 80, 80);
    cairo_arc(cr, 80, 80, 64, -kPi / 2 + i * 2 * kPi / 7, -kPi / 2 + (i + 1) * 2 * kPi / 7);
    cairo_close_path(cr);
    Set(cr, colors[i]);
    cairo_fill(cr);
  }
  cairo_arc(cr, 80, 80, 24, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill(cr);
  // The rim is stroked after the wedges so that it covers their outer edges, as the hub covers the
  // point where they meet.
  cairo_arc(cr, 80, 80, 64, 0, 2 * kPi);
  cairo_set_line_width(cr, kOutline);
  Set(cr, kInk);
  cairo_stroke(cr);
  Gloss(cr, 60, 52, 18, 9, 0.35);
}

// The infinite variants: the plain icon with a teal infinity badge.
void InfinityBadge(Canvas& c) {
  // The badge sits at the lower right: centre (122, 124) plus radius 30 and half the outline
  // reaches about (155, 157), just inside the 160 px canvas.
  cairo_t* cr = c.cr;
  Body(
      c, [](cairo_t* t) { cairo_arc(t, 122, 124, 30, 0, 2 * kPi); }, kTeal);
  cairo_save(cr);
  cairo_translate(cr, 122, 124);
  cairo_move_to(cr, 0, 0);
  // Four curves trace the right loop and then the left, meeting at the origin. The controls there
  // are opposite, such as (8, 14) arriving and (-8, -14) leaving, so the line runs straight
  // through the crossing without a kink.
  cairo_curve_to(cr, 8, -14, 22, -10, 20, 0);
  cairo_curve_to(cr, 22, 10, 8, 14, 0, 0);
  cairo_curve_to(cr, -8, -14, -22, -10, -20, 0);
  cairo_curve_to(cr, -22, 10, -8, 14, 0, 0);
  cairo_set_line_width(cr, 5);
  Set(cr, kPanel);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Wraps a draw function in another that shrinks it and adds the badge. The base is captured by
// value because the returned function is run later, after this parameter is gone.
std::function<void(Canvas&)> Infinite(std::function<void(Canvas&)> base) {
  return [base](Canvas& c) {
    cairo_save(c.cr);
    cairo_translate(c.cr, 8, 4);
    cairo_scale(c.cr, 0.86, 0.86);
    base(c);
    // Restoring before the badge keeps it the same size and place on each infinite icon. Inside, x
    // maps to 8 + 0.86x, so the centre 80 moves to 76.8 and makes room at the lower right.
    cairo_restore(c.cr);
    InfinityBadge(c);
  };
}

// ---- event tokens ----

void DrawExtraMoves(Canvas& c) {
  Body(
      c, [](cairo_t* t) { cairo_arc(t, 80, 80, 62, 0, 2 * kPi); }, kMint);
  Label(c.cr, "+5", 80, 82, 58, kPanel, Darker(kTeal, 0.3));
  Gloss(c.cr, 58, 52, 18, 9, 0.4);
}

void DrawChainToken(Canvas& c) {
  cairo_t* cr = c.cr;
  DrawHeart(c, kPurple);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    // The link is a circle squashed to 0.65 of its height. The scale is undone before stroking,
    // since the path keeps its shape but the pen would otherwise be flattened too. Link 0 spans x
    // 90 to 122 and link 1 112 to 144, so they overlap by 10.
    cairo_translate(cr, 106 + i * 22, 122 - i * 2);
    cairo_scale(cr, 1.0, 0.65);
    cairo_arc(cr, 0, 0, 16, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 9);
    Set(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    Set(cr, kSteel);
    cairo_stroke(cr);
  }
}

void DrawTrophy(Canvas& c) {
  cairo_t* cr = c.cr;
  // The handles are rings stroked twice, ink at 12 and gold at 6, which leaves 3 px of ink on each
  // side. They precede the cup so that it hides their inner parts.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, 80 + side * 46, 52, 16, 0, 2 * kPi);
    cairo_set_line_width(cr, 12);
    Set(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    Set(cr, kGold);
    cairo_stroke(cr);
  }
  Body(
      c,
      [](cairo_t* t) {
        cairo_move_to(t, 38, 24);
        cairo_line_to(t, 122, 24);
        cairo_curve_to(t, 122, 76, 104, 96, 80, 98);
        cairo_curve_to(t, 56, 96, 38, 76, 38, 24);
        cairo_close_path(t);
      },
      kGold);
  // The stem runs from y 96 to 120, tucked over the cup's foot at 98 and under the base, which
  // starts at 118, so no gap shows between the parts.
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 70, 96, 20, 24, 4); }, Darker(kGold, 0.15), false);
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 44, 118, 72, 24, 8); }, kWood, false);
  StarPath(cr, 80, 56, 18, 8);
  Set(cr, Lighter(kButter, 0.4));
  cairo_fill(cr);
  Gloss(cr, 56, 40, 8, 14, 0.45);
}

void DrawPassPoints(Canvas& c) {
  cairo_t* cr = c.cr;
  // The ribbon tails come before the medal, whose disc reaches down to y 120 and hides their upper
  // ends at 90 and 100.
  for (int side = -1; side <= 1; side += 2) {
    Body(
        c,
        [side](cairo_t* t) {
          cairo_move_to(t, 80 + side * 10, 90);
          cairo_line_to(t, 80 + side * 40, 150);
          cairo_line_to(t, 80 + side * 22, 140);
          cairo_line_to(t, 80 + side * 14, 156);
          cairo_line_to(t, 80 - side * 10, 100);
          cairo_close_path(t);
        },
        side < 0 ? kCoral : kBlue, false);
  }
  Body(
      c, [](cairo_t* t) { cairo_arc(t, 80, 70, 50, 0, 2 * kPi); }, kPurple);
  StarPath(cr, 80, 72, 28, 12);
  Set(cr, kButter);
  cairo_fill(cr);
  Gloss(cr, 62, 48, 14, 8, 0.4);
}

void DrawKey(Canvas& c) {
  cairo_t* cr = c.cr;
  Body(
      c,
      [](cairo_t* t) {
        // The bow, shaft and two bits form one path, so they share a single shadow and one
        // gradient from y 26 to 94. Each cairo_new_sub_path drops the current point, so a piece
        // that begins with an arc is not joined to the one before by a stray line.
        cairo_arc(t, 52, 60, 34, 0, 2 * kPi);
        cairo_new_sub_path(t);
        RoundedRect(t, 70, 52, 76, 18, 6);
        cairo_new_sub_path(t);
        RoundedRect(t, 118, 64, 14, 30, 4);
        cairo_new_sub_path(t);
        RoundedRect(t, 96, 64, 12, 22, 4);
      },
      kGold);
  cairo_arc(cr, 52, 60, 13, 0, 2 * kPi);
  // The hole in the bow is painted, not cut out, so the key stays opaque there over any
  // background.
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kInk);
  cairo_stroke(cr);
  Gloss(cr, 40, 40, 10, 6, 0.5);
}

void DrawDebugBooster(Canvas& c) {
  Body(
      c, [](cairo_t* t) { RoundedRect(t, 24, 24, 112, 112, 26); }, kGrey);
  Label(c.cr, "?", 80, 82, 80, kPanel, kInk);
}

// Behind the item in the tool-buy window: a soft cream disc with a butter rim.
void DrawIconBack(Canvas& c) {
  cairo_t* cr = c.cr;
  // The inset leaves room for the rim. At 340 px, r is 158 and the 8 px stroke reaches 162, so 8
  // px stay clear at each edge.
  const double r = c.w / 2.0 - 12;
  cairo_pattern_t* g = cairo_pattern_create_radial(c.w / 2.0, c.h / 2.0, r * 0.2, c.w / 2.0, c.h / 2.0, r);
  Stop(g, 0, kPanel);
  Stop(g, 1, kCream);
  cairo_arc(cr, c.w / 2.0, c.h / 2.0, r, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern once it is the source, so this only gives
  // up the local one.
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 8);
  Set(cr, kButter);
  cairo_stroke(cr);
}

// ---- the sprite list ----

SpriteDef Icon(const char* name, std::function<void(Canvas&)> draw) {
  // Every icon gets the same canvas because the draw functions use fixed coordinates for 160 px;
  // changing kSize alone would shift them off centre.
  return {std::string("currency/") + name, kSize, kSize, std::move(draw)};
}

// Registration happens while this constant is initialised, so a new icon needs only an entry here.
// Functions that take a colour are wrapped in lambdas, and the backdrop skips Icon because it has
// its own prefix and size.
const bool kRegistered = Register({
    Icon("hard", DrawGem),
    Icon("ad", DrawTicket),
    Icon("star", DrawStar),
    Icon("coin", DrawCoin),
    Icon("life", [](Canvas& c) { DrawHeart(c, kRed); }),
    Icon("preboost1", DrawRocket),
    Icon("preboost2", DrawBomb),
    Icon("preboost3", DrawRainbow),
    Icon("tool1", DrawShovel),
    Icon("tool2", DrawTongs),
    Icon("tool3", DrawHammer),
    Icon("infinitelife", Infinite([](Canvas& c) { DrawHeart(c, kRed); })),
    Icon("extramovestoken", DrawExtraMoves),
    Icon("infinitepreboost1", Infinite(DrawRocket)),
    Icon("infinitepreboost2", Infinite(DrawBomb)),
    Icon("infinitepreboost3", Infinite(DrawRainbow)),
    Icon("chaineventtoken", DrawChainToken),
    Icon("competitioneventscore", DrawTrophy),
    Icon("battlepassscore", DrawPassPoints),
    Icon("debugpreboost4", DrawDebugBooster),
    Icon("eventroomtoken", DrawKey),
    {"economy/tool_buy_icon_back", 340, 340, DrawIconBack},
});

}  // namespace
}  // namespace sprites
