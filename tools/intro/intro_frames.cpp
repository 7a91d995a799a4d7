// Draws the frames of the intro clip from the game's own sprites (drawn before by
// sprite_gen): the diner backdrop slowly settling, chips raining onto a shelf, the logo
// dropping in with a bounce, the name on its ribbon, then a fade to cream. The build
// encodes the frames into video/intro.mp4 with the ffmpeg program.
//
//   intro_frames <generated content folder> <frames folder>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kFps = 24;
constexpr double kSeconds = 4.0;
// The sprites are drawn at the 1080 x 1920 reference; the clip is a third of it.
constexpr double kScale = static_cast<double>(kWidth) / 1080.0;

struct Sprite {
  cairo_surface_t* surface = nullptr;
  double w = 0, h = 0;
  Sprite() = default;
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  Sprite(Sprite&& o) noexcept : surface(o.surface), w(o.w), h(o.h) { o.surface = nullptr; }
  ~Sprite() {
    if (surface) cairo_surface_destroy(surface);
  }
};

Sprite Load(const std::filesystem::path& root, const std::string& name) {
  Sprite s;
  const auto path = (root / "sprites" / (name + ".png")).string();
  s.surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s.surface) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "intro_frames: cannot read %s\n", path.c_str());
    cairo_surface_destroy(s.surface);
    s.surface = nullptr;
    return s;
  }
  s.w = cairo_image_surface_get_width(s.surface);
  s.h = cairo_image_surface_get_height(s.surface);
  return s;
}

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
// 0 before `from`, 1 after `to`.
double Phase(double t, double from, double to) { return Clamp01((t - from) / (to - from)); }
double EaseOutCubic(double t) { return 1 - std::pow(1 - t, 3); }
double EaseOutBack(double t) {
  const double c1 = 1.70158, c3 = c1 + 1;
  return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}
double EaseOutBounce(double t) {
  const double n = 7.5625, d = 2.75;
  const auto arc = [n](double u, double top) { return n * u * u + top; };
  if (t < 1 / d) return arc(t, 0.0);
  if (t < 2 / d) return arc(t - 1.5 / d, 0.75);
  if (t < 2.5 / d) return arc(t - 2.25 / d, 0.9375);
  return arc(t - 2.625 / d, 0.984375);
}

// Centred at (x, y) in clip pixels, `size` times its reference size.
void Draw(cairo_t* cr, const Sprite& s, double x, double y, double size, double alpha = 1.0) {
  // Cairo refuses (and keeps refusing) a scale that all but vanishes.
  if (!s.surface || size < 1e-3 || alpha <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size * kScale, size * kScale);
  cairo_set_source_surface(cr, s.surface, -s.w / 2, -s.h / 2);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void Title(cairo_t* cr, double x, double y, double size, double alpha) {
  if (size < 1e-3 || alpha <= 0) return;
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 116 * kScale * size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "Diner", &e);
  const double tx = x - e.width / 2 - e.x_bearing, ty = y - e.height / 2 - e.y_bearing;
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, "Diner");
  cairo_set_line_width(cr, 3.4 * size);
  cairo_set_source_rgba(cr, 0xA8 / 255.0, 0x38 / 255.0, 0x2F / 255.0, alpha);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgba(cr, 0xFF / 255.0, 0xFD / 255.0, 0xF7 / 255.0, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: intro_frames <generated content folder> <frames folder>\n");
    return 2;
  }
  const std::filesystem::path content = argv[1];
  const std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);

  const Sprite backdrop = Load(content, "backdrops/diner");
  const Sprite logo = Load(content, "ui/logo");
  const Sprite ribbon = Load(content, "ui/ribbon");
  std::vector<Sprite> chips;
  for (const char* name : {"red", "orange", "yellow", "green", "cyan", "blue", "purple"})
    chips.push_back(Load(content, std::string("board/chip_") + name));
  if (!backdrop.surface || !logo.surface || !ribbon.surface) return 1;
  for (const auto& c : chips)
    if (!c.surface) return 1;

  const int frames = static_cast<int>(kSeconds * kFps);
  for (int f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / kFps;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);

    // The backdrop settles from a slight zoom.
    const double zoom = 1.12 - 0.12 * EaseOutCubic(Phase(t, 0.0, 3.0));
    Draw(cr, backdrop, kWidth / 2.0, kHeight / 2.0, zoom);

    // Chips drop one after another onto a row across the lower third.
    for (std::size_t i = 0; i < chips.size(); ++i) {
      const double start = 0.2 + 0.12 * static_cast<double>(i);
      const double p = EaseOutBounce(Phase(t, start, start + 0.8));
      const double x = kWidth * (0.12 + 0.76 * static_cast<double>(i) / (chips.size() - 1));
      const double rest = kHeight * 0.7 + (i % 2 == 0 ? 0.0 : 14.0);
      const double y = -40 + (rest + 40) * p;
      if (t >= start) Draw(cr, chips[i], x, y, 1.2);
    }

    // The logo drops in, then the ribbon and the name pop below it.
    const double logoIn = Phase(t, 1.0, 1.9);
    if (logoIn > 0) Draw(cr, logo, kWidth / 2.0, -80 + (kHeight * 0.3 + 80) * EaseOutBounce(logoIn), 0.95);
    const double ribbonIn = EaseOutBack(Phase(t, 1.8, 2.3));
    Draw(cr, ribbon, kWidth / 2.0, kHeight * 0.5, 0.8 * ribbonIn);
    Title(cr, kWidth / 2.0, kHeight * 0.5 - 4, 0.8 * ribbonIn, Phase(t, 1.9, 2.2));

    // A fade to the cream of the start screen.
    const double fade = Phase(t, 3.4, 4.0);
    if (fade > 0) {
      cairo_set_source_rgba(cr, 0xFF / 255.0, 0xF4 / 255.0, 0xE0 / 255.0, fade);
      cairo_paint(cr);
    }

    cairo_destroy(cr);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03d.png", f);
    const auto path = (out / name).string();
    if (const auto status = cairo_surface_write_to_png(surface, path.c_str()); status != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "intro_frames: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
      cairo_surface_destroy(surface);
      return 1;
    }
    cairo_surface_destroy(surface);
  }
  return 0;
}
