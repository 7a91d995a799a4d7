#pragma once
// The panels that tools show below the palette while they are selected, as the tools see
// them: the editor's UI makes each one in its left column and destroys it on Dispose. A
// tool makes its panel when it is switched on and disposes of it when switched off, so a
// panel always shows the level being edited.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/level_enums.h"
#include "board/model/vector2_int.h"
#include "editor/tools/block_spawn_info.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace editor {

// A width and a height typed as text; the tool reads them when it is used.
class ISizeEditPanelView {
 public:
  virtual ~ISizeEditPanelView() = default;
  virtual std::string WidthText() const = 0;
  virtual std::string HeightText() const = 0;
  // Raises no event.
  virtual void SetWidthText(const std::string& text) = 0;
  virtual void SetHeightText(const std::string& text) = 0;
  // Takes the panel out of the left column; the view is gone after the call.
  virtual void Dispose() = 0;
};

// The width and height of the next mark generator, typed as text; the tool reads them when
// it is used.
class IMarkGeneratorEditPanelView {
 public:
  virtual ~IMarkGeneratorEditPanelView() = default;
  virtual std::string WidthText() const = 0;
  virtual std::string HeightText() const = 0;
  // Raises no event.
  virtual void SetWidthText(const std::string& text) = 0;
  virtual void SetHeightText(const std::string& text) = 0;
  virtual void Dispose() = 0;
};

// The number fields of one entry of a generator's table.
enum class ESpawnDataField : std::int32_t { Weight = 0, Required = 1, Count = 2 };

// One entry of a generator's table as its row shows it.
struct SpawnDataRow {
  BlockIconKey Icon;
  std::string Weight;
  std::string Required;
  std::string Count;
  bool Selected = false;
  // A special generator's sequence has no numbers: its rows show the icon and the remove
  // button only.
  bool ShowsFields = true;
  bool operator==(const SpawnDataRow&) const = default;
};

// The generators of the level and the table of the one shown: a colour button per
// generator, a button per block of the spawn catalogue, and a row per entry of the table
// with its weight, required and count fields and a remove button.
class ISpawnersEditPanelView {
 public:
  virtual ~ISpawnersEditPanelView() = default;
  // Once, as the panel opens: the catalogue's buttons, by their icons.
  virtual void SetBlockButtons(const std::vector<BlockIconKey>& icons) = 0;
  virtual void SetGeneratorColors(const std::vector<engine::Color>& colors) = 0;
  // The panel's own colour: the generator shown.
  virtual void SetColor(engine::Color color) = 0;
  virtual void SetRows(const std::vector<SpawnDataRow>& rows) = 0;
  // What the tool stored, written back into a row's field; raises nothing.
  virtual void SetRowText(std::int32_t row, ESpawnDataField field, const std::string& text) = 0;
  virtual void Dispose() = 0;

  engine::Event<> OnAddGeneratorClicked;
  engine::Event<> OnRemoveGeneratorClicked;
  engine::Event<std::int32_t> OnGeneratorClicked;    // the generator's id
  engine::Event<std::int32_t> OnBlockButtonClicked;  // the catalogue entry's index
  engine::Event<std::int32_t> OnRowRemoveClicked;    // the row's index
  engine::Event<std::int32_t> OnRowClicked;          // the row's index
  // When editing of a row's field ends, with the field's text.
  engine::Event<std::int32_t, ESpawnDataField, std::string> OnRowTextEntered;
};

// A button per chip colour, each shown on (tinted white) or off (tinted 0.8, 0.8, 0.8 at
// alpha 0.5): the colours a random ice time bomb may take.
struct ChipColorButton {
  board::EChipType Color = board::EChipType::NONE;
  bool Enabled = false;
  bool operator==(const ChipColorButton&) const = default;
};

class IChipColorsEditPanelView {
 public:
  virtual ~IChipColorsEditPanelView() = default;
  virtual void SetColorButtons(const std::vector<ChipColorButton>& buttons) = 0;
  virtual void SetEnabled(std::int32_t button, bool enabled) = 0;
  virtual void Dispose() = 0;
  engine::Event<std::int32_t> OnColorClicked;  // the button's index
};

// A plaid's size and amount as typed, and a button per goal kind (its icon the goal's own),
// one of them shown chosen.
class IPlaidEditPanelView {
 public:
  virtual ~IPlaidEditPanelView() = default;
  virtual std::string WidthText() const = 0;
  virtual std::string HeightText() const = 0;
  virtual std::string AmountText() const = 0;
  // Raise no event.
  virtual void SetTexts(const std::string& width, const std::string& height, const std::string& amount) = 0;
  virtual void SetGoalButtons(const std::vector<board::EGoalType>& goals) = 0;
  // -1: none shown chosen.
  virtual void SetSelectedGoalButton(std::int32_t button) = 0;
  virtual void Dispose() = 0;
  engine::Event<std::int32_t> OnGoalClicked;  // the button's index
};

// What the portal tool shows over the drawing while it is selected: the ends set but not
// yet paired, and a numbered marker by both ends of every pair.
struct PortalMarker {
  board::Vector2Int Cell;
  std::string Text;
  // World units off the cell's centre: half a unit below an entry, above an exit.
  float OffsetY = 0.0f;
  bool operator==(const PortalMarker&) const = default;
};

class IPortalEditView {
 public:
  virtual ~IPortalEditView() = default;
  // Nothing: that end's view is parked out of sight.
  virtual void ShowPendingIn(std::optional<board::Vector2Int> cell) = 0;
  virtual void ShowPendingOut(std::optional<board::Vector2Int> cell) = 0;
  virtual void ShowMarkers(const std::vector<PortalMarker>& markers) = 0;
  virtual void Dispose() = 0;
};

// The selected special spawner's passes, hand-over and icon, which also serve for the next
// one placed. The icon button gives way to a list of every icon kind (the panel 1000 high)
// and comes back (120 high) once one is chosen.
class ISpecialSpawningEditPanelView {
 public:
  virtual ~ISpecialSpawningEditPanelView() = default;
  virtual std::string CountText() const = 0;
  virtual bool GeneratorToggle() const = 0;
  // Raise no event.
  virtual void SetCountText(const std::string& text) = 0;
  virtual void SetGeneratorToggle(bool isOn) = 0;
  virtual void SetIcon(board::EIconType icon) = 0;
  virtual void ShowIconList() = 0;
  virtual void HideIconList() = 0;
  virtual void Dispose() = 0;
  engine::Event<std::string> OnCountEntered;  // when editing of the count field ends
  engine::Event<bool> OnGeneratorToggled;
  engine::Event<> OnIconButtonClicked;
  engine::Event<board::EIconType> OnIconChosen;
};

class IEditToolPanelFactory {
 public:
  virtual ~IEditToolPanelFactory() = default;
  // Each is attached below what the left column already holds.
  virtual ISizeEditPanelView& CreateSizeEditPanel() = 0;
  virtual IMarkGeneratorEditPanelView& CreateMarkGeneratorEditPanel() = 0;
  virtual ISpawnersEditPanelView& CreateSpawnersEditPanel() = 0;
  virtual IChipColorsEditPanelView& CreateChipColorsEditPanel() = 0;
  virtual IPlaidEditPanelView& CreatePlaidEditPanel() = 0;
  virtual ISpecialSpawningEditPanelView& CreateSpecialSpawningEditPanelView() = 0;
  // Over the level's drawing rather than in the left column.
  virtual IPortalEditView& CreatePortalEditView() = 0;
};

}  // namespace editor
