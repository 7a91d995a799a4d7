#include "editor/ui/tool_palette.h"

#include "editor/tools/block_edit_tool_controller.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/editor_widgets.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/core/record_codec.h"

namespace editor {

namespace {

const codec::Record<BlockEditToolGroupData>& GroupCodec() {
  static const auto& codec =
      *new auto(codec::Record<BlockEditToolGroupData>(codec::Rules::Content)
                    .Field("ToolTypes", &BlockEditToolGroupData::ToolTypes,
                           codec::ListOf<EBlockEditToolType>(codec::Number<EBlockEditToolType>{})));
  return codec;
}

const codec::Record<BlockEditToolIconData>& IconCodec() {
  static const auto& codec =
      *new auto(codec::Record<BlockEditToolIconData>(codec::Rules::Content)
                    .Field("ToolType", &BlockEditToolIconData::ToolType, codec::Number<EBlockEditToolType>{},
                           codec::Presence::Required)
                    .Field("ToolIcon", &BlockEditToolIconData::ToolIcon, codec::Text{}, codec::Presence::Required));
  return codec;
}

// The file's own shape: both lists side by side.
struct PaletteFile {
  std::vector<BlockEditToolGroupData> ToolGroups;
  std::vector<BlockEditToolIconData> ToolIcons;
};

const codec::Record<PaletteFile>& PaletteCodec() {
  static const auto& codec =
      *new auto(codec::Record<PaletteFile>(codec::Rules::Content)
                    .Field("ToolGroups", &PaletteFile::ToolGroups, codec::ListOf<BlockEditToolGroupData>(GroupCodec()))
                    .Field("ToolIcons", &PaletteFile::ToolIcons, codec::ListOf<BlockEditToolIconData>(IconCodec())));
  return codec;
}

}  // namespace

engine::Result<BlockEditToolPaletteAsset> ReadBlockEditToolPalette(const std::string& text, const std::string& file) {
  auto read = PaletteCodec().ReadText(text);
  if (!read) return engine::LoadError{file, read.Error().field, read.Error().reason};
  return BlockEditToolPaletteAsset{{std::move(read->ToolGroups)}, {std::move(read->ToolIcons)}};
}

BlockEditToolIconProvider::BlockEditToolIconProvider(const BlockEditToolIconDatabaseAsset& asset) {
  for (const auto& icon : asset.ToolIcons) _icons[icon.ToolType] = icon.ToolIcon;
}

const std::string* BlockEditToolIconProvider::GetSprite(EBlockEditToolType toolType) const {
  const auto it = _icons.find(toolType);
  return it == _icons.end() ? nullptr : &it->second;
}

BlockEditToolPalette::BlockEditToolPalette(const BlockEditToolGroupDatabaseAsset& asset,
                                           const IBlockEditToolIconProvider& icons,
                                           ILevelEditorUIElementsFactory& uiFactory, IBlockEditToolStorage& storage,
                                           BlockEditToolController& controller, ILeftMainPanelView& leftMainPanel) {
  for (const auto& group : asset.ToolGroups) {
    IPanelView& panel = uiFactory.CreateEditToolsPanel();
    leftMainPanel.AttachChild(panel.Transform());
    for (const EBlockEditToolType type : group.ToolTypes) {
      if (!storage.Get(type)) continue;
      IBlockEditToolView& button = uiFactory.CreateDrawingTool();
      // A kind without an icon gets a button without a picture.
      const std::string* icon = icons.GetSprite(type);
      button.SetIcon(icon ? *icon : std::string());
      button.SetSelected(false);
      const auto index = static_cast<std::int32_t>(_buttons.size());
      _subscriptions += button.OnClicked.Subscribe([&controller, index, type] { controller.Click(index, type); });
      panel.AttachChild(button.Transform());
      _buttons.push_back(&button);
      _types.push_back(type);
    }
  }
  leftMainPanel.AttachChild(uiFactory.CreateHorizontalSeparator().Transform());
  _subscriptions += controller.OnSelectionChanged.Subscribe([this](std::int32_t selected) {
    for (std::size_t i = 0; i < _buttons.size(); ++i)
      _buttons[i]->SetSelected(static_cast<std::int32_t>(i) == selected);
  });
}

}  // namespace editor
