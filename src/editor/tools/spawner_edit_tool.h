#pragma once
// Spawners and the generators they draw from. A left press on a playable cell puts a
// spawner of the generator shown in the panel there, or takes away the one that is there;
// a right press turns a spawner to feed upwards or back. The panel lists the generators
// by colour and edits the weighted table of the one shown.

#include <cstdint>

#include "board/model/level_data.h"
#include "editor/tools/block_edit_tool.h"
#include "editor/tools/edit_tool_panels.h"
#include "engine/core/event.h"

namespace editor {

class IBlockSpawnerColorProvider;
struct BlockSpawnInfoDatabaseAsset;

// The generators panel's rules, for the tools that show it. A generator is known by its
// place in the level's list, so generators are added and removed only at the end; every
// id a spawner or a random chip names stays a generator of the list.
class SpawnGeneratorsPanel {
 public:
  static constexpr std::int32_t MaxBlockCount = 12;

  SpawnGeneratorsPanel(IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                       const BlockSpawnInfoDatabaseAsset& spawnInfo);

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
  board::LevelData* _level = nullptr;
  ISpawnersEditPanelView* _view = nullptr;
  std::int32_t _currentGenerator = -1;
  std::int32_t _selectedBlock = -1;
  engine::SubscriptionBag _viewEvents;
};

class SpawnerEditTool : public IBlockEditTool {
 public:
  SpawnerEditTool(IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                  const BlockSpawnInfoDatabaseAsset& spawnInfo)
      : _panel(panels, colors, spawnInfo) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Spawner; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData& level, bool isActive) override;
  const SpawnGeneratorsPanel& Panel() const { return _panel; }

 private:
  SpawnGeneratorsPanel _panel;
};

}  // namespace editor
