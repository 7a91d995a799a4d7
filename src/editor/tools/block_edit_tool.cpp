/*
 * Indexes borrowed tools by the type each one reports, so the tools must outlive the storage that
 * hands them out.
 */
#include "editor/tools/block_edit_tool.h"

namespace editor {

BlockEditToolStorage::BlockEditToolStorage(const std::vector<IBlockEditTool*>& tools) {
  for (IBlockEditTool* tool : tools) _tools[tool->ToolType()] = tool;
}

IBlockEditTool* BlockEditToolStorage::Get(EBlockEditToolType toolType) const {
  const auto it = _tools.find(toolType);
  return it == _tools.end() ? nullptr : it->second;
}

}  // namespace editor
