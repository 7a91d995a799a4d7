#pragma once
// IRenderer over an SDL_Renderer: PNG textures by sprite name through the asset roots
// (SDL_image), strings rasterised with SDL_ttf and cached while they keep being drawn,
// triangles through SDL_RenderGeometry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/asset_paths.h"
#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class SdlRenderer final : public IRenderer {
 public:
  // Borrows the SDL renderer; SDL_ttf must be initialised while this lives.
  SdlRenderer(SDL_Renderer* renderer, AssetPaths assets, FontFiles fonts = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  AssetPaths& Assets() { return assets_; }
  // Marks a new frame: strings not drawn for a while are dropped from the cache.
  void BeginFrame();
  // Drops every cached texture (asset roots changed, content regenerated).
  void ClearCaches();
  // Off: clearing, clipping and geometry draw nothing, while textures, strings and video
  // pictures are made, measured and cached as in a drawn frame. A frame nobody sees is
  // walked this way, so what the draw leaves behind (layout, text measures, caches) is
  // the same whether it was shown or not.
  void SetRasterising(bool on) { rasterising_ = on; }

  int OutputWidth() const override;
  int OutputHeight() const override;
  void Clear(Color color) override;
  const RenderTexture* GetTexture(std::string_view spriteName) override;
  const RenderTexture* GetText(const TextRaster& raster) override;
  void DrawGeometry(const RenderTexture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  std::size_t ReleaseTextures(const std::function<bool(std::string_view sprite)>& keep) override;
  void SetClipRect(const ClipRect* rect) override;
  const RenderTexture* StreamingTexture(std::string_view key, int width, int height, const std::uint8_t* rgba) override;
  void ReleaseStreamingTexture(std::string_view key) override;

  // Counters for tests and benchmarks.
  std::uint64_t TextRasterCount() const { return textRasters_; }
  std::uint64_t TextureLoadCount() const { return textureLoads_; }
  std::size_t CachedTextCount() const;
  bool HasCachedTexture(std::string_view spriteName) const;

 private:
  bool BlitQuad(SDL_Texture* t, const RenderTexture* texture, const RenderVertex* v);
  void DrawTriangles(SDL_Texture* t, const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                     int indexBase);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  AssetPaths assets_;
  std::uint64_t textRasters_ = 0;
  std::uint64_t textureLoads_ = 0;
  bool rasterising_ = true;
};

}  // namespace engine
