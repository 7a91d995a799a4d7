// The journal: the main screen's journal button (a teal book with a bookmark), the glow
// that lights it while a task can be paid, the tab buttons of the journal window in
// their three states, the card of one quest task and its done mark.

#include "meta_art.h"

namespace sprites {
namespace {

// A closed book seen from the front, centred in the canvas.
void BookAt(cairo_t* cr, double cx, double cy, double s, Rgb cover) {
  const double w = 86 * s, h = 104 * s;
  // Pages on the right edge, then the cover.
  RoundedRect(cr, cx - w / 2 + 8 * s, cy - h / 2 + 6 * s, w, h, 10 * s);
  Set(cr, kCream);
  cairo_fill_preserve(cr);
  Outline(cr, 4 * s);
  RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 10 * s);
  FillVertical(cr, cy - h / 2, cy + h / 2, Lighter(cover, 0.15), Darker(cover, 0.15), true);
  Outline(cr, 4.5 * s);
  // The spine's band and a label.
  cairo_rectangle(cr, cx - w / 2 + 12 * s, cy - h / 2 + 2 * s, 8 * s, h - 4 * s);
  Set(cr, Darker(cover, 0.3));
  cairo_fill(cr);
  RoundedRect(cr, cx - 16 * s, cy - 30 * s, 44 * s, 26 * s, 6 * s);
  Set(cr, kPanel);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3 * s);
  Set(cr, kInk, 0.5);
  cairo_move_to(cr, cx - 9 * s, cy - 20 * s);
  cairo_line_to(cr, cx + 21 * s, cy - 20 * s);
  cairo_move_to(cr, cx - 9 * s, cy - 13 * s);
  cairo_line_to(cr, cx + 14 * s, cy - 13 * s);
  cairo_stroke(cr);
  // A coral bookmark hanging from the top.
  cairo_move_to(cr, cx + 18 * s, cy - h / 2 - 2 * s);
  cairo_line_to(cr, cx + 30 * s, cy - h / 2 - 2 * s);
  cairo_line_to(cr, cx + 30 * s, cy - h / 2 + 34 * s);
  cairo_line_to(cr, cx + 24 * s, cy - h / 2 + 27 * s);
  cairo_line_to(cr, cx + 18 * s, cy - h / 2 + 34 * s);
  cairo_close_path(cr);
  Set(cr, kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 3 * s);
  Gloss(cr, cx - 10 * s, cy - 34 * s, 26 * s, 12 * s, 0.3);
}

void DrawJournalButton(Canvas& c) {
  RoundButton(c, kButter);
  BookAt(c.cr, c.w / 2.0 - 4, c.h / 2.0 - 4, c.w / 190.0, kTeal);
}

// A soft butter glow around the button.
void DrawJournalGlow(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, c.w * 0.28, cx, cy, c.w * 0.5);
  Stop(glow, 0.0, kButter, 0.95);
  Stop(glow, 0.5, kButter, 0.45);
  Stop(glow, 1.0, kButter, 0.0);
  cairo_arc(cr, cx, cy, c.w * 0.5, 0, 2 * M_PI);
  FillWith(cr, glow, false);
  for (int i = 0; i < 4; ++i) {
    const double a = M_PI / 4 + i * M_PI / 2;
    StarPath(cr, cx + std::cos(a) * c.w * 0.4, cy + std::sin(a) * c.w * 0.4, 14, 6);
    Set(cr, kPanel);
    cairo_fill(cr);
  }
}

// A tab: a rounded top and a flat bottom that meets the panel.
void DrawTab(Canvas& c, Rgb face, double alpha) {
  cairo_t* cr = c.cr;
  const double x = 6, y = 6, w = c.w - 12, h = c.h - 6, r = 30;
  cairo_new_path(cr);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_arc(cr, x + w - r, y + r, r, 1.5 * M_PI, 2 * M_PI);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  FillVertical(cr, y, y + h, Lighter(face, 0.12), face, true);
  cairo_set_line_width(cr, 4);
  Set(cr, Darker(face, 0.25), alpha);
  cairo_stroke(cr);
}

// One quest task: a cream card with a light edge and a butter stripe on its left.
void DrawTaskCard(Canvas& c) {
  cairo_t* cr = c.cr;
  const double pad = 14, x = pad, y = pad * 0.6, w = c.w - 2 * pad, h = c.h - 1.6 * pad, r = 34;
  SoftShadow(
      cr, c.w, c.h, [&](cairo_t* t) { RoundedRect(t, x, y, w, h, r); }, 0, 6, 6, kInk, 0.22);
  RoundedRect(cr, x, y, w, h, r);
  Set(cr, Hex(0xFFF9EC));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kPanelEdge);
  cairo_stroke(cr);
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, r);
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, 16, h);
  Set(cr, kButter);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The frame of a task's icon: a mint disc.
void DrawIconFrame(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0 - 6;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillVertical(cr, cy - r, cy + r, Lighter(kMint, 0.3), kMint, true);
  cairo_set_line_width(cr, 4);
  Set(cr, Darker(kMint, 0.3));
  cairo_stroke(cr);
}

// A task done: a green disc with a white tick.
void DrawDoneMark(Canvas& c) {
  RoundButton(c, kGreen);
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 - 4, s = c.w / 160.0;
  cairo_move_to(cr, cx - 34 * s, cy + 2 * s);
  cairo_line_to(cr, cx - 10 * s, cy + 26 * s);
  cairo_line_to(cr, cx + 36 * s, cy - 24 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 18 * s);
  Set(cr, kPanel);
  cairo_stroke(cr);
}

// The tasks a quest has: a small book icon for the default icon of a task.
void DrawTaskIcon(Canvas& c) { BookAt(c.cr, c.w / 2.0 - 3, c.h / 2.0 + 2, c.w / 150.0, kCoral); }

const bool kRegistered = Register({
    {"meta/ui/journal_button", 190, 190, DrawJournalButton},
    {"meta/ui/journal_glow", 260, 260, DrawJournalGlow},
    {"meta/ui/journal_tab", 300, 110, [](Canvas& c) { DrawTab(c, kPanelEdge, 1.0); }},
    {"meta/ui/journal_tab_selected", 300, 110, [](Canvas& c) { DrawTab(c, kTeal, 1.0); }},
    {"meta/ui/journal_tab_disabled", 300, 110, [](Canvas& c) { DrawTab(c, Hex(0xD9D2C6), 0.5); }},
    {"meta/ui/journal_task_card", 220, 220, DrawTaskCard},
    {"meta/ui/journal_icon_frame", 170, 170, DrawIconFrame},
    {"meta/ui/journal_task_icon", 150, 150, DrawTaskIcon},
    {"meta/ui/journal_done", 120, 120, DrawDoneMark},
});

}  // namespace
}  // namespace sprites
