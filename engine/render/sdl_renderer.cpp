/*
 * Draws textured quads, triangles and text through an SDL_Renderer, loading sprites and
 * rasterising strings on first use and keeping them in string-keyed caches. A caller gets a
 * texture from GetTexture, GetText or StreamingTexture and passes it back to DrawGeometry, which
 * tries BlitQuad for plain quads and falls back to DrawTriangles. The returned pointers are
 * borrowed: clearing, releasing or ageing out an entry destroys its texture. BeginFrame advances
 * the counter that text ages are measured by, so it has to run once per frame for old strings to
 * go. SDL_Renderer must outlive this object, whose textures belong to it.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Owns its SDL texture and destroys it, so copying is disabled: two owners would destroy the same
// handle twice.
struct SdlTexture final : RenderTexture {
  explicit SdlTexture(SDL_Texture* t, bool isOpaque = false) : texture(t), opaque(isOpaque) {
    // Fills the base class's size from the texture itself, so callers can measure it without
    // knowing about SDL.
    SDL_QueryTexture(t, nullptr, nullptr, &width, &height);
  }
  ~SdlTexture() override { SDL_DestroyTexture(texture); }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;
  SDL_Texture* texture;
  // Every pixel fully covers: drawn unfaded, it is copied rather than blended, which the
  // software renderer does several times faster (the ground and the walls of the home
  // scene cover the screen more than once).
  bool opaque;
};

// Tells whether blending can be skipped for a surface. A format with neither alpha nor a palette
// is answered at once; a palette may hold transparent entries, so such a surface is converted and
// scanned like one with alpha.
bool SurfaceIsOpaque(SDL_Surface* surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // If the conversion fails, "not opaque" is the harmless answer: the texture is blended, which
  // costs time but keeps the picture right.
  if (!rgba) return false;
  bool opaque = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && opaque; ++y) {
    // RGBA32 stores the bytes as R, G, B, A on either endianness, so byte 3 of a pixel is its
    // alpha. Rows are stepped by pitch, which may exceed width * 4.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        // Leaves the inner loop; the outer one stops on its own test of `opaque`, so the unlock
        // and free below still run.
        break;
      }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return opaque;
}

// The surface stays the caller's to free, whether this succeeds or returns nullptr. Opacity is
// worked out here while the pixels are still at hand in memory.
std::unique_ptr<SdlTexture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_unique<SdlTexture>(t, SurfaceIsOpaque(surface));
}

// A string that is not drawn for this many frames is dropped from the cache.
constexpr std::uint64_t kTextKeepFrames = 120;

}  // namespace

struct SdlRenderer::Impl {
  SDL_Renderer* renderer = nullptr;
  FontFiles fonts;
  std::unordered_map<std::string, std::unique_ptr<SdlTexture>> textures;  // null: failed, reported
  // A null texture marks a string that failed to render; it ages out like the others, after which
  // the string is tried again.
  struct TextEntry {
    std::unique_ptr<SdlTexture> texture;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, TextEntry> texts;
  // The callers' own pixels; not a cache: kept until released, whatever is cleared.
  std::unordered_map<std::string, std::unique_ptr<SdlTexture>> streaming;
  std::unordered_map<int, TTF_Font*> openFonts;
  // Keyed by path, not size: once a file fails to open, no further size of it is tried.
  std::unordered_set<std::string> failedFonts;
  // Scratch buffers for DrawTriangles, kept between calls so their capacity is reused.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::uint64_t frame = 0;

  ~Impl() { CloseFonts(); }
  void CloseFonts() {
    for (auto& [key, font] : openFonts) TTF_CloseFont(font);
    openFonts.clear();
  }
  // Use the returned font at once and don't store it: a later call may close the whole set to make
  // room.
  TTF_Font* Font(bool bold, int pixelSize) {
    // Size and weight share one integer without clashing: 36 regular gives 72, 36 bold gives 73,
    // 37 regular gives 74.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = openFonts.find(key); it != openFonts.end()) return it->second;
    const std::string& path = bold ? fonts.bold : fonts.regular;
    if (failedFonts.count(path)) return nullptr;
    // Resizing the window walks through many sizes; keep the set of open fonts small.
    if (openFonts.size() >= 48) CloseFonts();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
      failedFonts.insert(path);
      Log::Error("SdlRenderer: cannot open font '" + path + "': " + TTF_GetError());
      return nullptr;
    }
    openFonts.emplace(key, font);
    return font;
  }
};

// The SDL renderer is borrowed and never destroyed here.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, AssetPaths assets, FontFiles fonts)
    : impl_(std::make_unique<Impl>()), assets_(std::move(assets)) {
  impl_->renderer = renderer;
  impl_->fonts = std::move(fonts);
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
SdlRenderer::~SdlRenderer() = default;

// Sweeps the text cache on every 60th frame. A string last used in frame 100 survives the sweep at
// 180 (220 is not below 180) and goes at 240, so an unused string lasts 121 to 180 frames.
void SdlRenderer::BeginFrame() {
  ++impl_->frame;
  if (impl_->frame % 60 != 0) return;
  for (auto it = impl_->texts.begin(); it != impl_->texts.end();) {
    if (it->second.lastUsed + kTextKeepFrames < impl_->frame)
      it = impl_->texts.erase(it);
    else
      ++it;
  }
}

// Forgets failures as well, so a missing sprite is looked for, and reported, again. Open fonts and
// the list of failed font files stay.
void SdlRenderer::ClearCaches() {
  impl_->textures.clear();
  impl_->texts.clear();
}

std::size_t SdlRenderer::CachedTextCount() const { return impl_->texts.size(); }

// Also true for a sprite whose load failed, since that leaves a null entry.
bool SdlRenderer::HasCachedTexture(std::string_view spriteName) const {
  return impl_->textures.count(std::string(spriteName)) > 0;
}

// Failed sprites are offered to `keep` and counted too; dropping one lets the next GetTexture
// retry it.
std::size_t SdlRenderer::ReleaseTextures(const std::function<bool(std::string_view sprite)>& keep) {
  std::size_t released = 0;
  for (auto it = impl_->textures.begin(); it != impl_->textures.end();) {
    if (keep(it->first)) {
      ++it;
    } else {
      it = impl_->textures.erase(it);
      ++released;
    }
  }
  return released;
}

int SdlRenderer::OutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int SdlRenderer::OutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

void SdlRenderer::Clear(Color c) {
  if (!rasterising_) return;
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(impl_->renderer);
}

const RenderTexture* SdlRenderer::GetTexture(std::string_view spriteName) {
  std::string key(spriteName);
  // A hit may be a null entry, which returns nullptr without touching the disk or the log again.
  if (auto it = impl_->textures.find(key); it != impl_->textures.end()) return it->second.get();
  std::string relative = key;
  // The length test must come first: for a shorter name, size() - 4 would wrap round and compare
  // would throw.
  if (relative.size() < 4 || relative.compare(relative.size() - 4, 4, ".png") != 0) relative += ".png";
  std::unique_ptr<SdlTexture> texture;
  if (auto path = assets_.Resolve(relative)) {
    if (SDL_Surface* surface = IMG_Load(path->c_str())) {
      texture = FromSurface(impl_->renderer, surface);
      SDL_FreeSurface(surface);
      if (!texture) Log::Error("SdlRenderer: cannot create texture for sprite '" + key + "': " + SDL_GetError());
    } else {
      Log::Error("SdlRenderer: cannot load sprite '" + key + "' from '" + *path + "': " + IMG_GetError());
    }
  } else {
    std::string roots;
    for (const auto& r : assets_.Roots()) roots += (roots.empty() ? "" : ", ") + r;
    Log::Error("SdlRenderer: sprite '" + key + "' not found (" + relative + " in: " + roots + ")");
  }
  if (texture) ++textureLoads_;
  // Taken before the move below. The texture lives on the heap, so the pointer holds even when the
  // map rehashes.
  const RenderTexture* out = texture.get();
  impl_->textures.emplace(std::move(key), std::move(texture));
  return out;
}

const RenderTexture* SdlRenderer::GetText(const TextRaster& r) {
  // Blank text draws nothing (the font library refuses a raster of zero width).
  if (r.pixelSize < 1 || r.text.find_first_not_of(" \t\n\r") == std::string::npos) return nullptr;
  // The key holds everything that changes the raster. Size 36, bold, wrap 200, centred "Hi" gives
  // "36b2001|Hi"; alignment is one digit right before the first '|', so it can't be confused with
  // the wrap width.
  std::string key;
  key.reserve(r.text.size() + 24);
  key += std::to_string(r.pixelSize);
  key += r.bold ? 'b' : 'r';
  key += std::to_string(r.wrapWidth);
  key += static_cast<char>('0' + static_cast<int>(r.align));
  key += '|';
  key += r.text;
  if (auto it = impl_->texts.find(key); it != impl_->texts.end()) {
    it->second.lastUsed = impl_->frame;
    return it->second.texture.get();
  }
  TTF_Font* font = impl_->Font(r.bold, r.pixelSize);
  // Not cached as a failed text: Font already remembers the path and reports it once.
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  // A '\n' needs the wrapped call even without a wrap width; a width of 0 then breaks at newlines
  // only.
  const bool multiline = r.wrapWidth > 0 || r.text.find('\n') != std::string::npos;
  SDL_Surface* surface = nullptr;
  if (multiline) {
    // Alignment is a setting of the font, which strings of the same size and weight share, so it
    // is set again before each wrapped raster.
    TTF_SetFontWrappedAlign(font, r.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : r.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, r.text.c_str(), white, static_cast<Uint32>(r.wrapWidth));
  } else {
    surface = TTF_RenderUTF8_Blended(font, r.text.c_str(), white);
  }
  std::unique_ptr<SdlTexture> texture;
  if (surface) {
    texture = FromSurface(impl_->renderer, surface);
    SDL_FreeSurface(surface);
  }
  // A failure is cached too (as null), so it is reported once and not retried per frame.
  if (!texture) {
    // Named by its start: a text that fails for its length would flood the log.
    const std::string shown =
        r.text.size() > 60 ? r.text.substr(0, 60) + "... (" + std::to_string(r.text.size()) + " bytes)" : r.text;
    Log::Error("SdlRenderer: cannot render text '" + shown + "': " + TTF_GetError());
  }
  // Counts failed attempts too, unlike textureLoads_, which counts successes.
  ++textRasters_;
  const RenderTexture* out = texture.get();
  impl_->texts[std::move(key)] = Impl::TextEntry{std::move(texture), impl_->frame};
  return out;
}

// Handles a leading run of standard quads one by one, then sends whatever is left as triangles. A
// nine-slice panel with all its cells has 36 vertices and 54 indices, and 36 / 4 * 6 = 54, so it
// qualifies.
void SdlRenderer::DrawGeometry(const RenderTexture* texture, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
  if (vertexCount <= 0 || !rasterising_) return;
  // Only our own textures reach here; the interface hands out nothing else.
  SDL_Texture* t = texture ? static_cast<const SdlTexture*>(texture)->texture : nullptr;
  if (!t) SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  // Axis-aligned quads of one colour (most of the interface) are blitted: the same
  // picture, and far cheaper than triangles in the software renderer.
  const bool quads = vertexCount % 4 == 0 && indexCount == vertexCount / 4 * 6;
  // Stays 0 when the counts don't fit, so the call after the loop draws the whole list; after a
  // complete run nothing is left for it.
  int q = 0;
  for (; quads && q < vertexCount / 4; ++q) {
    const RenderVertex* v = vertices + q * 4;
    const int* ix = indices + q * 6;
    const int b = q * 4;
    // The index pattern PushQuad writes: 0, 1, 2, 0, 2, 3 from the quad's first vertex. Anything
    // else ends the run.
    if (ix[0] != b || ix[1] != b + 1 || ix[2] != b + 2 || ix[3] != b || ix[4] != b + 2 || ix[5] != b + 3) break;
    // A quad that can't be blitted is drawn right away rather than gathered for later, which keeps
    // overlapping quads in order.
    if (!BlitQuad(t, texture, v)) DrawTriangles(t, v, 4, ix, 6, b);
  }
  // The remaining indices may point at any vertex, so the full array goes along with base 0.
  if (q * 6 < indexCount) DrawTriangles(t, vertices, vertexCount, indices + q * 6, indexCount - q * 6, 0);
}

const RenderTexture* SdlRenderer::StreamingTexture(std::string_view key, int width, int height,
                                                   const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  auto& slot = impl_->streaming[std::string(key)];
  if (!slot || slot->width != width || slot->height != height) {
    // A size change destroys the old texture, so pointers handed out for this key before are no
    // longer valid.
    slot.reset();
    SDL_Texture* t =
        SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) {
      Log::Error("SdlRenderer: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                 " streaming texture: " + SDL_GetError());
      // Removes the empty slot, so the next call tries again. `slot` dangles from here on.
      impl_->streaming.erase(std::string(key));
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Left marked as not opaque, because later uploads may bring transparent pixels.
    slot = std::make_unique<SdlTexture>(t);
  }
  // Rows of `rgba` are expected tightly packed, width * 4 bytes apart.
  if (rgba) SDL_UpdateTexture(slot->texture, nullptr, rgba, width * 4);
  return slot.get();
}

void SdlRenderer::ReleaseStreamingTexture(std::string_view key) { impl_->streaming.erase(std::string(key)); }

void SdlRenderer::SetClipRect(const ClipRect* rect) {
  if (!rasterising_) return;
  if (!rect) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    return;
  }
  const SDL_Rect r{rect->x, rect->y, std::max(rect->width, 0), std::max(rect->height, 0)};
  SDL_RenderSetClipRect(impl_->renderer, &r);
}

// Returns true when the quad is dealt with, even if there was nothing to draw, and false when it
// needs triangles: mixed colours, or edges not parallel to the axes.
bool SdlRenderer::BlitQuad(SDL_Texture* t, const RenderTexture* texture, const RenderVertex* v) {
  const Color c = v[0].color;
  for (int i = 1; i < 4; ++i)
    if (!(v[i].color == c)) return false;
  // Corners in order top-left, top-right, bottom-right, bottom-left (possibly mirrored).
  if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y || v[1].position.x != v[2].position.x ||
      v[0].position.x != v[3].position.x)
    return false;
  // The texture coordinates must form an upright rectangle too, as a blit copies from one.
  if (v[0].uv.y != v[1].uv.y || v[2].uv.y != v[3].uv.y || v[1].uv.x != v[2].uv.x || v[0].uv.x != v[3].uv.x)
    return false;
  const float x0 = std::min(v[0].position.x, v[1].position.x), x1 = std::max(v[0].position.x, v[1].position.x);
  const float y0 = std::min(v[0].position.y, v[3].position.y), y1 = std::max(v[0].position.y, v[3].position.y);
  const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  if (dst.w <= 0 || dst.h <= 0) return true;
  // The fill blends by the draw mode DrawGeometry set before its loop.
  if (!t) {
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(impl_->renderer, &dst);
    return true;
  }
  // Screen left/top edges and the texture coordinates that land on them.
  const bool leftIs0 = v[0].position.x <= v[1].position.x, topIs0 = v[0].position.y <= v[3].position.y;
  float uL = leftIs0 ? v[0].uv.x : v[1].uv.x, uR = leftIs0 ? v[1].uv.x : v[0].uv.x;
  float vT = topIs0 ? v[0].uv.y : v[3].uv.y, vB = topIs0 ? v[3].uv.y : v[0].uv.y;
  int flip = SDL_FLIP_NONE;
  // A sprite mirrored in x arrives with u = 1 on its left screen edge and 0 on its right; SDL
  // wants a positive source rectangle, so the ends are swapped and the flip flag carries the
  // mirroring.
  if (uL > uR) {
    std::swap(uL, uR);
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (vT > vB) {
    std::swap(vT, vB);
    flip |= SDL_FLIP_VERTICAL;
  }
  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  // The source is in whole texels: u from 0.25 to 0.75 on a 48 pixel wide texture gives x 12 and
  // width 24.
  const SDL_Rect src{static_cast<int>(std::lround(uL * tw)), static_cast<int>(std::lround(vT * th)),
                     static_cast<int>(std::lround((uR - uL) * tw)), static_cast<int>(std::lround((vB - vT) * th))};
  if (src.w <= 0 || src.h <= 0) return true;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  // Copying ignores alpha, so a faded tint needs blending even on an opaque texture.
  const bool opaque = static_cast<const SdlTexture*>(texture)->opaque && c.a == 255;
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(impl_->renderer, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  return true;
}

// `vertices` starts at the vertex numbered `indexBase` in the caller's list.
void SdlRenderer::DrawTriangles(SDL_Texture* t, const RenderVertex* vertices, int vertexCount, const int* indices,
                                int indexCount, int indexBase) {
  if (t) {
    // Blits leave a colour modulation and a blend mode on the texture; triangles carry
    // their own colours and may fade.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  auto& buf = impl_->vertices;
  buf.resize(static_cast<std::size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const RenderVertex& v = vertices[i];
    buf[static_cast<std::size_t>(i)] =
        SDL_Vertex{{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
  }
  auto& idx = impl_->indices;
  idx.resize(static_cast<std::size_t>(indexCount));
  // The second quad's 4, 5, 6, 4, 6, 7 with base 4 become 0, 1, 2, 0, 2, 3, matching the four
  // vertices copied above.
  for (int i = 0; i < indexCount; ++i) idx[static_cast<std::size_t>(i)] = indices[i] - indexBase;
  SDL_RenderGeometry(impl_->renderer, t, buf.data(), vertexCount, idx.data(), indexCount);
}

}  // namespace engine
