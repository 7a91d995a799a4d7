#pragma once
// A line or a wrapped block of text in DejaVu Sans. The string is rasterised at the
// size it covers on screen and cached by the renderer, so unchanged text costs no
// rasterising; colour, outline and shadow are tints of that one raster.
//
// Placement: without a box the object's position is the text's left end, centre or
// right end (by alignment); with a box width the box is centred on the position and
// lines wrap inside it. Vertically the block is centred on the position.

#include <optional>
#include <string>
#include <utility>

#include "engine/render/renderable.h"

namespace engine {

class TextRenderer : public Renderable {
 public:
  TextRenderer() = default;
  explicit TextRenderer(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Height of a line's em in world units.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  TextAlign Align() const { return align_; }
  void SetAlign(TextAlign a) { align_ = a; }
  // Width of the wrapping box in world units; 0: no box, no wrapping.
  float BoxWidth() const { return boxWidth_; }
  void SetBoxWidth(float w) { boxWidth_ = w; }
  std::optional<Color> OutlineColor() const { return outline_; }
  void SetOutline(std::optional<Color> c, float width = 4.0f) {
    outline_ = c;
    outlineWidth_ = width;
  }
  float OutlineWidth() const { return outlineWidth_; }
  std::optional<Color> ShadowColor() const { return shadow_; }
  void SetShadow(std::optional<Color> c, Vec2 offset = {0.0f, -6.0f}) {
    shadow_ = c;
    shadowOffset_ = offset;
  }
  Vec2 ShadowOffset() const { return shadowOffset_; }

  void Draw(DrawContext& context) override;

 private:
  std::string text_;
  float fontSize_ = 48.0f;
  bool bold_ = false;
  Color color_{0x3B, 0x2A, 0x20, 0xFF};  // ink
  TextAlign align_ = TextAlign::Center;
  float boxWidth_ = 0.0f;
  std::optional<Color> outline_;
  float outlineWidth_ = 4.0f;
  std::optional<Color> shadow_;
  Vec2 shadowOffset_{0.0f, -6.0f};
};

}  // namespace engine
