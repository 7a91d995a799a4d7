#pragma once
// The views the drawing shows of the editor's own widgets, which the editor's UI elements
// factory makes: the plaid view with its goal and automation button, the labels of the
// ice bombs' timers, and the right panel's toggle buttons of the drawer groups.

#include <cstdint>
#include <string>

#include "board/model/vector2_int.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/presentation/field/tilemap.h"
#include "editor/drawing/level_drawing.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace board {
class IGoalIconProvider;
}  // namespace board

namespace editor {

// A plaid drawn over its cells on a tile layer of its own, with its goal icon and amount,
// and the button that switches its goal automation.
class IEditorPlaidView {
 public:
  virtual ~IEditorPlaidView() = default;
  engine::Event<> OnAutomationButtonClicked;
  // When editing of the badge's amount field ends, with its text: the level's record is a
  // value that moves in its list, so the view passes the amount on rather than keeping the
  // record to write it.
  engine::Event<const std::string&> OnAmountEntered;

  virtual engine::GameObject& Transform() = 0;
  // Makes the view's layer and asks for the plaid's tile, which paints the plaid's cells
  // when it comes (in the call or later).
  virtual void Initialize(const board::PlaidData& plaid, board::IGoalIconProvider& spriteProvider,
                          const ILevelViewTransform& viewTransform, board::ITileMapLayerFactory& layerFactory,
                          board::ITilemapTileProvider& tileProvider) = 0;
  // Places the view over the record's cells and shows its goal as it is now; the record is
  // the level's, valid for this call.
  virtual void Redraw(const board::PlaidData& plaid, bool isGoalAutomated) = 0;
  // Takes the view, its layer and its badge out of the scene.
  virtual void Dispose() = 0;
};

// A grid of text labels, one board cell per grid cell once its tile grid sits on the
// drawing's tile origin.
class IEditorMoveTimeView {
 public:
  virtual ~IEditorMoveTimeView() = default;
  virtual engine::GameObject& Transform() = 0;
  virtual engine::GameObject& TransformTile() = 0;
  // A copy of the view's text template on the cell showing `time`; its object is the
  // caller's to destroy.
  virtual engine::GameObject& AddTextInfo(board::Vector2Int position, std::int32_t time) = 0;
  virtual void Dispose() = 0;
};

// One toggle button of a drawer group on the right panel.
class IDrawerGroupButton {
 public:
  virtual ~IDrawerGroupButton() = default;
  engine::Event<> OnClick;
  virtual void SetColor(engine::Color color) = 0;
};

// The right panel's row of drawer-group buttons (the edit-tools panel).
class IDrawerGroupButtonsPanel {
 public:
  virtual ~IDrawerGroupButtonsPanel() = default;
  // A new button at the end of the row, with `icon` (a sprite name; none: no picture) and no text.
  virtual IDrawerGroupButton& AddGroupButton(const std::string* icon) = 0;
};

}  // namespace editor
