/*
 * Places spawners on the board and edits the generators they refer to by list index.
 * SpawnGeneratorsPanel holds the level and the view between Open and Close; its view events call
 * the same methods that check and apply the edits, and these redraw the part of the view they
 * changed. The spawner tool opens and closes the panel as it is switched, and takes the generator
 * shown there for each new spawner. Indexes are the common currency: generator ids, table rows and
 * block buttons are all positions in a list, so the order in which lists are shown must match the
 * order in which they are stored.
 */
#include "editor/tools/spawner_edit_tool.h"

#include <algorithm>
#include <string>

#include "board/model/chip/chip_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/model/number_text.h"
#include "editor/tools/block_spawn_info.h"
#include "editor/tools/block_spawner_color_provider.h"

namespace editor {

SpawnGeneratorsPanel::SpawnGeneratorsPanel(IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                                           const BlockSpawnInfoDatabaseAsset& spawnInfo)
    : _panels(panels), _colors(colors), _spawnInfo(spawnInfo) {}

// Keeps the level's address until Close, so the level has to stay in place that long.
void SpawnGeneratorsPanel::Open(board::LevelData& level) {
  _level = &level;
  _view = &_panels.CreateSpawnersEditPanel();
  std::vector<BlockIconKey> icons;
  for (const auto& entry : _spawnInfo.SpawnInfo) icons.push_back(IconKeyFor(entry));
  _view->SetBlockButtons(icons);
  _viewEvents += _view->OnAddGeneratorClicked.Subscribe([this] { TryAddNewGenerator(); });
  _viewEvents += _view->OnRemoveGeneratorClicked.Subscribe([this] { TryRemoveNewGenerator(); });
  _viewEvents += _view->OnGeneratorClicked.Subscribe([this](std::int32_t id) { SwitchToGenerator(id); });
  _viewEvents += _view->OnBlockButtonClicked.Subscribe([this](std::int32_t index) {
    // Buttons were made one per SpawnInfo entry in the same order, so the button's index picks the
    // template directly.
    if (index >= 0 && index < static_cast<std::int32_t>(_spawnInfo.SpawnInfo.size()))
      TryAddSpawnData(_spawnInfo.SpawnInfo[static_cast<std::size_t>(index)]);
  });
  _viewEvents += _view->OnRowRemoveClicked.Subscribe([this](std::int32_t row) { RemoveBlockData(row); });
  _viewEvents += _view->OnRowTextEntered.Subscribe(
      [this](std::int32_t row, ESpawnDataField field, const std::string& text) { SetFieldText(row, field, text); });
  // This must come before the switch below: SwitchToGenerator refuses an id outside the list, and
  // an empty list would leave no current generator.
  if (level.Generators.empty()) level.Generators.emplace_back();
  RedrawGeneratorColors();
  SwitchToGenerator(0);
}

void SpawnGeneratorsPanel::Close() {
  if (!_view) return;
  // The handlers capture this panel and work on the open level, so they are dropped before the
  // view and the level pointer go.
  _viewEvents.Clear();
  _view->Dispose();
  _view = nullptr;
  _level = nullptr;
  _currentGenerator = -1;
}

// Requires an open panel with a valid current generator and checks neither; callers test `_view`
// first. The reference is fetched anew in each method because adding a generator can move the
// whole list.
std::vector<board::BlockSpawningData>& SpawnGeneratorsPanel::Blocks() const {
  return _level->Generators[static_cast<std::size_t>(_currentGenerator)].Blocks;
}

bool SpawnGeneratorsPanel::TryAddNewGenerator() {
  // With, say, 8 colours the eighth generator is still added and a ninth is refused. The generator
  // shown stays the current one.
  if (!_view || static_cast<std::int32_t>(_level->Generators.size()) >= _colors.MaxColors()) return false;
  _level->Generators.emplace_back();
  RedrawGeneratorColors();
  return true;
}

bool SpawnGeneratorsPanel::TryRemoveNewGenerator() {
  if (!_view || _level->Generators.size() < 2) return false;
  // A spawner or a random chip naming a generator that is gone would leave a level the game
  // cannot play: the generator stays until nothing names it.
  const auto last = static_cast<std::int32_t>(_level->Generators.size()) - 1;
  const auto& chips = _level->Of<board::ChipLevelData>().RandomChips;
  if (std::any_of(_level->Spawners.begin(), _level->Spawners.end(),
                  [&](const board::SpawnerData& s) { return s.GeneratorID == last; }) ||
      std::any_of(chips.begin(), chips.end(), [&](const board::RandomChipData& c) { return c.GeneratorID == last; }))
    return false;
  _level->Generators.pop_back();
  RedrawGeneratorColors();
  // With three generators and id 2 shown, the panel falls back to id 1. The size check above
  // guarantees that last - 1 is at least 0.
  if (_currentGenerator == last) SwitchToGenerator(last - 1);
  return true;
}

// An id outside the list changes nothing. Otherwise the first table entry becomes the highlighted
// one, or none (-1) when the table is empty.
void SpawnGeneratorsPanel::SwitchToGenerator(std::int32_t generatorID) {
  if (!_view || generatorID < 0 || generatorID >= static_cast<std::int32_t>(_level->Generators.size())) return;
  _currentGenerator = generatorID;
  _view->SetColor(_colors.GetColor(generatorID));
  _selectedBlock = Blocks().empty() ? -1 : 0;
  RedrawSpawnDataViews();
}

// Takes over only the four fields that make up the kind. The required amount and the count keep
// the defaults of a new entry, whatever the template holds.
board::BlockSpawningData SpawnGeneratorsPanel::Clone(const board::BlockSpawningData& source) {
  board::BlockSpawningData entry;
  entry.BlockType = source.BlockType;
  entry.ChipType = source.ChipType;
  entry.BombType = source.BombType;
  entry.Health = source.Health;
  entry.RandomWeight = 100;
  return entry;
}

// Compares the same four fields that Clone copies, and the two must stay in step. Weight and
// amounts are left out, so a kind already in the table is refused even if its numbers differ.
bool SpawnGeneratorsPanel::CheckSameBlockType(const board::BlockSpawningData& a, const board::BlockSpawningData& b) {
  return a.BlockType == b.BlockType && a.BombType == b.BombType && a.ChipType == b.ChipType && a.Health == b.Health;
}

bool SpawnGeneratorsPanel::TryAddSpawnData(const board::BlockSpawningData& source) {
  if (!_view) return false;
  auto& blocks = Blocks();
  // The twelfth entry still fits; the thirteenth does not.
  if (static_cast<std::int32_t>(blocks.size()) >= MaxBlockCount ||
      std::any_of(blocks.begin(), blocks.end(), [&](const auto& e) { return CheckSameBlockType(e, source); }))
    return false;
  blocks.push_back(Clone(source));
  _selectedBlock = static_cast<std::int32_t>(blocks.size()) - 1;
  RedrawSpawnDataViews();
  return true;
}

void SpawnGeneratorsPanel::RemoveBlockData(std::int32_t index) {
  if (!_view) return;
  auto& blocks = Blocks();
  if (index < 0 || index >= static_cast<std::int32_t>(blocks.size())) return;
  blocks.erase(blocks.begin() + index);
  // The highlight returns to the first row whichever row was removed, so it cannot point past the
  // shortened table.
  _selectedBlock = blocks.empty() ? -1 : 0;
  RedrawSpawnDataViews();
}

void SpawnGeneratorsPanel::SetFieldText(std::int32_t index, ESpawnDataField field, const std::string& text) {
  if (!_view) return;
  auto& blocks = Blocks();
  if (index < 0 || index >= static_cast<std::int32_t>(blocks.size())) return;
  auto& entry = blocks[static_cast<std::size_t>(index)];
  const std::int32_t typed = NumberFieldValue(text);
  std::int32_t stored = 0;
  switch (field) {
    // Weights and required amounts stop at 0, counts at -1: a typed -5 is stored as 0 in the first
    // two and as -1 in the last.
    case ESpawnDataField::Weight: stored = entry.RandomWeight = std::max(typed, 0); break;
    case ESpawnDataField::Required: stored = entry.RequiredAmount = std::max(typed, 0); break;
    case ESpawnDataField::Count: stored = entry.CountInGame = std::max(typed, -1); break;
  }
  // The field gets back what was really stored, so a corrected entry does not go on showing the
  // typed text.
  _view->SetRowText(index, field, std::to_string(stored));
}

void SpawnGeneratorsPanel::RedrawGeneratorColors() {
  std::vector<engine::Color> colors;
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(_level->Generators.size()); ++id)
    colors.push_back(_colors.GetColor(id));
  _view->SetGeneratorColors(colors);
}

void SpawnGeneratorsPanel::RedrawSpawnDataViews() {
  std::vector<SpawnDataRow> rows;
  const auto& blocks = Blocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto& e = blocks[i];
    // A loaded file's values are shown as they are until they are edited.
    rows.push_back({IconKeyFor(e), std::to_string(e.RandomWeight), std::to_string(e.RequiredAmount),
                    std::to_string(e.CountInGame), static_cast<std::int32_t>(i) == _selectedBlock});
  }
  _view->SetRows(rows);
}

void SpawnerEditTool::HandleSwitch(board::LevelData& level, bool isActive) {
  if (isActive)
    _panel.Open(level);
  else
    _panel.Close();
}

// A current generator of -1 means the panel is closed, and nothing may be placed then, as a
// spawner needs a valid id. A right press on a cell without a spawner and a middle press have no
// effect.
void SpawnerEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  if (!mouse.FirstTouch || !ContainsCell(level.Frame, cell) || _panel.CurrentGenerator() < 0) return;
  board::SpawnerData* spawner = FirstAt(level.Spawners, cell);
  if (mouse.Button == EMouseButtonType::LEFT) {
    if (spawner)
      EraseRecord(level.Spawners, spawner);
    else
      level.Spawners.push_back({cell, _panel.CurrentGenerator(), false});
  } else if (mouse.Button == EMouseButtonType::RIGHT && spawner) {
    spawner->gravitationUP = !spawner->gravitationUP;
  }
}

}  // namespace editor
