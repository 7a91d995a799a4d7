// The player's profile: the edit button beside a name (a pencil), the built-in avatar
// pictures (a guest's head and shoulders, each with a face colour, hair and badge of its
// own), the social account's item icon and the ring that marks the chosen avatar.

#include "sprite_kit.h"

namespace sprites {
namespace {

void DrawEditButton(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundButton(c, kTeal);
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, k = c.w * 0.2, h = k * 0.34;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -kPi / 4);
  // The body with the tip to the left, the eraser's band to the right.
  cairo_move_to(cr, -k * 1.15, 0);
  cairo_line_to(cr, -k * 0.55, -h);
  cairo_line_to(cr, k * 1.05, -h);
  cairo_line_to(cr, k * 1.05, h);
  cairo_line_to(cr, -k * 0.55, h);
  cairo_close_path(cr);
  Set(cr, kPanel);
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(kTeal, 0.45));
  cairo_stroke(cr);
  RoundedRect(cr, k * 0.7, -h, k * 0.45, 2 * h, h * 0.4);
  Set(cr, kCoral);
  cairo_fill(cr);
  // The lead.
  cairo_move_to(cr, -k * 1.15, 0);
  cairo_line_to(cr, -k * 0.9, -h * 0.42);
  cairo_line_to(cr, -k * 0.9, h * 0.42);
  cairo_close_path(cr);
  Set(cr, kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

struct Guest {
  Rgb badge;
  Rgb skin;
  Rgb hair;
  Rgb shirt;
  int hairStyle;  // 0 short, 1 bun, 2 long, 3 cap, 4 curls, 5 bald with a beard
};

void DrawAvatar(Canvas& c, const Guest& g) {
  cairo_t* cr = c.cr;
  RoundButton(c, g.badge);
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, R = c.w / 2.0 - 12;
  // Keep the portrait inside the badge.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, R - 4, 0, 2 * kPi);
  cairo_clip(cr);
  const double head = R * 0.36, hy = cy - R * 0.08;
  // Shoulders.
  cairo_arc(cr, cx, cy + R * 0.98, R * 0.66, kPi, 2 * kPi);
  FillVertical(cr, cy + R * 0.3, cy + R, Lighter(g.shirt, 0.1), Darker(g.shirt, 0.15));
  // Long hair falls behind the head.
  if (g.hairStyle == 2) {
    RoundedRect(cr, cx - head * 1.15, hy - head * 0.6, head * 2.3, head * 2.2, head * 0.9);
    Set(cr, g.hair);
    cairo_fill(cr);
  }
  if (g.hairStyle == 1) {
    cairo_arc(cr, cx, hy - head * 1.15, head * 0.45, 0, 2 * kPi);
    Set(cr, g.hair);
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, hy, head, 0, 2 * kPi);
  Set(cr, g.skin);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(g.skin, 0.3));
  cairo_stroke(cr);
  Set(cr, g.hair);
  switch (g.hairStyle) {
    case 3:  // a cap with its peak
      cairo_arc(cr, cx, hy - head * 0.15, head * 1.02, kPi, 2 * kPi);
      cairo_fill(cr);
      RoundedRect(cr, cx - head * 0.2, hy - head * 0.3, head * 1.45, head * 0.28, head * 0.14);
      cairo_fill(cr);
      break;
    case 4:  // curls all round the top
      for (int i = 0; i < 7; ++i) {
        const double a = kPi + kPi * i / 6.0;
        cairo_arc(cr, cx + std::cos(a) * head * 0.92, hy + std::sin(a) * head * 0.92, head * 0.32, 0, 2 * kPi);
        cairo_fill(cr);
      }
      break;
    case 5:  // a beard under the smile
      cairo_arc(cr, cx, hy + head * 0.35, head * 0.75, 0.15, kPi - 0.15);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    default:  // a fringe
      cairo_arc(cr, cx, hy - head * 0.05, head * 1.02, kPi * 1.02, kPi * 1.98);
      cairo_curve_to(cr, cx + head * 0.6, hy - head * 0.35, cx - head * 0.2, hy - head * 0.2, cx - head * 1.0,
                     hy - head * 0.1);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
  }
  SmilingFace(cr, cx, hy + head * 0.1, head * 0.75, kInk);
  // Rosy cheeks.
  for (double dx : {-0.55, 0.55}) {
    cairo_arc(cr, cx + dx * head, hy + head * 0.3, head * 0.14, 0, 2 * kPi);
    Set(cr, kCoral, 0.35);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The social account's item while no picture of the account is at hand: a guest's
// silhouette with a small cloud.
void DrawSocialAvatar(Canvas& c) {
  cairo_t* cr = c.cr;
  RoundButton(c, kBlue);
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 5, s = c.w * 0.32;
  Set(cr, kPanel);
  cairo_arc(cr, cx, cy - s * 0.25, s * 0.38, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy + s * 0.9, s * 0.75, kPi, 2 * kPi);
  cairo_fill(cr);
  Set(cr, Lighter(kBlue, 0.6));
  cairo_arc(cr, cx + s * 0.62, cy - s * 0.78, s * 0.22, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, cx + s * 0.9, cy - s * 0.7, s * 0.18, 0, 2 * kPi);
  cairo_fill(cr);
  RoundedRect(cr, cx + s * 0.42, cy - s * 0.72, s * 0.68, s * 0.22, s * 0.11);
  cairo_fill(cr);
}

// A butter ring with a soft glow around the chosen avatar.
void DrawSelection(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, R = c.w / 2.0 - 8;
  cairo_arc(cr, cx, cy, R - 4, 0, 2 * kPi);
  cairo_set_line_width(cr, 16);
  Set(cr, kButter, 0.35);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, R - 6, 0, 2 * kPi);
  cairo_set_line_width(cr, 9);
  Set(cr, kButter);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, R - 6, 0, 2 * kPi);
  cairo_set_line_width(cr, 2);
  Set(cr, Darker(kButter, 0.35));
  cairo_stroke(cr);
}

const Rgb kSkinLight = Hex(0xF7D2B0), kSkinMid = Hex(0xE0A97E), kSkinDark = Hex(0x9C6644);

const bool kRegistered = Register({
    {"profile/button_edit", 128, 128, DrawEditButton},
    {"profile/avatar_0", 200, 200,
     [](Canvas& c) {
       DrawAvatar(c, {kTeal, kSkinLight, kDarkWood, kCoral, 0});
     }},
    {"profile/avatar_1", 200, 200,
     [](Canvas& c) {
       DrawAvatar(c, {kCoral, kSkinMid, kInk, kMint, 1});
     }},
    {"profile/avatar_2", 200, 200,
     [](Canvas& c) {
       DrawAvatar(c, {kButter, kSkinLight, Hex(0xC8553D), kBlue, 2});
     }},
    {"profile/avatar_3", 200, 200,
     [](Canvas& c) {
       DrawAvatar(c, {kMint, kSkinDark, kCoral, kTeal, 3});
     }},
    {"profile/avatar_4", 200, 200,
     [](Canvas& c) {
       DrawAvatar(c, {kBlue, kSkinDark, kInk, kButter, 4});
     }},
    {"profile/avatar_5", 200, 200,
     [](Canvas& c) {
       DrawAvatar(c, {kWood, kSkinMid, Hex(0x8A8A8A), kGreen, 5});
     }},
    {"profile/avatar_social", 200, 200, DrawSocialAvatar},
    {"profile/selection", 220, 220, DrawSelection},
});

}  // namespace
}  // namespace sprites
