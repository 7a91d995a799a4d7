/*
 * Keeps a sparse map of tiles and a separate map of cell colours, and turns them into textured
 * quads when drawn. Setting a tile looks up the colour stored for its cell, so colours and tiles
 * may be set in either order, while a rotation sticks only once the tile exists. Drawing walks the
 * tiles in map order, row by row, and merges neighbours in that order that share a sprite into one
 * geometry call.
 */
#include "engine/render/tile_layer.h"

#include <cmath>

namespace engine {

namespace {

// Adding 127 rounds to nearest: 100 * 130 gives 13127 / 255 = 51, where plain division gives 50.
// 255 leaves the other factor unchanged.
std::uint8_t MulChannel(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(a) * static_cast<unsigned>(b) + 127u) / 255u);
}

Color Multiply(Color a, Color b) {
  return {MulChannel(a.r, b.r), MulChannel(a.g, b.g), MulChannel(a.b, b.b), MulChannel(a.a, b.a)};
}

// SpriteAt returns a reference, so an empty cell needs a string that outlives the call.
const std::string kNoSprite;

}  // namespace

void TileLayer::SetTile(TileCell cell, std::string sprite) {
  if (sprite.empty()) {
    tiles_.erase(cell);
    return;
  }
  Tile& tile = tiles_[cell];
  tile.sprite = std::move(sprite);
  // Replacing a sprite also resets the rotation, so SetTileRotation must follow SetTile.
  tile.rotation = 0.0f;
  auto c = colors_.find(cell);
  tile.color = c != colors_.end() ? c->second : Color{};
}

void TileLayer::SetTileRotation(TileCell cell, float degrees) {
  auto it = tiles_.find(cell);
  if (it != tiles_.end()) it->second.rotation = degrees;
}

void TileLayer::SetCellColor(TileCell cell, Color color) {
  colors_[cell] = color;
  auto it = tiles_.find(cell);
  if (it != tiles_.end()) it->second.color = color;
}

const TileLayer::Tile* TileLayer::GetTile(TileCell cell) const {
  auto it = tiles_.find(cell);
  return it == tiles_.end() ? nullptr : &it->second;
}

const std::string& TileLayer::SpriteAt(TileCell cell) const {
  const Tile* t = GetTile(cell);
  return t ? t->sprite : kNoSprite;
}

std::size_t TileLayer::TileCount() const { return tiles_.size(); }

void TileLayer::ClearAll() {
  tiles_.clear();
  colors_.clear();
}

void TileLayer::Draw(DrawContext& ctx) {
  if (tint_.a == 0 || tiles_.empty()) return;
  const Affine2 m = ctx.worldToScreen * Owner().WorldMatrix();
  std::vector<RenderVertex> verts;
  std::vector<int> idx;
  // Consecutive tiles of one sprite go to the back end as one batch.
  auto flush = [&](const RenderTexture* tex) {
    if (!idx.empty())
      ctx.renderer.DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                                static_cast<int>(idx.size()));
    verts.clear();
    idx.clear();
  };
  const std::string* batchSprite = nullptr;
  const RenderTexture* batchTex = nullptr;
  for (const auto& [cell, tile] : tiles_) {
    if (!batchSprite || *batchSprite != tile.sprite) {
      // Flush before batchTex changes, since the gathered quads belong to the previous texture.
      // Sprites running A, B, A make three batches.
      flush(batchTex);
      batchSprite = &tile.sprite;
      batchTex = ctx.renderer.GetTexture(tile.sprite);
    }
    if (!batchTex) continue;  // reported once by the renderer
    const Color color = Multiply(tile.color, tint_);
    if (color.a == 0) continue;
    const Vec2 c = CellCenterLocal(cell);
    const float rad = tile.rotation * 3.14159265358979f / 180.0f;
    // Half the cosine and sine, as the quad is one unit wide. At 90 degrees the top-left corner
    // (-0.5, 0.5) moves to (-0.5, -0.5), counterclockwise with y up.
    const float cs = std::cos(rad) * 0.5f, sn = std::sin(rad) * 0.5f;
    // Corners: top-left, top-right, bottom-right, bottom-left (texture rows top down).
    const Vec2 corners[4] = {{-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}, {-cs + sn, -sn - cs}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int base = static_cast<int>(verts.size());
    for (int i = 0; i < 4; ++i) verts.push_back({m.Apply(c + corners[i]), uvs[i], color});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
  }
  flush(batchTex);
}

void TileLayer::CollectTextures(std::vector<std::string>& spriteNames) const {
  for (const auto& [cell, tile] : tiles_) spriteNames.push_back(tile.sprite);
}

}  // namespace engine
