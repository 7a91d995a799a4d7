#pragma once
// A line or a wrapped block of text in the renderer's font. The string is rasterised at the
// size it covers on screen and cached by the renderer, so unchanged text costs no
// rasterising; colour, outline and shadow are tints of that one raster.
//
// Placement: without a box the object's position is the text's left end, centre or
// right end (by alignment); with a box width the box is centred on the position and
// lines wrap inside it. Vertically the block is centred on the position.

#include <string>
#include <utility>

#include "engine/render/renderable.h"
#include "engine/render/text_format.h"

namespace engine {

class TextRenderer : public Renderable {
 public:
  TextRenderer() = default;
  explicit TextRenderer(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Size, weight, alignment, outline and shadow; the font size is in world units.
  const TextFormat& Format() const { return format_; }
  TextFormat& Format() { return format_; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Width of the wrapping box in world units; 0: no box, no wrapping.
  float BoxWidth() const { return boxWidth_; }
  void SetBoxWidth(float w) { boxWidth_ = w; }

  void Draw(DrawContext& context) override;

 private:
  std::string text_;
  TextFormat format_;
  Color color_{0, 0, 0, 0xFF};
  float boxWidth_ = 0.0f;
};

}  // namespace engine
