#pragma once
// The palette's designer data (content/editor/tool_palette.json): the groups of tool kinds,
// one palette group each, and the picture of each tool kind.

#include <map>
#include <string>
#include <vector>

#include "editor/tools/block_edit_tool.h"
#include "editor/tools/block_icon_providers.h"
#include "engine/core/load_result.h"

namespace editor {

struct BlockEditToolGroupData {
  std::vector<EBlockEditToolType> ToolTypes;
};

struct BlockEditToolIconData {
  EBlockEditToolType ToolType = EBlockEditToolType::None;
  std::string ToolIcon;
};

// The palette's groups, in palette order.
struct BlockEditToolGroupDatabaseAsset {
  std::vector<BlockEditToolGroupData> ToolGroups;
};

// The tools' icons.
struct BlockEditToolIconDatabaseAsset {
  std::vector<BlockEditToolIconData> ToolIcons;
};

// Both, as one file holds them ("ToolGroups", "ToolIcons").
struct BlockEditToolPaletteAsset {
  BlockEditToolGroupDatabaseAsset toolGroups;
  BlockEditToolIconDatabaseAsset toolIcons;
};

engine::Result<BlockEditToolPaletteAsset> ReadBlockEditToolPalette(const std::string& text, const std::string& file);
engine::Result<BlockEditToolPaletteAsset> LoadBlockEditToolPalette(const std::string& contentDir);

// The tools' icons by kind; a later entry of one kind replaces an earlier one.
class BlockEditToolIconProvider : public IBlockEditToolIconProvider {
 public:
  explicit BlockEditToolIconProvider(const BlockEditToolIconDatabaseAsset& asset);
  const std::string* GetSprite(EBlockEditToolType toolType) const override;

 private:
  std::map<EBlockEditToolType, std::string> _icons;
};

}  // namespace editor
