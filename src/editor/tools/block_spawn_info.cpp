/*
 * Decodes the catalogue of spawnable blocks from JSON, and separately works out which picture
 * stands for a block. Loading hands the file's text to the parser, which runs it through a codec
 * with one nested record per entry. The key function uses none of that; it needs only a block's
 * four describing values.
 */
#include "editor/tools/block_spawn_info.h"

#include "board/model/content_kinds.h"
#include "engine/core/load_result.h"
#include "engine/core/record_codec.h"

namespace editor {

namespace codec = engine::record_codec;

namespace {

const codec::Record<BlockSpawnInfoDatabaseAsset>& SpawnInfoCodec() {
  using board::BlockSpawningData;
  // Never destroyed, as every codec table.
  static const auto& entry = *new auto(
      codec::Record<BlockSpawningData>(codec::Rules::Content)
          .Field("BlockType", &BlockSpawningData::BlockType, codec::Named<board::EBlockType>{&board::BlockKinds()},
                 codec::Presence::Required)
          .Field("ChipType", &BlockSpawningData::ChipType, codec::Named<board::EChipType>{&board::ChipKinds()})
          .Field("BombType", &BlockSpawningData::BombType, codec::Named<board::EBombType>{&board::BombKinds()})
          .Field("Health", &BlockSpawningData::Health));
  // Both codec tables are built once: `entry` must exist first, as the list codec here is made
  // from it.
  static const auto& asset = *new auto(codec::Record<BlockSpawnInfoDatabaseAsset>(codec::Rules::Content)
                                           .Field("SpawnInfo", &BlockSpawnInfoDatabaseAsset::SpawnInfo,
                                                  codec::ListOf<BlockSpawningData>(entry), codec::Presence::Required));
  return asset;
}

}  // namespace

engine::Result<BlockSpawnInfoDatabaseAsset> ParseBlockSpawnInfo(const std::string& text, const std::string& source) {
  auto read = SpawnInfoCodec().ReadText(text);
  // The codec sees only text, so the source name is put on the error here, before it goes to the
  // caller.
  if (!read) return std::move(read.Error()).InFile(source);
  return read;
}

engine::Result<BlockSpawnInfoDatabaseAsset> LoadBlockSpawnInfo(const std::string& contentDir) {
  const std::string path = contentDir + "/editor/block_spawn_info.json";
  return engine::LoadFile(path, [&](const std::string& text) { return ParseBlockSpawnInfo(text, path); });
}

// Just one of the last three arguments reaches the key, chosen by the kind, so two red chips with
// different health get equal keys.
BlockIconKey IconKeyFor(board::EBlockType blockType, board::EChipType chipType, board::EBombType bombType,
                        std::int32_t health) {
  switch (blockType) {
    case board::EBlockType::CHIP:
    case board::EBlockType::ICETIMEBOMB: return {blockType, static_cast<std::int32_t>(chipType)};
    case board::EBlockType::BOMB: return {blockType, static_cast<std::int32_t>(bombType)};
    // Hit points count from one and variants from zero: a block with health 3 gets variant 2, and
    // one with health 1 gets variant 0.
    default: return {blockType, health - 1};
  }
}

}  // namespace editor
