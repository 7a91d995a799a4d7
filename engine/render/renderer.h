#pragma once
// What drawing needs of a graphics back end: textures by sprite name, rasterised
// strings, and textured triangles in window pixels. The SDL_Renderer back end lives in
// sdl_renderer.h; tests may record calls with their own implementation.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

// A texture the back end owns; valid until the back end is destroyed or its caches
// are cleared. Sizes are in texture pixels.
struct RenderTexture {
  virtual ~RenderTexture() = default;
  int width = 0;
  int height = 0;
};

// Window pixels (y down) and texture coordinates 0..1; the colour tints the texel.
struct RenderVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };

// Window pixels, y down.
struct ClipRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

// One rasterised string, white on transparent, so that colour, outline and shadow are
// all tints of the same texture and changing a colour never rasterises again.
struct TextRaster {
  std::string text;
  int pixelSize = 36;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0: one line per '\n'
  TextAlign align = TextAlign::Left;
};

// Frame read back from the back end, 0xAARRGGBB per pixel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  Color At(int x, int y) const {
    const std::uint32_t p =
        argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
            static_cast<std::uint8_t>(p >> 24)};
  }
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;
  virtual void Clear(Color color) = 0;
  // The sprite's texture ("sprites/ui/panel" -> first asset root holding
  // sprites/ui/panel.png). nullptr when it cannot be loaded; that is logged once.
  virtual const RenderTexture* GetTexture(std::string_view spriteName) = 0;
  // The string rasterised at that size, cached while it keeps being drawn. nullptr for
  // an empty string or when the font cannot be loaded.
  virtual const RenderTexture* GetText(const TextRaster& raster) = 0;
  // Indexed triangles; a null texture draws the vertex colours only.
  virtual void DrawGeometry(const RenderTexture* texture, const RenderVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) = 0;
  // Drops the cached sprite textures `keep` refuses (they load again when next asked
  // for) and returns how many went. A back end without a cache drops nothing.
  virtual std::size_t ReleaseTextures(const std::function<bool(std::string_view sprite)>& /*keep*/) { return 0; }
  // Later drawing stays inside the rectangle; nullptr draws everywhere again. A back end
  // that cannot clip draws everywhere.
  virtual void SetClipRect(const ClipRect* /*rect*/) {}
  // A texture of the caller's own pixels (video pictures), kept under `key` until
  // released: made, or made again at a new size, as `width` x `height`; `rgba` (8 bits a
  // channel, rows top to bottom) is uploaded when given, nullptr keeps the last upload.
  // nullptr from a back end without such textures.
  virtual const RenderTexture* StreamingTexture(std::string_view /*key*/, int /*width*/, int /*height*/,
                                                const std::uint8_t* /*rgba*/) {
    return nullptr;
  }
  virtual void ReleaseStreamingTexture(std::string_view /*key*/) {}
};

}  // namespace engine
