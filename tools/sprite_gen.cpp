// Draws the game's sprites with cairo into <out>/sprites/..., at the interface's
// reference resolution (1080 x 1920). Run by the build; every sprite can be
// regenerated, none is committed.
//
//   sprite_gen <output content folder>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Angles below are in radians, and because cairo's y axis points down, a growing angle runs
// clockwise on screen: 0 is right, kPi / 2 is the bottom, kPi is left.
constexpr double kPi = 3.14159265358979323846;

// Channels run from 0 to 1, the range cairo takes, and alpha is kept out of the struct and passed
// beside it.
struct Rgb {
  double r, g, b;
};

// Unpacks 0xRRGGBB, so 0xF0685A gives 240/255, 104/255 and 90/255, about 0.94, 0.41 and 0.35. Bits
// above the lowest 24 are masked away, so an alpha byte would be ignored.
constexpr Rgb Hex(unsigned v) { return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0}; }

// The palette.
constexpr Rgb kCream = Hex(0xFFF4E0);
constexpr Rgb kWood = Hex(0xB9784A);
constexpr Rgb kDarkWood = Hex(0x6E4227);
constexpr Rgb kInk = Hex(0x3B2A20);
constexpr Rgb kTeal = Hex(0x2BA59B);
constexpr Rgb kCoral = Hex(0xF0685A);
constexpr Rgb kButter = Hex(0xFFD166);
constexpr Rgb kMint = Hex(0x9BE3C5);
constexpr Rgb kPanel = Hex(0xFFFDF7);
constexpr Rgb kPanelEdge = Hex(0xE9D8BD);
constexpr Rgb kGreen = Hex(0x5CC45A);
constexpr Rgb kGreenPressed = Hex(0x43A342);
constexpr Rgb kBlue = Hex(0x4FA3E3);

// Moves each channel linearly from a to b: t = 0 gives a, t = 1 gives b. t is not clamped, so
// callers keep it within 0 to 1. Darker and Lighter are the same blend toward black or white, so
// Darker(c, 0.5) halves every channel.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Darker(Rgb c, double k) { return Mix(c, {0, 0, 0}, k); }
Rgb Lighter(Rgb c, double k) { return Mix(c, {1, 1, 1}, k); }

void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
void Stop(cairo_pattern_t* p, double at, Rgb c, double a = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a);
}

// Only appends a closed outline to the path; the caller fills, strokes or clips it. The four arcs
// run clockwise from the top right corner, and cairo_arc itself draws the straight edge from the
// previous arc's end.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Half the shorter side is the largest radius that fits, so an oversized r gives a capsule
  // instead of crossing arcs.
  r = std::min(r, std::min(w, h) / 2);
  // Drops the current point; otherwise the first arc would be joined by a line to whatever was
  // drawn before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Three box blurs of an A8 surface approximate a gaussian.
void BlurA8(cairo_surface_t* s, int radius) {
  // A radius below 1 leaves the surface as it is.
  if (radius < 1) return;
  // Cairo must finish pending drawing before the bytes are touched directly, and it must be told
  // afterwards with cairo_surface_mark_dirty that they changed.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<unsigned char> line(static_cast<std::size_t>(std::max(w, h)));
  // Blurs one row or column in place. step is the distance in bytes between neighbours: 1 along a
  // row, the stride down a column, which works because A8 uses one byte per pixel.
  auto pass = [&](unsigned char* base, int count, int step) {
    int sum = 0;
    const int span = 2 * radius + 1;
    // The output overwrites the input, so the window has to read from this copy; pixels already
    // blurred would otherwise feed into later sums.
    for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = base[i * step];
    // Pixels beyond the ends count as empty, so a shape that touches the border fades there and
    // nothing is read out of range.
    auto at = [&](int i) { return i < 0 || i >= count ? 0 : line[static_cast<std::size_t>(i)]; };
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < count; ++i) {
      // The window always divides by its full width, also at the ends. With radius 1 a lone 255
      // becomes 85, 85, 85 after one pass. Integer division rounds down.
      base[i * step] = static_cast<unsigned char>(sum / span);
      // Slides the window one pixel without summing it again: with radius 2 and i = 0 it goes from
      // -2..2 to -1..3, so pixel 3 is added and pixel -2 removed.
      sum += at(i + radius + 1) - at(i - radius);
    }
  };
  // Each round spreads the shape by radius pixels, so the three together reach 3 * radius: a blur
  // of 5 needs 15 px of room around the shape or it is cut at the surface edge.
  for (int k = 0; k < 3; ++k) {
    for (int y = 0; y < h; ++y) pass(data + y * stride, w, 1);
    for (int x = 0; x < w; ++x) pass(data + x, h, stride);
  }
  cairo_surface_mark_dirty(s);
}

// A soft shadow of the shape `path` (device coordinates), offset and blurred.
void SoftShadow(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& path, double dx, double dy, int blur,
                Rgb color, double alpha) {
  // The shadow is built as coverage only, in a mask of w by h pixels, and coloured at the end.
  // Whatever falls outside that size is lost, so w and h must cover the shape, its offset and the
  // blur.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  cairo_translate(m, dx, dy);
  // path may fill parts itself and leave only the last outline open, since the fill below paints
  // what is still pending. It must undo any scaling it applies to the context.
  path(m);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_fill(m);
  cairo_destroy(m);
  BlurA8(mask, blur);
  // The mask scales this colour and alpha pixel by pixel. It is placed at the origin of cr's
  // current coordinates, so callers draw their shadows before applying any transform of their own.
  Set(cr, color, alpha);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

// Owns one transparent ARGB surface and the context that draws on it, for the length of a scope.
// Copying is deleted because both copies would release the same two cairo objects.
struct Canvas {
  Canvas(int width, int height) : w(width), h(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    // Applies to drawing through this context only; the masks in SoftShadow have contexts of their
    // own with the default setting.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  }
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  int w, h;
  cairo_surface_t* surface;
  cairo_t* cr;
};

// name may hold subfolders, as in "ui/panel", and they are created on demand. An existing file is
// overwritten. A failed PNG write is reported and returns false, while a folder that cannot be
// created throws from create_directories.
bool Save(Canvas& c, const std::filesystem::path& root, const std::string& name) {
  const auto path = root / (name + ".png");
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_flush(c.surface);
  if (cairo_surface_write_to_png(c.surface, path.string().c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "sprite_gen: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

// ---- interface ----

// Panel for nine-slicing: borders of 56 px keep the rounded corners and the shadow.
void DrawPanel(Canvas& c) {
  // On the 160 px canvas the corners end at x = 14 + 34 = 48 and y = 12 + 34 = 46, inside the 56
  // px borders, so only straight edges get stretched. Changing the inset or the radius must keep
  // that true.
  auto shape = [](cairo_t* cr) { RoundedRect(cr, 14, 12, 132, 130, 34); };
  SoftShadow(c.cr, c.w, c.h, shape, 0, 6, 5, kInk, 0.28);
  shape(c.cr);
  Set(c.cr, kPanel);
  // The path is preserved so the stroke can follow the same outline; the line is centred on it,
  // with 1 px falling outside the fill.
  cairo_fill_preserve(c.cr);
  cairo_set_line_width(c.cr, 2.0);
  Set(c.cr, kPanelEdge);
  cairo_stroke(c.cr);
}

// Coral ribbon with folded tails; nine-slice with 230 px left and right.
void DrawRibbon(Canvas& c) {
  cairo_t* cr = c.cr;
  // On the 1000 px canvas the band covers x 120 to 880. The tails run in to 230, so they overlap
  // the band by 110 px, and all end detail stays within the 230 px slices.
  const double bandX0 = 120, bandX1 = c.w - 120, bandY0 = 36, bandY1 = 196;
  const double tailTop = 96, tailBottom = 236, tailInner = 230;
  auto tails = [&](cairo_t* t) {
    for (int side = 0; side < 2; ++side) {
      // Mirrors x for the second side, so 14 becomes 986. This also reverses the direction in
      // which the right tail's outline is drawn.
      auto X = [&](double x) { return side == 0 ? x : c.w - x; };
      cairo_move_to(t, X(14), tailTop);
      cairo_line_to(t, X(tailInner), tailTop);
      cairo_line_to(t, X(tailInner), tailBottom);
      cairo_line_to(t, X(14), tailBottom);
      // Cuts the swallowtail notch: the outer edge folds in to x = 74 at mid height, y = (96 +
      // 236) / 2 = 166.
      cairo_line_to(t, X(74), (tailTop + tailBottom) / 2);
      cairo_close_path(t);
    }
  };
  auto band = [&](cairo_t* t) { RoundedRect(t, bandX0, bandY0, bandX1 - bandX0, bandY1 - bandY0, 12); };
  SoftShadow(
      cr, c.w, c.h,
      [&](cairo_t* t) {
        // The tails are filled on their own before the band is added. The right tail runs against
        // the band's direction, so in one path the nonzero winding rule would cancel to zero where
        // they overlap and leave a hole in the shadow. SoftShadow fills the band.
        tails(t);
        cairo_fill(t);
        band(t);
      },
      0, 10, 7, kInk, 0.30);

  tails(cr);
  cairo_pattern_t* tg = cairo_pattern_create_linear(0, tailTop, 0, tailBottom);
  Stop(tg, 0, Darker(kCoral, 0.12));
  Stop(tg, 1, Darker(kCoral, 0.28));
  cairo_set_source(cr, tg);
  cairo_fill(cr);
  cairo_pattern_destroy(tg);
  // The folds where the band turns into the tails.
  for (int side = 0; side < 2; ++side) {
    auto X = [&](double x) { return side == 0 ? x : c.w - x; };
    // A triangle hanging below the band, from (120, 196) to (230, 196) and (230, 236). It goes
    // over the tail, and the much darker coral makes the tail seem to pass behind the band.
    cairo_move_to(cr, X(bandX0), bandY1);
    cairo_line_to(cr, X(tailInner), bandY1);
    cairo_line_to(cr, X(tailInner), tailBottom);
    cairo_close_path(cr);
    Set(cr, Darker(kCoral, 0.5));
    cairo_fill(cr);
  }

  // The band comes after the tails and folds because it has to hide the tails' inner ends.
  band(cr);
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, bandY0, 0, bandY1);
  Stop(bg, 0, Lighter(kCoral, 0.18));
  Stop(bg, 0.55, kCoral);
  Stop(bg, 1, Darker(kCoral, 0.14));
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
  // Gloss along the top.
  RoundedRect(cr, bandX0 + 8, bandY0 + 6, bandX1 - bandX0 - 16, 40, 10);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_fill(cr);
  // Stitching.
  const double dash[] = {18, 12};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double y : {bandY0 + 16, bandY1 - 16}) {
    cairo_move_to(cr, bandX0 + 20, y);
    cairo_line_to(cr, bandX1 - 20, y);
  }
  Set(cr, kCream, 0.65);
  cairo_stroke(cr);
  // The dash pattern is context state and would otherwise apply to every later stroke on this
  // canvas.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Rounded button with a darker lower rim and a glossy top; nine-slice 64 px.
void DrawButton(Canvas& c, Rgb face, bool pressed) {
  cairo_t* cr = c.cr;
  const double x = 14, w = c.w - 28, r = 46;
  // Pressing only moves the face. The rim stays at y 24 to 136, so a raised face (12 to 124) shows
  // 12 px of it and a pressed one (20 to 132) shows 4, and both images keep the same outer size
  // for swapping.
  const double top = pressed ? 20 : 12, h = 112;
  // The shadow covers the whole button from y 12 to 136 in both states, and only its strength
  // drops when pressed.
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, x, 12, w, 124, r); }, 0, 8, 6, kInk, pressed ? 0.18 : 0.3);
  // Rim.
  RoundedRect(cr, x, 24, w, 112, r);
  Set(cr, Darker(face, 0.32));
  cairo_fill(cr);
  // Face.
  RoundedRect(cr, x, top, w, h, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h);
  Stop(g, 0, Lighter(face, 0.14));
  Stop(g, 1, Darker(face, 0.06));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(face, 0.28));
  cairo_stroke(cr);
  // Gloss.
  RoundedRect(cr, x + 18, top + 10, w - 36, h * 0.36, r * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
  cairo_fill(cr);
}

// Round coral close button with a cream cross; drawn for a 128 px square.
void DrawCloseButton(Canvas& c) {
  cairo_t* cr = c.cr;
  // For 128 px this gives a centre of (64, 60) and R = 52. The centre sits 4 px above the middle
  // to leave space for the rim and shadow below.
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 4, R = c.w / 2.0 - 12;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy + 4, R, 0, 2 * kPi); }, 0, 5, 4, kInk, 0.35);
  // Rim, then the face a little higher.
  cairo_arc(cr, cx, cy + 5, R, 0, 2 * kPi);
  Set(cr, Darker(kCoral, 0.35));
  cairo_fill(cr);
  // The face ends at y = 60 + 50 = 110 while the rim ends at 65 + 52 = 117, which leaves a thick
  // lower edge.
  cairo_arc(cr, cx, cy, R - 2, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - R, 0, cy + R);
  Stop(g, 0, Lighter(kCoral, 0.2));
  Stop(g, 1, Darker(kCoral, 0.08));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(kCoral, 0.3));
  cairo_stroke(cr);
  // Gloss.
  cairo_save(cr);
  // A circle drawn under a flattened scale becomes an ellipse, here about 32 by 15 px in half
  // axes. The path keeps its shape after the restore, so the fill happens in normal coordinates.
  cairo_translate(cr, cx, cy - R * 0.45);
  cairo_scale(cr, 1.0, 0.45);
  cairo_arc(cr, 0, 0, R * 0.62, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);
  // The cross, with a dark underline so it reads on the coral.
  const double k = R * 0.38;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The first pass lays the dark cross 4 px lower and 2 px wider; the second covers it with the
  // light one, leaving a dark lower edge.
  for (int pass = 0; pass < 2; ++pass) {
    const double dy = pass == 0 ? 4 : 0;
    cairo_move_to(cr, cx - k, cy - k + dy);
    cairo_line_to(cr, cx + k, cy + k + dy);
    cairo_move_to(cr, cx + k, cy - k + dy);
    cairo_line_to(cr, cx - k, cy + k + dy);
    cairo_set_line_width(cr, pass == 0 ? 17 : 15);
    if (pass == 0)
      Set(cr, Darker(kCoral, 0.45), 0.8);
    else
      Set(cr, kPanel);
    cairo_stroke(cr);
  }
}

// Pill of the top counters: dark wood, a lighter inner edge and a soft top gloss, for
// nine-slicing with 56 px ends; the number reads in cream on it.
void DrawPill(Canvas& c) {
  cairo_t* cr = c.cr;
  // On 240 x 112 this gives a body 92 px high with r = 46, so the round ends finish at x = 54,
  // within the 56 px slices. Below the body 12 px stay free against 8 above, for the shadow.
  const double x = 8, y = 8, w = c.w - 16, h = c.h - 20, r = h / 2;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, x, y, w, h, r); }, 0, 5, 4, kInk, 0.3);
  RoundedRect(cr, x, y, w, h, r);
  Set(cr, kDarkWood, 0.88);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, Lighter(kWood, 0.25));
  cairo_stroke(cr);
  // The height is about 35 px, so RoundedRect cuts the requested radius of 27.6 to half of that
  // and the gloss becomes a capsule.
  RoundedRect(cr, x + 10, y + 7, w - 20, h * 0.38, r * 0.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
}

// Eight dots with a fading tail; white, tinted by the sprite's colour.
void DrawSpinner(Canvas& c) {
  const double cx = c.w / 2.0, cy = c.h / 2.0, ring = c.w * 0.36;
  for (int i = 0; i < 8; ++i) {
    // Starts at the top and goes clockwise in steps of 45 degrees. Dot 0 is the smallest and
    // faintest (radius 7, alpha 0.25), and dot 7, at the upper left, is the head with radius 12
    // and alpha 1.
    const double a = -kPi / 2 + i * kPi / 4;
    // Dividing by 7.0 keeps the fraction in floating point; with an integer 7 all dots but the
    // last would get 0.
    const double r = 7.0 + 5.0 * (i / 7.0);
    cairo_arc(c.cr, cx + std::cos(a) * ring, cy + std::sin(a) * ring, r, 0, 2 * kPi);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 0.25 + 0.75 * (i / 7.0));
    cairo_fill(c.cr);
  }
}

// A round badge: teal disc, cream rings, a steaming coffee cup.
void DrawLogo(Canvas& c) {
  cairo_t* cr = c.cr;
  // For 420 px R is 184. The discs below are stacked from large to small, so only rings stay
  // visible: dark wood from 184 to 170, butter from 170 to 158, teal inside.
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 6, R = c.w / 2.0 - 26;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_arc(t, cx, cy, R, 0, 2 * kPi); }, 0, 10, 8, kInk, 0.35);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  Set(cr, kDarkWood);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R - 14, 0, 2 * kPi);
  Set(cr, kButter);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, R - 26, 0, 2 * kPi);
  // The inner circle's centre is raised by a fifth of R, which moves the bright spot upward as if
  // lit from above.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - R * 0.2, 0, cx, cy, R - 26);
  Stop(g, 0, Lighter(kTeal, 0.25));
  Stop(g, 1, Darker(kTeal, 0.18));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Dotted inner ring.
  for (int i = 0; i < 36; ++i) {
    const double a = i * 2 * kPi / 36;
    // Without a new sub-path cairo would link each dot to the next with a line, and the single
    // fill would cover the areas between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + std::cos(a) * (R - 46), cy + std::sin(a) * (R - 46), 4, 0, 2 * kPi);
  }
  Set(cr, kCream, 0.8);
  cairo_fill(cr);

  // Cup.
  const double s = R / 150.0;
  // The body is shifted left by 12 units to balance the handle on its right.
  const double cupW = 150 * s, cupH = 110 * s, cupX = cx - cupW / 2 - 12 * s, cupY = cy - 10 * s;
  cairo_set_line_width(cr, 16 * s);
  cairo_arc(cr, cupX + cupW + 4 * s, cupY + cupH * 0.38, 28 * s, -kPi / 2, kPi / 2);
  Set(cr, kCream);
  cairo_stroke(cr);
  cairo_move_to(cr, cupX, cupY);
  cairo_line_to(cr, cupX + cupW, cupY);
  // Two mirrored curves form the bowl and meet at the bottom centre. Their control points there
  // lie at the same height as the joint, so it has no kink.
  cairo_curve_to(cr, cupX + cupW, cupY + cupH * 0.8, cupX + cupW * 0.8, cupY + cupH, cupX + cupW / 2, cupY + cupH);
  cairo_curve_to(cr, cupX + cupW * 0.2, cupY + cupH, cupX, cupY + cupH * 0.8, cupX, cupY);
  cairo_close_path(cr);
  Set(cr, kCream);
  cairo_fill(cr);
  cairo_rectangle(cr, cupX + 4 * s, cupY + 22 * s, cupW - 8 * s, 18 * s);
  Set(cr, kCoral);
  cairo_fill(cr);
  // Saucer.
  cairo_save(cr);
  cairo_translate(cr, cupX + cupW / 2, cupY + cupH + 4 * s);
  cairo_scale(cr, 1.0, 0.22);
  cairo_arc(cr, 0, 0, 96 * s, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, kCream);
  cairo_fill(cr);
  // Steam.
  cairo_set_line_width(cr, 10 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The wisps stand at 25, 50 and 75 percent of the cup's width. The control points pull first
  // left, then right, giving each an S shape, and all three are stroked together after the loop.
  for (int i = 0; i < 3; ++i) {
    const double x = cupX + cupW * (0.25 + 0.25 * i);
    cairo_move_to(cr, x, cupY - 14 * s);
    cairo_curve_to(cr, x - 18 * s, cupY - 40 * s, x + 18 * s, cupY - 62 * s, x, cupY - 88 * s);
  }
  Set(cr, kButter);
  cairo_stroke(cr);
}

// ---- curtains ----

// The left half of a theatre curtain: vertical folds, a gold trim on the inner edge, a
// fringe along the hem. The right half is its mirror image.
void DrawCurtain(Canvas& c, bool right) {
  cairo_t* cr = c.cr;
  // The mirroring, line width and cap set below all end with the matching restore.
  cairo_save(cr);
  if (right) {
    // Maps x to w - x, so the code below is written for the left half only; the trim at x 754 to
    // 780 lands at 26 to 0 on the right one.
    cairo_translate(cr, c.w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double W = c.w, H = c.h, trim = 26;
  const Rgb base = Hex(0xD9443B), light = Lighter(kCoral, 0.08), deep = Hex(0x7E2320);
  // Folds: a ridge and a crease every fold width, the gradient repeated across.
  cairo_pattern_t* folds = cairo_pattern_create_linear(0, 0, W - trim, 0);
  const int kFolds = 7;
  // Eight samples per fold approximate the cosine with linear stops, 57 in all. Within a fold,
  // sample 0 is the ridge, 2 is the plain base colour and 4 the crease.
  for (int i = 0; i <= kFolds * 8; ++i) {
    const double t = static_cast<double>(i) / (kFolds * 8);
    const double phase = std::cos(t * kFolds * 2 * kPi);  // 1 ridge, -1 crease
    // Both branches give base at phase 0, so the colours join without a step. The crease stops at
    // 85 percent of deep.
    const Rgb col = phase > 0 ? Mix(base, light, phase) : Mix(base, deep, -phase * 0.85);
    Stop(folds, t, col);
  }
  cairo_rectangle(cr, 0, 0, W - trim, H);
  cairo_set_source(cr, folds);
  cairo_fill(cr);
  cairo_pattern_destroy(folds);
  // Light from above, shade toward the hem.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, H);
  // Black with changing alpha darkens the folds already painted: strong at the top, clear from 12
  // to 75 percent of the height, then darker again. The trim and fringe are drawn afterwards and
  // stay unshaded.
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
  // Studs sit every 60 px from 30 to 750. The last reaches x = 759, and the trim painted next
  // covers the part beyond 754.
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
    // The sine varies the thread length by up to 6 px around 40, giving the fringe an uneven but
    // repeatable edge.
    cairo_line_to(cr, x, hem + 62 + 6 * std::sin(x * 0.21));
  }
  Set(cr, kButter);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- backdrop ----

void DrawAwning(cairo_t* cr, double W, double top, double depth) {
  // W should be a multiple of the stripe width so that the last scallop ends exactly at the left
  // edge; 1080 / 90 gives 12.
  const double stripe = 90, scallop = stripe / 2;
  auto shape = [&](cairo_t* t) {
    cairo_move_to(t, 0, top);
    cairo_line_to(t, W, top);
    cairo_line_to(t, W, top + depth);
    // Walks from right to left. Each arc goes from its right end through the bottom to its left
    // end, where the next begins. The 0.5 margin stops rounding in x from adding an extra scallop.
    for (double x = W; x > 0.5; x -= stripe) cairo_arc(t, x - scallop, top + depth, scallop, 0, kPi);
    cairo_close_path(t);
  };
  // The mask needs only the top of the picture: the scallops end at 290 + 45 = 335, and the offset
  // of 18 plus a blur reach of 42 makes 395, within the 410 px allotted.
  SoftShadow(cr, static_cast<int>(W), static_cast<int>(top + depth + 120), shape, 0, 18, 14, kInk, 0.28);
  for (int i = 0; static_cast<double>(i) * stripe < W; ++i) {
    const double x = i * stripe;
    cairo_save(cr);
    shape(cr);
    // Each plain rectangle takes the scalloped outline from this clip. cairo_clip can only narrow
    // the region, so the save and restore pair is what removes it again.
    cairo_clip(cr);
    cairo_rectangle(cr, x, top, stripe, depth + scallop + 2);
    Set(cr, i % 2 == 0 ? kCoral : kPanel);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Curvature shading and a teal frame bar.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + depth + scallop);
  Stop(g, 0, {0, 0, 0}, 0.18);
  Stop(g, 0.5, {0, 0, 0}, 0.0);
  Stop(g, 0.8, {1, 1, 1}, 0.10);
  Stop(g, 1, {0, 0, 0}, 0.12);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  cairo_rectangle(cr, 0, 0, W, top + 6);
  Set(cr, Darker(kTeal, 0.1));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, top - 6, W, 12);
  Set(cr, kTeal);
  cairo_fill(cr);
}

// W and H only size the shadow mask; x, top and drop place the lamp, with its cord running from
// top to top + drop.
void DrawLamp(cairo_t* cr, int W, int H, double x, double top, double drop) {
  // Warm glow on the wall.
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, top + drop + 40, 10, x, top + drop + 60, 260);
  Stop(glow, 0, kButter, 0.45);
  // Alpha reaches 0 at the same 260 px radius as the filled circle, so the glow has no visible
  // rim.
  Stop(glow, 1, kButter, 0.0);
  cairo_arc(cr, x, top + drop + 60, 260, 0, 2 * kPi);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x, top + drop);
  cairo_set_line_width(cr, 5);
  Set(cr, kInk, 0.8);
  cairo_stroke(cr);
  auto shade = [&](cairo_t* t) {
    cairo_move_to(t, x - 26, top + drop);
    cairo_line_to(t, x + 26, top + drop);
    cairo_line_to(t, x + 78, top + drop + 70);
    cairo_line_to(t, x - 78, top + drop + 70);
    cairo_close_path(t);
  };
  SoftShadow(cr, W, H, shade, 0, 10, 8, kInk, 0.25);
  shade(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - 78, 0, x + 78, 0);
  Stop(g, 0, Darker(kTeal, 0.15));
  Stop(g, 0.4, Lighter(kTeal, 0.2));
  Stop(g, 1, Darker(kTeal, 0.2));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_translate(cr, x, top + drop + 72);
  cairo_scale(cr, 1.0, 0.3);
  // Angles 0 to kPi give only the lower half of the ellipse, so the bulb peeks out under the
  // shade.
  cairo_arc(cr, 0, 0, 44, 0, kPi);
  cairo_restore(cr);
  Set(cr, Lighter(kButter, 0.4));
  cairo_fill(cr);
}

// Painted from the floor up: shadow, pole, foot, rim, cushion. Each later part hides the end of
// the one before it, so the order matters.
void DrawStool(cairo_t* cr, int W, int H, double x, double seatY, double floorY) {
  SoftShadow(
      cr, W, H,
      [&](cairo_t* t) {
        cairo_save(t);
        cairo_translate(t, x, floorY + 6);
        cairo_scale(t, 1.0, 0.22);
        cairo_arc(t, 0, 0, 78, 0, 2 * kPi);
        cairo_restore(t);
      },
      0, 0, 8, kInk, 0.35);
  // Pole and foot.
  cairo_pattern_t* chrome = cairo_pattern_create_linear(x - 12, 0, x + 12, 0);
  Stop(chrome, 0, Hex(0x8C8C8C));
  Stop(chrome, 0.4, Hex(0xF4F4F4));
  Stop(chrome, 1, Hex(0x7A7A7A));
  cairo_rectangle(cr, x - 12, seatY, 24, floorY - seatY);
  cairo_set_source(cr, chrome);
  cairo_fill(cr);
  cairo_pattern_destroy(chrome);
  cairo_save(cr);
  cairo_translate(cr, x, floorY);
  cairo_scale(cr, 1.0, 0.25);
  cairo_arc(cr, 0, 0, 56, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, Hex(0xB8B8B8));
  cairo_fill(cr);
  // Seat: a cushion with a chrome rim.
  cairo_save(cr);
  // The rim is the same kind of ellipse, 16 px lower and 4 px wider than the cushion, so it shows
  // as a band under it.
  cairo_translate(cr, x, seatY + 16);
  cairo_scale(cr, 1.0, 0.34);
  cairo_arc(cr, 0, 0, 92, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, Hex(0xC9C9C9));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, x, seatY);
  cairo_scale(cr, 1.0, 0.34);
  cairo_arc(cr, 0, 0, 88, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_pattern_t* seat = cairo_pattern_create_linear(0, seatY - 30, 0, seatY + 30);
  Stop(seat, 0, Lighter(kCoral, 0.25));
  Stop(seat, 1, Darker(kCoral, 0.15));
  cairo_set_source(cr, seat);
  cairo_fill(cr);
  cairo_pattern_destroy(seat);
}

// baseY is the surface the glass stands on, and all heights are measured up from it.
void DrawMilkshake(cairo_t* cr, double x, double baseY) {
  // Glass.
  cairo_move_to(cr, x - 40, baseY - 150);
  cairo_line_to(cr, x + 40, baseY - 150);
  cairo_line_to(cr, x + 22, baseY - 30);
  cairo_line_to(cr, x - 22, baseY - 30);
  cairo_close_path(cr);
  Set(cr, kMint);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 6, baseY - 30, 12, 22);
  Set(cr, Hex(0xE8F6F0));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, x, baseY - 6);
  cairo_scale(cr, 1.0, 0.3);
  cairo_arc(cr, 0, 0, 30, 0, 2 * kPi);
  cairo_restore(cr);
  // No colour is set here: the foot takes the pale tint chosen for the stem.
  cairo_fill(cr);
  // Cream and cherry.
  for (int i = 0; i < 3; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - 24 + i * 24, baseY - 156, 22, 0, 2 * kPi);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, baseY - 176, 22, 0, 2 * kPi);
  Set(cr, kPanel);
  cairo_fill(cr);
  cairo_move_to(cr, x + 10, baseY - 180);
  // The straw is stroked after the cream and before the cherry, so it lies over one and under the
  // other.
  cairo_line_to(cr, x + 44, baseY - 250);
  cairo_set_line_width(cr, 10);
  Set(cr, kCoral);
  cairo_stroke(cr);
  cairo_arc(cr, x - 4, baseY - 200, 14, 0, 2 * kPi);
  Set(cr, Hex(0xD4373A));
  cairo_fill(cr);
  // Gloss.
  cairo_move_to(cr, x - 26, baseY - 138);
  cairo_line_to(cr, x - 14, baseY - 46);
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_stroke(cr);
}

void DrawPie(cairo_t* cr, double x, double baseY) {
  // Cake stand with a pie under a glass dome.
  cairo_rectangle(cr, x - 8, baseY - 40, 16, 40);
  Set(cr, kPanel);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, x, baseY - 40);
  cairo_scale(cr, 1.0, 0.2);
  cairo_arc(cr, 0, 0, 96, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, kPanel);
  cairo_fill(cr);
  cairo_move_to(cr, x - 80, baseY - 50);
  cairo_line_to(cr, x + 80, baseY - 50);
  cairo_line_to(cr, x + 66, baseY - 96);
  cairo_line_to(cr, x - 66, baseY - 96);
  cairo_close_path(cr);
  Set(cr, Hex(0xE0A458));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 66, baseY - 104, 132, 12);
  Set(cr, Hex(0xC2413E));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    // Upper half circles 20 px wide at a 22 px pitch span x - 65 to x + 65, just inside the
    // filling's 66. Cairo bridges the 2 px gaps along the base line, so they fill as one scalloped
    // crust.
    cairo_arc(cr, x - 55 + i * 22, baseY - 104, 10, kPi, 2 * kPi);
  }
  Set(cr, Hex(0xF2C27B));
  cairo_fill(cr);
  // Dome.
  cairo_arc(cr, x, baseY - 48, 100, kPi, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_stroke(cr);
  // The dome's outline ends at baseY - 150 (radius 100 around baseY - 48, plus half the line
  // width), exactly where this knob begins.
  cairo_arc(cr, x, baseY - 160, 10, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  cairo_arc(cr, x, baseY - 48, 78, kPi * 1.15, kPi * 1.4);
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_stroke(cr);
}

// Portrait diner for the title screens: awning, lamps, wall, counter, stools, floor.
void DrawBackdrop(Canvas& c) {
  cairo_t* cr = c.cr;
  const double W = c.w, H = c.h;
  // Fixed heights for a 1920 px canvas: counter surface from 1290 to 1340, front panel down to
  // 1640, floor below. The scene is painted back to front, so moving a block changes what covers
  // what.
  const double counterTop = 1290, counterFront = 1340, floorY = 1640;

  // Wall with soft wallpaper stripes.
  Set(cr, kCream);
  cairo_paint(cr);
  for (double x = 0; x < W; x += 120) {
    cairo_rectangle(cr, x + 60, 0, 60, counterTop);
    Set(cr, Hex(0xFBEAD0), 0.7);
    cairo_fill(cr);
  }
  for (double x = 60; x < W; x += 120) {
    // Dots start at 360, just below the awning's scallops, which end at 335. The row at 1200 is
    // hidden by the wainscot painted later.
    for (double y = 360; y < counterTop; y += 120) {
      cairo_arc(cr, x, y, 6, 0, 2 * kPi);
      Set(cr, kCoral, 0.18);
      cairo_fill(cr);
    }
  }
  // Teal wainscot with a chrome rail above the counter.
  cairo_rectangle(cr, 0, 1120, W, counterTop - 1120);
  Set(cr, Mix(kTeal, kCream, 0.55));
  cairo_fill(cr);
  for (double x = 0; x < W; x += 90) {
    RoundedRect(cr, x + 12, 1140, 66, counterTop - 1160, 10);
    Set(cr, Mix(kTeal, kCream, 0.45));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 1108, W, 14);
  Set(cr, Hex(0xD9D9D9));
  cairo_fill(cr);

  // The lamps come before the awning so that it covers the upper ends of their cords, which start
  // at y = 260.
  DrawLamp(cr, c.w, c.h, 190, 260, 150);
  DrawLamp(cr, c.w, c.h, W - 190, 260, 150);
  DrawAwning(cr, W, 40, 250);

  // Counter: wooden top, dark panelled front, chrome kick rail.
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { cairo_rectangle(t, 0, counterTop, W, 40); }, 0, -6, 10, kInk, 0.25);
  cairo_rectangle(cr, 0, counterFront, W, floorY - counterFront);
  cairo_pattern_t* front = cairo_pattern_create_linear(0, counterFront, 0, floorY);
  Stop(front, 0, Darker(kDarkWood, 0.25));
  Stop(front, 0.15, kDarkWood);
  Stop(front, 1, Darker(kDarkWood, 0.1));
  cairo_set_source(cr, front);
  cairo_fill(cr);
  cairo_pattern_destroy(front);
  // Panels of 170 px with 40 px gaps start at 30 and end at 1040, so five fit with near equal
  // margins.
  for (double x = 30; x < W; x += 210) {
    RoundedRect(cr, x, counterFront + 50, 170, floorY - counterFront - 120, 16);
    Set(cr, Lighter(kDarkWood, 0.08));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    Set(cr, Darker(kDarkWood, 0.25));
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, floorY - 44, W, 16);
  Set(cr, Hex(0xCFCFCF));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, counterTop, W, counterFront - counterTop);
  cairo_pattern_t* top = cairo_pattern_create_linear(0, counterTop, 0, counterFront);
  Stop(top, 0, Lighter(kWood, 0.25));
  Stop(top, 0.6, kWood);
  Stop(top, 1, Darker(kWood, 0.25));
  cairo_set_source(cr, top);
  cairo_fill(cr);
  cairo_pattern_destroy(top);
  cairo_set_line_width(cr, 2);
  for (double x = 40; x < W; x += 170) {
    cairo_move_to(cr, x, counterTop + 10);
    cairo_curve_to(cr, x + 50, counterTop + 4, x + 90, counterTop + 22, x + 140, counterTop + 14);
  }
  Set(cr, Darker(kWood, 0.2), 0.6);
  cairo_stroke(cr);

  // Things on the counter.
  DrawMilkshake(cr, 170, counterTop + 4);
  DrawPie(cr, W - 200, counterTop + 4);

  // Checkered floor, shaded away from the light.
  const double tile = 90;
  // The floor is 280 px high, so four rows are started and the last is cut by the canvas edge.
  for (int row = 0; floorY + row * tile < H; ++row) {
    for (int col = 0; col * tile < W; ++col) {
      cairo_rectangle(cr, col * tile, floorY + row * tile, tile, tile);
      Set(cr, (row + col) % 2 == 0 ? kCream : Mix(kTeal, kInk, 0.15));
      cairo_fill(cr);
    }
  }
  cairo_pattern_t* fs = cairo_pattern_create_linear(0, floorY, 0, H);
  Stop(fs, 0, {0, 0, 0}, 0.35);
  Stop(fs, 0.25, {0, 0, 0}, 0.08);
  Stop(fs, 1, {0, 0, 0}, 0.2);
  cairo_rectangle(cr, 0, floorY, W, H - floorY);
  cairo_set_source(cr, fs);
  cairo_fill(cr);
  cairo_pattern_destroy(fs);

  for (double x : {180.0, 540.0, 900.0}) DrawStool(cr, c.w, c.h, x, 1560, 1800);

  // Gentle vignette to pull the eye to the centre.
  cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H * 0.42, H * 0.3, W / 2, H * 0.45, H * 0.8);
  // Clear inside the inner circle of 576 px, then darkening outward. The corners lie inside the
  // outer circle of 1536 px, so even they stay below 0.28. It is painted last to tone the whole
  // scene.
  Stop(v, 0, kInk, 0.0);
  Stop(v, 1, kInk, 0.28);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 2 for wrong arguments, 1 when at least one PNG could not be written, 0 otherwise.
  if (argc != 2) {
    std::fprintf(stderr, "usage: sprite_gen <output content folder>\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "sprites";
  // A failed save clears the flag but does not stop the run, so the remaining sprites are still
  // written.
  bool ok = true;
  {
    // Each block frees its canvas before the next is created; this one alone holds 1080 * 1920 * 4
    // bytes, about 8 MB.
    Canvas c(1080, 1920);
    DrawBackdrop(c);
    ok &= Save(c, out, "backdrops/diner");
  }
  {
    Canvas c(160, 160);
    DrawPanel(c);
    ok &= Save(c, out, "ui/panel");
  }
  {
    Canvas c(1000, 260);
    DrawRibbon(c);
    ok &= Save(c, out, "ui/ribbon");
  }
  {
    Canvas c(360, 150);
    DrawButton(c, kGreen, false);
    ok &= Save(c, out, "ui/button_green");
  }
  {
    Canvas c(360, 150);
    // The pressed look needs both the darker colour and the flag, which lowers the face and
    // weakens the shadow.
    DrawButton(c, kGreenPressed, true);
    ok &= Save(c, out, "ui/button_green_pressed");
  }
  {
    Canvas c(360, 150);
    DrawButton(c, kBlue, false);
    ok &= Save(c, out, "ui/button_blue");
  }
  {
    Canvas c(128, 128);
    DrawCloseButton(c);
    ok &= Save(c, out, "ui/button_close");
  }
  {
    Canvas c(240, 112);
    DrawPill(c);
    ok &= Save(c, out, "ui/pill");
  }
  {
    Canvas c(128, 128);
    DrawSpinner(c);
    ok &= Save(c, out, "ui/spinner");
  }
  {
    Canvas c(420, 420);
    DrawLogo(c);
    ok &= Save(c, out, "ui/logo");
  }
  for (bool right : {false, true}) {
    // Both halves run the same code on a fresh canvas, so the files differ only by the mirroring.
    Canvas c(780, 1920);
    DrawCurtain(c, right);
    ok &= Save(c, out, right ? "curtains/curtain_right" : "curtains/curtain_left");
  }
  return ok ? 0 : 1;
}
