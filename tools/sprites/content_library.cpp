// The stand-in every sprite of a content pack shows while it loads, or when its pack is
// not downloaded: 32 x 32 white pixels of alpha 0.

#include "sprite_kit.h"

namespace sprites {
namespace {

void DrawTransparent(Canvas& c) {
  cairo_set_operator(c.cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(c.cr, 1, 1, 1, 0);
  cairo_paint(c.cr);
}

const bool kRegistered = Register({
    {"content_library/transparent", 32, 32, DrawTransparent},
});

}  // namespace
}  // namespace sprites
