/*
 * Places ice bombs of the tool's colour and steps their time, and lets the random tool choose the
 * level's fill colours in a panel. Switching that tool on builds the buttons from the level and
 * subscribes to clicks; each valid click changes the colour list and then the button. The
 * subscription keeps a reference to the level, which must outlive it.
 */
#include "editor/tools/ice_bomb_edit_tools.h"

#include <algorithm>
#include <vector>

#include "board/model/block_model_factory.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/edit_tool_panels.h"

namespace editor {

void AbstractIceBombTimeEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  // The middle button has to leave here, because the code below treats whatever is not left as
  // right.
  if (mouse.Button == EMouseButtonType::MIDDLE || !_helper.CheckAnyFrameAt(level, cell)) return;
  auto& bombs = level.Of<board::IceBombLevelData>().IceBombs;
  board::IceBombTimeData* bomb = nullptr;
  if (_helper.CheckAnySolidBlockAt(level, cell)) {
    bomb = FirstAt(bombs, cell);
    if (!bomb) return;  // another block holds the cell
  }
  if (!bomb) {
    // Either button places.
    bombs.push_back({cell, _targetType, 1, 1, _targetType == board::EChipType::NONE});
  } else if (bomb->Color == _targetType) {
    // Time runs in a ring from 0 to MaxTimeMove: left at the maximum gives 0, right at 0 gives the
    // maximum, so one button undoes the other.
    if (mouse.Button == EMouseButtonType::LEFT)
      bomb->Time = bomb->Time + 1 > MaxTimeMove ? 0 : bomb->Time + 1;
    else
      bomb->Time = bomb->Time - 1 < 0 ? MaxTimeMove : bomb->Time - 1;
  }
}

void RandomIceBombTimeEditTool::HandleSwitch(board::LevelData& level, bool isActive) {
  if (!isActive) {
    // Unsubscribing comes first, so no click can reach OnChipSpawnToggle once the panel pointer is
    // null.
    _clicked.Reset();
    if (_chipEditPanel) _chipEditPanel->Dispose();
    _chipEditPanel = nullptr;
    return;
  }
  _chipEditPanel = &_panels.CreateChipColorsEditPanel();
  const auto& colors = level.Of<board::IceBombLevelData>().IceChipFillColors;
  std::vector<ChipColorButton> buttons;
  for (const board::EChipType color : board::OrderData::Chips)
    if (color != board::EChipType::NONE)
      buttons.push_back({color, std::find(colors.begin(), colors.end(), color) != colors.end()});
  _chipEditPanel->SetColorButtons(buttons);
  // NONE was skipped above, so a button number is an index into `buttons`, not into Chips. The
  // lambda holds its own copy because the local vector ends with this call.
  _clicked = _chipEditPanel->OnColorClicked.Subscribe([this, &level, buttons](std::int32_t button) {
    if (button >= 0 && button < static_cast<std::int32_t>(buttons.size()))
      OnChipSpawnToggle(button, level, buttons[static_cast<std::size_t>(button)].Color);
  });
}

void RandomIceBombTimeEditTool::OnChipSpawnToggle(std::int32_t button, board::LevelData& level,
                                                  board::EChipType color) {
  auto& colors = level.Of<board::IceBombLevelData>().IceChipFillColors;
  const auto it = std::find(colors.begin(), colors.end(), color);
  // The state is read from the level again, as the flags in the copied buttons are out of date
  // after a first click.
  const bool enabled = it == colors.end();
  if (enabled)
    colors.push_back(color);
  else
    colors.erase(it);
  _chipEditPanel->SetEnabled(button, enabled);
}

}  // namespace editor
