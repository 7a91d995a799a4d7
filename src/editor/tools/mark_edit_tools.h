#pragma once
// The mark mechanic's tools: square mark generators of one or two cells a side, sized in the
// tool's panel, and the marks they put on chips.

#include <cstdint>
#include <optional>
#include <string>

#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;
class IEditToolPanelFactory;
class IMarkGeneratorEditPanelView;

struct MarkGeneratorSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Presses only, while the panel is open. Left: a generator of the typed size with the
// pressed cell as its top-left corner, on free playable cells without jelly or a ticket.
// Right: the generator pressed goes whole.
class MarkGeneratorEditTool : public IBlockEditTool {
 public:
  static constexpr const char* DefaultSize = "1";
  static constexpr std::int32_t DefaultAmount = 3;
  static constexpr std::int32_t DefaultGenerateCounter = 3;

  MarkGeneratorEditTool(IEditToolPanelFactory& panels, IBlockEditHelper& helper) : _panels(panels), _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::MarkGenerator; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData& level, bool isActive) override;

  static std::optional<MarkGeneratorSize> TryParseSize(const std::string& width, const std::string& height);
  static bool CheckSizeValid(MarkGeneratorSize size);
  bool CheckCanPlaceMarkGenerator(const board::LevelData& level, board::Vector2Int cell) const;

 private:
  void CreateEditPanel();

  IEditToolPanelFactory& _panels;
  IBlockEditHelper& _helper;
  IMarkGeneratorEditPanelView* _editPanel = nullptr;
};

// Along a drag. Left: a mark on a chip or on a free playable cell (with a random chip under
// it), never on a block a mark cannot lie on. Right: the mark goes unless a layer holds it.
class MarkEditTool : public IBlockEditTool {
 public:
  explicit MarkEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Mark; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
};

}  // namespace editor
