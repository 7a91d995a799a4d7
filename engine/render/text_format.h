#pragma once
// How a text is set, apart from its string and its colour: font size and weight,
// horizontal alignment, an outline and a drop shadow. World texts (TextRenderer) and
// interface texts (UiText) share it, and draw its outline and shadow the same way.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/render/renderer.h"
#include "engine/scene/math.h"

namespace engine {

struct TextFormat {
  float fontSize = 48.0f;  // a line's em, in the units of the text's object
  bool bold = false;
  TextAlign align = TextAlign::Center;
  std::optional<Color> outlineColor;
  float outlineWidth = 4.0f;
  std::optional<Color> shadowColor;
  Vec2 shadowOffset{0.0f, -6.0f};

  void SetOutline(std::optional<Color> color, float width = 4.0f) {
    outlineColor = color;
    outlineWidth = width;
  }
  void SetShadow(std::optional<Color> color, Vec2 offset = {0.0f, -6.0f}) {
    shadowColor = color;
    shadowOffset = offset;
  }
};

// The copies of the raster drawn under the text, back to front: the shadow, then the
// outline as the raster stepped around a circle (as many steps as keep it closed; a
// thick outline also gets an inner ring, so thin strokes leave no gap to it).
// `copy(dx, dy, colour)` gets offsets in the text's units; `alpha` (0..1) multiplies
// the colours' own. `pixelsPerUnit` is the text's scale on screen.
template <typename Copy>
void ForEachTextUnderlay(const TextFormat& format, float pixelsPerUnit, float alpha, Copy&& copy) {
  auto faded = [alpha](Color c) {
    return Color{c.r, c.g, c.b, static_cast<std::uint8_t>(std::clamp(std::lround(c.a * alpha), 0L, 255L))};
  };
  if (format.shadowColor && format.shadowColor->a > 0)
    copy(format.shadowOffset.x, format.shadowOffset.y, faded(*format.shadowColor));
  if (!format.outlineColor || format.outlineColor->a == 0 || format.outlineWidth <= 0.0f) return;
  const Color outline = faded(*format.outlineColor);
  const int rings = format.outlineWidth * pixelsPerUnit > 3.0f ? 2 : 1;
  for (int ring = 0; ring < rings; ++ring) {
    const float radius = format.outlineWidth * static_cast<float>(rings - ring) / static_cast<float>(rings);
    const int steps = std::clamp(static_cast<int>(std::ceil(radius * pixelsPerUnit * 2.5f)), 8, 24);
    for (int i = 0; i < steps; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
      copy(std::cos(angle) * radius, std::sin(angle) * radius, outline);
    }
  }
}

}  // namespace engine
