/*
 * Turns the level drawing file into a checked LevelDrawingAsset and answers lookups of tiles and
 * icons from it. Loading passes the text through a codec built of nested records, then rejects
 * tile lists that repeat a key, so the providers' maps can be filled by plain assignment. The
 * providers copy what they need when constructed and do not change afterwards; the pointers they
 * return lead into their own maps and last as long as the provider does. BlockIconsOf reshapes the
 * same tiles into lists indexed by variant for BlockIconProvider.
 */
#include "editor/drawing/level_tiles.h"

#include <set>

#include "board/model/content_kinds.h"
#include "engine/core/record_codec.h"

namespace editor {

namespace codec = engine::record_codec;

namespace {

// Maps the names used in the file to enum members. The codec keeps the address of this table, so
// it has to be one lasting object and not a temporary. A new member of the enum can be read from
// the file only once it has a row here.
const codec::KindNames<ESpecialBlockTileType>& SpecialTileKinds() {
  using E = ESpecialBlockTileType;
  static const codec::KindNames<E> names{"editor marker",
                                         {{E::RANDOM_CHIP, "RANDOM_CHIP"},
                                          {E::SPAWNER, "SPAWNER"},
                                          {E::DESPAWNER, "DESPAWNER"},
                                          {E::SPAWNERUP, "SPAWNERUP"},
                                          {E::DESPAWNERUP, "DESPAWNERUP"},
                                          {E::RANDOM_CHIP2, "RANDOM_CHIP2"},
                                          {E::SPECIALSPAWNER, "SPECIALSPAWNER"},
                                          {E::BOOSTERSPAWNER, "BOOSTERSPAWNER"},
                                          {E::BLOCKBOOSTERSPAWNER, "BLOCKBOOSTERSPAWNER"}}};
  return names;
}

// Serves both the asset's _drawers list and each group's _groupDrawers, so a drawer has the same
// name in both places. None is an accepted name as well.
const codec::KindNames<ELevelDrawerType>& DrawerKinds() {
  using E = ELevelDrawerType;
  static const codec::KindNames<E> names{"drawer",
                                         {{E::None, "None"},
                                          {E::Frame, "Frame"},
                                          {E::Carpet, "Carpet"},
                                          {E::Jelly, "Jelly"},
                                          {E::Jam, "Jam"},
                                          {E::Block, "Block"},
                                          {E::Ice, "Ice"},
                                          {E::Chain, "Chain"},
                                          {E::BoxWithItem, "BoxWithItem"},
                                          {E::Spawner, "Spawner"},
                                          {E::Despawner, "Despawner"},
                                          {E::Salver, "Salver"},
                                          {E::RibbonChain, "RibbonChain"},
                                          {E::Conveyor, "Conveyor"},
                                          {E::Ticket, "Ticket"},
                                          {E::Plaid, "Plaid"},
                                          {E::Portal, "Portal"},
                                          {E::MarkGenerator, "MarkGenerator"},
                                          {E::Mark, "Mark"},
                                          {E::Hole, "Hole"},
                                          {E::MoveTime, "MoveTime"},
                                          {E::Field, "Field"},
                                          {E::TurtleDough, "TurtleDough"},
                                          {E::Curtain, "Curtain"},
                                          {E::SpecialSpawner, "SpecialSpawner"},
                                          {E::BoosterSpawner, "BoosterSpawner"}}};
  return names;
}

// Kept apart from the drawer names although many words are the same: Plaid as a group and Plaid as
// a drawer are different enums, and Holes here stands beside Hole there.
const codec::KindNames<ELevelDrawerGroupType>& GroupKinds() {
  using E = ELevelDrawerGroupType;
  static const codec::KindNames<E> names{"drawer group",
                                         {{E::None, "None"},
                                          {E::Plaid, "Plaid"},
                                          {E::Layer, "Layer"},
                                          {E::Block, "Block"},
                                          {E::Jelly, "Jelly"},
                                          {E::Ticket, "Ticket"},
                                          {E::Carpet, "Carpet"},
                                          {E::Conveyor, "Conveyor"},
                                          {E::MarkGenerator, "MarkGenerator"},
                                          {E::Mark, "Mark"},
                                          {E::Holes, "Holes"},
                                          {E::TurtleDough, "TurtleDough"},
                                          {E::Cocos, "Cocos"},
                                          {E::Curtain, "Curtain"}}};
  return names;
}

constexpr auto kRequired = codec::Presence::Required;

// Builds the records from the inside out, because each outer field is given the record of its
// elements: chip, bomb, special and block go into tiles, icon into icons, and everything into
// asset. The field names are the file's keys, so renaming one breaks existing files even if the
// member keeps its name. The tables are built on the first call and reused after that.
const codec::Record<LevelDrawingAsset>& LevelDrawingCodec() {
  // Never destroyed, as every codec table.
  static const auto& chip = *new auto(
      codec::Record<ChipTileData>(codec::Rules::Content)
          .Field("ChipType", &ChipTileData::ChipType, codec::Named<board::EChipType>{&board::ChipKinds()}, kRequired)
          .Field("Tile", &ChipTileData::Tile, codec::Text{}, kRequired));
  static const auto& bomb = *new auto(
      codec::Record<BombTileData>(codec::Rules::Content)
          .Field("BombType", &BombTileData::BombType, codec::Named<board::EBombType>{&board::BombKinds()}, kRequired)
          .Field("Tile", &BombTileData::Tile, codec::Text{}, kRequired));
  // Only the kind is marked required. An entry whose Tiles list ends up empty is harmless to the
  // lookups: GetSpecialTile then gives null for every variant. Block entries follow the same
  // pattern.
  static const auto& special =
      *new auto(codec::Record<SpecialBlockTileData>(codec::Rules::Content)
                    .Field("SpecialBlockTileType", &SpecialBlockTileData::SpecialBlockTileType,
                           codec::Named<ESpecialBlockTileType>{&SpecialTileKinds()}, kRequired)
                    .Field("Tiles", &SpecialBlockTileData::Tiles, codec::ListOf<std::string>(codec::Text{})));
  static const auto& block =
      *new auto(codec::Record<BlockTileData>(codec::Rules::Content)
                    .Field("BlockType", &BlockTileData::BlockType,
                           codec::Named<board::EBlockType>{&board::BlockKinds()}, kRequired)
                    .Field("Tiles", &BlockTileData::Tiles, codec::ListOf<std::string>(codec::Text{})));
  static const auto& tiles = *new auto(
      codec::Record<LevelTileDatabaseAsset>(codec::Rules::Content)
          .Field("_chipTiles", &LevelTileDatabaseAsset::_chipTiles, codec::ListOf<ChipTileData>(chip))
          .Field("_bombTiles", &LevelTileDatabaseAsset::_bombTiles, codec::ListOf<BombTileData>(bomb))
          .Field("_specialTiles", &LevelTileDatabaseAsset::_specialTiles, codec::ListOf<SpecialBlockTileData>(special))
          .Field("_blockTiles", &LevelTileDatabaseAsset::_blockTiles, codec::ListOf<BlockTileData>(block)));
  // The icon is not marked required, unlike the group it belongs to; GetIcon treats an empty name
  // as no icon.
  static const auto& icon = *new auto(codec::Record<LevelDrawerGroupIconData>(codec::Rules::Content)
                                          .Field("_groupType", &LevelDrawerGroupIconData::_groupType,
                                                 codec::Named<ELevelDrawerGroupType>{&GroupKinds()}, kRequired)
                                          .Field("_groupIcon", &LevelDrawerGroupIconData::_groupIcon, codec::Text{}));
  static const auto& icons = *new auto(codec::Record<LevelDrawerGroupIconDatabaseAsset>(codec::Rules::Content)
                                           .Field("_groupIcons", &LevelDrawerGroupIconDatabaseAsset::_groupIcons,
                                                  codec::ListOf<LevelDrawerGroupIconData>(icon)));
  static const auto& group =
      *new auto(codec::Record<LevelDrawerGroupData>(codec::Rules::Content)
                    .Field("_groupType", &LevelDrawerGroupData::_groupType,
                           codec::Named<ELevelDrawerGroupType>{&GroupKinds()}, kRequired)
                    .Field("_groupDrawers", &LevelDrawerGroupData::_groupDrawers,
                           codec::ListOf<ELevelDrawerType>(codec::Named<ELevelDrawerType>{&DrawerKinds()})));
  // The tiles are the only required part. With an empty _drawers list the drawing controller
  // simply has nothing to initialise or redraw.
  static const auto& asset = *new auto(
      codec::Record<LevelDrawingAsset>(codec::Rules::Content)
          .Field("_drawerGroupIconDatabase", &LevelDrawingAsset::_drawerGroupIconDatabase, icons)
          .Field("_tilesDatabaseAsset", &LevelDrawingAsset::_tilesDatabaseAsset, tiles, kRequired)
          .Field("_drawers", &LevelDrawingAsset::_drawers,
                 codec::ListOf<ELevelDrawerType>(codec::Named<ELevelDrawerType>{&DrawerKinds()}))
          .Field("_drawerGroups", &LevelDrawingAsset::_drawerGroups, codec::ListOf<LevelDrawerGroupData>(group)));
  return asset;
}

// The provider's maps take one record per key: a doubled key is an error of the asset.
template <typename Entry, typename Key>
engine::Result<void> CheckKeysOnce(const std::vector<Entry>& list, Key Entry::*key, const std::string& listName) {
  // Key is a pointer to the member that holds the kind, so one function serves the four lists
  // although their key types differ.
  std::set<Key> seen;
  // insert reports false when the key is already in the set, so the error names the later entry
  // and the check stops there. With kinds A, B, A it is the entry at i = 2 that is reported.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!seen.insert(list[i].*key).second)
      return engine::LoadError::At("_tilesDatabaseAsset." + codec::Indexed(listName, i), "names a kind listed before");
  return {};
}

}  // namespace

engine::Result<LevelDrawingAsset> ParseLevelDrawingAsset(const std::string& text, const std::string& source) {
  const auto doc = codec::ParseObject(text);
  // Text that does not parse and an object without this key give the same error. The test of doc
  // has to come first, as contains needs a parsed object.
  if (!doc || !doc->contains("LevelDrawingAsset")) return engine::LoadError{source, "LevelDrawingAsset", "missing"};
  auto asset = LevelDrawingCodec().ReadValue(doc->at("LevelDrawingAsset"));
  // The error's path grows outwards: the codec names the field, Under puts the enclosing key
  // before it and InFile adds the file.
  if (!asset) return std::move(asset.Error()).Under("LevelDrawingAsset").InFile(source);
  const LevelTileDatabaseAsset& t = asset->_tilesDatabaseAsset;
  // All four checks run before the loop starts, and the first failure in list order is returned.
  // The loop takes each result by value because elements of a braced list are const, and the error
  // could not be moved out of them.
  for (auto check : {CheckKeysOnce(t._chipTiles, &ChipTileData::ChipType, "_chipTiles"),
                     CheckKeysOnce(t._bombTiles, &BombTileData::BombType, "_bombTiles"),
                     CheckKeysOnce(t._specialTiles, &SpecialBlockTileData::SpecialBlockTileType, "_specialTiles"),
                     CheckKeysOnce(t._blockTiles, &BlockTileData::BlockType, "_blockTiles")})
    if (!check) return std::move(check.Error()).Under("LevelDrawingAsset").InFile(source);
  return asset;
}

engine::Result<LevelDrawingAsset> LoadLevelDrawingAsset(const std::string& contentDir) {
  const std::string path = contentDir + "/editor/level_drawing.json";
  // The path doubles as the source name, so parse errors point to the file that was read.
  return engine::LoadFile(path, [&](const std::string& text) { return ParseLevelDrawingAsset(text, path); });
}

// Copies the tiles, so the provider does not depend on the asset's lifetime. Assignment through
// operator[] would let a later entry replace an earlier one; the key check during parsing rules
// that case out for loaded assets.
LevelTileProvider::LevelTileProvider(const LevelTileDatabaseAsset& data) {
  for (const auto& e : data._specialTiles) _customTiles[e.SpecialBlockTileType] = e.Tiles;
  for (const auto& e : data.ChipTilesData()) _chipTiles[e.ChipType] = e.Tile;
  for (const auto& e : data.BombTilesData()) _bombTiles[e.BombType] = e.Tile;
  for (const auto& e : data.BlockTilesData()) _blockTiles[e.BlockType] = e.Tiles;
}

namespace {
template <typename Map, typename Key>
const board::TileAsset* Single(const Map& map, Key key) {
  // Uses find because operator[] would insert an empty tile for an unknown key and cannot be
  // called on a const map. The address stays valid as the map is not changed after construction.
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}
template <typename Map, typename Key>
const board::TileAsset* Variant(const Map& map, Key key, std::int32_t variant) {
  const auto it = map.find(key);
  // With three tiles, variants 0 to 2 give a tile, while 3 and -1 give null. The missing key is
  // tested first, since it->second must not be touched at the end of the map. An empty tile name
  // is still returned as a tile here, unlike in BlockIconProvider::GetSprite.
  if (it == map.end() || variant < 0 || static_cast<std::size_t>(variant) >= it->second.size()) return nullptr;
  return &it->second[static_cast<std::size_t>(variant)];
}
}  // namespace

const board::TileAsset* LevelTileProvider::GetChipTile(board::EChipType chipType) const {
  return Single(_chipTiles, chipType);
}
const board::TileAsset* LevelTileProvider::GetBombTile(board::EBombType bombType) const {
  return Single(_bombTiles, bombType);
}
const board::TileAsset* LevelTileProvider::GetSpecialTile(ESpecialBlockTileType customType,
                                                          std::int32_t variant) const {
  return Variant(_customTiles, customType, variant);
}
const board::TileAsset* LevelTileProvider::GetBlockTile(board::EBlockType blockType, std::int32_t variant) const {
  return Variant(_blockTiles, blockType, variant);
}

BlockIconDatabaseAsset BlockIconsOf(const LevelTileDatabaseAsset& tiles) {
  BlockIconDatabaseAsset icons;
  // For ordinary blocks the list is passed on unchanged, so a variant means the same position in
  // GetBlockTile and in GetSprite.
  for (const auto& e : tiles.BlockTilesData()) icons.Icons.push_back({e.BlockType, e.Tiles});
  // Chips and specials by their colour and kind, after any entry of their block kind.
  auto byValue = [](const auto& list, auto key) {
    // Turns a list of kind and tile pairs into a list indexed by the kind's numeric value. Values
    // 1 and 3 give four slots, with 0 and 2 left as empty strings, which GetSprite later reports
    // as no picture.
    std::vector<std::string> pictures;
    for (const auto& e : list) {
      const auto value = static_cast<std::int32_t>(e.*key);
      // A negative value cannot be an index; cast to size_t it would become a huge one.
      if (value < 0) continue;
      // Grows only when needed, so the entries may come in any order: value 3 first makes four
      // slots, and a following 1 fits without a resize.
      if (pictures.size() <= static_cast<std::size_t>(value)) pictures.resize(static_cast<std::size_t>(value) + 1);
      pictures[static_cast<std::size_t>(value)] = e.Tile;
    }
    return pictures;
  };
  // Has to come after the loop over block tiles: BlockIconProvider keeps the last entry of a kind,
  // so this list replaces a CHIP entry from the block tiles. The same holds for BOMB below.
  icons.Icons.push_back({board::EBlockType::CHIP, byValue(tiles.ChipTilesData(), &ChipTileData::ChipType)});
  icons.Icons.push_back({board::EBlockType::BOMB, byValue(tiles.BombTilesData(), &BombTileData::BombType)});
  return icons;
}

BlockIconProvider::BlockIconProvider(const BlockIconDatabaseAsset& icons) {
  for (const auto& e : icons.Icons) _icons[e.BlockType] = e.BlockIcons;
}

const std::string* BlockIconProvider::GetSprite(board::EBlockType blockType, std::int32_t variant) const {
  const auto it = _icons.find(blockType);
  if (it == _icons.end() || variant < 0 || static_cast<std::size_t>(variant) >= it->second.size()) return nullptr;
  // An empty string marks a gap between numeric kinds, so it is answered with null like a variant
  // beyond the list. Callers have a single case to handle for a missing picture.
  const std::string& picture = it->second[static_cast<std::size_t>(variant)];
  return picture.empty() ? nullptr : &picture;
}

// Copies the names into its own map, as GetIcon returns pointers into it.
LevelDrawerGroupIconProvider::LevelDrawerGroupIconProvider(const LevelDrawerGroupIconDatabaseAsset& data) {
  for (const auto& e : data.GroupIcons()) _sprites[e.GroupType()] = e.GroupIcon();
}

const std::string* LevelDrawerGroupIconProvider::GetIcon(ELevelDrawerGroupType groupType) const {
  const auto it = _sprites.find(groupType);
  // The end test must stay first, because it->second may be read only for a group that was found.
  // The conditional applies to the whole of the or-expression, so an unknown group and an empty
  // icon name both give null.
  return it == _sprites.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace editor
