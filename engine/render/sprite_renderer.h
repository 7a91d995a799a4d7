#pragma once
// A textured quad: the sprite by name, tinted, sized in world units around a pivot.
// With nine-slice borders the corners keep their size and the edges and centre
// stretch, so panels scale without stretching their rounded corners. Without a sprite
// name it draws a plain rectangle of the tint (blockers, dimmers).

#include <optional>
#include <string>
#include <utility>

#include "engine/render/renderable.h"
#include "engine/render/texture_holder.h"

namespace engine {

// Border widths in texture pixels, drawn at one world unit per pixel.
struct NineSlice {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class SpriteRenderer : public Renderable, public ITextureHolder {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Size in world units; unset means the texture's size.
  std::optional<Vec2> Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  void ResetSize() { size_.reset(); }
  // 0..1 of the size, y up; (0.5, 0.5) is the centre.
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  const NineSlice& Borders() const { return borders_; }
  void SetBorders(NineSlice b) { borders_ = b; }
  bool FlipX() const { return flipX_; }
  bool FlipY() const { return flipY_; }
  void SetFlip(bool x, bool y) {
    flipX_ = x;
    flipY_ = y;
  }

  void Draw(DrawContext& context) override;
  void CollectTextures(std::vector<std::string>& spriteNames) const override { spriteNames.push_back(sprite_); }

 protected:
  // Draws the quad with `localToScreen` taking its local units (y up) to window pixels.
  void DrawThrough(DrawContext& context, const Affine2& localToScreen);

 private:
  std::string sprite_;
  Color color_;
  std::optional<Vec2> size_;
  Vec2 pivot_{0.5f, 0.5f};
  NineSlice borders_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
