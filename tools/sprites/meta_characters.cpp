// The home scene's people and the pet duck, drawn in parts for their rigs
// (content/templates/meta/characters/): a head from the front and from the back, a
// body, two arms and two legs, at 100 px per metre from the home camera's tilt; and
// portraits of each for the dialog window (a plain, a happy, a sad and a surprised
// face). Redorev keeps the look of the host beside the level's windows: paper cap,
// moustache, teal shirt under a cream apron.
//
// Sections:
//   the people        who they are: skin, hair, hat and clothes of each
//   heads             hair behind and in front, hats, faces from the front and the back
//   body, arms, legs  the rig's other parts, and the dialog portraits
//   the duck          body, head, wing, foot, ripple and portrait
//   the sprite list   each person's parts and portraits, then the duck's

#include <string>

#include "meta_art.h"

namespace sprites {
namespace {

// ---- the people ----

enum class Hair { Short, Swept, Bob, Ponytail, Long, Bun, Curly };
// Chosen apart from the hair style; HatOn turns each value into a shape, and None draws nothing.
enum class Hat { None, PaperCap, Cap, Bow };

// The parts of a person are drawn separately, and this record is what makes them match: the head
// reads skin, hair and hat, the body and arms the shirt, the legs the legs and shoes. It holds
// plain values only, so the table below can be constexpr.
struct Person {
  const char* id;
  Rgb skin, hair;
  Hair hairStyle;
  Hat hat;
  // Read only when there is a hat; the rows with Hat::None fill it with kInk as a placeholder to
  // keep the order of the fields.
  Rgb hatColor;
  // DrawPersonLeg paints the whole leg in the legs colour, so the rows with a skirt repeat their
  // skin colour here to get bare legs.
  Rgb shirt, legs, shoes;
  bool skirt;  // a skirt or dress over bare legs, else trousers
  // The apron flag also brings the bow tie on the body and the bib in the portrait.
  bool moustache, glasses, apron;
};

// The rows are filled by position, so a new field in Person has to be added in the same place in
// each of them. The id becomes the folder of the person's sprites, and one more row is enough to
// get a full set of parts and portraits.
constexpr Person kPeople[] = {
    {"Redorev", Hex(0xF6C9A0), Hex(0x5A3A28), Hair::Short, Hat::PaperCap, kCoral, kTeal, Hex(0x3D4A5C), Hex(0x3B2A20),
     false, true, false, true},
    {"Alex", Hex(0xF1C7A5), Hex(0x7A4A2A), Hair::Swept, Hat::None, kInk, Hex(0x4FA3E3), Hex(0x34507A), Hex(0xF0F0F0),
     false, false, false, false},
    {"Amelia", Hex(0xF6D2B4), Hex(0xB5482F), Hair::Long, Hat::None, kInk, kCoral, Hex(0xF6D2B4), Hex(0x8E3B46), true,
     false, false, false},
    {"Sophie", Hex(0xF8D9BF), Hex(0xE3B54E), Hair::Bob, Hat::Bow, Hex(0x9B5BD4), Hex(0x9B5BD4), Hex(0xF8D9BF),
     Hex(0x2BA59B), true, false, true, false},
    {"CitizenGirl1", Hex(0xD9A47E), Hex(0x3A2A22), Hair::Ponytail, Hat::None, kInk, kButter, Hex(0x4C6FA0),
     Hex(0xF0685A), false, false, false, false},
    {"CitizenMan1", Hex(0x8D5A3B), Hex(0x241A16), Hair::Short, Hat::Cap, Hex(0x5CC45A), Hex(0x4E8A5E), Hex(0xC2A477),
     Hex(0x3B2A20), false, false, true, false},
    {"CitizenWoman1", Hex(0xC68E65), Hex(0x2B2222), Hair::Bun, Hat::None, kInk, Hex(0xF59BB8), Hex(0xC68E65),
     Hex(0x6E4227), true, false, false, false},
    {"Guest1", Hex(0xE0AC7E), Hex(0x4A3426), Hair::Short, Hat::Cap, kCoral, Hex(0x8B95A1), Hex(0x2F3B52), Hex(0x6E4227),
     false, false, false, false},
    {"Guest2", Hex(0xF1C7A5), Hex(0x1F1A1A), Hair::Bob, Hat::None, kInk, kTeal, Hex(0xF1C7A5), Hex(0x3B2A20), true,
     false, false, false},
    {"Guest3", Hex(0xEDBB94), Hex(0xB9B4AE), Hair::Curly, Hat::None, kInk, Hex(0x9A6A44), Hex(0x4A4A52), Hex(0x2A2A2A),
     false, true, true, false},
    // The train's dining-car waitress: a conductor's cap over a ponytail, a navy uniform
    // dress under a cream apron.
    {"Lily", Hex(0xF3CBA8), Hex(0x8A4B2D), Hair::Ponytail, Hat::Cap, Hex(0x2F4A7A), Hex(0x2F4A7A), Hex(0xF3CBA8),
     Hex(0x2A2A2A), true, false, false, true},
};

// ---- heads ----

// The hair behind the face: long hair, ponytails and buns show around it.
void HairBehind(cairo_t* cr, const Person& p, double cx, double cy, double r) {
  // Used for the front view only, before the ears and face that cover its middle. All sizes are
  // multiples of r, so the same code serves the small head sprite and the large portrait.
  Set(cr, p.hair);
  switch (p.hairStyle) {
    // The width of 2.24 r leaves 0.12 r of hair showing beside the face on each side. Long hair
    // runs from 0.6 r above the centre to 1.4 r below it, the bob from 0.8 r above to 0.8 r below.
    case Hair::Long: RoundedRect(cr, cx - r * 1.12, cy - r * 0.6, r * 2.24, r * 2.0, r * 0.7); break;
    case Hair::Bob: RoundedRect(cr, cx - r * 1.12, cy - r * 0.8, r * 2.24, r * 1.6, r * 0.6); break;
    case Hair::Ponytail: OvalPath(cr, cx + r * 1.05, cy + r * 0.1, r * 0.3, r * 0.6); break;
    case Hair::Bun: cairo_arc(cr, cx, cy - r * 1.05, r * 0.42, 0, 2 * kPi); break;
    // Short, swept and curly hair has nothing behind the face, so the function leaves before the
    // shared fill, which would find no shape of its own.
    default: return;
  }
  cairo_fill_preserve(cr);
  Outline(cr, r * 0.09);
}

// The hair over the top of the face, front view.
void HairFront(cairo_t* cr, const Person& p, double cx, double cy, double r) {
  // Clears any leftover path, so that the shape filled at the end holds nothing but hair.
  cairo_new_path(cr);
  switch (p.hairStyle) {
    case Hair::Curly:
      for (int i = 0; i < 7; ++i) {
        // Seven curls in steps of 30 degrees from kPi to 2 * kPi, which runs over the top of the
        // head from the left ear to the right.
        const double a = kPi + i * kPi / 6;
        // cairo_arc joins itself to the current point with a line; a new subpath for each curl
        // keeps such lines out of the outline.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.85, r * 0.3, 0, 2 * kPi);
      }
      break;
    case Hair::Swept:
      // The first curve goes over the crown, the second comes back along the hairline to the
      // starting point, so the fill is the band between them. The other two curved styles below
      // are built the same way.
      cairo_move_to(cr, cx - r * 1.02, cy - r * 0.05);
      cairo_curve_to(cr, cx - r * 1.1, cy - r * 1.2, cx + r * 0.9, cy - r * 1.4, cx + r * 1.02, cy - r * 0.2);
      cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.7, cx - r * 0.2, cy - r * 0.45, cx - r * 1.02, cy - r * 0.05);
      break;
    case Hair::Bob:
    case Hair::Long:
      cairo_move_to(cr, cx - r * 1.04, cy + r * 0.1);
      cairo_curve_to(cr, cx - r * 1.1, cy - r * 1.3, cx + r * 1.1, cy - r * 1.3, cx + r * 1.04, cy + r * 0.1);
      cairo_curve_to(cr, cx + r * 0.7, cy - r * 0.3, cx - r * 0.7, cy - r * 0.3, cx - r * 1.04, cy + r * 0.1);
      break;
    // Short hair, ponytails and buns share this cap. It ends 0.15 r above the centre of the face,
    // while the bob and long hair come down to 0.1 r below it.
    default:
      cairo_move_to(cr, cx - r * 1.0, cy - r * 0.15);
      cairo_curve_to(cr, cx - r * 1.0, cy - r * 1.25, cx + r * 1.0, cy - r * 1.25, cx + r * 1.0, cy - r * 0.15);
      cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.55, cx - r * 0.6, cy - r * 0.55, cx - r * 1.0, cy - r * 0.15);
      break;
  }
  Set(cr, p.hair);
  cairo_fill_preserve(cr);
  Outline(cr, r * 0.08);
}

void HatOn(cairo_t* cr, const Person& p, double cx, double cy, double r, bool front) {
  const double lw = r * 0.08;
  switch (p.hat) {
    case Hat::PaperCap: {
      // capY is the upper edge of the coloured band. The paper crown ends at capY + 0.12 r,
      // halfway down the 0.24 r band, so the band painted after it hides the crown's lower edge.
      const double capY = cy - r * 0.62;
      cairo_move_to(cr, cx - r * 0.95, capY + r * 0.12);
      cairo_curve_to(cr, cx - r * 0.9, capY - r * 0.6, cx + r * 0.9, capY - r * 0.6, cx + r * 0.95, capY + r * 0.12);
      cairo_close_path(cr);
      FillVertical(cr, capY - r * 0.5, capY + r * 0.12, kPanel, Darker(kCream, 0.08), true);
      Outline(cr, lw);
      RoundedRect(cr, cx - r * 0.98, capY, r * 1.96, r * 0.24, r * 0.1);
      Set(cr, p.hatColor);
      cairo_fill_preserve(cr);
      Outline(cr, lw);
      if (front) {
        cairo_arc(cr, cx, capY - r * 0.2, r * 0.1, 0, 2 * kPi);
        Set(cr, kButter);
        cairo_fill_preserve(cr);
        Outline(cr, lw * 0.7);
      }
      break;
    }
    case Hat::Cap:
      // The upper half of a circle; closing the path adds the straight lower edge. From the front
      // the brim is centred on that edge and covers it, while from the back the edge stays
      // visible.
      cairo_arc(cr, cx, cy - r * 0.35, r * 0.98, kPi, 2 * kPi);
      cairo_close_path(cr);
      FillVertical(cr, cy - r * 1.35, cy - r * 0.35, Lighter(p.hatColor, 0.15), p.hatColor, true);
      Outline(cr, lw);
      if (front) {
        OvalPath(cr, cx, cy - r * 0.35, r * 0.95, r * 0.2);
        Set(cr, Darker(p.hatColor, 0.2));
        cairo_fill_preserve(cr);
        Outline(cr, lw);
      }
      break;
    case Hat::Bow:
      // Two triangles, one per side, that share a corner at the knot, up and to the right of the
      // face's centre.
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + r * 0.55, cy - r * 0.85);
        cairo_line_to(cr, cx + r * 0.55 + side * r * 0.38, cy - r * 1.08);
        cairo_line_to(cr, cx + r * 0.55 + side * r * 0.38, cy - r * 0.62);
        cairo_close_path(cr);
        Set(cr, p.hatColor);
        cairo_fill_preserve(cr);
        Outline(cr, lw * 0.8);
      }
      break;
    case Hat::None: break;
  }
}

// A head centred at (cx, cy) with face radius r, from the front or from the back.
// The face a portrait wears: brows and mouth change with the feeling.
enum class Face { Normal, Happy, Sad, Surprised };

// Everything is painted from back to front: hair behind, ears, face, hair in front, features, hat.
// The back view shares the ears and the head oval, then takes its own branch and returns, so face
// has no effect there.
void HeadAt(cairo_t* cr, const Person& p, double cx, double cy, double r, bool front, Face face = Face::Normal) {
  const double lw = r * 0.09;
  if (front) HairBehind(cr, p, cx, cy, r);
  for (int side = -1; side <= 1; side += 2) {
    OvalPath(cr, cx + side * r * 0.98, cy + r * 0.08, r * 0.17, r * 0.22);
    Set(cr, Darker(p.skin, 0.1));
    cairo_fill_preserve(cr);
    Outline(cr, lw * 0.8);
  }
  OvalPath(cr, cx, cy, r, r * 0.96);
  // The inner circle is shifted up and to the left of the outer one, which puts the highlight on
  // that side.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r * 1.1);
  Stop(g, 0, Lighter(p.skin, 0.2));
  Stop(g, 1, Darker(p.skin, 0.1));
  FillWith(cr, g, true);
  Outline(cr, lw);
  if (!front) {
    // The back of the head: hair over all of it but the neck.
    cairo_save(cr);
    OvalPath(cr, cx, cy, r, r * 0.96);
    cairo_clip(cr);
    // The clip holds the hair inside the head. The rectangle starts 1.1 r above the centre: with
    // short hair its height of 1.7 r ends at 0.6 r below, leaving skin at the nape, while 2.3 r
    // ends at 1.2 r, past the oval's lower edge at 0.96 r, and covers it all.
    cairo_rectangle(cr, cx - r * 1.1, cy - r * 1.1, r * 2.2, r * (p.hairStyle == Hair::Short ? 1.7 : 2.3));
    Set(cr, p.hair);
    cairo_fill(cr);
    cairo_restore(cr);
    // The hair has painted over the inner half of the first outline, so the oval is drawn again.
    // This waits for the restore, because the clip would cut off the outer half of the line.
    OvalPath(cr, cx, cy, r, r * 0.96);
    Outline(cr, lw);
    // Only these three styles show a shape of their own from behind. Each branch just builds the
    // path; the colour, a shade darker to stand out from the hair under it, and the outline are
    // shared.
    if (p.hairStyle == Hair::Long || p.hairStyle == Hair::Ponytail || p.hairStyle == Hair::Bun) {
      if (p.hairStyle == Hair::Long)
        RoundedRect(cr, cx - r * 0.9, cy, r * 1.8, r * 1.1, r * 0.5);
      else if (p.hairStyle == Hair::Ponytail)
        OvalPath(cr, cx, cy + r * 0.75, r * 0.28, r * 0.5);
      else
        cairo_arc(cr, cx, cy - r * 0.5, r * 0.42, 0, 2 * kPi);
      Set(cr, Darker(p.hair, 0.1));
      cairo_fill_preserve(cr);
      Outline(cr, lw * 0.8);
    }
    HatOn(cr, p, cx, cy, r, false);
    return;
  }
  HairFront(cr, p, cx, cy, r);
  // Eyes, brows, cheeks and a smile.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * r * 0.36, ey = cy + r * 0.05;
    OvalPath(cr, ex, ey, r * 0.1, r * 0.14);
    Set(cr, kInk);
    cairo_fill(cr);
    // The offset is not multiplied by side, so both glints sit up and to the right in the eye, as
    // from a single light.
    cairo_arc(cr, ex + r * 0.03, ey - r * 0.05, r * 0.035, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    // Sad brows rise towards the middle, surprised ones sit high.
    const double inner = face == Face::Sad ? -0.1 : 0.0, lift = face == Face::Surprised ? -0.1 : 0.0;
    cairo_move_to(cr, ex - r * 0.15, ey - r * (0.28 - lift + (side < 0 ? 0.0 : inner)));
    cairo_line_to(cr, ex + r * 0.15, ey - r * (0.3 - lift + (side < 0 ? inner : 0.0)));
    // For the surprised face lift is -0.1 and is subtracted in the heights above, so the outer end
    // of a brow goes from 0.28 r to 0.38 r above the eye.
    cairo_set_line_width(cr, r * 0.08);
    Set(cr, Darker(p.hair, 0.2));
    cairo_stroke(cr);
    OvalPath(cr, cx + side * r * 0.62, cy + r * 0.38, r * 0.16, r * 0.1);
    Set(cr, kCoral, 0.35);
    cairo_fill(cr);
    // The lenses come after the eye and brow of the same side so that the frame lies over them.
    if (p.glasses) {
      cairo_arc(cr, ex, ey, r * 0.24, 0, 2 * kPi);
      cairo_set_line_width(cr, r * 0.07);
      Set(cr, kInk);
      cairo_stroke(cr);
    }
  }
  if (p.glasses) {
    // The bridge spans exactly the gap between the lenses: the eyes are 0.36 r from the middle and
    // a lens has a radius of 0.24 r, which leaves 0.12 r on each side. Move the eyes or resize the
    // lenses and these ends must change too.
    cairo_move_to(cr, cx - r * 0.12, cy + r * 0.02);
    cairo_line_to(cr, cx + r * 0.12, cy + r * 0.02);
    cairo_set_line_width(cr, r * 0.07);
    Set(cr, kInk);
    cairo_stroke(cr);
  }
  if (p.moustache) {
    // Both halves go into one path, the right one a mirror image of the left through side, and are
    // filled together after the loop.
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, cx, cy + r * 0.4);
      cairo_curve_to(cr, cx + side * r * 0.2, cy + r * 0.25, cx + side * r * 0.5, cy + r * 0.35, cx + side * r * 0.55,
                     cy + r * 0.52);
      cairo_curve_to(cr, cx + side * r * 0.35, cy + r * 0.5, cx + side * r * 0.15, cy + r * 0.55, cx, cy + r * 0.5);
      cairo_close_path(cr);
    }
    Set(cr, Darker(p.hair, p.hairStyle == Hair::Curly ? 0.0 : 0.1));
    cairo_fill(cr);
  }
  // Each case leaves a path for the shared stroke after the switch. The happy mouth is also filled
  // first, with the path kept, so that it too gets its edge from that stroke.
  switch (face) {
    // Angles grow clockwise on screen, so 0.15 to 0.85 of kPi is the lower part of the circle: a
    // smile. Its ends lie about 0.55 r below the centre, right at the lower edge of a moustache.
    case Face::Normal: cairo_arc(cr, cx, cy + r * 0.45, r * 0.22, kPi * 0.15, kPi * 0.85); break;
    case Face::Happy:
      // An open laugh.
      cairo_move_to(cr, cx - r * 0.26, cy + r * 0.5);
      cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.82, cx + r * 0.2, cy + r * 0.82, cx + r * 0.26, cy + r * 0.5);
      cairo_close_path(cr);
      Set(cr, Hex(0x9E3B33));
      cairo_fill_preserve(cr);
      break;
    // Going backwards from -0.2 to -0.8 of kPi passes over the top of the circle, so the mouth
    // arches upwards. Plain cairo_arc would take the long way round through the bottom.
    case Face::Sad: cairo_arc_negative(cr, cx, cy + r * 0.78, r * 0.2, -kPi * 0.2, -kPi * 0.8); break;
    case Face::Surprised: OvalPath(cr, cx, cy + r * 0.6, r * 0.1, r * 0.13); break;
  }
  cairo_set_line_width(cr, r * 0.08);
  Set(cr, Hex(0x9E3B33));
  cairo_stroke(cr);
  // The hat comes last, since it has to lie over the front hair.
  HatOn(cr, p, cx, cy, r, true);
}

// The head sprites: the face's centre a little below the middle, the neck at the bottom.
void DrawPersonHead(Canvas& c, const Person& p, bool front) {
  // At the registered 60 by 64 this gives a centre of (30, 35.8) and a radius of 21.6. The ears
  // reach 1.15 r, about 24.8, to each side and so stay within the half width of 30.
  HeadAt(c.cr, p, c.w / 2.0, c.h * 0.56, c.w * 0.36, front);
}

// ---- body, arms, legs ----

// Shoulders to hips; the hips (trousers or a skirt) cover the tops of the legs.
void DrawPersonBody(Canvas& c, const Person& p) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, lw = 2.5;
  // The line where shirt and hips meet, at y = 51.8 for a height of 72. The hips start 6 or 8 px
  // above it and the torso ends 2 px below it, so the two overlap and no gap can show.
  const double hipY = h * 0.72;
  // Hips or skirt.
  if (p.skirt) {
    cairo_move_to(cr, w * 0.24, hipY - 6);
    cairo_line_to(cr, w * 0.76, hipY - 6);
    cairo_line_to(cr, w * 0.9, h - 2);
    cairo_line_to(cr, w * 0.1, h - 2);
    cairo_close_path(cr);
    // The skirt takes the shirt's colour, so the two read as one dress.
    FillVertical(cr, hipY, h, p.shirt, Darker(p.shirt, 0.2), true);
  } else {
    RoundedRect(cr, w * 0.22, hipY - 8, w * 0.56, h - hipY + 4, 6);
    FillVertical(cr, hipY, h, p.legs, Darker(p.legs, 0.15), true);
  }
  Outline(cr, lw);
  // The neck, then the torso.
  RoundedRect(cr, w * 0.42, 0, w * 0.16, h * 0.2, 4);
  // The neck is drawn to 0.2 h, but the torso painted next begins at 0.1 h in the middle and hides
  // its lower half.
  Set(cr, Darker(p.skin, 0.08));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_move_to(cr, w * 0.2, hipY + 2);
  cairo_curve_to(cr, w * 0.08, h * 0.3, w * 0.2, h * 0.12, w * 0.5, h * 0.1);
  cairo_curve_to(cr, w * 0.8, h * 0.12, w * 0.92, h * 0.3, w * 0.8, hipY + 2);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.1, hipY, Lighter(p.shirt, 0.15), Darker(p.shirt, 0.12), true);
  Outline(cr, lw);
  // A collar.
  cairo_move_to(cr, w * 0.4, h * 0.12);
  cairo_line_to(cr, w * 0.5, h * 0.24);
  cairo_line_to(cr, w * 0.6, h * 0.12);
  Set(cr, Lighter(p.shirt, 0.4));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (p.apron) {
    cairo_move_to(cr, w * 0.32, h * 0.3);
    cairo_line_to(cr, w * 0.68, h * 0.3);
    cairo_line_to(cr, w * 0.72, h - 4);
    cairo_line_to(cr, w * 0.28, h - 4);
    cairo_close_path(cr);
    FillVertical(cr, h * 0.3, h, kPanel, Darker(kCream, 0.05), true);
    Outline(cr, 2);
    cairo_move_to(cr, w * 0.3, h * 0.55);
    cairo_line_to(cr, w * 0.7, h * 0.55);
    Set(cr, kCoral);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // His bow tie.
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, w * 0.5, h * 0.2);
      cairo_line_to(cr, w * 0.5 + side * w * 0.1, h * 0.15);
      cairo_line_to(cr, w * 0.5 + side * w * 0.1, h * 0.26);
      cairo_close_path(cr);
      Set(cr, kCoral);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
    }
  } else if (!p.skirt) {
    // The belt is for trousers without an apron: a dress has none, and the apron would cover it.
    // It is drawn last because the torso reaches 2 px below hipY and would hide it.
    cairo_rectangle(cr, w * 0.22, hipY - 6, w * 0.56, 4);
    Set(cr, Darker(p.legs, 0.4));
    cairo_fill(cr);
  }
}

// A sleeve and a hand hanging from the shoulder at the top.
void DrawPersonArm(Canvas& c, const Person& p) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // At 20 by 54 the sleeve ends near y = 35 and the forearm starts at 27, so they overlap. The
  // forearm is 4 px narrower and painted over the sleeve, and the hand in turn covers the
  // forearm's end.
  RoundedRect(cr, 2, 2, w - 4, h * 0.62, w * 0.45);
  FillVertical(cr, 0, h * 0.62, Lighter(p.shirt, 0.1), Darker(p.shirt, 0.15), true);
  Outline(cr, 2);
  RoundedRect(cr, 4, h * 0.5, w - 8, h * 0.36, w * 0.4);
  Set(cr, p.skin);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  // The radius is 0.4 w and the centre lies that far plus 2 px above the bottom, so the hand and
  // its outline stay inside the sprite: 54 - 8 - 2 = 44, with the lowest point at 52.
  cairo_arc(cr, w / 2, h - w * 0.4 - 2, w * 0.4, 0, 2 * kPi);
  Set(cr, p.skin);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

// A leg from the hip down to its shoe.
void DrawPersonLeg(Canvas& c, const Person& p) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The leg starts at the very top of the sprite without a margin, because the body's hips are
  // meant to cover that end.
  RoundedRect(cr, 3, 0, w - 6, h - 10, 6);
  FillVertical(cr, 0, h, Lighter(p.legs, 0.08), Darker(p.legs, 0.15), true);
  Outline(cr, 2);
  if (p.skirt) {
    // A sock, for bare legs only. It ends at h - 14, where the shoe begins, so the two meet
    // without skin between them.
    cairo_rectangle(cr, 4, h - 24, w - 8, 10);
    Set(cr, kPanel);
    cairo_fill(cr);
  }
  RoundedRect(cr, 1, h - 14, w - 2, 12, 5);
  FillVertical(cr, h - 14, h, Lighter(p.shoes, 0.15), p.shoes, true);
  Outline(cr, 2);
}

void DrawPortrait(Canvas& c, const Person& p, Face face = Face::Normal) {
  cairo_t* cr = c.cr;
  // The badge is drawn before the clip so that its rim stays whole; its colour mixes the shirt
  // with cream, so each person gets a matching one.
  IconBadge(c, Mix(p.shirt, kCream, 0.65));
  cairo_save(cr);
  // The figure is cut to a circle just inside the badge: at 256 px the radius is 117.8 - 2 =
  // 115.8. The shoulders and bib run down to the sprite's edge or past it, and rely on this clip
  // for their lower edge.
  cairo_arc(cr, c.w / 2.0, c.h / 2.0, c.w * 0.46 - 2, 0, 2 * kPi);
  cairo_clip(cr);
  // Shoulders under the head.
  const double cx = c.w / 2.0;
  cairo_move_to(cr, cx - 100, c.h);
  cairo_curve_to(cr, cx - 100, c.h - 60, cx - 60, c.h - 76, cx, c.h - 78);
  cairo_curve_to(cr, cx + 60, c.h - 76, cx + 100, c.h - 60, cx + 100, c.h);
  cairo_close_path(cr);
  FillVertical(cr, c.h - 80, c.h, Lighter(p.shirt, 0.15), Darker(p.shirt, 0.1), true);
  Outline(cr, 5);
  if (p.apron) {
    RoundedRect(cr, cx - 46, c.h - 50, 92, 60, 8);
    Set(cr, kPanel);
    cairo_fill_preserve(cr);
    Outline(cr, 4);
  }
  // At 256 px the head has a radius of 64 around y = 120.3, so the chin comes down to about 181.8,
  // past the top of the shoulders at 178. The overlap is why no neck is drawn and why the head
  // comes after the shoulders.
  HeadAt(cr, p, cx, c.h * 0.47, c.w * 0.25, true, face);
  // Drops the clip, and with it the round line caps that HeadAt has set.
  cairo_restore(cr);
}

// ---- the duck ----
// Side on, facing right.

constexpr Rgb kDuckWhite = Hex(0xFFFBF0);
// Shared by the beak, the leg and the foot.
constexpr Rgb kDuckBeak = Hex(0xF59A3A);

void DrawDuckBody(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The outline starts at the tip of the tail, follows the back to the breast and returns under
  // the belly to the same point.
  cairo_move_to(cr, w * 0.06, h * 0.3);
  cairo_curve_to(cr, w * 0.2, h * 0.45, w * 0.3, h * 0.2, w * 0.6, h * 0.25);
  cairo_curve_to(cr, w * 0.98, h * 0.3, w * 0.98, h * 0.95, w * 0.55, h * 0.95);
  cairo_curve_to(cr, w * 0.2, h * 0.95, w * 0.04, h * 0.7, w * 0.06, h * 0.3);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.2, h, kDuckWhite, Hex(0xE9DCC4), true);
  Outline(cr, 2.5);
}

void DrawDuckHead(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The neck is painted first so that the round head hides its upper end; it runs to the bottom of
  // the sprite, where it meets the body.
  RoundedRect(cr, w * 0.3, h * 0.5, w * 0.3, h * 0.5, 6);
  Set(cr, kDuckWhite);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  // The radius comes from the width and the centre's height from h, so the shape relies on nearly
  // square proportions. At 28 by 30 the centre is (12.6, 12) and the radius 8.4.
  cairo_arc(cr, w * 0.45, h * 0.4, w * 0.3, 0, 2 * kPi);
  FillVertical(cr, h * 0.1, h * 0.7, kDuckWhite, Hex(0xEFE4CF), true);
  Outline(cr, 2.5);
  // The beak's root at 0.68 w lies inside the head, whose right edge is at 0.75 w, so no gap opens
  // between them.
  cairo_move_to(cr, w * 0.68, h * 0.36);
  cairo_curve_to(cr, w * 0.9, h * 0.32, w * 1.0, h * 0.44, w * 0.96, h * 0.5);
  cairo_curve_to(cr, w * 0.86, h * 0.54, w * 0.74, h * 0.52, w * 0.68, h * 0.5);
  cairo_close_path(cr);
  Set(cr, kDuckBeak);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_arc(cr, w * 0.55, h * 0.32, w * 0.05, 0, 2 * kPi);
  Set(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, w * 0.56, h * 0.3, w * 0.018, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  OvalPath(cr, w * 0.5, h * 0.48, w * 0.07, h * 0.04);
  Set(cr, kCoral, 0.4);
  cairo_fill(cr);
}

void DrawDuckWing(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  cairo_move_to(cr, w * 0.1, h * 0.2);
  cairo_curve_to(cr, w * 0.6, h * 0.0, w * 1.0, h * 0.5, w * 0.95, h * 0.9);
  cairo_curve_to(cr, w * 0.6, h * 0.95, w * 0.1, h * 0.7, w * 0.1, h * 0.2);
  cairo_close_path(cr);
  // Both shades are darker than the matching ones of the body, so the wing stands out against it.
  FillVertical(cr, 0, h, Hex(0xF3E9D6), Hex(0xDCCDB0), true);
  Outline(cr, 2);
}

void DrawDuckFoot(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // The leg is a plain stroke; the web painted after it covers its lower end.
  cairo_move_to(cr, w * 0.45, 0);
  cairo_line_to(cr, w * 0.45, h * 0.6);
  cairo_set_line_width(cr, 3);
  Set(cr, kDuckBeak);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.2, h * 0.6);
  cairo_line_to(cr, w * 0.95, h * 0.65);
  cairo_line_to(cr, w * 0.8, h * 0.95);
  cairo_line_to(cr, w * 0.15, h * 0.95);
  cairo_close_path(cr);
  Set(cr, kDuckBeak);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
}

// Rings on the water round the swimming duck.
void DrawDuckRipple(Canvas& c) {
  cairo_t* cr = c.cr;
  for (int i = 0; i < 2; ++i) {
    // At 80 by 26 the outer ring has radii of 38.4 and 11.4. Half the 3 px line brings that to
    // 39.9 and 12.9, just within the half sizes of 40 and 13, so there is no room for a third ring
    // or a thicker line.
    OvalPath(cr, c.w / 2.0, c.h / 2.0, c.w * (0.3 + 0.18 * i), c.h * (0.26 + 0.18 * i));
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7 - 0.3 * i);
    cairo_stroke(cr);
  }
}

void DrawDuckPortrait(Canvas& c) {
  IconBadge(c, Hex(0xBFE6F0));
  // Three times the registered 28 by 30 of the head sprite, so DrawDuckHead keeps its proportions.
  // The line widths in it are fixed, so the outlines come out finer against the head than in the
  // small sprite.
  Canvas head(84, 90);
  DrawDuckHead(head);
  PaintFitted(c.cr, head, 30, 24, 196, 196);
}

// ---- the sprite list ----

const bool kRegistered = [] {
  std::vector<SpriteDef> defs;
  // The loop must go by reference. The lambdas capture p by reference and outlive the loop, which
  // works because p names an element of the static table; with a copy per turn they would be left
  // with a dead object.
  for (const Person& p : kPeople) {
    const std::string base = std::string("meta/characters/") + p.id + "/";
    defs.push_back({base + "head", 60, 64, [&p](Canvas& c) { DrawPersonHead(c, p, true); }});
    defs.push_back({base + "head_back", 60, 64, [&p](Canvas& c) { DrawPersonHead(c, p, false); }});
    defs.push_back({base + "body", 64, 72, [&p](Canvas& c) { DrawPersonBody(c, p); }});
    // Left and right limbs are the same picture under two names, because the shape is symmetrical
    // and each part of the rig has its own sprite.
    defs.push_back({base + "arm_left", 20, 54, [&p](Canvas& c) { DrawPersonArm(c, p); }});
    defs.push_back({base + "arm_right", 20, 54, [&p](Canvas& c) { DrawPersonArm(c, p); }});
    defs.push_back({base + "leg_left", 24, 66, [&p](Canvas& c) { DrawPersonLeg(c, p); }});
    defs.push_back({base + "leg_right", 24, 66, [&p](Canvas& c) { DrawPersonLeg(c, p); }});
    // Without a face argument the portrait wears Face::Normal; the next three differ from it only
    // in the feeling.
    defs.push_back({base + "portrait", 256, 256, [&p](Canvas& c) { DrawPortrait(c, p); }});
    defs.push_back({base + "portrait_happy", 256, 256, [&p](Canvas& c) { DrawPortrait(c, p, Face::Happy); }});
    defs.push_back({base + "portrait_sad", 256, 256, [&p](Canvas& c) { DrawPortrait(c, p, Face::Sad); }});
    defs.push_back({base + "portrait_surprised", 256, 256, [&p](Canvas& c) { DrawPortrait(c, p, Face::Surprised); }});
  }
  const std::string duck = "meta/characters/Duck/";
  // The duck's functions need nothing but the canvas, so they go into the list as they are,
  // without a lambda.
  defs.push_back({duck + "body", 48, 32, DrawDuckBody});
  defs.push_back({duck + "head", 28, 30, DrawDuckHead});
  defs.push_back({duck + "wing", 20, 15, DrawDuckWing});
  defs.push_back({duck + "foot", 12, 10, DrawDuckFoot});
  defs.push_back({duck + "ripple", 80, 26, DrawDuckRipple});
  defs.push_back({duck + "portrait", 256, 256, DrawDuckPortrait});
  // Hands the whole list over in one call; defs is not used again. This runs while the constants
  // are initialised, and kPeople is constexpr, so the table is ready by then.
  return Register(std::move(defs));
}();

}  // namespace
}  // namespace sprites
