#pragma once
// An image of the interface: a sprite (or a plain colour when it has none) drawn in
// its object's rectangle. Simple stretches it (optionally keeping its aspect); sliced
// keeps the nine-slice borders at their size and stretches the edges and centre;
// tiled repeats it at its own size from the bottom-left corner; filled shows a part
// of it, horizontally, vertically or as a clock sweep (progress bars, timers).

#include <string>
#include <utility>

#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_holder.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Horizontal: Left, Right; vertical: Bottom, Top; radial: where the sweep starts.
enum class FillOrigin : int { Left = 0, Right = 1, Bottom = 2, Top = 3 };

class UiImage : public Graphic, public ITextureHolder {
 public:
  UiImage() = default;
  explicit UiImage(std::string sprite) : sprite_(std::move(sprite)) {}

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  ImageType Type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  // Nine-slice borders in texture pixels; drawn at `BorderScale` canvas units a pixel.
  const NineSlice& Borders() const { return borders_; }
  void SetBorders(NineSlice b) { borders_ = b; }
  float BorderScale() const { return borderScale_; }
  void SetBorderScale(float s) { borderScale_ = s > 0.0f ? s : borderScale_; }
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool f) { fillCenter_ = f; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p) { preserveAspect_ = p; }
  // Canvas units a texture pixel covers when tiled.
  float TileScale() const { return tileScale_; }
  void SetTileScale(float s) { tileScale_ = s > 0.0f ? s : tileScale_; }

  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool c) { fillClockwise_ = c; }

  void DrawUi(UiDrawContext& context) override;
  void CollectTextures(std::vector<std::string>& spriteNames) const override { spriteNames.push_back(sprite_); }

 private:
  void Simple(const UiDrawContext& ctx, const Rect& r, const RenderTexture* tex, Color c);
  void Sliced(const UiDrawContext& ctx, const Rect& r, const RenderTexture* tex, Color c);
  void Tiled(const UiDrawContext& ctx, const Rect& r, const RenderTexture* tex, Color c);
  void Filled(const UiDrawContext& ctx, const Rect& r, Color c);

  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  NineSlice borders_;
  float borderScale_ = 1.0f;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float tileScale_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  UiMesh mesh_;
};

}  // namespace engine
