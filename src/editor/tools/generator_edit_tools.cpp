// The spawn generators' shared panel and the tools that use it.
//
// Sections:
//   tables                   which generator ids a level names, for chips and for specials
//   the generators panel     the generators by colour, the weighted table of the one shown
//   spawner and random chip  spawners toggled, chips placed for the generator shown
//   special spawning         a special spawner's count and icon
//   chip down                the board filled from the generators that feed each cell

#include "editor/tools/generator_edit_tools.h"

#include <algorithm>
#include <string>

#include "board/model/chip/chip_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/model/number_text.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/block_spawn_info.h"
#include "editor/tools/block_spawner_color_provider.h"

namespace editor {

// ---- tables ----

bool SpawnGeneratorTables::Named(const board::LevelData& level, std::int32_t generatorID) {
  // Spawners and random chips refer to the same generator table, so both must be searched. If only
  // one random chip still names generator 2, that is enough to keep generator 2.
  const auto& chips = level.Of<board::ChipLevelData>().RandomChips;
  return std::any_of(level.Spawners.begin(), level.Spawners.end(),
                     [&](const board::SpawnerData& s) { return s.GeneratorID == generatorID; }) ||
         std::any_of(chips.begin(), chips.end(),
                     [&](const board::RandomChipData& c) { return c.GeneratorID == generatorID; });
}

// Special generators have ids of their own: an ordinary spawner naming generator 1 does not hold
// special generator 1 in place.
bool SpecialGeneratorTables::Named(const board::LevelData& level, std::int32_t generatorID) {
  return std::any_of(level.SpecialSpawning.begin(), level.SpecialSpawning.end(),
                     [&](const board::SpecialSpawningData& s) { return s.SpecialGeneratorID == generatorID; });
}

// ---- the generators panel ----

template <typename Tables>
GeneratorsPanel<Tables>::GeneratorsPanel(IEditToolPanelFactory& panels, const IBlockSpawnerColorProvider& colors,
                                         const BlockSpawnInfoDatabaseAsset& spawnInfo, bool rowsSelectable)
    : _panels(panels), _colors(colors), _spawnInfo(spawnInfo), _rowsSelectable(rowsSelectable) {}

// Keeps a pointer to the level until Close, so the level must outlive the open panel. The level
// and the view are stored first because every handler and redraw below reads them.
template <typename Tables>
void GeneratorsPanel<Tables>::InitializeEditPanel(board::LevelData& level) {
  _level = &level;
  _view = &_panels.CreateSpawnersEditPanel();
  std::vector<BlockIconKey> icons;
  // The buttons follow the catalogue's order, because a click comes back as an index into that
  // same list.
  for (const auto& entry : _spawnInfo.SpawnInfo) icons.push_back(IconKeyFor(entry));
  _view->SetBlockButtons(icons);
  _viewEvents += _view->OnAddGeneratorClicked.Subscribe([this] { TryAddNewGenerator(); });
  _viewEvents += _view->OnRemoveGeneratorClicked.Subscribe([this] { TryRemoveNewGenerator(); });
  _viewEvents += _view->OnGeneratorClicked.Subscribe([this](std::int32_t id) { SwitchToGenerator(id); });
  _viewEvents += _view->OnBlockButtonClicked.Subscribe([this](std::int32_t index) {
    if (index >= 0 && index < static_cast<std::int32_t>(_spawnInfo.SpawnInfo.size()))
      TryAddSpawnData(_spawnInfo.SpawnInfo[static_cast<std::size_t>(index)]);
  });
  _viewEvents += _view->OnRowRemoveClicked.Subscribe([this](std::int32_t row) { RemoveBlockData(row); });
  // When rows are not selectable nothing listens to row clicks, so the selection moves only when
  // entries are added or removed or the generator changes.
  if (_rowsSelectable)
    _viewEvents += _view->OnRowClicked.Subscribe([this](std::int32_t row) { ShowModifierSettings(row); });
  _viewEvents +=
      _view->OnRowTextEntered.Subscribe([this](std::int32_t row, ESpawnDataField field, const std::string& text) {
        switch (field) {
          case ESpawnDataField::Weight: OnBlockDataWeightTextChanged(row, text); break;
          case ESpawnDataField::Required: OnBlockDataRequiredTextChanged(row, text); break;
          case ESpawnDataField::Count: OnBlockDataCountTextChanged(row, text); break;
        }
      });
  // Blocks() indexes the table without a check, so at least one generator must exist before one is
  // shown. The one added here belongs to the level and stays there after the panel closes.
  if (Tables::Generators(level).empty()) Tables::Generators(level).emplace_back();
  RedrawGeneratorColors();
  // Shows the first generator and also draws its rows, so no separate redraw is needed.
  SwitchToGenerator(0);
}

// May be called when the panel is not open. The subscriptions go before Dispose because the events
// live in the view, which is gone after that call. The generator becomes -1, which the tools test
// before placing anything.
template <typename Tables>
void GeneratorsPanel<Tables>::Close() {
  if (!_view) return;
  _viewEvents.Clear();
  _view->Dispose();
  _view = nullptr;
  _level = nullptr;
  _currentGenerator = -1;
}

// Needs an open panel and a current generator within the table; neither is checked here. The
// result is the level's own list, so changes to it are changes to the level.
template <typename Tables>
auto GeneratorsPanel<Tables>::Blocks() const -> std::vector<Entry>& {
  return Tables::Generators(*_level)[static_cast<std::size_t>(_currentGenerator)].Blocks;
}

// A generator is recognised by its colour, so the table stops growing when the colours run out:
// with MaxColors at 8, the ninth is refused. The new generator is empty and the one shown stays
// shown.
template <typename Tables>
bool GeneratorsPanel<Tables>::TryAddNewGenerator() {
  auto& generators = Tables::Generators(*_level);
  if (!_view || static_cast<std::int32_t>(generators.size()) >= _colors.MaxColors()) return false;
  generators.emplace_back();
  RedrawGeneratorColors();
  return true;
}

// Only the last generator can go. Ids are positions in the table, so removing one from the middle
// would make the records naming later ones point at the wrong table. One generator always stays.
template <typename Tables>
bool GeneratorsPanel<Tables>::TryRemoveNewGenerator() {
  auto& generators = Tables::Generators(*_level);
  if (!_view || generators.size() < 2) return false;
  // A record naming a generator that is gone would leave a level the game cannot play: the
  // generator stays until nothing names it.
  const auto last = static_cast<std::int32_t>(generators.size()) - 1;
  if (Tables::Named(*_level, last)) return false;
  generators.pop_back();
  RedrawGeneratorColors();
  // The shown id would now lie past the end. With three generators and 2 shown, the table shrinks
  // to two and 1 is shown; had 0 been shown, only the colours would change.
  if (_currentGenerator == last) SwitchToGenerator(last - 1);
  return true;
}

// An id outside the table is ignored and the generator shown before stays. The current id must be
// set before SetFirstSelected and the redraw, since both read the list through it.
template <typename Tables>
void GeneratorsPanel<Tables>::SwitchToGenerator(std::int32_t generatorID) {
  if (!_view || generatorID < 0 || generatorID >= static_cast<std::int32_t>(Tables::Generators(*_level).size())) return;
  _currentGenerator = generatorID;
  _view->SetColor(_colors.GetColor(generatorID));
  SetFirstSelected();
  RedrawSpawnDataViews();
}

// Copies only what makes up the block's kind. A table with number fields starts the entry at
// weight 100, and the other numbers keep the defaults of the entry type. The branch is compiled
// out for a table without fields.
template <typename Tables>
auto GeneratorsPanel<Tables>::Clone(const board::BlockSpawningData& source) -> Entry {
  Entry entry;
  entry.BlockType = source.BlockType;
  entry.ChipType = source.ChipType;
  entry.BombType = source.BombType;
  entry.Health = source.Health;
  if constexpr (Tables::HasFields) entry.RandomWeight = 100;
  return entry;
}

// Four fields together make a kind and the numbers do not count: the same block with health 1 and
// health 2 is two kinds, while equal blocks with weights 100 and 50 are one.
template <typename Tables>
bool GeneratorsPanel<Tables>::CheckSameBlockType(const Entry& a, const board::BlockSpawningData& b) {
  return a.BlockType == b.BlockType && a.BombType == b.BombType && a.ChipType == b.ChipType && a.Health == b.Health;
}

// Refuses a full table, and a kind already listed where Tables::KindsOnce holds; other tables may
// repeat a kind. The entry goes to the end and becomes the selected row.
template <typename Tables>
bool GeneratorsPanel<Tables>::TryAddSpawnData(const board::BlockSpawningData& source) {
  if (!_view) return false;
  auto& blocks = Blocks();
  if (static_cast<std::int32_t>(blocks.size()) >= MaxBlockCount ||
      (Tables::KindsOnce &&
       std::any_of(blocks.begin(), blocks.end(), [&](const auto& e) { return CheckSameBlockType(e, source); })))
    return false;
  blocks.push_back(Clone(source));
  _selectedBlock = static_cast<std::int32_t>(blocks.size()) - 1;
  RedrawSpawnDataViews();
  return true;
}

// The entries after the removed one move up by one, so the view's row indexes are stale until the
// redraw. The selection returns to the first row whichever row was removed, or to none if the list
// is now empty.
template <typename Tables>
void GeneratorsPanel<Tables>::RemoveBlockData(std::int32_t index) {
  if (!_view) return;
  auto& blocks = Blocks();
  if (index < 0 || index >= static_cast<std::int32_t>(blocks.size())) return;
  blocks.erase(blocks.begin() + index);
  SetFirstSelected();
  RedrawSpawnDataViews();
}

template <typename Tables>
void GeneratorsPanel<Tables>::SetSelected(std::int32_t index) {
  if (!_view || index < 0 || index >= static_cast<std::int32_t>(Blocks().size())) return;
  _selectedBlock = index;
  RedrawSpawnDataViews();
}

// -1 equals no row's index, so the redraw then marks no row as selected.
template <typename Tables>
void GeneratorsPanel<Tables>::SetFirstSelected() {
  _selectedBlock = Blocks().empty() ? -1 : 0;
}

template <typename Tables>
void GeneratorsPanel<Tables>::OnBlockDataWeightTextChanged(std::int32_t index, const std::string& text) {
  SetNumber(index, ESpawnDataField::Weight, text);
}

template <typename Tables>
void GeneratorsPanel<Tables>::OnBlockDataRequiredTextChanged(std::int32_t index, const std::string& text) {
  SetNumber(index, ESpawnDataField::Required, text);
}

template <typename Tables>
void GeneratorsPanel<Tables>::OnBlockDataCountTextChanged(std::int32_t index, const std::string& text) {
  SetNumber(index, ESpawnDataField::Count, text);
}

template <typename Tables>
void GeneratorsPanel<Tables>::SetNumber(std::int32_t index, ESpawnDataField field, const std::string& text) {
  // A special generator's sequence has no numbers.
  if constexpr (Tables::HasFields) {
    if (!_view) return;
    auto& blocks = Blocks();
    if (index < 0 || index >= static_cast<std::int32_t>(blocks.size())) return;
    auto& entry = blocks[static_cast<std::size_t>(index)];
    // Points straight at the level's stored number, so the assignment below is the whole edit. The
    // lower limit depends on the field: "-5" typed as a weight or required amount is stored as 0,
    // while "-5" typed as a count is stored as -1.
    std::int32_t* value = field == ESpawnDataField::Weight     ? &entry.RandomWeight
                          : field == ESpawnDataField::Required ? &entry.RequiredAmount
                                                               : &entry.CountInGame;
    // Text that is no number is 0; the field then shows what was stored.
    *value = std::max(NumberFieldValue(text), field == ESpawnDataField::Count ? -1 : 0);
    // Only this one field is refreshed. It must be, because the stored number can differ from the
    // typed text after clamping.
    _view->SetRowText(index, field, std::to_string(*value));
  }
}

// A colour's place in the list is the generator's id, the same id that a click on its button
// reports.
template <typename Tables>
void GeneratorsPanel<Tables>::RedrawGeneratorColors() {
  std::vector<engine::Color> colors;
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(Tables::Generators(*_level).size()); ++id)
    colors.push_back(_colors.GetColor(id));
  _view->SetGeneratorColors(colors);
}

// Rebuilds every row from the level's list, so it must follow each change to the entries, the
// selection or the generator shown.
template <typename Tables>
void GeneratorsPanel<Tables>::RedrawSpawnDataViews() {
  std::vector<SpawnDataRow> rows;
  const auto& blocks = Blocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto& e = blocks[i];
    const bool selected = static_cast<std::int32_t>(i) == _selectedBlock;
    // A loaded file's values are shown as they are until they are edited.
    if constexpr (Tables::HasFields)
      rows.push_back({IconKeyFor(e.BlockType, e.ChipType, e.BombType, e.Health), std::to_string(e.RandomWeight),
                      std::to_string(e.RequiredAmount), std::to_string(e.CountInGame), selected, true});
    else
      rows.push_back({IconKeyFor(e.BlockType, e.ChipType, e.BombType, e.Health), "", "", "", selected, false});
  }
  _view->SetRows(rows);
}

// The members are defined in this source file, so other files can link only against the instances
// named here. A new kind of table needs its own line.
template class GeneratorsPanel<SpawnGeneratorTables>;
template class GeneratorsPanel<SpecialGeneratorTables>;

// ---- spawner and random chip ----

void SpawnerEditTool::HandleSwitch(board::LevelData& level, bool isActive) {
  if (isActive)
    _panel.InitializeEditPanel(level);
  else
    _panel.Close();
}

// The left button adds or removes a spawner and the right one flips its direction. Both are
// toggles, so acting again during the same press would undo the change; hence only the first touch
// counts.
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

void RandomChipEditTool::HandleSwitch(board::LevelData& level, bool isActive) {
  if (isActive)
    _panel.InitializeEditPanel(level);
  else
    _panel.Close();
}

// There is no first-touch test here, so every touch passed in is acted on, and the solid block
// check decides whether the cell still has room for a chip.
void RandomChipEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  auto& chips = level.Of<board::ChipLevelData>().RandomChips;
  if (mouse.Button == EMouseButtonType::RIGHT) {
    // A chip whose cell still carries an augmentation is kept, so nothing is left lying on a cell
    // without its block.
    if (!_helper.CheckAnyBlockAugmentationAt(level, cell))
      EraseFirstWhere(chips, [&](const board::RandomChipData& c) { return c.Position == cell; });
  } else if (mouse.Button == EMouseButtonType::LEFT) {
    if (_panel.CurrentGenerator() >= 0 && _helper.CheckAnyFrameAt(level, cell) &&
        !_helper.CheckAnySolidBlockAt(level, cell))
      chips.push_back({cell, board::EChipType::NONE, _panel.CurrentGenerator()});
  }
}

// ---- special spawning ----

void SpecialSpawningEditTool::HandleSwitch(board::LevelData& level, bool isActive) {
  if (!isActive) {
    _panel.Close();
    DestroySpawnEdit();
    return;
  }
  // The factory attaches each panel below those already there, so this order puts the spawner's
  // settings above the generators.
  InitializeSpawnEdit(level);
  _panel.InitializeEditPanel(level);
}

void SpecialSpawningEditTool::InitializeSpawnEdit(board::LevelData& level) {
  _level = &level;
  _spawnEdit = &_panels.CreateSpecialSpawningEditPanelView();
  _spawnEditEvents += _spawnEdit->OnCountEntered.Subscribe([this](const std::string& text) { OnCountEntered(text); });
  // With no spawner selected the toggle changes no record; its state is read when the next spawner
  // is placed.
  _spawnEditEvents += _spawnEdit->OnGeneratorToggled.Subscribe([this](bool isOn) {
    if (auto* spawner = Selected()) spawner->EnableGenerator = isOn;
  });
  _spawnEditEvents += _spawnEdit->OnIconButtonClicked.Subscribe([this] { OnClickedIcon(); });
  _spawnEditEvents += _spawnEdit->OnIconChosen.Subscribe([this](board::EIconType type) { OnSelectIcon(type); });
}

// Also resets the chosen icon, so a choice does not outlast switching the tool off. As in the
// generators panel, the subscriptions are dropped before the view that holds the events.
void SpecialSpawningEditTool::DestroySpawnEdit() {
  _currenSpawner.reset();
  _currenType = board::EIconType::None;
  _spawnEditEvents.Clear();
  if (_spawnEdit) _spawnEdit->Dispose();
  _spawnEdit = nullptr;
  _level = nullptr;
}

void SpecialSpawningEditTool::OnClickedIcon() { _spawnEdit->ShowIconList(); }

// The selection is kept as a cell and looked up on every use, because adding or erasing records
// can move them in memory and a stored pointer would go stale. Gives null when nothing is selected
// or the cell no longer has a spawner.
board::SpecialSpawningData* SpecialSpawningEditTool::Selected() const {
  return _level && _currenSpawner ? FirstAt(_level->SpecialSpawning, *_currenSpawner) : nullptr;
}

// Brings both panels in line with the record. The setters raise no events, so showing a spawner
// does not write back to it. If its generator id is outside the table, the panel keeps the
// generator it had.
void SpecialSpawningEditTool::UpdateInfoSpawn(const board::SpecialSpawningData& spawner) {
  _spawnEdit->SetCountText(std::to_string(spawner.CountCircle));
  _spawnEdit->SetGeneratorToggle(spawner.EnableGenerator);
  _panel.SwitchToGenerator(spawner.SpecialGeneratorID);
  // The icon chosen last stays the one the next spawner gets.
  _spawnEdit->SetIcon(spawner.Icon);
}

// Clamps, shows what was kept, then stores it in the selected spawner if there is one: "-4" turns
// into 0 in the field and in the record.
void SpecialSpawningEditTool::OnCountEntered(const std::string& text) {
  // Text that is no number is 0 passes, that is endless.
  const std::int32_t count = std::max(NumberFieldValue(text), 0);
  _spawnEdit->SetCountText(std::to_string(count));
  if (auto* spawner = Selected()) spawner->CountCircle = count;
}

// Serves both a choice from the list and a freshly placed spawner. The type is remembered even
// with nothing selected, so it applies to the next one placed.
void SpecialSpawningEditTool::OnSelectIcon(board::EIconType type) {
  _spawnEdit->HideIconList();
  _spawnEdit->SetIcon(type);
  _currenType = type;
  if (auto* spawner = Selected()) spawner->Icon = type;
}

// The panels edit the level they were opened with, so a touch on any other level is ignored.
void SpecialSpawningEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  if (!mouse.FirstTouch || !_spawnEdit || &level != _level || !ContainsCell(level.Frame, cell)) return;
  board::SpecialSpawningData* spawner = FirstAt(level.SpecialSpawning, cell);
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (!spawner) return;
    // Forgets the selection along with the record; otherwise a spawner placed here later by other
    // means would count as selected.
    if (_currenSpawner == cell) _currenSpawner.reset();
    EraseRecord(level.SpecialSpawning, spawner);
  } else if (mouse.Button == EMouseButtonType::LEFT) {
    // Must come before the calls below, which find their record through the selected cell.
    _currenSpawner = cell;
    if (spawner) {
      UpdateInfoSpawn(*spawner);
      return;
    }
    // The record starts with count 0 and the two calls after it complete it from the panel. With
    // "3" in the count field, OnCountEntered clamps the text, shows it and stores 3. OnSelectIcon
    // also puts the remembered icon back on the button, which may still show that of a spawner
    // clicked earlier.
    level.SpecialSpawning.push_back({_currenType, cell, _panel.CurrentGenerator(), 0, _spawnEdit->GeneratorToggle()});
    OnCountEntered(_spawnEdit->CountText());
    OnSelectIcon(_currenType);
  }
}

// ---- chip down ----
// A lock ends a column's feed; a cell keeps the first generator that reaches it.

namespace {

// The generator feeding each cell while the fill runs: an id, or one of these.
constexpr std::int32_t kNot = -1;   // a playable cell no generator has reached yet
// Both cases share one value because a walk treats them alike: it ends there.
constexpr std::int32_t kLock = -2;  // off the board, or a block that does not fall

// Cells lie row by row: with a width of 9, cell (2, 3) is at index 3 * 9 + 2 = 29. At checks
// nothing, so Inside must hold first.
struct FeedGrid {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::int32_t> cells;
  bool Inside(std::int32_t x, std::int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  std::int32_t& At(std::int32_t x, std::int32_t y) { return cells[static_cast<std::size_t>(y * width + x)]; }
};

// Walks column x from row `from` in direction d while `within` holds: a lock ends the walk,
// a cell not reached yet takes the generator, a cell reached before keeps its own.
template <typename Within>
void Walk(FeedGrid& grid, std::int32_t x, std::int32_t from, std::int32_t d, std::int32_t generator, Within within) {
  // A cell that already has a generator does not end the walk. It is left as it is and the cells
  // beyond it are still filled, up to the first lock, the edge or the limit.
  for (std::int32_t y = from; within(y) && grid.Inside(x, y); y += d) {
    std::int32_t& cell = grid.At(x, y);
    if (cell == kLock) return;
    if (cell == kNot) cell = generator;
  }
}

// Spreads the generators of row r onward in direction d. Walks start at row r + d, so row r stays
// unchanged while both loops read it. With generator 2 at column 4 and d = -1, column 4 is walked
// from r - 1 downward first, then columns 5 and 3 from that same row.
template <typename Within>
void FillRow(FeedGrid& grid, std::int32_t r, std::int32_t d, Within within) {
  for (std::int32_t x = 0; x < grid.width; ++x) {
    const std::int32_t generator = grid.At(x, r);
    if (generator >= 0) Walk(grid, x, r + d, d, generator, within);
  }
  // Sideways only after the row's own columns: they come first.
  for (std::int32_t x = 0; x < grid.width; ++x) {
    // Columns are taken from left to right, so an unfed cell in column 5 between feeders in
    // columns 4 and 6 gets the generator of column 4.
    const std::int32_t generator = grid.At(x, r);
    if (generator < 0) continue;
    if (x + 1 < grid.width) Walk(grid, x + 1, r + d, d, generator, within);
    if (x > 0) Walk(grid, x - 1, r + d, d, generator, within);
  }
}

}  // namespace

// Left runs the fill, right takes back what the latest fill added. Chips placed by hand or by
// earlier fills are not in _setBlock.
void ChipDownEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  if (mouse.Button == EMouseButtonType::LEFT) {
    CheckedDowns(level);
  } else if (mouse.Button == EMouseButtonType::RIGHT) {
    // The records are values: the first equal one is the one the fill added, since no two
    // random chips share a cell.
    auto& chips = level.Of<board::ChipLevelData>().RandomChips;
    for (const board::RandomChipData& added : _setBlock)
      EraseFirstWhere(chips, [&](const board::RandomChipData& c) { return c == added; });
  }
}

// Works out in a grid which generator reaches each cell, then places a random chip of that
// generator in each reached cell that is free. The grid is needed because feeding passes through
// occupied cells too.
void ChipDownEditTool::CheckedDowns(board::LevelData& level) {
  // An empty frame has no first cell to start the search for the top and bottom rows. Returning
  // here leaves _setBlock alone, so the previous fill can still be taken back.
  if (level.Frame.empty() || level.Width <= 0 || level.Height <= 0) return;
  std::int32_t top = level.Frame.front().y;
  std::int32_t bottom = top;
  for (const board::Vector2Int cell : level.Frame) {
    top = std::max(top, cell.y);
    bottom = std::min(bottom, cell.y);
  }
  // Everything starts locked and only the frame's cells are opened, so gaps in the frame block the
  // feed just as the outside does.
  FeedGrid grid{level.Width, level.Height,
                std::vector<std::int32_t>(static_cast<std::size_t>(level.Width * level.Height), kLock)};
  for (const board::Vector2Int cell : level.Frame)
    if (grid.Inside(cell.x, cell.y)) grid.At(cell.x, cell.y) = kNot;
  // Spawners are the seeds of the fill. If two share a cell, the later record wins.
  for (const board::SpawnerData& spawner : level.Spawners)
    if (grid.Inside(spawner.Position.x, spawner.Position.y))
      grid.At(spawner.Position.x, spawner.Position.y) = spawner.GeneratorID;
  // Locks are laid after the seeds on purpose: a block that does not fall on a spawner's cell
  // overwrites the seed, and that spawner feeds nothing.
  for (std::int32_t x = 0; x < grid.width; ++x)
    for (std::int32_t y = 0; y < grid.height; ++y)
      if (_helper.CheckNotGravityBlockAt(level, {x, y})) grid.At(x, y) = kLock;

  // The row where the two directions meet. With the lowest frame row at 0 and LevelCoffee 3, stop
  // is 3: the downward pass fills as far as row 3 and the upward pass fills rows 1 and 2 from
  // seeds below. With LevelCoffee 0, stop is 0 and there is no upward pass.
  const std::int32_t stop = bottom + (level.LevelCoffee > 0 ? level.LevelCoffee : 0);
  // Rows go from high to low so that cells fed by one row can feed the next in turn. Starting at
  // the smaller of the two values skips frame rows above the grid.
  for (std::int32_t r = std::min(top, grid.height - 1); r > stop; --r)
    FillRow(grid, r, -1, [stop](std::int32_t y) { return y >= stop; });
  // The same spread turned around, from row 0 up, so row order again follows the direction of the
  // feed.
  for (std::int32_t r = 0; r < stop && r < grid.height; ++r)
    FillRow(grid, r, +1, [stop](std::int32_t y) { return y < stop; });

  // From here on the right button refers to this fill only.
  _setBlock.clear();
  auto& chips = level.Of<board::ChipLevelData>().RandomChips;
  for (std::int32_t y = 0; y < grid.height; ++y)
    for (std::int32_t x = 0; x < grid.width; ++x) {
      const std::int32_t generator = grid.At(x, y);
      // A cell holding a solid block that can fall has passed the feed on but gets no chip itself.
      // Cells still at -1 or -2 were not reached or are locked.
      if (generator < 0 || _helper.CheckAnySolidBlockAt(level, {x, y})) continue;
      const board::RandomChipData chip{{x, y}, board::EChipType::NONE, generator};
      // The same value goes into both lists, because taking the fill back finds the level's chips
      // by equality.
      _setBlock.push_back(chip);
      chips.push_back(chip);
    }
}

}  // namespace editor
