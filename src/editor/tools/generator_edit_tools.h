#pragma once
// The tools of the spawn generators, which share one panel: it lists the generators by
// colour and edits the weighted table of the one shown. The generator tool toggles the
// spawners that draw from the generator shown; the random chip tool places chips whose
// colour that generator draws when the level starts; the chip-down tool fills the board with
// random chips of the generators that feed each cell.

#include <cstdint>
#include <vector>

#include "board/model/chip/chip_level_data.h"
#include "board/model/level_data.h"
#include "editor/tools/block_edit_tool.h"
#include "editor/tools/edit_tool_panels.h"
#include "engine/core/event.h"

namespace editor {

class IBlockEditHelper;
class IBlockSpawnerColorProvider;
struct BlockSpawnInfoDatabaseAsset;

// The generators panel's rules, for the tools that show it. A generator is known by its
// place in the level's list, so generators are added and removed only at the end; every
// id a spawner or a random chip names stays a generator of the list.
class SpawnGeneratorsPanel {
 public:
  static constexpr std::int32_t MaxBlockCount = 12;

  // `rowsSelectable`: a click on a row selects it.
  SpawnGeneratorsPanel(IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                       const BlockSpawnInfoDatabaseAsset& spawnInfo, bool rowsSelectable);

  // A level without generators gets its first; the panel shows generator 0.
  void Open(board::LevelData& level);
  void Close();
  // -1 while closed.
  std::int32_t CurrentGenerator() const { return _currentGenerator; }
  // The highlighted entry of the current generator's table; -1 for none.
  std::int32_t SelectedBlock() const { return _selectedBlock; }

  // Up to one generator a colour.
  bool TryAddNewGenerator();
  // The last one, while another stays and nothing on the board names it.
  bool TryRemoveNewGenerator();
  void SwitchToGenerator(std::int32_t generatorID);
  // A copy of the template's kind with weight 100, unless the table is full or holds the kind.
  bool TryAddSpawnData(const board::BlockSpawningData& source);
  void RemoveBlockData(std::int32_t index);
  void SetSelected(std::int32_t index);
  void SetFieldText(std::int32_t index, ESpawnDataField field, const std::string& text);

  static board::BlockSpawningData Clone(const board::BlockSpawningData& source);
  static bool CheckSameBlockType(const board::BlockSpawningData& a, const board::BlockSpawningData& b);

 private:
  std::vector<board::BlockSpawningData>& Blocks() const;
  void RedrawGeneratorColors();
  void RedrawSpawnDataViews();

  IEditToolPanelFactory& _panels;
  const IBlockSpawnerColorProvider& _colors;
  const BlockSpawnInfoDatabaseAsset& _spawnInfo;
  bool _rowsSelectable;
  board::LevelData* _level = nullptr;
  ISpawnersEditPanelView* _view = nullptr;
  std::int32_t _currentGenerator = -1;
  std::int32_t _selectedBlock = -1;
  engine::SubscriptionBag _viewEvents;
};

// A left press on a playable cell puts a spawner of the generator shown there, or takes
// away the one that is there; a right press turns a spawner to feed upwards or back.
class SpawnerEditTool : public IBlockEditTool {
 public:
  SpawnerEditTool(IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                  const BlockSpawnInfoDatabaseAsset& spawnInfo)
      : _panel(panels, colors, spawnInfo, false) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Spawner; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData& level, bool isActive) override;
  const SpawnGeneratorsPanel& Panel() const { return _panel; }

 private:
  SpawnGeneratorsPanel _panel;
};

// Left, along a drag: a random chip of the generator shown on each free playable cell.
// Right: the random chip of a cell goes, whatever its generator, unless a layer lies on it.
class RandomChipEditTool : public IBlockEditTool {
 public:
  static constexpr std::int32_t MaxBlockCount = SpawnGeneratorsPanel::MaxBlockCount;
  RandomChipEditTool(IBlockEditHelper& helper, IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                     const BlockSpawnInfoDatabaseAsset& spawnInfo)
      : _helper(helper), _panel(panels, colors, spawnInfo, true) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipRandom; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData& level, bool isActive) override;
  const SpawnGeneratorsPanel& Panel() const { return _panel; }

 private:
  IBlockEditHelper& _helper;
  SpawnGeneratorsPanel _panel;
};

// Any left touch fills every free playable cell that a spawner's generator reaches: down
// each spawner's column, widening by a column a row, stopped by blocks that do not fall;
// below a coffee level's liquid line the spawners feed upwards. A right touch takes the
// last fill back while the tool stays selected.
class ChipDownEditTool : public IBlockEditTool {
 public:
  explicit ChipDownEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipDownRandom; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override { _setBlock.clear(); }

 private:
  void CheckedDowns(board::LevelData& level);
  IBlockEditHelper& _helper;
  std::vector<board::RandomChipData> _setBlock;
};

}  // namespace editor
