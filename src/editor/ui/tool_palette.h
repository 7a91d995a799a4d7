#pragma once
// The palette of edit tools in the left main panel: one panel per designer-made group,
// one button per tool of the group that has a tool bound, then one separator under the
// last group (the selected tool's own panel goes below it). A click selects the button's
// tool, or deselects it when it is the selected one.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/tools/block_edit_tool.h"
#include "editor/tools/block_edit_tool_assets.h"
#include "editor/tools/block_icon_providers.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace editor {

class BlockEditToolController;
class IBlockEditToolView;
class ILevelEditorUIElementsFactory;
class IPanelView;
class ILeftMainPanelView;
class IRightMainPanelView;

class BlockEditToolPalette {
 public:
  BlockEditToolPalette(const BlockEditToolGroupDatabaseAsset& asset, const IBlockEditToolIconProvider& icons,
                       ILevelEditorUIElementsFactory& uiFactory, IBlockEditToolStorage& storage,
                       BlockEditToolController& controller, ILeftMainPanelView& leftMainPanel);

  // In palette order; a type listed twice has two buttons.
  const std::vector<IBlockEditToolView*>& Buttons() const { return _buttons; }
  const std::vector<EBlockEditToolType>& ButtonTypes() const { return _types; }

 private:
  std::vector<IBlockEditToolView*> _buttons;
  std::vector<EBlockEditToolType> _types;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace editor
