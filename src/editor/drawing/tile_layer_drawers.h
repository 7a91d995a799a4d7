#pragma once
// Drawers that paint the level as flat tiles of the editor's own tile set, one tile layer
// each (the spawners one per generator colour): the blocks of a cell, its ice, chains and
// boxes with items, marks, generators, despawners, special generators, booster spawn
// points and curtains. Each Redraw clears its layers and paints them again from the
// level's lists. Per-cell drawers look at the Width by Height rectangle only; per-record
// drawers paint every record wherever it lies.

#include <optional>
#include <string>
#include <vector>

#include "board/presentation/field/tilemap.h"
#include "editor/drawing/level_drawing.h"
#include "editor/drawing/level_tiles.h"

namespace editor {

class IBlockSpawnerColorProvider;

// The game's sorting layers the editor's tiles go on.
struct EditorSortingLayers {
  static constexpr const char* Blocks = "Chips";
  static constexpr const char* BlockEffects = "Effects";
  static constexpr const char* Marks = "DiagonalMove";
  static constexpr const char* Roulette = "Chips";
  // The plaid's cloth lies over the blocks it covers, as on the board.
  static constexpr const char* Plaid = "DiagonalMove";
  static constexpr std::int32_t RouletteOrder = 30;
};

inline constexpr engine::Color kDrawerClear{0, 0, 0, 0};
inline constexpr engine::Color kDrawerWhite{255, 255, 255, 255};

// One layer under the drawing root, placed on the tile origin at every redraw.
class TileLayerDrawer : public ILevelDrawer {
 public:
  void Initialize(ILevelDrawingRoot& root) override;
  // Shows or hides the layer by its tint; the markers' drawers show always.
  void SetVisible(bool isVisible) override;
  board::ITilemapLayerView& Layer() const { return *_layer; }

 protected:
  // `startsHidden`: clear until the visibility controller shows it, and hidden by tint.
  TileLayerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                  const char* sortingLayer, std::optional<std::int32_t> sortingOrder, bool startsHidden);
  // Clears the layer and places it at the tile origin moved by `offset`.
  void ClearLayer(engine::Vec3 offset = {});

  ILevelDrawingRoot* _root = nullptr;
  ILevelTileProvider& _levelTileProvider;
  board::ITilemapLayerView* _layer = nullptr;

 private:
  bool _hideable;
};

// The first record's tile per cell of the rectangle.
class PerCellTileDrawer : public TileLayerDrawer {
 public:
  void Redraw(const board::LevelData& level) override;

 protected:
  using TileAt = std::vector<std::pair<board::Vector2Int, const board::TileAsset*>>;
  using TileLayerDrawer::TileLayerDrawer;
  // Candidates in priority order; the first one of a cell decides it (a none included).
  virtual void Collect(const board::LevelData& level, TileAt& out) const = 0;

 private:
  TileAt _candidates;
};

class BlockDrawer : public PerCellTileDrawer {
 public:
  BlockDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Block; }

 protected:
  void Collect(const board::LevelData& level, TileAt& out) const override;
};

// A list of hit-point records of one block type.
class HpBlockDrawer : public PerCellTileDrawer {
 public:
  ELevelDrawerType DrawerType() const override { return _type; }

 protected:
  using List = const std::vector<board::HpBlockData>& (*)(const board::LevelData&);
  HpBlockDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider, ELevelDrawerType type,
                board::EBlockType blockType, std::int32_t order, List list);
  void Collect(const board::LevelData& level, TileAt& out) const override;

 private:
  ELevelDrawerType _type;
  board::EBlockType _blockType;
  List _list;
};

class IceDrawer : public HpBlockDrawer {
 public:
  IceDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider);
};
class ChainDrawer : public HpBlockDrawer {
 public:
  ChainDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider);
};
class BoxWithItemDrawer : public HpBlockDrawer {
 public:
  BoxWithItemDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider);
};

class MarkDrawer : public PerCellTileDrawer {
 public:
  MarkDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Mark; }

 protected:
  void Collect(const board::LevelData& level, TileAt& out) const override;
};

class DespawnerDrawer : public PerCellTileDrawer {
 public:
  DespawnerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Despawner; }

 protected:
  void Collect(const board::LevelData& level, TileAt& out) const override;
};

// A generator in the colour of the spawn table it uses; one outside the colours untinted.
class SpawnerDrawer : public ILevelDrawer {
 public:
  SpawnerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                IBlockSpawnerColorProvider& generatorColorProvider, engine::Scene& scene);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Spawner; }
  void Initialize(ILevelDrawingRoot& root) override;
  void Redraw(const board::LevelData& level) override;
  void SetVisible(bool) override {}

  const std::vector<board::ITilemapLayerView*>& Layers() const { return _layers; }
  board::ITilemapLayerView& WhiteLayer() const { return *_whiteLayer; }

 private:
  ILevelDrawingRoot* _root = nullptr;
  engine::GameObject* _spawnersRoot = nullptr;
  std::vector<board::ITilemapLayerView*> _layers;
  board::ITilemapLayerView* _whiteLayer = nullptr;
  board::TileAsset _tile;
  board::TileAsset _tileUP;
};

// One marker per record, on a layer of its own root.
class MarkerDrawer : public TileLayerDrawer {
 public:
  void Initialize(ILevelDrawingRoot& root) override;
  void SetVisible(bool) override {}

 protected:
  MarkerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider, engine::Scene& scene,
               const char* rootName);

 private:
  engine::GameObject* _markersRoot = nullptr;
};

// On the upper edge of its cell.
class SpecialSpawnerDrawer : public MarkerDrawer {
 public:
  SpecialSpawnerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                       engine::Scene& scene);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::SpecialSpawner; }
  void Redraw(const board::LevelData& level) override;

 private:
  board::TileAsset _tile;
};

class BoosterPointDrawer : public MarkerDrawer {
 public:
  BoosterPointDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                     engine::Scene& scene);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::BoosterSpawner; }
  void Redraw(const board::LevelData& level) override;

 private:
  board::TileAsset _boostSpawnTile;
  board::TileAsset _blockBoostSpawnTile;
};

// The curtains: the head and its tape, turned along the tape's direction.
class RouletteDrawer : public TileLayerDrawer {
 public:
  RouletteDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Curtain; }
  void Initialize(ILevelDrawingRoot& root) override;
  void Redraw(const board::LevelData& level) override;
  // 180 down, -90 left, 90 right, 0 otherwise.
  static float Rotation(board::Vector2Int direct);

 private:
  board::TileAsset _tileRoulette;
  board::TileAsset _tileLine;
};

}  // namespace editor
