#pragma once
// The editor's own tiles and its drawing's designer data: a tile per chip colour and per
// special kind, a list of variants per block kind and per editor-only marker (generators,
// despawners, random chips, booster points), the drawing order, the drawer groups the
// visibility panel toggles and their icons. Tiles are the game's own sprite names.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/level_enums.h"
#include "board/presentation/field/tilemap.h"
#include "editor/drawing/level_drawing.h"
#include "editor/tools/block_icon_providers.h"
#include "engine/core/load_result.h"

namespace editor {

enum class ESpecialBlockTileType : std::int32_t {
  RANDOM_CHIP = 0,
  SPAWNER = 1,
  DESPAWNER = 2,
  SPAWNERUP = 3,
  DESPAWNERUP = 4,
  RANDOM_CHIP2 = 5,
  SPECIALSPAWNER = 6,
  BOOSTERSPAWNER = 7,
  BLOCKBOOSTERSPAWNER = 8,
};

enum class ELevelDrawerGroupType : std::int32_t {
  None = 0,
  Plaid = 1,
  Layer = 2,
  Block = 3,
  Jelly = 4,
  Ticket = 5,
  Carpet = 6,
  Conveyor = 7,
  MarkGenerator = 8,
  Mark = 9,
  Holes = 10,
  TurtleDough = 11,
  Cocos = 12,
  Curtain = 13,
};

struct ChipTileData {
  board::EChipType ChipType = board::EChipType::NONE;
  board::TileAsset Tile;
};
struct BombTileData {
  board::EBombType BombType = board::EBombType::NONE;
  board::TileAsset Tile;
};
struct SpecialBlockTileData {
  ESpecialBlockTileType SpecialBlockTileType = ESpecialBlockTileType::RANDOM_CHIP;
  std::vector<board::TileAsset> Tiles;  // by variant
};
struct BlockTileData {
  board::EBlockType BlockType = board::EBlockType::CHIP;
  std::vector<board::TileAsset> Tiles;  // by variant
};

struct LevelTileDatabaseAsset {
  std::vector<ChipTileData> _chipTiles;
  std::vector<BombTileData> _bombTiles;
  std::vector<SpecialBlockTileData> _specialTiles;
  std::vector<BlockTileData> _blockTiles;
  const std::vector<ChipTileData>& ChipTilesData() const { return _chipTiles; }
  const std::vector<BombTileData>& BombTilesData() const { return _bombTiles; }
  const std::vector<BlockTileData>& BlockTilesData() const { return _blockTiles; }
};

struct LevelDrawerGroupData {
  ELevelDrawerGroupType _groupType = ELevelDrawerGroupType::None;
  std::vector<ELevelDrawerType> _groupDrawers;
  ELevelDrawerGroupType GroupType() const { return _groupType; }
  const std::vector<ELevelDrawerType>& GroupDrawers() const { return _groupDrawers; }
};

struct LevelDrawerGroupIconData {
  ELevelDrawerGroupType _groupType = ELevelDrawerGroupType::None;
  std::string _groupIcon;  // a sprite name
  ELevelDrawerGroupType GroupType() const { return _groupType; }
  const std::string& GroupIcon() const { return _groupIcon; }
};
struct LevelDrawerGroupIconDatabaseAsset {
  std::vector<LevelDrawerGroupIconData> _groupIcons;
  const std::vector<LevelDrawerGroupIconData>& GroupIcons() const { return _groupIcons; }
};

// The drawing installer's asset: its tiles and icons, the drawing order and the groups.
struct LevelDrawingAsset {
  LevelDrawerGroupIconDatabaseAsset _drawerGroupIconDatabase;
  LevelTileDatabaseAsset _tilesDatabaseAsset;
  std::vector<ELevelDrawerType> _drawers;
  std::vector<LevelDrawerGroupData> _drawerGroups;
};

// {"LevelDrawingAsset": {...}} with kinds by member name; a tile list that names one key
// twice fails, naming the entry.
engine::Result<LevelDrawingAsset> ParseLevelDrawingAsset(const std::string& text, const std::string& source);
// content/editor/level_drawing.json.
engine::Result<LevelDrawingAsset> LoadLevelDrawingAsset(const std::string& contentDir);

// Each lookup gives the tile or none; a variant outside its list gives none (no fallback).
class ILevelTileProvider {
 public:
  virtual ~ILevelTileProvider() = default;
  virtual const board::TileAsset* GetChipTile(board::EChipType chipType) const = 0;
  virtual const board::TileAsset* GetBombTile(board::EBombType bombType) const = 0;
  virtual const board::TileAsset* GetSpecialTile(ESpecialBlockTileType customType, std::int32_t variant) const = 0;
  virtual const board::TileAsset* GetBlockTile(board::EBlockType blockType, std::int32_t variant) const = 0;
};

class LevelTileProvider : public ILevelTileProvider {
 public:
  // The asset was checked for doubled keys when it was read.
  explicit LevelTileProvider(const LevelTileDatabaseAsset& data);
  const board::TileAsset* GetChipTile(board::EChipType chipType) const override;
  const board::TileAsset* GetBombTile(board::EBombType bombType) const override;
  const board::TileAsset* GetSpecialTile(ESpecialBlockTileType customType, std::int32_t variant) const override;
  const board::TileAsset* GetBlockTile(board::EBlockType blockType, std::int32_t variant) const override;

 private:
  std::map<ESpecialBlockTileType, std::vector<board::TileAsset>> _customTiles;
  std::map<board::EChipType, board::TileAsset> _chipTiles;
  std::map<board::EBombType, board::TileAsset> _bombTiles;
  std::map<board::EBlockType, std::vector<board::TileAsset>> _blockTiles;
};

// The generator panels' block pictures are the drawing's own tiles: a chip's by its colour,
// a special's by its kind, every other block's by its hit points (an ice time bomb's by its
// colour), so a picture is drawn once for the drawing and the panels.
BlockIconDatabaseAsset BlockIconsOf(const LevelTileDatabaseAsset& tiles);

class BlockIconProvider : public IBlockIconProvider {
 public:
  // A later entry of a kind replaces an earlier one.
  explicit BlockIconProvider(const BlockIconDatabaseAsset& icons);
  // None for a kind without an entry, a variant outside its list, or an empty picture.
  const std::string* GetSprite(board::EBlockType blockType, std::int32_t variant) const override;

 private:
  std::map<board::EBlockType, std::vector<std::string>> _icons;
};

class ILevelDrawerGroupIconProvider {
 public:
  virtual ~ILevelDrawerGroupIconProvider() = default;
  // A sprite name; none when the group has no icon.
  virtual const std::string* GetIcon(ELevelDrawerGroupType groupType) const = 0;
};

class LevelDrawerGroupIconProvider : public ILevelDrawerGroupIconProvider {
 public:
  // A later record of a group replaces an earlier one.
  explicit LevelDrawerGroupIconProvider(const LevelDrawerGroupIconDatabaseAsset& data);
  const std::string* GetIcon(ELevelDrawerGroupType groupType) const override;

 private:
  std::map<ELevelDrawerGroupType, std::string> _sprites;
};

}  // namespace editor
