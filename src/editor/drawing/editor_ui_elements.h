#pragma once
// What the editor makes at run time, each a new copy of one template of the UI elements
// asset without a parent: the caller attaches it (and it dies with what it is attached to)
// and wires it. The drawing takes its plaid and timer views from here; the widget kinds
// are the interface's (editor/ui), the edit panels the tools' (editor/tools).

#include "editor/drawing/drawing_views.h"
#include "editor/tools/edit_tool_panels.h"

namespace editor {

class IBlockEditToolView;
class IBlockSpawningDataView;
class IButtonView;
class IHorizontalSeparatorView;
class ILevelGoalView;
class IPanelView;
class IPortalMarkerView;
class ITextListItemView;
class SpecialSpawningEditPanelView;

class ILevelEditorUIElementsFactory {
 public:
  virtual ~ILevelEditorUIElementsFactory() = default;
  virtual ITextListItemView& CreateTextListItem() = 0;
  virtual IBlockEditToolView& CreateDrawingTool() = 0;
  virtual ILevelGoalView& CreateGoal() = 0;
  virtual IButtonView& CreateButton() = 0;
  virtual ISizeEditPanelView& CreateSizeEditPanel() = 0;
  // World-space, for the drawing.
  virtual IPortalMarkerView& CreatePortalMarker() = 0;
  virtual IPlaidEditPanelView& CreatePlaidEditPanel() = 0;
  virtual ISpawnersEditPanelView& CreateSpawnersEditPanel() = 0;
  // One entry of a generator's table, for the spawners panel.
  virtual IBlockSpawningDataView& CreateBlockSpawningDataView() = 0;
  virtual IMarkGeneratorEditPanelView& CreateMarkGeneratorEditPanel() = 0;
  virtual IPanelView& CreateEditToolsPanel() = 0;
  virtual IHorizontalSeparatorView& CreateHorizontalSeparator() = 0;
  virtual IEditorPlaidView& CreateEditorPlaidView() = 0;
  virtual IEditorMoveTimeView& CreateEditorMoveTimeView() = 0;
  virtual SpecialSpawningEditPanelView& CreateSpecialSpawningEditPanelView() = 0;
};

}  // namespace editor
