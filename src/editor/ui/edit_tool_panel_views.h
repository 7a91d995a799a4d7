#pragma once
// The panels the edit tools show while they are selected, on the editor's widgets: each
// is a template (content/templates/editor/panels/) whose root component binds the parts
// it names, made by EditToolPanelFactory at the foot of the left main panel. The portal
// tool's view stands over the drawing instead: its pending ends and numbered markers.
//
//   size_panel              "Title", "Fields/WidthField", "Fields/HeightField"
//   mark_generator_panel    the same parts
//   spawners_panel          "ColorStrip" (tinted) with "ColorStrip/ColorsPanel",
//                           "ColorStrip/AddGeneratorButton", "ColorStrip/RemoveGeneratorButton";
//                           "BlocksPanel"; "DataScroll/Viewport/DataPanel" (spawn_row each)
//   chip_colors_panel       "ColorsPanel"
//   plaid_panel             "Fields/WidthField", "Fields/HeightField", "Fields/AmountField",
//                           "GoalsPanel"
//   special_spawning_panel  "Settings/Count", "Settings/Generator", "Settings/IconButton",
//                           "DataPanel" (the icon list)
//
// The views check nothing: the tools parse what is typed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/tools/edit_tool_panels.h"
#include "editor/ui/editor_widgets.h"

namespace engine {
class ScrollView;
}
namespace board {
class IBlockPortalViewFactory;
class IGoalIconProvider;
class IIconProvider;
}  // namespace board

namespace editor {

class ILevelDrawingRoot;
class ILeftMainPanelView;
class ILevelEditorUIElementsFactory;
class IBlockIconProvider;

// What the panels need besides their templates: the pictures of blocks, goals and
// special spawners' icons, and where new widgets come from.
struct EditToolPanelContext {
  engine::TemplateLibrary& templates;
  ILevelEditorUIElementsFactory& widgets;
  const IBlockIconProvider& blockIcons;
  // The picture of a spawnable block; empty when it has none.
  std::string GetSpriteFor(const BlockIconKey& key) const;
  board::IGoalIconProvider* goalIcons = nullptr;
  board::IIconProvider* spawnIcons = nullptr;
};

class EditToolPanelView : public EditorWidget {
 public:
  void Setup(EditToolPanelContext& context) { _context = &context; }
  // Out of the column at once (the layout closes the gap this frame), freed at the frame's end.
  void DisposePanel();

 protected:
  EditToolPanelContext& Context() const { return *_context; }
  // A new widget of `templateName` attached to `panel`, bound.
  template <typename View>
  View& Make(std::string_view templateName, IPanelView& panel);

 private:
  EditToolPanelContext* _context = nullptr;
};

// A width and a height field, for the tool interface `Interface`.
template <typename Interface>
class WidthHeightPanelView : public EditToolPanelView, public Interface {
 public:
  std::string WidthText() const override { return _width->Text(); }
  std::string HeightText() const override { return _height->Text(); }
  void SetWidthText(const std::string& text) override { _width->SetText(text); }
  void SetHeightText(const std::string& text) override { _height->SetText(text); }
  void Dispose() override { DisposePanel(); }
  void SetTitle(const std::string& text);
  InputFieldView& WidthField() { return *_width; }
  InputFieldView& HeightField() { return *_height; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  InputFieldView* _width = nullptr;
  InputFieldView* _height = nullptr;
};

// The ticket tool's.
class SizeEditPanelView final : public WidthHeightPanelView<ISizeEditPanelView> {};
// The mark generator tool's.
class MarkGeneratorEditPanelView final : public WidthHeightPanelView<IMarkGeneratorEditPanelView> {};

// One entry of a generator's table.
class BlockSpawningDataView : public EditorWidget, public IBlockSpawningDataView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  engine::Button& SelectButton() override { return *_select; }
  IButtonView& RemoveButton() override { return *_remove; }
  IInputFieldView& WeightField() override { return *_fields[0]; }
  IInputFieldView& RequiredField() override { return *_fields[1]; }
  IInputFieldView& CountField() override { return *_fields[2]; }
  // Shows or hides the selection: the row's background turns darker.
  void SetSelected(bool selected) override;
  void SetIcon(const std::string& sprite) override;
  InputFieldView& Field(ESpawnDataField field);
  bool Selected() const { return _selected; }
  const std::string& Icon() const;
  // Tests and scripted runs: a click on the row itself.
  void Click();

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::Button* _select = nullptr;
  engine::UiImage* _background = nullptr;
  engine::UiImage* _icon = nullptr;
  ButtonView* _remove = nullptr;
  InputFieldView* _fields[3] = {nullptr, nullptr, nullptr};
  bool _selected = false;
};

class SpawnersEditPanelView : public EditToolPanelView, public ISpawnersEditPanelView {
 public:
  void SetBlockButtons(const std::vector<BlockIconKey>& icons) override;
  void SetGeneratorColors(const std::vector<engine::Color>& colors) override;
  void SetColor(engine::Color color) override;
  void SetRows(const std::vector<SpawnDataRow>& rows) override;
  void SetRowText(std::int32_t row, ESpawnDataField field, const std::string& text) override;
  void Dispose() override { DisposePanel(); }

  const std::vector<ButtonView*>& BlockButtons() const { return _blockButtons; }
  const std::vector<ButtonView*>& GeneratorButtons() const { return _generatorButtons; }
  const std::vector<IBlockSpawningDataView*>& Rows() const { return _rows; }
  ButtonView& AddGeneratorButton() { return *_add; }
  ButtonView& RemoveGeneratorButton() { return *_removeGenerator; }
  engine::Color StripColor() const;

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  PanelWithGridView* _colorsPanel = nullptr;
  PanelWithGridView* _blocksPanel = nullptr;
  PanelView* _dataPanel = nullptr;
  ButtonView* _add = nullptr;
  ButtonView* _removeGenerator = nullptr;
  engine::UiImage* _strip = nullptr;
  engine::GameObject* _header = nullptr;
  std::vector<ButtonView*> _blockButtons;
  std::vector<ButtonView*> _generatorButtons;
  std::vector<IBlockSpawningDataView*> _rows;
  engine::SubscriptionBag _generatorClicks;
  engine::SubscriptionBag _rowEvents;
};

class ChipColorsEditPanelView : public EditToolPanelView, public IChipColorsEditPanelView {
 public:
  // On: untinted; off: greyed and half clear.
  static constexpr EditorColor NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr EditorColor DisabledColor{0.8f, 0.8f, 0.8f, 0.5f};
  void SetColorButtons(const std::vector<ChipColorButton>& buttons) override;
  void SetEnabled(std::int32_t button, bool enabled) override;
  void Dispose() override { DisposePanel(); }
  const std::vector<ButtonView*>& Buttons() const { return _buttons; }
  const std::vector<bool>& Shown() const { return _enabled; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  PanelWithGridView* _colorsPanel = nullptr;
  std::vector<ButtonView*> _buttons;
  std::vector<bool> _enabled;
  engine::SubscriptionBag _clicks;
};

class PlaidEditPanelView : public EditToolPanelView, public IPlaidEditPanelView {
 public:
  std::string WidthText() const override { return _width->Text(); }
  std::string HeightText() const override { return _height->Text(); }
  std::string AmountText() const override { return _amount->Text(); }
  void SetTexts(const std::string& width, const std::string& height, const std::string& amount) override;
  void SetGoalButtons(const std::vector<board::EGoalType>& goals) override;
  void SetSelectedGoalButton(std::int32_t button) override;
  void Dispose() override { DisposePanel(); }
  InputFieldView& WidthField() { return *_width; }
  InputFieldView& HeightField() { return *_height; }
  InputFieldView& AmountField() { return *_amount; }
  const std::vector<BlockDrawingToolView*>& GoalButtons() const { return _goalButtons; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  InputFieldView* _width = nullptr;
  InputFieldView* _height = nullptr;
  InputFieldView* _amount = nullptr;
  PanelWithGridView* _goalsPanel = nullptr;
  std::vector<BlockDrawingToolView*> _goalButtons;
  engine::SubscriptionBag _clicks;
};

class SpecialSpawningEditPanelView : public EditToolPanelView, public ISpecialSpawningEditPanelView {
 public:
  std::string CountText() const override { return _count->Text(); }
  bool GeneratorToggle() const override { return _generator->isOn(); }
  void SetCountText(const std::string& text) override { _count->SetText(text); }
  void SetGeneratorToggle(bool isOn) override { _generator->SetIsOnWithoutNotify(isOn); }
  void SetIcon(board::EIconType icon) override;
  void ShowIconList() override;
  void HideIconList() override;
  void Dispose() override { DisposePanel(); }
  InputFieldView& Count() { return *_count; }
  InputToogleView& Generator() { return *_generator; }
  ButtonView& IconButton() { return *_iconButton; }
  const std::vector<ButtonView*>& IconListButtons() const { return _iconButtons; }
  const std::vector<board::EIconType>& IconListTypes() const { return _iconTypes; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  void ClearIconList();
  InputFieldView* _count = nullptr;
  InputToogleView* _generator = nullptr;
  ButtonView* _iconButton = nullptr;
  PanelWithGridView* _dataPanel = nullptr;
  std::vector<ButtonView*> _iconButtons;
  std::vector<board::EIconType> _iconTypes;
  engine::SubscriptionBag _iconClicks;
};

// The pending ends of a portal pair (the board's own entry and exit views) and the numbers
// by the ends of every pair, over the drawing: children of one object under the drawing's
// root.
class PortalEditView : public IPortalEditView {
 public:
  // Far outside the view: where a pending end waits while none is set.
  static constexpr engine::Vec3 HiddenPosition{1000000.0f, 1000000.0f, 0.0f};

  PortalEditView(engine::Scene& scene, ILevelDrawingRoot& drawing, ILevelEditorUIElementsFactory& widgets,
                 board::IBlockPortalViewFactory& portals);
  ~PortalEditView() override;
  void ShowPendingIn(std::optional<board::Vector2Int> cell) override;
  void ShowPendingOut(std::optional<board::Vector2Int> cell) override;
  void ShowMarkers(const std::vector<PortalMarker>& markers) override;
  void Dispose() override;
  bool Disposed() const { return !_root.Get(); }

  // What it shows, for tests: a pending end's object stands at HiddenPosition while none is set.
  engine::GameObject* PendingIn() const { return _in.Get(); }
  engine::GameObject* PendingOut() const { return _out.Get(); }
  std::vector<std::string> MarkerTexts() const;

 private:
  void Place(engine::WeakRef<engine::GameObject>& end, std::optional<board::Vector2Int> cell);
  void DisposeMarkers();
  void CreateMarker(engine::GameObject& root, const PortalMarker& marker);

  ILevelDrawingRoot& _drawing;
  ILevelEditorUIElementsFactory& _widgets;
  engine::WeakRef<engine::GameObject> _root;
  engine::WeakRef<engine::GameObject> _in;
  engine::WeakRef<engine::GameObject> _out;
  std::vector<engine::WeakRef<engine::GameObject>> _markers;
};

class EditToolPanelFactory : public IEditToolPanelFactory {
 public:
  // The random ice bomb's colours; the other panels are the UI elements factory's.
  static constexpr const char* ChipColorsPanelTemplate = "editor/panels/chip_colors_panel";
  // Below the palette, made with the first panel: the panels stand in it and scroll there.
  static constexpr const char* PanelAreaTemplate = "editor/panels/tool_panel_area";

  EditToolPanelFactory(engine::TemplateLibrary& templates, ILevelEditorUIElementsFactory& widgets, engine::Scene& scene,
                       ILeftMainPanelView& leftMainPanel, ILevelDrawingRoot& drawing,
                       board::IBlockPortalViewFactory& portals, const IBlockIconProvider& blockIcons,
                       board::IGoalIconProvider* goalIcons, board::IIconProvider* spawnIcons);
  ~EditToolPanelFactory() override;

  ISizeEditPanelView& CreateSizeEditPanel() override;
  IMarkGeneratorEditPanelView& CreateMarkGeneratorEditPanel() override;
  ISpawnersEditPanelView& CreateSpawnersEditPanel() override;
  IChipColorsEditPanelView& CreateChipColorsEditPanel() override;
  IPlaidEditPanelView& CreatePlaidEditPanel() override;
  ISpecialSpawningEditPanelView& CreateSpecialSpawningEditPanelView() override;
  IPortalEditView& CreatePortalEditView() override;

 private:
  // Made by the UI elements factory, set up and put below the palette here.
  template <typename View, typename Made>
  View& Attach(Made& made);
  IPanelView& PanelArea();

  engine::Scene& _scene;
  PanelView* _area = nullptr;
  engine::ScrollView* _areaScroll = nullptr;
  ILeftMainPanelView& _leftMainPanel;
  ILevelDrawingRoot& _drawing;
  board::IBlockPortalViewFactory& _portals;
  EditToolPanelContext _context;
  std::vector<std::unique_ptr<PortalEditView>> _portalViews;
};

// The panels' template components, under their class names.
void RegisterEditToolPanels(engine::TemplateLibrary& templates);

}  // namespace editor
