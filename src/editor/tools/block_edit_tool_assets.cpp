/*
 * Turns the palette's JSON text into tool groups and tool icons, and answers icon lookups by tool
 * type. Loading builds the path and passes the file's text to the reader, which decodes it through
 * one codec record that nests a record for groups and one for icons. The icon provider then copies
 * the icon list into a map of its own, so it does not need the asset after construction.
 */
#include "editor/tools/block_edit_tool_assets.h"

#include <utility>

#include "engine/core/record_codec.h"

namespace editor {

namespace codec = engine::record_codec;

namespace {

const codec::Record<BlockEditToolGroupData>& GroupCodec() {
  // Built on the first call and never freed, so the reference stays valid even for code that runs
  // during static destruction.
  static const auto& codec =
      *new auto(codec::Record<BlockEditToolGroupData>(codec::Rules::Content)
                    .Field("ToolTypes", &BlockEditToolGroupData::ToolTypes,
                           codec::ListOf<EBlockEditToolType>(codec::Number<EBlockEditToolType>{})));
  return codec;
}

const codec::Record<BlockEditToolIconData>& IconCodec() {
  static const auto& codec =
      *new auto(codec::Record<BlockEditToolIconData>(codec::Rules::Content)
                    .Field("ToolType", &BlockEditToolIconData::ToolType, codec::Number<EBlockEditToolType>{},
                           codec::Presence::Required)
                    .Field("ToolIcon", &BlockEditToolIconData::ToolIcon, codec::Text{}, codec::Presence::Required));
  return codec;
}

// The file's own shape: both lists side by side.
struct PaletteFile {
  std::vector<BlockEditToolGroupData> ToolGroups;
  std::vector<BlockEditToolIconData> ToolIcons;
};

const codec::Record<PaletteFile>& PaletteCodec() {
  static const auto& codec =
      *new auto(codec::Record<PaletteFile>(codec::Rules::Content)
                    .Field("ToolGroups", &PaletteFile::ToolGroups, codec::ListOf<BlockEditToolGroupData>(GroupCodec()))
                    .Field("ToolIcons", &PaletteFile::ToolIcons, codec::ListOf<BlockEditToolIconData>(IconCodec())));
  return codec;
}

}  // namespace

engine::Result<BlockEditToolPaletteAsset> ReadBlockEditToolPalette(const std::string& text, const std::string& file) {
  auto read = PaletteCodec().ReadText(text);
  // The codec is given only the text, so the file name is joined to its field and reason here.
  if (!read) return engine::LoadError{file, read.Error().field, read.Error().reason};
  // Each inner brace pair builds one of the two database assets; the lists are moved because
  // `read` is not used again.
  return BlockEditToolPaletteAsset{{std::move(read->ToolGroups)}, {std::move(read->ToolIcons)}};
}

BlockEditToolIconProvider::BlockEditToolIconProvider(const BlockEditToolIconDatabaseAsset& asset) {
  for (const auto& icon : asset.ToolIcons) _icons[icon.ToolType] = icon.ToolIcon;
}

const std::string* BlockEditToolIconProvider::GetSprite(EBlockEditToolType toolType) const {
  const auto it = _icons.find(toolType);
  // Points into the map, which does not change after construction, so the pointer lasts as long as
  // the provider.
  return it == _icons.end() ? nullptr : &it->second;
}

engine::Result<BlockEditToolPaletteAsset> LoadBlockEditToolPalette(const std::string& contentDir) {
  const std::string path = contentDir + "/editor/tool_palette.json";
  return engine::LoadFile(path, [&](const std::string& text) { return ReadBlockEditToolPalette(text, path); });
}

}  // namespace editor
