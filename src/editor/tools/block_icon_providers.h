#pragma once
// The pictures the tools and their panels show: one per tool kind on the palette's
// buttons, and one per spawnable block (kind and variant) on the generator panels.

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/block_type.h"
#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditToolIconProvider {
 public:
  virtual ~IBlockEditToolIconProvider() = default;
  // Null when the kind has no icon.
  virtual const std::string* GetSprite(EBlockEditToolType toolType) const = 0;
};

// The pictures of one block kind, one per variant.
struct BlockIconData {
  board::EBlockType BlockType = board::EBlockType::CHIP;
  std::vector<std::string> BlockIcons;
};

struct BlockIconDatabaseAsset {
  std::vector<BlockIconData> Icons;
};

class IBlockIconProvider {
 public:
  virtual ~IBlockIconProvider() = default;
  // `variant` is the chip colour for CHIP and ICETIMEBOMB, the special kind for BOMB and
  // the hit points minus one for every other kind; null when the kind has no such picture.
  virtual const std::string* GetSprite(board::EBlockType blockType, std::int32_t variant) const = 0;
};

}  // namespace editor
