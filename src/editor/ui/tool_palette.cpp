/*
 * Builds the tool buttons in the constructor and keeps their highlight in step with the
 * controller. A click goes out as an index and a type, and the highlight changes only when the
 * controller reports a selection back.
 */
#include "editor/ui/tool_palette.h"

#include "editor/tools/block_edit_tool_controller.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/editor_widgets.h"
#include "editor/ui/ui_elements_factory.h"

namespace editor {

BlockEditToolPalette::BlockEditToolPalette(const BlockEditToolGroupDatabaseAsset& asset,
                                           const IBlockEditToolIconProvider& icons,
                                           ILevelEditorUIElementsFactory& uiFactory, IBlockEditToolStorage& storage,
                                           BlockEditToolController& controller, ILeftMainPanelView& leftMainPanel) {
  for (const auto& group : asset.ToolGroups) {
    IPanelView& panel = uiFactory.CreateEditToolsPanel();
    leftMainPanel.AttachChild(panel.Transform());
    for (const EBlockEditToolType type : group.ToolTypes) {
      // Types without a stored tool are skipped before a button is made, so they use up no index.
      if (!storage.Get(type)) continue;
      IBlockEditToolView& button = uiFactory.CreateDrawingTool();
      // A kind without an icon gets a button without a picture.
      const std::string* icon = icons.GetSprite(type);
      button.SetIcon(icon ? *icon : std::string());
      button.SetSelected(false);
      // The index runs on across groups and is taken before the button is stored: after a first
      // group of three buttons, the next group starts at 3. It must equal the button's position in
      // _buttons, since the selection handler compares against that.
      const auto index = static_cast<std::int32_t>(_buttons.size());
      _subscriptions += button.OnClicked.Subscribe([&controller, index, type] { controller.Click(index, type); });
      panel.AttachChild(button.Transform());
      _buttons.push_back(&button);
      _types.push_back(type);
    }
  }
  leftMainPanel.AttachChild(uiFactory.CreateHorizontalSeparator().Transform());
  // An index that matches no button, such as -1, clears every highlight.
  _subscriptions += controller.OnSelectionChanged.Subscribe([this](std::int32_t selected) {
    for (std::size_t i = 0; i < _buttons.size(); ++i)
      _buttons[i]->SetSelected(static_cast<std::int32_t>(i) == selected);
  });
}

}  // namespace editor
