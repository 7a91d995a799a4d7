#pragma once
// A grid of tiles drawn as one renderable: a sprite per cell, each cell one unit of the
// object's space (cell (x, y) spans x..x+1, y..y+1 before the anchor), with a colour, a
// rotation per cell and a tint over the whole layer. The anchor says where in its cell a
// tile's centre sits (0.5, 0.5 is the middle).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/texture_holder.h"

namespace engine {

struct TileCell {
  int x = 0;
  int y = 0;
  friend bool operator<(TileCell a, TileCell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
  friend bool operator==(TileCell a, TileCell b) { return a.x == b.x && a.y == b.y; }
};

class TileLayer : public Renderable, public ITextureHolder {
 public:
  struct Tile {
    std::string sprite;
    Color color;
    float rotation = 0.0f;  // degrees about the cell's centre
  };

  // An empty sprite name clears the cell (its colour and rotation go with it).
  void SetTile(TileCell cell, std::string sprite);
  // Keeps the cell's sprite; nothing for an empty cell.
  void SetTileRotation(TileCell cell, float degrees);
  // Kept for a tile set later on the same cell.
  void SetCellColor(TileCell cell, Color color);
  const Tile* GetTile(TileCell cell) const;
  const std::string& SpriteAt(TileCell cell) const;
  std::size_t TileCount() const;
  void ClearAll();

  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Vec2 Anchor() const { return anchor_; }
  void SetAnchor(Vec2 a) { anchor_ = a; }
  // The centre of a cell in the layer's local space.
  Vec2 CellCenterLocal(TileCell cell) const {
    return {static_cast<float>(cell.x) + anchor_.x, static_cast<float>(cell.y) + anchor_.y};
  }

  void Draw(DrawContext& context) override;
  void CollectTextures(std::vector<std::string>& spriteNames) const override;

 private:
  // Ordered, so tiles draw bottom row first and runs are deterministic.
  std::map<TileCell, Tile> tiles_;
  // Colours set on cells that hold no tile yet.
  std::map<TileCell, Color> colors_;
  Color tint_;
  Vec2 anchor_{0.5f, 0.5f};
};

}  // namespace engine
