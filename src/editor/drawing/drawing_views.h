#pragma once
// What the drawing asks of the editor's own widgets, which live above it (the editor's
// UI elements factory implements these): the plaid view with its goal and automation
// button, the labels of the ice bombs' timers, and the right panel's toggle buttons of
// the drawer groups.

#include <cstdint>
#include <string>

#include "board/model/vector2_int.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "editor/drawing/level_drawing.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace editor {

// A plaid drawn over its cells with its goal icon and amount, and the button that
// switches its goal automation.
class IEditorPlaidView {
 public:
  virtual ~IEditorPlaidView() = default;
  engine::Event<> OnAutomationButtonClicked;
  // When editing of the badge's amount field ends, with its text.
  engine::Event<const std::string&> OnAmountEntered;

  virtual engine::GameObject& Node() = 0;
  // Places the view over the plaid's cells.
  virtual void Initialize(const board::PlaidData& plaid, const ILevelViewTransform& root) = 0;
  // Shows the record's goal as it is now; the record is the level's, valid for this call.
  virtual void Redraw(const board::PlaidData& plaid, bool isGoalAutomated) = 0;
  // Takes the view out of the scene.
  virtual void Dispose() = 0;
};

// A grid of text labels, one board cell per grid cell once its tile grid sits on the
// drawing's tile origin.
class IEditorMoveTimeView {
 public:
  virtual ~IEditorMoveTimeView() = default;
  virtual engine::GameObject& Node() = 0;
  virtual engine::GameObject& TransformTile() = 0;
  // A label on the cell showing `time`; its object is the caller's to destroy.
  virtual engine::GameObject& AddTextInfo(board::Vector2Int position, std::int32_t time) = 0;
  virtual void SetText(engine::GameObject& label, const std::string& text) = 0;
};

class IEditorDrawingViewsFactory {
 public:
  virtual ~IEditorDrawingViewsFactory() = default;
  // New views at the scene's top level; the scene owns them.
  virtual IEditorPlaidView& CreateEditorPlaidView() = 0;
  virtual IEditorMoveTimeView& CreateEditorMoveTimeView() = 0;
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
