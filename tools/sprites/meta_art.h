#pragma once
// What the home scene's drawings share: the look of the home camera (a 3/4 view from
// the front, about 35 degrees down, 100 px per metre for what stands, 50 px per metre
// for floors and walls), the three design styles every building comes in, and the
// shapes the buildings, clutter and characters are made of.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "sprite_kit.h"

namespace sprites {

// At the camera's tilt an upright face keeps cos 35° of its height and the ground's
// depth shrinks to sin 35°.
inline constexpr double kMetaUpright = 0.82;
inline constexpr double kMetaDepth = 0.57;

// One design variant's colours. Classic chrome, warm wood and pastel retro differ in
// style as much as in colour, so each drawing also asks `kind` for its shapes.
enum class MetaKind { Chrome, Wood, Pastel };

struct MetaStyle {
  MetaKind kind;
  Rgb main;    // seats, cabinet fronts, the big surfaces
  Rgb accent;  // stripes and trims
  Rgb trim;    // legs, rails and edges
  Rgb top;     // counter tops, table tops, tiles
  Rgb badge;   // the icon's badge
};

inline constexpr MetaStyle kMetaStyles[3] = {
    {MetaKind::Chrome, Hex(0xD9434B), Hex(0xFFFDF7), Hex(0xC4CDD6), Hex(0xF2F4F7), Hex(0xF7C6C2)},
    {MetaKind::Wood, Hex(0xB9784A), Hex(0x4E8A5E), Hex(0x6E4227), Hex(0xE9C893), Hex(0xF3DDBA)},
    {MetaKind::Pastel, Hex(0x9BE3C5), Hex(0xF59BB8), Hex(0x2BA59B), Hex(0xFFF4E0), Hex(0xCDEFF7)},
};

// The bare look of a stage that is not finished yet: a primer grey-beige over the
// colour, so the player sees the shape and the design it will be and still wants the
// finished one.
inline constexpr Rgb kPrimer = Hex(0xD8CDBE);
inline Rgb Primed(Rgb c, bool finished) { return finished ? c : Mix(c, kPrimer, 0.45); }

// A small fixed sequence, so a scattered drawing comes out the same at every build.
struct GroundRandom {
  std::uint32_t state;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
};

// An ellipse path.
inline void OvalPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// The soft contact shadow under whatever stands on the ground: a radial fade, cheap
// next to a blurred mask on the big canvases.
inline void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  Stop(p, 0, kInk, alpha);
  Stop(p, 0.6, kInk, alpha * 0.6);
  Stop(p, 1, kInk, 0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// A bare concrete ground with stains: what a floor or carpet spot looks like before.
inline void BareConcrete(cairo_t* cr, double w, double h, unsigned seed) {
  cairo_rectangle(cr, 0, 0, w, h);
  Set(cr, Hex(0xCFC6BA));
  cairo_fill(cr);
  for (int i = 0; i < 14; ++i) {
    const unsigned k = seed * 7919u + static_cast<unsigned>(i) * 104729u;
    const double x = (k % 997) / 997.0 * w, y = (k / 997 % 991) / 991.0 * h;
    OvalPath(cr, x, y, 18 + (k % 5) * 9, 8 + (k % 3) * 5);
    Set(cr, Hex(0xB8AE9F), 0.5);
    cairo_fill(cr);
  }
  // Cracks.
  cairo_move_to(cr, w * 0.2, h * 0.1);
  cairo_line_to(cr, w * 0.25, h * 0.35);
  cairo_line_to(cr, w * 0.22, h * 0.5);
  cairo_move_to(cr, w * 0.7, h * 0.6);
  cairo_line_to(cr, w * 0.76, h * 0.75);
  cairo_line_to(cr, w * 0.74, h * 0.95);
  cairo_set_line_width(cr, 2);
  Set(cr, Hex(0x8F8577), 0.8);
  cairo_stroke(cr);
}

// A wall's lower wainscot and upper field; `skirt` is the wainscot's top.
inline void WallBase(cairo_t* cr, double w, double h, Rgb upper, Rgb lower, double skirt) {
  cairo_rectangle(cr, 0, 0, w, skirt);
  FillVertical(cr, 0, skirt, Lighter(upper, 0.1), upper);
  cairo_rectangle(cr, 0, skirt, w, h - skirt);
  FillVertical(cr, skirt, h, lower, Darker(lower, 0.15));
  cairo_rectangle(cr, 0, skirt - 4, w, 8);
  Set(cr, Darker(lower, 0.3));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, h - 8, w, 8);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, 10);
  Set(cr, Darker(upper, 0.25));
  cairo_fill(cr);
}

// Bare plaster with patches: a wall before it is done.
inline void WallBare(cairo_t* cr, double w, double h) {
  WallBase(cr, w, h, Hex(0xE4DCCF), Hex(0xCFC6BA), h * 0.62);
  for (int i = 0; i < 9; ++i) {
    const double x = 40 + i * 113 % static_cast<int>(w - 80), y = 20 + (i * 37) % 60;
    RoundedRect(cr, x, y, 50 + (i % 3) * 20, 26, 8);
    Set(cr, Hex(0xF3EEE5), 0.9);
    cairo_fill(cr);
  }
}

// A rounded block shaded top to bottom with an ink outline: the brick of every building.
inline void Block(cairo_t* cr, double x, double y, double w, double h, double r, Rgb color, double outline = 3) {
  RoundedRect(cr, x, y, w, h, r);
  FillVertical(cr, y, y + h, Lighter(color, 0.12), Darker(color, 0.12), true);
  Outline(cr, outline);
}

// A box seen from the home camera: its front face of height `front` standing on
// `baseY`, and its top of depth `depth` above it (both in pixels on the sprite).
inline void Slab(cairo_t* cr, double x, double baseY, double w, double front, double depth, Rgb face, Rgb top,
                 double r = 6, double outline = 3) {
  Block(cr, x, baseY - front - depth, w, depth + r, r, top, outline);
  Block(cr, x, baseY - front, w, front, r, face, outline);
}

// A metal fill across the path's width: chrome's bright band and dark edges.
inline void FillMetal(cairo_t* cr, double x0, double x1, Rgb base, bool preserve = true) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  Stop(g, 0, Darker(base, 0.25));
  Stop(g, 0.35, Lighter(base, 0.6));
  Stop(g, 0.55, base);
  Stop(g, 1, Darker(base, 0.35));
  FillWith(cr, g, preserve);
}

// Yellow and ink caution tape across (x0, y0)-(x1, y1): the mark of a stage still being built.
inline void WorkTape(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, std::atan2(dy, dx));
  cairo_rectangle(cr, 0, -width / 2, len, width);
  Set(cr, kButter);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  for (double s = -width; s < len; s += width * 1.2) {
    cairo_move_to(cr, s, width / 2);
    cairo_line_to(cr, s + width * 0.6, width / 2);
    cairo_line_to(cr, s + width * 1.2, -width / 2);
    cairo_line_to(cr, s + width * 0.6, -width / 2);
    cairo_close_path(cr);
  }
  Set(cr, kInk, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_rectangle(cr, 0, -width / 2, len, width);
  Outline(cr, 1.5);
  cairo_restore(cr);
}

// Bold DejaVu text centred on (cx, cy), outlined.
inline void MetaLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
                      double outlineWidth) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
  if (outlineWidth > 0) {
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, outline);
    cairo_stroke_preserve(cr);
  }
  Set(cr, fill);
  cairo_fill(cr);
}

// A five-petal flower of `petal` round a `heart`: petals of radius 3 `unit`s, 4 out.
inline void SmallFlower(cairo_t* cr, double x, double y, double unit, Rgb petal, Rgb heart) {
  for (int p = 0; p < 5; ++p) {
    const double a = p * 2 * kPi / 5;
    cairo_arc(cr, x + std::cos(a) * 4 * unit, y + std::sin(a) * 4 * unit, 3 * unit, 0, 2 * kPi);
    Set(cr, petal);
    cairo_fill(cr);
  }
  cairo_arc(cr, x, y, 2 * unit, 0, 2 * kPi);
  Set(cr, heart);
  cairo_fill(cr);
}

// A soft round badge of `color` filling a square icon canvas.
inline void IconBadge(Canvas& c, Rgb color) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.46;
  GroundShadow(cr, cx, cy + r * 0.08, r * 1.04, r * 1.04, 0.3);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
  Stop(g, 0, Lighter(color, 0.55));
  Stop(g, 1, color);
  FillWith(cr, g, true);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

// Paints the part (sx, sy, sw, sh) of `art` (a drawn canvas) scaled to fit inside the
// box, centred, keeping its aspect.
inline void PaintFitted(cairo_t* cr, const Canvas& art, double sx, double sy, double sw, double sh, double x, double y,
                        double w, double h) {
  cairo_surface_flush(art.surface);
  const double k = std::min(w / sw, h / sh);
  cairo_save(cr);
  cairo_rectangle(cr, x + (w - sw * k) / 2, y + (h - sh * k) / 2, sw * k, sh * k);
  cairo_clip(cr);
  cairo_translate(cr, x + (w - sw * k) / 2, y + (h - sh * k) / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, art.surface, -sx, -sy);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

inline void PaintFitted(cairo_t* cr, const Canvas& art, double x, double y, double w, double h) {
  PaintFitted(cr, art, 0, 0, art.w, art.h, x, y, w, h);
}

// A building slot: its sprite size and its drawing of one style at one stage. Registers
// meta/buildings/<id>/v<V>_s<S> for the three styles and two stages, and
// meta/buildings/<id>/icon_v<V>: the finished variant on its badge.
struct MetaSlot {
  const char* id;
  int width;
  int height;
  void (*draw)(Canvas&, const MetaStyle&, bool finished);
};

inline bool RegisterMetaSlots(std::initializer_list<MetaSlot> slots) {
  std::vector<SpriteDef> defs;
  for (const MetaSlot& slot : slots) {
    const std::string base = std::string("meta/buildings/") + slot.id + "/";
    for (int v = 0; v < 3; ++v) {
      for (int s = 0; s < 2; ++s) {
        const auto draw = slot.draw;
        defs.push_back({base + "v" + std::to_string(v) + "_s" + std::to_string(s), slot.width, slot.height,
                        [draw, v, s](Canvas& c) { draw(c, kMetaStyles[v], s == 1); }});
      }
      defs.push_back({base + "icon_v" + std::to_string(v), 160, 160, [slot, v](Canvas& c) {
                        IconBadge(c, kMetaStyles[v].badge);
                        Canvas art(slot.width, slot.height);
                        slot.draw(art, kMetaStyles[v], true);
                        // Floors and walls (20 m long) are too long to read whole at this size: the
                        // icon shows a piece of their middle in a rounded window.
                        if (slot.width >= 900) {
                          const double sw = slot.height * 1.4;
                          cairo_save(c.cr);
                          RoundedRect(c.cr, 26, 44, 108, 77, 14);
                          cairo_clip(c.cr);
                          PaintFitted(c.cr, art, (slot.width - sw) / 2, 0, sw, slot.height, 26, 44, 108, 77);
                          cairo_restore(c.cr);
                          RoundedRect(c.cr, 26, 44, 108, 77, 14);
                          Outline(c.cr, 3);
                        } else {
                          PaintFitted(c.cr, art, 22, 22, 116, 116);
                        }
                      }});
    }
  }
  return Register(std::move(defs));
}

}  // namespace sprites
