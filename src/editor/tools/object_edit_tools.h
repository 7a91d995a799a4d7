#pragma once
// Tickets, placed as rectangles of the size typed into the tool's panel, the blocks of one
// cell that the level file keeps as bare cells (donuts, items in boxes and pancakes), and
// the booster spawn points.

#include <optional>
#include <string>
#include <vector>

#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;
class IEditToolPanelFactory;
class ISizeEditPanelView;

struct TicketSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A left click places a ticket with the clicked cell as its corner of smallest x and
// largest y, reaching towards larger x and smaller y, or takes away the ticket it lies on.
// Only presses count.
class TicketEditTool : public IBlockEditTool {
 public:
  explicit TicketEditTool(IEditToolPanelFactory& panels) : _panels(panels) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Ticket; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData& level, bool isActive) override;

  static std::optional<TicketSize> TryParseSize(const std::string& width, const std::string& height);
  // A ticket is twice as long as it is wide, either way round.
  static bool CheckSizeValid(TicketSize size);
  static bool CheckCanPlaceTicket(const board::LevelData& level, board::Vector2Int cell);

 private:
  IEditToolPanelFactory& _panels;
  ISizeEditPanelView* _sizePanel = nullptr;
};

// Left: on a free playable cell, on the press and along a drag. Right: away from under no
// layer, on or off the board.
class SingleCellBlockEditTool : public IBlockEditTool {
 public:
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 protected:
  explicit SingleCellBlockEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  virtual std::vector<board::Vector2Int>& List(board::LevelData& level) const = 0;

 private:
  IBlockEditHelper& _helper;
};

class DonutEditTool : public SingleCellBlockEditTool {
 public:
  explicit DonutEditTool(IBlockEditHelper& helper) : SingleCellBlockEditTool(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Donut; }

 private:
  std::vector<board::Vector2Int>& List(board::LevelData& level) const override;
};

class ItemInBoxEditTool : public SingleCellBlockEditTool {
 public:
  explicit ItemInBoxEditTool(IBlockEditHelper& helper) : SingleCellBlockEditTool(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ItemInBox; }

 private:
  std::vector<board::Vector2Int>& List(board::LevelData& level) const override;
};

class PancakesEditTool : public SingleCellBlockEditTool {
 public:
  explicit PancakesEditTool(IBlockEditHelper& helper) : SingleCellBlockEditTool(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Pancakes; }

 private:
  std::vector<board::Vector2Int>& List(board::LevelData& level) const override;
};

// Presses on playable cells only. Left: a booster spawn point, preferred, or the point there
// goes. Right: the point flips between preferred and kept away.
class BoosterSpawnerEditTool : public IBlockEditTool {
 public:
  explicit BoosterSpawnerEditTool(IBlockEditHelper&) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::BoostersSpawning; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}
};

}  // namespace editor
