/*
 * Turns level lists into tiles on sorted, tinted layers. Construction makes the layers, Initialize
 * attaches them to the drawing root and stores it, and Redraw clears, repositions and repaints
 * them. Per-cell drawers first gather candidates through Collect, and the shared Redraw lets the
 * earliest candidate of each cell win; the other drawers write straight from their records.
 * Visibility is a tint where a drawer supports it, so a hidden layer is still repainted and can be
 * shown without another Redraw.
 */
#include "editor/drawing/tile_layer_drawers.h"

#include "board/layers/honey/honey_level_data.h"
#include "board/model/chip/chip_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/coffee/coffee_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "editor/drawing/level_drawing_controller.h"
#include "editor/tools/block_spawner_color_provider.h"

namespace editor {

using board::EBlockType;
using board::LevelData;
using board::TileAsset;
using board::Vector2Int;

namespace {
// A cached tile: the empty name paints nothing.
TileAsset Cached(const TileAsset* tile) { return tile ? *tile : TileAsset{}; }

// The factory's result is used unchecked, so it must not be null. Without a sorting order the
// layer keeps the one it was created with.
board::ITilemapLayerView& MakeLayer(board::ITileMapLayerFactory& factory, const char* sortingLayer,
                                    std::optional<std::int32_t> sortingOrder) {
  board::ITilemapLayerView* layer = factory.CreateLayer();
  layer->SetSortingLayer(sortingLayer);
  if (sortingOrder) layer->SetSortingOrder(*sortingOrder);
  return *layer;
}

// Skipping an empty tile leaves the cell as it was, which after a clear means blank.
void SetIfAny(board::ITilemapLayerView& layer, Vector2Int cell, const TileAsset& tile) {
  if (!tile.empty()) layer.SetTile(cell, tile);
}
}  // namespace

// ---- TileLayerDrawer ----

TileLayerDrawer::TileLayerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                                 const char* sortingLayer, std::optional<std::int32_t> sortingOrder, bool startsHidden)
    : _levelTileProvider(levelTileProvider),
      _layer(&MakeLayer(layerFactory, sortingLayer, sortingOrder)),
      _hideable(startsHidden) {
  // Drawers that start hidden are the same ones SetVisible can switch later; the others keep the
  // layer's initial colour.
  if (startsHidden) _layer->SetColor(kDrawerClear);
}

void TileLayerDrawer::Initialize(ILevelDrawingRoot& root) {
  _root = &root;
  root.AttachChild(_layer->Transform());
}

void TileLayerDrawer::SetVisible(bool isVisible) {
  // Sets the whole layer's colour, so a custom tint on a hideable layer would be lost at the first
  // call.
  if (_hideable) _layer->SetColor(isVisible ? kDrawerWhite : kDrawerClear);
}

// The position is computed from the root's origin each time, not from the layer's current place,
// so repeated redraws don't add up the offset. Before Initialize there is no root: the layer is
// cleared but not moved.
void TileLayerDrawer::ClearLayer(engine::Vec3 offset) {
  _layer->Clear();
  if (_root) PlaceAtWorld(_layer->Transform(), _root->PositionForTilemap() + offset);
}

// ---- PerCellTileDrawer ----

void PerCellTileDrawer::Redraw(const LevelData& level) {
  // Clearing precedes the size check, so a level with no width or height leaves an empty layer and
  // not the previous level's tiles.
  ClearLayer();
  const std::int32_t w = level.Width;
  const std::int32_t h = level.Height;
  if (w <= 0 || h <= 0) return;
  // Collect only appends, so the list must be emptied first; as a member it keeps its capacity
  // between redraws.
  _candidates.clear();
  Collect(level, _candidates);
  // The first candidate of a cell decides it, also when it has no tile.
  std::vector<const TileAsset*> tiles(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), nullptr);
  std::vector<bool> decided(tiles.size(), false);
  for (const auto& [cell, tile] : _candidates) {
    // The bounds test must come before the index. With a width of 5, cell (5,0) would otherwise
    // give index 5, which belongs to (0,1).
    if (cell.x < 0 || cell.y < 0 || cell.x >= w || cell.y >= h) continue;
    // Row by row: with a width of 5, cell (2,3) has index 3 * 5 + 2 = 17.
    const std::size_t i =
        static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(cell.x);
    if (decided[i]) continue;
    // Tracked apart from the tile because null is a valid decision: a first candidate without a
    // tile keeps the cell blank even if a later one has a tile.
    decided[i] = true;
    tiles[i] = tile;
  }
  // The lookup here has no bounds test, so IteratePositions has to stay inside the Width by Height
  // rectangle.
  for (const Vector2Int cell : level.IteratePositions()) {
    const TileAsset* tile =
        tiles[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(cell.x)];
    if (tile && !tile->empty()) _layer->SetTile(cell, *tile);
  }
}

// ---- BlockDrawer ----

BlockDrawer::BlockDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider)
    : PerCellTileDrawer(layerFactory, levelTileProvider, EditorSortingLayers::Blocks, std::nullopt, true) {}

// The order of these loops is the priority between blocks sharing a cell. A cell with both a chip
// and a box shows the chip, because chips are added first; moving a loop changes what such cells
// show.
void BlockDrawer::Collect(const LevelData& level, TileAt& out) const {
  const ILevelTileProvider& t = _levelTileProvider;
  for (const auto& chip : level.Of<board::ChipLevelData>().Chips)
    out.emplace_back(chip.Position, chip.IsRandomColor ? t.GetSpecialTile(ESpecialBlockTileType::RANDOM_CHIP, 0)
                                                       : t.GetChipTile(chip.Color));
  // The generator's ID serves as the tile variant, so random chips of different generators ask for
  // different tiles.
  for (const auto& chip : level.Of<board::ChipLevelData>().RandomChips)
    out.emplace_back(chip.Position, t.GetSpecialTile(ESpecialBlockTileType::RANDOM_CHIP2, chip.GeneratorID));
  // Hit points count from 1 and tile variants from 0, so a box with Health 3 asks for variant 2.
  // The other loops that subtract 1 follow the same rule.
  for (const auto& box : level.Of<board::BoxLevelData>().Boxes)
    out.emplace_back(box.Position, t.GetBlockTile(EBlockType::BOX, box.Health - 1));
  const auto& specials = level.Of<board::SpecialsLevelData>();
  for (const auto& bomb : specials.Bombs) out.emplace_back(bomb.Position, t.GetBombTile(bomb.Type));
  // Special blocks without hit points or a type of their own ask for variant 0.
  for (const Vector2Int cell : specials.Rainbows) out.emplace_back(cell, t.GetBlockTile(EBlockType::RAINBOW, 0));
  for (const auto& cup : level.Of<board::CupLevelData>().Cups)
    out.emplace_back(cup.Position, t.GetBlockTile(EBlockType::CUP, cup.Health - 1));
  for (const auto& cup : level.Of<board::IceCreamLevelData>().RubbishCups)
    out.emplace_back(cup.Position, t.GetBlockTile(EBlockType::ICE_CREAM, cup.Health - 1));
  for (const Vector2Int cell : level.Of<board::DonutLevelData>().Bears)
    out.emplace_back(cell, t.GetBlockTile(EBlockType::DONUT, 0));
  for (const Vector2Int cell : level.Of<board::HoneyLevelData>().Turtles)
    out.emplace_back(cell, t.GetBlockTile(EBlockType::PANCAKES, 0));
  for (const Vector2Int cell : level.Of<board::ItemInBoxLevelData>().ItemInBox)
    out.emplace_back(cell, t.GetBlockTile(EBlockType::ITEM_IN_BOX, 0));
  for (const auto& duck : level.Of<board::ChocolateDuckLevelData>().Nut)
    out.emplace_back(duck.Position, t.GetBlockTile(EBlockType::CHOCOLATEDUCK, duck.Hp - 1));
  // A coconut looks the same whatever its hit points.
  for (const auto& cocos : level.Of<board::CocosLevelData>().Cocoses)
    out.emplace_back(cocos.Position, t.GetBlockTile(EBlockType::COCOS, 0));
  // The block type comes from the record here, so one list can yield tiles of several types.
  for (const auto& water : level.Of<board::CoffeeLevelData>().WaterBlocks)
    out.emplace_back(water.Position, t.GetBlockTile(water.Type, water.Hp - 1));
  // Variant 7 is the bomb of random colour.
  for (const auto& bomb : level.Of<board::IceBombLevelData>().IceBombs)
    out.emplace_back(bomb.Position,
                     t.GetBlockTile(EBlockType::ICETIMEBOMB,
                                    bomb.Color == board::EChipType::NONE ? 7 : static_cast<std::int32_t>(bomb.Color)));
}

// ---- HpBlockDrawer ----

HpBlockDrawer::HpBlockDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                             ELevelDrawerType type, EBlockType blockType, std::int32_t order, List list)
    : PerCellTileDrawer(layerFactory, levelTileProvider, EditorSortingLayers::Blocks, order, true),
      _type(type),
      _blockType(blockType),
      _list(list) {}

// The function pointer picks the list and the stored type picks the tile set, so a subclass
// supplies only those two, its drawer type and its sorting order. Hp 2 asks for variant 1.
void HpBlockDrawer::Collect(const LevelData& level, TileAt& out) const {
  for (const auto& record : _list(level))
    out.emplace_back(record.Position, _levelTileProvider.GetBlockTile(_blockType, record.Hp - 1));
}

// Ice, chains and boxes with items share the Blocks sorting layer and are told apart by sorting
// orders 1, 2 and 10. Each has its own tile layer, so none competes with another for a cell.
IceDrawer::IceDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider)
    : HpBlockDrawer(layerFactory, levelTileProvider, ELevelDrawerType::Ice, EBlockType::ICE, 1,
                    [](const LevelData& l) -> const std::vector<board::HpBlockData>& {
                      // The lambda spells out its reference return type: a deduced one would be a
                      // copied vector, and the lambda would no longer convert to the List pointer.
                      return l.Of<board::IceLevelData>().Ice;
                    }) {}

// Captures nothing, as a conversion to a plain function pointer requires.
ChainDrawer::ChainDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider)
    : HpBlockDrawer(layerFactory, levelTileProvider, ELevelDrawerType::Chain, EBlockType::CHAIN, 2,
                    [](const LevelData& l) -> const std::vector<board::HpBlockData>& {
                      return l.Of<board::ChainLevelData>().Chain;
                    }) {}

// Its list is separate from the plain boxes that BlockDrawer paints, and so is its layer.
BoxWithItemDrawer::BoxWithItemDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider)
    : HpBlockDrawer(layerFactory, levelTileProvider, ELevelDrawerType::BoxWithItem, EBlockType::BOX_WITH_ITEM, 10,
                    [](const LevelData& l) -> const std::vector<board::HpBlockData>& {
                      return l.Of<board::BoxWithItemLevelData>().BoxWithItem;
                    }) {}

// ---- MarkDrawer, DespawnerDrawer ----

MarkDrawer::MarkDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider)
    : PerCellTileDrawer(layerFactory, levelTileProvider, EditorSortingLayers::Marks, std::nullopt, true) {}

void MarkDrawer::Collect(const LevelData& level, TileAt& out) const {
  // One lookup serves all marks; if it gives null, every marked cell stays blank.
  const TileAsset* tile = _levelTileProvider.GetBlockTile(EBlockType::MARK, 0);
  for (const Vector2Int cell : level.Of<board::MarkGeneratorLevelData>().Marks) out.emplace_back(cell, tile);
}

// Passing false for startsHidden also makes SetVisible do nothing for this drawer.
DespawnerDrawer::DespawnerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider)
    : PerCellTileDrawer(layerFactory, levelTileProvider, EditorSortingLayers::BlockEffects, std::nullopt, false) {}

void DespawnerDrawer::Collect(const LevelData& level, TileAt& out) const {
  // A cell in both lists shows the upward despawner.
  const TileAsset* up = _levelTileProvider.GetSpecialTile(ESpecialBlockTileType::DESPAWNERUP, 0);
  const TileAsset* down = _levelTileProvider.GetSpecialTile(ESpecialBlockTileType::DESPAWNER, 0);
  // Added before the downward list so that the first-candidate rule favours it; swapping the two
  // loops would reverse which one a shared cell shows.
  for (const Vector2Int cell : level.DespawnersUP) out.emplace_back(cell, up);
  for (const Vector2Int cell : level.Despawners) out.emplace_back(cell, down);
}

// ---- SpawnerDrawer ----

SpawnerDrawer::SpawnerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                             IBlockSpawnerColorProvider& generatorColorProvider, engine::Scene& scene)
    : _tile(Cached(levelTileProvider.GetSpecialTile(ESpecialBlockTileType::SPAWNER, 0))),
      _tileUP(Cached(levelTileProvider.GetSpecialTile(ESpecialBlockTileType::SPAWNERUP, 0))) {
  // The shared root lets Initialize attach all the spawner layers in one call.
  _spawnersRoot = &scene.CreateObject("_SpawnersRoot");
  // A layer has a single tint, hence one layer per colour. The position in _layers is the
  // generator ID that Redraw looks up, so layers must be added in colour order.
  for (std::int32_t i = 0; i < generatorColorProvider.MaxColors(); ++i) {
    board::ITilemapLayerView& layer = MakeLayer(layerFactory, EditorSortingLayers::BlockEffects, std::nullopt);
    layer.SetColor(generatorColorProvider.GetColor(i));
    layer.Transform().SetParent(_spawnersRoot, false);
    _layers.push_back(&layer);
  }
  // Left without a tint, for spawners whose ID has no colour of its own.
  _whiteLayer = &MakeLayer(layerFactory, EditorSortingLayers::BlockEffects, std::nullopt);
  _whiteLayer->Transform().SetParent(_spawnersRoot, false);
}

void SpawnerDrawer::Initialize(ILevelDrawingRoot& root) {
  _root = &root;
  root.AttachChild(*_spawnersRoot);
}

void SpawnerDrawer::Redraw(const LevelData& level) {
  // Before Initialize the layers are placed at a default vector instead of the root's origin.
  const engine::Vec3 origin = _root ? _root->PositionForTilemap() : engine::Vec3{};
  // All layers are cleared before any is painted, since a spawner whose ID changed now belongs to
  // another layer and its old tile must go.
  for (board::ITilemapLayerView* layer : _layers) {
    PlaceAtWorld(layer->Transform(), origin);
    layer->Clear();
  }
  PlaceAtWorld(_whiteLayer->Transform(), origin);
  _whiteLayer->Clear();
  // Signed, so that the comparison with a possibly negative ID below is not done in unsigned
  // arithmetic.
  const auto colors = static_cast<std::int32_t>(_layers.size());
  for (const auto& spawner : level.Spawners) {
    // With 4 colours, ID 3 uses _layers[3], while 4 and -1 both go to the white layer. The lower
    // bound is tested before the cast to an unsigned index.
    board::ITilemapLayerView& layer = spawner.GeneratorID >= 0 && spawner.GeneratorID < colors
                                          ? *_layers[static_cast<std::size_t>(spawner.GeneratorID)]
                                          : *_whiteLayer;
    // Records on the same cell with IDs of different colours each put a tile on their own layer,
    // so neither replaces the other.
    SetIfAny(layer, spawner.Position, spawner.gravitationUP ? _tileUP : _tile);
  }
}

// ---- MarkerDrawer and its two ----

MarkerDrawer::MarkerDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                           engine::Scene& scene, const char* rootName)
    : TileLayerDrawer(layerFactory, levelTileProvider, EditorSortingLayers::BlockEffects, std::nullopt, false),
      _markersRoot(&scene.CreateObject(rootName)) {
  // Places the layer under the markers' root at construction, so attaching that root later brings
  // the layer along.
  _layer->Transform().SetParent(_markersRoot, false);
}

// Replaces the base version without calling it, because that would attach the layer itself to the
// drawing root and pull it out from under the markers' root. It therefore has to store _root too,
// which ClearLayer needs for placement.
void MarkerDrawer::Initialize(ILevelDrawingRoot& root) {
  _root = &root;
  root.AttachChild(*_markersRoot);
}

SpecialSpawnerDrawer::SpecialSpawnerDrawer(board::ITileMapLayerFactory& layerFactory,
                                           ILevelTileProvider& levelTileProvider, engine::Scene& scene)
    : MarkerDrawer(layerFactory, levelTileProvider, scene, "_SpecialSpawnerRoot"),
      _tile(Cached(levelTileProvider.GetSpecialTile(ESpecialBlockTileType::SPECIALSPAWNER, 0))) {}

void SpecialSpawnerDrawer::Redraw(const LevelData& level) {
  // Half a cell up: the marker sits on the upper edge of its cell.
  ClearLayer({0.0f, 0.5f, 0.0f});
  // The tile was copied at construction; if the provider had none, it is empty and the redraw
  // leaves the layer blank.
  for (const auto& record : level.SpecialSpawning) SetIfAny(*_layer, record.Position, _tile);
}

BoosterPointDrawer::BoosterPointDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider,
                                       engine::Scene& scene)
    : MarkerDrawer(layerFactory, levelTileProvider, scene, "_BoostSpawnersRoot"),
      _boostSpawnTile(Cached(levelTileProvider.GetSpecialTile(ESpecialBlockTileType::BLOCKBOOSTERSPAWNER, 0))),
      _blockBoostSpawnTile(Cached(levelTileProvider.GetSpecialTile(ESpecialBlockTileType::BOOSTERSPAWNER, 0))) {}

void BoosterPointDrawer::Redraw(const LevelData& level) {
  // No offset, so these markers sit on the tile origin, unlike the special spawners' half-cell
  // shift.
  ClearLayer();
  // A point where start boosters go shows the booster-spawner marker, one that keeps them
  // away the other.
  for (const auto& record : level.BoostersSpawning)
    SetIfAny(*_layer, record.Position, record.BlockSpawnBooster ? _blockBoostSpawnTile : _boostSpawnTile);
}

// ---- RouletteDrawer ----

RouletteDrawer::RouletteDrawer(board::ITileMapLayerFactory& layerFactory, ILevelTileProvider& levelTileProvider)
    : TileLayerDrawer(layerFactory, levelTileProvider, EditorSortingLayers::Roulette,
                      EditorSortingLayers::RouletteOrder, true) {}

// The base call stores the root and attaches the layer. Both tiles are fetched here and not in the
// constructor, so each Initialize looks them up again.
void RouletteDrawer::Initialize(ILevelDrawingRoot& root) {
  TileLayerDrawer::Initialize(root);
  // Variant 0 is the head drawn at a curtain's Position, variant 1 the tape drawn along its
  // Positions.
  _tileRoulette = Cached(_levelTileProvider.GetBlockTile(EBlockType::ROULETTE, 0));
  _tileLine = Cached(_levelTileProvider.GetBlockTile(EBlockType::ROULETTE, 1));
}

// Matches exact unit steps only: (1,0) gives 90, while (0,1), a diagonal or a longer step such as
// (2,0) falls through to 0.
float RouletteDrawer::Rotation(Vector2Int direct) {
  if (direct == Vector2Int{0, -1}) return 180.0f;
  if (direct == Vector2Int{-1, 0}) return -90.0f;
  if (direct == Vector2Int{1, 0}) return 90.0f;
  return 0.0f;
}

void RouletteDrawer::Redraw(const LevelData& level) {
  ClearLayer();
  for (const auto& curtain : level.Of<board::RouletteLevelData>().Curtains) {
    // One angle per curtain, shared by the head and all its tape cells.
    const float rotation = Rotation(curtain.Direct);
    if (!_tileRoulette.empty()) _layer->SetTileRotation(curtain.Position, _tileRoulette, rotation);
    // Checked after the head, so a missing tape tile still leaves the head painted; a missing head
    // likewise doesn't stop the tape.
    if (_tileLine.empty()) continue;
    for (const Vector2Int cell : curtain.Positions) _layer->SetTileRotation(cell, _tileLine, rotation);
  }
}

}  // namespace editor
