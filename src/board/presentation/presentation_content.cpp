// Readers of the presentation's designer data: the view catalogue, the field settings,
// the effect catalogue and the tile sets. Each file keeps its record under one key named
// after the record and names kinds by their member names.
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "board/model/block_model_factory.h"
#include "board/model/board_kinds.h"
#include "board/model/content_kinds.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/effects/chip_visual_effects.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view_controller.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

using codec::KindNames;
using engine::LoadError;
using engine::Result;
using nlohmann::json;

// Carries the file's name and its record key so that each failure can name both the source and the
// path of the bad field. It holds no JSON itself: Root and List return pointers into the caller's
// document, which must stay alive while they are used.
struct Reader {
  std::string source;
  std::string key;

  LoadError Fail(const std::string& field, const std::string& reason) const { return {source, field, reason}; }

  Result<const json*> Root(const json& doc) const {
    // A discarded value is how nlohmann::json marks text it could not parse without throwing. The
    // field is empty here because the whole document is at fault, not one entry.
    if (doc.is_discarded() || !doc.is_object()) return Fail({}, "not a JSON object");
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_object()) return Fail(key, "missing object");
    return &*it;
  }
  // An absent list is an error, while an empty one is valid and simply yields no entries.
  Result<const json*> List(const json& root, const std::string& name) const {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) return Fail(key + "." + name, "expected a list");
    return &*it;
  }
  // Builds the path of one entry, counted from zero: "_tiles" and 2 give "_tiles[2]".
  static std::string At(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }
};

// The board's own effects; each kind adds its own (BoardKind::effects).
constexpr std::array<std::pair<EVisualEffectType, const char*>, 46> kEffects = {{
    {EVisualEffectType::NONE, "NONE"},
    {EVisualEffectType::BOX_DAMAGE, "BOX_DAMAGE"},
    {EVisualEffectType::BOX_DESTROY, "BOX_DESTROY"},
    {EVisualEffectType::BLOCK_GLOWING, "BLOCK_GLOWING"},
    {EVisualEffectType::BLOCK_SPLASH, "BLOCK_SPLASH"},
    {EVisualEffectType::ICE_DAMAGE_0HP, "ICE_DAMAGE_0HP"},
    {EVisualEffectType::ICE_DAMAGE_1HP, "ICE_DAMAGE_1HP"},
    {EVisualEffectType::ICE_DAMAGE_2HP, "ICE_DAMAGE_2HP"},
    {EVisualEffectType::CHAIN_DAMAGE, "CHAIN_DAMAGE"},
    {EVisualEffectType::BLOCK_SELECTION, "BLOCK_SELECTION"},
    {EVisualEffectType::SALVER_DESTROY, "SALVER_DESTROY"},
    {EVisualEffectType::CARPET_SPAWN, "CARPET_SPAWN"},
    {EVisualEffectType::JAM_SPAWN, "JAM_SPAWN"},
    {EVisualEffectType::JAM_DESTROY, "JAM_DESTROY"},
    {EVisualEffectType::SPAWN_BOMB, "SPAWN_BOMB"},
    {EVisualEffectType::BOMB_EXPLOSION, "BOMB_EXPLOSION"},
    {EVisualEffectType::BOMB_EXPLOSION_HUGE, "BOMB_EXPLOSION_HUGE"},
    {EVisualEffectType::DYNAMITE_EXPLOSION, "DYNAMITE_EXPLOSION"},
    {EVisualEffectType::ROCKET_VERTICAL_EXPLOSION, "ROCKET_VERTICAL_EXPLOSION"},
    {EVisualEffectType::ROCKET_HORIZONTAL_EXPLOSION, "ROCKET_HORIZONTAL_EXPLOSION"},
    {EVisualEffectType::ROCKET_CROSS_EXPLOSION, "ROCKET_CROSS_EXPLOSION"},
    {EVisualEffectType::ROCKET_CROSS_EXPLOSION_HUGE, "ROCKET_CROSS_EXPLOSION_HUGE"},
    {EVisualEffectType::RAINBOW_EXPLOSION, "RAINBOW_EXPLOSION"},
    {EVisualEffectType::JELLY_DAMAGE, "JELLY_DAMAGE"},
    {EVisualEffectType::ROCKET_COLLIDER, "ROCKET_COLLIDER"},
    {EVisualEffectType::BOMB_EXPLOSION_DELAYED, "BOMB_EXPLOSION_DELAYED"},
    {EVisualEffectType::BOX_WITH_ITEM_DAMAGE_0HP, "BOX_WITH_ITEM_DAMAGE_0HP"},
    {EVisualEffectType::BOX_WITH_ITEM_DAMAGE_1HP, "BOX_WITH_ITEM_DAMAGE_1HP"},
    {EVisualEffectType::BOX_WITH_ITEM_DAMAGE_2HP, "BOX_WITH_ITEM_DAMAGE_2HP"},
    {EVisualEffectType::COLLECTOR_CARPET_DISAPPEAR, "COLLECTOR_CARPET_DISAPPEAR"},
    {EVisualEffectType::NUT_DESTROY, "NUT_DESTROY"},
    {EVisualEffectType::SWAP_HORIZONTAL, "SWAP_HORIZONTAL"},
    {EVisualEffectType::SWAP_VERTICAL, "SWAP_VERTICAL"},
    {EVisualEffectType::CUP_DESTROY, "CUP_DESTROY"},
    {EVisualEffectType::AIRPLANE_EXPLOSION, "AIRPLANE_EXPLOSION"},
    {EVisualEffectType::AIRPLANE_ACTIVATION, "AIRPLANE_ACTIVATION"},
    {EVisualEffectType::AIRPLANE_EXPLOSION_DOUBLE, "AIRPLANE_EXPLOSION_DOUBLE"},
    {EVisualEffectType::AIRPLANE_FINISH, "AIRPLANE_FINISH"},
    {EVisualEffectType::BOX_ROPE_DAMAGE, "BOX_ROPE_DAMAGE"},
    {EVisualEffectType::JELLY_DAMAGE2, "JELLY_DAMAGE2"},
    {EVisualEffectType::RUBBISH_CUP_DESTROY, "RUBBISH_CUP_DESTROY"},
    {EVisualEffectType::BOOST_AIR_ACTIVES, "BOOST_AIR_ACTIVES"},
    {EVisualEffectType::AIRPLANE_MOVE_LEFT_UP, "AIRPLANE_MOVE_LEFT_UP"},
    {EVisualEffectType::AIRPLANE_MOVE_LEFT_DOWN, "AIRPLANE_MOVE_LEFT_DOWN"},
    {EVisualEffectType::AIRPLANE_MOVE_RIGHT_UP, "AIRPLANE_MOVE_RIGHT_UP"},
    {EVisualEffectType::AIRPLANE_MOVE_RIGHT_DOWN, "AIRPLANE_MOVE_RIGHT_DOWN"},
}};

// Written by hand, so a new ETilemapTileType member needs a row here before data can name it. The
// size must match the rows: a spare element would be zero-filled and carry a null name into
// NamesOnly.
constexpr std::array<std::pair<ETilemapTileType, const char*>, 14> kTiles = {{
    {ETilemapTileType::None, "None"},
    {ETilemapTileType::Frame, "Frame"},
    {ETilemapTileType::Jelly1HP, "Jelly1HP"},
    {ETilemapTileType::Carpet, "Carpet"},
    {ETilemapTileType::Plaid, "Plaid"},
    {ETilemapTileType::Jam, "Jam"},
    {ETilemapTileType::Conveyor, "Conveyor"},
    {ETilemapTileType::Hole, "Hole"},
    {ETilemapTileType::BackLight, "BackLight"},
    {ETilemapTileType::Field, "Field"},
    {ETilemapTileType::FieldMask, "FieldMask"},
    {ETilemapTileType::TurtleDough, "TurtleDough"},
    {ETilemapTileType::Jelly2HP, "Jelly2HP"},
    {ETilemapTileType::FieldDebug, "FieldDebug"},
}};

// The catalogues name their kinds by member name only.
template <typename E, std::size_t N>
KindNames<E> NamesOnly(const std::array<std::pair<E, const char*>, N>& members) {
  KindNames<E> names{"kind", {}, false};
  for (const auto& [e, n] : members) names.members.emplace_back(e, n);
  return names;
}

// Copies the members of a list shared with other readers and sets its own label and flag, leaving
// the shared list unchanged.
template <typename E>
KindNames<E> NamesOnly(const KindNames<E>& shared) {
  return {"kind", shared.members, false};
}

// Built on the first call and kept until the program ends. Being local, it does not depend on the
// order in which globals of different source files are initialised, and the returned reference
// stays valid for the readers.
const KindNames<EChipType>& Chips() {
  static const KindNames<EChipType> names = NamesOnly(ChipKinds());
  return names;
}
const KindNames<EBombType>& Bombs() {
  static const KindNames<EBombType> names = NamesOnly(BombKinds());
  return names;
}
const KindNames<EBlockType>& Blocks() {
  static const KindNames<EBlockType> names = NamesOnly(BlockKinds());
  return names;
}
// Joins the board's own effects with those that each BoardKind brings. The list is built once, so
// it holds what BoardKinds gives at the first call; the kinds have to be complete by then.
const KindNames<EVisualEffectType>& Effects() {
  static const KindNames<EVisualEffectType> names = [] {
    KindNames<EVisualEffectType> all = NamesOnly(kEffects);
    // The rows of kEffects go in first, and the stable sort keeps that order among equal numbers.
    for (const BoardKind* kind : BoardKinds())
      for (const auto& effect : kind->effects) all.members.emplace_back(effect.first, effect.second);
    // In number order, as the catalogue's messages list them.
    std::stable_sort(all.members.begin(), all.members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
  }();
  return names;
}
const KindNames<ETilemapTileType>& Tiles() {
  static const KindNames<ETilemapTileType> names = NamesOnly(kTiles);
  return names;
}

// A kind by name, from the entry's field `name`.
template <typename E>
Result<E> ReadKind(const Reader& r, const json& e, const std::string& at, const char* name, const KindNames<E>& names) {
  // Only the reason is taken from the codec's error; the path is rebuilt here, since the codec
  // sees a single entry and not its place in the list. A bad chip type in the first entry is thus
  // reported at "BlockViewDatabaseAsset._chipViews[0]._chipType".
  auto kind = codec::fields::Kind(e, name, names);
  if (!kind) return r.Fail(at + "." + name, kind.Error().reason);
  return kind;
}

// Reads a template name and loads the template at once, so that a broken one is reported with the
// field that named it while the content is read, not when the first object is made from it.
Result<engine::Prefab> Template(const Reader& r, const json& e, const std::string& at, const char* name,
                                engine::TemplateLibrary& templates) {
  auto it = e.find(name);
  if (it == e.end() || !it->is_string()) return r.Fail(at + "." + name, "expected a template name");
  const std::string templateName = it->get<std::string>();
  try {
    templates.Preload(templateName);
  } catch (const engine::TemplateError& error) {
    // Turns the library's exception into the error value the readers use. Other exception types
    // are not caught and leave the parser.
    return r.Fail(at + "." + name, error.what());
  }
  return engine::Prefab::FromTemplate(templates, templateName);
}

// Any 32-bit count is kept: below 1 the pool starts empty, and the fill caps a huge one.
Result<std::int32_t> Count(const Reader& r, const json& e, const std::string& at, const char* name,
                           std::int32_t fallback) {
  auto count = codec::fields::Whole(e, name, fallback);
  if (!count) return r.Fail(at + "." + name, count.Error().reason);
  return count;
}

// A missing vector is the zero vector, so an offset may be left out. A present one must be exactly
// three numbers; null, a shorter list or a list with text fails.
Result<engine::Vec3> ReadVec3(const Reader& r, const json& root, const std::string& name) {
  auto it = root.find(name);
  if (it == root.end()) return engine::Vec3{};
  // The size is checked before the elements are indexed below, and the type before get<float>,
  // which would throw on text.
  if (!it->is_array() || it->size() != 3 ||
      !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
    return r.Fail(r.key + "." + name, "expected [x, y, z] of numbers");
  return engine::Vec3{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// A "_blockViews" list: {"_blockType", "_blockView", "_count"} each; `kinds`, when not empty,
// are the only types the list may name.
Result<std::vector<std::shared_ptr<BlockViewBlueprintData>>> BlockViews(const Reader& r, const json& root,
                                                                        engine::TemplateLibrary& templates,
                                                                        const std::vector<EBlockType>& kinds) {
  // Shared by the block catalogue and the installers' pools; r.key makes the paths in its errors
  // fit whichever record is being read.
  auto blocks = r.List(root, "_blockViews");
  if (!blocks) return blocks.Error();
  std::vector<std::shared_ptr<BlockViewBlueprintData>> out;
  // The first bad entry ends the read with its error, so a caller gets the whole list or none of
  // it. Entries stay in file order, and two with the same type are both kept.
  for (std::size_t i = 0; i < (*blocks)->size(); ++i) {
    const json& e = (**blocks)[i];
    const std::string at = Reader::At(r.key + "._blockViews", i);
    auto kind = ReadKind(r, e, at, "_blockType", Blocks());
    if (!kind) return kind.Error();
    // An empty `kinds` allows every block type. The check stands before Template, so an entry of a
    // type not allowed here is refused without loading its template.
    if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) {
      std::string names;
      // Joins the allowed names for the message, with the separator before all but the first: "A,
      // B".
      for (EBlockType k : kinds) names += std::string(names.empty() ? "" : ", ") + BlockTypeName(k);
      return r.Fail(at + "._blockType", "expected a kind these pools hold: " + names);
    }
    auto view = Template(r, e, at, "_blockView", templates);
    if (!view) return view.Error();
    auto count = Count(r, e, at, "_count", 0);
    if (!count) return count.Error();
    // Filled only after all three fields have been read, so no half-read entry gets into the list.
    auto entry = std::make_shared<BlockViewBlueprintData>();
    entry->_blockType = *kind;
    entry->_blockView = *view;
    entry->_count = *count;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

// Searches the board's own rows in kEffects only; a name that a BoardKind adds gives none here,
// though Effects() knows it. The comparison is exact, including case.
std::optional<EVisualEffectType> ParseVisualEffectType(std::string_view name) {
  for (const auto& [e, n] : kEffects)
    if (name == n) return e;
  return std::nullopt;
}

// Reads chips, bombs, blocks and the selection delay in that order and reports the first failure
// only. The three lists are required, while a pool size may be left out of a chip or bomb entry.
Result<BlockViewDatabaseAsset> ParseBlockViewDatabase(const std::string& text, const std::string& source,
                                                      engine::TemplateLibrary& templates) {
  const Reader r{source, "BlockViewDatabaseAsset"};
  // Owns the parsed document for the whole function: doc, root and every list pointer below refer
  // into it, so it must not be reduced to a temporary.
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& doc = *kept;
  auto root = r.Root(doc);
  if (!root) return root.Error();
  BlockViewDatabaseAsset out;
  // A missing "_poolConfig" gives a null pointer, which the record keeps apart from a config with
  // a count of 0. The field holds a plain whole number, not an object.
  auto pool = [&](const json& e, const std::string& at) -> Result<std::shared_ptr<app::PoolConfig>> {
    if (!e.contains("_poolConfig")) return std::shared_ptr<app::PoolConfig>();
    auto n = Count(r, e, at, "_poolConfig", 0);
    if (!n) return n.Error();
    return std::make_shared<app::PoolConfig>(*n);
  };
  // Chips by colour and specials by kind: the same record with another key.
  auto special = [&](const char* list, const char* kindKey, const char* viewKey, const auto& names,
                     auto& out) -> Result<bool> {
    auto entries = r.List(**root, list);
    if (!entries) return entries.Error();
    for (std::size_t i = 0; i < (*entries)->size(); ++i) {
      const json& e = (**entries)[i];
      const std::string at = Reader::At(r.key + "." + list, i);
      auto kind = ReadKind(r, e, at, kindKey, names);
      if (!kind) return kind.Error();
      auto view = Template(r, e, at, viewKey, templates);
      if (!view) return view.Error();
      auto size = pool(e, at);
      if (!size) return size.Error();
      // Filled by position, so both record types must keep the order kind, view, pool.
      out.push_back({*kind, *view, *size});
    }
    // The value carries nothing; callers test only whether the Result holds an error.
    return true;
  };
  if (auto read = special("_chipViews", "_chipType", "_chipView", Chips(), out._chipViews); !read) return read.Error();
  if (auto read = special("_bombViews", "_bombType", "_bombView", Bombs(), out._bombViews); !read) return read.Error();
  // The empty list lifts the limit on types: the catalogue may name any block kind.
  auto blocks = BlockViews(r, **root, templates, {});
  if (!blocks) return blocks.Error();
  out._blockViews = std::move(*blocks);
  // The asset's own initial value is passed in as the fallback, so the default delay is set in the
  // struct and not here.
  auto delay = codec::fields::Seconds(**root, "_delaySelectBlockTime", out._delaySelectBlockTime);
  if (!delay) return r.Fail(r.key + "._delaySelectBlockTime", delay.Error().reason);
  out._delaySelectBlockTime = *delay;
  return out;
}

// Reads the pools one installer adds, under a key that is the installer's name. Here the record is
// optional, unlike in the other parsers, so Root is not used: a document that is no object fails,
// but one without this installer gives an empty result.
Result<WichPoolsAssetObjectInstaller> ParseInstallerPools(const std::string& text, const std::string& source,
                                                          const std::string& installer,
                                                          const std::vector<EBlockType>& kinds,
                                                          engine::TemplateLibrary& templates) {
  const Reader r{source, installer};
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& doc = *kept;
  WichPoolsAssetObjectInstaller out;
  if (doc.is_discarded() || !doc.is_object()) return r.Fail({}, "not a JSON object");
  const auto root = doc.find(installer);
  // contains is false for a value that is not an object, so such a record also counts as having no
  // pools. A "_blockViews" that is there but is not a list still fails, in BlockViews.
  if (root == doc.end() || !root->contains("_blockViews")) return out;
  // Passes the installer's own kinds, so an entry for a block type its pools do not hold is an
  // error that lists the allowed names.
  auto blocks = BlockViews(r, *root, templates, kinds);
  if (!blocks) return blocks.Error();
  out._blockViewBlueprintData = std::move(*blocks);
  return out;
}

// The record must be there but both vectors may be left out, so an empty object gives zero
// offsets.
Result<LevelFieldSettingsAsset> ParseLevelFieldSettings(const std::string& text, const std::string& source) {
  const Reader r{source, "LevelFieldSettingsAsset"};
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& doc = *kept;
  auto root = r.Root(doc);
  if (!root) return root.Error();
  auto center = ReadVec3(r, **root, "centerOffset");
  if (!center) return center.Error();
  auto content = ReadVec3(r, **root, "contentOffset");
  if (!content) return content.Error();
  // Filled by position, and both members are Vec3: swapping them would still compile but would
  // move the tiles and the blocks by each other's offsets.
  return LevelFieldSettingsAsset{*center, *content};
}

// Each entry needs a known effect name and a template that loads; one bad entry fails the whole
// catalogue. Repeated effect types are not merged or refused but kept in file order.
Result<VisualEffectDatabaseAsset> ParseVisualEffectDatabase(const std::string& text, const std::string& source,
                                                            engine::TemplateLibrary& templates) {
  const Reader r{source, "VisualEffectDatabaseAsset"};
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& doc = *kept;
  auto root = r.Root(doc);
  if (!root) return root.Error();
  auto effects = r.List(**root, "_effects");
  if (!effects) return effects.Error();
  VisualEffectDatabaseAsset out;
  for (std::size_t i = 0; i < (*effects)->size(); ++i) {
    const json& e = (**effects)[i];
    const std::string at = Reader::At(r.key + "._effects", i);
    // Uses the joined list, so effects brought by the board kinds are accepted beside the board's
    // own.
    auto kind = ReadKind(r, e, at, "_effectType", Effects());
    if (!kind) return kind.Error();
    auto view = Template(r, e, at, "_effectBlueprint", templates);
    if (!view) return view.Error();
    auto count = Count(r, e, at, "_count", 0);
    if (!count) return count.Error();
    auto entry = std::make_shared<VisualEffectData>();
    entry->_effectType = *kind;
    entry->_effectBlueprint = *view;
    entry->_count = *count;
    out._effects.push_back(std::move(entry));
  }
  return out;
}

// Maps chip types to the effect template of their destruction. An entry gives its pool size
// through the optional "_poolConfig", where the general effect catalogue uses "_count".
Result<ChipVisualEffectDatabaseAsset> ParseChipVisualEffectDatabase(const std::string& text, const std::string& source,
                                                                    engine::TemplateLibrary& templates) {
  const Reader r{source, "ChipVisualEffectDatabaseAsset"};
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& doc = *kept;
  auto root = r.Root(doc);
  if (!root) return root.Error();
  auto effects = r.List(**root, "_destructionEffects");
  if (!effects) return effects.Error();
  ChipVisualEffectDatabaseAsset out;
  for (std::size_t i = 0; i < (*effects)->size(); ++i) {
    const json& e = (**effects)[i];
    const std::string at = Reader::At(r.key + "._destructionEffects", i);
    auto kind = ReadKind(r, e, at, "_chipType", Chips());
    if (!kind) return kind.Error();
    auto view = Template(r, e, at, "_effectBlueprint", templates);
    if (!view) return view.Error();
    // Stays null when the entry has no "_poolConfig", the same rule as for chip and bomb views.
    std::shared_ptr<app::PoolConfig> pool;
    if (e.contains("_poolConfig")) {
      auto n = Count(r, e, at, "_poolConfig", 0);
      if (!n) return n.Error();
      pool = std::make_shared<app::PoolConfig>(*n);
    }
    out._destructionEffects.push_back({*kind, *view, pool});
  }
  return out;
}

// Needs no template library, since tiles are only sprite names. They are kept as text and not
// looked up here, so a misspelt name passes this parser.
Result<TilemapTileDatabaseAsset> ParseTilemapTileDatabase(const std::string& text, const std::string& source) {
  const Reader r{source, "TilemapTileDatabaseAsset"};
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& doc = *kept;
  auto root = r.Root(doc);
  if (!root) return root.Error();
  auto tiles = r.List(**root, "_tiles");
  if (!tiles) return tiles.Error();
  TilemapTileDatabaseAsset out;
  for (std::size_t i = 0; i < (*tiles)->size(); ++i) {
    const json& e = (**tiles)[i];
    const std::string at = Reader::At(r.key + "._tiles", i);
    auto kind = ReadKind(r, e, at, "_tileType", Tiles());
    if (!kind) return kind.Error();
    auto refs = e.find("_tileReference");
    // The list itself is required, but it may be empty; the kind is then stored with no tiles.
    if (refs == e.end() || !refs->is_array()) return r.Fail(at + "._tileReference", "expected a list of sprite names");
    TilemapTileData data;
    data._tileType = *kind;
    for (std::size_t k = 0; k < refs->size(); ++k) {
      const json& ref = (*refs)[k];
      // Null is allowed as a gap, while a number or an object fails with the position of the
      // reference in its path.
      if (!ref.is_string() && !ref.is_null())
        return r.Fail(Reader::At(at + "._tileReference", k), "expected a sprite name or null");
      // A null is stored as an empty name and not skipped, so that later sprites keep their
      // position: ["a", null, "c"] leaves "c" at index 2. Dropping it would move "c" to index 1
      // and change which variant it stands for.
      data._tileReference.push_back(ref.is_string() ? ref.get<std::string>() : std::string());
    }
    // Two entries of the same kind both go into the asset, in file order; nothing is joined at
    // this stage.
    out._tiles.push_back(std::move(data));
  }
  return out;
}

}  // namespace board
