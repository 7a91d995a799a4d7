#pragma once
// The tools of the spawn generators, which share one panel: it lists the generators by
// colour and edits the weighted table of the one shown. The generator tool toggles the
// spawners that draw from the generator shown; the random chip tool places chips whose
// colour that generator draws when the level starts; the chip-down tool fills the board with
// random chips of the generators that feed each cell.

#include <cstdint>
#include <optional>
#include <string>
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

// The spawn generators (LevelData::Generators): weighted tables of kinds, each kind once,
// named by spawners and random chips.
struct SpawnGeneratorTables {
  using Generator = board::GeneratorData;
  using Entry = board::BlockSpawningData;
  static constexpr bool KindsOnce = true;
  static constexpr bool HasFields = true;
  static std::vector<Generator>& Generators(board::LevelData& level) { return level.Generators; }
  static bool Named(const board::LevelData& level, std::int32_t generatorID);
};

// The special generators (LevelData::SpecialGenerators): sequences of kinds, a kind as often
// as wanted, named by special spawners.
struct SpecialGeneratorTables {
  using Generator = board::SpecialGeneratorData;
  using Entry = board::BlockSpecialSpawningData;
  static constexpr bool KindsOnce = false;
  static constexpr bool HasFields = false;
  static std::vector<Generator>& Generators(board::LevelData& level) { return level.SpecialGenerators; }
  static bool Named(const board::LevelData& level, std::int32_t generatorID);
};

// The generators panel's rules, for the tools that show it. A generator is known by its
// place in the level's list, so generators are added and removed only at the end; every
// id a record names stays a generator of the list.
template <typename Tables>
class GeneratorsPanel {
 public:
  using Entry = typename Tables::Entry;
  static constexpr std::int32_t MaxBlockCount = 12;

  // `rowsSelectable`: a click on a row selects it.
  GeneratorsPanel(IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                  const BlockSpawnInfoDatabaseAsset& spawnInfo, bool rowsSelectable);

  // A level without generators gets its first; the panel shows generator 0.
  void InitializeEditPanel(board::LevelData& level);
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
  // A copy of the template's kind (with weight 100 in a weighted table), unless the table is
  // full or, where each kind is listed once, holds the kind.
  bool TryAddSpawnData(const board::BlockSpawningData& source);
  void RemoveBlockData(std::int32_t index);
  void SetSelected(std::int32_t index);
  // A click on a row of a table whose rows are selectable: the entry is selected.
  void ShowModifierSettings(std::int32_t index) { SetSelected(index); }
  // A typed number of a table's entry; text that is no number is 0, and the row shows what
  // was stored.
  void OnBlockDataWeightTextChanged(std::int32_t index, const std::string& text);
  void OnBlockDataRequiredTextChanged(std::int32_t index, const std::string& text);
  void OnBlockDataCountTextChanged(std::int32_t index, const std::string& text);

  static Entry Clone(const board::BlockSpawningData& source);
  static bool CheckSameBlockType(const Entry& a, const board::BlockSpawningData& b);

 private:
  std::vector<Entry>& Blocks() const;
  void RedrawGeneratorColors();
  void RedrawSpawnDataViews();
  // The table's first entry, or none for an empty table.
  void SetFirstSelected();
  void SetNumber(std::int32_t index, ESpawnDataField field, const std::string& text);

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

using SpawnGeneratorsPanel = GeneratorsPanel<SpawnGeneratorTables>;
using SpecialGeneratorsPanel = GeneratorsPanel<SpecialGeneratorTables>;
extern template class GeneratorsPanel<SpawnGeneratorTables>;
extern template class GeneratorsPanel<SpecialGeneratorTables>;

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

// Special spawners, presses on playable cells only. Left: a special spawner of the special
// generator shown, with the passes, hand-over and icon of the special panel, or the one
// pressed is selected and shown there (the panel's edits then go to it). Right: the one
// pressed goes.
class SpecialSpawningEditTool : public IBlockEditTool {
 public:
  SpecialSpawningEditTool(IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                          const BlockSpawnInfoDatabaseAsset& spawnInfo)
      : _panels(panels), _panel(panels, colors, spawnInfo, false) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::SpecialSpawning; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData& level, bool isActive) override;
  const SpecialGeneratorsPanel& Panel() const { return _panel; }

 private:
  // The selected special spawner, known by its cell: the tool makes one a cell.
  board::SpecialSpawningData* Selected() const;
  // The special panel (passes, hand-over, icon) beside the generators panel.
  void InitializeSpawnEdit(board::LevelData& level);
  void DestroySpawnEdit();
  void OnClickedIcon();
  void UpdateInfoSpawn(const board::SpecialSpawningData& spawner);
  // Stores the typed passes in the selected spawner and shows them.
  void OnCountEntered(const std::string& text);
  void OnSelectIcon(board::EIconType type);

  IEditToolPanelFactory& _panels;
  SpecialGeneratorsPanel _panel;
  board::LevelData* _level = nullptr;
  ISpecialSpawningEditPanelView* _spawnEdit = nullptr;
  std::optional<board::Vector2Int> _currenSpawner;
  board::EIconType _currenType = board::EIconType::None;
  engine::SubscriptionBag _spawnEditEvents;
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
