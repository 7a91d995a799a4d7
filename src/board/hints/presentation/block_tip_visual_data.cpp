/*
 * Reads the hint's visual settings from JSON into an asset, then answers sprite and layer requests
 * from tables built over that asset. Reading stops at the first bad field, and each level of the
 * parser adds its own key or row index to the error on the way out. The lookup side keeps
 * references and pointers into the asset, so the asset must outlive the database and its sprite
 * lists must not change meanwhile. Sprite requests answer through a callback: null when the tables
 * hold nothing fitting, otherwise whatever the atlas loader delivers.
 */
#include "board/hints/presentation/block_tip_visual_data.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "board/model/content_kinds.h"
#include "contracts/fetchables/fetchables_json.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/anim/anim_json.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"

namespace board {

namespace {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

// Serves both as the root key looked up in the document and as the outermost part of the path in
// field errors.
constexpr const char* kRecord = "BlockTipVisualInfoDatabaseAsset";

// A NONE row is read like any other; the lookup tables leave it out.
Result<EChipType> Chip(const json& v) { return codec::KindValue(v, ChipKinds()); }
Result<EBombType> Bomb(const json& v) { return codec::KindValue(v, BombKinds()); }
Result<EBlockType> Block(const json& v) { return codec::KindValue(v, BlockKinds()); }

// Each row of a list through `readRow`, whose errors are placed under the row.
template <typename Row, typename ReadRow>
Result<std::vector<Row>> Rows(const json& record, const std::string& name, ReadRow readRow) {
  // Rows keep their order in the file, which matters later: the first row of a kind wins, and the
  // first sprite of a list is the fallback variant. One bad row fails the whole list.
  std::vector<Row> rows;
  auto list = codec::fields::List(record, name);
  if (!list) return std::move(list.Error());
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const json& row = (**list)[i];
    // Field would report a row that is a number or a string as having a missing member, because
    // find on a non-object gives end(); this check names the real problem.
    if (!row.is_object()) return LoadError::At(codec::fields::Index(name, i), "must be an object");
    Result<Row> read = readRow(row);
    if (!read) return std::move(read.Error()).Under(codec::fields::Index(name, i));
    rows.push_back(std::move(*read));
  }
  return rows;
}

// The member `key` of `row` read by `read`, the error named after the member.
template <typename T, typename Read>
Result<T> Field(const json& row, const char* key, Read read) {
  auto it = row.find(key);
  // Only an absent key counts as missing; a key that is present with a null value goes on to
  // `read`, which decides.
  if (it == row.end()) return LoadError::At(key, "missing");
  Result<T> value = read(*it);
  if (!value) return std::move(value.Error()).Under(key);
  return value;
}

// Makes a row reader for Rows that yields a kind and its sprite. The kind is read first, so a row
// with both members bad reports the kind. The returned lambda keeps `typeKey` as a bare pointer,
// so it must point to text that outlives the reader, as the string literals passed below do.
template <typename E, typename ReadKind>
auto SpriteRow(const char* typeKey, ReadKind readKind) {
  return [typeKey, readKind](const json& row) -> Result<std::pair<E, contracts::AssetReferenceAtlasedSprite>> {
    auto type = Field<E>(row, typeKey, readKind);
    if (!type) return std::move(type.Error());
    auto sprite = Field<contracts::AssetReferenceAtlasedSprite>(row, "_spriteReference",
                                                                contracts::ReadAssetReferenceAtlasedSprite);
    if (!sprite) return std::move(sprite.Error());
    return std::pair{*type, std::move(*sprite)};
  };
}

// Reads one block type with its list of variants. The nested Rows call puts its errors under
// "sprites", and the outer Rows call then adds the row of the enclosing list, so the path leads
// down to the single sprite.
Result<BlockSpriteData> ReadBlockSprites(const json& row) {
  BlockSpriteData data;
  auto type = Field<EBlockType>(row, "type", Block);
  if (!type) return std::move(type.Error());
  data.type = *type;
  auto sprites = Rows<IntSpriteData>(row, "sprites", [](const json& r) -> Result<IntSpriteData> {
    auto variant = codec::fields::Whole(r, "_variant");
    if (!variant) return std::move(variant.Error());
    auto sprite = Field<contracts::AssetReferenceAtlasedSprite>(r, "_spriteReference",
                                                                contracts::ReadAssetReferenceAtlasedSprite);
    if (!sprite) return std::move(sprite.Error());
    return IntSpriteData{*variant, std::move(*sprite)};
  });
  if (!sprites) return std::move(sprites.Error());
  data.sprites = std::move(*sprites);
  return data;
}

// Fills the asset section by section and returns at the first error, so a caller gets either a
// fully read asset or an error, not a half-filled one.
Result<BlockTipVisualInfoDatabaseAsset> ReadRecord(const json& record) {
  BlockTipVisualInfoDatabaseAsset asset;

  using ChipRow = std::pair<EChipType, contracts::AssetReferenceAtlasedSprite>;
  // Pairs each key with the member it fills, so lists of the same shape share one loop and one
  // reader.
  for (auto [key, out] :
       {std::pair{"_chipSprites", &asset._chipSprites}, std::pair{"_iceBombSprites", &asset._iceBombSprites}}) {
    auto rows = Rows<ChipRow>(record, key, SpriteRow<EChipType>("_type", Chip));
    if (!rows) return std::move(rows.Error());
    for (auto& [type, sprite] : *rows) out->push_back({type, std::move(sprite)});
  }
  auto bombs = Rows<std::pair<EBombType, contracts::AssetReferenceAtlasedSprite>>(record, "_bombSprites",
                                                                                  SpriteRow<EBombType>("_type", Bomb));
  if (!bombs) return std::move(bombs.Error());
  for (auto& [type, sprite] : *bombs) asset._bombSprites.push_back({type, std::move(sprite)});
  for (auto [key, out] :
       {std::pair{"_blockSprites", &asset._blockSprites}, std::pair{"_blockBGSprites", &asset._blockBGSprites}}) {
    auto rows = Rows<BlockSpriteData>(record, key, ReadBlockSprites);
    if (!rows) return std::move(rows.Error());
    *out = std::move(*rows);
  }
  auto layers = Rows<BlockLayerData>(record, "_blockLayer", [](const json& row) -> Result<BlockLayerData> {
    auto type = Field<EBlockType>(row, "type", Block);
    if (!type) return std::move(type.Error());
    auto layer = codec::fields::Text(row, "layer");
    if (!layer) return std::move(layer.Error());
    return BlockLayerData{*type, std::move(*layer)};
  });
  if (!layers) return std::move(layers.Error());
  asset._blockLayer = std::move(*layers);

  // All three curves are required: the constant 1.0 that the asset gives its scale curves at
  // construction does not stand in for an absent key. Only the reason of a curve error is kept,
  // placed under the curve's key.
  for (auto [key, out] : {std::pair{"_moveCurve", &asset._moveCurve}, std::pair{"_scaleCurve", &asset._scaleCurve},
                          std::pair{"_allScaleCurve", &asset._allScaleCurve}}) {
    auto it = record.find(key);
    if (it == record.end()) return LoadError::At(key, "missing");
    auto curve = engine::ReadAnimationCurve(*it);
    if (!curve) return LoadError::At(key, curve.Error().reason);
    *out = std::move(*curve);
  }
  // Each member goes in with its initial value, such as 4.0 for `_before_delay`, and is then
  // replaced by what Seconds returns.
  for (auto [key, out] :
       {std::pair{"_before_delay", &asset._before_delay}, std::pair{"_tip_duration", &asset._tip_duration},
        std::pair{"_between_tips_delay", &asset._between_tips_delay}}) {
    auto seconds = codec::fields::Seconds(record, key, *out);
    if (!seconds) return std::move(seconds.Error());
    *out = *seconds;
  }
  return asset;
}

Result<BlockTipVisualInfoDatabaseAsset> Read(const json& doc) {
  auto found = codec::fields::Root(doc, kRecord);
  if (!found) return std::move(found.Error());
  auto asset = ReadRecord(**found);
  if (!asset) return std::move(asset.Error()).Under(kRecord);
  return asset;
}

}  // namespace

Result<BlockTipVisualInfoDatabaseAsset> ParseBlockTipVisualInfoDatabase(const std::string& text,
                                                                        const std::string& source) {
  return codec::fields::ParseWith<BlockTipVisualInfoDatabaseAsset>(text, source, Read);
}

Result<BlockTipVisualInfoDatabaseAsset> LoadBlockTipVisualInfoDatabase(const std::string& path) {
  auto text = engine::Files::ReadText(path);
  // The error carries the path and an empty field, since no part of the document has been reached
  // yet.
  if (!text) return LoadError{path, {}, "cannot be read"};
  return ParseBlockTipVisualInfoDatabase(*text, path);
}

// Chip, bomb and layer rows are copied into the maps, while the block maps store the address of
// each row's sprite list inside the asset. Skipping NONE means a request for the NONE chip finds
// nothing and is answered with null.
BlockTipVisualInfoDatabase::BlockTipVisualInfoDatabase(
    const BlockTipVisualInfoDatabaseAsset& asset, contracts::IFetchablesAtlasedController& fetchablesAtlasedController)
    : _asset(asset), _fetchablesAtlasedController(fetchablesAtlasedController) {
  // try_emplace keeps the first row of a kind, of the layers too: a second layer row of a
  // type is never used.
  for (const auto& row : asset.ChipSprites())
    if (row.Type() != EChipType::NONE) _chips.try_emplace(row.Type(), row.SpriteReference());
  for (const auto& row : asset.IceBombSprites())
    if (row.Type() != EChipType::NONE) _iceBombs.try_emplace(row.Type(), row.SpriteReference());
  for (const auto& row : asset.BombSprites())
    if (row.Type() != EBombType::NONE) _bombs.try_emplace(row.Type(), row.SpriteReference());
  // Block types have no NONE to filter out, so each row is entered, including one with an empty
  // list; PickByVariant handles that case at request time.
  for (const auto& row : asset.BlockSprites()) _blocks.try_emplace(row.type, &row.sprites);
  for (const auto& row : asset.BlockBGSprites()) _blocksBG.try_emplace(row.type, &row.sprites);
  for (const auto& row : asset.BlockLayer()) _layers.try_emplace(row.type, row.layer);
}

// The first row when no row has the variant; none from a list without rows, whose first
// row the fallback would read past the end.
const IntSpriteData* BlockTipVisualInfoDatabase::PickByVariant(const std::vector<IntSpriteData>& sprites,
                                                               std::int32_t variant) {
  if (sprites.empty()) return nullptr;
  // With rows for variants 1 and 3, a request for 3 gives the second row, while 2 and 0 both give
  // the first: 2 because no row matches, 0 because the search is skipped. The result points into
  // the list that was passed in.
  if (variant >= 1)
    for (const auto& row : sprites)
      if (row.Variant() == variant) return &row;
  return &sprites.front();
}

// Requests that found a sprite end here. The loader decides when this callback runs, whereas a
// null answer is given before the request returns, so callers must be ready for both.
void BlockTipVisualInfoDatabase::Load(const contracts::AssetReferenceAtlasedSprite& reference,
                                      TipSpriteCallback callback) {
  economy::LoadSpriteModel(_fetchablesAtlasedController, reference, std::move(callback));
}

// Picks the table by the first key part that is set: bomb, then chip, then block type with
// variant. A caller must therefore leave BombType and ChipType at NONE unless they should decide
// the sprite. A bomb without a row is answered with null and does not fall through to the later
// tables.
void BlockTipVisualInfoDatabase::GetSprite(const BlockTipInfoData& data, TipSpriteCallback onSpriteCallback) {
  if (!onSpriteCallback) return;
  if (data.BombType != EBombType::NONE) {
    auto it = _bombs.find(data.BombType);
    if (it == _bombs.end()) return onSpriteCallback(nullptr);
    return Load(it->second, std::move(onSpriteCallback));
  }
  if (data.ChipType != EChipType::NONE) {
    // An ice time bomb prefers its own sprite for the chip, but without such a row it falls back
    // to the plain chip sprite below.
    if (data.BlockType == EBlockType::ICETIMEBOMB) {
      auto ice = _iceBombs.find(data.ChipType);
      if (ice != _iceBombs.end()) return Load(ice->second, std::move(onSpriteCallback));
    }
    auto it = _chips.find(data.ChipType);
    if (it == _chips.end()) return onSpriteCallback(nullptr);
    return Load(it->second, std::move(onSpriteCallback));
  }
  auto it = _blocks.find(data.BlockType);
  const IntSpriteData* picked = it == _blocks.end() ? nullptr : PickByVariant(*it->second, data.SpriteVariant);
  if (!picked) return onSpriteCallback(nullptr);
  Load(picked->SpriteReference(), std::move(onSpriteCallback));
}

// Looks only in the plain chip table, so the ice sprites are not considered here.
void BlockTipVisualInfoDatabase::GetSpriteChip(EChipType type, TipSpriteCallback onSpriteCallback) {
  if (!onSpriteCallback) return;
  auto it = _chips.find(type);
  if (it == _chips.end()) return onSpriteCallback(nullptr);
  Load(it->second, std::move(onSpriteCallback));
}

// Works like the block branch of GetSprite but on the background lists. `dataInt` takes no part in
// the choice and comes back with the null answer too, so the caller can settle that slot either
// way.
void BlockTipVisualInfoDatabase::GetBGSprite(EBlockType blockType, std::int32_t spriteVariant, std::int32_t dataInt,
                                             TipSlotSpriteCallback spriteCallback) {
  if (!spriteCallback) return;
  auto it = _blocksBG.find(blockType);
  const IntSpriteData* picked = it == _blocksBG.end() ? nullptr : PickByVariant(*it->second, spriteVariant);
  if (!picked) return spriteCallback(nullptr, dataInt);
  // The loader knows only the one-argument callback, so the slot number travels inside this
  // wrapper.
  Load(picked->SpriteReference(), [dataInt, callback = std::move(spriteCallback)](
                                      const economy::AssetReferenceSpriteModel* sprite) { callback(sprite, dataInt); });
}

// Only the block type of the key is used. An empty result lets CreateEffect leave the copy on its
// default sorting layer.
std::optional<std::string> BlockTipVisualInfoDatabase::GetBlockLayer(const BlockTipInfoData& data) const {
  auto it = _layers.find(data.BlockType);
  if (it == _layers.end()) return std::nullopt;
  return it->second;
}

}  // namespace board
